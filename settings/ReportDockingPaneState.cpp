#include "settings/ReportDockingPaneState.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <mutex>

namespace Settings {
namespace {

// Touched only under the settings lock.
ReportDockingPaneState g_states[2];
const CacheResetStep g_forgetStates{[] { g_states[0] = g_states[1] = ReportDockingPaneState{}; }};

const wchar_t* Section(ReportFrame frame)
{
    return frame == ReportFrame::Mammography ? L"Settings\\ReportDockingPanes\\Mammo"
                                             : L"Settings\\ReportDockingPanes\\Main";
}

ReportDockingPaneState& Cached(ReportFrame frame)
{
    return g_states[frame == ReportFrame::Mammography ? 1 : 0];
}

int ReadValue(ReportFrame frame, const wchar_t* entry, int defaultValue)
{
    return static_cast<int>(Profile::ReadInt(Section(frame), entry, defaultValue));
}

void ReadFloating(ReportFrame frame, ReportDockingPaneState& state)
{
    state.FloatingTop = ReadValue(frame, L"FloatingTop", state.FloatingTop);
    state.FloatingLeft = ReadValue(frame, L"FloatingLeft", state.FloatingLeft);
    state.FloatingWidth = ReadValue(frame, L"FloatingWidth", state.FloatingWidth);
    state.FloatingHeight = ReadValue(frame, L"FloatingHeight", state.FloatingHeight);
}

}

ReportDockingPaneState GetReportDockingPaneState(ReportFrame frame)
{
    std::lock_guard lock(GetSettingsLock());
    ReportDockingPaneState& state = Cached(frame);
    if (state.Loaded)
        return state;
    state.Loaded = true;
    if (frame == ReportFrame::Mammography) {
        state.IsDocked = false;
        ReadFloating(frame, state);
        return state;
    }
    state.IsDocked = ReadValue(frame, L"IsDocked", 0) == 1;
    if (state.IsDocked) {
        state.DockingPosition = ReadValue(frame, L"DockingPosition", 1) != 0 ? 1 : 0;
        state.DockingHeight = ReadValue(frame, L"DockingHeight", state.DockingHeight);
        return state;
    }
    ReadFloating(frame, state);
    return state;
}

void SetReportDockingPaneState(const ReportDockingPaneState& state, ReportFrame frame)
{
    std::lock_guard lock(GetSettingsLock());
    Cached(frame) = state;
    Cached(frame).Loaded = true;
    const wchar_t* section = Section(frame);
    Profile::WriteInt(section, L"IsDocked", state.IsDocked ? 1 : 0);
    Profile::WriteInt(section, L"DockingPosition", state.DockingPosition);
    Profile::WriteInt(section, L"DockingHeight", state.DockingHeight);
    Profile::WriteInt(section, L"FloatingTop", state.FloatingTop);
    Profile::WriteInt(section, L"FloatingLeft", state.FloatingLeft);
    Profile::WriteInt(section, L"FloatingWidth", state.FloatingWidth);
    Profile::WriteInt(section, L"FloatingHeight", state.FloatingHeight);
}

}
