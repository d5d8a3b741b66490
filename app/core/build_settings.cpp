/*
 * Supplies the app's configured addresses and words, each from an environment variable if one is
 * set and otherwise from the value built in. The accessors pair a variable name with its built-in
 * value and leave the choice to setting(). Nothing is cached, so each call reads the environment
 * again.
 */
#include "build_settings.h"

#include "build_settings_values.h"

#include <QtGlobal>

QString BuildSettings::setting(const char* name, const char* builtIn)
{
    // An unset variable and an empty one both arrive as an empty string, so an empty variable
    // cannot blank out a built-in value.
    const QString fromEnvironment = qEnvironmentVariable(name);
    return fromEnvironment.isEmpty() ? QString::fromUtf8(builtIn) : fromEnvironment;
}

QString BuildSettings::defaultHost() { return setting("VARDENO_DEFAULT_HOST", BuildSettingValues::defaultHost); }
QString BuildSettings::testHost() { return setting("VARDENO_TEST_HOST", BuildSettingValues::testHost); }
QString BuildSettings::serviceNamespace() { return setting("VARDENO_SERVICE_NAMESPACE", BuildSettingValues::serviceNamespace); }
QString BuildSettings::fileHost() { return setting("VARDENO_FILE_HOST", BuildSettingValues::fileHost); }
QString BuildSettings::assistantUrl() { return setting("VARDENO_ASSISTANT_URL", BuildSettingValues::assistantUrl); }
QString BuildSettings::feedbackUrl() { return setting("VARDENO_FEEDBACK_URL", BuildSettingValues::feedbackUrl); }
QString BuildSettings::webAddress() { return setting("VARDENO_WEB_ADDRESS", BuildSettingValues::webAddress); }
QString BuildSettings::privacyBase() { return setting("VARDENO_PRIVACY_BASE", BuildSettingValues::privacyBase); }
QString BuildSettings::contactEmail() { return setting("VARDENO_CONTACT_EMAIL", BuildSettingValues::contactEmail); }
QString BuildSettings::testWord() { return setting("VARDENO_TEST_WORD", BuildSettingValues::testWord); }
QString BuildSettings::updateFeed() { return setting("VARDENO_UPDATE_FEED", BuildSettingValues::updateFeed); }
// The version and the build number come straight from the build; the environment cannot override
// them.
QString BuildSettings::version() { return QString::fromUtf8(BuildSettingValues::version); }
QString BuildSettings::buildNumber() { return QString::fromUtf8(BuildSettingValues::buildNumber); }
