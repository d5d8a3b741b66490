#include "tablet_request.h"

#include "core/request_texts.h"
#include "widgets/theme.h"
#include "request_flow.h"
#include "widgets/icon_button_text.h"
#include "widgets/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TabletRequest::TabletRequest(StringMap session, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session))
{
    setObjectName(QStringLiteral("tablet-request"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    backButton = new QToolButton;
    backButton->setObjectName(QStringLiteral("request-back"));
    backButton->setProperty("role", QStringLiteral("icon"));
    backButton->setIcon(MaterialIcon::icon(MaterialIcon::arrowBack, Theme::primary));
    backButton->setIconSize(QSize(24, 24));
    connect(backButton, &QToolButton::clicked, this, [this] { back(); });
    header->addWidget(backButton);
    title = new QLabel;
    title->setObjectName(QStringLiteral("request-title"));
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: %1;").arg(Theme::primary.name()));
    header->addWidget(title, 1);
    layout->addLayout(header);
    body = new RequestFlow(this->session, std::move(onBack));
    connect(body, &RequestFlow::stepChanged, this, [this] { retitle(); });
    layout->addWidget(body, 1);
    retitle();
}

void TabletRequest::back() { body->back(); }

void TabletRequest::setSession(const StringMap& next)
{
    session = next;
    body->setSession(next);
    retitle();
}

void TabletRequest::retitle()
{
    const RequestTexts texts(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")));
    title->setText(texts[body->selection() ? RequestTexts::Key::newTransport : RequestTexts::Key::combinedPrices]);
    setIconButtonText(backButton, texts[RequestTexts::Key::back]);
}
