/*
 * Supplies the texts that Qt's own widgets show, such as context menus, dialog buttons and scroll
 * bar menus, in the language of the QtTexts object. Two constant tables work one after the other:
 * sources turns a pair of translation context and English source text into a Key, and rows turns
 * that Key into the wording of a language. translate() runs through both steps, while text() does
 * the second one alone for a caller that already has a Key. A pair that is not listed gives a null
 * QString, which keeps "not handled here" apart from a text that was found.
 */
#include "qt_texts.h"

#include "text_table.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

using Key = QtTexts::Key;

// Where Qt asks for each text: its translation context and source text,
// exactly as Qt passes them (with Qt's "&" accelerator marks).
struct QtSource {
    // The class name under which Qt files the text. It is part of the match, so the same words
    // requested under another context, for instance by the application's own dialogs, are not
    // picked up by this table. Both strings point to literals, which live as long as the program,
    // so nothing has to be copied or freed.
    const char* context;
    // Compared character by character, accelerator mark and capitals included: an entry written as
    // "Cut" would never match Qt's "Cu&t". If Qt words a text differently, the entry here has to
    // follow it, or the widget's request goes unanswered.
    const char* sourceText;
    // The place of the translation in each language row. Several sources may share one Key, so a
    // wording used by different widgets is translated once.
    Key key;
};

// Maps many requests to fewer keys: "&Undo" is listed for both QLineEdit and QWidgetTextControl,
// and three entries lead to Key::selectAll, one of them spelled "&Select All". A widget that needs
// an existing text under a new context takes just one more line here, and the array grows by
// itself because its length comes from the initialisers. A new Key also needs its text at the
// matching place in every language row. Each pair of context and source text appears once; if one
// were repeated, the first entry would win. "Delete" goes with Key::erase, as delete is a reserved
// word in C++ and cannot name an enumerator.
constexpr QtSource sources[] = {
    // The context menu of QLineEdit (also inside spin boxes and the calendar's year field).
    {"QLineEdit", "&Undo", Key::undo},
    {"QLineEdit", "&Redo", Key::redo},
    {"QLineEdit", "Cu&t", Key::cut},
    {"QLineEdit", "&Copy", Key::copy},
    {"QLineEdit", "&Paste", Key::paste},
    {"QLineEdit", "Delete", Key::erase},
    {"QLineEdit", "Select All", Key::selectAll},
    // The context menu of QPlainTextEdit, QTextEdit and selectable labels.
    {"QWidgetTextControl", "&Undo", Key::undo},
    {"QWidgetTextControl", "&Redo", Key::redo},
    {"QWidgetTextControl", "Cu&t", Key::cut},
    {"QWidgetTextControl", "&Copy", Key::copy},
    {"QWidgetTextControl", "&Paste", Key::paste},
    {"QWidgetTextControl", "Delete", Key::erase},
    {"QWidgetTextControl", "Select All", Key::selectAll},
    {"QWidgetTextControl", "Copy &Link Location", Key::copyLink},
    // The context menu of spin boxes (the calendar's year field).
    {"QAbstractSpinBox", "&Select All", Key::selectAll},
    {"QAbstractSpinBox", "&Step up", Key::stepUp},
    {"QAbstractSpinBox", "Step &down", Key::stepDown},
    // The standard buttons of QDialogButtonBox and QMessageBox.
    {"QPlatformTheme", "OK", Key::ok},
    {"QPlatformTheme", "Save", Key::save},
    {"QPlatformTheme", "Save All", Key::saveAll},
    {"QPlatformTheme", "Open", Key::open},
    {"QPlatformTheme", "&Yes", Key::yes},
    {"QPlatformTheme", "Yes to &All", Key::yesToAll},
    {"QPlatformTheme", "&No", Key::no},
    {"QPlatformTheme", "N&o to All", Key::noToAll},
    {"QPlatformTheme", "Abort", Key::abort},
    {"QPlatformTheme", "Retry", Key::retry},
    {"QPlatformTheme", "Ignore", Key::ignore},
    {"QPlatformTheme", "Close", Key::close},
    {"QPlatformTheme", "Cancel", Key::cancel},
    {"QPlatformTheme", "Discard", Key::discard},
    {"QPlatformTheme", "Help", Key::help},
    {"QPlatformTheme", "Apply", Key::apply},
    {"QPlatformTheme", "Reset", Key::reset},
    {"QPlatformTheme", "Restore Defaults", Key::restoreDefaults},
    // The context menu of scroll bars (lists and tables scroll both ways).
    {"QScrollBar", "Scroll here", Key::scrollHere},
    {"QScrollBar", "Top", Key::top},
    {"QScrollBar", "Bottom", Key::bottom},
    {"QScrollBar", "Page up", Key::pageUp},
    {"QScrollBar", "Page down", Key::pageDown},
    {"QScrollBar", "Scroll up", Key::scrollUp},
    {"QScrollBar", "Scroll down", Key::scrollDown},
    {"QScrollBar", "Left edge", Key::leftEdge},
    {"QScrollBar", "Right edge", Key::rightEdge},
    {"QScrollBar", "Page left", Key::pageLeft},
    {"QScrollBar", "Page right", Key::pageRight},
    {"QScrollBar", "Scroll left", Key::scrollLeft},
    {"QScrollBar", "Scroll right", Key::scrollRight},
    // Key names in the shortcuts shown beside menu entries ("Ctrl+Z").
    {"QShortcut", "Ctrl", Key::ctrl},
    {"QShortcut", "Shift", Key::shift},
};

