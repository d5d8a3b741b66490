/*
 * Checks that rows made by a RowBlockBuilder behave like ordinary StringMaps. Each test starts
 * rows, fills them through the index that startRow or addRow returned, and calls take, which hands
 * over the finished rows at those same indexes. From there the tests compare them with maps built
 * directly, change them, copy them, or let the builder go out of scope. Trimming, field order,
 * repeated fields and very large inputs are covered on the way.
 */
#include "core/row_block_builder.h"
#include "core/string_map.h"

#include <QTest>
#include <string>

// Lets std::string be a column of test data, so the builder gets the raw UTF-8 bytes and not a
// text Qt has already decoded.
Q_DECLARE_METATYPE(std::string)

// Rows read from a reply keep their texts in one shared block; they must read,
// compare and change exactly like maps that own their texts.
class TestRowBlock : public QObject {
    Q_OBJECT

private slots:
    void textsAreStoredTrimmedAsQStringTrims_data()
    {
        QTest::addColumn<std::string>("utf8");
        QTest::newRow("plain") << std::string("Vigo");
        QTest::newRow("ASCII spaces around") << std::string(" \t\r\n Vigo \n");
        QTest::newRow("only spaces") << std::string("   ");
        QTest::newRow("empty") << std::string();
        QTest::newRow("accented") << std::string("Pedreira São João — Braga");
        // The bytes are U+00A0 and U+3000. QString::trimmed removes both, so trimming only ASCII
        // spaces would fail here.
        QTest::newRow("no-break and ideographic spaces") << std::string("\xC2\xA0" "Lugo\xE3\x80\x80");
        // QString::fromUtf8 drops a byte order mark at the start, so the builder has to drop it
        // too.
        QTest::newRow("byte order mark at the start") << std::string("\xEF\xBB\xBF" "x");
        // The truck takes four bytes in UTF-8 and a surrogate pair in UTF-16, so the two lengths
        // differ by more than for accented letters.
        QTest::newRow("outside the BMP") << std::string(" \xF0\x9F\x9A\x9A camião ");
        QTest::newRow("inner spaces kept") << std::string("a  b\tc");
        // Inside the text the mark is an ordinary character and stays. The literal is split
        // because b is a hex digit and would otherwise be read as part of the last escape.
        QTest::newRow("byte order mark inside") << std::string("a\xEF\xBB\xBF" "b");
    }
    void textsAreStoredTrimmedAsQStringTrims()
    {
        QFETCH(std::string, utf8);
        RowBlockBuilder builder;
        const std::size_t row = builder.startRow();
        // The same text goes in twice, once as UTF-8 and once as UTF-16, since set takes both and
        // they must store the same result.
        builder.set(row, "Nome", utf8);
        // The viewed QString is gone at the end of this statement, so set has to copy the
        // characters and not keep the view.
        builder.set(row, "Copia", QStringView(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
        const std::vector<StringMap> rows = builder.take();
        // Qt itself works out the expected text, so the test holds the builder to QString's own
        // rules.
        const QString expected = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).trimmed();
        QCOMPARE(rows.at(0).value(QStringLiteral("Nome")), std::optional<QString>(expected));
        QCOMPARE(rows.at(0).value(QStringLiteral("Copia")), std::optional<QString>(expected));
    }

    void aRowFilledAfterLaterRowsKeepsItsFieldsInOrder()
    {
        // Rows nested in a sibling start before the outer row is complete.
        RowBlockBuilder builder;
        const std::size_t outer = builder.startRow();
        builder.set(outer, "P", std::string_view("1"));
        builder.set(outer, "D", std::string_view("x"));
        const std::size_t inner = builder.startRow();
        builder.set(inner, "P", std::string_view("2"));
        // The outer row goes on after the inner one has begun, so a row's fields cannot be assumed
        // to lie next to each other in the order of the calls.
        builder.set(outer, "E", std::string_view("y"));
        builder.set(inner, "D", std::string_view("z"));
        builder.set(outer, "D", std::string_view("x2")); // a repeated field keeps its place
        const std::vector<StringMap> rows = builder.take();
        QCOMPARE(rows.at(0), (StringMap{{"P", "1"}, {"D", "x2"}, {"E", "y"}}));
        QCOMPARE(rows.at(1), (StringMap{{"P", "2"}, {"D", "z"}}));
        // Names the order outright: D stays second although its value was written last.
        QCOMPARE(rows.at(0).keys(), (std::vector<QString>{"P", "D", "E"}));
    }

    void aRepeatedFieldKeepsItsPlaceAmongManyKeys()
    {
        // Past the first 64 names a row's keys are searched, not looked up.
        RowBlockBuilder builder;
        const std::size_t row = builder.startRow();
        StringMap expected;
        // 70 names pass the limit of 64 by six: K0 to K63 fall before it, K64 to K69 after it.
        for (int i = 0; i < 70; ++i) {
            const std::string key = "K" + std::to_string(i);
            builder.set(row, key, std::string_view("first"));
            expected.set(QString::fromStdString(key), QStringLiteral("first"));
        }
        // One repeat on each side of the limit: K3 is among the first 64 names, K67 is not.
        builder.set(row, "K3", std::string_view("again"));
        builder.set(row, "K67", std::string_view("again"));
        expected.set(QStringLiteral("K3"), QStringLiteral("again"));
        expected.set(QStringLiteral("K67"), QStringLiteral("again"));
        const std::vector<StringMap> rows = builder.take();
        // A repeat that was appended instead of replaced would make this 72.
        QCOMPARE(rows.at(0).size(), std::size_t(70));
        QCOMPARE(rows.at(0), expected);
    }

    void hostileShapesAreReadInOnePass()
    {
        // A reply may hold a row with 200,000 different names, or a row that
        // takes a field after each of 150,000 nested rows. Either must read in
        // time that grows with its size, not with its square (which would
        // take minutes here), and read right.
        RowBlockBuilder wide;
        const std::size_t row = wide.startRow();
        for (int i = 0; i < 200000; ++i)
            wide.set(row, "N" + std::to_string(i), std::to_string(i));
        // Repeats a name from deep in the row, so finding it must be quick and must not move it:
        // counting from zero, it stays at place 150000.
        wide.set(row, "N150000", std::string_view("again"));
        // Copies the row out of a list that is gone after this statement; the copy has to keep its
        // texts alive by itself.
        const StringMap read = wide.take().at(0);
        QCOMPARE(read.size(), std::size_t(200000));
        QCOMPARE(read.keyAt(150000), QStringLiteral("N150000"));
        QCOMPARE(read.value(QStringLiteral("N150000")), std::optional<QString>(QStringLiteral("again")));
        QCOMPARE(read.value(QStringLiteral("N199999")), std::optional<QString>(QStringLiteral("199999")));

        RowBlockBuilder nested;
        const std::size_t outer = nested.startRow();
        nested.set(outer, "P", std::string_view("outer"));
        // Each turn starts a new row and then returns to the outer one, so the outer row's fields
        // end up spread among all the nested rows.
        for (int i = 0; i < 150000; ++i) {
            const std::size_t inner = nested.startRow();
            nested.set(inner, "P", std::to_string(i));
            nested.set(outer, "D" + std::to_string(i), std::to_string(i));
        }
        nested.set(outer, "D7", std::string_view("again"));
        const std::vector<StringMap> rows = nested.take();
        QCOMPARE(rows.size(), std::size_t(150001));
        // P and the 150,000 D fields; the repeated D7 adds none.
        QCOMPARE(rows[0].size(), std::size_t(150001));
        // P is at place 0 and D0 at place 1, which puts D7 at place 8.
        QCOMPARE(rows[0].keyAt(8), QStringLiteral("D7"));
        QCOMPARE(rows[0].value(QStringLiteral("D7")), std::optional<QString>(QStringLiteral("again")));
        QCOMPARE(rows[0].value(QStringLiteral("D149999")), std::optional<QString>(QStringLiteral("149999")));
        // Row 0 is the outer one, so the nested row for i is row i + 1, and the last holds 149999.
        QCOMPARE(rows[150000], (StringMap{{"P", "149999"}}));
    }

    void manyRowsSurviveTheBlockGrowing()
    {
        RowBlockBuilder builder;
        for (int i = 0; i < 20000; ++i) {
            const std::size_t row = builder.startRow();
            const std::string number = std::to_string(i);
            builder.set(row, "Agenda", number);
            // The spaces at both ends are to be trimmed, while the dash takes several bytes. A
            // wrong offset or length would show up in the text read back.
            builder.set(row, "Nome", "  Obra " + number + " — Vigo  ");
        }
        const std::vector<StringMap> rows = builder.take();
        QCOMPARE(rows.size(), std::size_t(20000));
        // The first and last rows and some between: texts written early must still read right
        // after thousands of later ones were added.
        for (int i : {0, 1, 4095, 12345, 19999}) {
            QCOMPARE(rows.at(std::size_t(i)).value(QStringLiteral("Agenda")), std::optional<QString>(QString::number(i)));
            QCOMPARE(rows.at(std::size_t(i)).value(QStringLiteral("Nome")),
                     std::optional<QString>(QStringLiteral("Obra %1 — Vigo").arg(i)));
        }
    }

    void changingARowLeavesTheOtherRowsAndCopiesAlone()
    {
        RowBlockBuilder builder;
        for (const char* number : {"7", "8"}) {
            const std::size_t row = builder.startRow();
            builder.set(row, "Documento", std::string_view(number));
            builder.set(row, "Descricao", std::string_view("Fatura"));
        }
        std::vector<StringMap> rows = builder.take();
        // Copied before the changes below, so it shows whether a change leaks into a row that
        // shares the same texts.
        const StringMap before = rows[0];

        rows[0].set(QStringLiteral("Descricao"), QStringLiteral("Saldo inicial")); // a field of the block
        rows[0].set(QStringLiteral("Subtotal"), QStringLiteral("10,00"));          // a new field
        QCOMPARE(rows[0], (StringMap{{"Documento", "7"}, {"Descricao", "Saldo inicial"}, {"Subtotal", "10,00"}}));
        QCOMPARE(before, (StringMap{{"Documento", "7"}, {"Descricao", "Fatura"}}));
        // Comes from the same block as row 0 and must not see its new Descricao or Subtotal.
        QCOMPARE(rows[1], (StringMap{{"Documento", "8"}, {"Descricao", "Fatura"}}));

        rows[1].set(QStringLiteral("Subtotal"), QStringLiteral("3,00"));
        // A field added later goes behind the fields that came from the block.
        QCOMPARE(rows[1].keys(), (std::vector<QString>{"Documento", "Descricao", "Subtotal"}));
        QCOMPARE(rows[1].value(QStringLiteral("Descricao")), std::optional<QString>(QStringLiteral("Fatura")));
    }

    void aCopiedRowKeepsItsTextsAsTheyAre()
    {
        // The spaces around 7 are there on purpose: set would trim them, but addRow must carry
        // them over.
        StringMap owned{{"Documento", " 7 "}, {"Valor", "10,00"}};
        RowBlockBuilder builder;
        const std::size_t copy = builder.addRow(owned);
        // Replaces Valor in its place and keeps the leading space, which set would remove.
        builder.setExact(copy, QStringLiteral("Valor"), u" 12,00");
        builder.setExact(copy, QStringLiteral("Subtotal"), u"12.0000");
        const std::vector<StringMap> rows = builder.take();
        QCOMPARE(rows.at(0), (StringMap{{"Documento", " 7 "}, {"Valor", " 12,00"}, {"Subtotal", "12.0000"}}));
    }

    void rowsOutliveTheListAndTheBuilder()
    {
        // Declared outside the inner scope, so it is read after both the list and the builder have
        // been destroyed.
        StringMap kept;
        {
            RowBlockBuilder builder;
            const std::size_t row = builder.startRow();
            builder.set(row, "Guia", std::string_view("GT 26/1"));
            std::vector<StringMap> rows = builder.take();
            kept = rows[0];
            // The builder starts a new block for its next list.
            const std::size_t next = builder.startRow();
            builder.set(next, "Guia", std::string_view("other"));
            // take left the builder ready for use: the new list starts again at row 0, without the
            // row handed over before.
            QCOMPARE(builder.take().at(0).value(QStringLiteral("Guia")), std::optional<QString>(QStringLiteral("other")));
        }
        QCOMPARE(kept.value(QStringLiteral("Guia")), std::optional<QString>(QStringLiteral("GT 26/1")));
        QVERIFY(!kept.contains(QStringLiteral("Nome")));
        // Walks the row as key and value pairs, so iteration is checked as well as lookup by name.
        std::vector<std::pair<QString, QString>> seen;
        for (const auto& [key, value] : kept)
            seen.emplace_back(key, value);
        QCOMPARE(seen, (std::vector<std::pair<QString, QString>>{{"Guia", "GT 26/1"}}));
    }

    void absentAndEmptyStayDifferent()
    {
        RowBlockBuilder builder;
        const std::size_t row = builder.startRow();
        builder.set(row, "Vazio", std::string_view("  "));
        const StringMap read = builder.take().at(0);
        // Trimming leaves nothing, but the field is still there with an empty text; it is not
        // dropped.
        QCOMPARE(read.value(QStringLiteral("Vazio")), std::optional<QString>(QString()));
        QCOMPARE(read.value(QStringLiteral("Outro")), std::nullopt);
        // The fallback stands in for a field that is absent.
        QCOMPARE(read.valueOr(QStringLiteral("Outro"), QStringLiteral("-")), QStringLiteral("-"));
        QVERIFY(read != (StringMap{}));
    }
};

QTEST_GUILESS_MAIN(TestRowBlock)
#include "test_row_block.moc"
