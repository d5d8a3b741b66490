#include "simulator_process.h"
#include "app_environment.h"
#include "virtual_display.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// One run of the real Vardeno and the JSON lines it reports (--report-start).
struct Run {
    QProcess process;
    QByteArray output;
    QByteArray errors;
    qsizetype read = 0; // lines already taken by next()

    Run()
    {
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this] { errors += process.readAllStandardError(); });
    }

    // The next reported line whose "event" is `event`, waiting for it while the app runs.
    QJsonObject next(const QString& event, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (true) {
            output += process.readAllStandardOutput();
            const QList<QByteArray> lines = output.split('\n');
            // The last piece is an unfinished line (or empty).
            while (read < lines.size() - 1) {
                const QJsonObject line = QJsonDocument::fromJson(lines[read++]).object();
                if (line.value(QStringLiteral("event")).toString() == event)
                    return line;
            }
            if (deadline.hasExpired() || process.state() != QProcess::Running)
                return {};
            process.waitForReadyRead(200);
        }
    }
};

QRect rectOf(const QJsonObject& report, const char* key)
{
    const QJsonObject r = report.value(QLatin1String(key)).toObject();
    return QRect(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
                 r.value(QStringLiteral("width")).toInt(-1), r.value(QStringLiteral("height")).toInt(-1));
}

// A window's place as QWidget::saveGeometry writes it (format 3), without a frame.
QString savedPlace(const QRect& place)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << place << place << qint32(0) << quint8(0) << quint8(0)
           << qint32(1280) << place;
    return QString::fromLatin1(bytes.toBase64());
}

const QString ana = QStringLiteral("ana.lopes@granitos-norte.example");
const QString rui = QStringLiteral("rui.costa@granitos-norte.example");

} // namespace

