#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QVector>

// A stack of full-window pages: the base view at the bottom and pages opened on
// top of it (settings, help); popping returns to the view below as it was.
class PageStack : public QStackedWidget {
    Q_OBJECT

public:
    explicit PageStack(QWidget* base, QWidget* parent = nullptr);

    // Shows page on top; the stack owns it.
    void push(QWidget* page);
    // Removes and deletes the top page; the base is never popped. False when
    // only the base is left. The keyboard focus goes back to where it was when
    // the page was pushed, or to the page below, never on to whatever control
    // happens to follow in the window.
    bool pop();
    QWidget* top() const;
    QWidget* base() const;
    int depth() const { return count(); }

signals:
    void pushed(QWidget* page);
    void popped();

private:
    // Where the focus was when each page above the base was pushed.
    QVector<QPointer<QWidget>> focusBefore;

    // Pages appear over the theme's transition time.
    static void fadeIn(QWidget* page);
};
