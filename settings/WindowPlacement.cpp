/*
 * Stores where windows were and puts them back on an attached monitor. Saving finds the outermost
 * frame to choose the positions key, then writes the placement there as hexadecimal text.
 * Restoring reads it back and corrects what no longer fits, such as a corner off every monitor or
 * a minimised state. Which windows are frames or flat dialogs comes from one registered lookup, so
 * SetWindowRoleLookup must run before the first save or restore; otherwise the main frame's key is
 * used and no full-screen mode is kept.
 */
#include "settings/WindowPlacement.h"

#include "platform/display/CenterWindow.h"
#include "platform/display/Monitors.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/GenericFrame.h"
#include "settings/Profile.h"

#include <atomic>
#include <cstring>
#include <cwctype>

namespace Settings {
namespace {

// Repaints the window at once, frame and children included.
void RepaintNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}


// Two characters for each byte, 2 * 44 = 88. DecodeWindowPlacement refuses any other length, so
// changing this form makes texts already stored unreadable.
constexpr std::size_t kTextLength = 2 * sizeof(WINDOWPLACEMENT);
constexpr LONG kSideMargin = 50;

std::atomic<WindowRoleLookup> g_roleLookup{nullptr};

// Expects upper case: 'C' (67) gives 67 - 55 = 12, while 'c' (99) would give 44.
// DecodeWindowPlacement therefore raises both characters first.
int NibbleOf(wchar_t c, bool high)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (high && c == L' ')
        return 0;
    return static_cast<int>(c) - 55;
}

std::wstring FullScreenModeName(const wchar_t* name)
{
    return std::wstring(name) + L".FullScreenMode";
}

// Clears the structure again after a failed call, so callers get either the window's real
// placement or zeros with only the length set.
WINDOWPLACEMENT CurrentPlacement(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) {
        placement = WINDOWPLACEMENT{};
        placement.length = sizeof placement;
    }
    return placement;
}

// Casts sideways from the frame interface to IGenericFrame; null for a window that is no frame and
// for a frame without that interface.
IGenericFrame* GenericFrameOf(HWND window)
{
    return dynamic_cast<IGenericFrame*>(GetWindowRole(window).frame);
}

}

bool IsCornerOnMonitor(const RECT& rect)
{
    return MonitorFromPoint(POINT{rect.left, rect.top}, MONITOR_DEFAULTTONULL) != nullptr;
}

// A work area from 0 to 1920 across becomes 50 to 1870; top and bottom stay as they are. `area` is
// written only on success.
bool GetPrimaryPlacementArea(RECT& area)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
        return false;
    area = info.rcWork;
    area.left += kSideMargin;
    area.right -= kSideMargin;
    return true;
}

void SetWindowRoleLookup(WindowRoleLookup lookup)
{
    g_roleLookup.store(lookup);
}

WindowRole GetWindowRole(HWND window)
{
    // Read once, so that the null test and the call use the same pointer even if another thread
    // registers a new lookup in between.
    const WindowRoleLookup lookup = g_roleLookup.load();
    return lookup != nullptr && window != nullptr ? lookup(window) : WindowRole{};
}

IFrameWindow* FindTopLevelFrame(HWND window)
{
    IFrameWindow* outermost = nullptr;
    // Parents and owners form a tree, so the walk ends; the bound only guards a broken lookup.
    for (int depth = 0; window != nullptr && depth < 1000; ++depth, window = GetParent(window)) {
        // The walk does not stop at the first hit: a frame further out replaces the one found
        // before it.
        if (IFrameWindow* frame = GetWindowRole(window).frame)
            outermost = frame;
    }
    return outermost;
}

std::wstring EncodeWindowPlacement(const WINDOWPLACEMENT& placement)
{
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    BYTE bytes[sizeof(WINDOWPLACEMENT)];
    std::memcpy(bytes, &placement, sizeof bytes);
    std::wstring text;
    text.reserve(kTextLength);
    for (const BYTE byte : bytes) {
        // Byte 0x2C becomes "2C", 0x05 becomes " 5" and 0 becomes " 0".
        text.push_back(byte < 0x10 ? L' ' : kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

bool DecodeWindowPlacement(const std::wstring& text, WINDOWPLACEMENT& placement)
{
    if (text.size() != kTextLength)
        return false;
    BYTE bytes[sizeof(WINDOWPLACEMENT)];
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        const auto high = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[2 * i])));
        const auto low = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[2 * i + 1])));
        bytes[i] = static_cast<BYTE>(NibbleOf(high, true) * 16 + NibbleOf(low, false));
    }
    std::memcpy(&placement, bytes, sizeof bytes);
    return true;
}

bool ReadWindowPlacement(const wchar_t* name, WINDOWPLACEMENT& placement, const IFrameWindow* frame)
{
    const std::wstring key = GetWindowPositionsKey(frame);
    return DecodeWindowPlacement(Profile::ReadString(key.c_str(), name, L""), placement);
}

