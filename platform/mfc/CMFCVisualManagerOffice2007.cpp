/*
 * Chooses a colour style for each thread and loads its colours from an XML resource over defaults
 * taken from the parent look. SetStyle and SetResourceHandle only record the choice in
 * thread-local state; OnUpdateSystemColors reads the resource and lets LoadStyle replace the
 * defaults. The m_bLoaded flag ties loading to drawing: while it is FALSE the drawing methods hand
 * over to the Office 2003 manager. A new choice therefore shows only after the colours are updated
 * again.
 */
#include "platform/mfc/CMFCVisualManagerOffice2007.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGlobalData.h"
#include "platform/mfc/StyleXmlReader.h"
#include "platform/resources/ResourceModule.h"

#include <array>

const CRuntimeClass CMFCVisualManagerOffice2007::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManagerOffice2007, CMFCVisualManagerOffice2003>("CMFCVisualManagerOffice2007");

namespace {

// A style text larger than this is refused: no shipped style comes near it, and reading one
// element at a time from the start of the text would take too long.
constexpr std::size_t kLargestStyleText = 16U * 1024U * 1024U;

// Pairs the resource name of a style with the image prefix used when the style's text names none.
struct StyleName {
    const wchar_t* resource;
    const wchar_t* prefix;
};
// The row number is the numeric value of the Style, so rows must keep the order of that
// enumeration.
constexpr std::array<StyleName, 5> kStyleNames{{
    {L"BLUE_IDX_OFFICE2007_STYLE", L"BLUE_"},
    {L"BLACK_IDX_OFFICE2007_STYLE", L"BLACK_"},
    {L"AQUA_IDX_OFFICE2007_STYLE", L"AQUA_"},
    {L"SILVER_IDX_OFFICE2007_STYLE", L"SILVER_"},
    {L"WINDOWS7_IDX_STYLE", L"WINDOWS7_"},
}};

// One thread's choice of style. A null module means that loading falls back to the current
// resource module, and owned means that this state must free the module.
struct ThreadStyle {
    CMFCVisualManagerOffice2007::Style style = CMFCVisualManagerOffice2007::Office2007_LunaBlue;
    HINSTANCE module = nullptr;
    bool owned = false;
    std::wstring prefix;

