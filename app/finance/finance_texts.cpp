/*
 * Supplies the finance texts in the customer's language, from tables fixed at compile time. Page
 * texts and counting words sit in tables with one row per language and one column per key, while
 * balance labels and the running-balance header are single lists with a fallback text each. The
 * methods pick a table and a column and leave matching the language to TextTable. Only recordCount
 * builds a phrase, because some languages do not simply put the number before the plural word.
 */
#include "finance_texts.h"

#include "core/request_texts.h"
#include "core/text_table.h"

namespace {

// Keyed list, in the order of FinanceTexts::Key.
constexpr TextTable::Rows<FinanceTexts::keyCount> rows = {{
    {"PT",
     {"Conta corrente", "Documentos em dívida", "Início", "Fim", "Morada", "Todas", "Pesquisar", "Data",
      "Descrição", "Débito", "Crédito", "Saldo", "Vencimento", "Documento", "Valor", "Em dívida",
      "Ver segunda via", "Não existem movimentos neste período.", "Não foi possível consultar os dados.",
      "Tentar novamente", "Esta opção está disponível apenas para clientes de nível 7.",
      "Indique um intervalo de datas válido.", "Voltar", "Confirmar", "Cancelar"}},
    {"GB",
     {"Current account", "Outstanding documents", "Start", "End", "Address", "All", "Search", "Date",
      "Description", "Debit", "Credit", "Balance", "Due date", "Document", "Amount", "Outstanding", "View copy",
      "There are no movements in this period.", "Unable to retrieve the data.", "Try again",
      "This option is only available to level 7 customers.", "Choose a valid date range.", "Back", "Confirm", "Cancel"}},
    {"ES",
     {"Cuenta corriente", "Documentos pendientes", "Inicio", "Fin", "Dirección", "Todas", "Buscar", "Fecha",
      "Descripción", "Débito", "Crédito", "Saldo", "Vencimiento", "Documento", "Importe", "Pendiente",
      "Ver copia", "No hay movimientos en este período.", "No se han podido obtener los datos.",
      "Volver a intentar", "Esta opción solo está disponible para clientes de nivel 7.",
      "Indique un intervalo de fechas válido.", "Volver", "Confirmar", "Cancelar"}},
    {"GL",
     {"Conta corrente", "Documentos pendentes", "Inicio", "Fin", "Enderezo", "Todos", "Buscar", "Data",
      "Descrición", "Débito", "Crédito", "Saldo", "Vencemento", "Documento", "Importe", "Pendente", "Ver copia",
      "Non hai movementos neste período.", "Non foi posible obter os datos.", "Tentar de novo",
      "Esta opción só está dispoñible para clientes de nivel 7.", "Indique un intervalo de datas válido.",
      "Volver", "Confirmar", "Cancelar"}},
    {"CA",
     {"Compte corrent", "Documents pendents", "Inici", "Fi", "Adreça", "Totes", "Cerca", "Data", "Descripció",
      "Dèbit", "Crèdit", "Saldo", "Venciment", "Document", "Import", "Pendent", "Mostra la còpia",
      "No hi ha moviments en aquest període.", "No s'han pogut obtenir les dades.", "Torna-ho a provar",
      "Aquesta opció només està disponible per a clients de nivell 7.", "Indiqueu un interval de dates vàlid.",
      "Enrere", "Confirma", "Cancel·la"}},
    {"EU",
     {"Kontu korrontea", "Ordaintzeko dauden dokumentuak", "Hasiera", "Amaiera", "Helbidea", "Guztiak",
      "Bilatu", "Data", "Deskribapena", "Zorra", "Hartzekoa", "Saldoa", "Epemuga", "Dokumentua", "Zenbatekoa",
      "Ordaintzeko", "Ikusi kopia", "Ez dago mugimendurik aldi honetan.", "Ezin izan dira datuak eskuratu.",
      "Saiatu berriro", "Aukera hau 7. mailako bezeroentzat soilik dago erabilgarri.",
      "Adierazi data-tarte baliodun bat.", "Itzuli", "Berretsi", "Utzi"}},
    {"FR",
     {"Compte courant", "Documents impayés", "Début", "Fin", "Adresse", "Toutes", "Rechercher", "Date",
      "Description", "Débit", "Crédit", "Solde", "Échéance", "Document", "Montant", "Restant dû",
      "Voir le duplicata", "Aucun mouvement sur cette période.", "Impossible de récupérer les données.",
      "Réessayer", "Cette option est réservée aux clients de niveau 7.",
      "Choisissez une plage de dates valide.", "Retour", "Confirmer", "Annuler"}},
    {"DE",
     {"Kontokorrent", "Offene Posten", "Beginn", "Ende", "Adresse", "Alle", "Suchen", "Datum", "Beschreibung",
      "Soll", "Haben", "Saldo", "Fälligkeit", "Beleg", "Betrag", "Offen", "Kopie anzeigen",
      "In diesem Zeitraum gibt es keine Buchungen.", "Die Daten konnten nicht abgerufen werden.",
      "Erneut versuchen", "Diese Option steht nur Kunden der Stufe 7 zur Verfügung.",
      "Wählen Sie einen gültigen Datumsbereich.", "Zurück", "Bestätigen", "Abbrechen"}},
    {"IT",
     {"Conto corrente", "Documenti insoluti", "Inizio", "Fine", "Indirizzo", "Tutti", "Cerca", "Data",
      "Descrizione", "Addebito", "Accredito", "Saldo", "Scadenza", "Documento", "Importo", "Residuo",
      "Visualizza copia", "Non ci sono movimenti in questo periodo.", "Impossibile recuperare i dati.",
      "Riprova", "Questa opzione è disponibile solo per i clienti di livello 7.",
      "Indica un intervallo di date valido.", "Indietro", "Conferma", "Annulla"}},
    {"NL",
     {"Rekening-courant", "Openstaande documenten", "Begin", "Einde", "Adres", "Alle", "Zoeken", "Datum",
      "Omschrijving", "Debet", "Credit", "Saldo", "Vervaldatum", "Document", "Bedrag", "Openstaand",
      "Kopie bekijken", "Er zijn geen boekingen in deze periode.", "De gegevens konden niet worden opgehaald.",
      "Opnieuw proberen", "Deze optie is alleen beschikbaar voor klanten van niveau 7.",
      "Kies een geldige periode.", "Terug", "Bevestigen", "Annuleren"}},
    {"GA",
     {"Cuntas reatha", "Doiciméid gan íoc", "Tús", "Deireadh", "Seoladh", "Gach seoladh", "Cuardaigh", "Dáta",
      "Cur síos", "Dochar", "Creidmheas", "Iarmhéid", "Dáta dlite", "Doiciméad", "Méid", "Gan íoc",
      "Féach ar chóip", "Níl aon idirbhearta sa tréimhse seo.", "Níorbh fhéidir na sonraí a fháil.",
      "Bain triail eile as", "Níl an rogha seo ar fáil ach do chustaiméirí leibhéal 7.",
      "Roghnaigh raon dátaí bailí.", "Siar", "Deimhnigh", "Cealaigh"}},
    {"SV",
     {"Kontoutdrag", "Obetalda dokument", "Start", "Slut", "Adress", "Alla", "Sök", "Datum", "Beskrivning",
      "Debet", "Kredit", "Saldo", "Förfallodatum", "Dokument", "Belopp", "Utestående", "Visa kopia",
      "Det finns inga transaktioner under den här perioden.", "Det gick inte att hämta uppgifterna.",
      "Försök igen", "Det här alternativet är endast tillgängligt för kunder på nivå 7.",
      "Ange ett giltigt datumintervall.", "Tillbaka", "Bekräfta", "Avbryt"}},
    {"DA",
     {"Kontoudtog", "Udestående dokumenter", "Start", "Slut", "Adresse", "Alle", "Søg", "Dato", "Beskrivelse",
      "Debet", "Kredit", "Saldo", "Forfaldsdato", "Dokument", "Beløb", "Udestående", "Vis kopi",
      "Der er ingen posteringer i denne periode.", "Dataene kunne ikke hentes.", "Prøv igen",
      "Denne funktion er kun tilgængelig for kunder på niveau 7.", "Angiv et gyldigt datointerval.",
      "Tilbage", "Bekræft", "Annuller"}},
    {"FI",
     {"Tiliote", "Avoimet asiakirjat", "Alku", "Loppu", "Osoite", "Kaikki", "Hae", "Päivämäärä", "Kuvaus",
      "Veloitus", "Hyvitys", "Saldo", "Eräpäivä", "Asiakirja", "Summa", "Avoinna", "Näytä kopio",
      "Tällä jaksolla ei ole tapahtumia.", "Tietoja ei voitu hakea.", "Yritä uudelleen",
      "Tämä toiminto on vain tason 7 asiakkaiden käytettävissä.", "Valitse kelvollinen aikaväli.",
      "Takaisin", "Vahvista", "Peruuta"}},
    {"NB",
     {"Kontoutskrift", "Utestående dokumenter", "Start", "Slutt", "Adresse", "Alle", "Søk", "Dato",
      "Beskrivelse", "Debet", "Kredit", "Saldo", "Forfallsdato", "Dokument", "Beløp", "Utestående", "Vis kopi",
      "Det er ingen posteringer i denne perioden.", "Kunne ikke hente dataene.", "Prøv igjen",
      "Dette valget er bare tilgjengelig for kunder på nivå 7.", "Velg et gyldig datointervall.",
      "Tilbake", "Bekreft", "Avbryt"}},
}};
// Stops the build if TextTable::complete rejects the table. Strings belong to a key by position
// alone, so a new key in FinanceTexts::Key needs a string at the same place in all 15 language
// rows, and two swapped strings would show up only on screen, for example the start label beside
// the end date.
static_assert(TextTable::complete(rows));

// The words of the summary line's count: singular statement, singular debt,
// plural statement, plural debt. Basque counts with the bare noun after a
// numeral, so its singular and plural words are the same.
enum RecordWord : std::size_t { movement, document, movements, documents, recordWordCount };

// The columns follow RecordWord, so index 2 in the GB row is "movements". The Finnish plurals
// here, "tapahtumat" and "asiakirjat", are the forms for use without a number; recordCount has its
// own forms for use after one. The Irish plurals are likewise the plain words, without the capital
// that recordCount gives them as labels.
constexpr TextTable::Rows<recordWordCount> recordWords = {{
    {"PT", {"movimento", "documento", "movimentos", "documentos"}},
    {"GB", {"movement", "document", "movements", "documents"}},
    {"ES", {"movimiento", "documento", "movimientos", "documentos"}},
    {"GL", {"movemento", "documento", "movementos", "documentos"}},
    {"CA", {"moviment", "document", "moviments", "documents"}},
    {"EU", {"mugimendu", "dokumentu", "mugimendu", "dokumentu"}},
    {"FR", {"mouvement", "document", "mouvements", "documents"}},
    {"DE", {"Buchung", "Beleg", "Buchungen", "Belege"}},
    {"IT", {"movimento", "documento", "movimenti", "documenti"}},
    {"NL", {"boeking", "document", "boekingen", "documenten"}},
    {"GA", {"idirbheart", "doiciméad", "idirbhearta", "doiciméid"}},
    {"SV", {"transaktion", "dokument", "transaktioner", "dokument"}},
    {"DA", {"postering", "dokument", "posteringer", "dokumenter"}},
    {"FI", {"tapahtuma", "asiakirja", "tapahtumat", "asiakirjat"}},
    {"NB", {"postering", "dokument", "posteringer", "dokumenter"}},
}};
// A value added to RecordWord before recordWordCount widens the table, so each language row then
// needs another word in the matching place.
static_assert(TextTable::complete(recordWords));

// Balance-row labels and the running-balance header: looked up by the
// normalised code itself, so "BR" and "US" have entries of their own.
constexpr std::array<TextTable::SingleEntry, 17> openingLabels = {{
    {"PT", "Saldo anterior"},
    {"BR", "Saldo anterior"},
    {"GB", "Previous balance"},
    {"US", "Previous balance"},
    {"ES", "Saldo anterior"},
    {"GL", "Saldo anterior"},
    {"CA", "Saldo anterior"},
    {"EU", "Aurreko saldoa"},
    {"FR", "Solde précédent"},
    {"DE", "Saldovortrag"},
    {"IT", "Saldo precedente"},
    {"NL", "Vorig saldo"},
    {"GA", "Iarmhéid roimhe seo"},
    {"SV", "Ingående saldo"},
    {"DA", "Forrige saldo"},
    {"FI", "Edellinen saldo"},
    {"NB", "Forrige saldo"},
}};
// Handed to TextTable::single together with openingLabels. It repeats the PT entry, so a change to
// the Portuguese wording has to be made in both places.
constexpr std::string_view openingFallback = "Saldo anterior";

// Labels for the debt rows whose Documento is 0, as opposed to the negative ones, which take
// openingLabels. The size 17 is written by hand in all three lists and has to follow the number of
// entries: an 18th entry would not compile, whereas removing one without lowering the size leaves
// a blank entry at the end.
constexpr std::array<TextTable::SingleEntry, 17> closingLabels = {{
    {"PT", "Saldo posterior"},
    {"BR", "Saldo posterior"},
    {"GB", "Closing balance"},
    {"US", "Closing balance"},
    {"ES", "Saldo posterior"},
    {"GL", "Saldo posterior"},
    {"CA", "Saldo final"},
    {"EU", "Amaierako saldoa"},
    {"FR", "Solde final"},
    {"DE", "Endsaldo"},
    {"IT", "Saldo finale"},
    {"NL", "Eindsaldo"},
    {"GA", "Iarmhéid deiridh"},
    {"SV", "Utgående saldo"},
    {"DA", "Slutsaldo"},
    {"FI", "Loppusaldo"},
    {"NB", "Sluttsaldo"},
}};
// Portuguese again, the same text as the PT entry above, so that the opening and closing labels
// fall back to the same language together.
constexpr std::string_view closingFallback = "Saldo posterior";

// Header texts for the accumulated balance, kept apart from the plain "Saldo" or "Balance" strings
// in the page table. A language added to the page table needs an entry here and in the two label
// lists too, or these texts come out in Portuguese beside a translated page.
constexpr std::array<TextTable::SingleEntry, 17> runningHeaders = {{
    {"PT", "Saldo acumulado"},
    {"BR", "Saldo acumulado"},
    {"GB", "Running balance"},
    {"US", "Running balance"},
    {"ES", "Saldo acumulado"},
    {"GL", "Saldo acumulado"},
    {"CA", "Saldo acumulat"},
    {"EU", "Saldo metatua"},
    {"FR", "Solde cumulé"},
    {"DE", "Laufender Saldo"},
    {"IT", "Saldo progressivo"},
    {"NL", "Lopend saldo"},
    {"GA", "Iarmhéid reatha"},
    {"SV", "Löpande saldo"},
    {"DA", "Løbende saldo"},
    {"FI", "Juokseva saldo"},
    {"NB", "Løpende saldo"},
}};
// Matches the PT and BR entries, like the two label fallbacks.
constexpr std::string_view runningFallback = "Saldo acumulado";

} // namespace

