/*
 * Holds the wording for transport requests in 15 languages and works out which locale goes with a
 * language. An object carries one language, lingua: text() looks a Key up in the table for it, and
 * withId() and count() fill placeholders in what text() returns. Separately, localeOf() turns a
 * language into a locale by way of its key, and resolve() narrows a locale to a supported one.
 * They belong in that order, because localeOf() can give en_US or pt_BR, which are not on the
 * supported list. The table is constant and the locale list is built once, on first use.
 */
#include "request_texts.h"

#include "language_code.h"
#include "text_table.h"

#include <array>
#include <string_view>

namespace {

// One row per language: its key, then 40 texts told apart only by their place in the row. text()
// passes the numeric value of a Key as that place, so a new text has to go into all 15 rows at the
// position its enumerator has in Key. Two texts swapped within a row still compile and simply
// appear under the wrong label. The 25th and 26th texts carry {id}, the 36th {shown} and {total}.
// A translation may move these names within the sentence but must keep their spelling, since
// withId() and count() search for them literally.
constexpr TextTable::Rows<RequestTexts::keyCount> rows = {{
    {"PT",
     {"Novo pedido", "Novo pedido de transporte", "Preços combinados", "Preço combinado", "Origem", "Destino",
      "Tipo de carga", "Preço", "Nome", "Telefone", "Quantidade", "Número de fretes", "Guia de transporte",
      "Transporte", "Data de carga", "Cancelar", "Confirmar", "Confirmar pedido",
      "O pedido será enviado ao transportador e deixará de poder ser alterado.", "Guardar rascunho",
      "Voltar aos preços combinados", "Indique um valor superior a zero.", "Indique um número inteiro.",
      "O serviço não confirmou o número do pedido.",
      "Pedido #{id} requerido. Aguarda registo pelo transportador.", "Rascunho #{id} guardado.",
      "A resposta demorou demasiado. Confirme nos pedidos se foi guardado antes de repetir.",
      "Não foi possível guardar o pedido. Tente novamente.", "Tentar novamente",
      "Não existem preços combinados ativos para este cliente.", "Sem resultados para esta pesquisa.",
      "Limpar filtros", "Pesquisar", "Todas", "Selecionar", "{shown} de {total} preços combinados", "Atualizar",
      "Ver pedidos confirmados", "Indique uma data válida.",
      "Não foi possível consultar os preços combinados. Tente novamente."}},
    {"GB",
     {"New request", "New transport request", "Agreed prices", "Agreed price", "Origin", "Destination",
      "Cargo type", "Price", "Name", "Phone", "Quantity", "Number of shipments", "Transport document",
      "Transport", "Loading date", "Cancel", "Confirm", "Confirm request",
      "The request will be sent to the carrier and can no longer be changed.", "Save draft",
      "Back to agreed prices", "Enter a value greater than zero.", "Enter a whole number.",
      "The service did not confirm the request number.",
      "Request #{id} submitted. Awaiting registration by the carrier.", "Draft #{id} saved.",
      "The response took too long. Check whether the request was saved before trying again.",
      "Unable to save the request. Please try again.", "Try again",
      "There are no active agreed prices for this customer.", "No results for this search.", "Clear filters",
      "Search", "All", "Select", "{shown} of {total} agreed prices", "Refresh", "View confirmed requests",
      "Enter a valid date.", "Unable to retrieve the agreed prices. Please try again."}},
    {"ES",
     {"Nueva solicitud", "Nueva solicitud de transporte", "Precios acordados", "Precio acordado", "Origen",
      "Destino", "Tipo de carga", "Precio", "Nombre", "Teléfono", "Cantidad", "Número de envíos",
      "Documento de transporte", "Transporte", "Fecha de carga", "Cancelar", "Confirmar", "Confirmar solicitud",
      "La solicitud se enviará al transportista y ya no se podrá modificar.", "Guardar borrador",
      "Volver a los precios acordados", "Introduzca un valor mayor que cero.", "Introduzca un número entero.",
      "El servicio no ha confirmado el número de la solicitud.",
      "Solicitud #{id} enviada. Pendiente de registro por parte del transportista.", "Borrador #{id} guardado.",
      "La respuesta ha tardado demasiado. Compruebe si la solicitud se ha guardado antes de volver a intentarlo.",
      "No se ha podido guardar la solicitud. Inténtelo de nuevo.", "Reintentar",
      "No hay precios acordados activos para este cliente.", "No hay resultados para esta búsqueda.",
      "Borrar filtros", "Buscar", "Todos", "Seleccionar", "{shown} de {total} precios acordados", "Actualizar",
      "Ver solicitudes confirmadas", "Introduzca una fecha válida.",
      "No se han podido obtener los precios acordados. Inténtelo de nuevo."}},
    {"GL",
     {"Nova solicitude", "Nova solicitude de transporte", "Prezos acordados", "Prezo acordado", "Orixe",
      "Destino", "Tipo de carga", "Prezo", "Nome", "Teléfono", "Cantidade", "Número de envíos",
      "Documento de transporte", "Transporte", "Data de carga", "Cancelar", "Confirmar", "Confirmar solicitude",
      "A solicitude enviarase ao transportista e xa non se poderá modificar.", "Gardar borrador",
      "Volver aos prezos acordados", "Introduza un valor maior que cero.", "Introduza un número enteiro.",
      "O servizo non confirmou o número da solicitude.",
      "Solicitude #{id} enviada. Á espera do rexistro polo transportista.", "Borrador #{id} gardado.",
      "A resposta tardou demasiado. Comprobe se a solicitude se gardou antes de tentalo de novo.",
      "Non foi posible gardar a solicitude. Ténteo de novo.", "Tentar de novo",
      "Non hai prezos acordados activos para este cliente.", "Non hai resultados para esta busca.",
      "Limpar filtros", "Buscar", "Todos", "Seleccionar", "{shown} de {total} prezos acordados", "Actualizar",
      "Ver solicitudes confirmadas", "Introduza unha data válida.",
      "Non foi posible obter os prezos acordados. Ténteo de novo."}},
    {"CA",
     {"Nova sol·licitud", "Nova sol·licitud de transport", "Preus acordats", "Preu acordat", "Origen",
      "Destinació", "Tipus de càrrega", "Preu", "Nom", "Telèfon", "Quantitat", "Nombre d'enviaments",
      "Document de transport", "Transport", "Data de càrrega", "Cancel·la", "Confirma",
      "Confirma la sol·licitud", "La sol·licitud s'enviarà al transportista i ja no es podrà modificar.",
      "Desa l'esborrany", "Torna als preus acordats", "Introduïu un valor superior a zero.",
      "Introduïu un nombre enter.", "El servei no ha confirmat el número de la sol·licitud.",
      "Sol·licitud #{id} enviada. Pendent de registre per part del transportista.",
      "S'ha desat l'esborrany #{id}.",
      "La resposta ha trigat massa. Comproveu si la sol·licitud s'ha desat abans de tornar-ho a provar.",
      "No s'ha pogut desar la sol·licitud. Torneu-ho a provar.", "Torna-ho a provar",
      "No hi ha preus acordats actius per a aquest client.", "No hi ha resultats per a aquesta cerca.",
      "Esborra els filtres", "Cerca", "Tots", "Selecciona", "{shown} de {total} preus acordats", "Actualitza",
      "Mostra les sol·licituds confirmades", "Introduïu una data vàlida.",
      "No s'han pogut obtenir els preus acordats. Torneu-ho a provar."}},
    {"EU",
     {"Eskaera berria", "Garraio-eskaera berria", "Adostutako prezioak", "Adostutako prezioa", "Jatorria",
      "Helmuga", "Karga mota", "Prezioa", "Izena", "Telefonoa", "Kantitatea", "Bidalketa kopurua",
      "Garraio-agiria", "Garraioa", "Karga-data", "Utzi", "Berretsi", "Berretsi eskaera",
      "Eskaera garraiolariari bidaliko zaio, eta ezin izango da gehiago aldatu.", "Gorde zirriborroa",
      "Itzuli adostutako prezioetara", "Idatzi zero baino balio handiagoa.", "Idatzi zenbaki oso bat.",
      "Zerbitzuak ez du eskaera-zenbakia berretsi.",
      "#{id} eskaera bidali da. Garraiolariak erregistratzeko zain.", "#{id} zirriborroa gorde da.",
      "Erantzunak gehiegi iraun du. Egiaztatu eskaera gorde den berriro saiatu aurretik.",
      "Ezin izan da eskaera gorde. Saiatu berriro.", "Saiatu berriro",
      "Bezero honek ez du adostutako prezio aktiborik.", "Ez dago emaitzarik bilaketa honetarako.",
      "Garbitu iragazkiak", "Bilatu", "Denak", "Hautatu", "{total} adostutako prezioetatik {shown}", "Freskatu",
      "Ikusi berretsitako eskaerak", "Idatzi baliozko data bat.",
      "Ezin izan dira adostutako prezioak eskuratu. Saiatu berriro."}},
    {"FR",
     {"Nouvelle demande", "Nouvelle demande de transport", "Prix convenus", "Prix convenu", "Origine",
      "Destination", "Type de marchandise", "Prix", "Nom", "Téléphone", "Quantité", "Nombre d'envois",
      "Document de transport", "Transport", "Date de chargement", "Annuler", "Confirmer",
      "Confirmer la demande", "La demande sera envoyée au transporteur et ne pourra plus être modifiée.",
      "Enregistrer le brouillon", "Retour aux prix convenus", "Saisissez une valeur supérieure à zéro.",
      "Saisissez un nombre entier.", "Le service n'a pas confirmé le numéro de la demande.",
      "Demande #{id} envoyée. En attente d'enregistrement par le transporteur.", "Brouillon #{id} enregistré.",
      "La réponse a pris trop de temps. Vérifiez si la demande a été enregistrée avant de réessayer.",
      "Impossible d'enregistrer la demande. Veuillez réessayer.", "Réessayer",
      "Aucun prix convenu actif pour ce client.", "Aucun résultat pour cette recherche.", "Effacer les filtres",
      "Rechercher", "Tous", "Sélectionner", "{shown} sur {total} prix convenus", "Actualiser",
      "Voir les demandes confirmées", "Saisissez une date valide.",
      "Impossible de récupérer les prix convenus. Veuillez réessayer."}},
    {"DE",
     {"Neue Anfrage", "Neue Transportanfrage", "Vereinbarte Preise", "Vereinbarter Preis", "Abgangsort",
      "Zielort", "Ladungsart", "Preis", "Name", "Telefon", "Menge", "Anzahl der Sendungen", "Frachtbrief",
      "Transport", "Ladedatum", "Abbrechen", "Bestätigen", "Anfrage bestätigen",
      "Die Anfrage wird an den Frachtführer gesendet und kann danach nicht mehr geändert werden.",
      "Entwurf speichern", "Zurück zu den vereinbarten Preisen", "Geben Sie einen Wert größer als null ein.",
      "Geben Sie eine ganze Zahl ein.", "Der Dienst hat die Anfragenummer nicht bestätigt.",
      "Anfrage #{id} übermittelt. Wartet auf Erfassung durch den Frachtführer.", "Entwurf #{id} gespeichert.",
      "Die Antwort hat zu lange gedauert. Prüfen Sie, ob die Anfrage gespeichert wurde, bevor Sie es erneut versuchen.",
      "Die Anfrage konnte nicht gespeichert werden. Bitte versuchen Sie es erneut.", "Erneut versuchen",
      "Für diesen Kunden gibt es keine aktiven vereinbarten Preise.", "Keine Ergebnisse für diese Suche.",
      "Filter zurücksetzen", "Suchen", "Alle", "Auswählen", "{shown} von {total} vereinbarten Preisen",
      "Aktualisieren", "Bestätigte Anfragen anzeigen", "Geben Sie ein gültiges Datum ein.",
      "Die vereinbarten Preise konnten nicht abgerufen werden. Bitte versuchen Sie es erneut."}},
    {"IT",
     {"Nuova richiesta", "Nuova richiesta di trasporto", "Prezzi concordati", "Prezzo concordato", "Origine",
      "Destinazione", "Tipo di carico", "Prezzo", "Nome", "Telefono", "Quantità", "Numero di spedizioni",
      "Documento di trasporto", "Trasporto", "Data di carico", "Annulla", "Conferma", "Conferma richiesta",
      "La richiesta sarà inviata al vettore e non potrà più essere modificata.", "Salva bozza",
      "Torna ai prezzi concordati", "Inserisci un valore maggiore di zero.", "Inserisci un numero intero.",
      "Il servizio non ha confermato il numero della richiesta.",
      "Richiesta #{id} inviata. In attesa di registrazione da parte del vettore.", "Bozza #{id} salvata.",
      "La risposta ha richiesto troppo tempo. Verifica se la richiesta è stata salvata prima di riprovare.",
      "Impossibile salvare la richiesta. Riprova.", "Riprova",
      "Non ci sono prezzi concordati attivi per questo cliente.", "Nessun risultato per questa ricerca.",
      "Cancella filtri", "Cerca", "Tutti", "Seleziona", "{shown} di {total} prezzi concordati", "Aggiorna",
      "Visualizza richieste confermate", "Inserisci una data valida.",
      "Impossibile recuperare i prezzi concordati. Riprova."}},
    {"NL",
     {"Nieuwe aanvraag", "Nieuwe transportaanvraag", "Afgesproken prijzen", "Afgesproken prijs", "Herkomst",
      "Bestemming", "Soort lading", "Prijs", "Naam", "Telefoon", "Hoeveelheid", "Aantal zendingen",
      "Vervoersdocument", "Transport", "Laaddatum", "Annuleren", "Bevestigen", "Aanvraag bevestigen",
      "De aanvraag wordt naar de vervoerder verzonden en kan daarna niet meer worden gewijzigd.",
      "Concept opslaan", "Terug naar afgesproken prijzen", "Voer een waarde groter dan nul in.",
      "Voer een geheel getal in.", "De dienst heeft het aanvraagnummer niet bevestigd.",
      "Aanvraag #{id} ingediend. In afwachting van registratie door de vervoerder.",
      "Concept #{id} opgeslagen.",
      "Het antwoord duurde te lang. Controleer of de aanvraag is opgeslagen voordat u het opnieuw probeert.",
      "De aanvraag kon niet worden opgeslagen. Probeer het opnieuw.", "Opnieuw proberen",
      "Er zijn geen actieve afgesproken prijzen voor deze klant.", "Geen resultaten voor deze zoekopdracht.",
      "Filters wissen", "Zoeken", "Alle", "Selecteren", "{shown} van {total} afgesproken prijzen", "Vernieuwen",
      "Bevestigde aanvragen bekijken", "Voer een geldige datum in.",
      "De afgesproken prijzen konden niet worden opgehaald. Probeer het opnieuw."}},
    {"GA",
     {"Iarratas nua", "Iarratas nua ar iompar", "Praghsanna comhaontaithe", "Praghas comhaontaithe", "Bunáit",
      "Ceann scríbe", "Cineál lasta", "Praghas", "Ainm", "Fón", "Cainníocht", "Líon coinsíneachtaí",
      "Doiciméad iompair", "Iompar", "Dáta lódála", "Cealaigh", "Deimhnigh", "Deimhnigh an t-iarratas",
      "Seolfar an t-iarratas chuig an iompróir agus ní bheifear in ann é a athrú a thuilleadh.",
      "Sábháil an dréacht", "Ar ais chuig na praghsanna comhaontaithe", "Cuir isteach luach níos mó ná nialas.",
      "Cuir isteach slánuimhir.", "Níor dheimhnigh an tseirbhís uimhir an iarratais.",
      "Iarratas #{id} seolta. Ag fanacht le clárú ag an iompróir.", "Dréacht #{id} sábháilte.",
      "Thóg an freagra rófhada. Seiceáil ar sábháladh an t-iarratas sula ndéanann tú iarracht eile.",
      "Níorbh fhéidir an t-iarratas a shábháil. Bain triail eile as.", "Bain triail eile as",
      "Níl aon phraghsanna comhaontaithe gníomhacha ag an gcustaiméir seo.",
      "Níl aon torthaí ar an gcuardach seo.", "Glan na scagairí", "Cuardaigh", "Iad uile", "Roghnaigh",
      "{shown} as {total} praghas comhaontaithe", "Athnuaigh", "Féach ar na hiarratais dheimhnithe",
      "Cuir isteach dáta bailí.", "Níorbh fhéidir na praghsanna comhaontaithe a fháil. Bain triail eile as."}},
    {"SV",
     {"Ny beställning", "Ny transportbeställning", "Avtalade priser", "Avtalat pris", "Ursprung", "Destination",
      "Godstyp", "Pris", "Namn", "Telefon", "Kvantitet", "Antal sändningar", "Fraktsedel", "Transport",
      "Lastningsdatum", "Avbryt", "Bekräfta", "Bekräfta beställning",
      "Beställningen skickas till transportören och kan inte längre ändras.", "Spara utkast",
      "Tillbaka till avtalade priser", "Ange ett värde större än noll.", "Ange ett heltal.",
      "Tjänsten bekräftade inte beställningsnumret.",
      "Beställning #{id} skickad. Väntar på registrering hos transportören.", "Utkast #{id} sparat.",
      "Svaret tog för lång tid. Kontrollera om beställningen sparades innan du försöker igen.",
      "Det gick inte att spara beställningen. Försök igen.", "Försök igen",
      "Det finns inga aktiva avtalade priser för den här kunden.", "Inga resultat för den här sökningen.",
      "Rensa filter", "Sök", "Alla", "Välj", "{shown} av {total} avtalade priser", "Uppdatera",
      "Visa bekräftade beställningar", "Ange ett giltigt datum.",
      "Det gick inte att hämta de avtalade priserna. Försök igen."}},
    {"DA",
     {"Ny bestilling", "Ny transportbestilling", "Aftalte priser", "Aftalt pris", "Afgangssted", "Destination",
      "Godstype", "Pris", "Navn", "Telefon", "Mængde", "Antal forsendelser", "Fragtbrev", "Transport",
      "Læssedato", "Annuller", "Bekræft", "Bekræft bestilling",
      "Bestillingen sendes til vognmanden og kan derefter ikke længere ændres.", "Gem kladde",
      "Tilbage til aftalte priser", "Angiv en værdi større end nul.", "Angiv et helt tal.",
      "Tjenesten bekræftede ikke bestillingsnummeret.",
      "Bestilling #{id} sendt. Afventer registrering hos vognmanden.", "Kladde #{id} gemt.",
      "Svaret tog for lang tid. Kontrollér, om bestillingen blev gemt, før du prøver igen.",
      "Bestillingen kunne ikke gemmes. Prøv igen.", "Prøv igen",
      "Der er ingen aktive aftalte priser for denne kunde.", "Ingen resultater for denne søgning.",
      "Ryd filtre", "Søg", "Alle", "Vælg", "{shown} af {total} aftalte priser", "Opdater",
      "Vis bekræftede bestillinger", "Angiv en gyldig dato.",
      "De aftalte priser kunne ikke hentes. Prøv igen."}},
    {"FI",
     {"Uusi tilaus", "Uusi kuljetustilaus", "Sovitut hinnat", "Sovittu hinta", "Lähtöpaikka", "Määränpää",
      "Lastityyppi", "Hinta", "Nimi", "Puhelin", "Määrä", "Lähetysten määrä", "Rahtikirja", "Kuljetus",
      "Lastauspäivä", "Peruuta", "Vahvista", "Vahvista tilaus",
      "Tilaus lähetetään kuljetusliikkeelle, eikä sitä voi enää muuttaa.", "Tallenna luonnos",
      "Takaisin sovittuihin hintoihin", "Anna nollaa suurempi arvo.", "Anna kokonaisluku.",
      "Palvelu ei vahvistanut tilauksen numeroa.",
      "Tilaus #{id} lähetetty. Odottaa kuljetusliikkeen kirjausta.", "Luonnos #{id} tallennettu.",
      "Vastaus kesti liian kauan. Tarkista, tallentuiko tilaus, ennen kuin yrität uudelleen.",
      "Tilauksen tallentaminen ei onnistunut. Yritä uudelleen.", "Yritä uudelleen",
      "Tällä asiakkaalla ei ole voimassa olevia sovittuja hintoja.", "Haulla ei löytynyt tuloksia.",
      "Tyhjennä suodattimet", "Hae", "Kaikki", "Valitse", "{shown}/{total} sovittua hintaa", "Päivitä",
      "Näytä vahvistetut tilaukset", "Anna kelvollinen päivämäärä.",
      "Sovittujen hintojen hakeminen ei onnistunut. Yritä uudelleen."}},
    {"NB",
     {"Ny bestilling", "Ny transportbestilling", "Avtalte priser", "Avtalt pris", "Avgangssted",
      "Bestemmelsessted", "Godstype", "Pris", "Navn", "Telefon", "Mengde", "Antall forsendelser", "Fraktbrev",
      "Transport", "Lastedato", "Avbryt", "Bekreft", "Bekreft bestilling",
      "Bestillingen sendes til transportøren og kan ikke lenger endres.", "Lagre utkast",
      "Tilbake til avtalte priser", "Skriv inn en verdi større enn null.", "Skriv inn et heltall.",
      "Tjenesten bekreftet ikke bestillingsnummeret.",
      "Bestilling #{id} sendt. Venter på registrering hos transportøren.", "Utkast #{id} lagret.",
      "Svaret tok for lang tid. Kontroller om bestillingen ble lagret før du prøver igjen.",
      "Kunne ikke lagre bestillingen. Prøv igjen.", "Prøv igjen",
      "Det finnes ingen aktive avtalte priser for denne kunden.", "Ingen resultater for dette søket.",
      "Tøm filtre", "Søk", "Alle", "Velg", "{shown} av {total} avtalte priser", "Oppdater",
      "Vis bekreftede bestillinger", "Skriv inn en gyldig dato.",
      "Kunne ikke hente de avtalte prisene. Prøv igjen."}},
}};
// Evaluated while compiling, which is possible because the table is constexpr: a table that
// complete() rejects stops the build instead of reaching the user.
static_assert(TextTable::complete(rows));

// Pairs a language key with the name of its locale. Both views point at string literals, which
// live as long as the program, so entries own nothing and can be constexpr.
struct KeyLocale {
    // Mostly a language code, but a territory code in places: CA stands beside ca_ES and EU beside
    // eu_ES, whereas GB stands beside en_GB and BR beside pt_BR. A key therefore cannot be handed
    // to QLocale as it is.
    std::string_view key;
    // Language and territory joined by an underscore, the form QLocale reads. QLocale turns a name
    // it cannot read into the C locale without reporting an error, so a slip here would only show
    // in the formatting.
    std::string_view locale;
};

// Locales of the language keys; any other key is shown as pt_PT. en_US and
// pt_BR are not supported by the window and resolve by language.
constexpr std::array<KeyLocale, 16> keyLocales = {{
    {"ES", "es_ES"}, {"GL", "gl_ES"}, {"CA", "ca_ES"}, {"EU", "eu_ES"},
    {"NL", "nl_NL"}, {"GA", "ga_IE"}, {"SV", "sv_SE"}, {"DA", "da_DK"},
    {"FI", "fi_FI"}, {"NB", "nb_NO"}, {"GB", "en_GB"}, {"US", "en_US"},
    {"FR", "fr_FR"}, {"DE", "de_DE"}, {"IT", "it_IT"}, {"BR", "pt_BR"},
}};
// Also the regular locale of PT, which has no entry of its own above. It should stay the same as
// the first entry of supportedLocales(), which resolve() falls back to; otherwise an unknown key
// and an unsupported locale would end in different languages.
constexpr std::string_view fallbackLocale = "pt_PT";

} // namespace

