/*
 * Sends a question to the assistant as JSON, reads the answer line by line, and reports ratings in
 * a SOAP envelope. In ask(), questionBody checks the session first, then takeLine handles the
 * streamed lines: partial ones go to the progress callback and a final one is kept as the result.
 * feedback() posts its envelope and digs through the reply for a fault or reported error. Both
 * catch what the exchange throws and pass it to translated(), which turns it into the message
 * shown to the user.
 */
#include "tavio_service.h"

#include "core/build_settings.h"
#include "core/connection_error.h"
#include "core/format_error.h"
#include "core/service_error.h"
#include "core/timeout_error.h"
#include "service/document_print.h"
#include "service/soap_client.h"
#include "tavio_exception.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <array>
#include <cstring>

namespace {

const QString processingFailure = QStringLiteral("Erro ao processar resposta do servidor");
const QString sessionEnded = QStringLiteral("Sessão terminada. Volte a entrar.");
const QString notCompleted = QStringLiteral("Não foi possível concluir a operação.");

// Deeper JSON than this is refused rather than parsed: no answer nests so far,
// and a hostile stream must not exhaust the stack.
constexpr int jsonDepthLimit = 256;

nlohmann::json parseLine(const QString& line)
{
    // The guard runs during parsing, so a line that nests too deeply is dropped before it has been
    // read to its end. Its FormatError is not a JSON library exception and therefore passes the
    // handler below unchanged.
    const nlohmann::json::parser_callback_t depthGuard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > jsonDepthLimit)
            throw FormatError(QStringLiteral("nested too deeply"));
        return true;
    };
    try {
        nlohmann::json json = nlohmann::json::parse(line.toStdString(), depthGuard);
        if (!json.is_object())
            throw FormatError(QStringLiteral("not an object"));
        return json;
    } catch (const nlohmann::json::exception&) {
        throw FormatError(QStringLiteral("not JSON"));
    }
}

// `fim` of 0, false or "0" marks the answer so far; anything else, or none, the whole answer.
bool isPartial(const nlohmann::json& line)
{
    const auto end = line.find("fim");
    if (end == line.end())
        return false;
    return (end->is_number() && *end == 0) || (end->is_boolean() && !end->get<bool>())
        || (end->is_string() && end->get_ref<const std::string&>() == "0");
}

// Every failure of an exchange as the message the service raises.
TavioException translated(const std::exception_ptr& failure)
{
    // Rethrowing restores the concrete type so the handlers can sort it. A TavioException keeps
    // its own message, while a FormatError has no handler of its own and ends as the general
    // processing failure.
    try {
        std::rethrow_exception(failure);
    } catch (const TavioException& error) {
        return error;
    } catch (const TimeoutError&) {
        return TavioException(QStringLiteral("Tempo limite excedido."));
    } catch (const ConnectionError&) {
        return TavioException(QStringLiteral("Falha ao conectar com o servidor"));
    } catch (const ServiceError& error) {
        // The HTTP client's "HTTP <status>".
        return TavioException(error.message());
    } catch (...) {
        return TavioException(processingFailure);
    }
}

// Empty text, text with other characters in it and numbers beyond 64 bits all give nullopt, so
// callers need one check for missing and malformed values alike.
std::optional<qint64> integerOf(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

XmlDocument parsedXml(const QString& text)
{
    std::optional<XmlDocument> document = XmlDocument::parse(text);
    if (!document)
        throw FormatError(QStringLiteral("not XML"));
    return std::move(*document);
}

} // namespace

TavioService::Factory TavioService::factory = [] { return std::make_shared<TavioService>(); };

QUrl TavioService::endpoint()
{
    static const QUrl url(BuildSettings::assistantUrl());
    return url;
}

QUrl TavioService::feedbackEndpoint()
{
    static const QUrl url(BuildSettings::feedbackUrl());
    return url;
}

// Inside the initialiser `client` means the parameter, so a null one is replaced by a new
// HttpClient and the methods can use the member without a check.
TavioService::TavioService(std::shared_ptr<HttpClient> client, QUrl streamUrl, QUrl feedbackUrl)
    : client(client ? std::move(client) : std::make_shared<HttpClient>()), streamUrl(std::move(streamUrl)),
      feedbackUrl(std::move(feedbackUrl))
{
}

