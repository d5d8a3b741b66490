/*
 * Runs HttpClient's whole-body calls, post and get, against a scripted server that listens for the
 * length of one test. A test first queues the replies the server will give, then starts a call and
 * lets Test::waitFor run it to a response or an exception, which is compared with what the queued
 * reply should lead to. Server and client are made anew for every test function and data row. The
 * body limit for posts is static, so it outlives them and is put back after each test.
 */
#include "core/connection_error.h"
#include "core/service_error.h"
#include "core/timeout_error.h"
#include "scripted_http_server.h"
#include "service/http_client.h"
#include "wait_for.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// A body compressed the way a server sends "Content-Encoding: deflate" (zlib).
ScriptedHttpServer::Reply deflated(const QByteArray& plain)
{
    ScriptedHttpServer::Reply reply;
    reply.headers = {{"Content-Type", "text/xml; charset=utf-8"}, {"Content-Encoding", "deflate"}};
    // Those 4 bytes are Qt's own prefix; left in, the body would not start with a zlib header and
    // no HTTP client could inflate it.
    reply.body = qCompress(plain, 9).mid(4); // qCompress puts the length before the zlib stream
    return reply;
}

} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHttpServer> server;
    // Declared after the server, so it is also destroyed first, the same order cleanup uses.
    std::unique_ptr<HttpClient> client;

    QCoro::Task<HttpResponse> post()
    {
        // The request is the same each time; what a test varies is the reply it queued beforehand.
        return client->post(server->url(), {{"Content-Type", "text/xml"}}, QByteArray("<x/>"), 30s);
    }

