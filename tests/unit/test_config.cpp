/*
 * Checks how settings are read from the preferences and saved back, and what both do to the
 * current service address and the remembered password. Before each test, init() installs fresh
 * fakes, with one password stored for the production address, and resets the shared state.
 * Config::load() may switch ApiEndpoint::current(), and that address decides which entry
 * Config::passwordKey() names. Tests therefore fill the preferences first, load, and then look at
 * the config, the endpoint and the fakes.
 */
#include "core/app_state.h"
#include "service/config.h"
#include "core/format_error.h"
#include "fake_secure_store.h"
#include "platform/memory_preferences.h"
#include "platform/platform.h"
#include "service/api_endpoint.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QTest>

class TestConfig : public QObject {
    Q_OBJECT

    MemoryPreferences* preferences = nullptr;
    // Like the pointer above, this one does not own its object: init() hands the object to
    // Platform and keeps the pointer so that tests can inspect it.
    FakeSecureStore* store = nullptr;

private slots:
    void init()
    {
        auto prefs = std::make_unique<MemoryPreferences>();
        preferences = prefs.get();
        Platform::setPreferences(std::move(prefs));
        auto secure = std::make_unique<FakeSecureStore>();
        store = secure.get();
        // The key is built from the production address, so the password belongs to that address
        // alone.
        store->entries.insert(Config::passwordKey(ApiEndpoint::production()), QStringLiteral("remembered"));
        Platform::setSecureStore(std::move(secure));
        // The flag and the endpoint are global and keep what the last test left. With the flag
        // still set, load() would not touch the endpoint.
        AppState::testApiSelected = false;
        ApiEndpoint::current().set(ApiEndpoint::production());
    }