// The wording of one Key in this object's language. Placeholders come back unfilled, so a text
// with {id} goes through withId() and the one with {shown} and {total} through count().
QString RequestTexts::text(Key key) const
{
    // The cast makes the enumerator's position the column of the table, so reordering Key without
    // reordering the rows changes which text each name yields.
    return TextTable::lookup(rows, lingua, std::size_t(key));
}

// Puts a request or draft number into a text. With id "128", the GB text "Draft #{id} saved."
// becomes "Draft #128 saved."; the # belongs to the translation, so id comes without it. A text
// that has no {id} is returned unchanged, and an empty id leaves the # standing alone.
QString RequestTexts::withId(Key key, const QString& id) const
{
    // Replaces each occurrence, and does not search the inserted id again, so an id that itself
    // contained "{id}" would stay as written. The edit is made on the string text() returned, not
    // on the table.
    return text(key).replace(QLatin1String("{id}"), id);
}

// Says how many agreed prices are shown out of how many. Named placeholders let each language
// choose its own order: for 5 of 12, GB gives "5 of 12 agreed prices", while EU, which names the
// total first, gives "12 adostutako prezioetatik 5". The numbers are not checked against each
// other.
QString RequestTexts::count(qint64 shown, qint64 total) const
{
    // The second replacement runs over the result of the first, which is harmless because a number
    // brings in no braces. QString::number() ignores the locale, so 1500 is written "1500" with no
    // group separator in every language.
    return text(Key::count)
        .replace(QLatin1String("{shown}"), QString::number(shown))
        .replace(QLatin1String("{total}"), QString::number(total));
}

