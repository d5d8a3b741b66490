/*
 * Exchanges the company profile with the service over SOAP. load() and save() both go through
 * request(), which builds the body with envelope(), posts it and hands the response to
 * readReply(); load() then turns the returned document into an EntityProfile with profileOf().
 * Failures travel as exceptions, so a task that finishes normally means the reply reported
 * success. The steps after the exchange are static and work only on their arguments, so a reply
 * can still be handled when the service object is gone.
 */
#include "entity_profile_service.h"

#include "core/build_settings.h"
#include "core/format_error.h"
#include "entity_profile_failure.h"
#include "service/charset_decoder.h"
#include "service/com_id.h"
#include "service/soap_client.h"
#include "service/xml_elements.h"


namespace {

const QString sessionKey = QStringLiteral("Sessao");

// The failure of an exchange that went wrong without a code of its own.
EntityProfileFailure generalFailure(const QString& action)
{
    // The suffix of the action decides: "Trans.Profile.Read" gives loadError, "Trans.Profile.Save"
    // gives saveError.
    return EntityProfileFailure(action.endsWith(QLatin1String("Read")) ? EntityProfileFailure::loadError
                                                                       : EntityProfileFailure::saveError);
}

// Maps a reply code to its failure key. Any other code gives nullopt, and readReply() then falls
// back to the general failure of the action.
std::optional<QString> codedFailure(const QString& code)
{
    if (code == QLatin1String("2"))
        return EntityProfileFailure::readOnly;
    if (code == QLatin1String("3"))
        return EntityProfileFailure::conflict;
    if (code == QLatin1String("4"))
        return EntityProfileFailure::invalid;
    if (code == QLatin1String("5"))
        return EntityProfileFailure::shared;
    if (code == QLatin1String("7"))
        return EntityProfileFailure::pending;
    return std::nullopt;
}

} // namespace

EntityProfileService::Factory EntityProfileService::factory = [](const StringMap& session) {
    return std::make_shared<EntityProfileService>(session);
};

// Inside the initialiser, client means the parameter, which hides the member. A null argument is
// replaced by a new HttpClient, so the member is never null and dispose() and request() use it
// unchecked.
EntityProfileService::EntityProfileService(StringMap session, std::shared_ptr<HttpClient> client)
    : session(std::move(session)), client(client ? std::move(client) : std::make_shared<HttpClient>())
{
}

void EntityProfileService::dispose() { client->close(); }

QString EntityProfileService::field(const XmlDocument& document, const QString& name)
{
    QString result;
    bool found = false;
    // Returning false from the visitor ends the walk at the first match; true carries on. With no
    // match the result is a null string, which callers treat like an empty element because they
    // test isEmpty().
    forEachElement(document.root(), [&](const pugi::xml_node& element) {
        if (XmlDocument::localName(element) != name)
            return true;
        result = XmlDocument::innerText(element);
        found = true;
        return false;
    });
    return found ? result : QString();
}

QString EntityProfileService::asciiOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Walking UCS-4 code points rather than QChars turns a surrogate pair into one reference: é
    // becomes &#233; and U+1F600 becomes &#128512;. The input is finished XML, so the ampersands
    // added here are not escaped again. Element and attribute names must already be ASCII, since
    // XML allows no references in names.
    for (const char32_t c : text.toUcs4()) {
        if (c < 128)
            out += QChar(char16_t(c));
        else
            out += QStringLiteral("&#") + QString::number(uint(c)) + QLatin1Char(';');
    }
    return out;
}

QByteArray EntityProfileService::envelope(const QString& action, const std::optional<ProfileElement>& profile,
                                          const QString& session, qint64 comIdMicros)
{
    ProfileElement job(QStringLiteral("xml"));
    // The empty xmlns takes the job's content out of the default namespace that Mob declares;
    // without it these elements would inherit that namespace.
    job.attribute(QStringLiteral("xmlns"), QString());
    job.attribute(QStringLiteral("ComId"), QStringLiteral("profile-") + QString::number(comIdMicros));
    job.append(ProfileElement(QStringLiteral("Action"), action));
    // A read passes no profile, so its job holds the Action alone.
    if (profile)
        job.append(*profile);

    QString body;
    body += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    body += QStringLiteral("<soap:Envelope xmlns:soap=\"") + CustomerSoap::soapEnvelopeNamespace + QStringLiteral("\">");
    body += QStringLiteral("<soap:Body><Mob xmlns=\"") + BuildSettings::serviceNamespace()
        + QStringLiteral("\">");
    body += QStringLiteral("<Session>") + CustomerSoap::escape(session) + QStringLiteral("</Session>");
    // The job goes in as real child elements, so it must not be escaped as a whole; its texts were
    // escaped by serialise(). The session above is plain text and needs escape().
    body += QStringLiteral("<job>") + asciiOnly(job.serialise()) + QStringLiteral("</job>");
    body += QStringLiteral("</Mob></soap:Body></soap:Envelope>");
    return body.toUtf8();
}

