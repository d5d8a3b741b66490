#pragma once

#include "domain.h"

#include <mutex>
#include <string>
#include <vector>

class SimPlatform;

// The assistant's feedback service: records whether an answer was helpful.
// It is called without a session and answers a small XML document inside
// `MobResult`.
class AssistantDomain : public Domain {
public:
    explicit AssistantDomain(SimPlatform& platform);

    void install(ActionTable& actions) override;

    struct Rating {
        std::string enterprise;
        std::string question;
        std::string answer;
        std::string ideal;
        std::string module;
        std::string user;
        bool like = false;
    };
    std::vector<Rating> ratings() const;

private:
    mutable std::mutex mutex;
    std::vector<Rating> recorded;
};
