/*
 * Turns an action and its parameters into an XML envelope, posts it, and hands back the reply as a
 * parsed document once it has passed the error checks. A call builds and posts the envelope in
 * exchange, then runs readReply on the thread pool and resumes with the document or the
 * ServiceError thrown there. Results are picked out of the document by value, for single texts,
 * and rows, for lists; login is built from call and value. The only state an object holds is the
 * shared HTTP client, so the static helpers can run on a pool thread.
 */
#include "soap_client.h"

#include "api_endpoint.h"
#include "charset_decoder.h"
#include "com_id.h"
#include "core/build_settings.h"
#include "core/language_code.h"
#include "core/row_block_builder.h"
#include "core/service_error.h"
#include "core/xml_characters.h"
#include "xml_elements.h"

#include <QRegularExpression>
#include <algorithm>
#include <string_view>

namespace {

// Controls XML allows but that would be invisible or changed in transit.
bool isEscapedControl(char32_t c) { return (c >= 0x7F && c <= 0x84) || (c >= 0x86 && c <= 0x9F); }

} // namespace

// A null client is replaced by a new HttpClient, so exchange can use the member without a check.
CustomerSoap::CustomerSoap(std::shared_ptr<HttpClient> client)
    : client(client ? std::move(client) : std::make_shared<HttpClient>())
{
}

QString CustomerSoap::languageCode(const QString& text) { return LanguageCode::of(text); }

