/*
 * Carries the graph window from creation to destruction and routes its messages. Creating the
 * window triggers the layout and the fonts, which must exist before the first paint reads them.
 * The profile then pushes in statistics and a unit text, kept in members so that they hold without
 * a visible window too. The window ends through the user's close or through the registered
 * message, which destroys it directly.
 */
#include "measurements/objects/CMeasurementDensityProfileWnd.h"

#include "measurements/objects/CMeasurementDensityProfile.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/MessageFunctions.h"
#include "views/drawers/ResourceText.h"

namespace {

// No sizing border and no minimise or maximise box: the areas are laid out once, at creation, and
// nothing here lays them out again.
constexpr DWORD kWindowStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

}

CMeasurementDensityProfileWnd::CMeasurementDensityProfileWnd(const CMeasurementDensityProfile& profile)
    : m_measurementUID(profile.GetUID())
{
}

CMeasurementDensityProfileWnd::~CMeasurementDensityProfileWnd() = default;

BOOL CMeasurementDensityProfileWnd::Create(const std::wstring& title, const RECT& rect, CWnd* owner)
{
    // Save bits: the window floats over a view that would otherwise repaint its image each time
    // the window moves.
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (className == nullptr)
        return FALSE;
    m_title = title;
    return CreateEx(WS_EX_TOOLWINDOW, className, title.c_str(), kWindowStyle, rect, owner, 0);
}

UINT CMeasurementDensityProfileWnd::GetDestroyMessage()
{
    // Registered once, on the first call; the sending thread and the window procedure both compare
    // against this one number.
    static const UINT message = ::RegisterWindowMessageW(L"QvDensityProfileWindowDestroy");
    return message;
}

void CMeasurementDensityProfileWnd::SetValues(double minimum, double maximum, double mean, double deviation)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_mean = mean;
    m_deviation = deviation;
    // The whole client area is painted from the memory DC: no erase is needed.
    if (m_hWnd != nullptr && IsWindowVisible())
        Invalidate(FALSE);
}

void CMeasurementDensityProfileWnd::SetUnitText(const std::wstring& unit)
{
    m_title = views::resourcetext::LoadString(IDS_MSR_UNITS) +
              (unit.empty() ? views::resourcetext::LoadString(IDS_MSR_UNITS_NONE) : unit);
    if (m_hWnd != nullptr)
        SetWindowText(m_title.c_str());
}

void CMeasurementDensityProfileWnd::SetProfile(const CMeasurementDensityProfile& profile)
{
    m_measurementUID = profile.GetUID();
}

LRESULT CMeasurementDensityProfileWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CFlatWindowBase<CWnd>::WindowProc(message, wParam, lParam);
        if (result != -1) {
            LayOut();
            MakeFonts();
        }
        return result;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = CFlatWindowBase<CWnd>::WindowProc(message, wParam, lParam);
        // Destroying a focused window sends WM_KILLFOCUS from inside DestroyWindow, so this also
        // runs while the profile is tearing the window down.
        if (!m_destroyedByProfile)
            NotifyFocusChange();
        return result;
    }
    case WM_WINDOWPOSCHANGING:
        // The show a position change carries is dropped while shows are suppressed.
        if (m_suppressShow && lParam != 0)
            reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
        break;
    case WM_CLOSE:
        // Handled here and not in the default handling: the object may be gone when this returns.
        CloseByUser();
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits itself: 0xF063 masks to 0xF060, which is SC_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            CloseByUser();
            return 0;
        }
        break;
    default:
        // The number is known only at run time, so it can't be a case label. A failed registration
        // gives 0, which is also WM_NULL; without the first test a WM_NULL would destroy the
        // window.
        if (message != 0 && message == GetDestroyMessage()) {
            DestroyWindow();
            return TRUE;
        }
        break;
    }
    return CFlatWindowBase<CWnd>::WindowProc(message, wParam, lParam);
}
