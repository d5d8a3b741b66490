/*
 * Looks up the short names of the shared widgets by language and position in one constant table.
 */
#include "widget_texts.h"

#include "text_table.h"

namespace {

// The order inside a row is that of Position: swapping two texts would still compile, but the
// message bar would be announced as loading.
constexpr TextTable::Rows<WidgetTexts::count> rows = {{
    {"PT", {"Mensagem", "A carregar"}},
    {"GB", {"Message", "Loading"}},
    {"ES", {"Mensaje", "Cargando"}},
    {"GL", {"Mensaxe", "Cargando"}},
    {"CA", {"Missatge", "S'està carregant"}},
    {"EU", {"Mezua", "Kargatzen"}},
    {"FR", {"Message", "Chargement"}},
    {"DE", {"Meldung", "Wird geladen"}},
    {"IT", {"Messaggio", "Caricamento"}},
    {"NL", {"Melding", "Bezig met laden"}},
    {"GA", {"Teachtaireacht", "Á lódáil"}},
    {"SV", {"Meddelande", "Läser in"}},
    {"DA", {"Meddelelse", "Indlæser"}},
    {"FI", {"Ilmoitus", "Ladataan"}},
    {"NB", {"Melding", "Laster inn"}},
}};
static_assert(TextTable::complete(rows));

} // namespace

QString WidgetTexts::at(Position position) const
{
    return TextTable::lookup(rows, lingua, std::size_t(position));
}
