/*
 * Turns a reply body into text, or into UTF-8 bytes, by the charset in its content type. Both
 * entry points get the name from charsetOf; utf8 first tries two cases that need no conversion and
 * otherwise re-encodes what decode returns. Qt handles the UTF encodings and ICU the names not
 * listed here, and malformed input to either comes back as nullopt, not as text with replacement
 * characters.
 */
#include "charset_decoder.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace {

std::optional<QString> decodeWithQt(QStringDecoder::Encoding encoding, const QByteArray& body)
{
    // Stateless treats the body as complete, so a multi-byte sequence cut off at the end counts as
    // an error too.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Charsets Qt does not know go through ICU, which stops at the first malformed byte.
std::optional<QString> decodeWithIcu(const QByteArray& charset, const QByteArray& body)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(charset.constData(), &status), &ucnv_close);
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    // ICU's default callback would put in a substitute character and carry on without an error.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;

    // Room for two UTF-16 units per byte plus 16, so 10 bytes get 36 units. Output beyond that
    // sets an overflow error, and the result is nullopt.
    QString text(body.size() * 2 + 16, Qt::Uninitialized);
    auto* target = reinterpret_cast<UChar*>(text.data());
    const int length = ucnv_toUChars(converter.get(), target, int(text.size()), body.constData(), int(body.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.resize(length);
    return text;
}

bool namesUtf8(const QByteArray& charset) { return charset == "utf-8" || charset == "utf8"; }

// ISO-8859-1 is also what a reply naming no charset is read as.
bool namesLatin1(const QByteArray& charset)
{
    return charset.isEmpty() || charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1";
}

} // namespace

QByteArray CharsetDecoder::charsetOf(const QByteArray& contentType)
{
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray trimmed = part.trimmed();
        const auto equals = trimmed.indexOf('=');
        if (equals < 0 || trimmed.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = trimmed.mid(equals + 1).trimmed();
        // The size check keeps a lone quote from counting as both ends. A parameter
        // charset="UTF-8" ends up as utf-8.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

std::optional<QByteArray> CharsetDecoder::utf8(const QByteArray& contentType, const QByteArray& body)
{
    const QByteArray charset = charsetOf(contentType);
    if (namesUtf8(charset) && body.isValidUtf8()) {
        // The decoder drops a byte order mark at the start; so does this.
        return body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
    }
    // Bytes below 0x80 are the same in Latin-1 and UTF-8. A byte such as 0xE9 needs the conversion
    // below, which turns it into 0xC3 0xA9.
    if (namesLatin1(charset) && std::all_of(body.begin(), body.end(), [](char c) { return (uchar(c) & 0x80) == 0; }))
        return body;
    const std::optional<QString> text = decode(contentType, body);
    return text ? std::optional<QByteArray>(text->toUtf8()) : std::nullopt;
}

std::optional<QString> CharsetDecoder::decode(const QByteArray& contentType, const QByteArray& body)
{
    const QByteArray charset = charsetOf(contentType);
    if (namesLatin1(charset))
        return QString::fromLatin1(body);
    if (namesUtf8(charset))
        return decodeWithQt(QStringDecoder::Utf8, body);
    // A leading byte order mark decides the order; without one the machine's own order is used.
    if (charset == "utf-16")
        return decodeWithQt(QStringDecoder::Utf16, body);
    if (charset == "utf-16le")
        return decodeWithQt(QStringDecoder::Utf16LE, body);
    if (charset == "utf-16be")
        return decodeWithQt(QStringDecoder::Utf16BE, body);
    return decodeWithIcu(charset, body);
}
