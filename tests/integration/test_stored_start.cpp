/*
 * Runs the application as a child process over a throwaway settings folder and compares the JSON
 * line it prints with what the stored state should give. A row's Prepare fills the temporary
 * folder, start launches the program, reads its first output line, sees whether it survives a
 * moment longer and ends it, and the slot then judges the returned Started. Each start has its own
 * folder and process, so rows do not affect one another. The second slot looks at the settings
 * file the program leaves behind.
 */
#include "app_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <unistd.h>

// How a row prepares the settings folder (XDG_CONFIG_HOME) before the start.
struct Prepare {
    std::function<void(const QString& configHome)> run;
};
// Lets a Prepare be the type of a data column, since addColumn and QFETCH work through Qt's
// metatypes.
Q_DECLARE_METATYPE(Prepare)

// Starts the real Vardeno executable over a settings file prepared on disk, in
// the place a user's own is read from (XDG_CONFIG_HOME), for the stored states
// a real installation accumulates. Every row must give a window on screen, a
// process that keeps running, and the valid stored values in use.
class TestStoredStart : public QObject {
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        // QFile does not create missing parent folders, so opening the file would fail without
        // this.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // On failure QVERIFY marks the test failed and returns from this helper alone; the caller
        // carries on.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The layout QSettings uses on Unix: the organisation's folder, then the application's name
    // with .conf.
    static QString settingsPath(const QString& configHome) { return configHome + QStringLiteral("/Vardeno/Vardeno.conf"); }

    // The bytes are captured by value because the function runs later, in the test slot, when the
    // argument is long gone.
    static Prepare settings(const QByteArray& ini)
    {
        return Prepare{[ini](const QString& home) { writeFile(settingsPath(home), ini); }};
    }

    // The defaults describe a failed start: when the process cannot be launched, start returns
    // them untouched and the slot stops at the empty report.
    struct Started {
        QJsonObject report;
        bool runningAfter = false;
        // Ended by SIGTERM as by closing the window: at once and with status 0,
        // whether or not the window's place could be written.
        bool quitCleanly = false;
        QByteArray errors;
    };

    static Started start(const QString& configHome)
    {
        Started result;
        QProcess app;
        QProcessEnvironment environment = appEnvironment(QProcessEnvironment::systemEnvironment(), configHome);
        // Inserted after appEnvironment so that it wins over a platform already set there;
        // offscreen lets the window show without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(VARDENO_EXECUTABLE), {QStringLiteral("--report-start")});
        if (!app.waitForStarted(10000))
            return result;
        // A few seconds on an idle machine; the bound leaves room for a busy one.
        QByteArray line;
        QDeadlineTimer deadline(30000);
        // Ends on a full line, on the process stopping or after 30 seconds. Waiting in slices of
        // 200 ms gets the state and the deadline looked at again even when nothing is printed.
        while (!line.contains('\n') && app.state() == QProcess::Running && !deadline.hasExpired()) {
            app.waitForReadyRead(200);
            line += app.readAllStandardOutput();
        }
        // Picks up what arrived between the last read and the end of the process.
        line += app.readAllStandardOutput();
        // Text after the first newline is ignored. No output or broken JSON gives an empty object,
        // not an error.
        result.report = QJsonDocument::fromJson(line.split('\n').value(0)).object();
        // Still running a moment later: nothing queued after the first frame brings it down.
        QTest::qWait(500);
        // qWait keeps the event loop turning, which lets QProcess notice an exit and update its
        // state.
        result.runningAfter = app.state() == QProcess::Running;
        app.terminate();
        if (app.waitForFinished(5000)) {
            // QProcess reports a process killed by an unhandled signal as CrashExit, so the
            // program has to handle SIGTERM and leave through its normal exit.
            result.quitCleanly = app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0;
        } else {
            // Reached after 5 seconds without an exit; quitCleanly stays false, and the kill keeps
            // the child from outliving the row.
            app.kill();
            app.waitForFinished(5000);
        }
        result.errors = app.readAllStandardError();
        return result;
    }

private slots:
    void startsFromTheStoredState_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QJsonObject>("switches");

        const QString production = QStringLiteral("https://portal.vardeno.example/service.asmx");
        const QJsonObject defaults{{"biometric", true}, {"biometricAutomatic", false}, {"updates", true}};
        // Stands in the switches column but names another member of the report, so its row checks
        // the settings notice instead of the three switches.
        const QJsonObject unusable{{"settings", "unusable address"}};

