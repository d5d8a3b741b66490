#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Decodes a reply body by the charset its content type names: ISO-8859-1 when it
// names none, strictly (malformed bytes give no text).
class CharsetDecoder {
public:
    static std::optional<QString> decode(const QByteArray& contentType, const QByteArray& body);
    // The same text as UTF-8 bytes. Bytes that already are valid UTF-8 of the
    // named charset are shared, not converted twice.
    static std::optional<QByteArray> utf8(const QByteArray& contentType, const QByteArray& body);
    // The charset parameter of a content type, lower case; empty when absent.
    static QByteArray charsetOf(const QByteArray& contentType);
};