// The key that localeOf() matches against its table, derived from lingua in the same way, so
// code() and locale() cannot disagree about the language.
QString RequestTexts::code() const
{
    return LanguageCode::of(lingua);
}

// May be a locale outside supportedLocales(), as with the keys US and BR. A caller that needs a
// supported one passes the result through resolve().
QLocale RequestTexts::locale() const
{
    return localeOf(lingua);
}

// Reduces lingua to its key and takes the locale listed for it. Key ES gives es_ES and key US
// gives en_US; key PT matches no entry and gets pt_PT from the fallback. It is static, so a locale
// can be had without a RequestTexts object, as QtTextsTranslator does when it picks the system
// catalogue.
QLocale RequestTexts::localeOf(const QString& lingua)
{
    const QString key = LanguageCode::of(lingua);
    // A plain scan is enough for 16 entries. Each key occurs once, so the order of the entries
    // does not affect the result.
    for (const auto& entry : keyLocales) {
        // An exact, case-sensitive comparison: the entries are in capitals, and a key in small
        // letters would fall through to pt_PT.
        if (key == TextTable::text(entry.key))
            return QLocale(TextTable::text(entry.locale));
    }
    // Reached by PT and by any key without an entry, an empty one included, so the caller gets a
    // usable locale and no error.
    return QLocale(TextTable::text(fallbackLocale));
}

