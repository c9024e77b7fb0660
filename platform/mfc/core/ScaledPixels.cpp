#include "platform/mfc/core/ScaledPixels.h"

#include "platform/mfc/core/CGlobalData.h"

#include <cmath>

int ScaledPixels(int pixels)
{
    return static_cast<int>(std::lround(pixels * GetGlobalData().GetInterfaceScale()));
}
