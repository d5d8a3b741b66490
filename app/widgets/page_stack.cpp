#include "page_stack.h"

#include "core/theme.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

PageStack::PageStack(QWidget* base, QWidget* parent) : QStackedWidget(parent)
{
    addWidget(base);
}

void PageStack::push(QWidget* page)
{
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
    removeWidget(page);
    page->deleteLater();
    setCurrentIndex(count() - 1);
    emit popped();
    return true;
}

QWidget* PageStack::top() const { return widget(count() - 1); }

QWidget* PageStack::base() const { return widget(0); }

void PageStack::fadeIn(QWidget* page)
{
    // A page that draws its own effect (a shadow) keeps it and simply appears.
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