    void defaultsWhenNothingIsStored()
    {
        const Config config = Config::load();
        QCOMPARE(config.description, QStringLiteral("Vardeno"));
        QCOMPARE(config.server, QStringLiteral("portal.vardeno.example"));
        QVERIFY(config.https);
        QCOMPARE(config.language, QStringLiteral("pt-PT"));
        QVERIFY(config.biometric);
        QVERIFY(!config.biometricAutomatic);
        QVERIFY(config.updates);
        QVERIFY(!config.transportNotices);
        QCOMPARE(config.transportNoticeMinutes, 5);
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("https://portal.vardeno.example/service.asmx"));
    }

    void transportNoticesAreStoredAndReadBack()
    {
        Config config = Config::load();
        config.transportNotices = true;
        config.transportNoticeMinutes = 17;
        Test::waitFor(config.save());
        QCOMPARE(preferences->boolean("transportNotices"), std::optional<bool>(true));
        // A second object is loaded so that the values checked have gone through the preferences,
        // not just stayed in the object edited above.
        const Config again = Config::load();
        QVERIFY(again.transportNotices);
        QCOMPARE(again.transportNoticeMinutes, 17);
        const Config notices = Config::loadNotices();
        QVERIFY(notices.transportNotices);
        QCOMPARE(notices.transportNoticeMinutes, 17);
    }

    void storedNoticeMinutesAreReadAsAValidInterval_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minutes");
        QTest::newRow("in range") << "12" << 12;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "60" << 60;
        // Whole numbers outside 1 to 60 move to the nearest bound, while text that is not a whole
        // number gives the default: 0 becomes 1 and 600 becomes 60, but "2.5" becomes 5, not 2.
        QTest::newRow("zero is the lowest") << "0" << 1;
        QTest::newRow("negative is the lowest") << "-15" << 1;
        QTest::newRow("above the highest") << "600" << 60;
        // This does not fit in an int, yet it has to count as too large rather than unreadable:
        // 60, not 5.
        QTest::newRow("far above any int") << "99999999999999" << 60;
        QTest::newRow("spaces around") << " 7 " << 7;
        QTest::newRow("empty is the default") << "" << 5;
        QTest::newRow("words are the default") << "often" << 5;
        QTest::newRow("a fraction is the default") << "2.5" << 5;
        QTest::newRow("trailing garbage is the default") << "10min" << 5;
    }
    void storedNoticeMinutesAreReadAsAValidInterval()
    {
        QFETCH(QString, stored);
        QFETCH(int, minutes);
        preferences->setString("transportNoticeMinutes", stored);
        QCOMPARE(Config::load().transportNoticeMinutes, minutes);
        // Both ways of reading must agree, or the notices would run at another interval than the
        // settings show.
        QCOMPARE(Config::loadNotices().transportNoticeMinutes, minutes);
    }

    void readingTheNoticeSettingsLeavesTheEndpoint()
    {
        preferences->setString("api", "https://mine.example/x/service.asmx");
        preferences->setBoolean("transportNotices", true);
        // The stored address differs from the current one, so load() would switch to it and
        // signal; loadNotices() must do neither.
        QSignalSpy changed(&ApiEndpoint::current(), &ApiEndpoint::changed);
        QVERIFY(Config::loadNotices().transportNotices);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(ApiEndpoint::current().value(), ApiEndpoint::production());
    }

    void storedValuesAndApiWinsOverServer()
    {
        preferences->setString("api", "https://mine.example/x/service.asmx");
        // This host and the https flag below both contradict the stored api address, so the
        // results show which one wins.
        preferences->setString("server", "other.example");
        preferences->setBoolean("https", false);
        preferences->setString("lang", "en-GB");
        preferences->setBoolean("biometric", false);
        preferences->setBoolean("biometricAutomatic", true);
        preferences->setBoolean("updates", false);
        preferences->setString("desc", "Mine");
        const Config config = Config::load();
        QCOMPARE(config.server, QStringLiteral("https://mine.example/x/service.asmx"));
        QVERIFY(!config.https && !config.biometric && config.biometricAutomatic && !config.updates);
        QCOMPARE(config.language, QStringLiteral("en-GB"));
        QCOMPARE(config.description, QStringLiteral("Mine"));
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("https://mine.example/x/service.asmx"));
    }

    void serverIsReadWhenApiIsAbsent()
    {
        preferences->setString("server", "typed.example");
        preferences->setBoolean("https", false);
        // The returned config is not needed: the test is about the endpoint that load() sets,
        // built from the host and the https flag.
        Config::load();
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("http://typed.example/service.asmx"));
    }

    void retiredTestEndpointMovesBackToProduction_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("migrated");
        QTest::newRow("api, full address") << "api" << "https://test.vardeno.example/service.asmx" << true;
        QTest::newRow("server, host only") << "server" << "test.vardeno.example" << true;
        // The whole address has to match before it is moved, so another scheme or another path is
        // left as stored.
        QTest::newRow("http test host is another address") << "api" << "http://test.vardeno.example/service.asmx" << false;
        QTest::newRow("other path kept") << "api" << "https://test.vardeno.example/other.asmx" << false;
    }
    void retiredTestEndpointMovesBackToProduction()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, migrated);
        preferences->setString(key, stored);
        Config::load();
        const QString production = QStringLiteral("https://portal.vardeno.example/service.asmx");
        if (migrated) {
            // Both keys are rewritten, whichever one held the old address, so neither can bring it
            // back at the next load.
            QCOMPARE(preferences->string("api"), std::optional<QString>(production));
            QCOMPARE(preferences->string("server"), std::optional<QString>(production));
            QCOMPARE(ApiEndpoint::current().text(), production);
        } else {
            QCOMPARE(preferences->string(key), std::optional<QString>(stored));
            // An address that is kept causes no write: the key that was absent stays absent.
            QVERIFY(!preferences->contains(key == "api" ? "server" : "api"));
        }
    }

    void unusableStoredAddressFailsAndKeepsTheEndpoint()
    {
        preferences->setString("api", "https://h/service.asmx?wsdl");
        QSignalSpy spy(&ApiEndpoint::current(), &ApiEndpoint::changed);
        QVERIFY_THROWS_EXCEPTION(FormatError, Config::load());
        // The address is refused before the endpoint is set, so listeners hear nothing and the
        // former address stays in use.
        QCOMPARE(spy.size(), 0);
    }

    void testSelectionLeavesTheEndpointAlone()
    {
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        // Without the test selection, load() would switch to this address.
        preferences->setString("api", "elsewhere.example");
        Config::load();
        QCOMPARE(ApiEndpoint::current().value(), ApiEndpoint::test());
    }

    void saveWritesEveryKeyAndKeepsPasswordForSameEndpoint()
    {
        Config config = Config::load();
        config.language = QStringLiteral("de-DE");
        config.biometric = false;
        config.biometricAutomatic = false;
        Test::waitFor(config.save());
        // The api key gets the complete address, while server keeps the text as it was entered.
        QCOMPARE(preferences->string("api"), std::optional<QString>("https://portal.vardeno.example/service.asmx"));
        QCOMPARE(preferences->string("server"), std::optional<QString>("portal.vardeno.example"));
        QCOMPARE(preferences->string("lang"), std::optional<QString>("de-DE"));
        QCOMPARE(preferences->boolean("biometric"), std::optional<bool>(false));
        QCOMPARE(preferences->boolean("updates"), std::optional<bool>(true));
        // The counter also catches a removal followed by a new write, which looking for the entry
        // alone would miss.
        QCOMPARE(store->removals, 0);
        QVERIFY(store->entries.contains(Config::passwordKey()));
    }

    void saveToAnotherEndpointForgetsThePassword()
    {
        Config config = Config::load();
        config.server = QStringLiteral("new.example");
        QSignalSpy spy(&ApiEndpoint::current(), &ApiEndpoint::changed);
        Test::waitFor(config.save());
        // Two keys are checked because the current address has changed: the old entry must be
        // gone, and the password must not have moved to the new address.
        QVERIFY(!store->entries.contains(Config::passwordKey(ApiEndpoint::production())));
        QVERIFY(!store->entries.contains(Config::passwordKey()));
        // save() switches the endpoint itself, with a single signal and no further load().
        QCOMPARE(spy.size(), 1);
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("https://new.example/service.asmx"));
    }

    void aPasswordIsOnlyEverReadForTheAddressItWasTypedFor()
    {
        // The settings file names another address (edited, or a new build's
        // default): loading switches to it without a save.
        preferences->setString("api", "https://elsewhere.example/service.asmx");
        Config::load();
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("https://elsewhere.example/service.asmx"));
        // The entry is still in the store at this point; the lookup misses it because the key
        // follows the current address.
        const auto read = Test::waitFor(Platform::secureStore().read(Config::passwordKey()));
        QVERIFY(!read.has_value());
        // Back on the address it was typed for, it is there again.
        preferences->setString("api", ApiEndpoint::production().toString());
        Config::load();
        QCOMPARE(Test::waitFor(Platform::secureStore().read(Config::passwordKey())), std::optional<QString>("remembered"));
    }

    void saveWithTestServiceSelectedForgetsNothing()
    {
        Config config = Config::load();
        // The selection is made after loading, so save() meets a new server text while the test
        // service is in use. It must neither drop the production password nor move the endpoint.
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        config.server = QStringLiteral("new.example");
        Test::waitFor(config.save());
        QVERIFY(store->entries.contains(Config::passwordKey(ApiEndpoint::production())));
        QCOMPARE(ApiEndpoint::current().value(), ApiEndpoint::test());
    }

    void unusableAddressWritesNothing()
    {
        Config config;
        config.server = QStringLiteral("ftp://nowhere");
        // waitFor() rethrows the exception of the save task, which is how the macro gets to see
        // it.
        QVERIFY_THROWS_EXCEPTION(FormatError, Test::waitFor(config.save()));
        // The address is checked before the first write, so a refused one cannot leave the
        // settings half saved.
        QVERIFY(!preferences->contains("desc"));
        QVERIFY(!preferences->contains("lang"));
        QVERIFY(store->entries.contains(Config::passwordKey(ApiEndpoint::production())));
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "test_config.moc"
