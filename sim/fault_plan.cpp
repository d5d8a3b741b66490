/*
 * Chooses the fault for each request: a counted fault is used up first, then the standing one
 * applies. One mutex guards both, so setting, taking and resetting cannot interleave.
 */
#include "fault_plan.h"

std::optional<Fault::Kind> Fault::kindNamed(const std::string& name)
{
    if (name == "none") return Kind::none;
    if (name == "soap-fault") return Kind::soapFault500;
    if (name == "html-500") return Kind::html500;
    if (name == "truncated") return Kind::truncated;
    if (name == "latin1") return Kind::latin1;
    if (name == "error-text") return Kind::errorText;
    if (name == "stream-stall") return Kind::streamStall;
    if (name == "stream-detail") return Kind::streamDetail;
    if (name == "huge") return Kind::huge;
    if (name == "many-rows") return Kind::manyRows;
    if (name == "deep-nesting") return Kind::deepNesting;
    if (name == "entity-bomb") return Kind::entityBomb;
    if (name == "long-names") return Kind::longNames;
    // Distinct from Kind::none, so a caller can tell an unknown name from a request for no fault.
    return std::nullopt;
}

void FaultPlan::setStanding(const Fault& fault)
{
    std::lock_guard lock(mutex);
    standing = fault;
}

void FaultPlan::setNext(const Fault& fault, int count)
{
    std::lock_guard lock(mutex);
    next = fault;
    nextCount = count;
}

// Each call uses up one counted fault, so a request should call it once; after a count of 2, the
// third call returns the standing fault.
Fault FaultPlan::take()
{
    std::lock_guard lock(mutex);
    if (nextCount > 0) {
        --nextCount;
        return next;
    }
    return standing;
}

void FaultPlan::reset()
{
    std::lock_guard lock(mutex);
    standing = Fault{};
    next = Fault{};
    nextCount = 0;
}