void TavioService::close() { client->close(); }

QString TavioService::locale(const QString& code) { return financeLocale(CustomerSoap::languageCode(code)); }

nlohmann::ordered_json TavioService::questionBody(const StringMap& session, const QString& question, const QString& model)
{
    const auto trimmed = [&](const char* key) { return session.valueOr(QString::fromLatin1(key), QString()).trimmed(); };
    const QString user = trimmed("User");
    const QString enterprise = trimmed("Empresa");
    const QString sessionId = trimmed("Sessao");
    const QString server = trimmed("Server");
    const std::optional<qint64> level = integerOf(trimmed("Level"));
    const std::optional<qint64> userNumber = integerOf(user);

    // User must be a whole number from 1 up and Level one from 0 to 8. With User "12" and Level
    // "9" the session counts as ended, even if the other values are in order.
    const bool complete = userNumber && *userNumber >= 1 && !enterprise.isEmpty() && CustomerSoap::isGuid(sessionId)
        && !server.isEmpty() && level && *level >= 0 && *level <= 8;
    if (!complete)
        throw TavioException(sessionEnded);
    if (model != QLatin1String("rapido") && model != QLatin1String("medio"))
        throw TavioException(QStringLiteral("Modelo inválido."));

    // ordered_json keeps the keys in the order they are added here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json body;
    body["prompt"] = question.toStdString();
    body["user"] = user.toStdString();
    body["empresa"] = enterprise.toStdString();
    body["sessao"] = sessionId.toStdString();
    body["nivel"] = session.valueOr(QStringLiteral("Level"), QString()).toStdString();
    body["servidor"] = server.toStdString();
    body["lingua"] = locale(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT"))).toStdString();
    body["modulo"] = "Transportes";
    body["programa"] = "Brelko";
    body["modelo"] = model.toStdString();
    body["quem"] = "app_vardeno";
    body["query"] = "";
    body["file_id"] = nullptr;
    body["ficheiro"] = "";
    body["humor"] = "0";
    body["modo_teste"] = false;
    return body;
}

QCoro::Task<TavioAnswer> TavioService::ask(QString model, QString question, StringMap session, Progress progress)
{
    const nlohmann::ordered_json body = questionBody(session, question, model);
    const QByteArray bytes = QByteArray::fromStdString(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    const HttpClient::Headers headers = {
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/x-ndjson")},
        {QByteArrayLiteral("x-ai-stream"), QByteArrayLiteral("1")},
    };

    std::optional<TavioAnswer> last;
    // `last` is captured by reference because it lives in the coroutine frame, which outlasts the
    // awaited exchange; progress is copied into the handler.
    const HttpClient::LineHandler onLine = [&last, progress](const QString& line) {
        takeLine(line, progress, last);
        return true;
    };

    std::exception_ptr failure;
    // This copy holds the HTTP client through the wait even if the service is destroyed meanwhile.
    // After the co_await, only locals and file constants are used.
    const auto keepAlive = client;
    try {
        co_await keepAlive->postStream(streamUrl, headers, bytes, onLine, headLimit, lineLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw translated(failure);
    // Partial lines never set `last`, so a stream that stops after them fails here although the
    // user has already seen some text. A blank final answer fails the same way.
    if (!last || last->text.trimmed().isEmpty())
        throw TavioException(processingFailure);
    co_return std::move(*last);
}

void TavioService::takeLine(const QString& line, const Progress& progress, std::optional<TavioAnswer>& last)
{
    if (line.trimmed().isEmpty())
        return;
    const nlohmann::json json = parseLine(line);
    // Looked at before the answer is read, so an error line need not have the shape of an answer.
    // A null `detail` counts as absent.
    if (const auto detail = json.find("detail"); detail != json.end() && !detail->is_null())
        throw TavioException(TavioAnswer::textOf(*detail));
    TavioAnswer answer = TavioAnswer::fromJson(json);
    if (answer.text.size() > answerLimit)
        throw FormatError(QStringLiteral("answer too long"));
    // A later final line replaces an earlier one, so the last one wins. An empty partial text is
    // not passed on.
    if (!isPartial(json))
        last = std::move(answer);
    else if (!answer.text.isEmpty() && progress)
        progress(answer.text);
}

QByteArray TavioService::feedbackEnvelope(const TavioAnswer& answer, const QString& comment, bool like,
                                          const QString& question, const StringMap& session, const QString& comId)
{
    const QString email = session.valueOr(QStringLiteral("Email"), QString());
    const QString user = session.valueOr(QStringLiteral("User"), QString());
    const QString trimmedComment = comment.trimmed();
    // "Ideal" holds the answer that should have been given: the answer itself for a like, the
    // trimmed comment for a dislike, or "Not OK" when that comment is blank. "Utilizador" prefers
    // the email and falls back to the user number.
    const StringMap job = {
        {QStringLiteral("Action"), QStringLiteral("IA.PUT_QUESTION")},
        {QStringLiteral("Empresa"), session.valueOr(QStringLiteral("Empresa"), QString())},
        {QStringLiteral("Pergunta"), question},
        {QStringLiteral("Resposta"), answer.text},
        {QStringLiteral("Ideal"), like ? answer.text : trimmedComment.isEmpty() ? QStringLiteral("Not OK") : trimmedComment},
        {QStringLiteral("Programa"), QStringLiteral("Tavio")},
        {QStringLiteral("Modulo"), QStringLiteral("VardenoApp:") + answer.requestId.value_or(QString())},
        {QStringLiteral("Nivel"), session.valueOr(QStringLiteral("Level"), QString())},
        {QStringLiteral("Like"), like ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Utilizador"), !email.isEmpty() ? email : user},
        {QStringLiteral("Origem"), QStringLiteral("app_vardeno")},
    };
    return CustomerSoap::envelopeAround(CustomerSoap::nilGuid, comId, QString(), CustomerSoap::elements(job));
}

QCoro::Task<void> TavioService::feedback(TavioAnswer answer, QString comment, bool like, QString question,
                                         StringMap session)
{
    // The GUID is made here and handed in, so the envelope itself depends on nothing but its
    // arguments.
    const QByteArray body = feedbackEnvelope(answer, comment, like, question, session, randomGuid());
    const HttpClient::Headers headers = {
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
        {QByteArrayLiteral("SOAPAction"), CustomerSoap::soapAction()},
    };

    std::exception_ptr failure;
    HttpResponse response;
    const auto keepAlive = client;
    try {
        response = co_await keepAlive->post(feedbackUrl, headers, body, feedbackLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw translated(failure);
    if (response.status != 200)
        throw TavioException(QStringLiteral("HTTP ") + QString::number(response.status));

    try {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(response.body);
        // Without this check malformed bytes would silently become replacement characters inside
        // the parsed reply.
        if (utf8.hasError())
            throw FormatError(QStringLiteral("not UTF-8"));
        const XmlDocument reply = parsedXml(text);
        const QString fault = CustomerSoap::value(reply, QStringLiteral("faultstring"));
        if (!fault.isEmpty())
            throw TavioException(fault);
        const QString result = CustomerSoap::value(reply, QStringLiteral("MobResult"));
        std::optional<QString> error;
        // MobResult can carry an XML document of its own as text. If it starts with '<' the error
        // is sought inside it, otherwise in the outer reply.
        if (result.trimmed().startsWith(QLatin1Char('<')))
            error = CustomerSoap::reportedError(parsedXml(result), CustomerSoap::nilGuid);
        else
            error = CustomerSoap::reportedError(reply, CustomerSoap::nilGuid);
        if (error)
            throw TavioException(*error);
        // Tested last, so a fault or reported error shows its own message and the general one is
        // left for a reply with neither a result nor an error.
        if (result.isEmpty())
            throw TavioException(notCompleted);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw translated(failure);
}

QString TavioService::randomGuid()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // Byte 6 takes the version and byte 8 the variant: 0xAB becomes 0x4B and 0xFF becomes 0xBF.
    // The third group therefore starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), 16).toHex());
    // The 32 hex digits are cut at 8, 12, 16 and 20, giving groups of 8, 4, 4, 4 and 12.
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-')
        + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}
