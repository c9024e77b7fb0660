#include "ui/themes/CVisualManagerFlat.h"

#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>
#include <cmath>

const CRuntimeClass CVisualManagerFlat::kRuntimeClass =
    CreatableRuntimeClassFor<CVisualManagerFlat, CMFCVisualManagerOffice2007>("CVisualManagerFlat");

namespace {

const bool g_flatManagerListed = AfxClassInit(&CVisualManagerFlat::kRuntimeClass);

// The calling thread's caption-icon override; not owned.
thread_local HICON t_captionIcon = nullptr;

}

COLORREF BlendColors(COLORREF a, COLORREF b, int weight)
{
    const auto channel = [weight](unsigned first, unsigned second) {
        const unsigned w = static_cast<unsigned>(std::clamp(weight, 0, 255));
        return std::min(255U, (first * w + second * (255U - w)) / 255U);
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

CVisualManagerFlat::CVisualManagerFlat() = default;

CVisualManagerFlat::~CVisualManagerFlat()
{
    m_flatCaptionFont.DeleteObject();
}

void CVisualManagerFlat::OnUpdateSystemColors()
{
    CleanUp();
    CMFCVisualManagerOffice2007::OnUpdateSystemColors();
    UpdateFlatColors();
}

void CVisualManagerFlat::UpdateFlatColors()
{
    m_clrCaption = GetMenuBarGradientLightColor();
    SetMenuItemHighlightFillColor(kMenuItemHighlightFill);
}

BOOL CVisualManagerFlat::GetStatusBarRenderers(CWnd* /*window*/, CMFCControlRenderer*& back,
                                               CMFCControlRenderer*& backExtended)
{
    back = GetStyleRenderer("BARS/STATUSBAR", "BACK");
    backExtended = GetStyleRenderer("BARS/STATUSBAR", "BACK_EXT");
    return TRUE;
}

void CVisualManagerFlat::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                                             BOOL nonClientArea)
{
    CMFCVisualManagerOffice2007::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
}

void CVisualManagerFlat::OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed)
{
    CMFCVisualManagerOffice2007::OnDrawOutlookPageButtonBorder(dc, rectButton, highlighted, pressed);
}

BOOL CVisualManagerFlat::IsOwnerDrawCaption()
{
    return IsFlatWindowOn() ? TRUE : CMFCVisualManagerOffice2007::IsOwnerDrawCaption();
}

BOOL CVisualManagerFlat::OnSetWindowRegion(CWnd* window, CSize size)
{
    return CMFCVisualManagerOffice2007::OnSetWindowRegion(window, size);
}

BOOL CVisualManagerFlat::OnNcPaint(CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons,
                                   CRect rectRedraw)
{
    return CMFCVisualManagerOffice2007::OnNcPaint(window, captionButtons, rectRedraw);
}

BOOL CVisualManagerFlat::OnNcActivate(CWnd* window, BOOL active)
{
    return CMFCVisualManagerOffice2007::OnNcActivate(window, active);
}

CSize CVisualManagerFlat::GetSystemBorders(BOOL ribbonPresent) const
{
    return CMFCVisualManagerOffice2007::GetSystemBorders(ribbonPresent);
}

void CVisualManagerFlat::SetCaptionIcon(HICON icon)
{
    t_captionIcon = icon;
}

HICON* CVisualManagerFlat::GetCaptionIconOverride()
{
    return &t_captionIcon;
}

int CVisualManagerFlat::GetCaptionHeight()
{
    if (!IsFlatWindowOn())
        return GetSystemMetrics(SM_CYCAPTION);
    return static_cast<int>(GetFlatInterfaceScale() * kFlatCaptionHeight);
}

bool CVisualManagerFlat::IsFlatWindowOn()
{
    return Settings::GetFlatWindow();
}
