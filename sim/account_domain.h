#pragma once

#include "domain.h"

class SimPlatform;

// The signed-in user's own account: changing the password. The new password
// is the one the next sign-in needs.
class AccountDomain : public Domain {
public:
    explicit AccountDomain(SimPlatform& platform);

    void install(ActionTable& actions) override;

private:
    SimPlatform& platform;
};
