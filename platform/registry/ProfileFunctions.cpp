#include "platform/registry/ProfileFunctions.h"

UINT GetProfileIntW(LPCWSTR, LPCWSTR, INT defaultValue)
{
    // A negative default comes back as its bit pattern, as the profile's unsigned answer carries it.
    return static_cast<UINT>(defaultValue);
}
