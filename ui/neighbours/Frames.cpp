/*
 * Keeps the frame services in one process-wide slot and puts null-tolerant free functions in front
 * of it. Each question fetches the current services anew, so a replacement takes effect at the
 * next call.
 */
#include "ui/neighbours/Frames.h"

#include "app/core/ServiceSlot.h"

namespace ui {

namespace {

constinit app::ServiceSlot<FrameServices, FrameStandIn> g_frameSlot;

}

void SetFrameServices(std::unique_ptr<FrameServices> services)
{
    g_frameSlot.Set(std::move(services));
}

FrameServices& GetFrameServices()
{
    return g_frameSlot.Get();
}

app::ServiceOverride<FrameServices> OverrideFrameServices(FrameServices& services)
{
    return g_frameSlot.Override(services);
}

}

bool IsGenericFrameWnd(CWnd* window)
{
    // The null test must come first, because the service takes a reference.
    return window != nullptr && ui::GetFrameServices().IsGenericFrameWnd(*window);
}

bool IsDicomPrintFrameWnd(CWnd* window)
{
    return window != nullptr && ui::GetFrameServices().IsDicomPrintFrameWnd(*window);
}

bool IsMammoSecondaryFrameWnd(CWnd* window)
{
    return window != nullptr && ui::GetFrameServices().IsMammoSecondaryFrameWnd(*window);
}

CWnd* GetThreadFrameActiveView()
{
    // May be null, so callers test the result.
    return ui::GetFrameServices().GetThreadFrameActiveView();
}
