/*
 * Checks what a FinanceTexts object answers for a language code: counted records, balance labels,
 * the running header, keyed texts and the locale. Most tests come in pairs, where a _data slot
 * fills a table and the slot of the same name builds a FinanceTexts from the row's code and
 * compares its answers. Exact wording is pinned for English, Portuguese and a few other cases; the
 * remaining languages are tested by properties, such as being non-empty and differing from the
 * Portuguese and English texts. No test changes shared state, so rows and tests do not depend on
 * their order.
 */
#include "finance/finance_texts.h"

#include <QSet>
#include <QTest>

namespace {

using Key = FinanceTexts::Key;

// The row keys tested besides PT and GB. Three tests walk this list, so a language added here at
// once gets the checks on record words, translation and sentence shape. The label and header tests
// keep lists of their own and have to be extended separately.
const QStringList otherLanguages = {"ES", "GL", "CA", "EU", "FR", "DE", "IT",
                                    "NL", "GA", "SV", "DA", "FI", "NB"};

// Collects what operator[] returns for one language, in key order, so that two languages can be
// compared position by position. Counts, balance labels and the running header come from other
// methods and need their own comparison, as codeSpellings does.
QStringList rowOf(const QString& lingua)
{
    const FinanceTexts texts(lingua);
    QStringList list;
    // Key(i) turns each index into a key, which relies on the keys being numbered from 0 to
    // keyCount - 1 without gaps.
    for (std::size_t i = 0; i < FinanceTexts::keyCount; ++i)
        list << texts[Key(i)];
    return list;
}

// Counts the positions at which the lists differ: {"a", "b", "c"} against {"a", "x", "y"} gives 2.
// The loop is bounded by a alone, so b must be at least as long; two rowOf lists fit, as both have
// keyCount entries.
int differences(const QStringList& a, const QStringList& b)
{
    int count = 0;
    for (int i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs the private slots as tests and finds a test's table by its name plus _data, so a
// test and its _data slot must be renamed together.
class TestFinanceTexts : public QObject {
    Q_OBJECT

private slots:
    // With debt false the count is of movements, with debt true of documents. Only 1 takes the
    // singular; 0 takes the plural like 12 does, giving "0 movements".
    void recordCount_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");

        QTest::newRow("GB statement 0") << "GB" << false << qint64(0) << "0 movements";
        QTest::newRow("GB statement 1") << "GB" << false << qint64(1) << "1 movement";
        QTest::newRow("GB statement 12") << "GB" << false << qint64(12) << "12 movements";
        QTest::newRow("GB debt 0") << "GB" << true << qint64(0) << "0 documents";
        QTest::newRow("GB debt 1") << "GB" << true << qint64(1) << "1 document";
        QTest::newRow("GB debt 12") << "GB" << true << qint64(12) << "12 documents";
        QTest::newRow("PT statement 1") << "PT" << false << qint64(1) << "1 movimento";
        QTest::newRow("PT statement 3") << "PT" << false << qint64(3) << "3 movimentos";
        QTest::newRow("PT debt 1") << "PT" << true << qint64(1) << "1 documento";
        QTest::newRow("PT debt 0") << "PT" << true << qint64(0) << "0 documentos";
        // Finnish and Irish are pinned literally because their counts are not the number plus the
        // plural word: Irish puts a label first, so 12 reads "Idirbhearta: 12".
        QTest::newRow("FI statement 12") << "FI" << false << qint64(12) << "12 tapahtumaa";
        QTest::newRow("FI debt 0") << "FI" << true << qint64(0) << "0 asiakirjaa";
        QTest::newRow("fi-FI debt 2") << "fi-FI" << true << qint64(2) << "2 asiakirjaa";
        QTest::newRow("GA statement 12") << "GA" << false << qint64(12) << "Idirbhearta: 12";
        QTest::newRow("GA debt 0") << "GA" << true << qint64(0) << "Doiciméid: 0";
        QTest::newRow("ga_IE debt 5") << "ga_IE" << true << qint64(5) << "Doiciméid: 5";
        QTest::newRow("US statement 12") << "US" << false << qint64(12) << "12 movements";
        QTest::newRow("en_US debt 1") << "en_US" << true << qint64(1) << "1 document";
        QTest::newRow("BR statement 12") << "BR" << false << qint64(12) << "12 movimentos";
        QTest::newRow("pt_BR debt 1") << "pt_BR" << true << qint64(1) << "1 documento";
        // A code that is not known and an empty code both fall back to Portuguese, so 7 under RU
        // reads "7 movimentos".
        QTest::newRow("unknown RU") << "RU" << false << qint64(7) << "7 movimentos";
        QTest::newRow("unknown empty") << "" << true << qint64(2) << "2 documentos";
        // 9876543210 is above 2147483647, the largest signed 32-bit value, so these rows fail if
        // the count is narrowed on its way into the text. They also expect the digits without
        // group separators.
        QTest::newRow("large") << "GB" << false << qint64(9876543210) << "9876543210 movements";
        QTest::newRow("large FI") << "FI" << true << qint64(9876543210) << "9876543210 asiakirjaa";
    }
    void recordCount()
    {
        QFETCH(QString, lingua);
        QFETCH(bool, debt);
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        QCOMPARE(FinanceTexts(lingua).recordCount(debt, n), expected);
    }

    // Finnish and Irish use their own forms only for n other than one: a single
    // record reads as the number and the language's own singular word, which is
    // not the word of the other forms.
    void recordCountSingularOfSpecialForms_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::newRow("FI") << "FI";
        QTest::newRow("GA") << "GA";
    }
    void recordCountSingularOfSpecialForms()
    {
        QFETCH(QString, lingua);
        const FinanceTexts texts(lingua);
        for (const bool debt : {false, true}) {
            const QString one = texts.recordCount(debt, 1);
            QVERIFY2(one.startsWith("1 "), qPrintable(one));
            // Position 2 is just past "1 ", so only the word remains: "1 movement" would leave
            // "movement".
            const QString word = one.mid(2);
            QVERIFY(!word.isEmpty());
            // A colon would mean that the labelled form, as in "Idirbhearta: 12", was used for a
            // single record too.
            QVERIFY(!word.contains(':'));
            // The same word as in Portuguese or English would mean that the singular came from
            // another language's texts.
            QVERIFY(word != FinanceTexts("PT").recordCount(debt, 1).mid(2));
            QVERIFY(word != FinanceTexts("GB").recordCount(debt, 1).mid(2));
            // If 2 were followed by the singular word, the special form would not have been
            // applied.
            QVERIFY(texts.recordCount(debt, 2) != "2 " + word);
        }
    }

    // In every other language a count other than one is the number and the
    // plural word, and the two lists have different words.
    void recordWordsOfEveryLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const QString& key : otherLanguages)
            QTest::newRow(qPrintable(key)) << key;
    }
    void recordWordsOfEveryLanguage()
    {
        QFETCH(QString, lingua);
        const FinanceTexts texts(lingua);
        QVERIFY(!texts.records(false).isEmpty());
        QVERIFY(!texts.records(true).isEmpty());
        QVERIFY(texts.records(false) != texts.records(true));
        // The two words are compared as a pair, so a language may share one of them with English
        // or Portuguese; only both matching at once counts as untranslated.
        const QStringList words = {texts.records(false), texts.records(true)};
        QVERIFY(words != QStringList({"movements", "documents"}));
        QVERIFY(words != QStringList({"movimentos", "documentos"}));
        // The counted forms of these two are not built from records(); recordCount_data pins them
        // instead.
        if (lingua != "FI" && lingua != "GA") {
            // Many and none are tried on one list each, since 0 has to take the plural word just
            // as 12 does.
            QCOMPARE(texts.recordCount(false, 12), "12 " + texts.records(false));
            QCOMPARE(texts.recordCount(true, 0), "0 " + texts.records(true));
        }
        QVERIFY(texts.recordCount(false, 1).startsWith("1 "));
        QVERIFY(texts.recordCount(true, 1) != texts.recordCount(false, 1));
    }

    // ES and GL expect the same two labels as PT. They belong in this table and not in
    // balanceLabelsTranslated, which demands a closing label other than "Saldo posterior".
    void balanceLabels_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::newRow("GB") << "GB" << "Previous balance" << "Closing balance";
        QTest::newRow("US") << "US" << "Previous balance" << "Closing balance";
        QTest::newRow("en_US") << "en_US" << "Previous balance" << "Closing balance";
        QTest::newRow("PT") << "PT" << "Saldo anterior" << "Saldo posterior";
        QTest::newRow("BR") << "BR" << "Saldo anterior" << "Saldo posterior";
        QTest::newRow("ES") << "ES" << "Saldo anterior" << "Saldo posterior";
        QTest::newRow("GL") << "GL" << "Saldo anterior" << "Saldo posterior";
        QTest::newRow("es-GL") << "es-GL" << "Saldo anterior" << "Saldo posterior";
        QTest::newRow("unknown RU") << "RU" << "Saldo anterior" << "Saldo posterior";
        QTest::newRow("unknown zz-yy") << "zz-yy" << "Saldo anterior" << "Saldo posterior";
    }
    void balanceLabels()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        const auto labels = FinanceTexts(lingua).balance();
        QCOMPARE(labels.opening, opening);
        QCOMPARE(labels.closing, closing);
    }

    // Catalan keeps "Saldo anterior" for the opening label but has its own
    // closing label; the other languages have both labels of their own.
    void balanceLabelsTranslated_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("keepsOpening");
        QTest::newRow("CA") << "CA" << true;
        QTest::newRow("ca-ES") << "ca-ES" << true;
        for (const char* key : {"EU", "NL", "GA", "SV", "DA", "FI", "NB", "FR", "DE", "IT"})
            QTest::newRow(key) << QString(key) << false;
    }
    void balanceLabelsTranslated()
    {
        QFETCH(QString, lingua);
        QFETCH(bool, keepsOpening);
        const auto labels = FinanceTexts(lingua).balance();
        // A row that keeps the opening label must match it exactly, so the exception cannot let a
        // third wording through. The closing label has no exception.
        if (keepsOpening)
            QCOMPARE(labels.opening, QString("Saldo anterior"));
        else
            QVERIFY2(labels.opening != "Saldo anterior" && labels.opening != "Previous balance",
                     qPrintable(labels.opening));
        QVERIFY2(labels.closing != "Saldo posterior" && labels.closing != "Closing balance",
                 qPrintable(labels.closing));
        // One text used for both labels could pass the comparisons above, yet a reader could not
        // tell the two balances apart.
        QVERIFY(labels.opening != labels.closing);
        QVERIFY(!labels.closing.isEmpty());
    }

    void running_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB") << "GB" << "Running balance";
        QTest::newRow("US") << "US" << "Running balance";
        QTest::newRow("en-US") << "en-US" << "Running balance";
        QTest::newRow("PT") << "PT" << "Saldo acumulado";
        QTest::newRow("BR") << "BR" << "Saldo acumulado";
        QTest::newRow("unknown RU") << "RU" << "Saldo acumulado";
        QTest::newRow("unknown empty") << "" << "Saldo acumulado";
    }
    void running()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, expected);
        QCOMPARE(FinanceTexts(lingua).running(), expected);
    }

    // Languages other than the Iberian ones name the column in their own words.
    void runningTranslated_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const char* key : {"CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA", "FI", "NB"})
            QTest::newRow(key) << QString(key);
    }
    // Works by exclusion: a header equal to the Portuguese or English one shows that the language
    // has none of its own, without pinning each translation here.
    void runningTranslated()
    {
        QFETCH(QString, lingua);
        const QString header = FinanceTexts(lingua).running();
        QVERIFY2(header != "Saldo acumulado" && header != "Running balance", qPrintable(header));
        QVERIFY(!header.isEmpty());
    }

    // Samples keys across languages and spellings to show that each key gets its own text; a table
    // shifted by one entry would return a neighbour's. The key travels as an int and is cast back
    // in keyedTexts, so the enum needs no meta-type registration.
    void keyedTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB statement") << "GB" << int(Key::statement) << "Current account";
        QTest::newRow("GB empty") << "GB" << int(Key::empty) << "There are no movements in this period.";
        QTest::newRow("GB denied") << "GB" << int(Key::denied)
                                   << "This option is only available to level 7 customers.";
        QTest::newRow("GB back") << "GB" << int(Key::back) << "Back";
        QTest::newRow("en_US dates") << "en_US" << int(Key::dates) << "Choose a valid date range.";
        QTest::newRow("US copy") << "US" << int(Key::copy) << "View copy";
        QTest::newRow("PT debt") << "PT" << int(Key::debt) << QString::fromUtf8("Documentos em dívida");
        QTest::newRow("PT description") << "PT" << int(Key::description) << QString::fromUtf8("Descrição");
        QTest::newRow("pt-PT copy") << "pt-PT" << int(Key::copy) << "Ver segunda via";
        QTest::newRow("BR error") << "BR" << int(Key::error)
                                  << QString::fromUtf8("Não foi possível consultar os dados.");
        QTest::newRow("pt_BR start") << "pt_BR" << int(Key::start) << QString::fromUtf8("Início");
        QTest::newRow("unknown RU retry") << "RU" << int(Key::retry) << "Tentar novamente";
        QTest::newRow("unknown empty code all") << "" << int(Key::all) << "Todas";
        QTest::newRow("unknown zz due") << "zz-ZZ" << int(Key::due) << "Vencimento";
    }
    void keyedTexts()
    {
        QFETCH(QString, lingua);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QCOMPARE(FinanceTexts(lingua)[Key(key)], expected);
    }

    // Any spelling of a language code reaches that language's row.
    void codeSpellings_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("key");
        QTest::newRow("es-ES") << "es-ES" << "ES";
        // With Spanish the region can choose another language: ES-GA reads the Galician row and
        // es_ca the Catalan one. With de-AT and en-IE it does not, so en-IE reads English and not
        // Irish.
        QTest::newRow("ES-GA") << "ES-GA" << "GL";
        QTest::newRow("es_ca") << "es_ca" << "CA";
        QTest::newRow("ek") << "ek" << "EU";
        QTest::newRow("de-AT") << "de-AT" << "DE";
        QTest::newRow("nb_NO") << "nb_NO" << "NB";
        QTest::newRow("en-IE") << "en-IE" << "GB";
    }
    void codeSpellings()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, key);
        // Equal rows do not prove that both codes reach the same language everywhere, so the
        // values that come from other methods are compared below as well.
        QCOMPARE(rowOf(lingua), rowOf(key));
        const FinanceTexts a(lingua), b(key);
        QCOMPARE(a.recordCount(true, 1), b.recordCount(true, 1));
        QCOMPARE(a.recordCount(false, 4), b.recordCount(false, 4));
        QCOMPARE(a.balance().closing, b.balance().closing);
        QCOMPARE(a.running(), b.running());
    }

    // Every language is really written: most of its texts differ from both the
    // Portuguese and the English ones, and no two rows are the same.
    void everyLanguageTranslated()
    {
        const QStringList portuguese = rowOf("PT");
        const QStringList english = rowOf("GB");
        // PT and GB must differ at every key, so no single text can count as a copy of both in the
        // comparisons below.
        QCOMPARE(differences(portuguese, english), int(FinanceTexts::keyCount));
        QSet<QStringList> seen{portuguese, english};
        for (const QString& key : otherLanguages) {
            const QStringList texts = rowOf(key);
            // Trimming makes a text of nothing but spaces count as empty.
            for (const QString& text : texts)
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key));
            // Strictly more than half must differ: with 20 texts, 10 differences give 20 > 20 and
            // fail, 11 give 22 > 20 and pass. Doubling the count avoids the rounding that halving
            // an odd size would bring.
            QVERIFY2(differences(texts, portuguese) * 2 > texts.size(), qPrintable(key + " copies Portuguese"));
            QVERIFY2(differences(texts, english) * 2 > texts.size(), qPrintable(key + " copies English"));
            QVERIFY2(!seen.contains(texts), qPrintable(key + " repeats another row"));
            // Inserted only after the check, or the row would find itself. The set holds whole
            // rows, so languages may share single texts.
            seen.insert(texts);
        }
    }

    // Sentences keep their shape across languages: the level of the denied
    // notice survives translation and every sentence still ends in a full stop.
    void sentencesKeepTheirShape_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const QString& key : otherLanguages)
            QTest::newRow(qPrintable(key)) << key;
    }
    void sentencesKeepTheirShape()
    {
        QFETCH(QString, lingua);
        const FinanceTexts texts(lingua);
        // The level is looked for as a digit, so a translation that spells the number out in words
        // fails.
        QVERIFY(texts[Key::denied].contains('7'));
        for (const Key key : {Key::empty, Key::error, Key::denied, Key::dates})
            QVERIFY2(texts[key].endsWith('.'), qPrintable(texts[key]));
    }

    // US and BR share their texts with GB and PT in the tests above but must keep locales of their
    // own, so the locale cannot be derived from the text row alone.
    void locale_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB") << "GB" << "en_GB";
        QTest::newRow("US") << "US" << "en_US";
        QTest::newRow("BR") << "BR" << "pt_BR";
        QTest::newRow("NL") << "NL" << "nl_NL";
        QTest::newRow("ga-IE") << "ga-IE" << "ga_IE";
        QTest::newRow("fi") << "fi" << "fi_FI";
        QTest::newRow("PT") << "PT" << "pt_PT";
        QTest::newRow("unknown RU") << "RU" << "pt_PT";
    }
    void locale()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, expected);
        // QLocale objects are compared, not names, so the expected name is resolved by QLocale
        // first.
        QCOMPARE(FinanceTexts(lingua).locale(), QLocale(expected));
    }
};

// A QCoreApplication is enough for strings and locales, so the test runs without a display. The
// moc output is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFinanceTexts)
#include "test_finance_texts.moc"
