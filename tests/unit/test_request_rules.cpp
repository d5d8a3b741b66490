/*
 * Pins the small rules behind a request form: the next working day, the date format and the number
 * of shipments. The number of shipments is guarded twice, by an input filter that refuses an edit
 * and by a validation that says what is wrong. The two are tested apart because they do not accept
 * the same texts.
 */
#include "core/request_texts.h"
#include "requests/freight_count.h"
#include "requests/request_form.h"

#include <QTest>
#include <QValidator>
#include <memory>

class TestRequestRules : public QObject {
    Q_OBJECT

private slots:
    void nextWorkingDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("Monday") << QDate(2025, 3, 3) << QDate(2025, 3, 4);
        QTest::newRow("Thursday") << QDate(2025, 3, 6) << QDate(2025, 3, 7);
        // Friday moves three days ahead, Saturday two and Sunday one, so all three give Monday the
        // 10th.
        QTest::newRow("Friday") << QDate(2025, 3, 7) << QDate(2025, 3, 10);
        QTest::newRow("Saturday") << QDate(2025, 3, 8) << QDate(2025, 3, 10);
        QTest::newRow("Sunday") << QDate(2025, 3, 9) << QDate(2025, 3, 10);
        // Only weekends are skipped: 1 January is expected although it is a public holiday.
        QTest::newRow("31 December, a Wednesday") << QDate(2025, 12, 31) << QDate(2026, 1, 1);
        QTest::newRow("end of a leap February") << QDate(2024, 2, 28) << QDate(2024, 2, 29);
    }
    void nextWorkingDay()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, expected);
        // The leading colons are needed, as the test method of the same name hides the free
        // function.
        QCOMPARE(::nextWorkingDay(today), expected);
    }

    void dateTextPadsEveryPart()
    {
        QCOMPARE(dateText(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
        // A three-digit year is filled up to four digits.
        QCOMPARE(dateText(QDate(987, 11, 20)), QStringLiteral("0987-11-20"));
    }

    void freightCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: valid
        const QString integer = QStringLiteral("Enter a whole number.");
        const QString positive = QStringLiteral("Enter a value greater than zero.");
        const QString range = QStringLiteral("Number of shipments: 1–99");
        QTest::newRow("one") << "1" << "";
        QTest::newRow("spaces around") << " 7 " << "";
        QTest::newRow("ninety-nine") << "99" << "";
        QTest::newRow("leading zero") << "07" << "";
        QTest::newRow("hundred") << "100" << range;
        QTest::newRow("draft with 120") << "120" << range;
        // Too large for a 64-bit integer, yet still a whole number: overflow must give the range
        // message, not the one for text that is no number.
        QTest::newRow("huge") << "123456789012345678901234567890" << range;
        QTest::newRow("zero") << "0" << positive;
        QTest::newRow("negative") << "-1" << positive;
        QTest::newRow("empty") << "" << integer;
        QTest::newRow("decimal") << "1.5" << integer;
        QTest::newRow("word") << "two" << integer;
    }
    void freightCount()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const std::optional<QString> result = FreightCount::validate(text, RequestTexts(QStringLiteral("GB")));
        // No error becomes an empty text, to match the column.
        QCOMPARE(result.value_or(QString()), error);
    }

    void freightInputTakesOnlyOneOrTwoDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The field can be cleared while typing, though validate refuses an empty text.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("one digit") << "5" << true;
        QTest::newRow("two digits") << "42" << true;
        QTest::newRow("third digit") << "420" << false;
        QTest::newRow("letter") << "4a" << false;
        QTest::newRow("sign") << "-4" << false;
        // Stricter than validate, which takes spaces around the number.
        QTest::newRow("space") << " 4" << false;
    }
    void freightInputTakesOnlyOneOrTwoDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QObject owner;
        QValidator* filter = FreightCount::inputFormatter(&owner);
        // QValidator takes the cursor position by reference, so it needs a variable.
        int position = int(text.size());
        // Anything short of Invalid would let the edit stand while typing.
        QCOMPARE(filter->validate(text, position), accepted ? QValidator::Acceptable : QValidator::Invalid);
    }
};

QTEST_APPLESS_MAIN(TestRequestRules)
#include "test_request_rules.moc"
