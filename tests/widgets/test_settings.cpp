/*
 * Shows a settings page on a fake platform and checks what it reads from and writes to the
 * preferences, what it passes to its language callback, and that it leaves the remembered password
 * alone. A fresh fixture is made before each test and dropped after it, so tests that need stored
 * values write them first and build the page afterwards. Clicks and key presses go to child
 * widgets found by object name, and closing is observed through the closeRequested signal. The
 * last test needs no page and checks two static rules about sessions.
 */
#include "service/config.h"
#include "shell/settings.h"
#include "platform_fixture.h"
#include "signed_in.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Language codes the page reported, in order. Qt Test runs all test functions on one object,
    // so init() has to empty this list or codes from an earlier test would still be in it.
    QStringList languagesPassedUp;

    // The defaults, no language and no session, give the page as it is reached from sign-in. The
    // callback captures this object, so the page must not outlive it; the tests hold the page in a
    // local, which is gone before cleanup() drops the platform.
    std::unique_ptr<Settings> open(std::optional<QString> lingua = std::nullopt, std::optional<StringMap> session = std::nullopt)
    {
        auto page = std::make_unique<Settings>(lingua, session, [this](const QString& code) { languagesPassedUp << code; });
        page->resize(900, 700);
        page->show();
        return page;
    }

    // Finds the entry by the code in its user role, not by its visible text, so it works in
    // whatever language the page is showing.
    static void pick(Settings& page, const QString& code)
    {
        auto* list = page.findChild<QListWidget*>("settings-language");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString() == code) {
                // visualItemRect() answers in viewport coordinates, so the click has to go to the
                // viewport and not to the list itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return;
            }
        }
        // QFAIL returns from this helper only; the calling test carries on with the failure
        // already recorded.
        QFAIL("language not listed");
    }

    static QString saveText(Settings& page) { return page.findChild<QPushButton*>("settings-save")->text(); }

