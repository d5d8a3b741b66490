#include "request_frame.h"

#include "request_flow.h"

#include <QBoxLayout>

RequestFrame::RequestFrame(StringMap session, RequestTexts::Key formTitle, QWidget* parent)
    : QWidget(parent), session(std::move(session)), formTitle(formTitle)
{
}

void RequestFrame::addFlow(QBoxLayout* layout, std::function<void()> onBack)
{
    body = new RequestFlow(session, std::move(onBack));
    connect(body, &RequestFlow::stepChanged, this, [this] { retitle(); });
    layout->addWidget(body, 1);
    retitle();
}

void RequestFrame::back() { body->back(); }

void RequestFrame::setSession(const StringMap& next)
{
    session = next;
    body->setSession(next);
    retitle();
}

void RequestFrame::retitle()
{
    const RequestTexts texts(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")));
    showTitle(texts[body->selection() ? formTitle : RequestTexts::Key::combinedPrices], texts[RequestTexts::Key::back]);
}
