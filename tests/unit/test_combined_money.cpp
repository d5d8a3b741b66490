/*
 * Checks TransportService::money, which turns a decimal text and a language into a euro text. One
 * table pins exact results and unreadable input; the other test compares with AppFormats::euros
 * for each listed language, using cents worked out by hand, so the two formats cannot drift apart
 * unnoticed.
 */
#include "core/app_formats.h"
#include "service/transport_service.h"

#include <QTest>

namespace {

QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }

} // namespace

// The price texts of the agreed prices: exact amounts, whole cents with a half
// cent away from zero, in each language's euro format; unreadable text is empty.
class TestCombinedMoney : public QObject {
    Q_OBJECT

private slots:
    void money_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");

        // 1234.565 rounds up to 1234.57: "." groups thousands once a comma marks the decimals.
        QTest::newRow("GB grouped, half cent up") << "1.234,565" << "GB" << text(u"€1,234.57");
        QTest::newRow("PT grouped, half cent up") << "1.234,565" << "PT" << text(u"1\u00A0234,57\u00A0€");
        QTest::newRow("DE grouped, half cent up") << "1.234,565" << "DE" << text(u"1.234,57\u00A0€");
        QTest::newRow("NL grouped, half cent up") << "1.234,565" << "NL" << text(u"€\u00A01.234,57");
        // A negative half cent goes away from zero too: minus one cent.
        QTest::newRow("GB minus half cent") << "-0,005" << "GB" << text(u"-€0.01");
        QTest::newRow("PT minus half cent") << "-0,005" << "PT" << text(u"-0,01\u00A0€");
        QTest::newRow("NL minus half cent") << "-0,005" << "NL" << text(u"€\u00A0-0,01");
        // This is 0.49 of a cent, which rounds to zero.
        QTest::newRow("just under a half cent") << "0,0049" << "GB" << text(u"€0.00");
        // 12.5 cents is an exact tie. Rounding half to even would give 12, so this row tells the
        // two rules apart.
        QTest::newRow("an eighth, to thirteen cents") << "-0,125" << "GB" << text(u"-€0.13");
        QTest::newRow("whole euros") << "12" << "GB" << text(u"€12.00");
        QTest::newRow("leading zeros are not octal") << "0012,5" << "GB" << text(u"€12.50");
        // The role of the point depends on the comma: here it marks the decimals, while in
        // "1.234,565" it groups thousands.
        QTest::newRow("point as decimal mark without a comma") << "1.5" << "GB" << text(u"€1.50");
        QTest::newRow("white space inside and around") << " 1 234,5 " << "GB" << text(u"€1,234.50");
        // The input is ungrouped: 123456789.1 cents rounds down to 123456789, and the format adds
        // the separators.
        QTest::newRow("millions group by threes") << "1234567,891" << "PT" << text(u"1\u00A0234\u00A0567,89\u00A0€");
        QTest::newRow("four decimals") << "0,1250" << "GB" << text(u"€0.13");

        // A null QString equals an empty one here, so these rows ask for no text at all.
        QTest::newRow("empty") << "" << "GB" << QString();
        QTest::newRow("blank") << " \t " << "PT" << QString();
        QTest::newRow("a word") << "preço" << "PT" << QString();
        // Four decimals are the most that is read, as in "0,1250" above; a fifth makes the whole
        // text unreadable instead of being rounded away.
        QTest::newRow("five decimals") << "1,23456" << "GB" << QString();
        QTest::newRow("two signs") << "--1" << "GB" << QString();
        QTest::newRow("letters after digits") << "12 EUR" << "GB" << QString();
    }
    void money()
    {
        QFETCH(QString, amount);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(TransportService::money(amount, language), expected);
    }

    // The language decides the format exactly as the app's euro format does.
    void followsTheEuroFormatOfEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA",
                                     "FI", "NB"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void followsTheEuroFormatOfEveryLanguage()
    {
        QFETCH(QString, language);
        const AppFormats formats(language);
        // The text is 9876543.21 cents, so the fraction falls away and 9876543 is left.
        QCOMPARE(TransportService::money(QStringLiteral("98.765,4321"), language), formats.euros(9876543, false));
        // The text is 799.5 cents, a tie that goes up to 800; the sign is passed to euros()
        // separately from the amount.
        QCOMPARE(TransportService::money(QStringLiteral("-7,995"), language), formats.euros(800, true));
    }
};

QTEST_GUILESS_MAIN(TestCombinedMoney)
#include "test_combined_money.moc"