    void Clear()
    {
        // Only an owned module is freed, and this happens before the handle is forgotten.
        if (owned && module != nullptr)
            FreeLibrary(module);
        style = CMFCVisualManagerOffice2007::Office2007_LunaBlue;
        module = nullptr;
        owned = false;
        prefix.clear();
    }
    ~ThreadStyle() { Clear(); }
};

// Each thread has its own copy, so no lock is needed; its destructor releases an owned module when
// the thread ends.
thread_local ThreadStyle t_style;

bool IsStyleNumber(int style)
{
    // With five rows, 0 to 4 pass. Each use of a style as a table index depends on this range.
    return style >= 0 && style < static_cast<int>(kStyleNames.size());
}

// Gives no value for a style outside the table, and otherwise what the lookup by the style's
// resource name yields.
std::optional<std::span<const std::uint8_t>> StyleBytes(HINSTANCE module, CMFCVisualManagerOffice2007::Style style)
{
    if (!IsStyleNumber(style))
        return std::nullopt;
    return platform::FindResourceBytes(module, 0, L"STYLE_XML", 0, kStyleNames[static_cast<std::size_t>(style)].resource);
}

std::wstring WideAscii(const std::string& text)
{
    std::wstring wide;
    // Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (const char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

}

CMFCVisualManagerOffice2007::~CMFCVisualManagerOffice2007() = default;

// --- The calling thread's style -----------------------------------------------------------------

BOOL CMFCVisualManagerOffice2007::SetStyle(Style style)
{
    const HINSTANCE module = AfxGetResourceHandle();
    ThreadStyle& state = t_style;
    // The resource is looked up before the state is touched, so a refused style leaves the
    // thread's earlier choice in force.
    if (!IsStyleNumber(style) || !StyleBytes(module, style))
        return FALSE;
    // Choosing the same style from the same module again changes nothing, neither the ownership
    // nor a prefix read from the style text.
    if (state.style == style && state.module == module)
        return TRUE;
    state.Clear();
    state.style = style;
    state.module = module;
    state.owned = false;
    // This is the table's prefix; LoadStyle replaces it when the style text names its own.
    state.prefix = kStyleNames[static_cast<std::size_t>(style)].prefix;
    return TRUE;
}

CMFCVisualManagerOffice2007::Style CMFCVisualManagerOffice2007::GetStyle()
{
    return t_style.style;
}

void CMFCVisualManagerOffice2007::SetResourceHandle(HINSTANCE module, BOOL owned)
{
    ThreadStyle& state = t_style;
    if (state.module == module) {
        // For the same module ownership can be gained but not given up: a module once passed as
        // owned stays owned when passed again with FALSE.
        state.owned = state.owned || owned != FALSE;
        return;
    }
    // The replaced module is freed here if it was owned. The style number stays as chosen.
    if (state.owned && state.module != nullptr)
        FreeLibrary(state.module);
    state.module = module;
    state.owned = owned != FALSE;
}

HINSTANCE CMFCVisualManagerOffice2007::GetResourceHandle()
{
    return t_style.module;
}

void CMFCVisualManagerOffice2007::CleanStyle()
{
    t_style.Clear();
}

std::wstring CMFCVisualManagerOffice2007::GetStyleResourceID(Style style)
{
    return IsStyleNumber(style) ? kStyleNames[static_cast<std::size_t>(style)].resource : L"";
}

std::wstring CMFCVisualManagerOffice2007::GetImagePrefix()
{
    // Empty until SetStyle or a successful load has set a prefix, and again after CleanStyle.
    return t_style.prefix;
}

// --- Colours ------------------------------------------------------------------------------------

void CMFCVisualManagerOffice2007::CleanUp()
{
    m_bLoaded = FALSE;
    CMFCVisualManagerOffice2003::CleanUp();
}

// Works in two stages: first a complete set of default colours, then the style's values over them.
// Each early return between the two leaves the defaults in place and m_bLoaded FALSE, so a missing
// or unreadable style ends in the parent look.
void CMFCVisualManagerOffice2007::OnUpdateSystemColors()
{
    // The parent must run first, because the toolbar gradients, separator and inactive tab text
    // copied below are its members.
    CMFCVisualManagerOffice2003::OnUpdateSystemColors();
    // Cleared before the first early return, so a failed reload cannot leave drawing switched to a
    // style loaded earlier.
    m_bLoaded = FALSE;
    // The defaults every value of the style falls back to: the gradient look's.
    const CGlobalData& data = GetGlobalData();
    m_clrStyleBarFace = data.clrBarFace;
    m_clrStyleBarText = data.clrBarText;
    m_clrMenuBarGradientLight = m_clrToolBarGradientLight;
    m_clrMenuBarGradientDark = m_clrToolBarGradientDark;
    m_clrMenuBarGradientVertLight = m_clrToolBarGradientVertLight;
    m_clrMenuBarGradientVertDark = m_clrToolBarGradientVertDark;
    m_clrMenuBarBtnText = m_clrToolBarBtnText = m_clrMenuText = data.clrBarText;
    m_clrMenuBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted = m_clrMenuTextHighlighted = data.clrBarText;
    m_clrMenuBarBtnTextDisabled = m_clrToolBarBtnTextDisabled = m_clrMenuTextDisabled = data.clrGrayedText;
    m_clrSeparator1 = m_clrSeparator;
    m_clrSeparator2 = data.clrBarHilite;
    m_clrStatusBarText = data.clrBarText;
    m_clrStatusBarTextDisabled = data.clrGrayedText;
    m_clrAppCaptionActiveStart = m_clrAppCaptionActiveFinish = data.clrActiveCaption;
    m_clrAppCaptionInactiveStart = m_clrAppCaptionInactiveFinish = GetSysColor(COLOR_INACTIVECAPTION);
    m_clrAppCaptionActiveText = m_clrAppCaptionActiveTitleText = GetSysColor(COLOR_CAPTIONTEXT);
    m_clrAppCaptionInactiveText = m_clrAppCaptionInactiveTitleText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    m_clrTabTextActive = data.clrBarText;
    m_clrTabTextInactive = m_clrInactiveTabText;
    m_clrToolTipFill = GetSysColor(COLOR_INFOBK);
    m_clrToolTipText = GetSysColor(COLOR_INFOTEXT);
    m_clrToolTipBorder = GetSysColor(COLOR_INFOTEXT);
    m_bToolTipRoundedCorners = FALSE;
    m_szNcBtnSize = GetNcBtnSize(FALSE);

    // Mixed colours cannot be shown at 8 bits a pixel or less: the gradient look stays.
    if (!IsHighColorDisplay())
        return;
    ThreadStyle& state = t_style;
    // The fallback module is used for this load only and is not stored in the thread's state.
    const HINSTANCE module = state.module != nullptr ? state.module : AfxGetResourceHandle();
    const auto bytes = StyleBytes(module, state.style);
    if (!bytes || bytes->size() > kLargestStyleText)
        return;
    // The bytes are copied with their length, because resource data need not end in a null
    // character.
    StyleXmlReader text(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    auto style = text.TakeChild("STYLE");
    if (!style)
        return;
    LoadStyle(*style);
    // Needed when the style was never set on this thread and its text gave no prefix; a prefix
    // already present is kept.
    if (state.prefix.empty())
        state.prefix = kStyleNames[static_cast<std::size_t>(state.style)].prefix;
    // Comes after LoadStyle, so that whatever is rebuilt uses the style's colours and not the
    // defaults.
    RebuildBrushes();
    // Set last: from here on the drawing methods use the style's colours.
    m_bLoaded = TRUE;
}

// Expects the defaults to be in place already. Every section is optional, and one that is absent
// leaves its members at the values the caller set.
void CMFCVisualManagerOffice2007::LoadStyle(StyleXmlReader& style)
{
    if (auto version = style.TakeChild("VERSION")) {
        // Read into a local string, so an empty prefix in the text does not wipe out the one
        // already recorded.
        std::string prefix;
        if (version->ReadText("ID_PREFIX", prefix) && !prefix.empty())
            t_style.prefix = WideAscii(prefix);
    }
    if (auto globals = style.TakeChild("GLOBALS")) {
        globals->ReadColor("BarText", m_clrStyleBarText);
        globals->ReadColor("BarFace", m_clrStyleBarFace);
        globals->ReadColor("BarShadow", m_clrPaneBorder);
        COLORREF floatBorder = m_clrFloatToolBarBorder;
        if (globals->ReadColor("FloatToolBarBorder", floatBorder))
            m_clrFloatToolBarBorder = floatBorder;
        // The style gives gradients where these members hold one colour, so a single end is taken:
        // the light one for the menu item, the dark one for the other three.
        globals->ReadColor("HighlightGradientLight", m_clrHighlightMenuItem);
        globals->ReadColor("HighlightGradientDark", m_clrHighlight);
        globals->ReadColor("HighlightDnGradientDark", m_clrHighlightDn);
        globals->ReadColor("HighlightCheckedGradientDark", m_clrHighlightChecked);
        if (auto tip = globals->TakeChild("TOOLTIP")) {
            tip->ReadBool("ROUNDED_CORNERS", m_bToolTipRoundedCorners);
            tip->ReadColor("COLOR_FILL", m_clrToolTipFill);
            tip->ReadColor("COLOR_TEXT", m_clrToolTipText);
            tip->ReadColor("COLOR_BORDER", m_clrToolTipBorder);
        }
    }
    if (auto mainWindow = style.TakeChild("MAINWND")) {
        if (auto caption = mainWindow->TakeChild("CAPTION")) {
            caption->ReadColor("ActiveStart", m_clrAppCaptionActiveStart);
            caption->ReadColor("ActiveFinish", m_clrAppCaptionActiveFinish);
            caption->ReadColor("InactiveStart", m_clrAppCaptionInactiveStart);
            caption->ReadColor("InactiveFinish", m_clrAppCaptionInactiveFinish);
            caption->ReadColor("ActiveText", m_clrAppCaptionActiveText);
            caption->ReadColor("InactiveText", m_clrAppCaptionInactiveText);
            caption->ReadColor("ActiveTitleText", m_clrAppCaptionActiveTitleText);
            caption->ReadColor("InactiveTitleText", m_clrAppCaptionInactiveTitleText);
            if (auto buttons = caption->TakeChild("BUTTONS")) {
                if (auto normal = buttons->TakeChild("NORMAL")) {
                    // The pair is read into copies and taken over only when both sides lie between
                    // 1 and 999; a size of 28 by 0, for example, keeps the default.
                    int cx = m_szNcBtnSize.cx;
                    int cy = m_szNcBtnSize.cy;
                    if (normal->ReadPair("ConstSize", cx, cy) && cx > 0 && cy > 0 && cx < 1000 && cy < 1000)
                        m_szNcBtnSize = CSize(cx, cy);
                }
            }
        }
    }
    if (auto menu = style.TakeChild("MENU")) {
        menu->ReadColor("Light", m_clrMenuLight);
        menu->ReadColor("Rarely", m_clrMenuRarelyUsed);
        menu->ReadColor("Border", m_clrMenuBorder);
        menu->ReadColor("Separator1", m_clrSeparator1);
        menu->ReadColor("Separator2", m_clrSeparator2);
        menu->ReadColor("ItemBorder", m_clrMenuItemBorder);
        // Sizes from 0 to 16 are accepted and 17 or more leaves the old one. The value sets how
        // many rings OnDrawMenuBorder draws.
        int borderSize = m_nMenuBorderSize;
        if (menu->ReadInt("BorderSize", borderSize) && borderSize >= 0 && borderSize <= 16)
            m_nMenuBorderSize = borderSize;
        menu->ReadColor("TextNormal", m_clrMenuText);
        menu->ReadColor("TextHighlighted", m_clrMenuTextHighlighted);
        menu->ReadColor("TextDisabled", m_clrMenuTextDisabled);
    }
    if (auto bars = style.TakeChild("BARS")) {
        if (auto defaults = bars->TakeChild("DEFAULT")) {
            defaults->ReadColor("Bkgnd", m_clrBarBkgnd);
            defaults->ReadColor("GradientLight", m_clrBarGradientLight);
            defaults->ReadColor("GradientDark", m_clrBarGradientDark);
        }
        if (auto toolbar = bars->TakeChild("TOOLBAR")) {
            toolbar->ReadColor("GradientLight", m_clrToolBarGradientLight);
            toolbar->ReadColor("GradientDark", m_clrToolBarGradientDark);
            toolbar->ReadColor("GradientVertLight", m_clrToolBarGradientVertLight);
            toolbar->ReadColor("GradientVertDark", m_clrToolBarGradientVertDark);
            toolbar->ReadColor("CustomizeButtonGradientLight", m_clrCustomizeButtonGradientLight);
            toolbar->ReadColor("CustomizeButtonGradientDark", m_clrCustomizeButtonGradientDark);
            toolbar->ReadColor("TextNormal", m_clrToolBarBtnText);
            toolbar->ReadColor("TextHighlighted", m_clrToolBarBtnTextHighlighted);
            toolbar->ReadColor("TextDisabled", m_clrToolBarBtnTextDisabled);
            toolbar->ReadColor("BottomLineColor", m_clrToolBarBottomLine);
        }
        if (auto menuBar = bars->TakeChild("MENUBAR")) {
            menuBar->ReadColor("GradientLight", m_clrMenuBarGradientLight);
            menuBar->ReadColor("GradientDark", m_clrMenuBarGradientDark);
            menuBar->ReadColor("GradientVertLight", m_clrMenuBarGradientVertLight);
            menuBar->ReadColor("GradientVertDark", m_clrMenuBarGradientVertDark);
            menuBar->ReadColor("TextNormal", m_clrMenuBarBtnText);
            menuBar->ReadColor("TextHighlighted", m_clrMenuBarBtnTextHighlighted);
            menuBar->ReadColor("TextDisabled", m_clrMenuBarBtnTextDisabled);
        }
        if (auto statusBar = bars->TakeChild("STATUSBAR")) {
            statusBar->ReadColor("TextNormal", m_clrStatusBarText);
            statusBar->ReadColor("TextDisabled", m_clrStatusBarTextDisabled);
        }
    }
    if (auto tabs = style.TakeChild("TABS")) {
        tabs->ReadColor("TextColorActive", m_clrTabTextActive);
        tabs->ReadColor("TextColorInactive", m_clrTabTextInactive);
    }
    // Placed after the bars are read, since it copies their light gradient colour; it runs even
    // when the style has no bars section.
    m_clrWindow = m_clrBarGradientLight;
}

// --- Drawing ------------------------------------------------------------------------------------

COLORREF CMFCVisualManagerOffice2007::GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::GetToolbarButtonTextColor(button, state);
    // Every state other than regular gets the highlighted text colour.
    return state == ButtonsIsRegular ? m_clrToolBarBtnText : m_clrToolBarBtnTextHighlighted;
}

COLORREF CMFCVisualManagerOffice2007::GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::GetMenuItemTextColor(button, highlighted, disabled);
    // Disabled is tested first, so an item both disabled and highlighted gets the disabled colour.
    if (disabled)
        return m_clrMenuTextDisabled;
    return highlighted ? m_clrMenuTextHighlighted : m_clrMenuText;
}

