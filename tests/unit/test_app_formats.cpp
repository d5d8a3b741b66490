#include "core/app_formats.h"
#include "core/format_error.h"

#include <QTest>

using boost::multiprecision::cpp_int;

// Expected texts are written from CLDR 42 (ICU 72). The separators that are not ASCII
// are spelt as code points because they are what a reader cannot see:
//   U+00A0 no-break space: grouping in pt_PT, sv, fi; between figure and symbol in
//          every "#,##0.00 ¤" currency pattern and after the symbol in nl's "¤ #,##0.00".
//   U+202F narrow no-break space: grouping in fr.
//   U+2212 minus sign: the minus of sv, fi and eu (the others use "-").
// pt_PT and es also set minimumGroupingDigits 2, so their own decimal pattern leaves
// four-digit numbers ungrouped; money amounts are grouped anyway.

namespace {

QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }

} // namespace

class TestAppFormats : public QObject {
    Q_OBJECT

private slots:
    void locale_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("locale");
        QTest::newRow("GB") << "GB" << "en_GB";
        QTest::newRow("pt-PT") << "pt-PT" << "pt_PT";
        QTest::newRow("en_US") << "en_US" << "en_US";
        QTest::newRow("de-AT") << "de-AT" << "de_DE";
        QTest::newRow("ES-GA") << "ES-GA" << "gl_ES";
        QTest::newRow("eu") << "eu" << "eu_ES";
        QTest::newRow("ga") << "ga" << "ga_IE";
        QTest::newRow("nb-NO") << "nb-NO" << "nb_NO";
        QTest::newRow("BR") << "BR" << "pt_BR";
        QTest::newRow("empty") << "" << "pt_PT";
        QTest::newRow("unknown") << "xx" << "pt_PT";
    }
    void locale()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, locale);
        QCOMPARE(AppFormats(lingua).locale(), locale);
    }

    void cents_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB five") << "GB" << "5" << false << "0.05";
        QTest::newRow("GB zero") << "GB" << "0" << false << "0.00";
        QTest::newRow("GB three digits") << "GB" << "99999" << false << "999.99";
        QTest::newRow("GB thousand negative") << "GB" << "100000" << true << "-1,000.00";
        QTest::newRow("GB millions") << "GB" << "123456789" << false << "1,234,567.89";
        QTest::newRow("GB thirty digits") << "GB" << "123456789012345678901234567890" << false
                                          << "1,234,567,890,123,456,789,012,345,678.90";
        QTest::newRow("PT five") << "PT" << "5" << false << "0,05";
        QTest::newRow("PT four digits") << "pt-PT" << "123456" << false << text(u"1\u00A0234,56");
        QTest::newRow("PT millions negative")
            << "PT" << "123456789" << true << text(u"-1\u00A0234\u00A0567,89");
        QTest::newRow("ES four digits") << "ES" << "123456" << false << "1.234,56";
        QTest::newRow("DE millions") << "DE" << "123456789" << false << "1.234.567,89";
        QTest::newRow("DE thousand negative") << "de" << "100000" << true << "-1.000,00";
        QTest::newRow("FR millions") << "FR" << "123456789" << false << text(u"1\u202F234\u202F567,89");
        QTest::newRow("SV negative") << "SV" << "123456" << true << text(u"\u22121\u00A0234,56");
        QTest::newRow("FI negative cents") << "FI" << "5" << true << text(u"\u22120,05");
    }
    void cents()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, amount);
        QFETCH(bool, negative);
        QFETCH(QString, expected);
        QCOMPARE(AppFormats(lingua).cents(cpp_int(amount.toStdString()), negative), expected);
    }

    // With seven integer digits every locale's own decimal pattern groups too, so the
    // money rule must give exactly what ICU's number formatter gives: the same decimal
    // separator, grouping separator and minus sign, in every locale of the window.
    void centsAgreesWithLocaleNumbers_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const char* lingua :
             {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA", "FI", "NB", "US", "BR"})
            QTest::newRow(lingua) << QString::fromLatin1(lingua);
    }
    void centsAgreesWithLocaleNumbers()
    {
        QFETCH(QString, lingua);
        const AppFormats formats(lingua);
        QCOMPARE(formats.cents(cpp_int(123456750)), formats.number(2, 1234567.5));
        QCOMPARE(formats.cents(cpp_int(123456750), true), formats.number(2, -1234567.5));
    }

    void euros_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("expected");
        // en: "¤#,##0.00", the sign before the symbol.
        QTest::newRow("GB") << "GB" << "123456" << false << text(u"€1,234.56");
        QTest::newRow("GB negative") << "GB" << "123456" << true << text(u"-€1,234.56");
        QTest::newRow("GB zero") << "en-GB" << "0" << false << text(u"€0.00");
        QTest::newRow("US millions") << "US" << "123456789" << false << text(u"€1,234,567.89");
        // ga: "¤#,##0.00" too, with ASCII symbols inherited from root.
        QTest::newRow("GA negative") << "GA" << "123456" << true << text(u"-€1,234.56");
        // pt_PT: "#,##0.00 ¤".
        QTest::newRow("PT") << "PT" << "123456" << false << text(u"1\u00A0234,56\u00A0€");
        QTest::newRow("PT negative") << "PT" << "123456" << true << text(u"-1\u00A0234,56\u00A0€");
        QTest::newRow("DE millions") << "DE" << "123456789" << false << text(u"1.234.567,89\u00A0€");
        QTest::newRow("DE negative cents") << "DE" << "5" << true << text(u"-0,05\u00A0€");
        QTest::newRow("FR") << "FR" << "100000000" << false << text(u"1\u202F000\u202F000,00\u00A0€");
        QTest::newRow("SV negative") << "SV" << "123456" << true << text(u"\u22121\u00A0234,56\u00A0€");
        // nl: "¤ #,##0.00;¤ -#,##0.00", the symbol first and the sign after it.
        QTest::newRow("NL") << "NL" << "123456" << false << text(u"€\u00A01.234,56");
        QTest::newRow("NL negative") << "NL" << "123456" << true << text(u"€\u00A0-1.234,56");
    }
    void euros()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, amount);
        QFETCH(bool, negative);
        QFETCH(QString, expected);
        QCOMPARE(AppFormats(lingua).euros(cpp_int(amount.toStdString()), negative), expected);
    }

    void number_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB two") << "GB" << 2 << 1234.5 << "1,234.50";
        QTest::newRow("PT two, four digits ungrouped") << "PT" << 2 << 1234.5 << "1234,50";
        QTest::newRow("PT two, five digits") << "PT" << 2 << 12345.5 << text(u"12\u00A0345,50");
        QTest::newRow("DE three") << "DE" << 3 << 1234.5678 << "1.234,568";
        QTest::newRow("FR one") << "FR" << 1 << 1234.56 << text(u"1\u202F234,6");
        QTest::newRow("SV negative") << "SV" << 2 << -1234.5 << text(u"\u22121\u00A0234,50");
        QTest::newRow("GB none") << "GB" << 0 << 0.0 << "0";
        // Halves go away from zero, as in money; 1.005 is taken as the decimal it
        // reads as, not as the binary value just below it.
        QTest::newRow("GB half up") << "GB" << 0 << 2.5 << "3";
        QTest::newRow("GB half down") << "GB" << 0 << -2.5 << "-3";
        QTest::newRow("GB shortest decimal") << "GB" << 2 << 1.005 << "1.01";
        QTest::newRow("GB negative zero") << "GB" << 0 << -0.4 << "0";
    }
    void number()
    {
        QFETCH(QString, lingua);
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(AppFormats(lingua).number(decimals, value), expected);
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB beyond double")
            << "GB" << 2 << "12345678901234567890.125" << "12,345,678,901,234,567,890.13";
        QTest::newRow("PT negative") << "PT" << 2 << "-1234.5" << "-1234,50";
        QTest::newRow("GB leading point") << "GB" << 1 << ".25" << "0.3";
        QTest::newRow("DE plus sign") << "DE" << 0 << "+7" << "7";
        QTest::newRow("GB trailing point") << "GB" << 3 << " 5. " << "5.000";
    }
    void numberText()
    {
        QFETCH(QString, lingua);
        QFETCH(int, decimals);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(AppFormats(lingua).number(decimals, value), expected);
    }

    void numberTextRejects_data()
    {
        QTest::addColumn<QString>("value");
        for (const char* value : {"", "abc", "1,5", "1e3", "-", ".", "1.2.3", "--1", "NaN"})
            QTest::newRow(value[0] ? value : "empty") << QString::fromLatin1(value);
    }
    void numberTextRejects()
    {
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(FormatError, AppFormats("GB").number(2, value));
    }

    void decimal_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // "#,##0.###": up to three fraction digits, none when the value is whole.
        QTest::newRow("GB") << "GB" << 1234.5678 << "1,234.568";
        QTest::newRow("DE whole") << "DE" << 2.0 << "2";
        QTest::newRow("PT four digits") << "PT" << 1234.5 << "1234,5";
        QTest::newRow("PT five digits") << "PT" << 12345.5 << text(u"12\u00A0345,5");
        QTest::newRow("FI negative") << "FI" << -0.5 << text(u"\u22120,5");
    }
    void decimal()
    {
        QFETCH(QString, lingua);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(AppFormats(lingua).decimal().format(value), expected);
    }
};

QTEST_APPLESS_MAIN(TestAppFormats)
#include "test_app_formats.moc"