// The real Vardeno on a virtual X display (1280 × 900, no window manager), its
// settings where a user's own are (XDG_CONFIG_HOME), written by the app: the
// window comes back where it was left and the section a user left opens at
// their next sign-in; a second start hands over to the running one; nothing a
// killed run leaves behind stops the next start.
class TestWindowMemoryJourney : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    VirtualDisplay display;
    QProcess simulator;
    QString simulatorAddress;
    std::unique_ptr<Run> app;
    std::unique_ptr<Run> other;
    QProcess xlogo;

    // The first start's place: 1194 × 834 centred on the screen's 1280 × 900.
    static QRect centred() { return QRect(43, 33, 1194, 834); }

    QString settingsFile() const { return home.path() + QStringLiteral("/Vardeno/Vardeno.conf"); }
    QString stored(const QString& key) const { return QSettings(settingsFile(), QSettings::IniFormat).value(key).toString(); }
    void store(const QString& key, const QString& value) const
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = appEnvironment(display.environment(), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("VARDENO_DEFAULT_HOST"), simulatorAddress);
        // The single-instance socket goes to a folder of this test's own.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
        return environment;
    }

    // Starts Vardeno with its start report; answers that report and the window's id.
    QPair<QJsonObject, QByteArray> startApp(Run& run)
    {
        run.process.setProcessEnvironment(environment());
        QByteArray window;
        // A fresh virtual display on a loaded machine now and then refuses the
        // first connection: the app then ends before its window shows.
        for (int attempt = 0; attempt < 3 && window.isEmpty(); ++attempt) {
            run.output.clear();
            run.read = 0;
            run.process.start(QStringLiteral(VARDENO_EXECUTABLE), {QStringLiteral("--report-start")});
            if (!run.process.waitForStarted(10000))
                return {};
            window = display.waitForWindow(run.process, 30000);
            if (window.isEmpty() && run.process.state() == QProcess::Running)
                break;
            if (window.isEmpty())
                run.process.waitForFinished(5000);
        }
        return {run.next(QStringLiteral("start")), window};
    }

    // Ends the app as the desktop session does (SIGTERM): it closes its window
    // and must leave cleanly, whatever the settings folder allows.
    static void quitCleanly(Run& run)
    {
        QCOMPARE(run.process.state(), QProcess::Running);
        run.process.terminate();
        QVERIFY2(run.process.waitForFinished(10000), "Vardeno did not end on SIGTERM");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
    }

    // On the sign-in view (password field focused): user and password, then
    // Enter; answers the report of the session that opened.
    QJsonObject signIn(Run& run, const QString& user, const QString& password)
    {
        QTest::qWait(800);
        if (!display.key(QStringLiteral("shift+Tab")) || !display.key(QStringLiteral("ctrl+a")) || !display.type(user)
            || !display.key(QStringLiteral("Tab")) || !display.type(password) || !display.key(QStringLiteral("Return")))
            return {};
        return run.next(QStringLiteral("session"));
    }

    // The window's place as the X server has it.
    QRect placeOnDisplay(const QByteArray& window) const
    {
        QByteArray shell;
        if (!display.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(window)},
                             &shell))
            return {};
        QHash<QByteArray, int> values;
        for (const QByteArray& line : shell.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                values.insert(line.left(equals), line.mid(equals + 1).toInt());
        }
        return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    }

    QByteArray focusedWindow() const
    {
        QByteArray focused;
        display.xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}, &focused);
        return focused.trimmed();
    }

    // Whether `upper` lies above `lower` among the display's top windows
    // (xwininfo lists them top first); none when xwininfo is missing.
    std::optional<bool> stackedAbove(const QByteArray& upper, const QByteArray& lower) const
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            return std::nullopt;
        QProcess tool;
        tool.setProcessEnvironment(display.environment());
        tool.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
        if (!tool.waitForFinished(10000))
            return std::nullopt;
        const QByteArray listing = tool.readAllStandardOutput();
        const auto position = [&listing](const QByteArray& decimal) {
            const QByteArray hex = "0x" + QByteArray::number(decimal.toULongLong(), 16) + ' ';
            return listing.indexOf(hex);
        };
        const qsizetype up = position(upper);
        const qsizetype low = position(lower);
        if (up < 0 || low < 0)
            return std::nullopt;
        return up < low;
    }

    QList<QByteArray> visibleVardenoWindows() const
    {
        QByteArray found;
        display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QStringLiteral("^Vardeno$")},
                        &found);
        QList<QByteArray> windows;
        for (const QByteArray& line : found.split('\n')) {
            if (!line.trimmed().isEmpty())
                windows << line.trimmed();
        }
        return windows;
    }

    void reportErrors(const Run* run) const
    {
        if (run && !run->errors.isEmpty())
            qWarning("Vardeno wrote:\n%s", run->errors.constData());
    }

