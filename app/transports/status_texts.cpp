/*
 * Turns the free status description of a row into a label in the user's language. label()
 * normalises the description, looks it up in the transport words, then in the table's own labels
 * read backwards, then in the request words, and shows the first match translated. Text that
 * matches nothing is passed through. All lookups depend on both sides having the form that
 * normalized() gives.
 */
#include "status_texts.h"

#include "core/client_texts.h"
#include "core/text_table.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Counts the keys from the last enumerator, so cancelled must stay last in Key: its value 5 gives
// 6 labels a row.
constexpr std::size_t keyCount = std::size_t(StatusTexts::Key::cancelled) + 1;

// Labels in the order of Key: confirmed, planned, pending, inProgress, completed,
// cancelled. Every row is also read backwards, so a carrier's description in any
// of these languages is recognised.
constexpr TextTable::Rows<keyCount> rows = {{
    {"PT", {"Confirmado", "Em planeamento", "Pendente", "Em curso", "Finalizado", "Anulado"}},
    {"GB", {"Confirmed", "In planning", "Pending", "In progress", "Completed", "Cancelled"}},
    {"ES", {"Confirmado", "En planificación", "Pendiente", "En curso", "Finalizado", "Anulado"}},
    {"GL", {"Confirmado", "En planificación", "Pendente", "En curso", "Finalizado", "Anulado"}},
    {"CA", {"Confirmat", "En planificació", "Pendent", "En curs", "Finalitzat", "Anul·lat"}},
    {"EU", {"Baieztatuta", "Plangintzan", "Zain", "Abian", "Amaituta", "Ezeztatuta"}},
    {"FR", {"Confirmé", "En planification", "En attente", "En cours", "Terminé", "Annulé"}},
    {"DE", {"Bestätigt", "In Planung", "Ausstehend", "In Bearbeitung", "Abgeschlossen", "Storniert"}},
    {"IT", {"Confermato", "In pianificazione", "In attesa", "In corso", "Completato", "Annullato"}},
    {"NL", {"Bevestigd", "In planning", "In afwachting", "In uitvoering", "Voltooid", "Geannuleerd"}},
    {"GA", {"Deimhnithe", "Á phleanáil", "Ar feitheamh", "Ar siúl", "Críochnaithe", "Cealaithe"}},
    {"SV", {"Bekräftad", "Under planering", "Väntande", "Pågående", "Slutförd", "Annullerad"}},
    {"DA", {"Bekræftet", "Under planlægning", "Afventer", "I gang", "Afsluttet", "Annulleret"}},
    {"FI", {"Vahvistettu", "Suunnittelussa", "Odottaa", "Käynnissä", "Valmis", "Peruttu"}},
    {"NB", {"Bekreftet", "Under planlegging", "Venter", "Pågår", "Fullført", "Kansellert"}},
}};
static_assert(TextTable::complete(rows));

// One spelling and the value it stands for. The spelling must already have the form normalized()
// returns: an entry "concluído" would never match, since the searched word arrives as "concluido".
template <typename Value>
struct Word {
    std::string_view normalized;
    Value value;
};

// Words the carrier's staff write for a transport's state, already normalised.
constexpr std::array<Word<StatusTexts::Key>, 17> transportWords = {{
    {"confirmado", StatusTexts::Key::confirmed},
    {"confirmed", StatusTexts::Key::confirmed},
    {"em planeamento", StatusTexts::Key::planned},
    {"planeado", StatusTexts::Key::planned},
    {"planeamento", StatusTexts::Key::planned},
    {"in planning", StatusTexts::Key::planned},
    {"pendente", StatusTexts::Key::pending},
    {"pending", StatusTexts::Key::pending},
    {"em curso", StatusTexts::Key::inProgress},
    {"em execucao", StatusTexts::Key::inProgress},
    {"in progress", StatusTexts::Key::inProgress},
    {"finalizado", StatusTexts::Key::completed},
    {"concluido", StatusTexts::Key::completed},
    {"completed", StatusTexts::Key::completed},
    {"anulado", StatusTexts::Key::cancelled},
    {"cancelado", StatusTexts::Key::cancelled},
    {"cancelled", StatusTexts::Key::cancelled},
}};

