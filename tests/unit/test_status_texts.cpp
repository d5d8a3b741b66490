/*
 * Checks that a status written in one of many languages is shown in the language of the user. The
 * label() method is expected to recognise the description of a reply row whatever its case, outer
 * spaces or folded accents, and to give the matching label of the user's language; what it does
 * not recognise comes back as it was. The tests first cover the normalising and the choice of
 * language, then label() itself, and end with sweeps over the languages. Those sweeps rely on
 * languageKeys and keyCount, which must follow the tables of StatusTexts.
 */
#include "core/client_texts.h"
#include "transports/status_texts.h"

#include <QHash>
#include <QTest>

namespace {

using Key = StatusTexts::Key;

// The sweeps cover only the keys listed here, so a language added to the tables must be added here
// too, with its row in labels_data() and the count in noLabelNamesTwoKeys().
const QStringList languageKeys = {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE",
                                  "IT", "NL", "GA", "SV", "DA", "FI", "NB"};

// Right only while cancelled is the last key and the values run from 0 without gaps, since the
// loops turn each number below it into a Key. The rows of labels_data() must list their labels in
// that same order.
constexpr int keyCount = int(Key::cancelled) + 1;

// A reply row; a null text leaves the element out.
StringMap row(const QString& description, const QString& estado = QString())
{
    StringMap map;
    map.set(QStringLiteral("Codigo"), QStringLiteral("T-1"));
    // Tests for null, not for empty: an empty text still puts the element in the row, and label()
    // is checked for both cases.
    if (!description.isNull())
        map.set(QStringLiteral("Estado_Descricao"), description);
    if (!estado.isNull())
        map.set(QStringLiteral("Estado"), estado);
    return map;
}

} // namespace

