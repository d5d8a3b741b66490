/*
 * Wraps a CustomerRequestsPage, built with drafts switched off, in a layout without margins and
 * hands session changes and keyboard focus straight on to it.
 */
#include "confirmed_history_page.h"

#include "customer_requests.h"

#include <QVBoxLayout>
#include <utility>

ConfirmedHistoryPage::ConfirmedHistoryPage(StringMap session, std::function<void()> onBack, PageOpener openOnTop,
                                           QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list = new CustomerRequestsPage(std::move(session), std::move(onBack), false, std::move(openOnTop));
    layout->addWidget(list);
    setFocusProxy(list);
}

void ConfirmedHistoryPage::setSession(const StringMap& session) { list->setSession(session); }
