#include "summary_read.h"

SummaryRead::SummaryRead(StringMap session) : readFor(session), reading(read(ClientService(std::move(session)))) {}

QCoro::Task<ClientService::Summary> SummaryRead::read(ClientService service)
{
    // The service is a parameter, so it lives in this coroutine's frame for
    // the whole exchange, whoever holds the task.
    co_return co_await service.summary();
}

QCoro::Task<ClientService::Summary> SummaryRead::result() { return std::move(reading); }
