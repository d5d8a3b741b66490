/*
 * Holds the words of the password change page as one constant table, with a row for each language
 * and a column for each Position. PasswordPage keeps one PasswordTexts object, made with its
 * language, and asks text() for a column. The object stores only the language, so the row is
 * chosen afresh on each call. The page also keeps its current message as such an index, so the
 * order of the strings and the order of the enum have to change together.
 */
#include "password_texts.h"

#include "core/text_table.h"

namespace {

// A row is a language code and its strings in Position order: the title, three field captions,
// then the texts for refused input, success and failure. In the "GB" row, position 4 is "Enter the
// current password...". Long texts are split into adjacent literals, which the compiler joins;
// only a comma starts the next position. A new Position needs a higher count and a string at the
// same place in every row. The limits 8 and 50 are written out in each invalidInput text, so they
// have to follow PasswordPage::minNewLength and maxLength by hand.
constexpr TextTable::Rows<std::size_t(PasswordTexts::count)> rows = {{
    {"PT",
     {"Alterar senha", "Senha atual", "Nova senha", "Confirmar nova senha",
      "Indique a senha atual. A nova senha deve ter entre 8 e 50 caracteres e coincidir com a confirmação.",
      "Senha alterada. No próximo acesso, use a nova senha.",
      "Não foi possível alterar a senha. Verifique a senha atual e a sessão."}},
    {"GB",
     {"Change password", "Current password", "New password", "Confirm new password",
      "Enter the current password. The new password must contain 8–50 characters and match the "
      "confirmation.",
      "Password changed. Use the new password next time you sign in.",
      "The password could not be changed. Check the current password and session."}},
    {"ES",
     {"Cambiar contraseña", "Contraseña actual", "Nueva contraseña", "Confirmar nueva contraseña",
      "Introduzca la contraseña actual. La nueva contraseña debe tener entre 8 y 50 caracteres y coincidir "
      "con la confirmación.",
      "Contraseña cambiada. Use la nueva contraseña la próxima vez que inicie sesión.",
      "No se ha podido cambiar la contraseña. Compruebe la contraseña actual y la sesión."}},
    {"GL",
     {"Cambiar o contrasinal", "Contrasinal actual", "Novo contrasinal", "Confirmar o novo contrasinal",
      "Introduza o contrasinal actual. O novo contrasinal debe ter entre 8 e 50 caracteres e coincidir coa "
      "confirmación.",
      "Contrasinal cambiado. Use o novo contrasinal a próxima vez que inicie sesión.",
      "Non foi posible cambiar o contrasinal. Comprobe o contrasinal actual e a sesión."}},
    {"CA",
     {"Canvia la contrasenya", "Contrasenya actual", "Contrasenya nova", "Confirma la contrasenya nova",
      "Introduïu la contrasenya actual. La contrasenya nova ha de tenir entre 8 i 50 caràcters i coincidir "
      "amb la confirmació.",
      "S'ha canviat la contrasenya. Feu servir la contrasenya nova el proper cop que inicieu la sessió.",
      "No s'ha pogut canviar la contrasenya. Comproveu la contrasenya actual i la sessió."}},
    {"EU",
     {"Aldatu pasahitza", "Uneko pasahitza", "Pasahitz berria", "Berretsi pasahitz berria",
      "Idatzi uneko pasahitza. Pasahitz berriak 8 eta 50 karaktere artean izan behar ditu, eta berrespenarekin "
      "bat etorri behar du.",
      "Pasahitza aldatu da. Erabili pasahitz berria saioa hasten duzun hurrengo aldian.",
      "Ezin izan da pasahitza aldatu. Egiaztatu uneko pasahitza eta saioa."}},
    {"FR",
     {"Modifier le mot de passe", "Mot de passe actuel", "Nouveau mot de passe",
      "Confirmer le nouveau mot de passe",
      "Saisissez le mot de passe actuel. Le nouveau mot de passe doit contenir entre 8 et 50 caractères et "
      "correspondre à la confirmation.",
      "Mot de passe modifié. Utilisez le nouveau mot de passe lors de votre prochaine connexion.",
      "Impossible de modifier le mot de passe. Vérifiez le mot de passe actuel et la session."}},
    {"DE",
     {"Passwort ändern", "Aktuelles Passwort", "Neues Passwort", "Neues Passwort bestätigen",
      "Geben Sie das aktuelle Passwort ein. Das neue Passwort muss 8 bis 50 Zeichen lang sein und mit der "
      "Bestätigung übereinstimmen.",
      "Passwort geändert. Verwenden Sie bei der nächsten Anmeldung das neue Passwort.",
      "Das Passwort konnte nicht geändert werden. Prüfen Sie das aktuelle Passwort und die Sitzung."}},
    {"IT",
     {"Cambia password", "Password attuale", "Nuova password", "Conferma nuova password",
      "Inserisci la password attuale. La nuova password deve contenere da 8 a 50 caratteri e corrispondere "
      "alla conferma.",
      "Password modificata. Usa la nuova password al prossimo accesso.",
      "Impossibile modificare la password. Controlla la password attuale e la sessione."}},
    {"NL",
     {"Wachtwoord wijzigen", "Huidig wachtwoord", "Nieuw wachtwoord", "Nieuw wachtwoord bevestigen",
      "Voer het huidige wachtwoord in. Het nieuwe wachtwoord moet 8 tot 50 tekens bevatten en overeenkomen "
      "met de bevestiging.",
      "Wachtwoord gewijzigd. Gebruik het nieuwe wachtwoord wanneer u zich de volgende keer aanmeldt.",
      "Het wachtwoord kon niet worden gewijzigd. Controleer het huidige wachtwoord en de sessie."}},
    {"GA",
     {"Athraigh an pasfhocal", "Pasfhocal reatha", "Pasfhocal nua", "Deimhnigh an pasfhocal nua",
      "Cuir isteach an pasfhocal reatha. Ní mór idir 8 agus 50 carachtar a bheith sa phasfhocal nua, agus ní "
      "mór dó a bheith mar an gcéanna leis an deimhniú.",
      "Athraíodh an pasfhocal. Úsáid an pasfhocal nua an chéad uair eile a shíneoidh tú isteach.",
      "Níorbh fhéidir an pasfhocal a athrú. Seiceáil an pasfhocal reatha agus an seisiún."}},
    {"SV",
     {"Byt lösenord", "Nuvarande lösenord", "Nytt lösenord", "Bekräfta nytt lösenord",
      "Ange det nuvarande lösenordet. Det nya lösenordet måste innehålla 8–50 tecken och stämma överens med "
      "bekräftelsen.",
      "Lösenordet har ändrats. Använd det nya lösenordet nästa gång du loggar in.",
      "Lösenordet kunde inte ändras. Kontrollera det nuvarande lösenordet och sessionen."}},
    {"DA",
     {"Skift adgangskode", "Nuværende adgangskode", "Ny adgangskode", "Bekræft ny adgangskode",
      "Angiv den nuværende adgangskode. Den nye adgangskode skal indeholde 8–50 tegn og stemme overens med "
      "bekræftelsen.",
      "Adgangskoden er ændret. Brug den nye adgangskode, næste gang du logger ind.",
      "Adgangskoden kunne ikke ændres. Kontrollér den nuværende adgangskode og sessionen."}},
    {"FI",
     {"Vaihda salasana", "Nykyinen salasana", "Uusi salasana", "Vahvista uusi salasana",
      "Anna nykyinen salasana. Uudessa salasanassa on oltava 8–50 merkkiä, ja sen on vastattava "
      "vahvistusta.",
      "Salasana vaihdettu. Käytä uutta salasanaa, kun kirjaudut seuraavan kerran sisään.",
      "Salasanaa ei voitu vaihtaa. Tarkista nykyinen salasana ja istunto."}},
    {"NB",
     {"Endre passord", "Nåværende passord", "Nytt passord", "Bekreft nytt passord",
      "Skriv inn nåværende passord. Det nye passordet må inneholde 8–50 tegn og samsvare med "
      "bekreftelsen.",
      "Passordet er endret. Bruk det nye passordet neste gang du logger på.",
      "Passordet kunne ikke endres. Kontroller nåværende passord og økten."}},
}};
// Evaluated while compiling, which works because rows is constexpr: a table that complete()
// rejects stops the build. The meaning of the strings is beyond such a check. Two texts swapped
// within a row still compile, and the page would then show, say, the success text after a failure.
static_assert(TextTable::complete(rows));

} // namespace

// index is a Position passed as a plain int, the form in which PasswordPage keeps its message. It
// runs from 0 to count - 1: text(0) gives the page title, which also labels the save button, and
// text(6) gives the failure message.
QString PasswordTexts::text(int index) const
{
    // The cast would turn a negative index into a very large one, so callers stay with the enum's
    // values. lingua goes in as the constructor received it, for example "pt-PT", and is matched
    // to a row on each call.
    return TextTable::lookup(rows, lingua, std::size_t(index));
}
