#include "transport_service.h"

QCoro::Task<StringMap> TransportService::login(QString email, QString password)
{
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    co_return co_await soap->login(email, password);
}