bool CustomerSoap::isGuid(const QString& text)
{
    // \z matches only at the very end, where $ would also accept a line feed after the last digit.
    static const QRegularExpression pattern(QStringLiteral(
        "\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    return pattern.match(text).hasMatch();
}

bool CustomerSoap::isPositiveWholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
    // The text is never converted to a number, so its length cannot overflow anything: "007"
    // passes, "000" and an empty text do not.
    return digits.match(text).hasMatch() && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QString CustomerSoap::escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Not even a reference to a character XML cannot carry is XML: the
    // platform would refuse the whole job, so such characters are left out.
    const auto codePoints = XmlCharacters::withoutForbidden(text).toUcs4();
    // Going by code points rather than UTF-16 units keeps a surrogate pair together as one
    // character.
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const char32_t c = codePoints[i];
        if (c == U'&') {
            out += QStringLiteral("&amp;");
        } else if (c == U'<') {
            out += QStringLiteral("&lt;");
        } else if (c == U'>' && i >= 2 && codePoints[i - 1] == U']' && codePoints[i - 2] == U']') {
            // Only the ">" that closes "]]>" is escaped, since that sequence may not stand in
            // character data: "a]]>b" becomes "a]]&gt;b", while "a>b" stays as it is.
            out += QStringLiteral("&gt;");
        } else if (isEscapedControl(c)) {
            // Only the digits are upper-cased, as XML requires a small x in the reference: U+009F
            // becomes "&#x9F;".
            out += QStringLiteral("&#x") + QString::number(uint(c), 16).toUpper() + QLatin1Char(';');
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QByteArray CustomerSoap::soapAction() { return (BuildSettings::serviceNamespace() + QStringLiteral("Mob")).toUtf8(); }

QUrl CustomerSoap::endpoint() { return ApiEndpoint::current().value(); }

QByteArray CustomerSoap::envelope(const QString& action, const StringMap& parameters, const QString& session,
                                  qint64 comIdMicros)
{
    // The action comes first in the job, followed by the parameters in the order the map gives
    // them.
    return envelopeAround(session, QStringLiteral("vardeno-") + QString::number(comIdMicros), QStringLiteral("\n"),
                          QStringLiteral("<Action>") + escape(action) + QStringLiteral("</Action>") + elements(parameters));
}

QString CustomerSoap::elements(const StringMap& parameters)
{
    QString out;
    // Only the value is escaped. The name is written as it stands in both tags, so it must already
    // be a valid element name.
    for (const auto& [name, value] : parameters)
        out += QLatin1Char('<') + name + QLatin1Char('>') + escape(value) + QStringLiteral("</") + name + QLatin1Char('>');
    return out;
}

// The session is escaped here, but comId, afterJobStart and job go in unchanged: callers pass text
// that is already well-formed XML.
QByteArray CustomerSoap::envelopeAround(const QString& session, const QString& comId, const QString& afterJobStart,
                                        const QString& job)
{
    QString body;
    body += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    body += QStringLiteral("<soap:Envelope xmlns:soap=\"") + soapEnvelopeNamespace + QStringLiteral("\">\n");
    body += QStringLiteral("<soap:Body><Mob xmlns=\"") + BuildSettings::serviceNamespace() + QStringLiteral("\">\n");
    // The empty xmlns takes the job's elements out of the service namespace that Mob declares as
    // the default.
    body += QStringLiteral("<Session>") + escape(session) + QStringLiteral("</Session><job><xml xmlns=\"\" ComId=\"") + comId
        + QStringLiteral("\">") + afterJobStart;
    body += job;
    body += QStringLiteral("</xml></job>\n</Mob></soap:Body></soap:Envelope>");
    return body.toUtf8();
}

XmlDocument CustomerSoap::readReply(const HttpResponse& response, const QString& session)
{
    const auto utf8 = CharsetDecoder::utf8(response.header("Content-Type"), response.body);
    std::optional<XmlDocument> parsed = utf8 ? XmlDocument::parseUtf8(*utf8) : std::nullopt;
    // Parsing comes before the status check, so a body that is not XML gives this message whatever
    // the HTTP status was.
    if (!parsed)
        throw ServiceError(QStringLiteral("O serviço não devolveu uma resposta válida."));
    XmlDocument document = std::move(*parsed);

    // Element names stand in the bytes as written, so a large reply without
    // these names needs no walk through its tree for them. string_view's find
    // jumps between first letters with memchr: on a 10 MB reply it takes under
    // a millisecond where QByteArray::contains takes several.
    const std::string_view bytes(utf8->constData(), std::size_t(utf8->size()));
    const auto mentions = [bytes](std::string_view name) { return bytes.find(name) != std::string_view::npos; };
    // A fault is looked for before the status because SOAP 1.1 sends faults with HTTP 500, and the
    // fault's own text says more than the number.
    const QString fault = mentions("faultstring") ? value(document, QStringLiteral("faultstring")) : QString();
    if (!fault.isEmpty())
        throw ServiceError(fault);

    if (response.status != 200)
        throw ServiceError(QStringLiteral("Não foi possível contactar o serviço (%1).").arg(response.status));

    // The byte search is only a filter: it also hits longer names such as "ErrorCode", and
    // reportedError then decides by the element's name.
    const std::optional<QString> firstError = mentions("Error") ? reportedError(document, session) : std::nullopt;
    if (firstError) {
        if (*firstError == QLatin1String("1"))
            throw ServiceError(QStringLiteral("Utilizador ou senha inválidos."));
        throw ServiceError(*firstError);
    }
    return document;
}

std::optional<QString> CustomerSoap::reportedError(const XmlDocument& document, const QString& session)
{
    std::optional<QString> found;
    // Once found is set, later elements are passed over, so the first one that reports something
    // wins.
    forEachElement(document.root(), [&](const pugi::xml_node& element) {
        if (found || !XmlDocument::isNamed(element, "Error"))
            return;
        const QString text = XmlDocument::trimmedText(element);
        if (!text.isEmpty() && text != QLatin1String("0") && text != session)
            found = text;
    });
    return found;
}

// The arguments are taken by value because a coroutine may outlive the caller's variables while it
// waits.
QCoro::Task<HttpResponse> CustomerSoap::exchange(QString action, StringMap parameters, QString session)
{
    const qint64 micros = ComId::next();
    const QByteArray body = envelope(action, parameters, session, micros);
    const HttpClient::Headers headers = {
        {QByteArrayLiteral("SOAPAction"), soapAction()},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
    };
    // This reference of the coroutine's own keeps the HttpClient alive until the reply has come,
    // even if this object is destroyed meanwhile.
    auto keepAlive = client;
    co_return co_await keepAlive->post(endpoint(), headers, body, timeLimit);
}

QCoro::Task<XmlDocument> CustomerSoap::call(QString action, StringMap parameters, QString session)
{
    // Only locals go into the lambda (see callAndRead).
    const QString sessionId = session;
    HttpResponse response = co_await exchange(action, parameters, sessionId);
    auto read = [response = std::move(response), sessionId]() mutable {
        // Moving the response into a local of the work frees its body on the pool thread, when the
        // work ends.
        const HttpResponse taken = std::move(response);
        return readReply(taken, sessionId);
    };
    auto reading = OffThread::run(std::move(read));
    co_return co_await std::move(reading);
}

QString CustomerSoap::value(const XmlDocument& document, const QString& name)
{
    pugi::xml_node first;
    pugi::xml_node firstLeaf;
    const std::string wanted = name.toStdString();
    forEachElement(document.root(), [&](const pugi::xml_node& element) {
        // The first matching element without children wins, even after a matching one that has
        // some: for <A><B/></A><A>x</A>, the value of "A" is "x".
        if (firstLeaf || !XmlDocument::isNamed(element, wanted))
            return;
        if (!first)
            first = element;
        if (!XmlDocument::hasChildElements(element))
            firstLeaf = element;
    });
    const pugi::xml_node chosen = firstLeaf ? firstLeaf : first;
    // A missing element and an empty one both give an empty text, so callers cannot tell them
    // apart.
    return chosen ? XmlDocument::trimmedText(chosen) : QString();
}

std::vector<StringMap> CustomerSoap::rows(const XmlDocument& document, const QString& name)
{
    const std::string wanted = name.toStdString();
    RowBlockBuilder builder;
    const auto setText = [&builder](std::size_t row, std::string_view key, const pugi::xml_node& element) {
        // A single piece of text goes to the builder as a view, without a QString being made;
        // other content is first gathered into one.
        if (const std::optional<std::string_view> text = XmlDocument::singleText(element))
            builder.set(row, key, *text);
        else
            builder.set(row, key, QStringView(XmlDocument::innerText(element)));
    };

    // A leaf named `name` starts a row; its following leaf siblings fill it up to
    // the next element named `name`. Each parent's children are read once, in
    // document order, with an explicit stack since replies may nest deeply. A
    // row takes its place in the result when it starts, so rows nested in a
    // later sibling come after it.
    struct Level {
        // The next child to read at this depth, and the row its leaves fill, if one is open.
        pugi::xml_node next;
        std::optional<std::size_t> row;
    };
    std::vector<Level> stack;
    stack.push_back({document.root().first_child(), std::nullopt});
    while (!stack.empty()) {
        Level& level = stack.back();
        const pugi::xml_node element = level.next;
        if (!element) {
            stack.pop_back();
            continue;
        }
        // The level moves on before anything is pushed: push_back may reallocate the stack and
        // leave the reference dangling, and the walk must resume at the next sibling once the
        // children are done.
        level.next = element.next_sibling();
        if (element.type() != pugi::node_element)
            continue;
        const bool isLeaf = !XmlDocument::hasChildElements(element);
        const std::string_view local = XmlDocument::localNameView(element);
        if (local == wanted) {
            // Even an element of this name that has children ends the open row. With name "Id",
            // the siblings Id=1, Nome=A, Id=2, Nome=B give two rows, {Id=1, Nome=A} and {Id=2,
            // Nome=B}.
            level.row.reset();
            if (isLeaf) {
                level.row = builder.startRow();
                setText(*level.row, wanted, element);
            }
        } else if (level.row && isLeaf) {
            setText(*level.row, local, element);
        }
        // The children start with no open row, so leaves nested in a sibling never end up in the
        // parent's row.
        if (!isLeaf)
            stack.push_back({element.first_child(), std::nullopt});
    }
    return builder.take();
}

QCoro::Task<StringMap> CustomerSoap::login(QString email, QString password)
{
    StringMap parameters;
    parameters.set(QStringLiteral("Services"), QStringLiteral("VardenoApp"));
    parameters.set(QStringLiteral("Email"), email);
    parameters.set(QStringLiteral("Password"), password);
    parameters.set(QStringLiteral("CelularId"), QStringLiteral("Mobile"));
    // No session exists yet, so the call goes out with the default nilGuid.
    const XmlDocument reply = co_await call(QStringLiteral("Entity.User.Login"), parameters);
    const QString session = value(reply, QStringLiteral("Session"));
    const QString entity = value(reply, QStringLiteral("Entity"));
    const QString enterprise = value(reply, QStringLiteral("Enterprise"));

    // These three texts are required, and a missing element fails here because its value is empty.
    // The nil GUID has the right form, so it needs a test of its own.
    if (!isGuid(session) || session == nilGuid || !isPositiveWholeNumber(entity) || enterprise.isEmpty()
        || enterprise == QLatin1String("?")) {
        throw ServiceError(QStringLiteral("O login não devolveu uma sessão válida da entidade."));
    }

    // Some keys differ from the reply's element names, such as "Sessao" for Session and "Empresa"
    // for Enterprise. The fields not checked above may be empty without failing the sign-in.
    StringMap record;
    record.set(QStringLiteral("Sessao"), session);
    record.set(QStringLiteral("Entity"), entity);
    record.set(QStringLiteral("User"), value(reply, QStringLiteral("user")));
    // The record keeps the address trimmed, though the request carried it as it was given.
    record.set(QStringLiteral("Email"), email.trimmed());
    record.set(QStringLiteral("Empresa"), enterprise);
    record.set(QStringLiteral("Server"), value(reply, QStringLiteral("Server")));
    record.set(QStringLiteral("Name"), value(reply, QStringLiteral("Name")));
    record.set(QStringLiteral("Level"), value(reply, QStringLiteral("level")));
    record.set(QStringLiteral("Country"), value(reply, QStringLiteral("Country")));
    record.set(QStringLiteral("VatNumber"), value(reply, QStringLiteral("VatNumber")));
    record.set(QStringLiteral("Lingua"), languageCode(value(reply, QStringLiteral("Langue"))));
    co_return record;
}
