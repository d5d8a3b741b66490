/*
 * Holds the settings page's wording in several languages and returns one text by its position. The
 * table is fixed at compile time, and a static_assert checks it during the build. At run time at()
 * passes the table, the object's language code and the position to TextTable::lookup, which picks
 * the text.
 */
#include "client_settings_texts.h"

#include "text_table.h"

namespace {

// Each row is a language code followed by its texts in the order of ClientSettingsTexts::Position.
// The texts carry no names, so two swapped strings still compile and simply appear in each other's
// place. Adding a text means extending the enum, count and each row together. English stands under
// GB, Basque under EU.
constexpr TextTable::Rows<ClientSettingsTexts::count> rows = {{
    {"PT",
     {"Guardar", "Idioma", "Entrada com biometria", "Face ID, Touch ID ou impressão digital", "Pedir ao abrir",
      "Iniciar a autenticação automaticamente", "Atualizações", "Avisar quando existir uma nova versão"}},
    {"GB",
     {"Save", "Language", "Biometric login", "Face ID, Touch ID or fingerprint", "Ask on opening",
      "Start authentication automatically", "Updates", "Notify when a new version is available"}},
    {"ES",
     {"Guardar", "Idioma", "Inicio de sesión biométrico", "Face ID, Touch ID o huella dactilar",
      "Solicitar al abrir", "Iniciar la autenticación automáticamente", "Actualizaciones",
      "Avisar cuando haya una nueva versión"}},
    {"GL",
     {"Gardar", "Idioma", "Inicio de sesión biométrico", "Face ID, Touch ID ou impresión dixital",
      "Solicitar ao abrir", "Iniciar a autenticación automaticamente", "Actualizacións",
      "Avisar cando haxa unha nova versión"}},
    {"CA",
     {"Desa", "Idioma", "Inici de sessió biomètric", "Face ID, Touch ID o empremta digital", "Demana-ho en obrir",
      "Inicia l'autenticació automàticament", "Actualitzacions", "Avisa quan hi hagi una versió nova"}},
    {"EU",
     {"Gorde", "Hizkuntza", "Saio-hasiera biometrikoa", "Face ID, Touch ID edo hatz-marka", "Eskatu irekitzean",
      "Hasi autentifikazioa automatikoki", "Eguneratzeak", "Jakinarazi bertsio berri bat dagoenean"}},
    {"FR",
     {"Enregistrer", "Langue", "Connexion biométrique", "Face ID, Touch ID ou empreinte digitale",
      "Demander à l'ouverture", "Lancer l'authentification automatiquement", "Mises à jour",
      "Prévenir lorsqu'une nouvelle version est disponible"}},
    {"DE",
     {"Speichern", "Sprache", "Biometrische Anmeldung", "Face ID, Touch ID oder Fingerabdruck",
      "Beim Öffnen fragen", "Authentifizierung automatisch starten", "Aktualisierungen",
      "Benachrichtigen, wenn eine neue Version verfügbar ist"}},
    {"IT",
     {"Salva", "Lingua", "Accesso biometrico", "Face ID, Touch ID o impronta digitale", "Chiedi all'apertura",
      "Avvia l'autenticazione automaticamente", "Aggiornamenti", "Avvisa quando è disponibile una nuova versione"}},
    {"NL",
     {"Opslaan", "Taal", "Biometrisch aanmelden", "Face ID, Touch ID of vingerafdruk", "Vragen bij openen",
      "Verificatie automatisch starten", "Updates", "Melden wanneer er een nieuwe versie beschikbaar is"}},
    {"GA",
     {"Sábháil", "Teanga", "Síniú isteach bithmhéadrach", "Face ID, Touch ID nó méarlorg", "Iarr ar oscailt",
      "Tosaigh an fíordheimhniú go huathoibríoch", "Nuashonruithe", "Cuir in iúl nuair a bhíonn leagan nua ar fáil"}},
    {"SV",
     {"Spara", "Språk", "Biometrisk inloggning", "Face ID, Touch ID eller fingeravtryck", "Fråga vid start",
      "Starta autentiseringen automatiskt", "Uppdateringar", "Meddela när en ny version finns tillgänglig"}},
    {"DA",
     {"Gem", "Sprog", "Biometrisk login", "Face ID, Touch ID eller fingeraftryk", "Spørg ved åbning",
      "Start godkendelsen automatisk", "Opdateringer", "Giv besked, når en ny version er tilgængelig"}},
    {"FI",
     {"Tallenna", "Kieli", "Biometrinen kirjautuminen", "Face ID, Touch ID tai sormenjälki", "Kysy avattaessa",
      "Aloita tunnistautuminen automaattisesti", "Päivitykset", "Ilmoita, kun uusi versio on saatavilla"}},
    {"NB",
     {"Lagre", "Språk", "Biometrisk pålogging", "Face ID, Touch ID eller fingeravtrykk", "Spør ved åpning",
      "Start autentiseringen automatisk", "Oppdateringer", "Varsle når en ny versjon er tilgjengelig"}},
}};
// Works only because rows is constexpr: a table that TextTable::complete rejects stops the build
// instead of showing up on a user's screen.
static_assert(TextTable::complete(rows));

} // namespace

// With the language PT, at(updatesTitle) asks for position 6, "Atualizações". The parameter is a
// plain int, so the compiler does not hold callers to the enum; a negative value would turn into a
// huge index in the cast to std::size_t.
QString ClientSettingsTexts::at(int position) const
{
    return TextTable::lookup(rows, lingua, std::size_t(position));
}
