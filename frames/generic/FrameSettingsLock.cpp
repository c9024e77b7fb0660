#include "frames/generic/FrameSettingsLock.h"

namespace frames {

std::mutex& FrameSettingsLock()
{
    static std::mutex lock;
    return lock;
}

}
