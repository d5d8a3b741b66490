/*
 * Builds canned SOAP replies to a login, one accepted and one refused; each part of the accepted
 * reply that can vary has a default, so a test passes just the values it is about.
 */
#pragma once

#include "scripted_http_server.h"

#include <QByteArray>

// Replies of the platform used by several tests.
namespace SoapFixtures {

inline const QByteArray session = "A1B2C3D4-0000-4abc-8def-0123456789ab";

inline QByteArray loginReply(const QByteArray& sessionId = session, const QByteArray& entity = "42",
                             const QByteArray& enterprise = "ACME", const QByteArray& level = "7",
                             const QByteArray& langue = "en-GB")
{
    // The arguments go into the XML as they are, so a value holding < or & has to be escaped by
    // the caller.
    return soapReply("<Error>0</Error><Session>" + sessionId + "</Session><Entity>" + entity + "</Entity><user>ana</user>"
                     "<Enterprise>" + enterprise + "</Enterprise><Server>srv1</Server><Name>Ana Lopes</Name>"
                     "<level>" + level + "</level><Country>PT</Country><VatNumber>PT500</VatNumber>"
                     "<Langue>" + langue + "</Langue>");
}

inline QByteArray wrongPasswordReply() { return soapReply("<Error>1</Error>"); }

} // namespace SoapFixtures