        QTest::newRow("no settings yet") << Prepare{[](const QString&) {}} << production << "pt_PT" << "" << defaults;
        QTest::newRow("another host")
            << settings("[General]\napi=https://other.example/service.asmx\nserver=other.example\nlang=de-DE\n")
            << "https://other.example/service.asmx" << "de_DE" << "" << defaults;
        // A host without scheme or path is completed to https and /service.asmx.
        QTest::newRow("a bare host, server only")
            << settings("[General]\nserver=platform.example\n") << "https://platform.example/service.asmx" << "pt_PT" << ""
            << defaults;
        QTest::newRow("explicit :443")
            << settings("[General]\napi=https://portal.vardeno.example:443/service.asmx\nlang=fr-FR\n")
            << "https://portal.vardeno.example:443/service.asmx" << "fr_FR" << "" << defaults;
        QTest::newRow("a different path case")
            << settings("[General]\napi=https://portal.vardeno.example/Service.ASMX\n")
            << "https://portal.vardeno.example/Service.ASMX" << "pt_PT" << "" << defaults;
        QTest::newRow("the retired test endpoint")
            << settings("[General]\napi=https://test.vardeno.example/service.asmx\nlang=es-ES\n") << production << "es_ES"
            << "" << defaults;
        // The stored it-IT is expected to be dropped along with the address, unlike the retired
        // endpoint above, where es-ES is kept.
        QTest::newRow("an unparseable address")
            << settings("[General]\napi=\"https://portal.vardeno.example/service.asmx?wsdl\"\nlang=it-IT\n") << production
            << "pt_PT" << "" << unusable;
        QTest::newRow("an unknown language") << settings("[General]\nlang=xx-YY\n") << production << "pt_PT" << ""
                                             << defaults;
        // QSettings reads an unquoted comma as a list, so lang is not a single string here and the
        // default language applies.
        QTest::newRow("a language list") << settings("[General]\nlang=en-GB, de-DE\n") << production << "pt_PT" << ""
                                         << defaults;
        QTest::newRow("en_US") << settings("[General]\nlang=en_US\n") << production << "en_GB" << "" << defaults;
        // The first two values fall back to their own defaults, true and false; the readable
        // updates=false is still honoured.
        QTest::newRow("switches that are not booleans")
            << settings("[General]\nbiometric=maybe\nbiometricAutomatic=1 2\nupdates=false\nlang=ca-ES\n") << production
            << "ca_ES" << "" << QJsonObject{{"biometric", true}, {"biometricAutomatic", false}, {"updates", false}};
        QTest::newRow("a remembered user")
            << settings("[General]\nuser=ana.lopes@granitos-norte.example\nlang=eu-ES\n") << production << "eu_ES"
            << "ana.lopes@granitos-norte.example" << defaults;
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end.
        QTest::newRow("a garbage file") << settings(QByteArray("\x00\xff[[[=\n\x01\x02=\x03\n[General\nuser", 25))
                                        << production << "pt_PT" << "" << defaults;
        // A folder where the file should be cannot be read, even by root.
        QTest::newRow("an unreadable settings file")
            << Prepare{[](const QString& home) { QDir().mkpath(settingsPath(home)); }} << production << "pt_PT" << ""
            << defaults;
        // The settings folder is a plain file: nothing can be written there, even by root.
        QTest::newRow("a settings folder that cannot be written")
            << Prepare{[](const QString& home) { writeFile(home + QStringLiteral("/Vardeno"), "not a folder"); }}
            << production << "pt_PT" << "" << defaults;
        QTest::newRow("a read-only folder with the retired endpoint and a user")
            << Prepare{[](const QString& home) {
                   writeFile(settingsPath(home),
                             "[General]\napi=https://test.vardeno.example/service.asmx\nuser=rui@example.org\nlang=sv-SE\n");
                   QFile::setPermissions(settingsPath(home), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
                   // Comes last, since the file could not be created in a folder without write
                   // permission. The execute bit is kept so the file inside can still be opened.
                   QFile::setPermissions(home + QStringLiteral("/Vardeno"),
                                         QFileDevice::ReadOwner | QFileDevice::ExeOwner);
               }}
            << production << "sv_SE" << "rui@example.org" << defaults;
    }

    void startsFromTheStoredState()
    {
        QFETCH(Prepare, prepare);
        QFETCH(QString, endpoint);
        QFETCH(QString, language);
        QFETCH(QString, user);
        QFETCH(QJsonObject, switches);

        QTemporaryDir home;
        QVERIFY(home.isValid());
        prepare.run(home.path());
        const Started started = start(home.path());
        // Let the temporary folder go whatever the row did to its permissions.
        QFile::setPermissions(home.path() + QStringLiteral("/Vardeno"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // Checked first: with an empty report the later comparisons would show blank values and
        // hide the program's own error output.
        QVERIFY2(!started.report.isEmpty(), qPrintable(QStringLiteral("no window; the app wrote:\n")
                                                       + QString::fromUtf8(started.errors)));
        QCOMPARE(started.report.value(QStringLiteral("window")).toString(), QStringLiteral("shown"));
        QVERIFY2(started.runningAfter, started.errors.constData());
        QVERIFY2(started.quitCleanly, started.errors.constData());
        QCOMPARE(started.report.value(QStringLiteral("endpoint")).toString(), endpoint);
        QCOMPARE(started.report.value(QStringLiteral("language")).toString(), language);
        QCOMPARE(started.report.value(QStringLiteral("user")).toString(), user);
        // Compares the listed members alone, as JSON values, so the text "true" would not pass for
        // the boolean.
        for (auto it = switches.begin(); it != switches.end(); ++it)
            QCOMPARE(started.report.value(it.key()), it.value());
    }

    void movesTheRetiredTestEndpointInTheFile()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        writeFile(settingsPath(home.path()), "[General]\napi=https://test.vardeno.example/service.asmx\n");
        const Started started = start(home.path());
        QVERIFY(started.runningAfter);
        // Read once start has ended the process, and by explicit path, so this test program's own
        // settings location plays no part.
        const QSettings stored(settingsPath(home.path()), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("api")).toString(), QStringLiteral("https://portal.vardeno.example/service.asmx"));
        // The file held no server entry; the move writes the full address there as well.
        QCOMPARE(stored.value(QStringLiteral("server")).toString(), QStringLiteral("https://portal.vardeno.example/service.asmx"));
    }
};

// No GUI application is needed here, because the window belongs to the child process.
QTEST_GUILESS_MAIN(TestStoredStart)
#include "test_stored_start.moc"
