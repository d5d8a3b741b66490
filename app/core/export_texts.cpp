/*
 * Holds the CSV export's button and failure texts in a table built at compile time, from which the
 * class picks one by its stored language code and a position.
 */
#include "export_texts.h"

#include "text_table.h"

namespace {

// The two texts in each row must stay in the order of ExportTexts::Position, because the enum
// value is used directly as the index.
constexpr TextTable::Rows<2> rows = {{
    {"PT", {"Exportar para CSV", "Não foi possível guardar o ficheiro."}},
    {"GB", {"Export to CSV", "The file could not be saved."}},
    {"ES", {"Exportar a CSV", "No se ha podido guardar el archivo."}},
    {"GL", {"Exportar a CSV", "Non foi posible gardar o ficheiro."}},
    {"CA", {"Exporta a CSV", "No s'ha pogut desar el fitxer."}},
    {"EU", {"Esportatu CSVra", "Ezin izan da fitxategia gorde."}},
    {"FR", {"Exporter en CSV", "Le fichier n'a pas pu être enregistré."}},
    {"DE", {"Als CSV exportieren", "Die Datei konnte nicht gespeichert werden."}},
    {"IT", {"Esporta in CSV", "Impossibile salvare il file."}},
    {"NL", {"Exporteren naar CSV", "Het bestand kon niet worden opgeslagen."}},
    {"GA", {"Easpórtáil go CSV", "Níorbh fhéidir an comhad a shábháil."}},
    {"SV", {"Exportera till CSV", "Filen kunde inte sparas."}},
    {"DA", {"Eksportér til CSV", "Filen kunne ikke gemmes."}},
    {"FI", {"Vie CSV-tiedostoon", "Tiedostoa ei voitu tallentaa."}},
    {"NB", {"Eksporter til CSV", "Filen kunne ikke lagres."}},
}};
// Evaluated by the compiler, so a table that fails this check stops the build instead of showing
// up at run time.
static_assert(TextTable::complete(rows));

} // namespace

// The cast turns the enum into the column index: notSaved is 1, the second text of a row.
QString ExportTexts::text(Position position) const { return TextTable::lookup(rows, lingua, std::size_t(position)); }
