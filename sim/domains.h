#pragma once

#include "domain.h"

#include <memory>
#include <vector>

class SimPlatform;

// Every area of the platform, made for one simulator run.
std::vector<std::unique_ptr<Domain>> makeDomains(SimPlatform& platform);
