#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the app receives them: raw bytes, or text decoded
// leniently (invalid UTF-8 becomes replacement characters, as after decoding).
inline QByteArray fuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString fuzzText(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

#include "service/http_response.h"

// The bytes as a 200 reply declared as UTF-8 XML.
inline HttpResponse fuzzReply(const std::uint8_t* data, std::size_t size)
{
    HttpResponse response;
    response.status = 200;
    response.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    response.body = fuzzBytes(data, size);
    return response;
}
