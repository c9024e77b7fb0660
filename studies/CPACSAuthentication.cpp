#include "studies/CPACSAuthentication.h"

#include <string.h>

void CPACSAuthentication::Wipe() noexcept
{
    // Not a plain fill, which the compiler may drop for memory about to die.
    ::explicit_bzero(key.data(), key.size());
    ::explicit_bzero(iv.data(), iv.size());
    isSet = false;
}
