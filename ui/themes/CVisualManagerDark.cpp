/*
 * Reads the dark scheme into the manager and decides, window by window, whether the dark or the
 * light set applies. SelectStyle only points the calling thread at a module; colours, pens and
 * pictures arrive when OnUpdateSystemColors runs. That rebuild starts with CleanUp and records its
 * outcome in m_darkSchemeLoaded. DrawsDark and DrawsLight test this flag, so the hooks that ask
 * them fall back on the flat base class when no scheme was read.
 */
#include "ui/themes/CVisualManagerDark.h"

#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/WindowFunctions.h"
#include "ui/dialogs/CSkinnedDialog.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Waveforms.h"
#include "ui/neighbours/WorkingAreas.h"
#include "ui/themes/GreyOfficeXpColors.h"

const CRuntimeClass CVisualManagerDark::kRuntimeClass =
    CreatableRuntimeClassFor<CVisualManagerDark, CVisualManagerFlat>("CVisualManagerDark");

namespace {

constexpr wchar_t kDarkStyleName[] = L"DARK_IDX_OFFICE2007_STYLE";

// The window's own object, else the one given (a temporary object stands for its window).
CWnd* PermanentObject(CWnd* window)
{
    CWnd* permanent = CWnd::FromHandlePermanent(window->GetSafeHwnd());
    return permanent != nullptr ? permanent : window;
}

// The parent's (or owner's) object. A parent without an object of its own ends the climb: only
// objects can be asked for their class.
CWnd* PermanentParent(CWnd* window)
{
    const HWND parent = ::GetParent(window->GetSafeHwnd());
    return parent != nullptr ? CWnd::FromHandlePermanent(parent) : nullptr;
}

}

CVisualManagerDark::~CVisualManagerDark() = default;

bool CVisualManagerDark::UsesLightSet(CWnd* window)
{
    if (window == nullptr)
        return true;
    // The nearest deciding window wins. A child dialog inside a working-area frame does not decide
    // because of WS_CHILD, so the climb goes on to the frame and answers dark; a waveform view in
    // the same frame answers by its own flag before the frame is reached.
    for (CWnd* ancestor = PermanentObject(window); ancestor != nullptr; ancestor = PermanentParent(ancestor)) {
        if (auto* dialog = dynamic_cast<CSkinnedDialog*>(ancestor);
            dialog != nullptr && (dialog->GetStyle() & WS_CHILD) == 0)
            return !dialog->IsDarkLookDialog();
        if (IsWaveformView(ancestor))
            return !HasWaveformDarkLook(ancestor);
        if (IsGenericFrameWnd(ancestor) || IsWorkingAreaFrameWnd(ancestor) || IsMammoSecondaryFrameWnd(ancestor))
            return false;
    }
    return true;
}

BOOL CVisualManagerDark::SelectStyle()
{
    // The lookup comes before anything is cleared, so a module without the scheme leaves the
    // current selection intact.
    const HINSTANCE module = AfxGetResourceHandle();
    if (!platform::FindResourceBytes(module, 0, L"STYLE_XML", 0, kDarkStyleName))
        return FALSE;
    CleanStyle();
    SetResourceHandle(module, FALSE);
    return TRUE;
}

bool CVisualManagerDark::DrawsDark() const
{
    return m_darkSchemeLoaded && DrawsStyle() && IsHighColorDisplay() != FALSE;
}

bool CVisualManagerDark::DrawsLight(CWnd* window) const
{
    return DrawsDark() && UsesLightSet(window);
}

void CVisualManagerDark::CleanUp()
{
    // The flag falls together with the sets it vouches for; otherwise DrawsDark could send a hook
    // to emptied renderers.
    m_lightSet.Clear();
    m_scheme.Clear();
    m_darkSchemeLoaded = false;
    m_penToolbarSeparatorDark.DeleteObject();
    m_penToolbarSeparatorLight.DeleteObject();
    CVisualManagerFlat::CleanUp();
}

void CVisualManagerDark::OnUpdateSystemColors()
{
    // The old pens must be gone before CreatePen below, because a CPen that still holds a handle
    // cannot take another.
    CleanUp();
    CVisualManagerFlat::OnUpdateSystemColors();
    if (IsHighColorDisplay())
        ApplyGreyOfficeXpColors();
    // On failure the grey Office XP colours stay in place, but both separator pens remain empty
    // and the hooks draw as the base class does.
    m_darkSchemeLoaded = LoadDarkScheme(*this, m_lightSet, m_scheme);
    if (!m_darkSchemeLoaded)
        return;
    // Runs again after the loader so that the flat colours have the last word. The pens follow
    // because they are made from m_clrToolBarBottomLine as it stands at the end.
    UpdateFlatColors();
    m_penToolbarSeparatorDark.CreatePen(PS_SOLID, 1, m_clrToolBarBottomLine);
    m_penToolbarSeparatorLight.CreatePen(PS_SOLID, 1, BlendColors(m_clrToolBarBottomLine, RGB(255, 255, 255), 200));
}

void CVisualManagerDark::ApplyGreyOfficeXpColors()
{
    const CGlobalData& data = GetGlobalData();
    const GreyOfficeXpColors grey =
        MakeGreyOfficeXpColors(m_clrWindow, data.clrBarFace, data.clrHilite, data.clrBarShadow);
    m_clrMenuLight = grey.menuLight;
    m_clrBarBkgnd = grey.barBackground;
    m_clrMenuRarelyUsed = grey.menuRarelyUsed;
    m_clrInactiveTabText = grey.inactiveTabText;
    m_clrHighlight = grey.highlight;
    m_clrHighlightDn = grey.highlightDown;
    m_clrHighlightChecked = grey.highlightChecked;
    m_clrMenuItemBorder = grey.menuItemBorder;
    m_clrSeparator = grey.separator;
    m_clrPaneBorder = grey.paneBorder;
    m_clrMenuBorder = grey.menuBorder;
    m_clrFloatToolBarBorder = grey.floatToolBarBorder;
    m_clrSeparatorLight = grey.office2003Separator;
    m_clrTabBack = grey.tabBack;
    m_nMenuBorderSize = 1;
    RebuildBrushes();
}

void CVisualManagerDark::UpdateFlatColors()
{
    CVisualManagerFlat::UpdateFlatColors();
    // With flat windows off, the colours the base class left are kept.
    if (!IsFlatWindowOn())
        return;
    m_clrInactiveGlyph = RGB(169, 169, 169);
    m_clrActiveGlyph = RGB(205, 205, 205);
    m_clrHotGlyph = RGB(0, 0, 0);
    m_clrCloseHotGlyph = RGB(255, 255, 255);
    m_clrHotBackground = RGB(80, 80, 80);
    m_clrPressedBackground = RGB(96, 96, 96);
    m_clrCloseHotBackground = RGB(232, 17, 32);
    m_clrClosePressedBackground = RGB(241, 112, 122);
    SetMenuItemHighlightFillColor(RGB(0, 0, 0));
    m_clrItemHighlight = RGB(85, 85, 85);
    m_clrStrongHighlight = RGB(135, 135, 135);
    m_clrLightHighlight = RGB(106, 106, 106);
}