private slots:
    void init()
    {
        server = std::make_unique<ScriptedHttpServer>();
        client = std::make_unique<HttpClient>();
    }

    void cleanup()
    {
        // Qt Test runs this even after a failed test, so a limit lowered to 1 MiB cannot leak into
        // the next test or data row.
        HttpClient::bodyLimit = 64LL * 1024 * 1024;
        client.reset();
        server.reset();
    }

    void aLongListCompressedWellArrivesWhole()
    {
        // 30 MB that shrink to a few kilobytes, as a long repetitive list does.
        const QByteArray plain = "<r>" + QByteArray("<Row><A>1</A></Row>").repeated(30 * 1024 * 1024 / 19) + "</r>";
        // One row is 19 bytes, so 1,655,646 rows and the 7 bytes of the outer tags make 31,457,281
        // bytes, under the 64 MiB body limit.
        server->enqueue(deflated(plain));
        const HttpResponse response = Test::waitFor(post());
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body.size(), plain.size());
        // Sizes are compared first because they print usefully; this plain check keeps megabytes
        // of content out of a failure message.
        QVERIFY(response.body == plain);
    }

    void aCompressionBombIsRefused()
    {
        // The size is derived from the client's own limit, so the test still overshoots by 16 MiB
        // if that limit is changed. A run of one letter keeps the compressed reply small.
        const QByteArray plain(HttpClient::decompressedLimit + 16 * 1024 * 1024, 'a');
        server->enqueue(deflated(plain));
        QVERIFY_THROWS_EXCEPTION(ConnectionError, Test::waitFor(post()));
    }

    // However it comes, a body longer than the limit is not kept: the screen
    // says the reply was not valid.
    void aBodyPastTheLimitIsRefused_data()
    {
        // Three forms times two sizes: 1,048,576 bytes must be kept and 1,048,577 refused. The
        // sizes have to match the limit set in the test body.
        QTest::addColumn<QString>("form");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        for (const char* form : {"announced length", "no length, until closed", "compressed"}) {
            QTest::addRow("%s, at the limit", form) << QString::fromLatin1(form) << qint64(1024 * 1024) << true;
            QTest::addRow("%s, one byte more", form) << QString::fromLatin1(form) << qint64(1024 * 1024 + 1) << false;
        }
    }
    void aBodyPastTheLimitIsRefused()
    {
        QFETCH(QString, form);
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        // Set again for every row, since cleanup restores the larger limit between rows.
        HttpClient::bodyLimit = 1024 * 1024;
        const QByteArray body(size, 'x');
        // A run of one letter shrinks far below 1 MiB on the wire, so the row with one byte more
        // is refused only if the inflated bytes are counted.
        if (form == QLatin1String("compressed")) {
            server->enqueue(deflated(body));
        } else if (form == QLatin1String("announced length")) {
            server->enqueueXml(body);
        } else {
            // Without a Content-Length the client cannot refuse early and must count as it reads.
            // At the limit there are 16 chunks of 64 KiB; one byte more adds a 17th chunk holding
            // a single byte.
            ScriptedHttpServer::Reply reply;
            reply.headers = {{"Content-Type", "text/xml"}};
            for (qint64 at = 0; at < size; at += 64 * 1024)
                reply.chunks << body.mid(at, 64 * 1024);
            server->enqueue(reply);
        }
        if (kept) {
            QCOMPARE(Test::waitFor(post()).body.size(), size);
            return;
        }
        // Caught by hand instead of with the macro because the message matters too: it is the text
        // the user gets to see.
        try {
            Test::waitFor(post());
            QFAIL("a body past the limit was kept");
        } catch (const ServiceError& error) {
            QCOMPARE(error.message(), QStringLiteral("O serviço não devolveu uma resposta válida."));
        }
    }

    // A long body of announced length, sent in pieces, arrives byte for byte;
    // the next call on the same client gets its own body, not the last one's.
    void aLongBodyOfAnnouncedLengthArrivesUnchanged()
    {
        // Numbering the rows makes them all different, so a piece lost, repeated or out of place
        // changes the comparison.
        QByteArray body;
        for (int i = 0; body.size() < 6 * 1024 * 1024; ++i)
            body += "<Row><N>" + QByteArray::number(i) + "</N></Row>";
        ScriptedHttpServer::Reply pieces;
        // The length is stated here because the body itself is handed over as chunks of 256 KiB.
        pieces.headers = {{"Content-Type", "text/xml"}, {"Content-Length", QByteArray::number(body.size())}};
        for (qsizetype at = 0; at < body.size(); at += 256 * 1024)
            pieces.chunks << body.mid(at, 256 * 1024);
        server->enqueue(pieces);
        // Queued before the first call, so it is ready as the answer to the second.
        server->enqueueXml("<short/>");

        const HttpResponse response = Test::waitFor(post());
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body.size(), body.size());
        QVERIFY(response.body == body);
        QCOMPARE(Test::waitFor(post()).body, QByteArray("<short/>"));
    }

    void aBodyCutShortIsNoAnswer()
    {
        ScriptedHttpServer::Reply cut;
        // 17 of the 5000 announced bytes are sent. The missing rest must surface as an error, not
        // as a short body with status 200.
        cut.headers = {{"Content-Type", "text/xml"}, {"Content-Length", "5000"}};
        cut.chunks = {"<r>only the start"}; // then the server closes
        server->enqueue(cut);
        QVERIFY_THROWS_EXCEPTION(ConnectionError, Test::waitFor(post()));
    }

    // A GET sends no body and reads its reply as a post does.
    void aGetReadsItsReply()
    {
        server->enqueue({200, {{"Content-Type", "application/json"}}, "{\"version\": \"1.4.0\"}", 0, {}, 0});
        // The last argument is the limit for this call's body; the reply is 20 bytes, well within
        // 1024.
        const HttpResponse response =
            Test::waitFor(client->get(server->url(QStringLiteral("/updates/feed.json")), {{"Accept", "application/json"}}, 30s, 1024));
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, QByteArray("{\"version\": \"1.4.0\"}"));
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests()[0].method, QByteArray("GET"));
        QCOMPARE(server->requests()[0].path, QByteArray("/updates/feed.json"));
        QCOMPARE(server->requests()[0].header("Accept"), QByteArray("application/json"));
        QVERIFY(server->requests()[0].body.isEmpty());
    }

    // A GET's own limit holds however the body comes, and is not the posts' limit.
    void aGetBodyPastItsLimitIsRefused_data()
    {
        // The 8 MiB rows would fit in the 64 MiB allowed to posts, so they show that the smaller
        // limit given to the call is the one applied.
        QTest::addColumn<QString>("form");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        for (const char* form : {"announced length", "no length, until closed", "compressed"}) {
            QTest::addRow("%s, at the limit", form) << QString::fromLatin1(form) << qint64(64 * 1024) << true;
            QTest::addRow("%s, one byte more", form) << QString::fromLatin1(form) << qint64(64 * 1024 + 1) << false;
            QTest::addRow("%s, far more", form) << QString::fromLatin1(form) << qint64(8 * 1024 * 1024) << false;
        }
    }
    void aGetBodyPastItsLimitIsRefused()
    {
        QFETCH(QString, form);
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        const QByteArray body(size, 'x');
        if (form == QLatin1String("compressed")) {
            server->enqueue(deflated(body));
        } else if (form == QLatin1String("announced length")) {
            server->enqueue({200, {{"Content-Type", "application/json"}}, body, 0, {}, 0});
        } else {
            ScriptedHttpServer::Reply reply;
            reply.headers = {{"Content-Type", "application/json"}};
            for (qint64 at = 0; at < size; at += 16 * 1024)
                reply.chunks << body.mid(at, 16 * 1024);
            server->enqueue(reply);
        }
        // The 64 KiB passed here must stay equal to the size in the "at the limit" rows.
        auto get = client->get(server->url(QStringLiteral("/feed.json")), {}, 30s, 64 * 1024);
        if (kept) {
            QCOMPARE(Test::waitFor(std::move(get)).body.size(), size);
            return;
        }
        QVERIFY_THROWS_EXCEPTION(ServiceError, Test::waitFor(std::move(get)));
    }

    void aGetPastItsDeadlineTimesOut()
    {
        // The reply is held back for 5000 ms against a limit of 50 ms, a gap wide enough for a
        // slow machine.
        server->enqueue({200, {{"Content-Type", "application/json"}}, "{}", 5000, {}, 0});
        QVERIFY_THROWS_EXCEPTION(TimeoutError, Test::waitFor(client->get(server->url(), {}, 50ms, 1024)));
    }

    void anErrorStatusIsStillAnAnswer()
    {
        // A whole-body call returns a 503 with its body for the caller to judge; it does not throw
        // because of the status.
        server->enqueueXml("<fault>busy</fault>", 503);
        const HttpResponse response = Test::waitFor(post());
        QCOMPARE(response.status, 503);
        QCOMPARE(response.body, QByteArray("<fault>busy</fault>"));
    }

    void clientsShareOneConnection()
    {
        // Every call makes its own client, as the service objects do.
        server->setKeepAlive(true);
        // Each client is destroyed at the end of its pass, so a count of one connection means the
        // connection outlives the client that opened it.
        for (const QByteArray& body : {QByteArray("<a/>"), QByteArray("<b/>"), QByteArray("<c/>")}) {
            server->enqueueXml(body);
            HttpClient own;
            const HttpResponse response =
                Test::waitFor(own.post(server->url(), {{"Content-Type", "text/xml"}}, QByteArray("<x/>"), 30s));
            QCOMPARE(response.body, body);
        }
        QCOMPARE(server->requests().size(), 3);
        QCOMPARE(server->connections(), 1);
    }

    void aCookieStaysWithItsReply()
    {
        server->setKeepAlive(true);
        // Path=/ would match the second request to the same server, so a cookie store shared
        // between clients would show up there as a Cookie header.
        server->enqueue({200, {{"Content-Type", "text/xml"}, {"Set-Cookie", "session=abc; Path=/"}}, "<a/>", 0, {}, 0});
        server->enqueueXml("<b/>");
        Test::waitFor(post());
        HttpClient other;
        Test::waitFor(other.post(server->url(), {{"Content-Type", "text/xml"}}, QByteArray("<x/>"), 30s));
        QCOMPARE(server->requests().size(), 2);
        QVERIFY(server->requests()[1].header("Cookie").isEmpty());
    }

    void closingAClientEndsOnlyItsOwnExchanges()
    {
        // Both replies wait 300 ms, which keeps the two exchanges open long enough for one client
        // to be closed.
        server->enqueue({200, {{"Content-Type", "text/xml"}}, "<mine/>", 300, {}, 0});
        server->enqueue({200, {{"Content-Type", "text/xml"}}, "<theirs/>", 300, {}, 0});
        HttpClient other;
        auto mine = post();
        auto theirs = other.post(server->url(), {{"Content-Type", "text/xml"}}, QByteArray("<x/>"), 30s);
        // Closing before both requests have arrived would not prove that the other exchange was
        // already under way.
        QTRY_COMPARE(server->requests().size(), 2);
        client->close();
        QVERIFY_THROWS_EXCEPTION(ConnectionError, Test::waitFor(std::move(mine)));
        const HttpResponse answered = Test::waitFor(std::move(theirs));
        QCOMPARE(answered.status, 200);
        // The two requests may reach the server in either order, so the surviving call can get
        // either body.
        QVERIFY(answered.body == "<mine/>" || answered.body == "<theirs/>");
    }
};

// Uses a QCoreApplication: there is an event loop for the network, but no display is needed.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
