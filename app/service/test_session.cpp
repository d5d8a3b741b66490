/*
 * Signs a user in to the test service and turns the reply into a flat session record. The selected
 * endpoint is checked before anything is sent, and the record is built only after the reply's
 * identity fields pass. Either refusal raises FormatError, and a failure of the call itself
 * reaches the awaiting caller.
 */
#include "test_session.h"

#include "api_endpoint.h"
#include "core/app_state.h"
#include "core/format_error.h"

QCoro::Task<StringMap> TestAccess::open(QString language, QString email, QString password)
{
    // Flag and current endpoint must agree: a flag left set while another address is current still
    // sends no password.
    if (!AppState::testApiSelected || ApiEndpoint::current().text() != ApiEndpoint::test().toString())
        throw FormatError(QStringLiteral("Test API not selected"));

    std::unique_ptr<CustomerSoap> soap = soapFactory();
    StringMap parameters;
    parameters.set(QStringLiteral("Profile"), QStringLiteral("Client"));
    parameters.set(QStringLiteral("Email"), email);
    parameters.set(QStringLiteral("Password"), password);
    const XmlDocument reply = co_await soap->call(QStringLiteral("Trans.Test.Login"), parameters);
    const QString session = CustomerSoap::value(reply, QStringLiteral("Session"));
    const QString enterprise = CustomerSoap::value(reply, QStringLiteral("Enterprise"));
    const QString entity = CustomerSoap::value(reply, QStringLiteral("Entity"));
    const QString level = CustomerSoap::value(reply, QStringLiteral("level"));
    // Enterprise is compared without regard to case, level exactly: "X" passes, "07" does not. The
    // nil GUID has its own test, whatever isGuid says of it.
    if (enterprise.toLower() != QLatin1String("x") || !CustomerSoap::isPositiveWholeNumber(entity)
        || level != QLatin1String("7") || session == CustomerSoap::nilGuid || !CustomerSoap::isGuid(session)) {
        throw FormatError(QStringLiteral("Test entity session not confirmed"));
    }

    StringMap record;
    record.set(QStringLiteral("Sessao"), session);
    record.set(QStringLiteral("User"), CustomerSoap::value(reply, QStringLiteral("user")));
    // Only the record's copy is trimmed; the request carried the email as given.
    record.set(QStringLiteral("Email"), email.trimmed());
    record.set(QStringLiteral("Name"), CustomerSoap::value(reply, QStringLiteral("Name")));
    record.set(QStringLiteral("Empresa"), QStringLiteral("x"));
    record.set(QStringLiteral("Entity"), entity);
    record.set(QStringLiteral("Server"), CustomerSoap::value(reply, QStringLiteral("Server")));
    record.set(QStringLiteral("Level"), level);
    record.set(QStringLiteral("Country"), CustomerSoap::value(reply, QStringLiteral("Country")));
    record.set(QStringLiteral("Lingua"), language);
    record.set(QStringLiteral("Test"), QStringLiteral("1"));
    record.set(QStringLiteral("Partner"), QStringLiteral("0"));
    co_return record;
}
