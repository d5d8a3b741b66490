#pragma once

#include <QString>

// The rule that turns any language code the app meets (a locale tag, a stored
// setting, the service's language field) into a text-table key: "en-GB" and
// "en_US" become "GB" and "US", Catalan, Galician and Basque tags "CA", "GL"
// and "EU", an empty code "PT", anything else the part before its first "-",
// in upper case. The service layer offers it as CustomerSoap::languageCode.
class LanguageCode {
public:
    static QString of(const QString& text);
};
