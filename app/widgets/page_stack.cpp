#include "page_stack.h"

#include "theme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

PageStack::PageStack(QWidget* base, QWidget* parent) : QStackedWidget(parent)
{
    addWidget(base);
}

void PageStack::push(QWidget* page)
{
    focusBefore.append(window()->focusWidget());
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
    fadeIn(page);
    emit pushed(page);
}

bool PageStack::pop()
{
    if (count() <= 1)
        return false;
    QWidget* page = widget(count() - 1);
    const QWidget* focused = window()->focusWidget();
    const bool hadFocus = !focused || focused == page || page->isAncestorOf(focused);
    const QPointer<QWidget> before = focusBefore.isEmpty() ? nullptr : focusBefore.takeLast();
    // The page below takes the focus before the top page goes, so that Qt
    // does not hand it to the next control in the chain.
    setCurrentIndex(count() - 2);
    if (hadFocus) {
        QWidget* below = widget(count() - 2);
        if (before && before->isVisible() && before->isEnabled() && below->isAncestorOf(before))
            before->setFocus(Qt::OtherFocusReason);
        else
            below->setFocus(Qt::OtherFocusReason);
    }
    removeWidget(page);
    page->deleteLater();
    emit popped();
    return true;
}

QWidget* PageStack::top() const { return widget(count() - 1); }

QWidget* PageStack::base() const { return widget(0); }

void PageStack::fadeIn(QWidget* page)
{
    // A page that has an effect of its own keeps it and simply appears.
    if (page->graphicsEffect())
        return;
    auto* effect = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", page);
    animation->setDuration(Theme::transitionMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QPropertyAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
