/*
 * Creates the areas of the platform and connects those that need each other: the transports
 * summary takes its request counts and its debt from the requests and finance areas, and the
 * platform's call to advance a transport goes to the transports area.
 */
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
    auto requests = std::make_unique<RequestsDomain>(platform);
    auto finance = std::make_unique<FinanceDomain>(platform);
    auto transports = std::make_unique<TransportsDomain>(platform);
    // The summary's request and debt tiles come from the areas that own them.
    transports->setOutsideFigures([requests = requests.get(), finance = finance.get()](const Account& account) {
        const RequestsDomain::Counts counts = requests->countsFor(account.entity);
        TransportsDomain::OutsideFigures figures;
        figures.drafts = std::to_string(counts.drafts);
        figures.pending = std::to_string(counts.pending);
        figures.accepted = std::to_string(counts.accepted);
        figures.debt = finance->debtTotal();
        return figures;
    });
    // The control call that moves a transport on reaches the area that owns it.
    platform.setTransportAdvancer([transports = transports.get()](const std::string& number) {
        return transports->advance(number);
    });

    // The callbacks above hold plain pointers taken before these moves. Moving a unique_ptr leaves
    // its object in place, so they stay valid for as long as the returned vector keeps the areas
    // alive.
    std::vector<std::unique_ptr<Domain>> domains;
    domains.push_back(std::move(requests));
    domains.push_back(std::move(finance));
    domains.push_back(std::move(transports));
    domains.push_back(std::make_unique<ProfileDomain>(platform));
    domains.push_back(std::make_unique<AccountDomain>(platform));
    domains.push_back(std::make_unique<AssistantDomain>(platform));
    return domains;
}
