/*
 * Runs the sign-in and the agreed-price query, each over its own CustomerSoap from soapFactory,
 * and formats service amounts for display.
 */
#include "transport_service.h"

#include "core/app_formats.h"
#include "config.h"
#include "core/current_account_rows.h"
#include "core/money_format_error.h"

QCoro::Task<StringMap> TransportService::login(QString email, QString password)
{
    // The coroutine frame owns the client, so it outlives the suspended call; returning the inner
    // task without awaiting it would destroy the client first.
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    co_return co_await soap->login(email, password);
}

QCoro::Task<std::vector<CombinedPrice>> TransportService::combined(StringMap session)
{
    const Config config = Config::load();
    const QString language = CustomerSoap::languageCode(session.valueOr(QStringLiteral("Lingua"), config.language));
    StringMap parameters;
    parameters.set(QStringLiteral("Language"), language);
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());

    std::unique_ptr<CustomerSoap> soap = soapFactory();
    // Captures language by copy, so the reader does not lean on this frame's variables once it is
    // moved into the call.
    auto read = [language](const XmlDocument& reply) {
        std::vector<CombinedPrice> prices;
        for (const StringMap& row : CustomerSoap::rows(reply, QStringLiteral("Combinado")))
            prices.push_back(CombinedPrice::fromRow(row, language));
        return prices;
    };
    auto reading = soap->call(QStringLiteral("Trans.Combined"), parameters, sessionId, std::move(read));
    co_return co_await std::move(reading);
}

QString TransportService::money(const QString& text, const QString& language)
{
    if (text.trimmed().isEmpty())
        return {};
    Money amount;
    try {
        amount = financialMoney(text);
    } catch (const MoneyFormatError&) {
        return {};
    }
    // The sign is read before rounding: -0.004 gives zero cents but is still passed as negative.
    return AppFormats(language).euros(roundedCents(amount), amount < 0);
}
