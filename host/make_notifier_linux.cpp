/*
 * Gives the caller a new notifier, default-built so that creating it joins no bus.
 */
#include "make_notifier.h"

#include "freedesktop_notifier.h"

std::unique_ptr<Notifier> makeNotifier()
{
    return std::make_unique<FreedesktopNotifier>();
}
