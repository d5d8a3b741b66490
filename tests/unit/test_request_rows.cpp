/*
 * Pins how one row of a reply becomes a status text, a list of offered actions and an entry in the
 * drafts or confirmed list. Rows and expected results are written as compact text, so a case fits
 * on one line. The status and action tests hand single rows to RequestRows; the list test loads
 * the shared replyRows into a RequestListModel, sets a filter and reads back the visible Pedido
 * numbers.
 */
#include "core/client_texts.h"
#include "requests/request_list_model.h"
#include "requests/request_rows.h"

#include <QTest>

namespace {

// "Key=value|Key=value" as a row, in that order.
StringMap rowOf(const QString& text)
{
    StringMap row;
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a later one stays in the value. A piece without one
        // gives -1, and left(-1) and mid(0) then both return the whole piece, as key and as value.
        // Nothing is trimmed here, which lets cases carry stray spaces.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        row.set(pair.left(equals), pair.mid(equals + 1));
    }
    return row;
}

// Joins in the order given, so a comparison also checks the order of the actions. No actions give
// an empty text.
QString actionNames(const std::vector<RequestRows::Action>& actions)
{
    QStringList names;
    for (const auto action : actions) {
        switch (action) {
        case RequestRows::Action::continueDraft:
            names << "continue";
            break;
        case RequestRows::Action::cancel:
            names << "cancel";
            break;
        case RequestRows::Action::view:
            names << "view";
            break;
        }
    }
    return names.join(',');
}

// Requests of every kind, in the service's order.
const QStringList replyRows{
    "Pedido=101|Marcado=0|Validado=0|Rejeitado=0|Agenda=0|Nome_Origem=Pedreira Norte|Guia_Transporte=",
    "Pedido=102|Marcado=1|Agenda=4123|Guia_Transporte=GT-77a|Nome_Origem=Armazém Sul",
    "Pedido=103|Marcado=true|Rejeitado=1|Agenda=12|Guia_Transporte=GT-9",
    "Pedido=104|Marcado=TRUE |Agenda=0|Guia_Transporte=gt-9b",
    "Pedido=105|Validado=1",
    "Pedido=106|Agenda=abc|Tipo_Carga_Descricao=Granito",
};

} // namespace

class TestRequestRows : public QObject {
    Q_OBJECT

private slots:
    void statusTakesTheFirstRuleThatHolds_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("status");
        // Each of the other fields would give a status of its own; Rejeitado still decides.
        QTest::newRow("rejected before everything") << "Rejeitado=1|Validado=1|Marcado=1|Agenda=7" << "Rejected";
        QTest::newRow("rejected, word in any case") << "Rejeitado= True" << "Rejected";
        QTest::newRow("validated without a transport") << "Validado=true|Agenda=0" << "Registered";
        QTest::newRow("transport number, no flags") << "Agenda=5" << "Registered";
        // Reads as the number 7, which is above zero.
        QTest::newRow("transport number with zeros in front") << "Agenda=007" << "Registered";
        QTest::newRow("Agenda 0 is a draft") << "Agenda=0" << "Draft";
        QTest::newRow("Agenda abc is a draft") << "Agenda=abc" << "Draft";
        QTest::newRow("no Agenda is a draft") << "Pedido=9" << "Draft";
        QTest::newRow("flags that are not true") << "Marcado=yes|Validado=0|Rejeitado=false" << "Draft";
        QTest::newRow("submitted, TRUE and a space") << "Marcado=TRUE |Agenda=0" << "Requested";
        // -3 does not count as a transport number, so Marcado decides.
        QTest::newRow("submitted with a negative number") << "Marcado=1|Agenda=-3" << "Requested";
    }
    void statusTakesTheFirstRuleThatHolds()
    {
        QFETCH(QString, row);
        QFETCH(QString, status);
        // Goes through the GB wording, so a changed text fails here as well as a changed rule.
        QCOMPARE(ClientTexts("GB")[RequestRows::statusKey(rowOf(row))], status);
    }

    void actionsFollowTheViewAndTheRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("showDrafts");
        QTest::addColumn<QString>("actions");
        QTest::newRow("draft in the drafts view") << "Agenda=0" << true << "continue,cancel";
        QTest::newRow("registered in the drafts view") << "Agenda=5" << true << "view";
        QTest::newRow("confirmed with a transport") << "Marcado=1|Agenda=12" << false << "view";
        QTest::newRow("confirmed without a transport") << "Marcado=1|Agenda=0" << false << "";
        // Validado alone is enough for the status Registered, but not for the view action, which
        // the cases above give only with a transport number.
        QTest::newRow("validated, no number") << "Validado=1" << false << "";
    }
    void actionsFollowTheViewAndTheRow()
    {
        QFETCH(QString, row);
        QFETCH(bool, showDrafts);
        QFETCH(QString, actions);
        QCOMPARE(actionNames(RequestRows::actions(rowOf(row), showDrafts)), actions);
    }

    void theViewAndTheFiltersChooseTheRows_data()
    {
        QTest::addColumn<bool>("showDrafts");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("drafts") << true << "" << "" << "" << QStringList{"101", "106"};
        QTest::newRow("confirmed never shows a rejected one") << false << "" << "" << "" << QStringList{"102", "104"};
        // The hash and the space are dropped, and 12 is looked for anywhere in the number. Row 103
        // has exactly 12 but is rejected, so it stays out.
        QTest::newRow("hash, space and 12 inside 4123") << false << "" << "# 12" << "" << QStringList{"102"};
        QTest::newRow("number not found") << false << "" << "999" << "" << QStringList{};
        QTest::newRow("document in any case") << false << "" << "" << "GT-9" << QStringList{"104"};
        // Both filters must hold: gt alone would fit 102 and 104, while 41 fits only 102.
        QTest::newRow("number and document together") << false << "" << "41" << "gt" << QStringList{"102"};
        QTest::newRow("free text in a flag") << false << "true" << "" << "" << QStringList{"104"};
        QTest::newRow("free text in a number") << false << "4123" << "" << "" << QStringList{"102"};
        // The values are searched as one text in row order: the 0 of Agenda, a space, then
        // Pedreira Norte, in any case.
        QTest::newRow("free text across two values") << true << "0 pedreira" << "" << "" << QStringList{"101"};
        QTest::newRow("free text in a draft's value") << true << "abc" << "" << "" << QStringList{"106"};
        // Neither draft has 999 in its number, yet both stay.
        QTest::newRow("drafts view has no number filter") << true << "" << "999" << "" << QStringList{"101", "106"};
    }
    void theViewAndTheFiltersChooseTheRows()
    {
        QFETCH(bool, showDrafts);
        QFETCH(QString, query);
        QFETCH(QString, number);
        QFETCH(QString, guide);
        QFETCH(QStringList, shown);
        RequestListModel model(showDrafts);
        std::vector<StringMap> rows;
        for (const QString& row : replyRows)
            rows.push_back(rowOf(row));
        model.setRows(rows);
        // Three texts in a row: swapping query, number and guide would still compile.
        model.setFilter({query, number, guide});
        QStringList numbers;
        for (int i = 0; i < model.rowCount(); ++i)
            numbers << model.row(i).valueOr("Pedido", QString());
        QCOMPARE(numbers, shown);
        // Filtering hides rows without dropping them, so allRows still holds all six.
        QCOMPARE(int(model.allRows().size()), replyRows.size());
    }
};

QTEST_APPLESS_MAIN(TestRequestRows)
#include "test_request_rows.moc"
