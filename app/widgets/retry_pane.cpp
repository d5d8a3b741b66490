/*
 * Stacks a wrapped message over a button, kept in the middle by equal stretches above and below.
 * Both start without text; setTexts fills them and can be called again to relabel the pane.
 */
#include "retry_pane.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RetryPane::RetryPane(const QString& prefix, std::function<void()> onRetry, QWidget* parent) : QWidget(parent)
{
    label = new QLabel;
    // Plain text, so markup inside a message is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(prefix + QStringLiteral("-error"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    button = new QPushButton;
    button->setObjectName(prefix + QStringLiteral("-retry"));
    button->setProperty("role", QStringLiteral("outlined"));
    // An empty callback is allowed; the click then does nothing.
    connect(button, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void RetryPane::setTexts(const QString& message, const QString& retry)
{
    label->setText(message);
    button->setText(retry);
}
