/*
 * Runs the desktop implementations of the platform services against surroundings that the test
 * controls: temporary settings files, bus addresses that lead nowhere, a private bus with a fake
 * fprintd, and a script posing as the desktop's opener. initTestCase has to redirect the buses and
 * the settings folder before any service is created. The fakes live in the test's own thread, so
 * asynchronous work is started with start(), which records its outcome in a Followed, while the
 * test keeps the event loop turning and acts in between. The fake manager and device are shared by
 * the fingerprint tests; init resets their script and records, and a test that stops the service
 * has to start it again.
 */
#include "build_package_info.h"
#include "core/app_error.h"
#include "core/build_settings.h"
#include "desktop_url_launcher.h"
#include "fingerprint_prompt.h"
#include "fprintd_biometrics.h"
#include "freedesktop_notifier.h"
#include "keychain_secure_store.h"
#include "platform/platform.h"
#include "platform/secure_store_error.h"
#include "platform_registration.h"
#include "private_bus.h"
#include "settings_preferences.h"
#include "system_clipboard.h"
#include "wait_for.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Nothing listens at this path, so connecting fails instead of reaching a bus of the machine.
const QString absentBus = QStringLiteral("unix:path=/nonexistent");
// Used both in the manager's answer and for registering the fake device. The two must agree, or
// the client would call an object that nobody exports.
const QString devicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");

// A task followed without blocking, so that the test can act (click, stop a
// service) while it runs and can bound how long it takes.
template <typename T>
struct Followed {
    // Set last, after value or error, so a test that has seen it true may read the other two.
    bool done = false;
    // Holds a result only after success; after a failure it stays empty and error is set instead.
    std::optional<T> value;
    std::exception_ptr error;
    // Rethrows the stored exception to learn its type. The text is empty when there is no error
    // and also when the error is not an AppError, so a test that demands a non-empty text proves
    // the type as well.
    QString errorText() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const AppError& failure) {
            return failure.message();
        } catch (...) {
        }
        return {};
    }
};

// Awaits the task and files its outcome in state. It catches everything because the tests never
// await the driver, so an exception leaving it would go unnoticed. Both parameters are taken by
// value: the coroutine then keeps them in its own frame, where references could dangle after start
// has returned.
template <typename T>
QCoro::Task<> follow(QCoro::Task<T> task, std::shared_ptr<Followed<T>> state)
{
    try {
        state->value.emplace(co_await std::move(task));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}

// A task without a result has nothing to store, so true is filed as a mark of success.
QCoro::Task<> follow(QCoro::Task<> task, std::shared_ptr<Followed<bool>> state)
{
    try {
        co_await std::move(task);
        state->value.emplace(true);
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}

// QCoro tasks begin at once, so the work has reached its first wait by the time this returns. The
// rest proceeds whenever the event loop turns, for example inside QTRY_VERIFY. The caller gets the
// state to poll and the driver to hold meanwhile.
template <typename T>
std::pair<std::shared_ptr<Followed<T>>, QCoro::Task<>> start(QCoro::Task<T> task)
{
    // Shared by caller and coroutine, so it outlives whichever ends first: a failed check can
    // leave the test while the task is still running.
    auto state = std::make_shared<Followed<T>>();
    auto driver = follow(std::move(task), state);
    return {state, std::move(driver)};
}

std::pair<std::shared_ptr<Followed<bool>>, QCoro::Task<>> start(QCoro::Task<> task)
{
    auto state = std::make_shared<Followed<bool>>();
    auto driver = follow(std::move(task), state);
    return {state, std::move(driver)};
}

// Returns null until the prompt is on screen. Tests poll it, since the prompt need not be there
// when authenticate first waits.
QWidget* visiblePrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("fingerprint-prompt") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Looks at the type and counts hidden widgets too, so waiting for false shows that the prompt is
// gone and not merely hidden.
bool anyPrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FingerprintPrompt*>(widget))
            return true;
    }
    return false;
}

} // namespace

// fprintd's manager object, as far as the app uses it.
class FakeFprintManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")

public:
    // The three outcomes of GetDefaultDevice: a device path, an error reply, or no reply, which
    // leaves the caller to its own time limit.
    enum class Answer { device, noDevice, silent };
    Answer answer = Answer::device;

public slots:
    // ExportAllSlots publishes slots under their C++ names, so the name and signature are part of
    // the D-Bus interface and must match fprintd's.
    QDBusObjectPath GetDefaultDevice()
    {
        switch (answer) {
        case Answer::device:
            break;
        case Answer::noDevice:
            // After an error reply Qt D-Bus ignores the returned value, so the empty path below is
            // never sent.
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoSuchDevice"), QStringLiteral("No devices available"));
            return {};
        case Answer::silent:
            // A delayed reply keeps Qt from sending the returned value when the slot ends.
            setDelayedReply(true); // and never answer
            return {};
        }
        return QDBusObjectPath(devicePath);
    }
};

