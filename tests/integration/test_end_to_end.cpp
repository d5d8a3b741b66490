#include "service/api_endpoint.h"
#include "service/transport_service.h"
#include "simulator_process.h"
#include "app_environment.h"
#include "virtual_display.h"
#include "wait_for.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Starts the platform simulator and the real Vardeno executable on a virtual X
// display, and signs in through the window with real key presses.
class TestEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    VirtualDisplay display;
    QProcess app;
    QProcess simulator;
    QString simulatorAddress;
    QByteArray appErrors;
    QByteArray signedInWindow;

    void startApp()
    {
        QProcessEnvironment environment = appEnvironment(display.environment(), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("VARDENO_SETTINGS_FILE"), home.path() + QStringLiteral("/Vardeno.conf"));
        environment.insert(QStringLiteral("VARDENO_DEFAULT_HOST"), simulatorAddress);
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(VARDENO_EXECUTABLE), {});
    }

private slots:
    void initTestCase()
    {
        if (!VirtualDisplay::available())
            QSKIP("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        QVERIFY(home.isValid());
        connect(&app, &QProcess::readyReadStandardError, this, [this] { appErrors += app.readAllStandardError(); });
        QVERIFY(display.start());
        simulatorAddress = startSimulator(simulator, QStringLiteral(SIMULATOR_EXECUTABLE), QStringLiteral("s3cret!"));
        QVERIFY(!simulatorAddress.isEmpty());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && !appErrors.isEmpty())
            qWarning("Vardeno wrote:\n%s", appErrors.constData());
    }

    void cleanupTestCase()
    {
        app.kill();
        app.waitForFinished(5000);
        VirtualDisplay::stop(simulator);
        display.stop();
    }

    void signsInThroughTheWindow()
    {
        // The app gets a second chance when it ends before its window shows (a display
        // connection refused under load), and each attempt has its own deadline.
        QByteArray window;
        for (int attempt = 0; attempt < 2 && window.isEmpty(); ++attempt) {
            startApp();
            QVERIFY(app.waitForStarted(10000));
            window = display.waitForWindow(app, 30000);
            if (window.isEmpty()) {
                app.kill();
                app.waitForFinished(5000);
            }
        }
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");

        // The window opens with the password field focused; Shift+Tab reaches the user field.
        QTest::qWait(800);
        QVERIFY(display.key(QStringLiteral("shift+Tab")));
        QVERIFY(display.type(QStringLiteral("ana.lopes@granitos-norte.example")));
        QVERIFY(display.key(QStringLiteral("Tab")));
        QVERIFY(display.type(QStringLiteral("s3cret!")));
        QVERIFY(display.key(QStringLiteral("Return")));

        // A successful sign-in stores the user name, and never the password.
        const QString file = home.path() + QStringLiteral("/Vardeno.conf");
        QTRY_VERIFY_WITH_TIMEOUT(QSettings(file, QSettings::IniFormat).value(QStringLiteral("user")).toString()
                                     == QLatin1String("ana.lopes@granitos-norte.example"),
                                 30000);
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("s3cret"));
        QCOMPARE(app.state(), QProcess::Running);
        QVERIFY(!appErrors.contains("s3cret"));
        signedInWindow = window;
    }

    void changesThePasswordThroughTheWindow()
    {
        if (signedInWindow.isEmpty())
            QSKIP("needs the signed-in window of the test before");
        // Settings in the menu, then its password entry (positions in the default window size).
        QVERIFY(display.click(signedInWindow, 90, 494));
        QTest::qWait(800);
        QVERIFY(display.click(signedInWindow, 300, 106));
        QTest::qWait(800);
        // The page opens with the current password focused.
        QVERIFY(display.type(QStringLiteral("s3cret!")));
        QVERIFY(display.key(QStringLiteral("Return")));
        QVERIFY(display.type(QStringLiteral("n3w-Passw0rd")));
        QVERIFY(display.key(QStringLiteral("Return")));
        QVERIFY(display.type(QStringLiteral("n3w-Passw0rd")));
        QVERIFY(display.key(QStringLiteral("Return")));

        // The platform takes the new password...
        ApiEndpoint::current().set(QUrl(simulatorAddress + QStringLiteral("/service.asmx")));
        const QString email = QStringLiteral("ana.lopes@granitos-norte.example");
        QTRY_VERIFY_WITH_TIMEOUT(Test::errorOf(TransportService::login(email, QStringLiteral("n3w-Passw0rd")))
                                     == QLatin1String("<success>"),
                                 20000);
        QCOMPARE(Test::errorOf(TransportService::login(email, QStringLiteral("s3cret!"))),
                 QStringLiteral("Utilizador ou senha inválidos."));
        // ...and neither password is in the settings file or anything the app wrote.
        QFile settings(home.path() + QStringLiteral("/Vardeno.conf"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray stored = settings.readAll();
        QVERIFY(!stored.contains("s3cret") && !stored.contains("n3w-Passw0rd"));
        QVERIFY(!appErrors.contains("s3cret") && !appErrors.contains("n3w-Passw0rd"));
        QCOMPARE(app.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
