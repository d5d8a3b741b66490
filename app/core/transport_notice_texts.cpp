/*
 * Supplies the wording of the transport status notifications and their settings in the language
 * given at construction. at() hands the language and a position to TextTable::lookup(), which
 * picks the row and then the text inside it. statusChange() takes the pattern from the same table
 * and fills in the transport and its two statuses. The table is constant, so each call depends
 * only on the object's language and the arguments.
 */
#include "transport_notice_texts.h"

#include "text_table.h"

namespace {

// Rows must follow the order of TextTable::languageKeys, because lookup() uses a place in that
// list as the row number and does not compare the row's own language. Texts inside a row must
// follow Position in the same way. A translation may put the markers where its grammar needs them,
// as the EU pattern does with "#%1 garraioa".
constexpr TextTable::Rows<TransportNoticeTexts::count> rows = {{
    {"PT",
     {"Avisar-me quando um transporte mudar",
      "Uma notificação no ambiente de trabalho por cada novo estado, enquanto tiver sessão iniciada",
      "Verificar a cada", "min", "Transporte n.º %1: %2 → %3"}},
    {"GB",
     {"Notify me when a transport changes", "A desktop notification for each new status while you are signed in",
      "Check every", "min", "Transport #%1: %2 → %3"}},
    {"ES",
     {"Avisarme cuando cambie un transporte",
      "Una notificación de escritorio por cada nuevo estado, mientras tenga la sesión iniciada", "Comprobar cada",
      "min", "Transporte n.º %1: %2 → %3"}},
    {"GL",
     {"Avisarme cando cambie un transporte",
      "Unha notificación de escritorio por cada novo estado, mentres teña a sesión iniciada", "Comprobar cada", "min",
      "Transporte n.º %1: %2 → %3"}},
    {"CA",
     {"Avisa'm quan canviï un transport",
      "Una notificació d'escriptori per cada estat nou, mentre tinguis la sessió iniciada", "Comprova cada", "min",
      "Transport núm. %1: %2 → %3"}},
    {"EU",
     {"Jakinarazi garraio bat aldatzen denean",
      "Mahaigaineko jakinarazpena egoera berri bakoitzean, saioa hasita duzun bitartean", "Egiaztatze-tartea", "min",
      "#%1 garraioa: %2 → %3"}},
    {"FR",
     {"M'avertir quand un transport change",
      "Une notification sur le bureau pour chaque nouveau statut, tant que vous êtes connecté",
      "Vérifier toutes les", "min", "Transport nº %1 : %2 → %3"}},
    {"DE",
     {"Benachrichtigen, wenn sich ein Transport ändert",
      "Eine Desktop-Benachrichtigung für jeden neuen Status, solange Sie angemeldet sind", "Prüfintervall", "Min.",
      "Transport Nr. %1: %2 → %3"}},
    {"IT",
     {"Avvisami quando un trasporto cambia",
      "Una notifica sul desktop per ogni nuovo stato, finché hai effettuato l'accesso", "Controlla ogni", "min",
      "Trasporto n. %1: %2 → %3"}},
    {"NL",
     {"Meld het als een transport verandert", "Een bureaubladmelding bij elke nieuwe status, zolang u bent aangemeld",
      "Controle-interval", "min", "Transport nr. %1: %2 → %3"}},
    {"GA",
     {"Cuir in iúl dom nuair a athraíonn iompar", "Fógra deisce do gach stádas nua, fad is atá tú sínithe isteach",
      "Seiceáil gach", "nóim.", "Iompar uimh. %1: %2 → %3"}},
    {"SV",
     {"Meddela mig när en transport ändras", "En skrivbordsavisering för varje ny status medan du är inloggad",
      "Kontrollintervall", "min", "Transport nr %1: %2 → %3"}},
    {"DA",
     {"Giv mig besked, når en transport ændres",
      "En skrivebordsnotifikation for hver ny status, mens du er logget ind", "Kontrolinterval", "min",
      "Transport nr. %1: %2 → %3"}},
    {"FI",
     {"Ilmoita, kun kuljetus muuttuu", "Työpöytäilmoitus jokaisesta uudesta tilasta, kun olet kirjautuneena",
      "Tarkistusväli", "min", "Kuljetus nro %1: %2 → %3"}},
    {"NB",
     {"Varsle meg når en transport endres", "Et skrivebordsvarsel for hver ny status mens du er pålogget",
      "Kontrollintervall", "min", "Transport nr. %1: %2 → %3"}},
}};
// A row with too few texts would still fill its array with empty ones, and this check turns that
// into a compile error. It does not look inside the texts, so a pattern that lost its "%2" would
// pass.
static_assert(TextTable::complete(rows));

} // namespace

QString TransportNoticeTexts::at(int position) const
{
    // The array's at() throws std::out_of_range for a position of 5 or more. A negative one
    // becomes a huge std::size_t and throws too.
    return TextTable::lookup(rows, lingua, std::size_t(position));
}

// For a language resolved to the GB row, "24046", "In progress" and "Completed" go into "Transport
// #%1: %2 → %3" in that order, while the FR row gives "Transport nº 24046 : In progress →
// Completed": the statuses are inserted as passed, so the caller supplies them already translated.
QString TransportNoticeTexts::statusChange(const QString& transport, const QString& before, const QString& after) const
{
    // One pass over the pattern: a "%1" inside a status is left as it is.
    return at(statusChangePattern).arg(transport, before, after);
}
