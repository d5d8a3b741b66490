#include "tavio_bubble.h"

#include "core/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TavioBubble::TavioBubble(const QString& titleText, bool user, QWidget* parent) : QFrame(parent), user(user)
{
    setObjectName(user ? QStringLiteral("tavio-user-bubble") : QStringLiteral("tavio-assistant-bubble"));
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 14px; border: 1px solid %3; }")
                      .arg(objectName(), user ? QStringLiteral("#e3f0fb") : QStringLiteral("white"),
                           Theme::fieldOutline.name()));
    column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    title = new QLabel(titleText);
    title->setObjectName(QStringLiteral("tavio-bubble-title"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(Theme::primary.name()));
    column->addWidget(title);
}

void TavioBubble::setTitle(const QString& text) { title->setText(text); }

QWidget* TavioBubble::inRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (user)
        layout->addStretch(1);
    layout->addWidget(this, 100);
    if (!user)
        layout->addStretch(1);
    return row;
}
