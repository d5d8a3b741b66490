#include "simulator_process.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Starts the platform simulator and the real Vardeno executable on a virtual X
// display, and signs in through the window with real key presses.
class TestEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QProcess display;
    QProcess app;
    QProcess simulator;
    QString displayName;
    QString simulatorAddress;

    void xdotool(const QStringList& arguments)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), displayName);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        QVERIFY(tool.waitForFinished(10000));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        QVERIFY(home.isValid());
        // A display number nobody holds, and a server that is ready before the app starts.
        int number = 90 + int(QCoreApplication::applicationPid() % 100);
        while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) && number < 400)
            ++number;
        displayName = QStringLiteral(":%1").arg(number);
        display.start(QStringLiteral("Xvfb"), {displayName, QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(display.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)), 15000);
        QCOMPARE(display.state(), QProcess::Running);

        simulatorAddress = startSimulator(simulator, QStringLiteral(SIMULATOR_EXECUTABLE), QStringLiteral("s3cret!"));
        QVERIFY(!simulatorAddress.isEmpty());
    }

    void cleanupTestCase()
    {
        app.kill();
        app.waitForFinished();
        simulator.terminate();
        simulator.waitForFinished();
        display.terminate();
        display.waitForFinished();
    }

    void signsInThroughTheWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), displayName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("VARDENO_SETTINGS_FILE"), home.path() + QStringLiteral("/Vardeno.conf"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("VARDENO_DEFAULT_HOST"), simulatorAddress);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(VARDENO_EXECUTABLE), {});
        QVERIFY(app.waitForStarted());

        // The window opens with the password field focused; Shift+Tab reaches the user field.
        QByteArray window;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            QProcess search;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), displayName);
            search.setProcessEnvironment(env);
            search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                     QStringLiteral("--name"), QStringLiteral("^Vardeno$")});
            search.waitForFinished(5000);
            window = search.readAllStandardOutput().split('\n').value(0).trimmed();
            return !window.isEmpty();
        }()), 20000);
        QTest::qWait(800);
        xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("ana.lopes@granitos-norte.example")});
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("s3cret!")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        // A successful sign-in stores the user name, and never the password.
        const QString file = home.path() + QStringLiteral("/Vardeno.conf");
        QTRY_VERIFY_WITH_TIMEOUT(QSettings(file, QSettings::IniFormat).value(QStringLiteral("user")).toString()
                                     == QLatin1String("ana.lopes@granitos-norte.example"), 20000);
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("s3cret"));
        QCOMPARE(app.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
