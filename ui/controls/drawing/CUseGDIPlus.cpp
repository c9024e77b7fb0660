#include "ui/controls/drawing/CUseGDIPlus.h"

#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusFlat.h"

#include <mutex>

namespace {

std::mutex g_startLock; // Guards g_token and g_users.
ULONG_PTR g_token = 0;  // 0 while the layer is not started by us.
int g_users = 0;

}

namespace emf_utils {

CUseGDIPlus::CUseGDIPlus()
{
    const std::lock_guard lock(g_startLock);
    if (g_users++ == 0) {
        const GdiplusStartupInput input;
        // A failed start leaves the token at 0: drawing then answers NotInitialized, which the
        // pictures report as not drawn, and the shutdown below is skipped.
        if (GdiplusStartup(&g_token, &input, nullptr) != Gdiplus::Ok)
            g_token = 0;
    }
}

CUseGDIPlus::~CUseGDIPlus()
{
    const std::lock_guard lock(g_startLock);
    if (--g_users == 0 && g_token != 0) {
        GdiplusShutdown(g_token);
        g_token = 0;
    }
}

}