// One fprintd reader: records the calls it gets and reports the scripted
// verification statuses after VerifyStart.
class FakeFprintDevice : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")

public:
    // One VerifyStatus signal to come. With done false, as after "verify-retry-scan", the client
    // goes on waiting; with done true the verification is over.
    struct Status {
        QString result;
        bool done;
    };
    QStringList enrolled;
    // A D-Bus error name makes Claim fail with it; an empty string lets the call succeed.
    // startError does the same for VerifyStart.
    QString claimError;
    QString startError;
    QList<Status> statuses; // the first is sent before VerifyStart answers
    // The methods called, in order of arrival, with VerifyStart carrying its finger, so a test can
    // compare the whole conversation.
    QStringList calls;
    QStringList users;

    // Returns to a reader with one enrolled finger, no errors and no script. One device object
    // serves all tests, so calls left over from an earlier one would spoil the exact comparison of
    // the list.
    void reset()
    {
        enrolled = {QStringLiteral("right-index-finger")};
        claimError.clear();
        startError.clear();
        statuses.clear();
        calls.clear();
        users.clear();
    }

public slots:
    QStringList ListEnrolledFingers(const QString& user)
    {
        calls << QStringLiteral("ListEnrolledFingers");
        users << user;
        // No prints is reported as an error and not as an empty list; the list returned afterwards
        // is then ignored.
        if (enrolled.isEmpty())
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoEnrolledPrints"), QStringLiteral("No prints"));
        return enrolled;
    }
    void Claim(const QString& user)
    {
        calls << QStringLiteral("Claim");
        users << user;
        if (!claimError.isEmpty())
            sendErrorReply(claimError, QStringLiteral("Claim refused"));
    }
    // Plays the script. The first status is emitted inside the call and so precedes the reply: a
    // client that began to listen only after the reply would lose it. Later ones follow in steps
    // of 30 ms, so three statuses come at 0, 30 and 60 ms.
    void VerifyStart(const QString& finger)
    {
        calls << QStringLiteral("VerifyStart ") + finger;
        if (!startError.isEmpty()) {
            sendErrorReply(startError, QStringLiteral("Verification refused"));
            // A refused start must not play the script, or the client would get statuses for a
            // verification that never began.
            return;
        }
        // A copy, so a change to statuses while a signal is being handled does not disturb the
        // loop.
        const QList<Status> script = statuses;
        for (qsizetype i = 0; i < script.size(); ++i) {
            const Status status = script.at(i);
            // The timer callbacks capture status by value because the loop variable is gone when
            // they fire, and they have the device as context, so none fires after it is destroyed.
            if (i == 0)
                emit VerifyStatus(status.result, status.done);
            else
                QTimer::singleShot(std::chrono::milliseconds(30 * i), this,
                                   [this, status] { emit VerifyStatus(status.result, status.done); });
        }
    }
    void VerifyStop() { calls << QStringLiteral("VerifyStop"); }
    void Release() { calls << QStringLiteral("Release"); }

signals:
    void VerifyStatus(const QString& result, bool done);
};

// Lets a list of Status be a column of test data. It has to stand at namespace scope, after the
// complete type and before the column is declared.
Q_DECLARE_METATYPE(FakeFprintDevice::Status)

// A stand-in for the desktop's opener on PATH: it writes the arguments it was
// started with to a file beside it, one per line.
class FakeOpener {
public:
    // Prepares the script and remembers PATH, but leaves PATH as it is until install is called.
    FakeOpener()
    {
        // Only shell built-ins and absolute paths: PATH holds nothing else.
        const QByteArray where = folder.path().toUtf8();
        QFile script(folder.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        // The arguments are written under a temporary name and the file is then renamed. As ran()
        // looks for the final name, a reader never meets a half-written file.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + where + "/opened.tmp'\n"
                     "/bin/mv '" + where + "/opened.tmp' '" + where + "/opened'\n");
        script.close();
        // A file without the execute permission could not be started as a program.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        path = qgetenv("PATH");
    }
    // Restoring PATH in the destructor also covers a test that returns early from a failed check.
    ~FakeOpener() { qputenv("PATH", path); }