// In the order of QtTexts::Key. Menu entries keep an "&" on a letter that is
// unique within their menu; the dialog buttons keep Qt's on Yes and No.
constexpr TextTable::Rows<QtTexts::keyCount> rows = {{
    {"PT",
     {"&Anular", "&Refazer", "Cor&tar", "&Copiar", "Co&lar", "Eliminar", "Selecionar tudo", "Copiar &ligação",
      "&Aumentar", "&Diminuir", "OK", "Guardar", "Guardar tudo", "Abrir", "&Sim", "Sim para &todos", "&Não",
      "Não para t&odos", "Abortar", "Tentar novamente", "Ignorar", "Fechar", "Cancelar", "Descartar", "Ajuda",
      "Aplicar", "Repor", "Repor predefinições", "Deslocar para aqui", "Topo", "Fundo", "Página acima",
      "Página abaixo", "Deslocar para cima", "Deslocar para baixo", "Extremo esquerdo", "Extremo direito",
      "Página à esquerda", "Página à direita", "Deslocar para a esquerda", "Deslocar para a direita", "Ctrl",
      "Shift"}},
    {"GB",
     {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All", "Copy &Link Location", "&Step up",
      "Step &down", "OK", "Save", "Save All", "Open", "&Yes", "Yes to &All", "&No", "N&o to All", "Abort",
      "Retry", "Ignore", "Close", "Cancel", "Discard", "Help", "Apply", "Reset", "Restore Defaults",
      "Scroll here", "Top", "Bottom", "Page up", "Page down", "Scroll up", "Scroll down", "Left edge",
      "Right edge", "Page left", "Page right", "Scroll left", "Scroll right", "Ctrl", "Shift"}},
    {"ES",
     {"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar", "Eliminar", "Seleccionar todo", "Copiar &enlace",
      "&Aumentar", "&Disminuir", "Aceptar", "Guardar", "Guardar todo", "Abrir", "&Sí", "Sí a &todo", "&No",
      "No a t&odo", "Anular", "Reintentar", "Ignorar", "Cerrar", "Cancelar", "Descartar", "Ayuda", "Aplicar",
      "Restablecer", "Restaurar valores predeterminados", "Desplazar hasta aquí", "Inicio", "Final",
      "Página arriba", "Página abajo", "Desplazar hacia arriba", "Desplazar hacia abajo", "Borde izquierdo",
      "Borde derecho", "Página a la izquierda", "Página a la derecha", "Desplazar a la izquierda",
      "Desplazar a la derecha", "Ctrl", "Mayús"}},
    {"GL",
     {"&Desfacer", "&Refacer", "Cor&tar", "&Copiar", "&Pegar", "Eliminar", "Seleccionar todo",
      "Copiar a &ligazón", "&Aumentar", "&Diminuír", "Aceptar", "Gardar", "Gardar todo", "Abrir", "&Si",
      "Si a &todo", "&Non", "Non a t&odo", "Abortar", "Tentar de novo", "Ignorar", "Pechar", "Cancelar",
      "Descartar", "Axuda", "Aplicar", "Restablecer", "Restaurar os valores predeterminados",
      "Desprazar ata aquí", "Inicio", "Final", "Páxina arriba", "Páxina abaixo", "Desprazar cara arriba",
      "Desprazar cara abaixo", "Bordo esquerdo", "Bordo dereito", "Páxina á esquerda", "Páxina á dereita",
      "Desprazar cara á esquerda", "Desprazar cara á dereita", "Ctrl", "Maiús"}},
    {"CA",
     {"&Desfés", "&Refés", "Re&talla", "&Copia", "&Enganxa", "Suprimeix", "Selecciona-ho tot",
      "Copia l'adreça de l'&enllaç", "&Augmenta", "&Disminueix", "D'acord", "Desa", "Desa-ho tot", "Obre",
      "&Sí", "Sí a &tot", "&No", "No a t&ot", "Avorta", "Torna-ho a provar", "Ignora", "Tanca", "Cancel·la",
      "Descarta", "Ajuda", "Aplica", "Restableix", "Restaura els valors per defecte", "Desplaça fins aquí",
      "Part superior", "Part inferior", "Pàgina amunt", "Pàgina avall", "Desplaça amunt", "Desplaça avall",
      "Vora esquerra", "Vora dreta", "Pàgina a l'esquerra", "Pàgina a la dreta", "Desplaça a l'esquerra",
      "Desplaça a la dreta", "Ctrl", "Maj"}},
    {"EU",
     {"&Desegin", "&Berregin", "E&baki", "&Kopiatu", "&Itsatsi", "Ezabatu", "Hautatu dena",
      "Kopiatu &estekaren helbidea", "&Handitu", "&Txikitu", "Ados", "Gorde", "Gorde dena", "Ireki", "&Bai",
      "Bai &guztiei", "&Ez", "Ez g&uztiei", "Abortatu", "Saiatu berriro", "Ez ikusi egin", "Itxi", "Utzi",
      "Baztertu", "Laguntza", "Aplikatu", "Berrezarri", "Berrezarri balio lehenetsiak", "Korritu hona",
      "Goialdea", "Behealdea", "Orria gora", "Orria behera", "Korritu gora", "Korritu behera",
      "Ezkerreko ertza", "Eskuineko ertza", "Orria ezkerrera", "Orria eskuinera", "Korritu ezkerrera",
      "Korritu eskuinera", "Ctrl", "Maius"}},
    {"FR",
     {"&Annuler", "&Rétablir", "Co&uper", "&Copier", "Co&ller", "Supprimer", "Tout sélectionner",
      "Copier l'adresse du &lien", "&Augmenter", "&Diminuer", "OK", "Enregistrer", "Tout enregistrer",
      "Ouvrir", "&Oui", "Oui à &tout", "&Non", "Non à to&ut", "Interrompre", "Réessayer", "Ignorer", "Fermer",
      "Annuler", "Ne pas enregistrer", "Aide", "Appliquer", "Réinitialiser", "Restaurer les valeurs par défaut",
      "Défiler jusqu'ici", "Début", "Fin", "Page précédente", "Page suivante", "Défiler vers le haut",
      "Défiler vers le bas", "Bord gauche", "Bord droit", "Page vers la gauche", "Page vers la droite",
      "Défiler vers la gauche", "Défiler vers la droite", "Ctrl", "Maj"}},
    {"DE",
     {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Löschen",
      "Alles auswählen", "&Link-Adresse kopieren", "&Erhöhen", "&Verringern", "OK", "Speichern",
      "Alle speichern", "Öffnen", "&Ja", "Ja, &alle", "&Nein", "N&ein, keine", "Abbrechen", "Wiederholen",
      "Ignorieren", "Schließen", "Abbrechen", "Verwerfen", "Hilfe", "Anwenden", "Zurücksetzen",
      "Standardwerte wiederherstellen", "Hierher scrollen", "Anfang", "Ende", "Seite nach oben",
      "Seite nach unten", "Nach oben scrollen", "Nach unten scrollen", "Linker Rand", "Rechter Rand",
      "Seite nach links", "Seite nach rechts", "Nach links scrollen", "Nach rechts scrollen", "Strg",
      "Umschalt"}},
    {"IT",
     {"&Annulla", "&Ripeti", "&Taglia", "&Copia", "&Incolla", "Elimina", "Seleziona tutto",
      "Copia indirizzo del co&llegamento", "&Aumenta", "&Diminuisci", "OK", "Salva", "Salva tutto", "Apri",
      "&Sì", "Sì a &tutti", "&No", "No a t&utti", "Interrompi", "Riprova", "Ignora", "Chiudi", "Annulla",
      "Scarta", "Aiuto", "Applica", "Reimposta", "Ripristina predefiniti", "Scorri qui", "Inizio", "Fine",
      "Pagina su", "Pagina giù", "Scorri su", "Scorri giù", "Bordo sinistro", "Bordo destro",
      "Pagina a sinistra", "Pagina a destra", "Scorri a sinistra", "Scorri a destra", "Ctrl", "Maiusc"}},
    {"NL",
     {"Ongedaan &maken", "&Opnieuw uitvoeren", "K&nippen", "&Kopiëren", "&Plakken", "Verwijderen",
      "Alles selecteren", "&Linkadres kopiëren", "&Verhogen", "Ver&lagen", "OK", "Opslaan", "Alles opslaan",
      "Openen", "&Ja", "Ja op &alles", "&Nee", "Nee op a&lles", "Afbreken", "Opnieuw proberen", "Negeren",
      "Sluiten", "Annuleren", "Verwerpen", "Help", "Toepassen", "Herstellen", "Standaardwaarden herstellen",
      "Hierheen scrollen", "Begin", "Einde", "Pagina omhoog", "Pagina omlaag", "Omhoog scrollen",
      "Omlaag scrollen", "Linkerrand", "Rechterrand", "Pagina naar links", "Pagina naar rechts",
      "Naar links scrollen", "Naar rechts scrollen", "Ctrl", "Shift"}},
    {"GA",
     {"&Cealaigh", "&Athdhéan", "&Gearr", "Cói&peáil", "G&reamaigh", "Scrios", "Roghnaigh gach rud",
      "Cóipeáil &suíomh an naisc", "&Méadaigh", "&Laghdaigh", "OK", "Sábháil", "Sábháil gach rud", "Oscail",
      "&Tá", "Tá do &gach ceann", "&Níl", "Níl do gach c&eann", "Tobscoir", "Bain triail eile as",
      "Déan neamhaird de", "Dún", "Cealaigh", "Caith i leataobh", "Cabhair", "Cuir i bhfeidhm",
      "Athshocraigh", "Athchóirigh na réamhshocruithe", "Scrollaigh anseo", "Barr", "Bun", "Leathanach suas",
      "Leathanach síos", "Scrollaigh suas", "Scrollaigh síos", "Imeall clé", "Imeall deas",
      "Leathanach ar chlé", "Leathanach ar dheis", "Scrollaigh ar chlé", "Scrollaigh ar dheis", "Ctrl",
      "Shift"}},
    {"SV",
     {"&Ångra", "&Gör om", "Klipp &ut", "&Kopiera", "Klistra &in", "Ta bort", "Markera allt",
      "Kopiera &länkadress", "&Öka", "&Minska", "OK", "Spara", "Spara alla", "Öppna", "&Ja", "Ja till &alla",
      "&Nej", "Nej till a&lla", "Avbryt", "Försök igen", "Ignorera", "Stäng", "Avbryt", "Förkasta", "Hjälp",
      "Verkställ", "Återställ", "Återställ standardvärden", "Rulla hit", "Överst", "Nederst", "Sida upp",
      "Sida ned", "Rulla uppåt", "Rulla nedåt", "Vänsterkant", "Högerkant", "Sida åt vänster",
      "Sida åt höger", "Rulla åt vänster", "Rulla åt höger", "Ctrl", "Skift"}},
    {"DA",
     {"&Fortryd", "&Gentag", "K&lip", "&Kopiér", "&Sæt ind", "Slet", "Markér alt", "Kopiér &linkadresse",
      "&Op", "&Ned", "OK", "Gem", "Gem alle", "Åbn", "&Ja", "Ja til &alle", "&Nej", "Nej til a&lle", "Afbryd",
      "Prøv igen", "Ignorer", "Luk", "Annuller", "Kassér", "Hjælp", "Anvend", "Nulstil",
      "Gendan standardindstillinger", "Rul hertil", "Øverst", "Nederst", "Side op", "Side ned", "Rul op",
      "Rul ned", "Venstre kant", "Højre kant", "Side til venstre", "Side til højre", "Rul til venstre",
      "Rul til højre", "Ctrl", "Skift"}},
    {"FI",
     {"&Kumoa", "&Tee uudelleen", "&Leikkaa", "K&opioi", "L&iitä", "Poista", "Valitse kaikki",
      "Kopioi &linkin osoite", "&Lisää", "&Vähennä", "OK", "Tallenna", "Tallenna kaikki", "Avaa", "&Kyllä",
      "Kyllä k&aikkiin", "&Ei", "Ei kaikk&iin", "Keskeytä", "Yritä uudelleen", "Ohita", "Sulje", "Peruuta",
      "Hylkää", "Ohje", "Käytä", "Palauta", "Palauta oletukset", "Vieritä tähän", "Alkuun", "Loppuun",
      "Sivu ylös", "Sivu alas", "Vieritä ylös", "Vieritä alas", "Vasen reuna", "Oikea reuna",
      "Sivu vasemmalle", "Sivu oikealle", "Vieritä vasemmalle", "Vieritä oikealle", "Ctrl", "Vaihto"}},
    {"NB",
     {"&Angre", "&Gjør om", "Klipp &ut", "&Kopier", "&Lim inn", "Slett", "Merk alt", "Kopier &lenkeadresse",
      "&Øk", "&Senk", "OK", "Lagre", "Lagre alle", "Åpne", "&Ja", "Ja til &alle", "&Nei", "Nei til a&lle",
      "Avbryt", "Prøv igjen", "Ignorer", "Lukk", "Avbryt", "Forkast", "Hjelp", "Bruk", "Tilbakestill",
      "Gjenopprett standardverdier", "Rull hit", "Øverst", "Nederst", "Side opp", "Side ned", "Rull opp",
      "Rull ned", "Venstre kant", "Høyre kant", "Side til venstre", "Side til høyre", "Rull til venstre",
      "Rull til høyre", "Ctrl", "Skift"}},
}};
// Makes an incomplete table a build error. Without it a row that is one text short could still
// compile, since C++ fills missing initialisers with empty values, and the gap would show up only
// as a blank menu entry or button in that language. The check is given the table alone, so it
// cannot tell whether a text stands at the right Key; the order has to be compared by hand when
// keys are added or moved. The same goes for the accelerator letters, where a new menu entry must
// not reuse a letter already taken in its menu.
static_assert(TextTable::complete(rows));

} // namespace

