/*
 * Puts a title bar above the request steps and routes its back arrow through back(), while
 * showTitle writes the texts it is given into that bar.
 */
#include "mobile_request.h"

#include "widgets/app_bar.h"
#include "widgets/icon_button_text.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

MobileRequest::MobileRequest(StringMap session, std::function<void()> onBack, QWidget* parent)
    : RequestFrame(std::move(session), RequestTexts::Key::title, parent)
{
    setObjectName(QStringLiteral("mobile-request"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Set before addFlow, since showTitle uses bar without a null check.
    bar = new AppBar(QStringLiteral("request"), [this] { back(); });
    layout->addWidget(bar);
    addFlow(layout, std::move(onBack));
}

void MobileRequest::showTitle(const QString& text, const QString& backText)
{
    bar->titleLabel()->setText(text);
    setIconButtonText(bar->backButton(), backText);
}
