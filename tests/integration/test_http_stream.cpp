/*
 * Tests HttpClient::postStream, which hands a reply to a callback line by line while it is still
 * arriving. A test queues a reply made of a body sent with the head, chunks sent after a delay, or
 * both; stream() starts the call, and the handler usually stores its lines in the shared list.
 * Test::waitFor runs the event loop until the task ends, and outcomeOf turns that ending into text
 * so that data rows can state it. Checks cover line splitting, UTF-8, status codes, size and time
 * limits, closing and early stops. The client's static limits are restored after every test.
 */
#include "core/connection_error.h"
#include "core/format_error.h"
#include "core/service_error.h"
#include "core/timeout_error.h"
#include "scripted_http_server.h"
#include "service/http_client.h"
#include "wait_for.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Plain ASCII, so the tests may turn it into a QString as UTF-8 or as Latin-1 with the same
// result.
const QByteArray badData = QByteArrayLiteral("Erro ao processar resposta do servidor");

// The outcome of a task: "<success>" or the error's kind and message.
template <typename T>
QString outcomeOf(QCoro::Task<T>&& task)
{
    // Handlers are tried from top to bottom, so the general AppError has to stay last. An
    // exception outside that family passes through and fails the test.
    try {
        Test::waitFor(std::move(task));
    } catch (const TimeoutError&) {
        return QStringLiteral("<timeout>");
    } catch (const ConnectionError&) {
        return QStringLiteral("<connection>");
    } catch (const ServiceError& error) {
        return QStringLiteral("service: ") + error.message();
    } catch (const FormatError& error) {
        return QStringLiteral("format: ") + error.message();
    } catch (const AppError& error) {
        return QStringLiteral("other: ") + error.message();
    }
    return QStringLiteral("<success>");
}

// The body goes out together with the head, while the chunks follow one by one, chunkDelayMs
// apart. Tests choose between them to decide what arrives at once.
ScriptedHttpServer::Reply streamed(QByteArray body, QList<QByteArray> chunks, int chunkDelayMs, int status = 200)
{
    return ScriptedHttpServer::ndjson(std::move(chunks), chunkDelayMs, status, std::move(body));
}

} // namespace

class TestHttpStream : public QObject {
    Q_OBJECT

    ScriptedHttpServer* server = nullptr;
    // Both objects have the test as parent but are deleted in cleanup; a QObject leaves its parent
    // when deleted, so nothing is freed twice.
    HttpClient* client = nullptr;
    // Filled by the handlers and emptied in init, so it holds the lines of the current test or
    // data row.
    QStringList lines;

    HttpClient::LineHandler collect()
    {
        // Returning true asks for more lines; a handler that returns false ends the reading.
        return [this](const QString& line) {
            lines.append(line);
            return true;
        };
    }

    // headLimit bounds the wait for the reply's head and idleLimit the wait for each line after
    // it. The 5 s defaults lie far above the delays of tests that are not about time.
    QCoro::Task<int> stream(HttpClient::LineHandler handler, std::chrono::milliseconds headLimit = 5s,
                            std::chrono::milliseconds idleLimit = 5s)
    {
        HttpClient::Headers headers{{"Content-Type", "application/json"}};
        return client->postStream(server->url(QStringLiteral("/stream")), headers, QByteArray("{}"), std::move(handler),
                                  headLimit, idleLimit);
    }

private slots:
    void init()
    {
        server = new ScriptedHttpServer(this);
        client = new HttpClient(this);
        lines.clear();
    }
    void cleanup()
    {
        // These are static and would otherwise stay lowered for the tests that follow.
        HttpClient::lineLimit = 1024 * 1024;
        HttpClient::backlogLimit = 32LL * 1024 * 1024;
        delete client;
        delete server;
    }