// Goes straight to the language table, without the context and source text that translate() needs.
// The result carries the "&" marks of the table, so a caller that shows it outside a menu or
// button has to deal with them: Key::copy gives "&Copiar" in Spanish, not "Copiar".
QString QtTexts::text(Key key) const
{
    // The number behind the enumerator is the index into the row, which is why the keys must run
    // from 0 without gaps and in the order of the texts. With lingua "DE", Key::selectAll picks
    // the seventh text of the DE row, "Alles auswählen". Inserting a key in the middle moves all
    // later ones, so each row needs its new text at that same place.
    return TextTable::lookup(rows, lingua, std::size_t(key));
}

// Finds the Key for the pair, then leaves the choice of language to text(). For "QPlatformTheme"
// and "&Yes" the loop stops at Key::yes, and with lingua "FR" the answer is "&Oui"; for
// "QShortcut" and "Shift" with lingua "DE" it is "Umschalt", which changes how a shortcut is
// displayed beside its menu entry. Nothing is stored between calls.
QString QtTexts::translate(const char* context, const char* sourceText) const
{
    // Has to come before the loop, because std::strcmp has undefined behaviour on a null pointer.
    // A request without a context or without a source text cannot match an entry anyway, so it
    // gets the same null result as an unknown one.
    if (!context || !sourceText)
        return QString();
    // A plain scan from the top is enough for a table of about fifty short entries, and it lets
    // them stay grouped by widget instead of sorted. The entries are taken by reference, and the
    // first match ends the search.
    for (const QtSource& source : sources) {
        // std::strcmp returns 0 for equal strings, hence the comparisons with 0. A plain == would
        // compare the addresses of the two pointers, and Qt's literals need not share an address
        // with the ones in this table. The context is tested first, so entries of other widgets
        // are dismissed without looking at their source text.
        if (std::strcmp(source.context, context) == 0 && std::strcmp(source.sourceText, sourceText) == 0)
            return text(source.key);
    }
    // QString() is null, not merely empty. In Qt's translation scheme a null result means that no
    // translation was found, so Qt can go on to another translator or show the source text itself;
    // an empty but non-null string would count as a translation and leave the label blank. A
    // request such as "QLineEdit" with "Undo", lacking the "&", ends here.
    return QString();
}
