/*
 * Tries matchesTransportIdentifiers on a single row: the transport document and the transport
 * number are separate filters, an empty or blank one lets the row through, and both have to hold.
 * Each table row builds its own StringMap, so nothing carries over from one to the next.
 */
#include "transports/transport_search.h"

#include <QTest>

class TestTransportSearch : public QObject {
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("agenda");    // "<absent>" for none
        QTest::addColumn<QString>("document");  // Guia_Transporte, "<absent>" for none
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("match");
        QTest::newRow("empty filters pass") << "24001" << "GT-77" << "" << "" << true;
        QTest::newRow("empty filters pass a bare row") << "<absent>" << "<absent>" << "  " << " " << true;
        QTest::newRow("number inside") << "24001" << "" << "" << "400" << true;
        QTest::newRow("hash and spaces stripped") << "24001" << "" << "" << "  #  24001 " << true;
        // One hash goes and "#24001" is left, which 24001 doesn't contain.
        QTest::newRow("only one hash stripped") << "24001" << "" << "" << "##24001" << false;
        QTest::newRow("number missing") << "24001" << "" << "" << "24002" << false;
        QTest::newRow("number on a row without Agenda") << "<absent>" << "" << "" << "1" << false;
        QTest::newRow("document in any case") << "24001" << "GT-Porto-77" << " porto-7 " << "" << true;
        QTest::newRow("document missing") << "24001" << "GT-77" << "lisboa" << "" << false;
        QTest::newRow("document filter on a row without one") << "24001" << "<absent>" << "gt" << "" << false;
        QTest::newRow("both must hold") << "24001" << "GT-77" << "gt" << "24009" << false;
        QTest::newRow("both hold") << "24001" << "GT-77" << "gt" << "#2400" << true;
    }
    void matches()
    {
        QFETCH(QString, agenda);
        QFETCH(QString, document);
        QFETCH(QString, guide);
        QFETCH(QString, number);
        QFETCH(bool, match);
        StringMap row{{"Estado", "F"}};
        // The marker leaves the key out altogether, which differs from a key with an empty value.
        // An empty filter passes such a row, a filled-in one refuses it.
        if (agenda != QLatin1String("<absent>"))
            row.set("Agenda", agenda);
        if (document != QLatin1String("<absent>"))
            row.set("Guia_Transporte", document);
        QCOMPARE(matchesTransportIdentifiers(row, guide, number), match);
    }
};

// The function under test works on strings alone, so no application object is created.
QTEST_APPLESS_MAIN(TestTransportSearch)
#include "test_transport_search.moc"