// The locales that resolve() may return, one for each row of the text table. A language added to
// the table needs its locale here too, or resolve() will turn that language into Portuguese.
const QList<QLocale>& RequestTexts::supportedLocales()
{
    // The lambda runs once, on the first call, and C++ makes that initialisation safe when threads
    // arrive together. Later calls return the same list, so the reference stays good until the
    // program's statics are destroyed.
    static const QList<QLocale> locales = [] {
        QList<QLocale> list;
        // The first name is the fallback of resolve() and has to remain pt_PT. The order of the
        // others is free as long as each language appears once; with a second locale of the same
        // language, resolve() would never return the later one.
        for (const char* name : {"pt_PT", "en_GB", "es_ES", "gl_ES", "ca_ES", "eu_ES", "fr_FR", "de_DE", "it_IT",
                                 "nl_NL", "ga_IE", "sv_SE", "da_DK", "fi_FI", "nb_NO"})
            list.append(QLocale(QLatin1String(name)));
        return list;
    }();
    return locales;
}

// Finds the supported locale of the same language and ignores the territory: en_US becomes en_GB,
// pt_BR becomes pt_PT and fr_CA becomes fr_FR. A supported locale comes back as its own entry, so
// resolving twice changes nothing. The result is a locale of the list, never the argument itself,
// so regional settings carried by the argument are lost.
QLocale RequestTexts::resolve(const QLocale& locale)
{
    const auto& locales = supportedLocales();
    for (const QLocale& supported : locales) {
        // Languages are compared as QLocale knows them, not by the look of their names. Norwegian
        // Nynorsk is a language apart from Bokmål there, so nn_NO does not match nb_NO and gets
        // the fallback.
        if (supported.language() == locale.language())
            return supported;
    }
    // No language matched, as for pl_PL or the C locale: pt_PT is returned. first() requires a
    // list that is not empty, which the fixed names in supportedLocales() guarantee.
    return locales.first();
}
