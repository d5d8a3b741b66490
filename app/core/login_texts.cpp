/*
 * Holds the wording of the sign-in view in fifteen languages and picks from it by the language
 * code the object was built with. The eleven labels and messages sit in one table with a row per
 * language, in which a LoginTexts::Position value is the place within the row; at() reads that
 * table. The failure message and the test word are kept in two lists of code and text, read by
 * failed() and test(), each with an English text to fall back on. The tables are compile-time
 * constants and the methods only read them, so calls can come in any order.
 */
#include "login_texts.h"

#include "text_table.h"

namespace {

// The order inside a row is set by LoginTexts::Position: at(LoginTexts::signIn) asks for position
// 6, which is "Sign in" in the GB row and "Anmelden" in the DE row. A new text therefore goes to
// the same place in every row, with count raised to match. Keep the comma between two texts when
// editing: C++ joins adjacent string literals into one, which would move each later text of that
// row one position forward.
constexpr TextTable::Rows<LoginTexts::count> rows = {{
    {"PT",
     {"Transportes", "Entre com os seus dados de acesso", "Utilizador", "Senha", "Mostrar senha",
      "Ocultar senha", "Entrar", "Entrar com biometria", "Identifique-se para entrar nos Transportes",
      "Não foi possível usar a biometria.", "Indique o utilizador e a senha."}},
    {"GB",
     {"Transport", "Sign in with your access details", "User name", "Password", "Show password",
      "Hide password", "Sign in", "Sign in with biometrics", "Verify your identity to sign in",
      "Biometric authentication is unavailable.", "Enter your user name and password."}},
    {"ES",
     {"Transportes", "Inicie sesión con sus datos de acceso", "Usuario", "Contraseña",
      "Mostrar contraseña", "Ocultar contraseña", "Iniciar sesión", "Iniciar sesión con biometría",
      "Verifique su identidad para iniciar sesión", "La autenticación biométrica no está disponible.",
      "Introduzca su usuario y su contraseña."}},
    {"GL",
     {"Transportes", "Inicie sesión cos seus datos de acceso", "Usuario", "Contrasinal",
      "Amosar o contrasinal", "Ocultar o contrasinal", "Iniciar sesión", "Iniciar sesión con biometría",
      "Verifique a súa identidade para iniciar sesión", "A autenticación biométrica non está dispoñible.",
      "Introduza o seu usuario e o contrasinal."}},
    {"CA",
     {"Transports", "Inicieu la sessió amb les vostres dades d'accés", "Usuari", "Contrasenya",
      "Mostra la contrasenya", "Amaga la contrasenya", "Inicia la sessió", "Inicia la sessió amb biometria",
      "Verifiqueu la vostra identitat per iniciar la sessió", "L'autenticació biomètrica no està disponible.",
      "Introduïu el vostre usuari i la contrasenya."}},
    {"EU",
     {"Garraioak", "Hasi saioa zure sarbide-datuekin", "Erabiltzailea", "Pasahitza", "Erakutsi pasahitza",
      "Ezkutatu pasahitza", "Hasi saioa", "Hasi saioa biometriarekin", "Egiaztatu zure identitatea saioa hasteko",
      "Autentifikazio biometrikoa ez dago erabilgarri.", "Idatzi erabiltzailea eta pasahitza."}},
    {"FR",
     {"Transports", "Connectez-vous avec vos identifiants", "Nom d'utilisateur", "Mot de passe",
      "Afficher le mot de passe", "Masquer le mot de passe", "Se connecter", "Se connecter par biométrie",
      "Vérifiez votre identité pour vous connecter", "L'authentification biométrique n'est pas disponible.",
      "Saisissez votre nom d'utilisateur et votre mot de passe."}},
    {"DE",
     {"Transporte", "Melden Sie sich mit Ihren Zugangsdaten an", "Benutzername", "Passwort",
      "Passwort anzeigen", "Passwort verbergen", "Anmelden", "Mit Biometrie anmelden",
      "Bestätigen Sie Ihre Identität, um sich anzumelden",
      "Die biometrische Authentifizierung ist nicht verfügbar.",
      "Geben Sie Ihren Benutzernamen und Ihr Passwort ein."}},
    {"IT",
     {"Trasporti", "Accedi con i tuoi dati di accesso", "Nome utente", "Password", "Mostra password",
      "Nascondi password", "Accedi", "Accedi con la biometria", "Verifica la tua identità per accedere",
      "L'autenticazione biometrica non è disponibile.", "Inserisci nome utente e password."}},
    {"NL",
     {"Transport", "Meld u aan met uw inloggegevens", "Gebruikersnaam", "Wachtwoord", "Wachtwoord tonen",
      "Wachtwoord verbergen", "Aanmelden", "Aanmelden met biometrie", "Bevestig uw identiteit om aan te melden",
      "Biometrische verificatie is niet beschikbaar.", "Voer uw gebruikersnaam en wachtwoord in."}},
    {"GA",
     {"Iompar", "Sínigh isteach le do shonraí rochtana", "Ainm úsáideora", "Pasfhocal",
      "Taispeáin an pasfhocal", "Folaigh an pasfhocal", "Sínigh isteach", "Sínigh isteach le bithmhéadracht",
      "Deimhnigh d'aitheantas chun síniú isteach", "Níl fíordheimhniú bithmhéadrach ar fáil.",
      "Cuir isteach d'ainm úsáideora agus do phasfhocal."}},
    {"SV",
     {"Transporter", "Logga in med dina inloggningsuppgifter", "Användarnamn", "Lösenord", "Visa lösenord",
      "Dölj lösenord", "Logga in", "Logga in med biometri", "Verifiera din identitet för att logga in",
      "Biometrisk autentisering är inte tillgänglig.", "Ange ditt användarnamn och lösenord."}},
    {"DA",
     {"Transporter", "Log ind med dine adgangsoplysninger", "Brugernavn", "Adgangskode", "Vis adgangskode",
      "Skjul adgangskode", "Log ind", "Log ind med biometri", "Bekræft din identitet for at logge ind",
      "Biometrisk godkendelse er ikke tilgængelig.", "Angiv dit brugernavn og din adgangskode."}},
    {"FI",
     {"Kuljetukset", "Kirjaudu sisään käyttäjätiedoillasi", "Käyttäjätunnus", "Salasana", "Näytä salasana",
      "Piilota salasana", "Kirjaudu sisään", "Kirjaudu biometrisesti",
      "Vahvista henkilöllisyytesi kirjautuaksesi sisään", "Biometrinen tunnistautuminen ei ole käytettävissä.",
      "Anna käyttäjätunnus ja salasana."}},
    {"NB",
     {"Transport", "Logg på med påloggingsopplysningene dine", "Brukernavn", "Passord", "Vis passord",
      "Skjul passord", "Logg på", "Logg på med biometri", "Bekreft identiteten din for å logge på",
      "Biometrisk autentisering er ikke tilgjengelig.", "Skriv inn brukernavn og passord."}},
}};
// Stops the build when the table does not pass TextTable::complete. The check matters because C++
// accepts an initialiser list with fewer texts than there are elements and leaves the rest empty
// without an error. It needs rows to stay constexpr, and it sees only the texts, not their
// meaning, so two swapped labels remain for the translator to notice.
static_assert(TextTable::complete(rows));

// Single texts: looked up by the language code itself, so "US" and "BR" get the
// fallback.
constexpr std::array<TextTable::SingleEntry, TextTable::languageCount> failedTexts = {{
    {"PT", "Não foi possível entrar. Verifique os dados de acesso e a API."},
    {"GB", "Unable to sign in. Check your credentials and API address."},
    {"ES", "No se ha podido iniciar sesión. Compruebe sus credenciales y la dirección de la API."},
    {"GL", "Non foi posible iniciar sesión. Comprobe as súas credenciais e o enderezo da API."},
    {"CA", "No s'ha pogut iniciar la sessió. Comproveu les credencials i l'adreça de l'API."},
    {"EU", "Ezin izan da saioa hasi. Egiaztatu kredentzialak eta APIaren helbidea."},
    {"FR", "Connexion impossible. Vérifiez vos identifiants et l'adresse de l'API."},
    {"DE", "Anmeldung nicht möglich. Prüfen Sie Ihre Zugangsdaten und die API-Adresse."},
    {"IT", "Impossibile accedere. Controlla le credenziali e l'indirizzo dell'API."},
    {"NL", "Aanmelden is niet gelukt. Controleer uw inloggegevens en het API-adres."},
    {"GA", "Níorbh fhéidir síniú isteach. Seiceáil do dhintiúir agus seoladh an API."},
    {"SV", "Det gick inte att logga in. Kontrollera dina inloggningsuppgifter och API-adressen."},
    {"DA", "Kunne ikke logge ind. Kontrollér dine loginoplysninger og API-adressen."},
    {"FI", "Kirjautuminen ei onnistunut. Tarkista tunnuksesi ja API-osoite."},
    {"NB", "Kunne ikke logge på. Kontroller påloggingsopplysningene og API-adressen."},
}};
// Shorter than the GB entry: a "US" user reads just this sentence, without the advice to check the
// credentials and the API address.
constexpr std::string_view failedFallback = "Unable to sign in.";

// Uses the same fifteen codes as rows and failedTexts. A further language needs an entry in all
// three tables, and the completeness check above covers rows alone.
constexpr std::array<TextTable::SingleEntry, TextTable::languageCount> testTexts = {{
    {"PT", "Teste"},
    {"GB", "Test"},
    {"ES", "Prueba"},
    {"GL", "Proba"},
    {"CA", "Prova"},
    {"EU", "Proba"},
    {"FR", "Test"},
    {"DE", "Test"},
    {"IT", "Prova"},
    {"NL", "Test"},
    {"GA", "Tástáil"},
    {"SV", "Test"},
    {"DA", "Test"},
    {"FI", "Testi"},
    {"NB", "Test"},
}};
// Same word as the GB entry, so "US" reads no differently from "GB" here, whereas "BR" gets "Test"
// and not the "Teste" of the PT entry.
constexpr std::string_view testFallback = "Test";

} // namespace

// Expects a LoginTexts::Position value, 0 to count - 1. The parameter is a plain int, so the
// compiler does not hold callers to the enumerators.
QString LoginTexts::at(int position) const
{
    // The table is indexed with an unsigned number, hence the cast; a negative position would turn
    // into a very large index, not into an early entry.
    return TextTable::lookup(rows, lingua, std::size_t(position));
}

// Kept apart from the positional list, so this message has no Position value and cannot be reached
// through at().
QString LoginTexts::failed() const
{
    // The fallback goes along with the call because the list has no entry for codes such as "US";
    // with lingua "NL" the result is the Dutch sentence from failedTexts.
    return TextTable::single(failedTexts, lingua, failedFallback);
}

// Follows the same path as failed(), with its own list and fallback: "ES" gives "Prueba", "GA"
// gives "Tástáil".
QString LoginTexts::test() const
{
    return TextTable::single(testTexts, lingua, testFallback);
}