// The key's numeric value is the column index into the page table, which is why the order of the
// enum and of the strings must stay the same.
QString FinanceTexts::text(Key key) const
{
    return TextTable::lookup(rows, lingua, std::size_t(key));
}

// The two values fill BalanceLabels by position, opening first and closing second.
// FinanceService::labelBalanceRows relies on that order: swapping them here would put the closing
// text on rows with a negative Documento.
FinanceTexts::BalanceLabels FinanceTexts::balance() const
{
    return {TextTable::single(openingLabels, lingua, openingFallback),
            TextTable::single(closingLabels, lingua, closingFallback)};
}

// Uses the code-by-code lookup, like balance(), so BR and US are matched by their own entries and
// not through the PT and GB rows.
QString FinanceTexts::running() const
{
    return TextTable::single(runningHeaders, lingua, runningFallback);
}

// Gives the plural word alone, with no number. recordCount uses it for the languages that need no
// special form, so a change here also alters the counts.
QString FinanceTexts::records(bool debt) const
{
    return TextTable::lookup(recordWords, lingua, debt ? documents : movements);
}

// Builds the count phrase; the special forms return first and the general rule comes last. In
// English, 1 debt row gives "1 document" and 3 give "3 documents". Zero counts as plural in every
// language, so an empty statement reads "0 movements".
QString FinanceTexts::recordCount(bool debt, qint64 n) const
{
    // The key comes from TextTable::listKey, not from lingua directly, because the comparisons
    // below need a code in the form the language rows use.
    const QString key = TextTable::listKey(lingua);
    // Plain digits without grouping, whatever the language: 1234 stays "1234".
    const QString number = QString::number(n);
    // Finnish counts in the partitive and Irish puts the number after a label;
    // both only when n is not one.
    if (n != 1 && key == QLatin1String("FI"))
        return number + (debt ? QStringLiteral(" asiakirjaa") : QStringLiteral(" tapahtumaa"));
    // With n = 5 and debt true this gives "Doiciméid: 5". The label is written out here with a
    // capital because it opens the phrase, unlike the lower-case word in recordWords.
    if (n != 1 && key == QLatin1String("GA"))
        return (debt ? QStringLiteral("Doiciméid") : QStringLiteral("Idirbhearta")) + QStringLiteral(": ") + number;
    // Finnish and Irish arrive here too when n is one, since both branches above exclude it: a
    // single statement row reads "1 tapahtuma" in Finnish and "1 idirbheart" in Irish.
    if (n == 1)
        return number + QLatin1Char(' ') + TextTable::lookup(recordWords, lingua, debt ? document : movement);
    // Reached for every count other than one in the remaining languages. Basque gets the bare noun
    // here as well, "3 dokumentu", because its plural column repeats the singular.
    return number + QLatin1Char(' ') + records(debt);
}

// The choice of locale is left to RequestTexts. recordCount does not go through it, so changing
// the locale leaves the counts as they are.
QLocale FinanceTexts::locale() const
{
    return RequestTexts::localeOf(lingua);
}