COLORREF CMFCVisualManagerOffice2007::GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button)
{
    return m_bLoaded ? m_clrMenuTextHighlighted : CMFCVisualManagerOffice2003::GetHighlightedMenuItemTextColor(button);
}

void CMFCVisualManagerOffice2007::OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect)
{
    // An empty rectangle or null DC also goes to the parent, so the code below can draw without
    // further checks.
    if (!m_bLoaded || dc == nullptr || rect.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnDrawMenuBorder(dc, menu, rect);
        return;
    }
    dc->Draw3dRect(&rect, m_clrMenuBorder, m_clrMenuBorder);
    // The rings lie inside the outer frame: a border size of 2 gives one line in the border colour
    // and two in the light colour, three pixels in all, while 0 leaves the outer line alone.
    for (int ring = 1; ring < m_nMenuBorderSize + 1; ++ring) {
        rect.DeflateRect(1, 1);
        // Stops when a small menu has no room left for another ring.
        if (rect.IsRectEmpty())
            break;
        dc->Draw3dRect(&rect, m_clrMenuLight, m_clrMenuLight);
    }
}

COLORREF CMFCVisualManagerOffice2007::GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane)
{
    // With a style loaded, the same colour serves every pane, and neither argument is looked at.
    return m_bLoaded ? m_clrStatusBarText : CMFCVisualManagerOffice2003::GetStatusBarPaneTextColor(bar, pane);
}

