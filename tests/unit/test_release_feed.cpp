/*
 * Checks what an update notice rests on: how ReleaseVersion reads and compares release numbers,
 * which response bodies ReleaseFeed::read turns into a ReleaseNotice, and whether UpdateTexts puts
 * the number into its sentence. Each test takes its rows from the function of the same name ending
 * in _data. Bad input has to give an empty result or false, and the length rows are built from the
 * classes' own limits, so they follow when a limit changes.
 */
#include "core/release_version.h"
#include "core/update_texts.h"
#include "service/release_feed.h"

#include <QTest>

// The release feed is read strictly and release numbers compare as numbers.
class TestReleaseFeed : public QObject {
    Q_OBJECT

private slots:
    void versionsReadStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("three numbers") << "1.10.0" << true;
        QTest::newRow("one number") << "2" << true;
        QTest::newRow("four numbers") << "1.2.3.4" << true;
        QTest::newRow("zeros allowed") << "0.0.1" << true;
        // Nine digits always fit a 32-bit int, since 999999999 is below 2147483647; ten digits
        // need not, so the row with ten is refused.
        QTest::newRow("nine digits") << "123456789.0" << true;
        QTest::newRow("five numbers") << "1.2.3.4.5" << false;
        QTest::newRow("ten digits") << "1234567890.0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty number") << "1..2" << false;
        QTest::newRow("trailing dot") << "1.2." << false;
        QTest::newRow("leading dot") << ".1.2" << false;
        // A zero may stand alone but not lead, so 1.2.0 has no second spelling such as 1.02.0.
        QTest::newRow("leading zero") << "1.02.0" << false;
        QTest::newRow("prefix") << "v1.2.0" << false;
        QTest::newRow("suffix") << "1.2.0-beta" << false;
        QTest::newRow("space") << "1.2.0 " << false;
        QTest::newRow("sign") << "+1.2" << false;
        QTest::newRow("negative") << "-1.2" << false;
        // Unicode counts these as digits too, so a check with QChar::isDigit would let them
        // through; only 0 to 9 may pass.
        QTest::newRow("other digits") << QString::fromUtf8("١.٢.٣") << false;
        QTest::newRow("full-width digits") << QString::fromUtf8("１.２") << false;
        QTest::newRow("markup") << "<b>9</b>" << false;
        QTest::newRow("longer than the limit") << QString("1.") + QString(ReleaseVersion::maxLength, QLatin1Char('1')) << false;
    }
    void versionsReadStrictly()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        const auto version = ReleaseVersion::parse(text);
        QCOMPARE(version.has_value(), read);
        // Text that was read must come back unchanged, with no number added or dropped: "2" stays
        // "2" and doesn't become "2.0.0".
        if (version)
            QCOMPARE(version->text(), text);
    }

    void newerComparesNumberByNumber_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("newer");
        // Compared as text, 1.10.0 would sort before 1.9.2, because the character 1 comes before
        // 9; as numbers, 10 is greater than 9.
        QTest::newRow("ten after nine") << "1.10.0" << "1.9.2" << true;
        QTest::newRow("nine before ten") << "1.9.2" << "1.10.0" << false;
        QTest::newRow("equal") << "1.4.0" << "1.4.0" << false;
        QTest::newRow("missing number is zero") << "1.4" << "1.4.0" << false;
        QTest::newRow("extra zero number") << "1.4.0.0" << "1.4" << false;
        QTest::newRow("extra non-zero number") << "1.4.0.1" << "1.4" << true;
        QTest::newRow("older") << "1.3.9" << "1.4.0" << false;
        QTest::newRow("major") << "2" << "1.99.99" << true;
        QTest::newRow("patch") << "1.0.1" << "1.0.0" << true;
        QTest::newRow("large number") << "1.123456789" << "1.99999999" << true;
        // When either side can't be read the answer is false, so an unknown own version never
        // makes a release count as newer, not even 9.0.0.
        QTest::newRow("garbage candidate") << "1.5.0-rc1" << "1.4.0" << false;
        QTest::newRow("garbage own") << "9.0.0" << "unknown" << false;
        QTest::newRow("unknown own") << "9.0.0" << "" << false;
    }
    void newerComparesNumberByNumber()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, own);
        QFETCH(bool, newer);
        QCOMPARE(ReleaseVersion::isNewer(candidate, own), newer);
    }

    void feedReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Empty when the body must be refused; feedReadStrictly takes from this column whether a
        // notice is expected at all.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("address"); // empty: the feed gives no notice

        const QByteArray download = "https://downloads.vardeno.example/vardeno-1.4.0.deb";
        QTest::newRow("valid") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"" + download + "\", \"notes\": \"Faster lists.\"}")
                               << "1.4.0" << QString::fromLatin1(download);
        // Notes may be missing, but when present they must be a string within notesLimit, or the
        // whole feed is refused, as rows below show.
        QTest::newRow("notes left out") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"" + download + "\"}") << "1.4.0"
                                        << QString::fromLatin1(download);
        // Unknown members don't spoil a feed, whatever their type, and the address keeps its query
        // and fragment.
        QTest::newRow("other members left alone")
            << QByteArray("{\"version\": \"2.0\", \"url\": \"https://x.example/d?os=linux#deb\", \"size\": 123, \"extra\": {\"a\": [1]}}")
            << "2.0" << "https://x.example/d?os=linux#deb";
        QTest::newRow("address with port") << QByteArray("{\"version\": \"2.0\", \"url\": \"https://x.example:8443/d\"}") << "2.0"
                                           << "https://x.example:8443/d";

        QTest::newRow("version missing") << QByteArray("{\"url\": \"https://x.example/d\"}") << "" << "";
        QTest::newRow("url missing") << QByteArray("{\"version\": \"1.4.0\"}") << "" << "";
        QTest::newRow("empty object") << QByteArray("{}") << "" << "";
        // A JSON number can't stand for a version: 1.10 and 1.1 would be the same value.
        QTest::newRow("version a number") << QByteArray("{\"version\": 1.4, \"url\": \"https://x.example/d\"}") << "" << "";
        QTest::newRow("version null") << QByteArray("{\"version\": null, \"url\": \"https://x.example/d\"}") << "" << "";
        QTest::newRow("url an object") << QByteArray("{\"version\": \"1.4.0\", \"url\": {\"href\": \"https://x.example/d\"}}") << ""
                                       << "";
        QTest::newRow("url an array") << QByteArray("{\"version\": \"1.4.0\", \"url\": [\"https://x.example/d\"]}") << "" << "";
        QTest::newRow("notes a number") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.example/d\", \"notes\": 7}") << ""
                                        << "";
        QTest::newRow("notes too long")
            << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.example/d\", \"notes\": \""
                          + QByteArray(ReleaseFeed::notesLimit + 1, 'n') + "\"}")
            << "" << "";
        QTest::newRow("garbage version") << QByteArray("{\"version\": \"latest\", \"url\": \"https://x.example/d\"}") << "" << "";
        QTest::newRow("version with markup") << QByteArray("{\"version\": \"<img src=x>\", \"url\": \"https://x.example/d\"}") << ""
                                             << "";
        QTest::newRow("http address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"http://x.example/d\"}") << "" << "";
        // Schemes are case-insensitive and QUrl turns them to lower case, so capitals must not get
        // an http address past the check.
        QTest::newRow("upper-case http address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"HTTP://x.example/d\"}") << ""
                                                 << "";
        QTest::newRow("file address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"file:///etc/passwd\"}") << "" << "";
        QTest::newRow("javascript address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"javascript:alert(1)\"}") << "" << "";
        QTest::newRow("relative address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"/download\"}") << "" << "";
        // Three slashes leave the host empty and make the rest a path, so the https scheme alone
        // isn't enough.
        QTest::newRow("no host") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https:///download\"}") << "" << "";
        // What stands before the at sign is a user name and the host is what follows, so such an
        // address seems to lead to a host it doesn't lead to.
        QTest::newRow("user name in the address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://vardeno.example@evil.example/d\"}")
                                   << "" << "";
        QTest::newRow("space in address") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.example/a b\"}") << "" << "";
        // The part before the padding has 18 characters, so the address is 18 longer than
        // addressLimit.
        QTest::newRow("address too long")
            << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.example/" + QByteArray(ReleaseFeed::addressLimit, 'a') + "\"}")
            << "" << "";
        // The object inside is usable by itself; it is refused because the root must be an object.
        QTest::newRow("array root") << QByteArray("[{\"version\": \"1.4.0\", \"url\": \"https://x.example/d\"}]") << "" << "";
        QTest::newRow("string root") << QByteArray("\"1.4.0\"") << "" << "";
        QTest::newRow("not JSON") << QByteArray("<html>Not found</html>") << "" << "";
        QTest::newRow("cut short") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.ex") << "" << "";
        QTest::newRow("empty body") << QByteArray() << "" << "";
        // The byte 0xff occurs nowhere in valid UTF-8. It sits in the optional notes, and still
        // the whole feed is refused.
        QTest::newRow("not UTF-8") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.example/d\", \"notes\": \"\xff\"}")
                                   << "" << "";
        // The brackets balance and an unknown member would otherwise be left alone, so the depth
        // alone is what gets this body refused.
        QTest::newRow("nested deeply") << QByteArray("{\"version\": \"1.4.0\", \"url\": \"https://x.example/d\", \"x\": ")
                                              + QByteArray(10000, '[') + QByteArray(10000, ']') + "}"
                                       << "" << "";
        // A usable feed padded past the limit is refused as a whole.
        const QByteArray padded = "{\"version\": \"1.4.0\", \"url\": \"https://x.example/d\", \"pad\": \"";
        // The opening part has 59 bytes and the closing quote and brace have 2, so limit - 61
        // spaces bring the body to exactly sizeLimit. The next row has one space more and must be
        // refused.
        QTest::newRow("at the size limit")
            << padded + QByteArray(ReleaseFeed::sizeLimit - padded.size() - 2, ' ') + "\"}" << "1.4.0" << "https://x.example/d";
        QTest::newRow("one byte past the size limit")
            << padded + QByteArray(ReleaseFeed::sizeLimit - padded.size() - 1, ' ') + "\"}" << "" << "";
    }
    void feedReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, version);
        QFETCH(QString, address);
        const std::optional<ReleaseNotice> notice = ReleaseFeed::read(body);
        QCOMPARE(notice.has_value(), !version.isEmpty());
        // A refusal was already compared above, and an empty optional must not be dereferenced
        // below.
        if (!notice)
            return;
        QCOMPARE(notice->version.text(), version);
        QCOMPARE(notice->address, QUrl(address));
        // Holds for every accepted row, whatever address the table expects.
        QCOMPARE(notice->address.scheme(), QStringLiteral("https"));
    }

    // The notice's sentence holds the release number in every language.
    void noticeNamesTheVersionInEveryLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const char* key : {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA", "FI", "NB"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void noticeNamesTheVersionInEveryLanguage()
    {
        QFETCH(QString, lingua);
        // A number that no translation would contain by itself, so finding it shows that it was
        // filled in.
        const QString sentence = UpdateTexts(lingua).notice(QStringLiteral("12.34.5"));
        QVERIFY2(sentence.contains(QStringLiteral("12.34.5")), qPrintable(sentence));
        // A brace left over would mean that a placeholder in this language's text was not
        // replaced, for instance because it is misspelt.
        QVERIFY2(!sentence.contains(QLatin1Char('{')), qPrintable(sentence));
    }
};

// No application object is created, as these tests need no event loop.
QTEST_APPLESS_MAIN(TestReleaseFeed)
#include "test_release_feed.moc"
