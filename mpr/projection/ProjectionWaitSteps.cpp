/*
 * Binds the two waits to the system calls; a timeout and a failed wait both come back as false,
 * since only WAIT_OBJECT_0 counts as set.
 */
#include "mpr/projection/ProjectionWaitSteps.h"

#include "platform/threads/Synchronization.h"

ProjectionWaitSteps ProcessProjectionWaitSteps()
{
    ProjectionWaitSteps steps;
    steps.pause = [](DWORD milliseconds) { Sleep(milliseconds); };
    steps.waitForEvent = [](HANDLE event, DWORD milliseconds) {
        return WaitForSingleObject(event, milliseconds) == WAIT_OBJECT_0;
    };
    return steps;
}
