// The frame's view mode as the command handlers switch it, and its published form.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/generic/ViewModes.h"
#include "frames/roles/IFrameView.h"

#include <json/value.h>

void CGenericFrameWnd::SetViewMode(IFrameView* view, int mode)
{
    if (view != nullptr)
        view->SetViewMode(mode, true);
    else
        SetFrameViewMode(mode);
}

int CGenericFrameWnd::ToggleViewMode(IFrameView* view, int mode)
{
    // The view mode and not the effective one: a tool chosen while a view runs a button action
    // is chosen again instead of switched off.
    const int next = frames::IsViewMode(m_viewMode, mode, true) ? 0 : mode;
    SetViewMode(view, next);
    return m_viewMode;
}

void CGenericFrameWnd::WriteViewModeState(Json::Value& state)
{
    const auto writeName = [&state](const char* key, int mode) {
        if (const char* name = frames::ViewModeName(mode))
            state[key] = name;
    };
    writeName("activeViewMode", m_viewMode);
    writeName("lastActiveViewMode", m_lastViewMode);
    writeName("effectiveViewMode", frames::EffectiveViewMode(m_viewMode, m_lastViewMode));
}
