/*
 * Holds the assistant's wording in fifteen languages and finds a text by language and key. A
 * language is one row of strings placed in the order of TavioTexts::Key, so a key's number is also
 * its position in the row, and keyNames repeats that order for lookups by name. text() reads the
 * main table and transport() a small separate one, both with the object's lingua, while keyOf()
 * turns a name into a key. The tables are constexpr, so nothing is loaded or changed at run time;
 * what an editor has to keep is the shared order.
 */
#include "tavio_texts.h"

#include "core/text_table.h"

namespace {

// The key names, in the order of TavioTexts::Key.
constexpr std::array<std::string_view, TavioTexts::keyCount> keyNames = {
    "title", "welcome", "model",   "fast",  "medium", "question", "send",  "waiting",       "copy",     "edit",
    "like",  "dislike", "comment", "cancel", "save",  "saved",    "clear", "clearQuestion", "document", "error",
    "answerTable",
};

// Keyed list, in the order of TavioTexts::Key.
constexpr TextTable::Rows<TavioTexts::keyCount> rows = {{
    {"PT",
     {"Inteligência artificial", "Olá, seja bem-vindo! Como posso ajudar?", "Modelo", "Rápido", "Médio",
      "Escreva a sua pergunta…", "Enviar", "A responder…", "Copiar", "Reeditar", "Resposta útil",
      "Resposta não útil", "O que está errado na resposta?", "Cancelar", "Guardar", "Avaliação registada.",
      "Limpar conversa", "Limpar o histórico desta conversa?", "Abrir documento",
      "Não foi possível concluir a operação. Tente novamente.", "Tabela da resposta"}},
    {"GB",
     {"Artificial intelligence", "Hello and welcome! How can I help you?", "Model", "Fast", "Medium",
      "Write your question…", "Send", "Responding…", "Copy", "Edit", "Helpful answer", "Unhelpful answer",
      "What is wrong with the answer?", "Cancel", "Save", "Rating recorded.", "Clear conversation",
      "Clear this conversation’s history?", "Open document",
      "The operation could not be completed. Please try again.", "Answer table"}},
    {"ES",
     {"Inteligencia artificial", "¡Hola y bienvenido! ¿En qué puedo ayudarle?", "Modelo", "Rápido", "Medio",
      "Escriba su pregunta…", "Enviar", "Respondiendo…", "Copiar", "Editar", "Respuesta útil",
      "Respuesta no útil", "¿Qué está mal en la respuesta?", "Cancelar", "Guardar", "Valoración registrada.",
      "Borrar conversación", "¿Borrar el historial de esta conversación?", "Abrir documento",
      "No se ha podido completar la operación. Inténtelo de nuevo.", "Tabla de la respuesta"}},
    {"GL",
     {"Intelixencia artificial", "Ola, benvido! En que podo axudar?", "Modelo", "Rápido", "Medio",
      "Escriba a súa pregunta…", "Enviar", "Respondendo…", "Copiar", "Editar", "Resposta útil",
      "Resposta non útil", "Que está mal na resposta?", "Cancelar", "Gardar", "Valoración rexistrada.",
      "Borrar conversa", "Borrar o historial desta conversa?", "Abrir documento",
      "Non foi posible completar a operación. Ténteo de novo.", "Táboa da resposta"}},
    {"CA",
     {"Intel·ligència artificial", "Hola i benvingut! En què us puc ajudar?", "Model", "Ràpid", "Mitjà",
      "Escriviu la vostra pregunta…", "Envia", "S'està responent…", "Copia", "Edita", "Resposta útil",
      "Resposta no útil", "Què no és correcte de la resposta?", "Cancel·la", "Desa", "Valoració registrada.",
      "Esborra la conversa", "Voleu esborrar l'historial d'aquesta conversa?", "Obre el document",
      "No s'ha pogut completar l'operació. Torneu-ho a provar.", "Taula de la resposta"}},
    {"EU",
     {"Adimen artifiziala", "Kaixo eta ongi etorri! Zertan lagun zaitzaket?", "Eredua", "Azkarra", "Ertaina",
      "Idatzi zure galdera…", "Bidali", "Erantzuten…", "Kopiatu", "Editatu", "Erantzun baliagarria",
      "Erantzun ez-baliagarria", "Zer dago gaizki erantzunean?", "Utzi", "Gorde", "Balorazioa erregistratu da.",
      "Garbitu elkarrizketa", "Elkarrizketa honen historia garbitu?", "Ireki dokumentua",
      "Ezin izan da eragiketa osatu. Saiatu berriro.", "Erantzunaren taula"}},
    {"FR",
     {"Intelligence artificielle", "Bonjour et bienvenue ! Comment puis-je vous aider ?", "Modèle", "Rapide",
      "Moyen", "Écrivez votre question…", "Envoyer", "Réponse en cours…", "Copier", "Modifier",
      "Réponse utile", "Réponse inutile", "Qu’est-ce qui ne va pas dans la réponse ?", "Annuler",
      "Enregistrer", "Évaluation enregistrée.", "Effacer la conversation",
      "Effacer l’historique de cette conversation ?", "Ouvrir le document",
      "L’opération n’a pas pu être effectuée. Veuillez réessayer.", "Tableau de la réponse"}},
    {"DE",
     {"Künstliche Intelligenz", "Hallo und willkommen! Wie kann ich Ihnen helfen?", "Modell", "Schnell",
      "Mittel", "Schreiben Sie Ihre Frage…", "Senden", "Antwort wird erstellt…", "Kopieren", "Bearbeiten",
      "Hilfreiche Antwort", "Nicht hilfreiche Antwort", "Was ist an der Antwort falsch?", "Abbrechen",
      "Speichern", "Bewertung gespeichert.", "Unterhaltung löschen",
      "Den Verlauf dieser Unterhaltung löschen?", "Dokument öffnen",
      "Der Vorgang konnte nicht abgeschlossen werden. Bitte versuchen Sie es erneut.", "Tabelle der Antwort"}},
    {"IT",
     {"Intelligenza artificiale", "Ciao e benvenuto! Come posso aiutarti?", "Modello", "Veloce", "Medio",
      "Scrivi la tua domanda…", "Invia", "Risposta in corso…", "Copia", "Modifica", "Risposta utile",
      "Risposta non utile", "Che cosa c’è di sbagliato nella risposta?", "Annulla", "Salva",
      "Valutazione registrata.", "Cancella conversazione", "Cancellare la cronologia di questa conversazione?",
      "Apri documento", "Impossibile completare l’operazione. Riprova.", "Tabella della risposta"}},
    {"NL",
     {"Kunstmatige intelligentie", "Hallo en welkom! Hoe kan ik u helpen?", "Model", "Snel", "Gemiddeld",
      "Schrijf uw vraag…", "Verzenden", "Bezig met antwoorden…", "Kopiëren", "Bewerken", "Nuttig antwoord",
      "Niet nuttig antwoord", "Wat is er mis met het antwoord?", "Annuleren", "Opslaan",
      "Beoordeling opgeslagen.", "Gesprek wissen", "De geschiedenis van dit gesprek wissen?",
      "Document openen", "De bewerking kon niet worden voltooid. Probeer het opnieuw.", "Tabel in het antwoord"}},
    {"GA",
     {"Intleacht shaorga", "Dia duit agus fáilte! Conas is féidir liom cabhrú leat?", "Múnla", "Tapa",
      "Meánach", "Scríobh do cheist…", "Seol", "Ag freagairt…", "Cóipeáil", "Cuir in eagar",
      "Freagra cabhrach", "Freagra nach bhfuil cabhrach", "Cad atá mícheart leis an bhfreagra?", "Cealaigh",
      "Sábháil", "Taifeadadh an rátáil.", "Glan an comhrá", "An bhfuil fonn ort stair an chomhrá seo a ghlanadh?",
      "Oscail an doiciméad", "Níorbh fhéidir an oibríocht a chur i gcrích. Bain triail eile as.", "Tábla an fhreagra"}},
    {"SV",
     {"Artificiell intelligens", "Hej och välkommen! Hur kan jag hjälpa dig?", "Modell", "Snabb", "Medel",
      "Skriv din fråga…", "Skicka", "Svarar…", "Kopiera", "Redigera", "Hjälpsamt svar", "Inte hjälpsamt svar",
      "Vad är fel med svaret?", "Avbryt", "Spara", "Betyget har registrerats.", "Rensa konversationen",
      "Vill du rensa historiken för den här konversationen?", "Öppna dokument",
      "Åtgärden kunde inte slutföras. Försök igen.", "Tabell i svaret"}},
    {"DA",
     {"Kunstig intelligens", "Hej og velkommen! Hvordan kan jeg hjælpe dig?", "Model", "Hurtig", "Mellem",
      "Skriv dit spørgsmål…", "Send", "Svarer…", "Kopiér", "Redigér", "Nyttigt svar", "Ikke nyttigt svar",
      "Hvad er der galt med svaret?", "Annuller", "Gem", "Bedømmelsen er registreret.", "Ryd samtalen",
      "Vil du rydde historikken for denne samtale?", "Åbn dokument",
      "Handlingen kunne ikke gennemføres. Prøv igen.", "Tabel i svaret"}},
    {"FI",
     {"Tekoäly", "Hei ja tervetuloa! Miten voin auttaa?", "Malli", "Nopea", "Keskitaso", "Kirjoita kysymyksesi…",
      "Lähetä", "Vastataan…", "Kopioi", "Muokkaa", "Hyödyllinen vastaus", "Ei hyödyllinen vastaus",
      "Mikä vastauksessa on vialla?", "Peruuta", "Tallenna", "Arvio tallennettu.", "Tyhjennä keskustelu",
      "Tyhjennetäänkö tämän keskustelun historia?", "Avaa asiakirja",
      "Toimintoa ei voitu suorittaa loppuun. Yritä uudelleen.", "Vastauksen taulukko"}},
    {"NB",
     {"Kunstig intelligens", "Hei og velkommen! Hvordan kan jeg hjelpe deg?", "Modell", "Rask", "Middels",
      "Skriv spørsmålet ditt…", "Send", "Svarer…", "Kopier", "Rediger", "Nyttig svar", "Ikke nyttig svar",
      "Hva er galt med svaret?", "Avbryt", "Lagre", "Vurderingen er registrert.", "Tøm samtalen",
      "Vil du tømme historikken for denne samtalen?", "Åpne dokument",
      "Handlingen kunne ikke fullføres. Prøv igjen.", "Tabell i svaret"}},
}};
// Evaluated while compiling, so rows that complete() rejects stop the build instead of reaching a
// user. The order within a row still needs care: a new key needs its text at the same position in
// all fifteen rows and its name at that position in keyNames. Two texts swapped within a row are
// both still present, yet each would appear in the other's place, for instance "Cancel" on the
// button meant for "Save".
static_assert(TextTable::complete(rows));

// The header's "Transport": looked up by the normalised code itself, so "BR"
// and "US" have entries of their own.
constexpr std::array<TextTable::SingleEntry, 17> transportTexts = {{
    {"PT", "Transportes"},
    {"BR", "Transportes"},
    {"GB", "Transport"},
    {"US", "Transport"},
    {"ES", "Transportes"},
    {"GL", "Transportes"},
    {"CA", "Transports"},
    {"EU", "Garraioak"},
    {"FR", "Transports"},
    {"DE", "Transporte"},
    {"IT", "Trasporti"},
    {"NL", "Transport"},
    {"GA", "Iompar"},
    {"SV", "Transporter"},
    {"DA", "Transport"},
    {"FI", "Kuljetukset"},
    {"NB", "Transport"},
}};
// Handed to the lookup together with the table, for a language code that has no entry there. It is
// the same word as the PT, BR, ES and GL entries, so such a code reads like Portuguese.
constexpr std::string_view transportFallback = "Transportes";

} // namespace