XmlDocument EntityProfileService::readReply(const HttpResponse& response, const QString& action, const QString& session)
{
    // Any status but 200 ends here with the general failure, before the body is looked at.
    if (response.status != 200)
        throw generalFailure(action);

    // The Content-Type header takes part in choosing how the bytes are decoded. A body that can't
    // be decoded and one that isn't well-formed XML end in the same FormatError.
    const auto utf8 = CharsetDecoder::utf8(response.header("Content-Type"), response.body);
    std::optional<XmlDocument> parsed = utf8 ? XmlDocument::parseUtf8(*utf8) : std::nullopt;
    if (!parsed)
        throw FormatError(QStringLiteral("O serviço não devolveu uma resposta válida."));
    XmlDocument document = std::move(*parsed);

    if (!field(document, QStringLiteral("faultstring")).isEmpty())
        throw EntityProfileFailure(EntityProfileFailure::saveError);

    // Gathers every Error element at any depth, because a reply may hold several and the deciding
    // one need not be first.
    std::vector<QString> errors;
    forEachElement(document.root(), [&](const pugi::xml_node& element) {
        if (XmlDocument::localName(element) == QLatin1String("Error"))
            errors.push_back(XmlDocument::trimmedText(element));
        return true;
    });
    std::optional<QString> code;
    bool zero = false;
    // The first text that is not empty, not "0" and not the session id we sent becomes the code.
    // For example "0" followed by "3" gives code 3, a conflict, in spite of the zero.
    for (const QString& error : errors) {
        if (error == QLatin1String("0"))
            zero = true;
        else if (!code && !error.isEmpty() && error != session)
            code = error;
    }
    // Success needs an explicit "0" and no other code. A reply without any Error element therefore
    // fails below.
    if (!code && zero)
        return document;
    // An unlisted code such as "9" has no failure of its own and drops through to the general one.
    if (code) {
        if (const auto failure = codedFailure(*code))
            throw EntityProfileFailure(*failure);
    }
    throw generalFailure(action);
}

// The parameters are taken by value because a coroutine keeps them in its frame; references could
// dangle once it is suspended.
QCoro::Task<XmlDocument> EntityProfileService::request(QString action, std::optional<ProfileElement> profile)
{
    // Only copies are used after the exchange: the service may be gone by then.
    const QString sessionId = session.valueOr(sessionKey, QString());
    // This second owner keeps the HTTP client alive until the reply arrives, even if the service
    // is destroyed meanwhile. It is the same object that dispose() closes, so closing still
    // reaches this exchange.
    auto keepAlive = client;
    const qint64 micros = ComId::next();
    const QByteArray body = envelope(action, profile, sessionId, micros);
    const HttpClient::Headers headers = {
        {QByteArrayLiteral("SOAPAction"), CustomerSoap::soapAction()},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
    };
    const QUrl url = CustomerSoap::endpoint();
    const HttpResponse response = co_await keepAlive->post(url, headers, body, timeLimit);
    co_return readReply(response, action, sessionId);
}

EntityProfile EntityProfileService::profileOf(const XmlDocument& reply)
{
    // The text of the reply's Profile element is itself an XML document and needs a second parse.
    // Name and CanEdit come from the outer reply, the rest from the inner document.
    const QString text = field(reply, QStringLiteral("Profile"));
    if (text.isEmpty())
        throw EntityProfileFailure(EntityProfileFailure::loadError);
    const std::optional<XmlDocument> document = XmlDocument::parse(text);
    if (!document)
        throw EntityProfileFailure(EntityProfileFailure::loadError);
    const pugi::xml_node root = document->root().document_element();

    EntityProfile profile;
    profile.name = field(reply, QStringLiteral("Name"));
    // Both flags must be set: a profile with CanEdit but without RequestOnly is not editable.
    profile.editable = profileFlag(field(reply, QStringLiteral("CanEdit")))
        && profileFlag(profileValue(root, QStringLiteral("RequestOnly")));
    profile.pending = profileFlag(profileValue(root, QStringLiteral("Pending")));
    // Other node types and differently named elements are skipped. The order of the reply is kept,
    // which matters because ProfileKeys finds entries by position.
    for (const auto& child : profileChild(root, QStringLiteral("Addresses")).children()) {
        if (child.type() == pugi::node_element && XmlDocument::localName(child) == QLatin1String("Address"))
            profile.addresses.push_back(EntityAddress::fromXml(child));
    }
    for (const auto& child : profileChild(root, QStringLiteral("Contacts")).children()) {
        if (child.type() == pugi::node_element && XmlDocument::localName(child) == QLatin1String("Contact"))
            profile.contacts.push_back(EntityContact::fromXml(child));
    }
    return profile;
}

QCoro::Task<EntityProfile> EntityProfileService::load()
{
    const XmlDocument reply = co_await request(QStringLiteral("Trans.Profile.Read"));
    co_return profileOf(reply);
}

QCoro::Task<void> EntityProfileService::save(ProfileElement profile)
{
    const QString action = QStringLiteral("Trans.Profile.Save");
    std::optional<ProfileElement> job(std::move(profile));
    // The returned document is dropped, since readReply() has already thrown for anything but
    // success.
    co_await request(action, std::move(job));
}
