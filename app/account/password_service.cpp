/*
 * Checks the session, then sends one password change over an HTTP client made for it. The client
 * is closed whether the call succeeds or throws, and only then is the outcome judged.
 */
#include "password_service.h"

#include "core/state_error.h"

bool PasswordService::allowed(const StringMap& session)
{
    const QString level = session.valueOr(QStringLiteral("Level"), QString());
    // A missing Test entry reads as empty and passes, while a missing Sessao or Level reads as
    // empty and refuses.
    return session.valueOr(QStringLiteral("Test"), QString()) != QLatin1String("1")
        && !session.valueOr(QStringLiteral("Sessao"), QString()).isEmpty()
        && (level == QLatin1String("7") || level == QLatin1String("8"));
}

QCoro::Task<void> PasswordService::change(StringMap session, QString current, QString next)
{
    if (!allowed(session))
        throw StateError(accessDenied);

    auto client = std::make_shared<HttpClient>();
    std::unique_ptr<CustomerSoap> soap = soapFactory(client);
    StringMap parameters;
    parameters.set(QStringLiteral("Password_Actual"), current);
    parameters.set(QStringLiteral("Password_Nova"), next);
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());

    // Held rather than thrown on at once, so that close() runs on both paths.
    std::exception_ptr failure;
    QString changed;
    try {
        const XmlDocument reply = co_await soap->call(QStringLiteral("Trans.Password.Change"), parameters, sessionId);
        changed = CustomerSoap::value(reply, QStringLiteral("PasswordChanged"));
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure)
        std::rethrow_exception(failure);
    if (changed != QLatin1String("1"))
        throw StateError(notConfirmed);
}