// The states of a transport request; their labels are the client texts.
constexpr std::array<Word<ClientTexts::Key>, 11> requestWords = {{
    {"rascunho", ClientTexts::Key::draft},
    {"draft", ClientTexts::Key::draft},
    {"requerido", ClientTexts::Key::required},
    {"solicitado", ClientTexts::Key::required},
    {"requested", ClientTexts::Key::required},
    {"registado", ClientTexts::Key::registered},
    {"registrado", ClientTexts::Key::registered},
    {"registered", ClientTexts::Key::registered},
    {"rejeitado", ClientTexts::Key::rejected},
    {"recusado", ClientTexts::Key::rejected},
    {"rejected", ClientTexts::Key::rejected},
}};

// Searches for an exact match, and the first entry wins. The word must be normalised by the
// caller; no match gives an empty optional.
template <typename Value, std::size_t N>
std::optional<Value> find(const std::array<Word<Value>, N>& words, const QString& word)
{
    for (const auto& entry : words) {
        if (word == TextTable::text(entry.normalized))
            return entry.value;
    }
    return std::nullopt;
}

// Accented letters folded to their plain letter; nothing else is folded (ä, è,
// ø and the Catalan middle dot stay as they are).
constexpr std::array<std::pair<char16_t, char16_t>, 12> foldings = {{
    {u'á', u'a'}, {u'à', u'a'}, {u'ã', u'a'}, {u'â', u'a'},
    {u'é', u'e'}, {u'ê', u'e'},
    {u'í', u'i'},
    {u'ó', u'o'}, {u'õ', u'o'}, {u'ô', u'o'},
    {u'ú', u'u'},
    {u'ç', u'c'},
}};

} // namespace

// Makes " Em Execução " into "em execucao". Lower case comes first because the foldings list only
// small letters. Spaces inside the text are kept.
QString StatusTexts::normalized(const QString& text)
{
    QString word = text.trimmed().toLower();
    for (const auto& [accented, plain] : foldings)
        word.replace(QChar(accented), QChar(plain));
    return word;
}

// Built on the first call and then shared by all instances. A label's position in its row becomes
// its key: "Abgeschlossen" at position 4 gives completed. "Anulado" occurs in PT, ES and GL, each
// time at position 5; were a label at different positions, the last row inserted would win.
const QHash<QString, StatusTexts::Key>& StatusTexts::translatedKeys()
{
    static const QHash<QString, Key> keys = [] {
        QHash<QString, Key> map;
        for (const auto& row : rows) {
            for (std::size_t position = 0; position < keyCount; ++position)
                map.insert(normalized(TextTable::text(row.texts[position])), Key(position));
        }
        return map;
    }();
    return keys;
}

QString StatusTexts::operator[](Key key) const
{
    return TextTable::lookup(rows, lingua, std::size_t(key));
}

// "Concluído" is found among the transport words, "Abgeschlossen" only among the translated
// labels. Words in both, such as "pendente", have the same key in each, so the order of these two
// lookups does not change the label; new words should keep to that.
QString StatusTexts::label(const StringMap& row) const
{
    const QString description = row.valueOr(QStringLiteral("Estado_Descricao"), QString());
    const QString word = normalized(description);

    if (const auto key = find(transportWords, word))
        return (*this)[*key];
    const auto& translated = translatedKeys();
    if (const auto it = translated.constFind(word); it != translated.constEnd())
        return (*this)[it.value()];
    if (const auto key = find(requestWords, word))
        return ClientTexts(lingua)[*key];
    // An unknown description is shown as written, not in its normalised form; Estado is used only
    // when the description is empty.
    if (!description.isEmpty())
        return description;
    return row.valueOr(QStringLiteral("Estado"), QString());
}
