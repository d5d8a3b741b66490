#pragma once

#include <QStackedWidget>

// A stack of full-window pages: the base view at the bottom and pages opened on
// top of it (settings, help); popping returns to the view below as it was.
class PageStack : public QStackedWidget {
    Q_OBJECT

public:
    explicit PageStack(QWidget* base, QWidget* parent = nullptr);

    // Shows page on top; the stack owns it.
    void push(QWidget* page);
    // Removes and deletes the top page; the base is never popped. False when
    // only the base is left.
    bool pop();
    QWidget* top() const;
    QWidget* base() const;
    int depth() const { return count(); }

signals:
    void pushed(QWidget* page);
    void popped();

private:
    // Pages appear over the theme's transition time.
    static void fadeIn(QWidget* page);
};
