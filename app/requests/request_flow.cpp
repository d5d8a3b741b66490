/*
 * Steps between the list of agreed prices and the form for a picked one, held in one stack. chosen
 * tells which step is current: select sets it and shows a form, back clears it and discards the
 * form, and back without it leaves the flow. The form reports its end through back too. A language
 * change reaches the list and the form at once, then the prices are read again to replace the
 * chosen one's texts.
 */
#include "request_flow.h"

#include "combined_price_list.h"
#include "service/transport_service.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString linguaKey = QStringLiteral("Lingua");

} // namespace

CustomerRequestForm::AgreedPrice agreedPriceOf(const CombinedPrice& price)
{
    // Matched by position, so this order has to follow that of AgreedPrice; two swapped texts
    // would still compile.
    return {price.combined(),         price.originCity(), price.destinationCity(), price.cargoDescription(),
            price.price(),            price.quantity(),   price.originName(),      price.destinationName(),
            price.originCountry(),    price.destinationCountry()};
}

CustomerRequestForm* makeRequestForm(const CombinedPrice& price, const StringMap& session,
                                     std::function<void()> onDone)
{
    return new CustomerRequestForm(session, agreedPriceOf(price), std::move(onDone));
}

RequestFlow::RequestFlow(StringMap session, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session)), onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("request-flow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    steps = new QStackedWidget;
    layout->addWidget(steps);
    prices = new CombinedPriceList(this->session, [this](const CombinedPrice& price) { select(price); });
    steps->addWidget(prices);
}

void RequestFlow::select(const CombinedPrice& price)
{
    chosen = price;
    // A form already open for the same price is kept as it is.
    if (!requestForm || requestForm->agreedPrice().combined != price.combined()) {
        delete requestForm.data();
        requestForm = makeRequestForm(price, session, [this] { back(); });
        steps->addWidget(requestForm);
    }
    steps->setCurrentWidget(requestForm);
    requestForm->setFocus(Qt::OtherFocusReason);
    emit stepChanged();
}

void RequestFlow::back()
{
    if (!chosen) {
        if (onBack)
            onBack();
        return;
    }
    // Cleared here so that the next back() leaves the flow.
    chosen.reset();
    steps->setCurrentWidget(prices);
    // Deleted later: back() may run from the form's own button.
    if (requestForm)
        requestForm->deleteLater();
    requestForm = nullptr;
    emit stepChanged();
}

void RequestFlow::setSession(const StringMap& next)
{
    // Has to be compared before session is overwritten.
    const bool languageChanged = next.value(linguaKey) != session.value(linguaKey);
    session = next;
    prices->setSession(next);
    if (!languageChanged)
        return;
    // The form speaks the new language at once; only the agreed price's own
    // texts wait for them to be read again, and stay as they were if that fails.
    if (requestForm)
        requestForm->setSession(next);
    translateSelection();
}

QCoro::Task<void> RequestFlow::translateSelection()
{
    if (!chosen)
        co_return;
    const QString remembered = chosen->combined();
    const StringMap asked = session;
    const QPointer<RequestFlow> self(this);
    std::vector<CombinedPrice> fetched;
    try {
        fetched = co_await TransportService::combined(asked);
    } catch (...) {
        // The form stays as it was.
        co_return;
    }
    // The page may be gone by now, so self is tested before any member is read. Going from PT to
    // EN and then to FR drops the EN answer; so does leaving the form or picking another price.
    if (!self || session.value(linguaKey) != asked.value(linguaKey) || !chosen || chosen->combined() != remembered)
        co_return;
    const auto same = std::find_if(fetched.begin(), fetched.end(),
                                   [&remembered](const CombinedPrice& price) { return price.combined() == remembered; });
    if (same == fetched.end())
        co_return;
    chosen = *same;
    // Passes the current session, as only its Lingua was compared with that of the session asked
    // with.
    if (requestForm)
        requestForm->setAgreedPrice(agreedPriceOf(*same), session);
    emit stepChanged();
}