    void sendsThePostWithItsHeadersAndBody()
    {
        server->enqueue(streamed("{\"fim\":true}\n", {}, 0));
        const HttpClient::Headers headers{
            {"Content-Type", "application/json"}, {"Accept", "application/x-ndjson"}, {"x-ai-stream", "1"}};
        // The accented letter takes two bytes in UTF-8, so the 16 characters make 17 bytes;
        // Content-Length has to count the bytes.
        const QByteArray body = QStringLiteral("{\"prompt\":\"Olá\"}").toUtf8();
        const int status = Test::waitFor(
            client->postStream(server->url(QStringLiteral("/stream")), headers, body, collect(), 5s, 5s));

        QCOMPARE(status, 200);
        QCOMPARE(lines, QStringList{QStringLiteral("{\"fim\":true}")});
        QCOMPARE(server->requests().size(), 1);
        const auto& request = server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/stream"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Accept"), QByteArray("application/x-ndjson"));
        QCOMPARE(request.header("x-ai-stream"), QByteArray("1"));
        QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
        QCOMPARE(request.body, body);
    }

    // Each line reaches the handler before the server sends the next chunk: a
    // marker timer fires halfway between chunks and must fall between the lines.
    void deliversEachLineBeforeTheNextChunkIsSent()
    {
        constexpr int pause = 300;
        server->enqueue(streamed({}, {"one\n", "two\n", "three\n"}, pause));
        QStringList events;
        QTimer marker;
        marker.setInterval(pause);
        connect(&marker, &QTimer::timeout, this, [&events] { events.append(QStringLiteral("|")); });
        // The marker starts half a pause after the request and first fires a whole pause later:
        // lines are due at 300, 600 and 900 ms, markers at 450 and 750 ms.
        connect(server, &ScriptedHttpServer::requestReceived, this,
                [&marker] { QTimer::singleShot(pause / 2, &marker, [&marker] { marker.start(); }); });

        const int status = Test::waitFor(stream([&events](const QString& line) {
            events.append(line);
            return true;
        }));
        marker.stop();

        QCOMPARE(status, 200);
        // lines at 1, 2 and 3 pauses after the request; markers at 1.5, 2.5, ...
        const QStringList expected{QStringLiteral("one"), QStringLiteral("|"), QStringLiteral("two"),
                                   QStringLiteral("|"), QStringLiteral("three")};
        // Cut to five entries because another marker may fire after the last line, before the call
        // has ended.
        QCOMPARE(events.mid(0, 5), expected);
    }

    void splitsTheBodyIntoLines_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("lines in separate chunks")
            << QByteArray() << QList<QByteArray>{"{\"a\":1}\n", "{\"b\":2}\n"}
            << QStringList{"{\"a\":1}", "{\"b\":2}"};
        QTest::newRow("line split across two chunks")
            << QByteArray() << QList<QByteArray>{"{\"resp", "osta\":\"x\"}\n"} << QStringList{"{\"resposta\":\"x\"}"};
        QTest::newRow("several lines in one chunk")
            << QByteArray() << QList<QByteArray>{"a\nb\nc\n"} << QStringList{"a", "b", "c"};
        // What is left when the stream ends counts as a line, even without its line feed.
        QTest::newRow("last line without line feed")
            << QByteArray() << QList<QByteArray>{"first\n", "last"} << QStringList{"first", "last"};
        QTest::newRow("CR LF endings") << QByteArray() << QList<QByteArray>{"one\r\ntwo\r\n"}
                                       << QStringList{"one", "two"};
        // The CR may only be dropped once it is known to end the line: the first one is followed
        // by its LF in the next chunk, the last one by the end of the stream.
        QTest::newRow("CR and LF in different chunks")
            << QByteArray() << QList<QByteArray>{"one\r", "\ntwo\r"} << QStringList{"one", "two"};
        QTest::newRow("CR inside a line is kept") << QByteArray() << QList<QByteArray>{"a\rb\n"}
                                                  << QStringList{"a\rb"};
        // Empty lines and lines of spaces are passed on unchanged; skipping them is left to the
        // handler.
        QTest::newRow("blank lines are delivered")
            << QByteArray() << QList<QByteArray>{"a\n\n  \nb\n"} << QStringList{"a", "", "  ", "b"};
        // The bytes C3 A1 and E2 82 AC are each cut in two, so decoding chunk by chunk would break
        // both characters. Bytes must be joined before they are decoded.
        QTest::newRow("character split across chunks")
            << QByteArray() << QList<QByteArray>{"ol\xC3", "\xA1 \xE2\x82", "\xAC\n"}
            << QStringList{QStringLiteral("olá €")};
        QTest::newRow("whole body with the head")
            << QByteArray("x\ny\n") << QList<QByteArray>{} << QStringList{"x", "y"};
        // An empty body gives no line at all, not one empty line.
        QTest::newRow("empty body") << QByteArray() << QList<QByteArray>{} << QStringList{};
    }
    void splitsTheBodyIntoLines()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, expected);
        server->enqueue(streamed(body, chunks, 20));

        QCOMPARE(Test::waitFor(stream(collect())), 200);
        QCOMPARE(lines, expected);
    }

    void rejectsInvalidUtf8_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("before");

        // FF occurs nowhere in valid UTF-8. The line before it has been delivered and stays so;
        // the one after it must not be.
        QTest::newRow("byte that never starts a character")
            << QList<QByteArray>{"ok\n", "bad \xFF\n", "after\n"} << QStringList{"ok"};
        // C0 AF spells a slash in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("over-long encoding") << QList<QByteArray>{"\xC0\xAF\n", "after\n"} << QStringList{};
        // ED A0 80 would be U+D800, half of a surrogate pair. All three lines come in one chunk,
        // so the good first line must be delivered before the bad one is met.
        QTest::newRow("encoded surrogate") << QList<QByteArray>{"ok\n\xED\xA0\x80\nafter\n"} << QStringList{"ok"};
        // C3 announces a second byte that never comes; the rest left at the end of the stream is
        // checked as strictly as an ended line.
        QTest::newRow("truncated character in the last line")
            << QList<QByteArray>{"ok\n", "ol\xC3"} << QStringList{"ok"};
        QTest::newRow("truncated character before the line feed")
            << QList<QByteArray>{"ol\xE2\x82\n", "after\n"} << QStringList{};
    }
    void rejectsInvalidUtf8()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, before);
        server->enqueue(streamed({}, chunks, 20));

        QCOMPARE(outcomeOf(stream(collect())), QStringLiteral("format: ") + QString::fromUtf8(badData));
        QCOMPARE(lines, before);
    }

    void checksTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("expected");

        // Any status from 200 to 299 counts as success; the rows take both ends of that range.
        QTest::newRow("200") << 200 << "<success>" << QStringList{"a", "b"};
        QTest::newRow("201") << 201 << "<success>" << QStringList{"a", "b"};
        QTest::newRow("299") << 299 << "<success>" << QStringList{"a", "b"};
        QTest::newRow("204 has no body") << 204 << "<success>" << QStringList{};
        QTest::newRow("404") << 404 << "service: HTTP 404" << QStringList{};
        QTest::newRow("502") << 502 << "service: HTTP 502" << QStringList{};
        QTest::newRow("500") << 500 << "service: HTTP 500" << QStringList{};
        QTest::newRow("302 is not followed") << 302 << "service: HTTP 302" << QStringList{};
    }
    void checksTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, outcome);
        QFETCH(QStringList, expected);
        auto reply = streamed({}, {"a\n", "b\n"}, 20, status);
        // HTTP allows no body with a 204, so the server must not send one.
        if (status == 204)
            reply.chunks.clear();
        // Gives the redirect a real target, so that following it would show up as a second request
        // below.
        if (status == 302)
            reply.headers.append({"Location", server->url(QStringLiteral("/elsewhere")).toEncoded()});
        server->enqueue(reply);

        int received = 0;
        // The lambda is a coroutine that captures by reference, so it needs a name: a temporary
        // closure could be gone before the coroutine resumes. It stores the status, which
        // outcomeOf would drop.
        auto task = [&]() -> QCoro::Task<> { received = co_await stream(collect()); };
        QCOMPARE(outcomeOf(task()), outcome);
        QCOMPARE(lines, expected);
        if (outcome == QStringLiteral("<success>"))
            QCOMPARE(received, status);
        // Neither a redirect nor an error status may lead to a second request.
        QCOMPARE(server->requests().size(), 1);
    }

    // Refusing the status ends the exchange where Qt allows it, so Qt has
    // nothing to complain about on the terminal.
    void refusingTheStatusWarnsOfNothing()
    {
        // Has to be set before the exchange starts; from then on any Qt warning during this test
        // makes it fail.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        server->enqueue(streamed({}, {"a\n"}, 20, 500));
        QCOMPARE(outcomeOf(stream(collect())), QStringLiteral("service: HTTP 500"));
        QVERIFY(lines.isEmpty());
    }

    void boundsTheLength_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("delivered");
        const QByteArray atLimit(1000, 'a');
        const QByteArray pastLimit(1001, 'a');
        // The first line is ended and the second is not, so both ways of finishing a line are
        // tried at exactly 1000 bytes.
        QTest::newRow("a line at the limit") << atLimit + "\n" + atLimit << "<success>" << 2;
        QTest::newRow("an ended line past the limit") << "ok\n" + pastLimit + "\nnever\n" << QString::fromLatin1("format: " + badData) << 1;
        QTest::newRow("an unended line past the limit") << "ok\n" + pastLimit << QString::fromLatin1("format: " + badData) << 1;
        // Without any line feed the buffer would grow with the stream.
        QTest::newRow("no line feed in a long stream") << QByteArray(200 * 1000, 'a') << QString::fromLatin1("format: " + badData) << 0;
    }
    void boundsTheLength()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(int, delivered);
        HttpClient::lineLimit = 1000;
        QList<QByteArray> chunks;
        // Chunks of 700 bytes are smaller than the limit, so a line of 1001 bytes has to be caught
        // across chunks, not within a single read.
        for (qsizetype at = 0; at < body.size(); at += 700)
            chunks << body.mid(at, 700);
        server->enqueue(streamed({}, chunks, 5));
        QCOMPARE(outcomeOf(stream(collect())), outcome);
        QCOMPARE(lines.size(), delivered);
    }

    // A burst of megabytes of short lines is handed over a chunk per turn of
    // the event loop: other events (painting, input) run in between.
    void aBurstOfLinesLeavesTheEventLoopItsTurns()
    {
        // The line is 25 bytes, so 8 MiB hold 335,544 of them. That stays below the 32 MiB backlog
        // limit, and the burst is not refused.
        const QByteArray line = "{\"fim\":0,\"resposta\":\"x\"}\n";
        const int count = 8 * 1024 * 1024 / int(line.size());
        server->enqueue(streamed(line.repeated(count), {}, 0));
        int turns = 0;
        QTimer ticker;
        // An interval of 0 fires once per round of the event loop, which makes turns a count of
        // rounds.
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&turns] { ++turns; });
        ticker.start();
        int lastTurn = -1;
        int inThisTurn = 0;
        int mostInOneTurn = 0;
        int received = 0;
        Test::waitFor(stream([&](const QString&) {
            // Lines that see the same turn number are counted together. Starting lastTurn at -1
            // makes the first line open a new group, as turns starts at 0.
            inThisTurn = turns == lastTurn ? inThisTurn + 1 : 1;
            lastTurn = turns;
            mostInOneTurn = std::max(mostInOneTurn, inThisTurn);
            ++received;
            return true;
        }));
        ticker.stop();
        QCOMPARE(received, count);
        // Between two ticks a data signal and a timer may each hand over a
        // chunk; far fewer than the burst's 8 MB, which once came in one turn.
        const qsizetype fewChunks = 4 * HttpClient::streamChunk / line.size();
        // The bound follows streamChunk, so it adapts when the chunk size is changed.
        QVERIFY2(mostInOneTurn <= fewChunks, qPrintable(QString::number(mostInOneTurn)));
    }

    // A server that sends far faster than lines are read is stopped, rather
    // than left to fill memory.
    void aServerFarAheadOfTheReaderIsStopped()
    {
        // The burst of 8 MiB is sixteen times this backlog. How many lines get through before the
        // stop depends on timing, so only the outcome is compared.
        HttpClient::backlogLimit = 512 * 1024;
        const QByteArray line = "{\"fim\":0,\"resposta\":\"x\"}\n";
        server->enqueue(streamed(line.repeated(8 * 1024 * 1024 / line.size()), {}, 0));
        QCOMPARE(outcomeOf(stream(collect())), QString::fromLatin1("format: " + badData));
    }

    void enforcesTheTimeLimits_data()
    {
        QTest::addColumn<int>("headDelayMs");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("chunkDelayMs");
        QTest::addColumn<int>("headLimitMs");
        QTest::addColumn<int>("idleLimitMs");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("expected");

        // The head comes after 800 ms with 150 allowed; the generous idle limit cannot be the
        // cause.
        QTest::newRow("head too late") << 800 << QByteArray("a\n") << QList<QByteArray>{} << 0 << 150 << 5000
                                       << "<timeout>" << QStringList{};
        // The first line comes at 300 ms, twice the head limit, so that limit must stop counting
        // once the head is there.
        QTest::newRow("head in time, lines slower than the head limit")
            << 0 << QByteArray() << QList<QByteArray>{"a\n", "b\n"} << 300 << 150 << 5000 << "<success>"
            << QStringList{"a", "b"};
        // The idle limit already runs from the head on, not only from the first line.
        QTest::newRow("stall before the first line")
            << 0 << QByteArray() << QList<QByteArray>{"a\n"} << 800 << 5000 << 150 << "<timeout>" << QStringList{};
        QTest::newRow("stall between lines") << 0 << QByteArray("a\n") << QList<QByteArray>{"b\n"} << 800 << 5000
                                             << 150 << "<timeout>" << QStringList{"a"};
        // A byte arrives every 100 ms but the line feed only at about 700 ms, so the 350 ms run
        // out: only whole lines restart the clock.
        QTest::newRow("bytes without a line feed do not count")
            << 0 << QByteArray() << QList<QByteArray>{"x", "x", "x", "x", "x", "x", "\n"} << 100 << 5000 << 350
            << "<timeout>" << QStringList{};
        // The stream lasts about 900 ms, over twice the idle limit, yet each gap is only 150 ms.
        QTest::newRow("each line restarts the idle limit")
            << 0 << QByteArray() << QList<QByteArray>{"a\n", "b\n", "c\n", "d\n", "e\n", "f\n"} << 150 << 5000
            << 400 << "<success>" << QStringList{"a", "b", "c", "d", "e", "f"};
    }
    void enforcesTheTimeLimits()
    {
        QFETCH(int, headDelayMs);
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, chunkDelayMs);
        QFETCH(int, headLimitMs);
        QFETCH(int, idleLimitMs);
        QFETCH(QString, outcome);
        QFETCH(QStringList, expected);
        auto reply = streamed(body, chunks, chunkDelayMs);
        // Delays the head itself, whereas chunkDelayMs spaces out what follows it.
        reply.delayMs = headDelayMs;
        server->enqueue(reply);

        QCOMPARE(outcomeOf(stream(collect(), std::chrono::milliseconds(headLimitMs),
                                  std::chrono::milliseconds(idleLimitMs))),
                 outcome);
        QCOMPARE(lines, expected);
    }

    void closeEndsTheExchange_data()
    {
        QTest::addColumn<bool>("beforeHead");
        QTest::newRow("while waiting for the head") << true;
        QTest::newRow("during the stream") << false;
    }
    void closeEndsTheExchange()
    {
        QFETCH(bool, beforeHead);
        auto reply = streamed({}, {"a\n", "b\n", "c\n"}, 200);
        reply.delayMs = beforeHead ? 2000 : 0;
        server->enqueue(reply);
        // Closing waits for the request to arrive, so the call is surely waiting for a head that
        // is 2000 ms away.
        if (beforeHead)
            connect(server, &ScriptedHttpServer::requestReceived, client, [this] {
                QTimer::singleShot(50, client, [this] { client->close(); });
            });

        const QString outcome = outcomeOf(stream([this](const QString& line) {
            lines.append(line);
            // The close is put off to the next round of the event loop, so it does not happen
            // inside the handler. It still runs well before the next line, 200 ms later.
            QTimer::singleShot(0, client, [this] { client->close(); });
            return true;
        }));
        QCOMPARE(outcome, QStringLiteral("<connection>"));
        QCOMPARE(lines, beforeHead ? QStringList{} : QStringList{"a"});

        // The client stays usable.
        lines.clear();
        server->enqueue(streamed("z\n", {}, 0));
        QCOMPARE(Test::waitFor(stream(collect())), 200);
        QCOMPARE(lines, QStringList{"z"});
    }

    void callerCanStopReading()
    {
        server->enqueue(streamed({}, {"a\n", "stop\n", "c\n", "d\n"}, 50));
        const int status = Test::waitFor(stream([this](const QString& line) {
            lines.append(line);
            // The line on which the handler says stop has already been delivered. Stopping is a
            // normal end: the call returns the status and does not throw.
            return line != QStringLiteral("stop");
        }));
        QCOMPARE(status, 200);
        QCOMPARE(lines, (QStringList{"a", "stop"}));
    }

    void errorFromTheHandlerEndsTheExchange()
    {
        server->enqueue(streamed({}, {"a\n", "detail\n", "c\n"}, 50));
        const QString outcome = outcomeOf(stream([this](const QString& line) {
            lines.append(line);
            // An exception thrown by the handler must leave the call with its type and message
            // intact, and no further line may be delivered.
            if (line == QStringLiteral("detail"))
                throw ServiceError(QStringLiteral("the service said no"));
            return true;
        }));
        QCOMPARE(outcome, QStringLiteral("service: the service said no"));
        QCOMPARE(lines, (QStringList{"a", "detail"}));
    }

    void unreachableServerIsAConnectionError()
    {
        // Listening on port 0 makes the system pick a free port. Once the probe is closed nothing
        // listens there, so the connection is refused at once instead of running into a time
        // limit.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/stream").arg(port));
        QCOMPARE(outcomeOf(client->postStream(url, {}, QByteArray("{}"), collect(), 5s, 5s)),
                 QStringLiteral("<connection>"));
        QVERIFY(lines.isEmpty());
    }
};

// Runs without a display; the generated moc code is included below because the class is declared
// in a source file.
QTEST_GUILESS_MAIN(TestHttpStream)
#include "test_http_stream.moc"
