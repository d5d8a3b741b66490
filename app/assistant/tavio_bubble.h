#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// A rounded speech bubble with a bold title line over its content: the user's
// on light blue, the assistant's on white. It is never wider than maxWidth.
class TavioBubble : public QFrame {
    Q_OBJECT

public:
    static constexpr int maxWidth = 850;

    TavioBubble(const QString& title, bool user, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QVBoxLayout* content() const { return column; }
    bool isUser() const { return user; }

    // As wide as its longest wrapped text wants to be, up to maxWidth.
    QSize sizeHint() const override;

    // A full-width row holding the bubble at the right (user) or the left side.
    QWidget* inRow();

private:
    bool user;
    QLabel* title = nullptr;
    QVBoxLayout* column = nullptr;
};
