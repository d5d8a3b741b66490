#include "service/api_endpoint.h"
#include "service/transport_service.h"
#include "simulator_process.h"
#include "wait_for.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Starts the platform simulator and the real Vardeno executable on a virtual X
// display, and signs in through the window with real key presses. Every wait is
// bounded, since a loaded machine makes a fresh X server slow to answer.
class TestEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QProcess display;
    QProcess app;
    QProcess simulator;
    QString displayName;
    QString simulatorAddress;
    QByteArray appErrors;
    QByteArray signedInWindow;

    QProcessEnvironment onDisplay() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), displayName);
        return environment;
    }

    // Runs xdotool and answers whether it ended well in time; its output goes to `output`.
    bool xdotool(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess tool;
        tool.setProcessEnvironment(onDisplay());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished(2000);
            return false;
        }
        if (output)
            *output = tool.readAllStandardOutput();
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    QByteArray visibleWindow()
    {
        QByteArray found;
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                 QStringLiteral("^Vardeno$")},
                &found);
        return found.split('\n').value(0).trimmed();
    }

    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    void startApp()
    {
        QProcessEnvironment environment = onDisplay();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("VARDENO_SETTINGS_FILE"), home.path() + QStringLiteral("/Vardeno.conf"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("VARDENO_DEFAULT_HOST"), simulatorAddress);
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(VARDENO_EXECUTABLE), {});
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        QVERIFY(home.isValid());
        connect(&app, &QProcess::readyReadStandardError, this, [this] { appErrors += app.readAllStandardError(); });

        // A display number nobody holds, and a server that answers before the app starts.
        int number = 90 + int(QCoreApplication::applicationPid() % 100);
        while ((QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
               && number < 400)
            ++number;
        displayName = QStringLiteral(":%1").arg(number);
        display.start(QStringLiteral("Xvfb"), {displayName, QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(display.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(display.state() == QProcess::Running
                                     && xdotool({QStringLiteral("getdisplaygeometry")}),
                                 30000);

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
        stop(simulator);
        stop(display);
    }

    void signsInThroughTheWindow()
    {
        // The app gets a second chance when it ends before its window shows (a display
        // connection refused under load), and each attempt has its own deadline.
        QByteArray window;
        for (int attempt = 0; attempt < 2 && window.isEmpty(); ++attempt) {
            startApp();
            QVERIFY(app.waitForStarted(10000));
            const QDeadlineTimer deadline(30000);
            while (window.isEmpty() && !deadline.hasExpired() && app.state() == QProcess::Running) {
                window = visibleWindow();
                if (window.isEmpty())
                    QTest::qWait(200);
            }
            if (window.isEmpty()) {
                app.kill();
                app.waitForFinished(5000);
            }
        }
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");

        // The window opens with the password field focused; Shift+Tab reaches the user field.
        QTest::qWait(800);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")}));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                         QStringLiteral("ana.lopes@granitos-norte.example")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("s3cret!")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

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
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(signedInWindow),
                         QStringLiteral("90"), QStringLiteral("494"), QStringLiteral("click"), QStringLiteral("1")}));
        QTest::qWait(800);
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(signedInWindow),
                         QStringLiteral("300"), QStringLiteral("106"), QStringLiteral("click"), QStringLiteral("1")}));
        QTest::qWait(800);
        // The page opens with the current password focused.
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("s3cret!")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("n3w-Passw0rd")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("n3w-Passw0rd")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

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
