#pragma once

#include "core/string_map.h"
#include "service/client_service.h"

#include <QCoroTask>

// One read of the dashboard summary, sent when it is made and awaited later.
// The sign-in starts one before the shell is built, so that the platform
// answers while the window is being made, and hands it to the first home page,
// which awaits it instead of asking again. The read keeps its own service: it
// may be dropped unawaited.
class SummaryRead {
public:
    explicit SummaryRead(StringMap session);

    // The session record the figures are read for.
    const StringMap& session() const { return readFor; }

    // The figures, or the read's failure; taken once (the read is empty after).
    QCoro::Task<ClientService::Summary> result();

private:
    static QCoro::Task<ClientService::Summary> read(ClientService service);

    StringMap readFor;
    QCoro::Task<ClientService::Summary> reading;
};
