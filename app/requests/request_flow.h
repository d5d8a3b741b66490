#pragma once

#include "service/combined_price.h"
#include "core/string_map.h"
#include "request_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class CombinedPriceList;
class QStackedWidget;

// The request form for an agreed price: the price's route, cargo, price and
// proposed quantity; onDone ends it.
CustomerRequestForm* makeRequestForm(const CombinedPrice& price, const StringMap& session,
                                     std::function<void()> onDone);
// What the form shows of an agreed price.
CustomerRequestForm::AgreedPrice agreedPriceOf(const CombinedPrice& price);

// The two steps of "request transport": the agreed prices, then the request
// form for the chosen one. "Back" returns from the form to the list, and from
// the list leaves the screen. The list keeps its filters while a form is open;
// a form lives until the user goes back, so choosing the same price again after
// a save starts an empty form.
class RequestFlow : public QWidget {
    Q_OBJECT

public:
    RequestFlow(StringMap session, std::function<void()> onBack, QWidget* parent = nullptr);

    // Form → list; list → leave the screen.
    void back();
    // Shows the form for a price; the same agreed price keeps the open form.
    void select(const CombinedPrice& price);
    // A new session record: the list follows it; another Lingua also brings the
    // chosen price into that language, keeping what was typed.
    void setSession(const StringMap& session);
    // Fetches the prices in the session's language and puts the chosen one's
    // texts into the form; any failure keeps the form as it was.
    QCoro::Task<void> translateSelection();

    const std::optional<CombinedPrice>& selection() const { return chosen; }
    CombinedPriceList* list() const { return prices; }
    CustomerRequestForm* form() const { return requestForm; }

signals:
    // The list or the form came into view.
    void stepChanged();

private:
    StringMap session;
    std::function<void()> onBack;
    std::optional<CombinedPrice> chosen;

    QStackedWidget* steps = nullptr;
    CombinedPriceList* prices = nullptr;
    QPointer<CustomerRequestForm> requestForm;
};
