/*
 * Asks the simulator's assistant questions over a real connection and checks the streamed JSON
 * lines, the refusals and the rating of an answer. A streaming test starts a RunningServer, signs
 * in directly on its platform, then passes the text of question() to ask(), which keeps the lines
 * with their arrival times. The session is known on the port because the server is built on that
 * same platform. Faults are queued on the platform before the question they should hit. The
 * feedback test calls a bare platform, without a server.
 */
#include "running_server.h"
#include "sim_call.h"
#include "sim_server.h"

#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

using Json = nlohmann::json;

namespace {

// A complete, valid body; the refusal test spoils one field of it at a time.
Json question(const std::string& session, const std::string& prompt, const std::string& language = "pt-PT",
              const std::string& model = "rapido")
{
    return Json{{"prompt", prompt},      {"user", "317"}, {"empresa", "GRN"},    {"sessao", session},
                {"nivel", "7"},          {"servidor", "srv-demo-1"}, {"lingua", language}, {"modulo", "Transportes"},
                {"programa", "Brelko"},  {"modelo", model},     {"quem", "app_vardeno"}, {"query", ""},
                {"file_id", nullptr},    {"ficheiro", ""},      {"humor", "0"},        {"modo_teste", false}};
}

// What ask() saw; lines and arrivals are filled together, so arrivals[i] is when lines[i] was
// taken out of the stream.
struct Streamed {
    // Stays 0 when the connection fails or the headers never arrive in full.
    int status = 0;
    // For a chunked reply, set only by the closing zero-size chunk, so a stalled or cut stream
    // leaves it false.
    bool complete = false;
    std::string plainBody; // a reply that is not streamed
    std::vector<Json> lines;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
};

// Posts a question over a plain socket and reads the chunked answer line by
// line as it arrives; stops when a read waits longer than the time-out.
Streamed ask(int port, const std::string& body, int readTimeoutMs = 10000)
{
    Streamed result;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // Split into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs.
    timeval timeout{readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return result;
    }
    // Connection: close asks the server to hang up after its reply, which is what ends the reading
    // of an unchunked body. The length counts bytes, not letters: "Olá" is 4 in UTF-8.
    const std::string request = "POST /stream HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Accept: application/x-ndjson\r\nx-ai-stream: 1\r\nConnection: close\r\n"
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);

    // Raw bytes wait in received until a chunk is whole; its content then waits in text until a
    // line is whole. Two buffers are needed because neither reads, chunks nor lines have to end at
    // the same place.
    std::string received;
    std::string text;
    bool headersRead = false;
    bool chunked = false;
    char buffer[4096];
    for (;;) {
        const auto count = ::recv(socket, buffer, sizeof buffer, 0);
        // 0 means the server closed the connection; a negative count is an error or the time-out
        // expiring.
        if (count <= 0)
            break;
        received.append(buffer, std::size_t(count));
        if (!headersRead) {
            const auto end = received.find("\r\n\r\n");
            if (end == std::string::npos)
                continue;
            // In "HTTP/1.1 200 OK" the number starts after the first space, and atoi stops at the
            // next one.
            result.status = std::atoi(received.c_str() + received.find(' ') + 1);
            chunked = received.substr(0, end).find("Transfer-Encoding: chunked") != std::string::npos;
            received.erase(0, end + 4);
            headersRead = true;
        }
        // An unchunked body just gathers in received until the connection ends.
        if (!chunked)
            continue;
        for (;;) {
            const auto sizeEnd = received.find("\r\n");
            if (sizeEnd == std::string::npos)
                break;
            // Chunk sizes are hexadecimal: "1a" is 26 bytes.
            const std::size_t size = std::stoul(received.substr(0, sizeEnd), nullptr, 16);
            // A chunk is its size line, the data and a line break after each. For "5\r\nhello\r\n"
            // sizeEnd is 1, so 1 + 2 + 5 + 2 = 10 bytes must be there before it is taken.
            if (received.size() < sizeEnd + 2 + size + 2)
                break;
            // The loop is not left here: the closing chunk is still erased, and lines already in
            // text are still collected below.
            if (size == 0)
                result.complete = true;
            text += received.substr(sizeEnd + 2, size);
            received.erase(0, sizeEnd + 2 + size + 2);
        }
        for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n')) {
            const std::string line = text.substr(0, end);
            text.erase(0, end + 1);
            // A blank line holds no JSON and would be stored as a failed parse.
            if (line.find_first_not_of(" \r") == std::string::npos)
                continue;
            // With exceptions off, a malformed line becomes a discarded value, which the tests'
            // own checks can then reject.
            result.lines.push_back(Json::parse(line, nullptr, false));
            result.arrivals.push_back(std::chrono::steady_clock::now());
        }
        if (result.complete)
            break;
    }
    if (headersRead && !chunked) {
        result.plainBody = received;
        result.complete = true;
    }
    ::close(socket);
    return result;
}

