#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// A short-lived notice floating at the bottom of its parent: a dark rounded bar
// with one line of text that hides itself after a few seconds. A new message
// replaces the one shown.
class MessageBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;

    explicit MessageBar(QWidget* parent);

    void showMessage(const QString& text, int durationMs = defaultDurationMs);
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The name screen readers announce follows the locale's language.
    void changeEvent(QEvent* event) override;

private:
    void place();

    QLabel* label = nullptr;
    QTimer* timer = nullptr;
};