COLORREF CMFCVisualManagerOffice2007::GetTabTextColor(const CMFCBaseTabCtrl* tabCtrl, int tab, BOOL active)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::GetTabTextColor(tabCtrl, tab, active);
    return active ? m_clrTabTextActive : m_clrTabTextInactive;
}

COLORREF CMFCVisualManagerOffice2007::OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::OnFillMiniFrameCaption(dc, rectCaption, frame, active);
    // The caption is filled flat with the start colour of its gradient. With no DC or an empty
    // rectangle the fill is skipped, yet the text colour is still returned.
    if (dc != nullptr && !rectCaption.IsRectEmpty())
        dc->FillSolidRect(&rectCaption, active ? m_clrAppCaptionActiveStart : m_clrAppCaptionInactiveStart);
    return active ? m_clrAppCaptionActiveText : m_clrAppCaptionInactiveText;
}

COLORREF CMFCVisualManagerOffice2007::GetToolTipTextColor(CMFCToolTipCtrl* toolTip)
{
    return m_bLoaded ? m_clrToolTipText : CMFCVisualManagerOffice2003::GetToolTipTextColor(toolTip);
}

void CMFCVisualManagerOffice2007::OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect,
                                                COLORREF& textColor, COLORREF& lineColor)
{
    if (!m_bLoaded) {
        CMFCVisualManagerOffice2003::OnFillToolTip(dc, toolTip, rect, textColor, lineColor);
        return;
    }
    // Only the fill depends on the DC; both output colours are set even when it is null.
    if (dc != nullptr)
        dc->FillSolidRect(&rect, m_clrToolTipFill);
    textColor = m_clrToolTipText;
    lineColor = m_clrToolTipBorder;
}
