#include "simulator_process.h"
#include "app_environment.h"
#include "virtual_display.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// A user's days with the real Vardeno on a virtual X display, its settings in
// the place a user's own are (XDG_CONFIG_HOME), written by the app itself:
// sign in, choose another language, quit, start again; then start once more
// with a stored service address that is not the built-in one.
class TestRestartJourney : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    VirtualDisplay display;
    QProcess simulator;
    QString simulatorAddress;
    QProcess app;
    QByteArray appErrors;

    QString settingsFile() const { return home.path() + QStringLiteral("/Vardeno/Vardeno.conf"); }
    QString stored(const char* key) const
    {
        return QSettings(settingsFile(), QSettings::IniFormat).value(QLatin1String(key)).toString();
    }

    // Starts Vardeno as a user would; the built-in address is the simulator's
    // unless `builtInHost` is false. Answers the start report and the window.
    QPair<QJsonObject, QByteArray> startApp(bool builtInHost)
    {
        QProcessEnvironment environment = appEnvironment(display.environment(), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (builtInHost)
            environment.insert(QStringLiteral("VARDENO_DEFAULT_HOST"), simulatorAddress);
        app.setProcessEnvironment(environment);
        // A fresh virtual display on a loaded machine now and then refuses the
        // first connection; the app then ends before its window shows, and gets
        // another start, as in the end-to-end test.
        QByteArray window;
        for (int attempt = 0; attempt < 3 && window.isEmpty(); ++attempt) {
            app.start(QStringLiteral(VARDENO_EXECUTABLE), {QStringLiteral("--report-start")});
            if (!app.waitForStarted(10000))
                return {};
            window = display.waitForWindow(app, 30000);
            if (window.isEmpty() && app.state() == QProcess::Running)
                break; // running without a window: a real failure, reported below
            if (window.isEmpty())
                app.waitForFinished(5000);
        }
        QByteArray line;
        const QDeadlineTimer deadline(10000);
        while (!line.contains('\n') && app.state() == QProcess::Running && !deadline.hasExpired()) {
            app.waitForReadyRead(200);
            line += app.readAllStandardOutput();
        }
        return {QJsonDocument::fromJson(line.split('\n').value(0)).object(), window};
    }

    void quitApp()
    {
        QCOMPARE(app.state(), QProcess::Running);
        VirtualDisplay::stop(app);
    }

    // On the sign-in view (password field focused): user and password, then Enter.
    void signIn(const QString& user, const QString& password)
    {
        QTest::qWait(800);
        QVERIFY(display.key(QStringLiteral("shift+Tab")));
        QVERIFY(display.key(QStringLiteral("ctrl+a")));
        QVERIFY(display.type(user));
        QVERIFY(display.key(QStringLiteral("Tab")));
        QVERIFY(display.type(password));
        QVERIFY(display.key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(stored("user"), user, 30000);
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
        appErrors.clear();
        VirtualDisplay::stop(app);
    }

    void cleanupTestCase()
    {
        VirtualDisplay::stop(simulator);
        display.stop();
    }

    void theChosenLanguageAndUserComeBackAfterAQuit()
    {
        const auto [first, window] = startApp(true);
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");
        QCOMPARE(first.value(QStringLiteral("language")).toString(), QStringLiteral("pt_PT"));
        signIn(QStringLiteral("ana.lopes@granitos-norte.example"), QStringLiteral("s3cret!"));

        // Settings in the side menu (its place in the default window size); in its
        // language list, a click anywhere, then the keys: English is the sixth entry.
        QTest::qWait(800);
        QVERIFY(display.click(window, 90, 494));
        QTest::qWait(800);
        QVERIFY(display.click(window, 596, 400));
        QVERIFY(display.key(QStringLiteral("Home")));
        for (int i = 0; i < 5; ++i)
            QVERIFY(display.key(QStringLiteral("Down")));
        QVERIFY(display.key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(stored("lang"), QStringLiteral("en-GB"), 20000);
        quitApp();

        const auto [again, secondWindow] = startApp(true);
        QVERIFY2(!secondWindow.isEmpty(), "the Vardeno window did not show after the restart");
        QCOMPARE(again.value(QStringLiteral("user")).toString(), QStringLiteral("ana.lopes@granitos-norte.example"));
        QCOMPARE(again.value(QStringLiteral("language")).toString(), QStringLiteral("en_GB"));
        QTest::qWait(500);
        quitApp();
    }

    void aStoredAddressThatIsNotTheBuiltInOne()
    {
        // The address a user (or an older version) stored; the built-in one is left as it ships.
        {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("api"), simulatorAddress + QStringLiteral("/service.asmx"));
            settings.setValue(QStringLiteral("server"), simulatorAddress);
        }
        const auto [report, window] = startApp(false);
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");
        QCOMPARE(report.value(QStringLiteral("endpoint")).toString(), simulatorAddress + QStringLiteral("/service.asmx"));
        signIn(QStringLiteral("rui.costa@granitos-norte.example"), QStringLiteral("demo-3"));
        QTest::qWait(500);
        quitApp();

        const auto [again, secondWindow] = startApp(false);
        QVERIFY2(!secondWindow.isEmpty(), "the Vardeno window did not show after the restart");
        QCOMPARE(again.value(QStringLiteral("user")).toString(), QStringLiteral("rui.costa@granitos-norte.example"));
        QCOMPARE(again.value(QStringLiteral("endpoint")).toString(), simulatorAddress + QStringLiteral("/service.asmx"));
        quitApp();
    }
};

QTEST_GUILESS_MAIN(TestRestartJourney)
#include "test_restart_journey.moc"
