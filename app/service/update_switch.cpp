#include "update_switch.h"

UpdateSwitch& UpdateSwitch::current()
{
    // Lives as long as the process, like the endpoint: observers come and go.
    static UpdateSwitch* instance = new UpdateSwitch();
    return *instance;
}

void UpdateSwitch::set(bool value)
{
    if (value == on)
        return;
    on = value;
    emit changed(on);
}