void SaveWindowPlacement(const wchar_t* name, HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // A placement of zeros would bring the window back as a dot in the corner: keep the old one.
    if (name == nullptr || !GetWindowPlacement(window, &placement))
        return;
    const std::wstring key = GetWindowPositionsKey(FindTopLevelFrame(window));
    // The mode is written even when it is 0, so that a full-screen mode stored earlier does not
    // come back at the next restore.
    if (IGenericFrame* frame = GenericFrameOf(window)) {
        int mode = 0;
        if (frame->GetFullScreenState().IsFullScreen()) {
            frame->GetFullScreenState().GetSavedPlacement(placement);
            mode = frame->GetFullScreenMode();
        }
        Profile::WriteInt(key.c_str(), FullScreenModeName(name).c_str(), mode);
    }
    Profile::WriteString(key.c_str(), name, EncodeWindowPlacement(placement).c_str());
}

void RestoreWindowPlacement(const wchar_t* name, HWND window, RestoreVisibility visibility)
{
    if (name == nullptr || !IsWindow(window))
        return;
    const bool hidden = visibility == RestoreVisibility::Hidden;
    const IFrameWindow* topLevel = FindTopLevelFrame(window);
    const WindowRole role = GetWindowRole(window);
    WINDOWPLACEMENT placement = CurrentPlacement(window);
    if (!ReadWindowPlacement(name, placement, topLevel)) {
        if (role.flatDialog)
            platform::CenterWindow(window);
        else
            ShowWindow(window, hidden ? SW_HIDE : SW_SHOWMAXIMIZED);
        RepaintNow(window);
        return;
    }

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    // A fixed-size dialog keeps its size, as SWP_NOSIZE makes the two zeros ignored. Neither the
    // stored show state nor `visibility` is used on this path.
    if (role.flatDialog && (style & WS_THICKFRAME) == 0) {
        const RECT& stored = placement.rcNormalPosition;
        if (IsCornerOnMonitor(stored))
            SetWindowPos(window, nullptr, stored.left, stored.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        else
            platform::CenterWindow(window);
        RepaintNow(window);
        return;
    }

    // Taken before the hidden case overwrites showCmd; the WS_MAXIMIZE step below still needs the
    // stored state.
    const UINT storedShow = placement.showCmd;
    if (hidden) {
        placement.flags = 0;
        placement.showCmd = SW_HIDE;
    }
    // If neither call yields an area, the stored rectangle is applied unchanged.
    if (!IsCornerOnMonitor(placement.rcNormalPosition)) {
        RECT area{};
        if (GetPrimaryPlacementArea(area) || SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
            placement.rcNormalPosition = area;
    }
    SetWindowPlacement(window, &placement);
    switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED:
        ShowWindow(window, SW_SHOWMAXIMIZED);
        break;
    // SetWindowPlacement has just minimised the window; this brings it back to its normal
    // rectangle.
    case SW_SHOWMINIMIZED:
        ShowWindow(window, SW_SHOWNORMAL);
        break;
    case SW_HIDE:
        if (IsWindowVisible(window))
            ShowWindow(window, SW_HIDE);
        break;
    default:
        break;
    }
    // The style bit is set directly because ShowWindow with SW_SHOWMAXIMIZED would make the window
    // visible.
    if (storedShow == SW_SHOWMAXIMIZED && hidden)
        SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | static_cast<LONG_PTR>(WS_MAXIMIZE));
    RepaintNow(window);
    // Comes after the placement has been applied. The mode is read from the same key as the
    // placement, with 0 as the default.
    if (IGenericFrame* frame = GenericFrameOf(window)) {
        const std::wstring key = GetWindowPositionsKey(topLevel);
        frame->SetFullScreenMode(static_cast<int>(Profile::ReadInt(key.c_str(), FullScreenModeName(name).c_str(), 0)));
    }
}

void RestoreWindowSize(const wchar_t* name, HWND window)
{
    if (name == nullptr || !IsWindow(window))
        return;
    WINDOWPLACEMENT placement = CurrentPlacement(window);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    // Without a usable text, or for a fixed-size window, hiding and sizing are skipped and only
    // the centring and repainting below remain.
    if (ReadWindowPlacement(name, placement, FindTopLevelFrame(window)) && (style & WS_THICKFRAME) != 0) {
        ShowWindow(window, SW_HIDE);
        if (placement.showCmd == SW_SHOWMAXIMIZED) {
            // Centred first, because Windows maximises a window onto the monitor it lies on.
            platform::CenterWindow(window);
            ShowWindow(window, SW_SHOWMAXIMIZED);
            return;
        }
        const RECT& stored = placement.rcNormalPosition;
        // Only the size is used, since centring sets the position: stored edges 300 and 1100 give
        // a width of 800.
        SetWindowPos(window, nullptr, 0, 0, stored.right - stored.left, stored.bottom - stored.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    platform::CenterWindow(window);
    RepaintNow(window);
}

}
