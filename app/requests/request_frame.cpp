/*
 * Keeps the title in line with a RequestFlow: a step change and a session change both end in
 * retitle(), which asks the flow whether a price is chosen. addFlow() has to run before back() or
 * setSession(), because body is null until then.
 */
#include "request_frame.h"

#include "request_flow.h"
#include "core/client_texts.h"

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
    // Sets the first title. The constructor could not do it, as showTitle() is still pure virtual
    // there.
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
    const QString lingua = session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT"));
    const RequestTexts texts(lingua);
    // From the form, back returns to the agreed prices; from the agreed prices
    // it leaves the screen.
    if (body->selection())
        showTitle(texts[formTitle], texts[RequestTexts::Key::back]);
    else
        showTitle(texts[RequestTexts::Key::combinedPrices], ClientTexts(lingua)[ClientTexts::Key::backToMain]);
}
