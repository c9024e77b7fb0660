#include "studies/OpenStudies.h"

#include "studies/StudiesContainer_C.h"

StudiesContainer_C& OpenStudies()
{
    // Never destroyed: imports on other threads may still reach it while the process ends.
    static StudiesContainer_C* const container = new StudiesContainer_C();
    return *container;
}
