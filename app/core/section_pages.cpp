/*
 * Turns a section number into the page widget that shows it. make() tests the summary, finance and
 * transport sections in turn and returns at the first match. A section none of them takes gets a
 * panel titled through titleKey() in the session's language. The returns exclude each other, so
 * each callback is moved into one page at most.
 */
#include "section_pages.h"

#include "client_texts.h"
#include "finance/finance_page.h"
#include "transports/summary_page.h"
#include "transports/transport_pages.h"
#include "widgets/coming_soon_panel.h"

namespace {

using Key = ClientTexts::Key;

Key titleKey(int section)
{
    switch (section) {
    case SectionPages::statement:
        return Key::statement;
    case SectionPages::debt:
        return Key::debt;
    case SectionPages::ai:
        return Key::ai;
    case SectionPages::request:
        return Key::request;
    case SectionPages::drafts:
        return Key::drafts;
    case SectionPages::confirmed:
        return Key::confirmed;
    // make() returns for home before it asks for a title, so this serves numbers that have no case
    // above.
    default:
        return Key::home;
    }
}

} // namespace

QWidget* SectionPages::make(int section, const StringMap& session, std::function<void()> onBack,
                            std::function<void(int)> onOpen, PageOpener openOnTop)
{
    if (section == 0 || section == home)
        return new SummaryPage(session, std::move(onBack), std::move(onOpen));
    if (section == statement || section == debt)
        return new FinancePage(session, section == debt, std::move(onBack));
    if (section == agenda || section == history)
        return new TransportHistoryPage(session, std::move(onBack), section == agenda,
                                        section == agenda ? QString() : QStringLiteral("F"), std::move(openOnTop));
    // Only a session without this field gets "PT": an empty value is passed on as it is.
    const QString lingua = session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT"));
    // The request section has no bottom bar on a narrow window, so its page
    // brings its own back control.
    auto backControl = section == request ? std::move(onBack) : std::function<void()>();
    return new ComingSoonPanel(ClientTexts(lingua)[titleKey(section)], lingua, std::move(backControl));
}
