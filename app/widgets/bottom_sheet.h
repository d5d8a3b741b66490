#pragma once

#include <QWidget>

class MessageBar;
class QLabel;
class QScrollArea;
class QToolButton;

// A sheet rising from the bottom of its host: a dimmed layer over the whole host
// and a white panel of a share of the host's height with a title, a close button
// and a scrolling content. Tapping the dimmed part or the close button closes it.
class BottomSheet : public QWidget {
    Q_OBJECT

public:
    explicit BottomSheet(QWidget* host, double heightShare = 0.6);

    void setTitle(const QString& text);
    void setCloseText(const QString& text);
    // The scrolling content; the sheet owns it and deletes the previous one.
    void setContent(QWidget* content);
    QWidget* content() const;
    QWidget* panel() const { return sheet; }

    // Shows the sheet over the host, on top of its other children.
    void open();
    void dismiss();
    // A passing message at the bottom of the host, above the open sheet (a
    // message of the page under it would be covered).
    void showMessage(const QString& text);
    QString message() const;

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    double share;
    QWidget* sheet = nullptr;
    QLabel* title = nullptr;
    QToolButton* closeButton = nullptr;
    QScrollArea* scroll = nullptr;
    MessageBar* messageBar = nullptr;
};
