/*
 * Starts a simulator server for each test or table row and talks to it over HTTP on the loopback
 * address. One address serves the release feed, and a POST to the control address decides what
 * that feed looks like from then on. Since the control state lives in the server, a new server per
 * row keeps one row's feed from reaching the next.
 */
#include "running_server.h"

#include <QTest>
#include <httplib.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

// The simulator's release feed and its control call.
class TestSimUpdateFeed : public QObject {
    Q_OBJECT

private slots:
    // By default the feed is a usable JSON object one minor version past the
    // project's own.
    void theDefaultFeedAnnouncesTheNextMinorVersion()
    {
        RunningServer running;
        // The port is only asked for once the server reports that it is ready.
        QVERIFY(running.ready);
        httplib::Client client("127.0.0.1", running.server.port());
        const auto reply = client.Get("/updates/feed.json");
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QCOMPARE(QByteArray::fromStdString(reply->get_header_value("Content-Type")), QByteArray("application/json"));
        const Json feed = Json::parse(reply->body);
        QCOMPARE(QString::fromStdString(feed.at("version").get<std::string>()), QStringLiteral(VARDENO_NEXT_MINOR_VERSION));
        QVERIFY(feed.at("url").get<std::string>().rfind("https://", 0) == 0);
        QVERIFY(feed.at("notes").is_string());
        // Exactly one fetch was made above; a further Get in this test would change the count.
        QCOMPARE(running.server.updateFeed().requests(), 1);
    }

    void theControlCallShapesTheFeed_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("shape"); // json, garbage, oversized, no-version, unchanged
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("version and address") << QByteArray("{\"version\": \"9.9.9\", \"url\": \"https://x.example/d\"}") << 200
                                             << QByteArray("json") << QByteArray("9.9.9");
        QTest::newRow("garbage") << QByteArray("{\"kind\": \"garbage\"}") << 200 << QByteArray("garbage") << QByteArray();
        QTest::newRow("oversized") << QByteArray("{\"kind\": \"oversized\"}") << 200 << QByteArray("oversized")
                                   << QByteArray(VARDENO_NEXT_MINOR_VERSION);
        QTest::newRow("version missing") << QByteArray("{\"kind\": \"missing-version\"}") << 200 << QByteArray("no-version")
                                         << QByteArray();
        // A refused call must leave the feed alone, so this row and the next expect the default
        // version despite the 400.
        QTest::newRow("unknown kind refused") << QByteArray("{\"kind\": \"other\"}") << 400 << QByteArray("json")
                                              << QByteArray(VARDENO_NEXT_MINOR_VERSION);
        QTest::newRow("not an object refused") << QByteArray("[1]") << 400 << QByteArray("json")
                                               << QByteArray(VARDENO_NEXT_MINOR_VERSION);
    }
    void theControlCallShapesTheFeed()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, status);
        QFETCH(QByteArray, shape);
        QFETCH(QByteArray, version);
        RunningServer running;
        QVERIFY(running.ready);
        httplib::Client client("127.0.0.1", running.server.port());
        const auto set = client.Post("/control/update-feed", control.toStdString(), "application/json");
        QVERIFY(set);
        QCOMPARE(set->status, status);

        const auto reply = client.Get("/updates/feed.json");
        QVERIFY(reply);
        // With exceptions switched off, broken JSON gives a discarded value instead of throwing,
        // which is just what the garbage row looks for.
        const Json feed = Json::parse(reply->body, nullptr, false);
        if (shape == "garbage") {
            QVERIFY(feed.is_discarded());
            // A discarded value has no fields, so the checks below cannot apply to it.
            return;
        }
        QVERIFY(feed.is_object());
        // Checks both directions: the oversized feed must exceed 65536 bytes and every other one
        // must not. The oversized one still has to be a valid object with a version.
        QCOMPARE(reply->body.size() > 64 * 1024, shape == "oversized");
        QCOMPARE(feed.contains("version"), shape != "no-version");
        if (feed.contains("version"))
            QCOMPARE(QByteArray::fromStdString(feed.at("version").get<std::string>()), version);

        // An empty control call brings the default feed back.
        QCOMPARE(client.Post("/control/update-feed", "{}", "application/json")->status, 200);
        const Json restored = Json::parse(client.Get("/updates/feed.json")->body);
        QCOMPARE(QString::fromStdString(restored.at("version").get<std::string>()), QStringLiteral(VARDENO_NEXT_MINOR_VERSION));
    }
};

QTEST_APPLESS_MAIN(TestSimUpdateFeed)
#include "test_sim_update_feed.moc"
