/*
 * Exercises the assistant client against a scripted HTTP server: the JSON question, the answer
 * streamed line by line, and the SOAP message that carries a rating. A network case queues
 * replies, runs ask or rate through Test::waitFor or Test::errorOf, then compares the result, the
 * progress texts or the recorded request. Server, service and progress list are renewed for each
 * case, and the static time limits are set back because the timeout cases shorten them. Body
 * building, answer parsing, language tags and GUIDs are also tested directly, without the network.
 */
#include "assistant/tavio_exception.h"
#include "assistant/tavio_service.h"
#include "core/format_error.h"
#include "scripted_http_server.h"
#include "wait_for.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Expected whenever the reply itself is unusable: malformed, too long, blank or without a final
// answer.
const QString processingFailure = QStringLiteral("Erro ao processar resposta do servidor");
// Expected when a session value fails the check made before sending.
const QString sessionEnded = QStringLiteral("Sessão terminada. Volte a entrar.");

// A session that passes the checks. The padding in User and Empresa and the underscore in Lingua
// are there to be cleaned: the question must say 1042, GN and en-GB, while the feedback envelope
// keeps the company's trailing space.
StringMap fullSession()
{
    return {{QStringLiteral("User"), QStringLiteral(" 1042 ")},
            {QStringLiteral("Empresa"), QStringLiteral("GN ")},
            {QStringLiteral("Sessao"), QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-0123456789AB")},
            {QStringLiteral("Level"), QStringLiteral("7")},
            {QStringLiteral("Server"), QStringLiteral("srv1")},
            {QStringLiteral("Lingua"), QStringLiteral("en_GB")},
            {QStringLiteral("Email"), QStringLiteral("ana.lopes@granitos-norte.example")}};
}

} // namespace

class TestTavioService : public QObject {
    Q_OBJECT

    ScriptedHttpServer* server = nullptr;
    std::unique_ptr<TavioService> service;
    // Texts handed to the progress callback, in order of arrival; the final answer is not among
    // them.
    QStringList progress;

    // Returns the task for the caller to wait on. The callback captures this, so the task has to
    // finish while the fixture still exists.
    QCoro::Task<TavioAnswer> ask(const QString& question = QStringLiteral("Onde está a carga?"),
                                 StringMap session = fullSession(), const QString& model = QStringLiteral("rapido"))
    {
        return service->ask(model, question, std::move(session), [this](const QString& text) { progress.append(text); });
    }

    // The answer's text contains an ampersand and an angle bracket so that the requests sent also
    // show the escaping, and its request id must turn up in the message.
    QCoro::Task<void> rate(bool like, const QString& comment = {})
    {
        TavioAnswer answer;
        answer.text = QStringLiteral("Tem 2 transportes & 1 <fatura>");
        answer.requestId = QStringLiteral("tv-20261216-0007");
        return service->feedback(answer, comment, like, QStringLiteral("Quantos transportes?"), fullSession());
    }

private slots:
    void init()
    {
        server = new ScriptedHttpServer(this);
        // Both addresses lead to the same server; the path recorded with a request tells a
        // question from a rating.
        service = std::make_unique<TavioService>(nullptr, server->url(QStringLiteral("/stream")),
                                                 server->url(QStringLiteral("/service.asmx")));
        progress.clear();
        // The limits are static members and would keep a shortened value from an earlier timeout
        // case. Five seconds is well above what an ordinary case needs.
        TavioService::headLimit = 5s;
        TavioService::lineLimit = 5s;
        TavioService::feedbackLimit = 5s;
    }

    void cleanup()
    {
        // The service goes first, so its connections are closed while the server they lead to
        // still exists.
        service.reset();
        delete server;
    }

