#include "help_texts.h"

#include "text_table.h"

namespace {

// Position of the title in each language's list.
constexpr std::size_t titlePosition = 0;

constexpr TextTable::Rows<1> rows = {{
    {"PT", {"Como utilizar"}},
    {"GB", {"How to use"}},
    {"ES", {"Cómo usar"}},
    {"GL", {"Como usar"}},
    {"CA", {"Com s'utilitza"}},
    {"EU", {"Nola erabili"}},
    {"FR", {"Mode d'emploi"}},
    {"DE", {"Anleitung"}},
    {"IT", {"Come si usa"}},
    {"NL", {"Zo werkt het"}},
    {"GA", {"Conas é a úsáid"}},
    {"SV", {"Så fungerar det"}},
    {"DA", {"Vejledning"}},
    {"FI", {"Käyttöohjeet"}},
    {"NB", {"Bruksanvisning"}},
}};
static_assert(TextTable::complete(rows));

} // namespace

QString HelpTexts::title() const
{
    return TextTable::lookup(rows, lingua, titlePosition);
}
