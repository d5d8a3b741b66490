/*
 * Supplies the sentence and the two button labels of the new release notice, looked up by language
 * and position in a constant table, with the release number put in by notice().
 */
#include "update_texts.h"

#include "text_table.h"

namespace {

// Each first text needs the exact marker "{version}", since notice() searches for it literally and
// the completeness check below only rejects empty texts.
constexpr TextTable::Rows<UpdateTexts::count> rows = {{
    {"PT", {"A versão {version} está disponível", "Transferir", "Fechar"}},
    {"GB", {"Version {version} is available", "Download", "Close"}},
    {"ES", {"La versión {version} está disponible", "Descargar", "Cerrar"}},
    {"GL", {"A versión {version} está dispoñible", "Descargar", "Pechar"}},
    {"CA", {"La versió {version} està disponible", "Baixa", "Tanca"}},
    {"EU", {"{version} bertsioa eskuragarri dago", "Deskargatu", "Itxi"}},
    {"FR", {"La version {version} est disponible", "Télécharger", "Fermer"}},
    {"DE", {"Version {version} ist verfügbar", "Herunterladen", "Schließen"}},
    {"IT", {"La versione {version} è disponibile", "Scarica", "Chiudi"}},
    {"NL", {"Versie {version} is beschikbaar", "Downloaden", "Sluiten"}},
    {"GA", {"Tá leagan {version} ar fáil", "Íoslódáil", "Dún"}},
    {"SV", {"Version {version} är tillgänglig", "Ladda ned", "Stäng"}},
    {"DA", {"Version {version} er tilgængelig", "Hent", "Luk"}},
    {"FI", {"Versio {version} on saatavilla", "Lataa", "Sulje"}},
    {"NB", {"Versjon {version} er tilgjengelig", "Last ned", "Lukk"}},
}};
static_assert(TextTable::complete(rows));

} // namespace

QString UpdateTexts::at(Position position) const { return TextTable::lookup(rows, lingua, std::size_t(position)); }

QString UpdateTexts::notice(const QString& version) const
{
    // at() returns a fresh string, so the replacement leaves the table alone. With "2.1" the GB
    // row gives "Version 2.1 is available" and the EU row "2.1 bertsioa eskuragarri dago".
    return at(available).replace(QStringLiteral("{version}"), version);
}