    void questionBodyHasEveryMemberInOrder()
    {
        const std::string body = TavioService::questionBody(fullSession(), QStringLiteral("Onde está \"a\" carga?"),
                                                            QStringLiteral("medio"))
                                     .dump();
        // Compared as text, so the order of the members counts along with the fixed values and the
        // types, such as null for file_id and a quoted 0 for humor.
        QCOMPARE(QString::fromStdString(body),
                 QStringLiteral("{\"prompt\":\"Onde está \\\"a\\\" carga?\",\"user\":\"1042\",\"empresa\":\"GN\","
                                "\"sessao\":\"6f1c2d3e-4a5b-4c6d-8e7f-0123456789AB\",\"nivel\":\"7\",\"servidor\":\"srv1\","
                                "\"lingua\":\"en-GB\",\"modulo\":\"Transportes\",\"programa\":\"Brelko\",\"modelo\":\"medio\","
                                "\"quem\":\"app_vardeno\",\"query\":\"\",\"file_id\":null,\"ficheiro\":\"\",\"humor\":\"0\","
                                "\"modo_teste\":false}"));
    }

    // Each row spoils one value of an otherwise complete session. Levels 9 and -1 lie just outside
    // the accepted range, whose two ends are covered by the next case.
    void incompleteSessionsSendNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The right 32 digits without their dashes are still refused.
        QTest::newRow("session not a GUID") << "Sessao" << "6f1c2d3e4a5b4c6d8e7f0123456789ab" << sessionEnded;
        QTest::newRow("user 0") << "User" << "0" << sessionEnded;
        QTest::newRow("user not a number") << "User" << "ana" << sessionEnded;
        QTest::newRow("level 9") << "Level" << "9" << sessionEnded;
        QTest::newRow("level -1") << "Level" << "-1" << sessionEnded;
        QTest::newRow("level words") << "Level" << "sete" << sessionEnded;
        // Spaces alone count as no company, since the value is judged after trimming.
        QTest::newRow("no company") << "Empresa" << "  " << sessionEnded;
        QTest::newRow("no server") << "Server" << "" << sessionEnded;
        QTest::newRow("unknown model") << "model" << "lento" << QStringLiteral("Modelo inválido.");
    }

    void incompleteSessionsSendNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        StringMap session = fullSession();
        QString model = QStringLiteral("rapido");
        // The key "model" is no session entry; it redirects the row's value to the model argument.
        if (key == QLatin1String("model"))
            model = value;
        else
            session.set(key, value);
        QCOMPARE(Test::errorOf(ask(QStringLiteral("Olá"), session, model)), message);
        // Leaves time for a request sent by mistake to arrive, as an immediate check could pass
        // too early.
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
    }

    void levelZeroAndEightAreComplete()
    {
        for (const char* level : {"0", "8"}) {
            StringMap session = fullSession();
            session.set(QStringLiteral("Level"), QString::fromLatin1(level));
            // Reading the member as std::string throws for a JSON number, so this also holds the
            // level to being text.
            QCOMPARE(QString::fromStdString(TavioService::questionBody(session, QStringLiteral("q"), QStringLiteral("rapido"))["nivel"]
                                                .get<std::string>()),
                     QString::fromLatin1(level));
        }
    }

    // The code may be a bare country, or language and region joined by an underscore or a dash,
    // and lower case works too. Unknown and empty codes fall back to pt-PT.
    void localeFollowsTheLanguageCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tag");
        QTest::newRow("PT") << "PT" << "pt-PT";
        QTest::newRow("BR") << "BR" << "pt-BR";
        QTest::newRow("GB") << "GB" << "en-GB";
        QTest::newRow("en_US") << "en_US" << "en-US";
        // Not a plain rewrite of the separator: Galician is stored as a region of Spanish, and the
        // tag has to turn it round to gl-ES.
        QTest::newRow("es-GL") << "es-GL" << "gl-ES";
        QTest::newRow("NB") << "nb" << "nb-NO";
        QTest::newRow("unknown") << "RU" << "pt-PT";
        QTest::newRow("empty") << "" << "pt-PT";
    }

    void localeFollowsTheLanguageCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, tag);
        QCOMPARE(TavioService::locale(code), tag);
    }

    void partialLinesReportProgressThenTheFinalAnswerReturns()
    {
        // The three partial lines write "not final" as 0, false and the text "0", and the last
        // line writes final as 1. The second line ends in CRLF, and the third piece opens with an
        // empty line and one of spaces, which must be skipped without failing as JSON.
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"Tem\",\"fim\":0}\n", "{\"resposta\":\"Tem 2\",\"fim\":false}\r\n",
                                "\n   \n{\"resposta\":\"Tem 2 transportes\",\"fim\":\"0\"}\n",
                                "{\"resposta\":\"Tem 2 transportes.\",\"fim\":1,\"request_id\":\"tv-1\",\"tipo\":\"resposta\"}\n"},
                               30));
        const TavioAnswer answer = Test::waitFor(ask());
        // Three calls for four lines with text: the final one is returned, not reported.
        QCOMPARE(progress, QStringList({"Tem", "Tem 2", "Tem 2 transportes"}));
        QCOMPARE(answer.text, QStringLiteral("Tem 2 transportes."));
        QCOMPARE(answer.requestId, QStringLiteral("tv-1"));
        QCOMPARE(answer.type, QStringLiteral("resposta"));

        const ScriptedHttpServer::Request& request = server->requests().value(0);
        QCOMPARE(request.path, QByteArray("/stream"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Accept"), QByteArray("application/x-ndjson"));
        QCOMPARE(request.header("x-ai-stream"), QByteArray("1"));
        QCOMPARE(request.body, QByteArray::fromStdString(TavioService::questionBody(fullSession(), QStringLiteral("Onde está a carga?"),
                                                                                   QStringLiteral("rapido"))
                                                             .dump()));
    }

    // The outcome column holds the answer's text or the error's message, whichever the body leads
    // to; the last column counts the progress calls made on the way.
    void finalLines_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("progressCalls");
        // There is no newline at the end, so the end of the body has to complete the last line.
        QTest::newRow("one final line") << QByteArray("{\"resposta\":\"Pronto\",\"fim\":true}") << "Pronto" << 0;
        QTest::newRow("no fim is final") << QByteArray("{\"resposta\":\"Sem fim\"}\n") << "Sem fim" << 0;
        // Reading goes on after a final line, and a later one replaces it.
        QTest::newRow("last final wins") << QByteArray("{\"resposta\":\"um\"}\n{\"resposta\":\"dois\",\"fim\":1}\n") << "dois" << 0;
        QTest::newRow("a number is text") << QByteArray("{\"resposta\":42}\n") << "42" << 0;
        QTest::newRow("null detail is ordinary") << QByteArray("{\"detail\":null,\"resposta\":\"ok\"}\n") << "ok" << 0;
        // An empty partial makes no progress call, and the stream carries on to its final line.
        QTest::newRow("partial with empty text") << QByteArray("{\"resposta\":\"\",\"fim\":0}\n{\"resposta\":\"x\"}\n") << "x" << 0;
        QTest::newRow("blank final") << QByteArray("{\"resposta\":\"   \",\"fim\":true}\n") << processingFailure << 0;
        // Both partials are reported as they come; the failure follows at the end of the stream,
        // when no final line has been seen.
        QTest::newRow("partials only") << QByteArray("{\"resposta\":\"a\",\"fim\":0}\n{\"resposta\":\"a b\",\"fim\":0}\n")
                                       << processingFailure << 2;
        // A detail is an error even after a complete answer, so the "a" already received is
        // discarded. A null detail, as in an earlier row, is ignored.
        QTest::newRow("final then detail") << QByteArray("{\"resposta\":\"a\"}\n{\"detail\":\"Limite de pedidos atingido\"}\n")
                                           << "Limite de pedidos atingido" << 0;
        // A detail that is not a string is shown as its compact JSON.
        QTest::newRow("detail not text") << QByteArray("{\"detail\":{\"code\":7}}\n") << "{\"code\":7}" << 0;
        QTest::newRow("not JSON") << QByteArray("{\"resposta\":\"a\"}\nolá\n") << processingFailure << 0;
        QTest::newRow("JSON but no object") << QByteArray("[1,2]\n") << processingFailure << 0;
        QTest::newRow("attachments not a list") << QByteArray("{\"resposta\":\"a\",\"attachments\":\"x.pdf\"}\n")
                                                << processingFailure << 0;
        // The byte 0xFF cannot occur in UTF-8.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"resposta\":\"a\xff\"}\n") << processingFailure << 0;
        // With 100000 arrays inside each other, the line must end in the ordinary failure and not
        // exhaust the stack.
        QTest::newRow("deeply nested") << QByteArray("{\"resposta\":") + QByteArray(100000, '[') + QByteArray(100000, ']') + QByteArray("}\n")
                                       << processingFailure << 0;
        QTest::newRow("empty body") << QByteArray() << processingFailure << 0;
        const QByteArray longest(TavioService::answerLimit, 'a');
        // The limit is inclusive: a text of exactly answerLimit characters is returned whole, and
        // the next row adds a single b to be refused.
        QTest::newRow("final at the answer limit") << "{\"resposta\":\"" + longest + "\"}\n" << QString::fromLatin1(longest) << 0;
        QTest::newRow("final past the answer limit") << "{\"resposta\":\"" + longest + "b\"}\n" << processingFailure << 0;
        // An oversized partial ends the question, so the good final line after it is not used and
        // the one progress call is for "a".
        QTest::newRow("partial past the answer limit")
            << "{\"resposta\":\"a\",\"fim\":0}\n{\"resposta\":\"" + longest + "b\",\"fim\":0}\n{\"resposta\":\"ok\"}\n"
            << processingFailure << 1;
        // Far past the line limit: refused before it is parsed.
        QTest::newRow("a line past the line limit")
            << "{\"resposta\":\"" + QByteArray(HttpClient::lineLimit, 'a') + "\"}\n" << processingFailure << 0;
    }

    void finalLines()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(int, progressCalls);
        server->enqueue(ScriptedHttpServer::ndjson({body}));
        QString result;
        // Folds both endings into one string for the comparison below. Another kind of exception
        // is not caught and fails the test.
        try {
            result = Test::waitFor(ask()).text;
        } catch (const TavioException& error) {
            result = error.message();
        }
        QCOMPARE(result, outcome);
        // Checked after failures too, as partials may have been reported before the error.
        QCOMPARE(progress.size(), progressCalls);
    }

    void statusesOutside2xxFail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << 404 << "HTTP 404";
        QTest::newRow("502") << 502 << "HTTP 502";
        // 204 is a success status without a body: it gets past the status check and then fails for
        // want of an answer.
        QTest::newRow("204 passes, then no answer") << 204 << processingFailure;
    }

    void statusesOutside2xxFail()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        // A 204 reply must not have a body, so it gets no lines. The others carry a valid answer,
        // which shows that the status alone makes them fail.
        server->enqueue(ScriptedHttpServer::ndjson(status == 204 ? QList<QByteArray>{} : QList<QByteArray>{"{\"resposta\":\"x\"}\n"}, 0, status));
        QCOMPARE(Test::errorOf(ask()), message);
    }

    void aStalledStreamTimesOut()
    {
        // The head limit stays at 5 seconds, so this one has to end the wait: the first line comes
        // through, then the 3000 ms pause outlasts 300 ms.
        TavioService::lineLimit = 300ms;
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"a b\"}\n"}, 3000, 200, "{\"resposta\":\"a\",\"fim\":0}\n"));
        QCOMPARE(Test::errorOf(ask()), QStringLiteral("Tempo limite excedido."));
        QCOMPARE(progress, QStringList({"a"}));
    }

    void aSlowHeadTimesOut()
    {
        // The reply is held back for 3000 ms as a whole. With the line limit still at 5 seconds,
        // the head limit is what ends the wait.
        TavioService::headLimit = 300ms;
        ScriptedHttpServer::Reply late = ScriptedHttpServer::ndjson({"{\"resposta\":\"a\"}\n"});
        late.delayMs = 3000;
        server->enqueue(late);
        QCOMPARE(Test::errorOf(ask()), QStringLiteral("Tempo limite excedido."));
    }

    void anUnreachableServerIsAConnectionFailure()
    {
        // Listening and closing again yields a local port that was just free, so the connection is
        // refused at once instead of running into a time limit.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/stream").arg(closed.serverPort()));
        closed.close();
        TavioService unreachable(nullptr, url, url);
        QCOMPARE(Test::errorOf(unreachable.ask(QStringLiteral("rapido"), QStringLiteral("Olá"), fullSession())),
                 QStringLiteral("Falha ao conectar com o servidor"));
    }

    void closeEndsTheQuestionInFlight()
    {
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"a\",\"fim\":0}\n", "{\"resposta\":\"a b\"}\n"}, 5000));
        // Fires while the stream waits between its two lines, which are 5000 ms apart.
        QTimer::singleShot(300, this, [this] { service->close(); });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Test::errorOf(ask()), QStringLiteral("Falha ao conectar com o servidor"));
        // The bound lies below both the next line and the 5 second line limit, so neither can be
        // mistaken for the effect of close.
        QVERIFY2(clock.elapsed() < 4000, "close did not end the stream");
    }

    // Addresses are trimmed and then compared, and the first label wins, so "Repetida" is lost.
    // Entries that are no object or lack a usable address are skipped, and a missing or null label
    // becomes "Abrir documento". document_url joins the same list: here it repeats b.pdf and adds
    // nothing, so seven attachments give three documents.
    void fromJsonReadsDocumentsOnceEach()
    {
        const auto json = nlohmann::json::parse("{"
"\"resposta\": \"Veja os documentos\","
"\"attachments\": ["
"{\"url\": \" https://files.example/a.pdf \", \"label\": \"Fatura A\"},"
"\"not an object\","
"{\"url\": \"https://files.example/a.pdf\", \"label\": \"Repetida\"},"
"{\"url\": \"https://files.example/b.pdf\"},"
"{\"url\": \"   \"},"
"{\"label\": \"sem endereço\"},"
"{\"url\": \"https://files.example/c.pdf\", \"label\": null}"
"],"
"\"document_url\": \"https://files.example/b.pdf\","
"\"request_id\": 77"
"}");
        const TavioAnswer answer = TavioAnswer::fromJson(json);
        const QList<TavioDocument> expected = {{QStringLiteral("Fatura A"), QStringLiteral("https://files.example/a.pdf")},
                                               {QStringLiteral("Abrir documento"), QStringLiteral("https://files.example/b.pdf")},
                                               {QStringLiteral("Abrir documento"), QStringLiteral("https://files.example/c.pdf")}};
        QCOMPARE(answer.documents, expected);
        QCOMPARE(answer.text, QStringLiteral("Veja os documentos"));
        // A numeric id is turned into text, while an absent type stays unset and does not become
        // an empty string.
        QCOMPARE(answer.requestId, QStringLiteral("77"));
        QCOMPARE(answer.type, std::nullopt);
    }

    void fromJsonAddsTheDocumentUrlAndKeepsTextUntrimmed()
    {
        const TavioAnswer answer = TavioAnswer::fromJson(
            nlohmann::json::parse("{\"resposta\":\"  texto \",\"attachments\":null,\"document_url\":\" https://f.example/x.pdf \"}"));
        // Unlike the document's address, the answer's text keeps its outer spaces.
        QCOMPARE(answer.text, QStringLiteral("  texto "));
        QCOMPARE(answer.documents,
                 QList<TavioDocument>({{QStringLiteral("Abrir documento"), QStringLiteral("https://f.example/x.pdf")}}));
        // Parsing accepts an object without any text; refusing a blank answer is left to ask, as
        // the "blank final" row shows.
        QVERIFY(TavioAnswer::fromJson(nlohmann::json::object()).text.isEmpty());
        // Null attachments count as none, but another type than a list is a format error.
        QVERIFY_THROWS_EXCEPTION(FormatError, TavioAnswer::fromJson(nlohmann::json::parse("{\"attachments\":{}}")));
    }

    void feedbackEnvelopeIsExact()
    {
        TavioAnswer answer;
        answer.text = QStringLiteral("Tem 2 transportes & 1 <fatura>");
        // The GUID is passed in so that the message can be compared byte for byte. A blank comment
        // on a dislike becomes "Not OK", and without a request id nothing follows the colon in
        // Modulo.
        const QByteArray body = TavioService::feedbackEnvelope(answer, QStringLiteral("  "), false, QStringLiteral("Quantos?"),
                                                               fullSession(), QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"));
        // In text, the ampersand and the opening angle bracket are escaped and the closing one is
        // left as it is.
        QCOMPARE(body, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                                  "<soap:Body><Mob xmlns=\"http://platform.vardeno.example/\">\n"
                                  "<Session>00000000-0000-0000-0000-000000000000</Session><job><xml xmlns=\"\" "
                                  "ComId=\"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9\"><Action>IA.PUT_QUESTION</Action>"
                                  "<Empresa>GN </Empresa><Pergunta>Quantos?</Pergunta>"
                                  "<Resposta>Tem 2 transportes &amp; 1 &lt;fatura></Resposta><Ideal>Not OK</Ideal>"
                                  "<Programa>Tavio</Programa><Modulo>VardenoApp:</Modulo><Nivel>7</Nivel><Like>0</Like>"
                                  "<Utilizador>ana.lopes@granitos-norte.example</Utilizador><Origem>app_vardeno</Origem>"
                                  "</xml></job>\n</Mob></soap:Body></soap:Envelope>"));
    }

    void feedbackSendsTheRatingWithAFreshGuid()
    {
        // Two accepted forms of reply: an escaped result document whose Error is 0, and plain
        // text.
        server->enqueueXml(soapReply("&lt;Result&gt;&lt;Error&gt;0&lt;/Error&gt;&lt;Id&gt;9&lt;/Id&gt;&lt;/Result&gt;"));
        server->enqueueXml(soapReply("OK"));
        server->enqueueXml(soapReply("OK"));
        Test::waitFor(rate(true));
        Test::waitFor(rate(false, QStringLiteral("  Faltam as datas  ")));
        Test::waitFor(rate(false));
        QCOMPARE(server->requests().size(), 3);

        const ScriptedHttpServer::Request& liked = server->requests()[0];
        QCOMPARE(liked.path, QByteArray("/service.asmx"));
        // A like without a comment sends the answer's own text as the ideal one.
        QVERIFY(liked.body.contains("<Ideal>Tem 2 transportes &amp; 1 &lt;fatura></Ideal>"));
        QVERIFY(liked.body.contains("<Like>1</Like>"));
        QVERIFY(liked.body.contains("<Modulo>VardenoApp:tv-20261216-0007</Modulo>"));
        // A comment given with a dislike replaces "Not OK" and is trimmed.
        QVERIFY(server->requests()[1].body.contains("<Ideal>Faltam as datas</Ideal><Programa>"));
        QVERIFY(server->requests()[1].body.contains("<Like>0</Like>"));
        QVERIFY(server->requests()[2].body.contains("<Ideal>Not OK</Ideal>"));

        // Content-Type goes before SOAPAction.
        QStringList names;
        // Header names are case-insensitive in HTTP, so they are lowered before their positions
        // are compared.
        for (const auto& [name, value] : liked.headers)
            names.append(QString::fromLatin1(name).toLower());
        QVERIFY(names.indexOf(QStringLiteral("content-type")) < names.indexOf(QStringLiteral("soapaction")));
        QCOMPARE(liked.header("SOAPAction"), QByteArray("http://platform.vardeno.example/Mob"));

        // Pins the version digit 4 and the variant digit 8, 9, a or b, in lower case.
        static const QRegularExpression comId(QStringLiteral("ComId=\"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})\">"));
        QSet<QString> ids;
        for (const auto& request : server->requests()) {
            const QRegularExpressionMatch match = comId.match(QString::fromUtf8(request.body));
            QVERIFY2(match.hasMatch(), request.body.constData());
            ids.insert(match.captured(1));
        }
        // A set drops repeats, so three entries mean that no rating reused another's GUID.
        QCOMPARE(ids.size(), 3);
    }

    void feedbackReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        // The error sits in a document escaped inside the result, so it takes a second parse to
        // find; its text is trimmed.
        QTest::newRow("error inside the result document")
            << soapReply("&lt;Result&gt;&lt;Error&gt; Empresa desconhecida &lt;/Error&gt;&lt;/Result&gt;") << 200
            << "Empresa desconhecida";
        // Here 1 has no special meaning, unlike in the ordinary sign-in, where it stands for a
        // wrong user or password.
        QTest::newRow("error 1 is just a text") << soapReply("<Error>1</Error>") << 200 << "1";
        QTest::newRow("nil GUID is no error")
            << soapReply("x<Error>00000000-0000-0000-0000-000000000000</Error>") << 200 << "<success>";
        // Status 200 with nothing in the result is not taken as a recorded rating.
        QTest::newRow("empty result") << soapReply("") << 200 << "Não foi possível concluir a operação.";
        QTest::newRow("fault") << QByteArray("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                             "<soap:Fault><faultstring>Servidor ocupado</faultstring></soap:Fault></soap:Body></soap:Envelope>")
                               << 200 << "Servidor ocupado";
        // The body alone would be a success, so the status has to be judged first.
        QTest::newRow("status 500") << soapReply("OK") << 500 << "HTTP 500";
        QTest::newRow("not XML") << QByteArray("<html>proxy") << 200 << processingFailure;
        // The envelope is well formed but the document inside it is cut off; that must fail and
        // not pass as plain text.
        QTest::newRow("result document broken") << soapReply("&lt;Result&gt;&lt;Error&gt;") << 200 << processingFailure;
        // A lone 0xE9 byte is a Latin-1 accent and not valid UTF-8.
        QTest::newRow("not UTF-8") << soapReply("Recebido \xe9") << 200 << processingFailure;
    }

    void feedbackReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, outcome);
        server->enqueueXml(body, status);
        QCOMPARE(Test::errorOf(rate(true)), outcome);
    }

    void feedbackTimesOut()
    {
        TavioService::feedbackLimit = 300ms;
        ScriptedHttpServer::Reply late;
        late.body = soapReply("OK");
        // Ten times the limit set above, so a slow machine does not blur the result.
        late.delayMs = 3000;
        server->enqueue(late);
        QCOMPARE(Test::errorOf(rate(true)), QStringLiteral("Tempo limite excedido."));
    }

    void randomGuidsAreVersion4()
    {
        // \A and \z bind the pattern to the entire text; a dollar sign would also accept a newline
        // at the end.
        static const QRegularExpression form(QStringLiteral("\\A[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\z"));
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString guid = TavioService::randomGuid();
            QVERIFY2(form.match(guid).hasMatch(), qPrintable(guid));
            seen.insert(guid);
        }
        // Fewer than 200 entries would mean that a GUID had been repeated.
        QCOMPARE(seen.size(), 200);
    }
};

QTEST_GUILESS_MAIN(TestTavioService)
#include "test_tavio_service.moc"