// The key's number picks the position within the row. "waiting" is the eighth name, so its number
// is 7, and position 7 holds "A responder…" in the PT row and "Antwort wird erstellt…" in the DE
// row. The cast does no range check, so the key must be one of the enumerators that have a text.
// Which row serves a code without one of its own is settled in TextTable::lookup, not here.
QString TavioTexts::text(Key key) const { return TextTable::lookup(rows, lingua, std::size_t(key)); }

// Kept apart from text() because this word is not one of the keys: it has no name in keyNames and
// no place in the rows. Adding a language therefore means adding an entry to transportTexts as
// well as a row above, and raising the array's size of 17 with it.
QString TavioTexts::transport() const { return TextTable::single(transportTexts, lingua, transportFallback); }

// The reverse of keyNames, for callers that hold a key's name as a string. The name must match
// exactly, including case: "clearQuestion" gives the key numbered 17, while "clearquestion" or an
// empty name gives nullopt. The names are the identifiers listed above and not the translated
// texts, so the result does not depend on a language.
std::optional<TavioTexts::Key> TavioTexts::keyOf(const QString& name)
{
    // A plain scan from the front is enough for 21 short names. The names differ from one another,
    // so the first match is the sole one; were a name ever repeated, its later position could not
    // be reached from here.
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        // The index becomes the key directly, which is right only while keyNames and the enum
        // share one order. A name inserted in the middle of just one of them would shift the ones
        // after it to a neighbouring key, and text() would then return the neighbour's wording
        // without any error.
        if (name == TextTable::text(keyNames[i]))
            return Key(i);
    }
    // An unknown name is an ordinary result and not an exception, so the caller has to test the
    // optional before using the key.
    return std::nullopt;
}
