/*
 * Holds the placeholder page's two texts per language and returns one by position. The table is
 * checked at compile time, and at() leaves the choice of row to TextTable::lookup.
 */
#include "coming_soon_texts.h"

#include "text_table.h"

namespace {

// The order within a row is that of ComingSoonTexts::Position: the message first, then the label
// for going back.
constexpr TextTable::Rows<ComingSoonTexts::count> rows = {{
    {"PT", {"Esta secção estará disponível em breve.", "Voltar"}},
    {"GB", {"This section is coming soon.", "Back"}},
    {"ES", {"Esta sección estará disponible próximamente.", "Volver"}},
    {"GL", {"Esta sección estará dispoñible en breve.", "Volver"}},
    {"CA", {"Aquesta secció estarà disponible aviat.", "Torna"}},
    {"EU", {"Atal hau laster egongo da erabilgarri.", "Itzuli"}},
    {"FR", {"Cette section sera bientôt disponible.", "Retour"}},
    {"DE", {"Dieser Bereich ist bald verfügbar.", "Zurück"}},
    {"IT", {"Questa sezione sarà presto disponibile.", "Indietro"}},
    {"NL", {"Dit onderdeel is binnenkort beschikbaar.", "Terug"}},
    {"GA", {"Beidh an chuid seo ar fáil go luath.", "Siar"}},
    {"SV", {"Det här avsnittet kommer snart.", "Tillbaka"}},
    {"DA", {"Denne sektion kommer snart.", "Tilbage"}},
    {"FI", {"Tämä osio on tulossa pian.", "Takaisin"}},
    {"NB", {"Denne delen kommer snart.", "Tilbake"}},
}};
static_assert(TextTable::complete(rows));

} // namespace

// The named getters in the header come through here; backText() on a GB object asks for position
// 1, "Back".
QString ComingSoonTexts::at(int position) const
{
    return TextTable::lookup(rows, lingua, std::size_t(position));
}
