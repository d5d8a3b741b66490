#include "mobile_request.h"

#include "core/request_texts.h"
#include "request_flow.h"
#include "widgets/app_bar.h"
#include "widgets/icon_button_text.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

MobileRequest::MobileRequest(StringMap session, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session))
{
    setObjectName(QStringLiteral("mobile-request"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new AppBar(QStringLiteral("request"), [this] { back(); });
    layout->addWidget(bar);
    body = new RequestFlow(this->session, std::move(onBack));
    connect(body, &RequestFlow::stepChanged, this, [this] { retitle(); });
    layout->addWidget(body, 1);
    retitle();
}

void MobileRequest::back() { body->back(); }

void MobileRequest::setSession(const StringMap& next)
{
    session = next;
    body->setSession(next);
    retitle();
}

void MobileRequest::retitle()
{
    const RequestTexts texts(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")));
    bar->titleLabel()->setText(texts[body->selection() ? RequestTexts::Key::title : RequestTexts::Key::combinedPrices]);
    setIconButtonText(bar->backButton(), texts[RequestTexts::Key::back]);
}
