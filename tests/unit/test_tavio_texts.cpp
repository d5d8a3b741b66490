/*
 * Pins the wording, key names and language choice of TavioTexts. Language codes go in as free text
 * such as "en-US" or "pt_PT", and the tests compare the texts that come out, either one by one or
 * as whole rows collected by rowOf. keyNames holds the expected key order, so a key added, removed
 * or moved in the table has to be matched there. Codes that name no known language, and the empty
 * code, are expected to read as Portuguese.
 */
#include "assistant/tavio_texts.h"
#include "core/text_table.h"

#include <QTest>

namespace {

using Key = TavioTexts::Key;

// The key names as the page refers to them, in declaration order.
const QStringList keyNames = {"title",  "welcome", "model",   "fast",   "medium", "question", "send",
                              "waiting", "copy",   "edit",    "like",   "dislike", "comment", "cancel",
                              "save",   "saved",   "clear",   "clearQuestion", "document", "error",
                              "answerTable"};

// The list index equals the numeric value of the key, because the loop casts 0 to keyCount - 1 to
// Key in turn. everyLanguageTranslated depends on this when it picks row[int(Key::welcome)].
QStringList rowOf(const QString& lingua)
{
    const TavioTexts texts(lingua);
    QStringList list;
    for (std::size_t i = 0; i < TavioTexts::keyCount; ++i)
        list << texts[Key(i)];
    return list;
}

} // namespace

class TestTavioTexts : public QObject {
    Q_OBJECT

private slots:
    void exactTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // The columns hold QString, and QTest converts the plain char literals streamed here to
        // that type, so the QFETCH calls in exactTexts find the type they ask for.
        QTest::newRow("GB title") << "GB" << "title" << "Artificial intelligence";
        QTest::newRow("GB question") << "GB" << "question" << QString::fromUtf8("Write your question\u2026");
        QTest::newRow("GB clearQuestion") << "GB" << "clearQuestion"
                                          << QString::fromUtf8("Clear this conversation\u2019s history?");
        QTest::newRow("GB error") << "GB" << "error"
                                  << "The operation could not be completed. Please try again.";
        QTest::newRow("PT welcome") << "PT" << "welcome" << "Olá, seja bem-vindo! Como posso ajudar?";
        QTest::newRow("PT edit") << "PT" << "edit" << "Reeditar";
        QTest::newRow("PT waiting") << "PT" << "waiting" << QString::fromUtf8("A responder\u2026");
        QTest::newRow("PT saved") << "PT" << "saved" << "Avaliação registada.";
        QTest::newRow("PT document") << "PT" << "document" << "Abrir documento";
        QTest::newRow("US reads as GB") << "US" << "dislike" << "Unhelpful answer";
        QTest::newRow("en-US reads as GB") << "en-US" << "save" << "Save";
        QTest::newRow("BR reads as PT") << "BR" << "save" << "Guardar";
        QTest::newRow("pt_PT locale tag") << "pt_PT" << "like" << "Resposta útil";
        QTest::newRow("unknown code falls back to PT") << "XX" << "medium" << "Médio";
        QTest::newRow("empty code falls back to PT") << "" << "comment" << "O que está errado na resposta?";
        QTest::newRow("de-DE finds its row") << "de-DE" << "title" << "Künstliche Intelligenz";
    }
    void exactTexts()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto found = TavioTexts::keyOf(key);
        // QVERIFY leaves the slot when the name has no key, so the dereference below is not
        // reached with an empty optional.
        QVERIFY(found);
        QCOMPARE(TavioTexts(lingua)[*found], expected);
    }

    void keyNamesInOrder()
    {
        // Compared first because the loop below visits just the names listed here: a key appended
        // to the table would otherwise go unnoticed.
        QCOMPARE(std::size_t(keyNames.size()), TavioTexts::keyCount);
        for (int i = 0; i < keyNames.size(); ++i)
            QCOMPARE(TavioTexts::keyOf(keyNames[i]), std::optional<Key>(Key(i)));
        // Lookup is exact. "transport" has a method of its own rather than a key, and "Title"
        // differs from "title" by case alone; both must give no key.
        QCOMPARE(TavioTexts::keyOf("transport"), std::nullopt);
        QCOMPARE(TavioTexts::keyOf("Title"), std::nullopt);
    }

    // Every language has a row of its own, written out rather than copied from
    // the Portuguese or English one.
    void everyLanguageTranslated()
    {
        const QStringList portuguese = rowOf("PT");
        const QStringList english = rowOf("GB");
        for (const auto language : TextTable::languageKeys) {
            const QString lingua = TextTable::text(language);
            const QStringList row = rowOf(lingua);
            for (const auto& text : row)
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(lingua));
            // Portuguese and English are the references for the comparisons below, so they would
            // fail against themselves. The skip comes after the blank check, which still covers
            // them.
            if (lingua == "PT" || lingua == "GB")
                continue;
            int ownTexts = 0;
            // A text counts as the language's own only if it differs from both references at the
            // same position.
            for (int i = 0; i < row.size(); ++i)
                ownTexts += row[i] != portuguese[i] && row[i] != english[i] ? 1 : 0;
            // Half the row is enough, since short words may coincide between languages. With the
            // 21 keys listed above, 21 / 2 rounds down to 10 texts.
            QVERIFY2(ownTexts >= row.size() / 2, qPrintable(lingua));
            // The welcome, comment and error sentences are never the same as another language's.
            QVERIFY2(row[int(Key::welcome)] != portuguese[int(Key::welcome)], qPrintable(lingua));
            QVERIFY2(row[int(Key::error)] != english[int(Key::error)], qPrintable(lingua));
        }
    }

    void transport_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB") << "GB" << "Transport";
        QTest::newRow("US") << "US" << "Transport";
        QTest::newRow("PT") << "PT" << "Transportes";
        QTest::newRow("BR") << "BR" << "Transportes";
        QTest::newRow("unknown") << "XX" << "Transportes";
        QTest::newRow("empty") << "" << "Transportes";
        QTest::newRow("IT") << "it-IT" << "Trasporti";
    }
    void transport()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, expected);
        QCOMPARE(TavioTexts(lingua).transport(), expected);
    }
};

// No widget is created, so a core application is enough. The moc output has to follow the class
// because Q_OBJECT is used inside a .cpp file.
QTEST_GUILESS_MAIN(TestTavioTexts)
#include "test_tavio_texts.moc"
