/*
 * Checks how current account amounts are read, summed and shown. Text goes through financialMoney
 * into Money, which counts ten-thousandths, so 12,5 is 125000. currentAccountRows and
 * debtRunningRows turn a list of rows into copies with a running Subtotal, which the tests pull
 * out with subtotals and compare as four-decimal text. financialAmount is tested apart, as it
 * rounds to cents and formats for a language.
 */
#include "core/current_account_rows.h"
#include "core/money_format_error.h"

#include <QTest>

namespace {

StringMap row(std::initializer_list<StringMap::Entry> entries) { return StringMap(entries); }

QStringList subtotals(const std::vector<StringMap>& rows)
{
    QStringList result;
    for (const auto& r : rows)
        result << r.valueOr(QStringLiteral("Subtotal"), QStringLiteral("<none>"));
    return result;
}

} // namespace

class TestCurrentAccountRows : public QObject {
    Q_OBJECT

private slots:
    void readsMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // ten-thousandths, or "error"
        QTest::newRow("comma decimal") << "12,5" << "125000";
        QTest::newRow("point decimal") << "12.5" << "125000";
        QTest::newRow("continental thousands") << "1.234,56" << "12345600";
        QTest::newRow("smallest negative") << "-0,0001" << "-1";
        // A point groups thousands when a comma is present, as in 1.234,56. Here there is no
        // comma, so the text means 1 and 234 thousandths, which is 12340 ten-thousandths.
        QTest::newRow("point without comma is decimal") << "1.234" << "12340";
        QTest::newRow("plus sign") << "+7" << "70000";
        // Number parsers that infer the base take a leading zero as octal. The digits 00100800
        // must be read as decimal 100800, and the next case has an 8 or 9 that octal could not
        // hold.
        QTest::newRow("leading zeros are not octal") << "0010,0800" << "100800";
        QTest::newRow("eight and nine after a zero") << "09,09" << "90900";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("blank with no-break spaces") << QString::fromUtf8("\u00a0 \u202f") << "0";
        QTest::newRow("spaces inside") << QString::fromUtf8("1\u00a0234,50 ") << "12345000";
        // Scaling by 10000 gives 29 digits, far past a 64-bit integer, so Money must hold larger
        // values without overflow.
        QTest::newRow("twenty-five digits") << "1234567890123456789012345" << "12345678901234567890123450000";
        QTest::newRow("english thousands is malformed") << "1,234.56" << "error";
        QTest::newRow("five decimals") << "12.34567" << "error";
        QTest::newRow("no leading digit") << ".5" << "error";
        QTest::newRow("letters") << "12a" << "error";
        QTest::newRow("two signs") << "--1" << "error";
        QTest::newRow("trailing point") << "5." << "error";
    }
    void readsMoney()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        if (value == QLatin1String("error")) {
            try {
                // Reaching the line after this call means no exception was thrown, which is the
                // failure being looked for. The exception must also carry the input text
                // unchanged.
                financialMoney(text);
                QFAIL("accepted a malformed amount");
            } catch (const MoneyFormatError& error) {
                QCOMPARE(error.message(), QStringLiteral("Valor monetário inválido na conta corrente"));
                QCOMPARE(error.source(), text);
            }
        } else {
            QCOMPARE(QString::fromStdString(financialMoney(text).str()), value);
        }
    }

    void absentAmountIsZero() { QCOMPARE(financialMoney(std::nullopt), Money(0)); }

    void subtotalText_data()
    {
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0" << "0.0000";
        // The whole part of -5000 ten-thousandths is zero and has no sign of its own, so the minus
        // must be written separately or the result would be 0.5000.
        QTest::newRow("minus half") << "-5000" << "-0.5000";
        QTest::newRow("plain") << "12345678" << "1234.5678";
        QTest::newRow("one unit") << "1" << "0.0001";
        QTest::newRow("huge") << "123456789012345678901234" << "12345678901234567890.1234";
    }
    void subtotalText()
    {
        QFETCH(QString, money);
        QFETCH(QString, text);
        // The leading :: selects the free function, because inside the class the test slot of the
        // same name hides it.
        QCOMPARE(::subtotalText(Money(money.toStdString())), text);
    }

    void statementRunningBalance()
    {
        const std::vector<StringMap> rows = {
            row({{"Empresa", "A"}, {"Valor_Debito", "100,00"}, {"Valor_Credito", "0"}}),
            row({{"Empresa", "A"}, {"Valor_Debito", "0"}, {"Valor_Credito", "30"}}),
            row({{"Empresa", "A"}, {"Valor_Debito", "50,5"}}),
        };
        // Debits add and credits subtract: 100, then 100 - 30 = 70, then 70 + 50.5 = 120.5. The
        // third row has no Valor_Credito, which counts as zero.
        const auto result = currentAccountRows(rows);
        QCOMPARE(subtotals(result), (QStringList{"100.0000", "70.0000", "120.5000"}));
        QCOMPARE(result[0].keys().back(), QStringLiteral("Subtotal"));
        QVERIFY(!rows[0].contains("Subtotal")); // copies, not the rows themselves
    }

    void statementCountsBalanceRowsAndCredits()
    {
        const std::vector<StringMap> rows = {
            row({{"Empresa", "A"}, {"Documento", "-1"}, {"Sistema", "1"}, {"Valor_Credito", "0,0001"}}),
            row({{"Empresa", "A"}, {"Documento", "0"}, {"Sistema", "1"}, {"Valor_Debito", "1.000,00"}}),
        };
        // Rows with Sistema set are summed like the others here, also with Documento 0: -0.0001 +
        // 1000 = 999.9999. The debt rows below treat that combination differently.
        QCOMPARE(subtotals(currentAccountRows(rows)), (QStringList{"-0.0001", "999.9999"}));
    }

    // The first row is valid, yet the bad second one makes the whole call throw, so no partial
    // list of subtotals is returned.
    void statementStopsOnAMalformedAmount()
    {
        const std::vector<StringMap> rows = {row({{"Valor_Debito", "10"}}), row({{"Valor_Credito", "1,2,3.4"}})};
        QVERIFY_THROWS_EXCEPTION(MoneyFormatError, currentAccountRows(rows));
    }

    void debtRunningBalance_data()
    {
        QTest::addColumn<QList<QStringList>>("rows"); // Sistema, Documento, Valor_Divida
        QTest::addColumn<QStringList>("expected");
        // The last row has Sistema 1 and Documento 0 and repeats the total of 10 + 5. Adding its
        // 15 would double the balance to 30.
        QTest::newRow("closing row adds nothing")
            << QList<QStringList>{{"", "7", "10"}, {"", "8", "5"}, {"1", "0", "15"}}
            << QStringList{"10.0000", "15.0000", "15.0000"};
        QTest::newRow("opening row adds")
            << QList<QStringList>{{"true", "-1", "20"}, {"", "9", "1,5"}} << QStringList{"20.0000", "21.5000"};
        QTest::newRow("flag compared exactly")
            << QList<QStringList>{{"", "7", "10"}, {"TRUE", "0", "15"}} << QStringList{"10.0000", "25.0000"};
        QTest::newRow("balance row with a non-integer number adds")
            << QList<QStringList>{{"1", "x", "3"}} << QStringList{"3.0000"};
        QTest::newRow("closing row's malformed amount is never read")
            << QList<QStringList>{{"", "7", "10"}, {"1", "0", "not money"}} << QStringList{"10.0000", "10.0000"};
    }
    void debtRunningBalance()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, expected);
        std::vector<StringMap> input;
        for (const QStringList& r : rows) {
            StringMap m{{"Empresa", "A"}, {"Documento", r[1]}, {"Valor_Divida", r[2]}};
            // An empty first entry stands for a row without the Sistema key, not for one holding
            // empty text.
            if (!r[0].isEmpty())
                m.set("Sistema", r[0]);
            input.push_back(m);
        }
        QCOMPARE(subtotals(debtRunningRows(input)), expected);
    }

    void gridAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // An amount that rounds to zero cents is shown as empty text, the same as an exact zero.
        // Half a cent rounds away from zero on both sides, as the next two cases show.
        QTest::newRow("rounds to nothing") << "0,004" << "GB" << "";
        QTest::newRow("half a cent up") << "0,005" << "GB" << "0.01";
        QTest::newRow("negative half a cent") << "-0,005" << "GB" << "-0.01";
        QTest::newRow("grouped") << "1234567,891" << "GB" << "1,234,567.89";
        QTest::newRow("portuguese") << "1234,5" << "PT" << QString::fromUtf8("1\u00a0234,50");
        QTest::newRow("zero") << "0" << "PT" << "";
    }
    void gridAmounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(financialAmount(text, language), expected);
    }

    void absentGridAmountIsEmpty() { QCOMPARE(financialAmount(std::nullopt, QStringLiteral("GB")), QString()); }
};

QTEST_APPLESS_MAIN(TestCurrentAccountRows)
#include "test_current_account_rows.moc"
