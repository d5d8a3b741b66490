#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Decodes a reply body by the charset its content type names: ISO-8859-1 when it
// names none, strictly (malformed bytes give no text).
class CharsetDecoder {
public:
    static std::optional<QString> decode(const QByteArray& contentType, const QByteArray& body);
    // The charset parameter of a content type, lower case; empty when absent.
    static QByteArray charsetOf(const QByteArray& contentType);
};
