#include "off_thread.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void OffThread::returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
