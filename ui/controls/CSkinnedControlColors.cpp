#include "ui/controls/CSkinnedControlColors.h"

#include "app/core/CQuenryApp.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CPaneDialog.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CTabCtrlEx.h"
#include "ui/controls/SurfaceAccent.h"
#include "ui/dialogs/CFlatWindow.h"
#include "ui/dialogs/CSkinnedDialog.h"
#include "ui/neighbours/BarsPanes.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Waveforms.h"
#include "ui/neighbours/WorkingAreas.h"

#include <algorithm>
#include <vector>

namespace {

// The parent's window object. A parent without an object of its own ends a climb as if there were
// no parent: only objects can be asked for their class.
CWnd* PermanentParent(CWnd* window)
{
    const HWND parent = ::GetParent(window->GetSafeHwnd());
    return parent != nullptr ? CWnd::FromHandlePermanent(parent) : nullptr;
}

// The object of a window, or the object given when the window has none of its own (a temporary).
CWnd* PermanentObject(CWnd* window)
{
    CWnd* permanent = CWnd::FromHandlePermanent(window->GetSafeHwnd());
    return permanent != nullptr ? permanent : window;
}

template <class T>
bool IsWindowOfKind(CWnd* window)
{
    return window->IsKindOf(RuntimeClassOf<T>());
}

bool IsChildWindow(CWnd* window)
{
    return (window->GetStyle() & WS_CHILD) != 0;
}

// The providers whose GetBackgroundBrush handed the question on to a provider further up, on the
// calling thread. A provider that overrides nothing walks from the control's parent again and
// would meet the one that asked it, and the two would ask each other without end (two wrapper
// windows, one inside the other): a provider in the chain counts as the asking one.
thread_local std::vector<const CSkinnedControlColors*> t_askingProviders;

class AskingProvider {
public:
    explicit AskingProvider(const CSkinnedControlColors* provider) { t_askingProviders.push_back(provider); }
    ~AskingProvider() { t_askingProviders.pop_back(); }
    AskingProvider(const AskingProvider&) = delete;
    AskingProvider& operator=(const AskingProvider&) = delete;
};

bool IsAsking(const CSkinnedControlColors* provider)
{
    return std::find(t_askingProviders.begin(), t_askingProviders.end(), provider) != t_askingProviders.end();
}

bool IsDarkThemeActive()
{
    return IsDarkVisualManager();
}

// The text and frame colours of the dark look.
COLORREF DarkStateColor(int state)
{
    switch (state) {
    case 2:
        return RGB(255, 255, 255);
    case 3:
        return RGB(240, 240, 240);
    case 4:
        return RGB(111, 111, 111);
    default:
        return RGB(192, 192, 192);
    }
}

}

CSkinnedControlColors::~CSkinnedControlColors() = default;

HBRUSH CSkinnedControlColors::GetBackgroundBrush(CWnd* control)
{
    if (control == nullptr)
        return nullptr;
    control = PermanentObject(control);
    CGlobalData& global = GetGlobalData();
    for (CWnd* ancestor = PermanentParent(control); ancestor != nullptr; ancestor = PermanentParent(ancestor)) {
        if (auto* provider = dynamic_cast<CSkinnedControlColors*>(ancestor);
            provider != nullptr && provider != this && !IsAsking(provider)) {
            const AskingProvider asking(this);
            return provider->GetBackgroundBrush(control);
        }
        if (auto* dialog = dynamic_cast<CSkinnedDialog*>(ancestor))
            return dialog->GetControlBrush(control);
        if (auto* tabs = dynamic_cast<CTabCtrlEx*>(ancestor))
            return tabs->GetPaneBrush();
        if (IsFixedWidthPaneDialog(control))
            return global.brBarFace;
        if (IsWindowOfKind<CPaneDialog>(control))
            return global.brBtnFace;
        if (IsWindowOfKind<CBasePane>(ancestor))
            return global.brBarFace;
        if (IsWindowOfKind<CMFCPopupMenu>(ancestor))
            return global.brBtnFace;
        if (IsWaveformView(ancestor)) {
            if (IsDarkThemeActive())
                return GetSysColorBrush(COLOR_BTNFACE);
        } else if (IsWindowOfKind<CFrameWnd>(ancestor)) {
            return global.brBarFace;
        }
        if (!IsChildWindow(ancestor))
            return nullptr;
    }
    return nullptr;
}

COLORREF CSkinnedControlColors::GetBackgroundColor(CWnd* control)
{
    return SolidBrushColor(GetBackgroundBrush(control), GetGlobalData().clrBtnFace);
}