private slots:
    void initTestCase()
    {
        if (!VirtualDisplay::available())
            QSKIP("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/runtime")));
        QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(display.start());
        simulatorAddress = startSimulator(simulator, QStringLiteral(SIMULATOR_EXECUTABLE), QStringLiteral("s3cret!"));
        QVERIFY(!simulatorAddress.isEmpty());
    }

    void init()
    {
        app = std::make_unique<Run>();
        other = std::make_unique<Run>();
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            reportErrors(app.get());
            reportErrors(other.get());
        }
        VirtualDisplay::stop(app->process);
        VirtualDisplay::stop(other->process);
        VirtualDisplay::stop(xlogo);
    }

    void cleanupTestCase()
    {
        VirtualDisplay::stop(simulator);
        display.stop();
    }

    void theWindowAndTheSectionComeBackAfterAQuit()
    {
        const auto [first, window] = startApp(*app);
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");
        QCOMPARE(first.value(QStringLiteral("instance")).toString(), QStringLiteral("first"));
        QCOMPARE(rectOf(first, "geometry"), centred());
        const QJsonObject session = signIn(*app, ana, QStringLiteral("s3cret!"));
        QCOMPARE(session.value(QStringLiteral("page")).toString(), QStringLiteral("section-0"));

        // The current account, in the side menu ("Billing" heading) at the first size.
        QTest::qWait(800);
        QVERIFY(display.click(window, 90, 384));
        QTest::qWait(800);
        // Moved and made smaller, still wide enough for the side menu.
        const QRect place(60, 40, 1000, 700);
        QVERIFY(display.xdotool({QStringLiteral("windowsize"), QString::fromLatin1(window), QStringLiteral("1000"),
                                 QStringLiteral("700")}));
        QVERIFY(display.xdotool({QStringLiteral("windowmove"), QString::fromLatin1(window), QStringLiteral("60"),
                                 QStringLiteral("40")}));
        QTRY_COMPARE_WITH_TIMEOUT(placeOnDisplay(window), place, 10000);
        QTest::qWait(300);
        quitCleanly(*app);
        QVERIFY(!stored(QStringLiteral("window/geometry")).isEmpty());
        QCOMPARE(stored(QStringLiteral("section/") + ana), QStringLiteral("4"));

        const auto [again, secondWindow] = startApp(*app);
        QVERIFY2(!secondWindow.isEmpty(), "the Vardeno window did not show after the restart");
        QCOMPARE(rectOf(again, "geometry"), place);
        QCOMPARE(placeOnDisplay(secondWindow), place);
        QCOMPARE(again.value(QStringLiteral("user")).toString(), ana);
        const QJsonObject restored = signIn(*app, ana, QStringLiteral("s3cret!"));
        QCOMPARE(restored.value(QStringLiteral("section")).toInt(), 4);
        QCOMPARE(restored.value(QStringLiteral("page")).toString(), QStringLiteral("section-4"));
        QVERIFY(restored.value(QStringLiteral("wide")).toBool());
        quitCleanly(*app);

        // Another user starts on the first section; ana's stays hers.
        const auto [third, thirdWindow] = startApp(*app);
        QVERIFY2(!thirdWindow.isEmpty(), "the Vardeno window did not show after the second restart");
        const QJsonObject ruis = signIn(*app, rui, QStringLiteral("demo-3"));
        QCOMPARE(ruis.value(QStringLiteral("section")).toInt(), 0);
        QCOMPARE(ruis.value(QStringLiteral("page")).toString(), QStringLiteral("section-0"));
        quitCleanly(*app);
        QCOMPARE(stored(QStringLiteral("section/") + ana), QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("section/") + rui), QStringLiteral("0"));
    }

    void aPlaceOffEveryScreenStartsCentred_data()
    {
        QTest::addColumn<QString>("geometry");
        QTest::newRow("off to the right") << savedPlace(QRect(3000, 100, 900, 700));
        QTest::newRow("title bar above the screen") << savedPlace(QRect(100, -600, 900, 700));
        QTest::newRow("garbage") << QStringLiteral("bm90IGEgd2luZG93IHBsYWNl");
        QTest::newRow("not base64") << QStringLiteral("%%%");
    }

    void aPlaceOffEveryScreenStartsCentred()
    {
        QFETCH(QString, geometry);
        store(QStringLiteral("window/geometry"), geometry);
        const auto [report, window] = startApp(*app);
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");
        QCOMPARE(rectOf(report, "geometry"), centred());
        QCOMPARE(placeOnDisplay(window), centred());
        QVERIFY(!report.value(QStringLiteral("maximized")).toBool());
        quitCleanly(*app);
        // The quit stored the window's real place instead.
        QCOMPARE(stored(QStringLiteral("window/geometry")).isEmpty(), false);
        QVERIFY(stored(QStringLiteral("window/geometry")) != geometry);
    }

    void aSecondStartRaisesTheFirst()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xlogo")).isEmpty())
            QSKIP("xlogo is needed (x11-apps, scripts/install-deps installs it)");
        const auto [first, window] = startApp(*app);
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");
        QCOMPARE(first.value(QStringLiteral("instance")).toString(), QStringLiteral("first"));
        const QString socket = first.value(QStringLiteral("socket")).toString();
        QVERIFY(socket.startsWith(home.path() + QStringLiteral("/runtime/vardeno-")));
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), window, 10000);

        // Another program takes the keyboard.
        xlogo.setProcessEnvironment(display.environment());
        xlogo.start(QStringLiteral("xlogo"), {QStringLiteral("-geometry"), QStringLiteral("200x200+10+10")});
        QVERIFY(xlogo.waitForStarted(10000));
        QByteArray logo;
        QTRY_VERIFY_WITH_TIMEOUT(display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--class"), QStringLiteral("xlogo")},
                                                 &logo) && !logo.trimmed().isEmpty(),
                                 10000);
        logo = logo.split('\n').value(0).trimmed();
        QVERIFY(display.xdotool({QStringLiteral("windowfocus"), QString::fromLatin1(logo)}));
        QTRY_VERIFY_WITH_TIMEOUT(focusedWindow() != window, 10000);
        const std::optional<bool> coveredBefore = stackedAbove(logo, window);
        if (coveredBefore)
            QVERIFY(*coveredBefore);

        // The second start hands over and leaves at once, without a window.
        other->process.setProcessEnvironment(environment());
        QElapsedTimer took;
        took.start();
        other->process.start(QStringLiteral(VARDENO_EXECUTABLE), {QStringLiteral("--report-start")});
        QVERIFY(other->process.waitForStarted(10000));
        QVERIFY2(other->process.waitForFinished(20000), "the second start did not end");
        QCOMPARE(other->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other->process.exitCode(), 0);
        qInfo("the second start took %lld ms", took.elapsed());
        other->output += other->process.readAllStandardOutput();
        QCOMPARE(QJsonDocument::fromJson(other->output.split('\n').value(0)).object().value(QStringLiteral("event")).toString(),
                 QStringLiteral("handed-over"));
        QCOMPARE(visibleVardenoWindows(), QList<QByteArray>{window});

        // The first one was asked to come to the front, and has the keyboard again.
        const QJsonObject raised = app->next(QStringLiteral("raised"), 15000);
        QVERIFY2(!raised.isEmpty(), "the running Vardeno was not asked to come to the front");
        QCOMPARE(raised.value(QStringLiteral("window")).toString(), QStringLiteral("shown"));
        QVERIFY(!raised.value(QStringLiteral("minimized")).toBool());
        QVERIFY(raised.value(QStringLiteral("active")).toBool());
        QCOMPARE(app->process.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), window, 10000);
        if (coveredBefore)
            QCOMPARE(stackedAbove(window, logo), std::optional<bool>(true));

        // A killed run leaves its socket behind; the next start is not stopped by it.
        app->process.kill();
        QVERIFY(app->process.waitForFinished(10000));
        QVERIFY(QFile::exists(socket));
        const auto [next, nextWindow] = startApp(*app);
        QVERIFY2(!nextWindow.isEmpty(), "the Vardeno window did not show after a killed run");
        QCOMPARE(next.value(QStringLiteral("instance")).toString(), QStringLiteral("first"));
        QCOMPARE(next.value(QStringLiteral("socket")).toString(), socket);
        quitCleanly(*app);
        QVERIFY(!QFile::exists(socket));

        // Nor is it by a plain file of that name.
        QFile stray(socket);
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("left over");
        stray.close();
        const auto [last, lastWindow] = startApp(*app);
        QVERIFY2(!lastWindow.isEmpty(), "the Vardeno window did not show over a stray file");
        QCOMPARE(last.value(QStringLiteral("instance")).toString(), QStringLiteral("first"));
        quitCleanly(*app);
    }
};

QTEST_GUILESS_MAIN(TestWindowMemoryJourney)
#include "test_window_memory_journey.moc"
