#pragma once

#include <QString>

// The characters an XML 1.0 document can carry: tab, line feed, carriage
// return and everything from U+0020 up, except the surrogates, U+FFFE and
// U+FFFF. Any other one, even written as a reference, makes the platform refuse
// the whole request, so it never goes into one.
class XmlCharacters {
public:
    static bool isAllowed(char32_t c)
    {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
            || (c >= 0x10000 && c <= 0x10FFFF);
    }

    // The position of the first UTF-16 unit at or after `from` that is not an
    // allowed character (a lone surrogate is not), or -1.
    static qsizetype forbiddenAt(const QString& text, qsizetype from = 0);
    // True when every character of the text is allowed.
    static bool allAllowed(const QString& text) { return forbiddenAt(text) < 0; }
    // The text without the characters XML cannot carry.
    static QString withoutForbidden(const QString& text);
};