private slots:
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        languagesPassedUp.clear();
        // Gives the save tests a remembered password to lose, filed under the key for the address
        // current at this point.
        platform->store->entries.insert(Config::passwordKey(), QStringLiteral("remembered"));
    }
    void cleanup() { platform.reset(); }

    void fromSignInShowsTheStoredLanguage()
    {
        platform->preferences->setString("lang", "de-DE");
        auto page = open();
        QCOMPARE(page->language(), QStringLiteral("de-DE"));
        QCOMPARE(saveText(*page), QStringLiteral("Speichern"));
        QCOMPARE(page->findChild<QListWidget*>("settings-language")->currentItem()->text(), QStringLiteral("Deutsch"));
    }

    void withASessionShowsTheSessionLanguage()
    {
        platform->preferences->setString("lang", "de-DE");
        // The stored language is German but the session says GB, so an English page proves that
        // the session wins; the short code GB comes back from language() as en-GB.
        auto page = open(QStringLiteral("GB"), StringMap{{"Lingua", "GB"}});
        QCOMPARE(page->language(), QStringLiteral("en-GB"));
        QCOMPARE(saveText(*page), QStringLiteral("Save"));
    }

    void pickingALanguageAppliesAndStoresItAtOnce()
    {
        // Starts the switch as ticked, so that the Space press below unticks it and a wrongly
        // saved change would show up as false.
        platform->preferences->setBoolean("updates", true);
        auto page = open();
        QSignalSpy closed(page.get(), &Settings::closeRequested);
        pick(*page, QStringLiteral("fi-FI"));
        QCOMPARE(languagesPassedUp, QStringList{"fi-FI"});
        QCOMPARE(platform->preferences->string("lang"), std::optional<QString>("fi-FI"));
        QCOMPARE(saveText(*page), QStringLiteral("Tallenna"));
        // Leaving without saving keeps the language but not the switches.
        auto* updates = page->findChild<QCheckBox*>("settings-updates");
        QTest::keyClick(updates, Qt::Key_Space);
        QVERIFY(!updates->isChecked());
        QTest::keyClick(page.get(), Qt::Key_Escape);
        // Compared at once because Escape closes within the key press; the tests that save have to
        // wait for the signal instead.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(platform->preferences->boolean("updates"), std::optional<bool>(true));
    }

    void turningBiometricOffAlsoTurnsAutomaticOff()
    {
        platform->preferences->setBoolean("biometricAutomatic", true);
        auto page = open();
        auto* biometric = page->findChild<QCheckBox*>("settings-biometric");
        auto* automatic = page->findChild<QCheckBox*>("settings-automatic");
        QVERIFY(automatic->isChecked() && automatic->isVisible());
        QTest::keyClick(biometric, Qt::Key_Space);
        QVERIFY(!biometric->isChecked());
        QVERIFY(!automatic->isVisible());
        QSignalSpy closed(page.get(), &Settings::closeRequested);
        QTest::mouseClick(page->findChild<QPushButton*>("settings-save"), Qt::LeftButton);
        // Saving may finish after the click returns, so this runs the event loop until the signal
        // arrives or the wait times out.
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(platform->preferences->boolean("biometric"), std::optional<bool>(false));
        // The automatic box was stored as true and is now hidden; turning off the switch it
        // depends on must store false for it too.
        QCOMPARE(platform->preferences->boolean("biometricAutomatic"), std::optional<bool>(false));
        QVERIFY(platform->store->entries.contains(Config::passwordKey())); // same address: remembered password kept
    }

    void transportNoticesAreStoredBySave()
    {
        auto page = open(QStringLiteral("GB"), Test::session());
        auto* notices = page->findChild<QCheckBox*>("settings-transport-notices");
        auto* minutes = page->findChild<QSpinBox*>("settings-transport-notice-minutes");
        QVERIFY(notices && minutes);
        QCOMPARE(notices->text(), QStringLiteral("Notify me when a transport changes"));
        // Off by default, the interval hidden until it matters.
        QVERIFY(!notices->isChecked());
        QVERIFY(!minutes->isVisible());
        QCOMPARE(minutes->value(), 5);
        QTest::keyClick(notices, Qt::Key_Space);
        QVERIFY(minutes->isVisible());
        QCOMPARE(minutes->minimum(), 1); // never below a minute
        minutes->setFocus();
        // Typing replaces the selection. Without it the digits would be added beside the 5 instead
        // of giving 15.
        minutes->selectAll();
        QTest::keyClicks(minutes, QStringLiteral("15"));
        QCOMPARE(minutes->value(), 15);
        QSignalSpy closed(page.get(), &Settings::closeRequested);
        QTest::mouseClick(page->findChild<QPushButton*>("settings-save"), Qt::LeftButton);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(platform->preferences->boolean("transportNotices"), std::optional<bool>(true));
        // The number is kept as text, which is why a value that is no number can be planted below.
        QCOMPARE(platform->preferences->string("transportNoticeMinutes"), std::optional<QString>("15"));

        // A new page shows what was stored, however it was stored.
        platform->preferences->setString("transportNoticeMinutes", "garbage");
        auto again = open(QStringLiteral("GB"), Test::session());
        QVERIFY(again->findChild<QCheckBox*>("settings-transport-notices")->isChecked());
        // The unreadable text falls back to 5, the value shown when nothing is stored, not to the
        // minimum of 1 or the earlier 15.
        QCOMPARE(again->findChild<QSpinBox*>("settings-transport-notice-minutes")->value(), 5);
    }

    void saveFailsWithoutWritingForAnUnusableAddress()
    {
        platform->preferences->setString("api", "ftp://h");
        auto page = open();
        QSignalSpy closed(page.get(), &Settings::closeRequested);
        QTest::mouseClick(page->findChild<QPushButton*>("settings-save"), Qt::LeftButton);
        // Nothing signals that a close did not happen, so the test gives a late one a fixed time
        // to appear before counting.
        QTest::qWait(50);
        QCOMPARE(closed.size(), 0);
        QVERIFY(!platform->preferences->contains("desc"));
        // The button must be usable again, so that the address can be corrected and saved once
        // more.
        QVERIFY(page->findChild<QPushButton*>("settings-save")->isEnabled());
    }

    void saveWhileTestServiceSelectedForgetsNothing()
    {
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        auto page = open();
        QSignalSpy closed(page.get(), &Settings::closeRequested);
        QTest::mouseClick(page->findChild<QPushButton*>("settings-save"), Qt::LeftButton);
        QTRY_COMPARE(closed.size(), 1);
        // The current address is now the test service, so the key is built from the fixture
        // server's address, the one init() filed the password under.
        QVERIFY(platform->store->entries.contains(Config::passwordKey(platform->server->url())));
        QCOMPARE(ApiEndpoint::current().value(), ApiEndpoint::test());
    }

    // A password change needs level 7 or higher and no test session: level 6 fails on the level,
    // and level 7 with Test set to 1 fails on the test mark. The profile needs only a session.
    void entryRules_data()
    {
        QTest::addColumn<bool>("hasSession");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("test");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("profile");
        QTest::newRow("no session") << false << "" << "" << false << false;
        QTest::newRow("level 7") << true << "7" << "" << true << true;
        QTest::newRow("level 8") << true << "8" << "" << true << true;
        QTest::newRow("level 6") << true << "6" << "" << false << true;
        QTest::newRow("test session") << true << "7" << "1" << false << true;
    }
    void entryRules()
    {
        QFETCH(bool, hasSession);
        QFETCH(QString, level);
        QFETCH(QString, test);
        QFETCH(bool, password);
        QFETCH(bool, profile);
        std::optional<StringMap> session;
        if (hasSession) {
            session = StringMap{{"Level", level}};
            // Leaves the key out when the column is empty, so ordinary rows have a session without
            // Test, not one with an empty value.
            if (!test.isEmpty())
                session->set("Test", test);
        }
        QCOMPARE(Settings::offersPasswordChange(session), password);
        QCOMPARE(Settings::offersProfile(session), profile);
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