COLORREF CSkinnedControlColors::GetSurfaceColor(CWnd* control, bool& alternativeAccent)
{
    alternativeAccent = false;
    if (control == nullptr)
        return kNoControlColor;
    control = PermanentObject(control);
    CGlobalData& global = GetGlobalData();
    const COLORREF barFace = BarFaceBrushColor();
    COLORREF result = kNoControlColor;
    bool faceOfLook = false;
    // The skinned dialog asked for its surface, and whether a dialog with the dark look was met.
    CSkinnedDialog* askedDialog = nullptr;
    bool darkSeen = false;
    CWnd* ancestor = PermanentParent(control);
    while (ancestor != nullptr) {
        if (auto* dialog = dynamic_cast<CSkinnedDialog*>(ancestor); dialog != nullptr && askedDialog == nullptr) {
            askedDialog = dialog;
            if (const HBRUSH brush = dialog->GetControlSurfaceBrush(control)) {
                LOGBRUSH description{};
                GetObjectW(brush, sizeof(description), &description);
                result = description.lbColor;
                faceOfLook = darkSeen;
            }
            if (dialog->IsDarkLookDialog()) {
                darkSeen = true;
                faceOfLook = true;
            }
            // A dialog inside another skinned dialog stands on the outer one's surface, unless
            // its own look decided already.
            if (IsChildWindow(dialog) && !faceOfLook) {
                if (CWnd* outer = PermanentParent(dialog); outer != nullptr && dynamic_cast<CSkinnedDialog*>(outer))
                    askedDialog = nullptr;
            }
            if (!IsChildWindow(ancestor))
                break;
            ancestor = PermanentParent(ancestor);
            continue;
        }
        if (IsFixedWidthPaneDialog(control)) {
            result = barFace;
            break;
        }
        if (IsWindowOfKind<CPaneDialog>(control)) {
            result = SolidBrushColor(global.brBtnFace, global.clrBtnFace);
            faceOfLook = true;
            break;
        }
        if (IsWindowOfKind<CBasePane>(ancestor)) {
            result = barFace;
            break;
        }
        if (IsWindowOfKind<CMFCPopupMenu>(ancestor)) {
            // A popup stands for the window it sends its commands to, which is then tested as an
            // ancestor in its own right.
            if (CWnd* messageWindow = static_cast<CMFCPopupMenu*>(ancestor)->GetMessageWnd()) {
                ancestor = PermanentObject(messageWindow);
                continue;
            }
            result = SolidBrushColor(global.brBtnFace, global.clrBtnFace);
            faceOfLook = true;
            break;
        }
        if (IsWaveformView(ancestor) && IsDarkThemeActive()) {
            result = global.clrBtnFace;
            faceOfLook = true;
            break;
        }
        if (IsWindowOfKind<CFrameWnd>(ancestor)) {
            result = barFace;
            break;
        }
        if (!IsChildWindow(ancestor))
            break;
        ancestor = PermanentParent(ancestor);
    }
    // The bar face is the look's own face wherever it was found.
    if (result == barFace)
        faceOfLook = true;
    // Only the program's own looks paint the alternative accent on their face colour.
    alternativeAccent = faceOfLook && IsOwnLookActive();
    return result;
}

DWORD CSkinnedControlColors::GetStateLevel(CWnd* control, int state)
{
    if (!IsDarkLook(control))
        return state == 4 ? GetSysColor(COLOR_GRAYTEXT) : 0xFFFFFFFF;
    switch (state) {
    case 2:
        return 255;
    case 4:
        return 128;
    default:
        return 192;
    }
}

COLORREF CSkinnedControlColors::GetTextColor(CWnd* control, int state, COLORREF normalColor, COLORREF disabledColor)
{
    const COLORREF given = state == 4 ? disabledColor : normalColor;
    if (given != kNoControlColor)
        return given;
    if (!IsDarkLook(control)) {
        const CGlobalData& global = GetGlobalData();
        return state == 4 ? global.clrGrayedText : global.clrBtnText;
    }
    return DarkStateColor(state);
}

COLORREF CSkinnedControlColors::GetFrameColor(CWnd* control, int state)
{
    if (!IsDarkLook(control))
        return state == 4 ? GetSysColor(COLOR_GRAYTEXT) : kNoControlColor;
    return DarkStateColor(state);
}

bool CSkinnedControlColors::IsDarkLook(CWnd* control)
{
    if (control == nullptr || !IsDarkThemeActive())
        return false;
    for (CWnd* ancestor = PermanentParent(PermanentObject(control)); ancestor != nullptr;
         ancestor = PermanentParent(ancestor)) {
        // A top-level skinned dialog decides by its own flag; dialogs inside others pass on.
        if (auto* dialog = dynamic_cast<CSkinnedDialog*>(ancestor); dialog != nullptr && !IsChildWindow(dialog))
            return dialog->IsDarkLookDialog();
        // The view's own flag decides for what lies inside it, even inside a dark frame.
        if (IsWaveformView(ancestor))
            return HasWaveformDarkLook(ancestor);
        if (IsFixedWidthPaneDialog(ancestor) || IsWindowOfKind<CPaneDialog>(ancestor) || IsGenericFrameWnd(ancestor) ||
            IsWorkingAreaFrameWnd(ancestor) || IsMammoSecondaryFrameWnd(ancestor))
            return true;
    }
    return false;
}

CSkinnedControlColors* GetSkinnedControlColors(CWnd* control)
{
    // Made at the first request and gone at exit; callers never free it.
    static CSkinnedControlColors defaultProvider;
    if (control == nullptr)
        return &defaultProvider;
    control = PermanentObject(control);
    if (auto* own = dynamic_cast<CSkinnedControlColors*>(control))
        return own;
    // A flat window names its parent itself.
    auto* flat = dynamic_cast<CFlatWindow*>(control);
    if (CWnd* parent = flat != nullptr ? flat->GetParentWindow() : PermanentParent(control)) {
        if (auto* provider = dynamic_cast<CSkinnedControlColors*>(parent))
            return provider;
    }
    return &defaultProvider;
}