class TestStatusTexts : public QObject {
    Q_OBJECT

private slots:
    void normalized_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed, lower case, folded") << "  EM EXECUÇÃO \t\n" << "em execucao";
        QTest::newRow("all twelve folded, capitals too")
            << "á à ã â é ê í ó õ ô ú ç Á À Ã Â É Ê Í Ó Õ Ô Ú Ç"
            << "a a a a e e i o o o u c a a a a e e i o o o u c";
        // Folding stops at the twelve letters above. These go to lower case but keep their
        // accents, so ä and a stay different.
        QTest::newRow("other accents kept") << "ÄäÈèØøÑñÜüÅå" << "ääèèøøññüüåå";
        QTest::newRow("middle dot kept") << "Anul·lat" << "anul·lat";
        QTest::newRow("inner spaces kept") << "Em  Curso" << "em  curso";
        QTest::newRow("Irish") << "Á phleanáil" << "a phleanail";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank") << "   " << "";
    }
    void normalized()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StatusTexts::normalized(text), expected);
    }

    // The labels of every language, and the language rules of the tables.
    void labels_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("labels");
        const QList<QPair<const char*, QStringList>> table = {
            {"PT", {"Confirmado", "Em planeamento", "Pendente", "Em curso", "Finalizado", "Anulado"}},
            {"ES", {"Confirmado", "En planificación", "Pendiente", "En curso", "Finalizado", "Anulado"}},
            {"GL", {"Confirmado", "En planificación", "Pendente", "En curso", "Finalizado", "Anulado"}},
            {"EU", {"Baieztatuta", "Plangintzan", "Zain", "Abian", "Amaituta", "Ezeztatuta"}},
            {"CA", {"Confirmat", "En planificació", "Pendent", "En curs", "Finalitzat", "Anul·lat"}},
            {"GB", {"Confirmed", "In planning", "Pending", "In progress", "Completed", "Cancelled"}},
            {"FR", {"Confirmé", "En planification", "En attente", "En cours", "Terminé", "Annulé"}},
            {"DE", {"Bestätigt", "In Planung", "Ausstehend", "In Bearbeitung", "Abgeschlossen", "Storniert"}},
            {"IT", {"Confermato", "In pianificazione", "In attesa", "In corso", "Completato", "Annullato"}},
            {"NL", {"Bevestigd", "In planning", "In afwachting", "In uitvoering", "Voltooid", "Geannuleerd"}},
            {"GA", {"Deimhnithe", "Á phleanáil", "Ar feitheamh", "Ar siúl", "Críochnaithe", "Cealaithe"}},
            {"SV", {"Bekräftad", "Under planering", "Väntande", "Pågående", "Slutförd", "Annullerad"}},
            {"DA", {"Bekræftet", "Under planlægning", "Afventer", "I gang", "Afsluttet", "Annulleret"}},
            {"FI", {"Vahvistettu", "Suunnittelussa", "Odottaa", "Käynnissä", "Valmis", "Peruttu"}},
            {"NB", {"Bekreftet", "Under planlegging", "Venter", "Pågår", "Fullført", "Kansellert"}},
        };
        // Lets the other spellings of a language point at the row of its base key. A mistyped key
        // below would insert and give an empty list, not an error.
        QHash<QString, QStringList> byKey;
        for (const auto& [lingua, labels] : table) {
            QTest::newRow(lingua) << QString::fromUtf8(lingua) << labels;
            byKey.insert(QString::fromUtf8(lingua), labels);
        }
        QTest::newRow("US") << "US" << byKey["GB"];
        QTest::newRow("en_US") << "en_US" << byKey["GB"];
        QTest::newRow("en-GB") << "en-GB" << byKey["GB"];
        QTest::newRow("BR") << "BR" << byKey["PT"];
        QTest::newRow("pt_BR") << "pt_BR" << byKey["PT"];
        // An unknown language and an empty one both fall back to Portuguese.
        QTest::newRow("ru") << "ru" << byKey["PT"];
        QTest::newRow("empty") << "" << byKey["PT"];
        // Behind es the region decides: ca gives Catalan and GA gives Galician, although GA alone
        // is Irish. Both separators, - and _, are accepted.
        QTest::newRow("es_ca") << "es_ca" << byKey["CA"];
        QTest::newRow("ES-GA") << "ES-GA" << byKey["GL"];
        QTest::newRow("ek") << "ek" << byKey["EU"];
        QTest::newRow("nb-NO") << "nb-NO" << byKey["NB"];
    }
    void labels()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, labels);
        const StatusTexts texts(lingua);
        for (int i = 0; i < keyCount; ++i)
            QCOMPARE(texts[Key(i)], labels[i]);
    }

    void label_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("description"); // null: no Estado_Descricao
        QTest::addColumn<QString>("estado");      // null: no Estado
        QTest::addColumn<QString>("expected");
        // A default QString is null, while an empty literal becomes a text that is empty but not
        // null; the rows below use the difference to say absent or empty.
        const QString none;

        QTest::newRow("em execução, capitals and spaces, English")
            << "GB" << "  EM EXECUÇÃO  " << "X" << "In progress";
        QTest::newRow("Finnish in progress, Portuguese") << "PT" << "Käynnissä" << none << "Em curso";
        QTest::newRow("Irish planned, Portuguese") << "PT" << "Á phleanáil" << none << "Em planeamento";
        QTest::newRow("Catalan cancelled") << "PT" << "Anul·lat" << none << "Anulado";
        QTest::newRow("Catalan cancelled, English") << "en-GB" << "ANUL·LAT" << none << "Cancelled";
        // é is among the folded letters, so Annulé is recognised without its accent; ä is not, so
        // Bekraftad two rows down comes back as it was sent.
        QTest::newRow("French written without its accent") << "GB" << "annule" << none << "Cancelled";
        QTest::newRow("Swedish in capitals") << "PT" << "BEKRÄFTAD" << none << "Confirmado";
        QTest::newRow("ä is not folded") << "PT" << "Bekraftad" << none << "Bekraftad";
        QTest::newRow("Danish in lower case") << "GB" << "under planlægning" << none << "In planning";
        QTest::newRow("Basque") << "GB" << "Amaituta" << none << "Completed";
        QTest::newRow("German") << "PT" << "In Bearbeitung" << none << "Em curso";
        QTest::newRow("shared word") << "GB" << "In planning" << none << "In planning";
        // This word and the next three are not a label in any of the languages; they are
        // recognised besides the labels.
        QTest::newRow("concluído") << "GB" << "Concluído" << none << "Completed";
        QTest::newRow("planeado") << "en_US" << "planeado" << none << "In planning";
        QTest::newRow("planeamento") << "GB" << "Planeamento" << none << "In planning";
        QTest::newRow("cancelado") << "GB" << "CANCELADO" << none << "Cancelled";
        QTest::newRow("English word, Portuguese user") << "PT" << "pending" << none << "Pendente";
        QTest::newRow("English word, Russian user") << "ru" << "Completed" << none << "Finalizado";
        QTest::newRow("US user") << "US" << "Confirmado" << none << "Confirmed";
        QTest::newRow("Brazilian user") << "BR" << "In progress" << none << "Em curso";

        QTest::newRow("recusado") << "GB" << "Recusado" << none << "Rejected";
        QTest::newRow("registrado") << "GB" << "Registrado" << none << "Registered";
        QTest::newRow("registrado, Portuguese") << "PT" << "registrado" << none << "Registado";
        QTest::newRow("solicitado") << "en_US" << "Solicitado" << none << "Requested";
        QTest::newRow("requested, Portuguese") << "pt-PT" << " REQUESTED " << none << "Requerido";
        QTest::newRow("rascunho") << "GB" << "Rascunho" << none << "Draft";
        QTest::newRow("draft, unknown language") << "ru" << "draft" << none << "Rascunho";
        QTest::newRow("rejeitado") << "PT" << "REJEITADO" << none << "Rejeitado";

        // The unknown description itself is shown, and the Estado beside it is not used.
        QTest::newRow("unknown kept as it came") << "GB" << "Em trânsito" << "T" << "Em trânsito";
        QTest::newRow("unknown kept untrimmed") << "PT" << "  Em trânsito " << none << "  Em trânsito ";
        QTest::newRow("è is not folded") << "PT" << "Terminè" << none << "Terminè";
        // A missing or empty description gives way to Estado, but three spaces count as text and
        // are kept.
        QTest::newRow("blank description kept") << "GB" << "   " << "F" << "   ";
        QTest::newRow("empty description, Estado") << "GB" << "" << "F" << "F";
        QTest::newRow("no description, Estado") << "PT" << none << "F" << "F";
        // Estado is passed on untouched, even when it is a word that would be translated as a
        // description.
        QTest::newRow("Estado not translated") << "GB" << none << "Confirmado" << "Confirmado";
        QTest::newRow("neither") << "PT" << none << none << "";
        QTest::newRow("both empty") << "GB" << "" << "" << "";
    }
    void label()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, description);
        QFETCH(QString, estado);
        QFETCH(QString, expected);
        QCOMPARE(StatusTexts(lingua).label(row(description, estado)), expected);
    }

    // The request states take the client texts of the user's language.
    void requestStatesFollowClientTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const QString& key : languageKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void requestStatesFollowClientTexts()
    {
        QFETCH(QString, lingua);
        const StatusTexts texts(lingua);
        // Both objects get the same language code, so the test also fails when they choose
        // different languages for it. The words mix Portuguese and English, capitals and lower
        // case, since each spelling must lead to its state.
        const ClientTexts client(lingua);
        QCOMPARE(texts.label(row("rascunho")), client[ClientTexts::Key::draft]);
        QCOMPARE(texts.label(row("Solicitado")), client[ClientTexts::Key::required]);
        QCOMPARE(texts.label(row("REGISTADO")), client[ClientTexts::Key::registered]);
        QCOMPARE(texts.label(row("Rejected")), client[ClientTexts::Key::rejected]);
    }

    // Every label of every language, as the carrier might type it, is recognised
    // and shown in the user's language.
    void everyLabelRecognised_data() { requestStatesFollowClientTexts_data(); }
    void everyLabelRecognised()
    {
        QFETCH(QString, lingua);
        const StatusTexts written(lingua);
        for (const QString& user : {QStringLiteral("PT"), QStringLiteral("GB"), QStringLiteral("FI")}) {
            const StatusTexts shown(user);
            for (int i = 0; i < keyCount; ++i) {
                const QString label = written[Key(i)];
                QCOMPARE(shown.label(row(label)), shown[Key(i)]);
                // Each letter must find its way back from toUpper(): BEKRÄFTAD with a space before
                // and a newline behind still has to mean confirmed.
                QCOMPARE(shown.label(row(" " + label.toUpper() + "\n")), shown[Key(i)]);
            }
        }
    }

    // Read backwards, the label table maps each normalised label to one key only.
    void noLabelNamesTwoKeys()
    {
        // A word can lead back to one key only if no normalised label stands for two. Languages
        // may share a word as long as its key is the same, as Confirmado in PT, ES and GL.
        QHash<QString, Key> keys;
        for (const QString& lingua : languageKeys) {
            const StatusTexts texts(lingua);
            for (int i = 0; i < keyCount; ++i) {
                const QString word = StatusTexts::normalized(texts[Key(i)]);
                const auto it = keys.constFind(word);
                if (it != keys.constEnd())
                    QVERIFY2(*it == Key(i), qPrintable(lingua + ": " + word));
                keys.insert(word, Key(i));
            }
        }
        // 15 languages with 6 labels give 90 words, of which 10 are repeats: 2 each for
        // confirmado, finalizado and anulado, and 1 each for en planificacion, in planning,
        // pendente and en curso. A new language or a changed label can move this number.
        QCOMPARE(keys.size(), 80);
    }
};

QTEST_APPLESS_MAIN(TestStatusTexts)
#include "test_status_texts.moc"
