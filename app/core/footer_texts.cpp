#include "footer_texts.h"

#include "text_table.h"

namespace {

// A single text: "BR" has its own Portuguese entry and "US" its own English one,
// since single texts take the language code as it is.
constexpr std::array<TextTable::SingleEntry, 17> privacyTexts = {{
    {"PT", "Proteção de Dados e Privacidade"},
    {"BR", "Proteção de Dados e Privacidade"},
    {"US", "Data protection and privacy"},
    {"GB", "Data protection and privacy"},
    {"ES", "Protección de datos y privacidad"},
    {"GL", "Protección de datos e privacidade"},
    {"CA", "Protecció de dades i privadesa"},
    {"EU", "Datuen babesa eta pribatutasuna"},
    {"FR", "Protection des données et confidentialité"},
    {"DE", "Datenschutz und Privatsphäre"},
    {"IT", "Protezione dei dati e privacy"},
    {"NL", "Gegevensbescherming en privacy"},
    {"GA", "Cosaint sonraí agus príobháideachas"},
    {"SV", "Dataskydd och integritet"},
    {"DA", "Databeskyttelse og privatliv"},
    {"FI", "Tietosuoja ja yksityisyys"},
    {"NB", "Personvern og databeskyttelse"},
}};
constexpr std::string_view privacyFallback = "Proteção de Dados e Privacidade";

} // namespace

QString FooterTexts::privacy() const
{
    return TextTable::single(privacyTexts, lingua, privacyFallback);
}
