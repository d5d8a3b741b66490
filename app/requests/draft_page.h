#pragma once

#include "widgets/session_page.h"
#include "core/string_map.h"
#include "request_form.h"

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

// A saved draft opened again: a title bar naming the request and, below it,
// the request form filled from the draft's route, cargo, price and contacts.
// The back arrow and the end of the form both close the page.
class DraftPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    DraftPage(StringMap session, StringMap draft, std::function<void()> onClose, QWidget* parent = nullptr);

    // Another Lingua relabels the bar and the form; what was typed stays.
    void setSession(const StringMap& session) override;

    // What the form shows of a draft: its own texts, the price with " €" after it as written.
    static CustomerRequestForm::AgreedPrice agreedPriceOf(const StringMap& draft);

    CustomerRequestForm* form() const { return requestForm; }

private:
    void retranslate();

    StringMap session;
    const StringMap draft;
    std::function<void()> onClose;
    QLabel* title = nullptr;
    QToolButton* backButton = nullptr;
    CustomerRequestForm* requestForm = nullptr;
};