    // PATH holds only the fake opener's folder, or (without it) an empty one.
    void install(bool withOpener) { qputenv("PATH", (withOpener ? folder.path() : empty.path()).toUtf8()); }
    // The arguments the opener got, once it has run.
    QStringList arguments() const
    {
        QFile file(folder.filePath(QStringLiteral("opened")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The script ends each argument with a line break, so "a\nb\n" splits into "a", "b" and an
        // empty rest, which is dropped. An empty argument would be dropped as well.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool ran() const { return QFile::exists(folder.filePath(QStringLiteral("opened"))); }

private:
    QTemporaryDir folder;
    QTemporaryDir empty;
    QByteArray path;
};

class TestHostServices : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Takes the place of the user's settings folder for services that choose their own file.
    QTemporaryDir configDir;

    // A private bus with a fake fprintd on it; empty address when dbus-daemon
    // is not installed.
    PrivateBus bus;
    QString busAddress;
    QString fakeConnectionName;
    int fakeConnections = 0;
    FakeFprintManager manager;
    FakeFprintDevice device;

    QString path(const QString& name) const { return dir.filePath(name); }

    // The service name is registered last, so both objects are in place once a client can find the
    // service. The first step that fails ends the chain and gives false.
    bool startFakeFprintd()
    {
        // Qt keeps connections by name, and connecting again under a known name gives back the
        // existing one. The counter makes each start use a new name: fake-fprintd-1, then
        // fake-fprintd-2 after a restart.
        fakeConnectionName = QStringLiteral("fake-fprintd-%1").arg(++fakeConnections);
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, fakeConnectionName);
        return bus.isConnected()
            && bus.registerObject(QStringLiteral("/net/reactivated/Fprint/Manager"), &manager, QDBusConnection::ExportAllSlots)
            && bus.registerObject(devicePath, &device, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && bus.registerService(QStringLiteral("net.reactivated.Fprint"));
    }

    // Closing the connection makes the bus release the service name, which to a client looks like
    // fprintd exiting.
    void stopFakeFprintd()
    {
        QDBusConnection::disconnectFromBus(fakeConnectionName);
    }

    // The client side of the private bus, as the app would use the system bus.
    QDBusConnection clientBus() const
    {
        // The name is fixed, so the tests share one client connection, which cleanupTestCase
        // closes by the same name.
        return QDBusConnection::connectToBus(busAddress, QStringLiteral("client"));
    }

private slots:
    void initTestCase()
    {
        // No test may reach the machine's own buses: the credential store and
        // fprintd must both be absent, whatever runs on this computer.
        qputenv("DBUS_SESSION_BUS_ADDRESS", absentBus.toUtf8());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", absentBus.toUtf8());
        QVERIFY(dir.isValid());
        QVERIFY(configDir.isValid());
        // Applies to QSettings objects created from now on, so it has to happen before the first
        // test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
        // Confirms that the addresses above took effect before any service under test relies on
        // them.
        QVERIFY(!QDBusConnection::sessionBus().isConnected());
        QVERIFY(!QDBusConnection::systemBus().isConnected());

        if (!PrivateBus::available())
            return;
        QVERIFY(bus.start());
        busAddress = bus.address();
        QVERIFY(!busAddress.isEmpty());
        QVERIFY(startFakeFprintd());
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        stopFakeFprintd();
        Platform::reset();
    }

    // Qt Test calls this before every test and again before every data row, so each row starts
    // with a working reader and an empty call list.
    void init()
    {
        manager.answer = FakeFprintManager::Answer::device;
        device.reset();
    }

    // --- Preferences -------------------------------------------------------

    void preferencesKeepText_data()
    {
        // Values that an INI file could alter on the way: commas can split a value into a list,
        // outer spaces can be trimmed, and a leading at sign marks an encoded variant in
        // QSettings.
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "pt";
        // The empty string must come back as an optional that holds it, since nullopt stands for a
        // key without a value.
        QTest::newRow("empty is not absent") << "";
        QTest::newRow("commas") << "a,b, c";
        QTest::newRow("ini syntax") << "[x]; y = z # w";
        QTest::newRow("outer spaces") << "  spaced  ";
        QTest::newRow("leading at sign") << "@Variant(x)";
        QTest::newRow("quotes and backslashes") << "\"q\" \\n \\\\ '";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree";
        QTest::newRow("non-latin") << "Olá, Ελλάδα, 日本, 😀";
        QTest::newRow("looks like a number") << "007";
        QTest::newRow("looks like a boolean") << "true";
    }
    void preferencesKeepText()
    {
        QFETCH(QString, value);
        const QString file = path(QStringLiteral("text.conf"));
        {
            // The block ends the writing object, so the value has to survive it and be found by a
            // second object on the same file.
            SettingsPreferences preferences(file);
            preferences.setString(QStringLiteral("group/key"), value);
            QCOMPARE(preferences.string(QStringLiteral("group/key")), std::optional<QString>(value));
        }
        const SettingsPreferences reopened(file);
        QCOMPARE(reopened.string(QStringLiteral("group/key")), std::optional<QString>(value));
        // Plain QSettings must read the same text under the same key, so the store may not use an
        // encoding of its own.
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("group/key")).toString(), value);
    }

