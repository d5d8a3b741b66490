#include "domains.h"

#include "sim_platform.h"

std::vector<std::unique_ptr<Domain>> makeDomains(SimPlatform& platform)
{
    (void)platform;
    std::vector<std::unique_ptr<Domain>> domains;
    return domains;
}