// A line without "fim" counts as final, even one that did not parse, so the streaming test also
// checks that its last line is an object.
bool partial(const Json& line) { return line.contains("fim") && line["fim"] == 0; }

} // namespace

class TestSimAssistant : public QObject {
    Q_OBJECT

private slots:
    // The table column says whether the answer should hold a table, and with it attachments and a
    // document address.
    void answersStreamInPartialLinesThenAFinalOne_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("table");
        QTest::newRow("plain") << "O que sabe fazer?" << "pt-PT" << false;
        QTest::newRow("transports") << "Quando é o próximo transporte?" << "pt-PT" << false;
        QTest::newRow("invoices") << "Mostre as faturas em aberto" << "pt-PT" << true;
        QTest::newRow("table in English") << "A table of my invoices, please" << "en-GB" << true;
    }
    void answersStreamInPartialLinesThenAFinalOne()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, language);
        QFETCH(bool, table);
        RunningServer sim;
        QVERIFY(sim.ready);
        const std::string session = SimCall::signIn(sim.platform);
        const Streamed stream = ask(sim.server.port(), question(session, prompt.toStdString(), language.toStdString()).dump());
        QVERIFY(stream.complete);
        QCOMPARE(stream.status, 200);
        // Two partial lines and the final one are the least that can show the text growing.
        QVERIFY(stream.lines.size() >= 3);

        const Json& last = stream.lines.back();
        QVERIFY(last.is_object());
        QVERIFY(!partial(last));
        QVERIFY(last["request_id"].is_string() && !last["request_id"].get<std::string>().empty());
        QVERIFY(!last.contains("detail"));
        const std::string text = last["resposta"].get<std::string>();
        std::string previous;
        // Partial lines repeat the whole answer so far, not just the new piece: "Good" may be
        // followed by "Good day", never by " day". So each must be longer than the one before and
        // a prefix of the final text.
        for (std::size_t i = 0; i + 1 < stream.lines.size(); ++i) {
            QVERIFY(partial(stream.lines[i]));
            const std::string part = stream.lines[i]["resposta"].get<std::string>();
            QVERIFY(part.size() > previous.size());
            QCOMPARE(text.substr(0, part.size()), part);
            previous = part;
        }
        // Sent as it is written, not in one piece.
        QVERIFY(stream.arrivals.back() - stream.arrivals.front() >= std::chrono::milliseconds(60));

        const auto start = text.find("<table");
        QCOMPARE(start != std::string::npos, table);
        QCOMPARE(last.contains("attachments"), table);
        if (table) {
            const auto end = text.find("</table>");
            pugi::xml_document document;
            // The 8 is the length of "</table>", so the cut includes the closing tag. Loading it
            // also proves that the table is well-formed XML.
            QVERIFY(document.load_string(text.substr(start, end + 8 - start).c_str()));
            QVERIFY(document.select_nodes("//tr").size() >= 2);
            // Checked both ways: the English answer must contain the word and the Portuguese one
            // must not.
            QCOMPARE(text.find("Invoice") != std::string::npos, language == "en-GB");
            for (const auto& attachment : last["attachments"]) {
                QVERIFY(attachment["url"].get<std::string>().rfind("https://", 0) == 0);
                QVERIFY(!attachment["label"].get<std::string>().empty());
            }
            QVERIFY(last["document_url"].get<std::string>().rfind("https://", 0) == 0);
        }
    }

    void clearingHistoryStartsTheConversationAgain()
    {
        RunningServer sim;
        QVERIFY(sim.ready);
        const std::string session = SimCall::signIn(sim.platform);
        const int port = sim.server.port();
        const std::string first = ask(port, question(session, "Olá").dump()).lines.back()["request_id"];
        const Streamed second = ask(port, question(session, "Olá outra vez").dump());
        // The answer numbers the question within its conversation, so "n.º 2" shows that the first
        // one was remembered.
        QVERIFY(second.lines.back()["resposta"].get<std::string>().find("n.º 2") != std::string::npos);
        QVERIFY(second.lines.back()["request_id"] != first);

        // Clearing is sent as an ordinary prompt on the same stream, and its reply must still end
        // with a final line carrying a request_id.
        const Streamed cleared = ask(port, question(session, "command clear history").dump());
        QCOMPARE(cleared.status, 200);
        QCOMPARE(cleared.lines.back()["tipo"].get<std::string>(), std::string("history_cleared"));
        QVERIFY(!partial(cleared.lines.back()));
        QVERIFY(!cleared.lines.back()["request_id"].get<std::string>().empty());

        // An answer without a number shows that the count began again.
        const Streamed after = ask(port, question(session, "Olá").dump());
        QVERIFY(after.lines.back()["resposta"].get<std::string>().find("n.º") == std::string::npos);
    }

    void detailFaultEndsTheStreamWithItsText()
    {
        RunningServer sim;
        QVERIFY(sim.ready);
        const std::string session = SimCall::signIn(sim.platform);
        Fault fault;
        fault.kind = Fault::Kind::streamDetail;
        fault.text = "Modelo indisponível.";
        // Queued for one question only; the last question of this test relies on that.
        sim.platform.faults().setNext(fault, 1);

        const Streamed failed = ask(sim.server.port(), question(session, "Olá").dump());
        // The status is still 200, so the failure shows only in the last line's "detail".
        QCOMPARE(failed.status, 200);
        QCOMPARE(failed.lines.back()["detail"].get<std::string>(), std::string("Modelo indisponível."));
        // A request_id marks a finished answer, so a failed stream must not carry one.
        for (const auto& line : failed.lines)
            QVERIFY(!line.contains("request_id"));

        const Streamed next = ask(sim.server.port(), question(session, "Olá").dump());
        QVERIFY(next.lines.back().contains("request_id"));
    }

    void stallFaultSendsOneLineAndKeepsTheConnection()
    {
        RunningServer sim;
        QVERIFY(sim.ready);
        const std::string session = SimCall::signIn(sim.platform);
        Fault fault;
        fault.kind = Fault::Kind::streamStall;
        sim.platform.faults().setNext(fault, 1);

        // One second instead of ten: the stream never ends by itself, so the time-out is what
        // brings ask() back.
        const Streamed stalled = ask(sim.server.port(), question(session, "Mostre as faturas").dump(), 1000);
        QVERIFY(!stalled.complete);
        QCOMPARE(stalled.lines.size(), std::size_t(1));
        QVERIFY(partial(stalled.lines.front()));

        // The held stream does not keep the server from stopping.
        const auto before = std::chrono::steady_clock::now();
        // Called here so that joining the server's thread falls within the measured time; the
        // destructor's later call finds nothing left to join.
        sim.stop();
        QVERIFY(std::chrono::steady_clock::now() - before < std::chrono::seconds(5));
    }

    // Requests that are malformed expect 400; a well-formed one whose session was never opened
    // expects 401.
    void badQuestionsAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::newRow("not JSON") << "garbage" << 400;
        QTest::newRow("no session") << "drop-sessao" << 400;
        QTest::newRow("unknown model") << "model" << 400;
        QTest::newRow("blank prompt") << "prompt" << 400;
        QTest::newRow("session not open") << "session" << 401;
    }
    void badQuestionsAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(int, status);
        RunningServer sim;
        QVERIFY(sim.ready);
        Json body = question(SimCall::signIn(sim.platform), "Olá");
        // "garbage" matches no branch, because it replaces the whole body when it is sent.
        if (change == "drop-sessao")
            body.erase("sessao");
        else if (change == "model")
            body["modelo"] = "lento";
        else if (change == "prompt")
            body["prompt"] = "   ";
        else if (change == "session")
            body["sessao"] = "6f1c2a3b-0000-4000-8000-000000000001";

        const Streamed answer = ask(sim.server.port(), change == "garbage" ? std::string("{oops") : body.dump());
        QCOMPARE(answer.status, status);
        QVERIFY(answer.lines.empty());
        // Refusals come as one plain JSON object instead of a stream, hence no lines and a filled
        // plainBody.
        const Json detail = Json::parse(answer.plainBody, nullptr, false);
        QVERIFY(detail.is_object() && detail["detail"].is_string());
    }

    // A recorded rating expects error "0" and an Id; a refused one expects another error and no
    // Id.
    void feedbackAnswersADocumentInMobResult_data()
    {
        QTest::addColumn<QString>("like");
        QTest::addColumn<QString>("questionText");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("helpful") << "1" << "Quando chega a carga?" << true;
        QTest::newRow("unhelpful") << "0" << "Quando chega a carga?" << true;
        QTest::newRow("no question") << "1" << "" << false;
        QTest::newRow("odd rating") << "2" << "Quando chega a carga?" << false;
    }
    void feedbackAnswersADocumentInMobResult()
    {
        QFETCH(QString, like);
        QFETCH(QString, questionText);
        QFETCH(bool, recorded);
        SimPlatform platform{SimSettings{}};
        // Sent with the all-zero session, as the assistant page does.
        const HttpAnswer answer = SimCall::call(
            platform, "IA.PUT_QUESTION",
            {{"Empresa", "GRN"}, {"Pergunta", questionText.toStdString()}, {"Resposta", "Amanhã & <b>cedo</b>."},
             {"Ideal", "Not OK"}, {"Programa", "Tavio"}, {"Modulo", "VardenoApp:tv-1"}, {"Nivel", "7"},
             {"Like", like.toStdString()}, {"Utilizador", "ana.lopes@granitos-norte.example"}, {"Origem", "app_vardeno"}});
        QCOMPARE(answer.status, 200);
        // Counts elements of the outer answer only; the Error read below sits in a document
        // carried as text inside MobResult.
        QCOMPARE(SimCall::count(answer.body, "Error"), 0);

        // value() undoes the escaping, giving XML that can be parsed again. For an unreadable
        // answer it returns "<not xml>", which also starts with "<" but fails to load below.
        const std::string result = SimCall::value(answer.body, "MobResult");
        QCOMPARE(result.substr(0, 1), std::string("<"));
        pugi::xml_document inner;
        QVERIFY(inner.load_string(result.c_str()));
        const std::string error = inner.select_node("//Error").node().child_value();
        QCOMPARE(error == "0", recorded);
        // Without this, a missing Error element would pass for a refusal.
        QVERIFY(!error.empty());
        QCOMPARE(std::string(inner.select_node("//Id").node().child_value()).empty(), !recorded);
    }
};

// No Qt application object is made: the tests use plain sockets and direct calls, not a Qt event
// loop.
QTEST_APPLESS_MAIN(TestSimAssistant)
#include "test_sim_assistant.moc"