    void preferencesKeepBooleans_data()
    {
        QTest::addColumn<bool>("value");
        QTest::newRow("true") << true;
        QTest::newRow("false") << false;
    }
    void preferencesKeepBooleans()
    {
        QFETCH(bool, value);
        const QString file = path(QStringLiteral("booleans.conf"));
        {
            SettingsPreferences preferences(file);
            preferences.setBoolean(QStringLiteral("biometrics"), value);
            QCOMPARE(preferences.boolean(QStringLiteral("biometrics")), std::optional<bool>(value));
        }
        QSettings raw(file, QSettings::IniFormat);
        // An INI file may give the value back as text. toBool accepts the boolean and the words
        // true and false alike, so the check does not depend on the stored form.
        QCOMPARE(raw.value(QStringLiteral("biometrics")).toBool(), value);
        const SettingsPreferences reopened(file);
        QCOMPARE(reopened.boolean(QStringLiteral("biometrics")), std::optional<bool>(value));
    }

    void preferencesReadBooleansFromText_data()
    {
        QTest::addColumn<QVariant>("stored"); // as another program may have left it
        QTest::addColumn<int>("expected");    // 1 true, 0 false, -1 not a boolean
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << 1;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << 0;
        QTest::newRow("capitalised") << QVariant(QStringLiteral("False")) << 0;
        // Stricter than QVariant::toBool, which turns "yes" and 1 into true. Here they count as no
        // boolean, so a caller can tell an unusable entry from a stored false.
        QTest::newRow("other text") << QVariant(QStringLiteral("yes")) << -1;
        QTest::newRow("empty text") << QVariant(QString()) << -1;
        QTest::newRow("number") << QVariant(1) << -1;
    }
    void preferencesReadBooleansFromText()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        const QString file = path(QStringLiteral("typed.conf"));
        {
            QSettings raw(file, QSettings::IniFormat);
            raw.setValue(QStringLiteral("flag"), stored);
        }
        const SettingsPreferences preferences(file);
        const std::optional<bool> read = preferences.boolean(QStringLiteral("flag"));
        // An expected -1 means no value at all. The value is compared only when there is one, as
        // an empty optional must not be dereferenced.
        QCOMPARE(read.has_value(), expected >= 0);
        if (read)
            QCOMPARE(*read, expected == 1);
    }

    void preferencesAbsentKeys()
    {
        const QString file = path(QStringLiteral("absent.conf"));
        {
            QSettings raw(file, QSettings::IniFormat);
            // Makes "section" a name that occurs in the file as a group but has no value itself.
            raw.setValue(QStringLiteral("section/inner"), QStringLiteral("x"));
        }
        const SettingsPreferences preferences(file);
        QCOMPARE(preferences.string(QStringLiteral("missing")), std::nullopt);
        QCOMPARE(preferences.boolean(QStringLiteral("missing")), std::nullopt);
        // A group is not a value.
        QCOMPARE(preferences.string(QStringLiteral("section")), std::nullopt);
        QCOMPARE(preferences.boolean(QStringLiteral("section")), std::nullopt);
        // Reading must work before the file exists, and the last check shows that it does not
        // create the file.
        const SettingsPreferences noFile(path(QStringLiteral("never-written.conf")));
        QCOMPARE(noFile.string(QStringLiteral("language")), std::nullopt);
        QCOMPARE(noFile.boolean(QStringLiteral("biometrics")), std::nullopt);
        QVERIFY(!QFile::exists(path(QStringLiteral("never-written.conf"))));
    }

    void preferencesRemove()
    {
        const QString file = path(QStringLiteral("remove.conf"));
        {
            SettingsPreferences preferences(file);
            preferences.setString(QStringLiteral("user"), QStringLiteral("ana"));
            preferences.setBoolean(QStringLiteral("remember"), true);
            // Stays in place to show that removing the other two keys takes nothing else with
            // them.
            preferences.setString(QStringLiteral("language"), QStringLiteral("pt"));
            preferences.remove(QStringLiteral("user"));
            preferences.remove(QStringLiteral("remember"));
            // Removing a key that was never set must not raise an error.
            preferences.remove(QStringLiteral("never-there"));
            QCOMPARE(preferences.string(QStringLiteral("user")), std::nullopt);
            QCOMPARE(preferences.boolean(QStringLiteral("remember")), std::nullopt);
        }
        const SettingsPreferences reopened(file);
        QCOMPARE(reopened.string(QStringLiteral("user")), std::nullopt);
        QCOMPARE(reopened.boolean(QStringLiteral("remember")), std::nullopt);
        QCOMPARE(reopened.string(QStringLiteral("language")), std::optional<QString>(QStringLiteral("pt")));
    }

    void preferencesWriteFailureRaises()
    {
        // A regular file where the store's folder would be: nothing can be written.
        QFile blocker(path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsPreferences preferences(path(QStringLiteral("blocker/preferences.conf")));
        const QString secretLooking = QStringLiteral("value-9f3c");
        // The exception is caught by hand because its message is examined too: it must say
        // something, yet not repeat the value that could not be stored.
        try {
            preferences.setString(QStringLiteral("user"), secretLooking);
            QFAIL("a write that could not be stored succeeded");
        } catch (const AppError& error) {
            QVERIFY(!error.message().isEmpty());
            QVERIFY(!error.message().contains(secretLooking));
        }
        // Boolean writes must report the failure as well, and a store that has failed once must
        // not fall silent.
        QVERIFY_THROWS_EXCEPTION(AppError, preferences.setBoolean(QStringLiteral("remember"), true));
    }

    void preferencesRepairDamagedFile()
    {
        const QString file = path(QStringLiteral("damaged.conf"));
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The section header has no closing bracket. The status check below makes sure that
        // QSettings does call this a format error, or the test would prove nothing about repair.
        damaged.write("[General\nlanguage=en\n");
        damaged.close();
        QCOMPARE(QSettings(file, QSettings::IniFormat).status(), QSettings::FormatError);

        SettingsPreferences preferences(file);
        // The first write meets the damaged file; the second shows that the store goes on working
        // afterwards.
        preferences.setBoolean(QStringLiteral("remember"), true);
        preferences.setString(QStringLiteral("user"), QStringLiteral("ana"));

        QSettings afterwards(file, QSettings::IniFormat);
        QCOMPARE(afterwards.status(), QSettings::NoError);
        const SettingsPreferences reopened(file);
        QCOMPARE(reopened.boolean(QStringLiteral("remember")), std::optional<bool>(true));
        QCOMPARE(reopened.string(QStringLiteral("user")), std::optional<QString>(QStringLiteral("ana")));
    }

    // --- Credential store ----------------------------------------------------

    void keychainFailsWithoutSecretService()
    {
        KeychainSecureStore store;
        const QString password = QStringLiteral("Pa55-w0rd-7c1e");
        QElapsedTimer clock;
        clock.start();

        // Each operation ends before the next begins. Each wait is capped at 5 s, and the shared
        // clock then holds all three together to the same 5 s.
        auto [read, readDriver] = start(store.read(QStringLiteral("password")));
        QTRY_VERIFY_WITH_TIMEOUT(read->done, 5000);
        auto [written, writeDriver] = start(store.write(QStringLiteral("password"), password));
        QTRY_VERIFY_WITH_TIMEOUT(written->done, 5000);
        auto [removed, removeDriver] = start(store.remove(QStringLiteral("password")));
        QTRY_VERIFY_WITH_TIMEOUT(removed->done, 5000);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

        for (const std::exception_ptr& error : {read->error, written->error, removed->error}) {
            // Rethrowing a null exception pointer is undefined, so an operation that did not fail
            // must be caught first.
            QVERIFY(error);
            try {
                std::rethrow_exception(error);
            } catch (const SecureStoreError& failure) {
                QVERIFY(!failure.message().isEmpty());
                QVERIFY2(!failure.message().contains(password), qPrintable(failure.message()));
                QVERIFY(!QString::fromUtf8(failure.what()).contains(password));
            } catch (...) {
                QFAIL("the credential store raised something other than SecureStoreError");
            }
        }
        QVERIFY(!read->value.has_value());
    }

    void keychainRetriesOnlyTheFirstRead()
    {
        // The first read of a store waits once for a keyring that may still be
        // starting; later reads report the failure at once.
#if !defined(Q_OS_LINUX)
        QSKIP("only Linux keyrings start late");
#endif
        KeychainSecureStore store;
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, Test::waitFor(store.read(QStringLiteral("user"))));
        // restart returns the elapsed time and begins again at zero, so the two reads are timed
        // apart.
        const qint64 first = clock.restart();
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, Test::waitFor(store.read(QStringLiteral("user"))));
        const qint64 second = clock.elapsed();
        // 300 ms separates the two cases: the first read must last at least that long because it
        // includes the wait, and the second must stay below it because it does not.
        QVERIFY2(first >= 300, qPrintable(QStringLiteral("first read took %1 ms").arg(first)));
        QVERIFY2(first < 5000, qPrintable(QStringLiteral("first read took %1 ms").arg(first)));
        QVERIFY2(second < 300, qPrintable(QStringLiteral("second read took %1 ms").arg(second)));
    }

    // --- Biometrics ------------------------------------------------------------

    void biometricsWithoutSystemBus()
    {
        FprintdBiometrics biometrics;
        QElapsedTimer clock;
        clock.start();
        // With no bus the two queries answer false, but authenticate raises an error: a false from
        // it would read as a check that took place without confirming the user.
        QCOMPARE(Test::waitFor(biometrics.canCheckBiometrics()), false);
        QCOMPARE(Test::waitFor(biometrics.isDeviceSupported()), false);
        QVERIFY_THROWS_EXCEPTION(AppError, Test::waitFor(biometrics.authenticate(QStringLiteral("Sign in"))));
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!anyPrompt());
    }

    void biometricsChecks_data()
    {
        QTest::addColumn<int>("answer"); // FakeFprintManager::Answer
        QTest::addColumn<QStringList>("enrolled");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("canCheck");
        const int device = int(FakeFprintManager::Answer::device);
        QTest::newRow("reader with prints") << device << QStringList{"right-index-finger", "left-thumb"} << true << true;
        QTest::newRow("reader without prints") << device << QStringList{} << true << false;
        // This row and the next keep an enrolled finger, so a false can only come from the
        // manager's answer.
        QTest::newRow("no reader") << int(FakeFprintManager::Answer::noDevice) << QStringList{"right-index-finger"}
                                   << false << false;
        QTest::newRow("fprintd does not answer") << int(FakeFprintManager::Answer::silent)
                                                 << QStringList{"right-index-finger"} << false << false;
    }
    void biometricsChecks()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        QFETCH(int, answer);
        QFETCH(QStringList, enrolled);
        QFETCH(bool, supported);
        QFETCH(bool, canCheck);
        manager.answer = FakeFprintManager::Answer(answer);
        device.enrolled = enrolled;

        // The short limit serves the row without an answer: two queries that each wait it out once
        // take about 800 ms, well within the 3000 ms allowed.
        FprintdBiometrics biometrics(clientBus(), 400ms);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Test::waitFor(biometrics.isDeviceSupported()), supported);
        QCOMPARE(Test::waitFor(biometrics.canCheckBiometrics()), canCheck);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // A claim gives one client exclusive use of the reader, so merely asking what is possible
        // must not take one.
        QVERIFY(!device.calls.contains(QStringLiteral("Claim")));
        // The list is empty when a query never got as far as the enrolled fingers, as with no
        // reader.
        if (!device.users.isEmpty())
            QVERIFY(!device.users.constFirst().isEmpty());
    }

    void biometricsAuthenticate_data()
    {
        using Status = FakeFprintDevice::Status;
        QTest::addColumn<QList<Status>>("statuses");
        QTest::addColumn<QString>("claimError");
        QTest::addColumn<QString>("startError");
        QTest::addColumn<int>("expected"); // 1 confirmed, 0 not confirmed, -1 AppError
        QTest::addColumn<QStringList>("calls");

        // The sequence once VerifyStart has been accepted. It ends with VerifyStop and Release
        // after a match, a mismatch or a reader error alike, so that the reader does not stay
        // claimed.
        const QStringList full{"Claim", "VerifyStart any", "VerifyStop", "Release"};
        QTest::newRow("match") << QList<Status>{{"verify-match", true}} << QString() << QString() << 1 << full;
        QTest::newRow("match after retries")
            << QList<Status>{{"verify-retry-scan", false}, {"verify-swipe-too-short", false}, {"verify-match", true}}
            << QString() << QString() << 1 << full;
        QTest::newRow("no match") << QList<Status>{{"verify-retry-scan", false}, {"verify-no-match", true}}
                                  << QString() << QString() << 0 << full;
        QTest::newRow("reader unplugged") << QList<Status>{{"verify-disconnected", true}} << QString() << QString()
                                          << -1 << full;
        QTest::newRow("reader error") << QList<Status>{{"verify-retry-scan", false}, {"verify-unknown-error", true}}
                                      << QString() << QString() << -1 << full;
        // A refused Claim ends the conversation: nothing was claimed, so there is nothing to
        // release.
        QTest::newRow("reader in use") << QList<Status>{} << QStringLiteral("net.reactivated.Fprint.Error.AlreadyInUse")
                                       << QString() << -1 << QStringList{"Claim"};
        // Cancelling the authorisation is the user's decision and counts as not confirmed, while a
        // reader in use is an error, although both arrive as a refused Claim.
        QTest::newRow("authorisation cancelled")
            << QList<Status>{} << QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled") << QString() << 0
            << QStringList{"Claim"};
        // The reader is already claimed at this point, so Release must follow, but VerifyStop must
        // not, because no verification began.
        QTest::newRow("verification refused")
            << QList<Status>{} << QString() << QStringLiteral("net.reactivated.Fprint.Error.NoEnrolledPrints") << -1
            << QStringList{"Claim", "VerifyStart any", "Release"};
    }
    void biometricsAuthenticate()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        QFETCH(QList<FakeFprintDevice::Status>, statuses);
        QFETCH(QString, claimError);
        QFETCH(QString, startError);
        QFETCH(int, expected);
        QFETCH(QStringList, calls);
        device.statuses = statuses;
        device.claimError = claimError;
        device.startError = startError;

        FprintdBiometrics biometrics(clientBus(), 2s);
        // The fake answers from this same thread, so it can reply only while the event loop turns,
        // which the polling below provides.
        auto [run, driver] = start(biometrics.authenticate(QStringLiteral("Confirm to sign in")));
        QTRY_VERIFY_WITH_TIMEOUT(run->done, 10000);
        if (expected < 0) {
            QVERIFY(run->error);
            QVERIFY(!run->errorText().isEmpty());
        } else {
            QVERIFY(!run->error);
            QCOMPARE(*run->value, expected == 1);
        }
        // The whole list is compared, so an extra or misplaced call fails. It also shows that
        // authenticate does not ask for the enrolled fingers first.
        QCOMPARE(device.calls, calls);
        QVERIFY(!device.users.constFirst().isEmpty());
        // Retried because the prompt may be deleted a little after the result is known.
        QTRY_VERIFY(!anyPrompt());
    }

    void biometricsPromptCancels()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        device.statuses = {{QStringLiteral("verify-retry-scan"), false}}; // waits for a finger
        FprintdBiometrics biometrics(clientBus(), 2s);
        const QString reason = QStringLiteral("Confirme para entrar");
        auto [run, driver] = start(biometrics.authenticate(reason));

        QTRY_VERIFY_WITH_TIMEOUT(visiblePrompt() != nullptr, 5000);
        QWidget* prompt = visiblePrompt();
        QCOMPARE(prompt->findChild<QLabel*>(QStringLiteral("fingerprint-reason"))->text(), reason);
        // Checked before the click, so that the end of the run can be put down to the button and
        // not to the retry status.
        QVERIFY(!run->done);
        auto* cancel = prompt->findChild<QPushButton*>(QStringLiteral("fingerprint-cancel"));
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(run->done, 5000);
        // Cancelling is an ordinary answer, false, and not an error.
        QVERIFY(!run->error);
        QCOMPARE(*run->value, false);
        // The verification was running when it was cancelled, so it has to be stopped and the
        // reader given back.
        QCOMPARE(device.calls, (QStringList{"Claim", "VerifyStart any", "VerifyStop", "Release"}));
        QTRY_VERIFY(!anyPrompt());
    }

    void biometricsCancelFromApp()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        device.statuses = {{QStringLiteral("verify-retry-scan"), false}};
        FprintdBiometrics biometrics(clientBus(), 2s);
        auto [run, driver] = start(biometrics.authenticate(QStringLiteral("Sign in")));
        // Waiting for this call makes sure that cancel() meets a running verification, with Claim
        // and VerifyStart already recorded.
        QTRY_VERIFY_WITH_TIMEOUT(device.calls.contains(QStringLiteral("VerifyStart any")), 5000);
        biometrics.cancel();
        QTRY_VERIFY_WITH_TIMEOUT(run->done, 5000);
        QVERIFY(!run->error);
        QCOMPARE(*run->value, false);
        // mid(2) skips those two calls. The comparison is retried, so the closing calls may still
        // arrive after the result.
        QTRY_COMPARE(device.calls.mid(2), (QStringList{"VerifyStop", "Release"}));
    }

    void biometricsServiceStopsWhileWaiting()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        device.statuses = {{QStringLiteral("verify-retry-scan"), false}};
        FprintdBiometrics biometrics(clientBus(), 2s);
        auto [run, driver] = start(biometrics.authenticate(QStringLiteral("Sign in")));
        QTRY_VERIFY_WITH_TIMEOUT(visiblePrompt() != nullptr, 5000);

        // Only a retry status has been sent, so with the service gone no final one can come. The
        // client has to notice the loss and fail with a message instead of waiting on.
        stopFakeFprintd();
        QTRY_VERIFY_WITH_TIMEOUT(run->done, 5000);
        QVERIFY(run->error);
        QVERIFY(!run->errorText().isEmpty());
        QTRY_VERIFY(!anyPrompt());
        // Later tests may use the fake too, so it is put back on the bus.
        QVERIFY(startFakeFprintd());
    }

    // --- Package information, URL launcher, clipboard ---------------------------

    void packageInfoIsTheBuilt()
    {
        const BuildPackageInfo info;
        // Rules out that the comparison below passes because both versions are empty.
        QVERIFY(!info.version().isEmpty());
        QCOMPARE(info.version(), BuildSettings::version());
        QCOMPARE(info.buildNumber(), BuildSettings::buildNumber());
    }

    void urlLauncherOpens_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web page") << QUrl(QStringLiteral("https://www.vardeno.example/privacy/pt")) << true;
        QTest::newRow("plain web page") << QUrl(QStringLiteral("http://www.vardeno.example/")) << true;
        QTest::newRow("mail") << QUrl(QStringLiteral("mailto:apoio@vardeno.example?subject=Ajuda")) << true;
        // QUrl turns the scheme into lower case while parsing, so the opener is expected to get an
        // address that begins with https.
        QTest::newRow("capital scheme") << QUrl(QStringLiteral("HTTPS://www.vardeno.example/")) << true;
        // Only web and mail addresses may be passed on; these two must be refused before the
        // opener is started.
        QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
        QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
        // Three slashes leave the host empty, which is not enough for a web address.
        QTest::newRow("web without host") << QUrl(QStringLiteral("https:///privacy")) << false;
        QTest::newRow("empty") << QUrl() << false;
    }
    void urlLauncherOpens()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, opened);
        FakeOpener opener;
        opener.install(true);
        DesktopUrlLauncher launcher;
        QCOMPARE(launcher.open(url), opened);
        if (opened) {
            // The opener is a process of its own, so its file may appear after open has returned.
            QTRY_VERIFY(opener.ran());
            // Exactly one argument is expected, the address in its fully encoded form, so nothing
            // may be split off or added.
            QCOMPARE(opener.arguments(), QStringList{url.toString(QUrl::FullyEncoded)});
        } else {
            // That something does not happen cannot be polled for, so an opener started by mistake
            // is given 200 ms to show itself.
            QTest::qWait(200);
            QVERIFY(!opener.ran());
        }
    }

    // A print address carries the session: with no opener on the desktop the
    // launcher says so, and nothing of the address reaches the log.
    void withoutAnOpenerNothingIsLogged()
    {
        FakeOpener opener;
        opener.install(false);
        // The pattern matches any text, so a single warning makes the test fail, whoever logs it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        DesktopUrlLauncher launcher;
        QVERIFY(!launcher.open(QUrl(QStringLiteral("https://print.vardeno.example/r?s=11111111-2222-3333-4444-555555555555"))));
        QVERIFY(!launcher.open(QUrl(QStringLiteral("mailto:apoio@vardeno.example"))));
    }

    void clipboardTakesText()
    {
        SystemClipboard clipboard;
        // The second text has an accented letter and a character that takes two UTF-16 units, so a
        // conversion to a narrower encoding would show.
        for (const QString& text : {QStringLiteral("CMR 2024/000123"), QStringLiteral("Olá 😀")}) {
            clipboard.setText(text);
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
        }
    }

    // --- Registration ---------------------------------------------------------------

    void registrationWithoutBuses()
    {
        Platform::reset();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        registerPlatformServices();

        // The cast gives null for an object of another class, so each check proves which
        // implementation was registered behind the interface.
        QVERIFY(dynamic_cast<KeychainSecureStore*>(&Platform::secureStore()));
        QVERIFY(dynamic_cast<FprintdBiometrics*>(&Platform::biometrics()));
        QVERIFY(dynamic_cast<BuildPackageInfo*>(&Platform::packageInfo()));
        QVERIFY(dynamic_cast<SettingsPreferences*>(&Platform::preferences()));
        QVERIFY(dynamic_cast<DesktopUrlLauncher*>(&Platform::urlLauncher()));
        QVERIFY(dynamic_cast<SystemClipboard*>(&Platform::clipboard()));
        QVERIFY(dynamic_cast<FreedesktopNotifier*>(&Platform::notifier()));
        // Without a session bus a notification is simply not shown.
        Platform::notifier().show(QStringLiteral("transport-1"), QStringLiteral("Transport #1"), QString());

        QElapsedTimer clock;
        clock.start();
        // The registered service has to cope with the absent system bus as quickly as one built by
        // hand.
        QCOMPARE(Test::waitFor(Platform::biometrics().canCheckBiometrics()), false);
        QCOMPARE(Test::waitFor(Platform::biometrics().isDeviceSupported()), false);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(Platform::packageInfo().version(), BuildSettings::version());

        // The registered preferences are the user's settings file.
        Platform::preferences().setBoolean(QStringLiteral("registered"), true);
        // The redirection in initTestCase puts this file under configDir, so the settings of
        // whoever runs the tests stay as they were.
        const QString file = configDir.filePath(QStringLiteral("Vardeno/Vardeno.conf"));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("registered")).toBool(), true);
        Platform::reset();
    }
};

// A full QApplication is needed here, since the fingerprint prompt is a widget and the clipboard
// belongs to the GUI application.
QTEST_MAIN(TestHostServices)
#include "test_host_services.moc"
