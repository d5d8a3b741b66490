#include "settings_preferences.h"

#include "core/app_error.h"

#include <QMetaType>

SettingsPreferences::SettingsPreferences()
    : SettingsPreferences([] { return std::make_unique<QSettings>(QStringLiteral("Vardeno"), QStringLiteral("Vardeno")); })
{
}

SettingsPreferences::SettingsPreferences(const QString& filePath)
    : SettingsPreferences([filePath] { return std::make_unique<QSettings>(filePath, QSettings::IniFormat); })
{
}

SettingsPreferences::SettingsPreferences(std::function<std::unique_ptr<QSettings>()> open)
    : open(std::move(open))
    , settings(this->open())
{
}

SettingsPreferences::~SettingsPreferences() = default;

QString SettingsPreferences::defaultFileName()
{
    return QSettings(QStringLiteral("Vardeno"), QStringLiteral("Vardeno")).fileName();
}

std::optional<QString> SettingsPreferences::string(const QString& key) const
{
    const QVariant value = settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // A store may hand back other scalar types (numbers, or booleans: Qt reads
    // true/false of an ini file as booleans), which read as their text; lists
    // and maps are not a text.
    switch (value.typeId()) {
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return std::nullopt;
    default:
        break;
    }
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> SettingsPreferences::boolean(const QString& key) const
{
    const QVariant value = settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // An ini file keeps no types: a boolean may come back as the text "true" or
    // "false". Any other text is not a boolean.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

void SettingsPreferences::setString(const QString& key, const QString& value)
{
    settings->setValue(key, value);
    commit(key);
}

void SettingsPreferences::setBoolean(const QString& key, bool value)
{
    settings->setValue(key, value);
    commit(key);
}

void SettingsPreferences::remove(const QString& key)
{
    settings->remove(key);
    commit(key);
}

void SettingsPreferences::commit(const QString& key)
{
    settings->sync();
    switch (settings->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        break;
    case QSettings::FormatError: {
        // The file was damaged when it was read. QSettings rewrites it whole
        // with what it could read plus the change, but its status keeps the
        // first error and would hide a failed write. Read the file afresh: when
        // it now reads cleanly, the change is stored and later writes are
        // checked normally again.
        auto reopened = open();
        if (reopened->status() != QSettings::NoError)
            break;
        settings = std::move(reopened);
        return;
    }
    }
    throw AppError(QStringLiteral("Preferences could not be saved to %1 while changing \"%2\"")
                       .arg(settings->fileName(), key));
}
