/*
 * Turns a section number into a new page, with the home page as the fallback. isHome and make each
 * list the sections that have a page of their own, so a section added to one must be added to the
 * other.
 */
#include "section_pages.h"

#include "assistant/tavio_page.h"
#include "finance/finance_page.h"
#include "requests/confirmed_history_page.h"
#include "requests/customer_requests.h"
#include "requests/mobile_request.h"
#include "requests/tablet_request.h"
#include "transports/summary_page.h"
#include "transports/transport_pages.h"

bool SectionPages::isHome(int section)
{
    switch (section) {
    case agenda:
    case statement:
    case debt:
    case ai:
    case request:
    case drafts:
    case confirmed:
    case history:
        return false;
    default:
        return true;
    }
}

QWidget* SectionPages::make(int section, const StringMap& session, std::function<void()> onBack,
                            std::function<void(int)> onOpen, PageOpener openOnTop, bool wide,
                            std::unique_ptr<SummaryRead> homeRead)
{
    // Both sections share one page class: 5 (debt) passes true, 4 (statement) false.
    if (section == statement || section == debt)
        return new FinancePage(session, section == debt, std::move(onBack));
    // Agenda passes true and history false with the text "F"; only these differ between the two.
    if (section == agenda || section == history)
        return new TransportHistoryPage(session, std::move(onBack), section == agenda,
                                        section == agenda ? QString() : QStringLiteral("F"), std::move(openOnTop));
    if (section == drafts)
        return new CustomerRequestsPage(session, std::move(onBack), true, std::move(openOnTop));
    if (section == confirmed)
        return new ConfirmedHistoryPage(session, std::move(onBack), std::move(openOnTop));
    if (section == request) {
        if (wide)
            return new TabletRequest(session, std::move(onBack));
        return new MobileRequest(session, std::move(onBack));
    }
    if (section == ai)
        return new TavioPage(session, std::move(onBack));
    // Only this branch takes homeRead; on the others it is destroyed when the call ends.
    return new SummaryPage(session, std::move(onBack), std::move(onOpen), std::move(homeRead));
}
