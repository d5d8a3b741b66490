/*
 * Loads and saves the app's settings, and keeps the process-wide endpoint and update switch in
 * step with them. Reading starts from a Config with its default values and replaces those the
 * preferences hold. load() and save() both finish by making the configured address the current
 * endpoint, unless the test service is selected. Password keys are built from an endpoint, so
 * save() depends on the old one still being current when it drops the remembered password.
 */
#include "config.h"

#include "core/app_state.h"
#include "core/build_settings.h"
#include "platform/platform.h"
#include "api_endpoint.h"
#include "update_switch.h"

#include <algorithm>

namespace {

std::optional<QString> storedAddress(const Preferences& preferences)
{
    // save() writes the full address under "api" and the server text as configured under "server",
    // so "api" wins and "server" only counts when it is absent.
    if (auto api = preferences.string(QStringLiteral("api")))
        return api;
    return preferences.string(QStringLiteral("server"));
}

void readNotices(Config& config, const Preferences& preferences)
{
    config.transportNotices = preferences.boolean(QStringLiteral("transportNotices")).value_or(config.transportNotices);
    config.transportNoticeMinutes = Config::noticeMinutes(preferences.string(QStringLiteral("transportNoticeMinutes")));
}

} // namespace

int Config::noticeMinutes(const std::optional<QString>& stored)
{
    if (!stored)
        return defaultNoticeMinutes;
    bool number = false;
    // The text is parsed and clamped as 64 bits and narrowed to int last, so a huge number cannot
    // wrap: "90" gives 60, "0" gives 1, and digits too long for 64 bits fail to parse and give 5.
    const qlonglong minutes = stored->trimmed().toLongLong(&number);
    if (!number)
        return defaultNoticeMinutes;
    return int(std::clamp<qlonglong>(minutes, minNoticeMinutes, maxNoticeMinutes));
}

Config Config::loadNotices()
{
    Config config;
    readNotices(config, Platform::preferences());
    return config;
}

QString Config::passwordKey(const QUrl& endpoint)
{
    return unboundPasswordKey + QLatin1Char(' ') + endpoint.toString(QUrl::FullyEncoded);
}

QString Config::passwordKey() { return passwordKey(ApiEndpoint::current().value()); }

QUrl Config::uri() const { return ApiEndpoint::parse(server, https); }

Config Config::load()
{
    Preferences& preferences = Platform::preferences();

    // Installations that stored the retired test endpoint go back to production,
    // in the file when it can be written and for this run in any case.
    std::optional<QString> moved;
    if (const auto stored = storedAddress(preferences)) {
        if (ApiEndpoint::parse(*stored, true) == ApiEndpoint::test()) {
            moved = ApiEndpoint::production().toString();
            try {
                preferences.setString(QStringLiteral("api"), *moved);
                preferences.setString(QStringLiteral("server"), *moved);
            } catch (const std::exception&) {
                // A read-only settings file: the move is made again at the next start.
            }
        }
    }

    Config config;
    config.description = preferences.string(QStringLiteral("desc")).value_or(config.description);
    // The moved address comes first because a failed write leaves the old test address in the
    // preferences.
    config.server = moved ? *moved : storedAddress(preferences).value_or(BuildSettings::defaultHost());
    config.https = preferences.boolean(QStringLiteral("https")).value_or(config.https);
    config.language = preferences.string(QStringLiteral("lang")).value_or(config.language);
    config.biometric = preferences.boolean(QStringLiteral("biometric")).value_or(config.biometric);
    config.biometricAutomatic = preferences.boolean(QStringLiteral("biometricAutomatic")).value_or(config.biometricAutomatic);
    config.updates = preferences.boolean(QStringLiteral("updates")).value_or(config.updates);
    readNotices(config, preferences);
    UpdateSwitch::current().set(config.updates);

    if (!AppState::testApiSelected)
        ApiEndpoint::current().set(config.uri());
    return config;
}

QCoro::Task<void> Config::save() const
{
    const Config values = *this; // the caller's record may go away while we wait
    const QUrl address = values.uri();
    // The address was parsed above, so an unusable one has thrown before anything is removed or
    // stored. passwordKey() names the entry of the current endpoint, which is still the old one
    // here; after the set() at the end it would name the new address's entry.
    if (!AppState::testApiSelected && address != ApiEndpoint::current().value())
        co_await Platform::secureStore().remove(passwordKey());

    Preferences& preferences = Platform::preferences();
    preferences.setString(QStringLiteral("desc"), values.description);
    preferences.setString(QStringLiteral("server"), values.server);
    preferences.setString(QStringLiteral("api"), address.toString());
    preferences.setBoolean(QStringLiteral("https"), values.https);
    preferences.setString(QStringLiteral("lang"), values.language);
    preferences.setBoolean(QStringLiteral("biometric"), values.biometric);
    preferences.setBoolean(QStringLiteral("biometricAutomatic"), values.biometricAutomatic);
    preferences.setBoolean(QStringLiteral("updates"), values.updates);
    preferences.setBoolean(QStringLiteral("transportNotices"), values.transportNotices);
    // Stored as text because noticeMinutes() parses text; the clamp writes 90 as 60.
    preferences.setString(QStringLiteral("transportNoticeMinutes"),
                          QString::number(std::clamp(values.transportNoticeMinutes, minNoticeMinutes, maxNoticeMinutes)));
    UpdateSwitch::current().set(values.updates);

    if (!AppState::testApiSelected)
        ApiEndpoint::current().set(address);
}
