#include "domains.h"

#include "account_domain.h"
#include "assistant_domain.h"
#include "finance_domain.h"
#include "profile_domain.h"
#include "requests_domain.h"
#include "sim_platform.h"
#include "transports_domain.h"

std::vector<std::unique_ptr<Domain>> makeDomains(SimPlatform& platform)
{
    std::vector<std::unique_ptr<Domain>> domains;
    domains.push_back(std::make_unique<RequestsDomain>(platform));
    domains.push_back(std::make_unique<FinanceDomain>(platform));
    domains.push_back(std::make_unique<TransportsDomain>(platform));
    domains.push_back(std::make_unique<ProfileDomain>(platform));
    domains.push_back(std::make_unique<AccountDomain>(platform));
    domains.push_back(std::make_unique<AssistantDomain>(platform));
    return domains;
}
