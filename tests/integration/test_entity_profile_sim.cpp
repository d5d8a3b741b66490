/*
 * Reads, edits and sends a profile through the page's own widgets while a separate simulator
 * process answers. The process starts once for the class, and the test signs in, hands the session
 * to the page and works on widgets found by name. The steps build on each other, because the
 * simulator keeps the accepted request and the last checks need it.
 */
#include "find_named.h"
#include "platform_fixture.h"
#include "profile/entity_profile_page.h"
#include "simulator_process.h"
#include "wait_for.h"
#include "widgets/message_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

// The profile page against the platform simulator: the demo company's profile
// is read, a change with markup characters and accented letters is accepted,
// and the profile then stays pending.
class TestEntityProfileSim : public QObject {
    Q_OBJECT

    QProcess simulator;
    QUrl address;

private slots:
    void initTestCase()
    {
        // A failed start gives an empty address; failing here makes Qt Test skip the test itself.
        const QString started = startSimulator(simulator, QStringLiteral(SIMULATOR_EXECUTABLE), QStringLiteral("s3cret!"));
        QVERIFY(!started.isEmpty());
        address = QUrl(started + QStringLiteral("/service.asmx"));
    }

    void cleanupTestCase()
    {
        simulator.terminate();
        // Waits so that the QProcess is not destroyed while its program still runs.
        simulator.waitForFinished();
    }

    void proposesAChangeThatTheSimulatorAccepts()
    {
        PlatformFixture fixture;
        // Set after the fixture is made, so the simulator's address is the one in force at login.
        ApiEndpoint::current().set(address);
        StringMap session = Test::waitFor(CustomerSoap().login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                              QStringLiteral("s3cret!")));
        session.set(QStringLiteral("Lingua"), QStringLiteral("GB"));

        EntityProfilePage page(session, [] {});
        page.resize(800, 1400);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
        QVERIFY2(!page.error(), qPrintable(page.error().value_or(QString())));
        QCOMPARE(findNamed<QLabel>(page, "profile-name")->text(), QStringLiteral("Granitos do Norte, Lda."));
        QVERIFY(page.editable());
        // The demo data carries markup characters of its own; they arrive as text.
        QCOMPARE(findNamed<QLineEdit>(page, "a:17:Morada2")->text(), QStringLiteral("Pavilhão 2 <cais B> & armazém"));
        QCOMPARE(findNamed<QLineEdit>(page, "c:302:name")->text(), QStringLiteral("Expedição & Cargas"));
        // The right to edit is also held per address: 18 stays read-only on an editable page.
        QVERIFY(findNamed<QLineEdit>(page, "a:18:Morada1")->isReadOnly());

        auto* street = findNamed<QLineEdit>(page, "a:17:Morada1");
        street->setFocus();
        // With the old text selected, the first typed character replaces it.
        street->selectAll();
        const QString typed = QStringLiteral("Rua & <Filhos> São João");
        // Goes by code points and sends each as the text of a key event, so accented letters need
        // no key code.
        for (const char32_t c : typed.toUcs4())
            QTest::sendKeyEvent(QTest::Click, street, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
        QTest::mouseClick(findNamed<QPushButton>(page, "profile-send"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(findNamed<MessageBar>(page, "profile-message")->text(),
                                  QStringLiteral("Request sent for approval."), 10000);
        // The message can show before the page is idle again, so this wait comes before the next
        // click.
        QTRY_VERIFY(!page.isBusy());
        QVERIFY(findNamed<QLabel>(page, "profile-pending")->isVisible());

        // The simulator now reports the request as pending and refuses another.
        QTest::mouseClick(findNamed<QToolButton>(page, "profile-refresh"), Qt::LeftButton);
        // Relies on the click making the page busy at once; otherwise the wait would pass with the
        // old profile.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
        QVERIFY(page.profile() && page.profile()->pending);
        QVERIFY(!page.editable());
        QVERIFY(findNamed<QLabel>(page, "profile-pending")->isVisible());
    }
};

QTEST_MAIN(TestEntityProfileSim)
#include "test_entity_profile_sim.moc"
