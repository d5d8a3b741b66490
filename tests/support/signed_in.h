#pragma once

#include "core/string_map.h"
#include "scripted_http_server.h"

#include <QTest>

// What the page tests share: the session a signed-in customer's pages get, and
// the wait for a page's fetch to be answered and shown.
namespace Test {

// A level-7 customer's session in the given language.
inline StringMap session(const QString& lingua = QStringLiteral("GB"))
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", "7"}, {"Lingua", lingua}};
}

// Waits until the server has received `requests` requests in all and the page
// has stopped loading.
template <typename Page>
void settle(const ScriptedHttpServer& server, const Page& page, int requests)
{
    QTRY_COMPARE(int(server.requests().size()), requests);
    QTRY_VERIFY(!page.isLoading());
}

} // namespace Test
