#pragma once

class ActionTable;

// One area of the platform (transports, requests, finance, profile, …): its
// demo data, its state and the actions that read and change them.
class Domain {
public:
    virtual ~Domain() = default;
    virtual void install(ActionTable& actions) = 0;
};
