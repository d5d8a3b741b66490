// A password change against the platform simulator running in this process:
// the new password signs in afterwards, the old one no longer does, and the
// remembered password follows.

#include "service/config.h"
#include "account/password_page.h"
#include "simulated_platform.h"
#include "service/transport_service.h"
#include "wait_for.h"

#include <QLineEdit>
#include <QTest>

// Each test signs in to a platform of its own, types the current password into password-0 and the
// new one into password-1 and password-2, and waits for save() to end. What the page reports is
// then checked against the platform itself by signing in again. Both tests start from the password
// demo-7, so they need the new platform that init() makes each time.
class TestPasswordJourney : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;

private slots:
    void init()
    {
        world = std::make_unique<SimulatedPlatform>();
        // When this fails, Qt Test skips the test function and records the failure here.
        QVERIFY(world->started);
    }

    void cleanup()
    {
        world.reset();
    }

    void theNewPasswordSignsInNext()
    {
        const QString email = QStringLiteral("ana.lopes@granitos-norte.example");
        const StringMap session = Test::waitFor(TransportService::login(email, QStringLiteral("demo-7")));
        // The old password goes into the store first, so the check after save() shows the entry
        // being replaced by granito-2027.
        world->fixture.store->entries.insert(Config::passwordKey(), QStringLiteral("demo-7"));

        PasswordPage page(session, QStringLiteral("pt-PT"));
        page.show();
        page.findChild<QLineEdit*>(QStringLiteral("password-0"))->setText(QStringLiteral("demo-7"));
        page.findChild<QLineEdit*>(QStringLiteral("password-1"))->setText(QStringLiteral("granito-2027"));
        page.findChild<QLineEdit*>(QStringLiteral("password-2"))->setText(QStringLiteral("granito-2027"));
        Test::waitFor(page.save());
        QVERIFY(page.isDone());
        QCOMPARE(world->fixture.store->entries.value(Config::passwordKey()), QStringLiteral("granito-2027"));

        QCOMPARE(Test::errorOf(TransportService::login(email, QStringLiteral("demo-7"))),
                 QStringLiteral("Utilizador ou senha inválidos."));
        QCOMPARE(Test::waitFor(TransportService::login(email, QStringLiteral("granito-2027"))).value(QStringLiteral("Email")),
                 email);
    }

    void aWrongCurrentPasswordChangesNothing()
    {
        const QString email = QStringLiteral("ana.lopes@granitos-norte.example");
        const StringMap session = Test::waitFor(TransportService::login(email, QStringLiteral("demo-7")));
        PasswordPage page(session, QStringLiteral("en-GB"));
        page.findChild<QLineEdit*>(QStringLiteral("password-0"))->setText(QStringLiteral("not-it"));
        page.findChild<QLineEdit*>(QStringLiteral("password-1"))->setText(QStringLiteral("granito-2027"));
        page.findChild<QLineEdit*>(QStringLiteral("password-2"))->setText(QStringLiteral("granito-2027"));
        Test::waitFor(page.save());
        // An empty message fails here too, since the comparison is with a filled optional.
        QCOMPARE(page.message(), std::optional<int>(PasswordTexts::failed));
        // Signing in with the old password shows that the platform kept it, whatever the page
        // says.
        QVERIFY(Test::waitFor(TransportService::login(email, QStringLiteral("demo-7"))).contains(QStringLiteral("Sessao")));
    }
};

QTEST_MAIN(TestPasswordJourney)
#include "test_password_journey.moc"
