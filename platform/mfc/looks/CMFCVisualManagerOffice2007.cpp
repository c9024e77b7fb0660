/*
 * Picks a style for each thread, reads its XML text and pictures into the manager, and draws with
 * them, or hands over to the gradient look when no style is loaded. The static functions only edit
 * the thread's t_style record; a manager notices a change when OnUpdateSystemColors runs next.
 * That method resets the manager, finds the text, and lets LoadStyle fill the fields and raise
 * m_bLoaded. The drawing hooks test m_bLoaded first, so a failed load falls back to the base class
 * without further handling. LoadStyleResource takes the same path for a text the caller names,
 * leaving the selected style and module alone.
 */
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ResourceModule.h"

#include <array>

// Names the gradient look as the parent class, which is also where the hooks below turn when no
// style is loaded.
const CRuntimeClass CMFCVisualManagerOffice2007::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManagerOffice2007, CMFCVisualManagerOffice2003>("CMFCVisualManagerOffice2007");

namespace {

// A style text larger than this is refused: no shipped style comes near it, and reading one
// element at a time from the start of the text would take too long.
constexpr std::size_t kLargestStyleText = 16U * 1024U * 1024U;

// Pairs the name of a style's XML resource with the prefix its picture names start with until the
// style text gives another.
struct StyleName {
    const wchar_t* resource;
    const wchar_t* prefix;
};
// Indexed by the Style value, so the order must follow the enum: Office2007_Silver is 3 and finds
// the SILVER_ row. A new style needs both an enum value and a row at the same position, and
// IsStyleNumber then accepts it by the array's size.
constexpr std::array<StyleName, 5> kStyleNames{{
    {L"BLUE_IDX_OFFICE2007_STYLE", L"BLUE_"},
    {L"BLACK_IDX_OFFICE2007_STYLE", L"BLACK_"},
    {L"AQUA_IDX_OFFICE2007_STYLE", L"AQUA_"},
    {L"SILVER_IDX_OFFICE2007_STYLE", L"SILVER_"},
    {L"WINDOWS7_IDX_STYLE", L"WINDOWS7_"},
}};

// One thread's selection. A null module means that none was chosen, and loading then uses the
// current resource module. The prefix is empty in a fresh or cleared record.
struct ThreadStyle {
    CMFCVisualManagerOffice2007::Style style = CMFCVisualManagerOffice2007::Office2007_LunaBlue;
    HINSTANCE module = nullptr;
    // True when this record must free the module. It is held here, not in the manager, so the
    // module outlasts a manager that is destroyed and made again.
    bool owned = false;
    std::wstring prefix;

    // Frees an owned module before the handle is forgotten, then restores the starting values. A
    // second call does nothing more, because the handle is null by then.
    void Clear()
    {
        if (owned && module != nullptr)
            FreeLibrary(module);
        style = CMFCVisualManagerOffice2007::Office2007_LunaBlue;
        module = nullptr;
        owned = false;
        prefix.clear();
    }
    // The record is thread-local, so this runs as the thread ends and gives back a module it still
    // owns.
    ~ThreadStyle() { Clear(); }
};

thread_local ThreadStyle t_style;

// Guards the table lookups. The parameter is an int because an enum variable can hold a number
// that names no style, including a negative one.
bool IsStyleNumber(int style)
{
    return style >= 0 && style < static_cast<int>(kStyleNames.size());
}

// Answers the bytes of the style's XML resource, or nothing for a bad number. SetStyle uses it
// only to learn whether the resource exists; the text is read later through FindStyleText.
std::optional<std::span<const std::uint8_t>> StyleBytes(HINSTANCE module, CMFCVisualManagerOffice2007::Style style)
{
    if (!IsStyleNumber(style))
        return std::nullopt;
    return platform::FindResourceBytes(module, 0, L"STYLE_XML", 0, kStyleNames[static_cast<std::size_t>(style)].resource);
}


}

CMFCVisualManagerOffice2007::~CMFCVisualManagerOffice2007() = default;

// --- The calling thread's style -----------------------------------------------------------------

BOOL CMFCVisualManagerOffice2007::SetStyle(Style style)
{
    const HINSTANCE module = AfxGetResourceHandle();
    ThreadStyle& state = t_style;
    // Both tests come before any change to the record, which is how a refused style leaves the old
    // selection standing. The number is tested first because the style indexes the table.
    if (!IsStyleNumber(style) || !StyleBytes(module, style))
        return FALSE;
    // Returning here keeps the prefix the last load may have read from the style, where going on
    // would set it back to the table's. In a fresh record the module is null, so choosing style 0
    // with a real module does not stop here.
    if (state.style == style && state.module == module)
        return TRUE;
    state.Clear();
    state.style = style;
    state.module = module;
    state.owned = false;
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
        // Ownership can be gained but not given up by naming the same module again: owned followed
        // by not owned stays owned. Returning before the release below also keeps the module from
        // being freed while it is still in use.
        state.owned = state.owned || owned != FALSE;
        return;
    }
    // Reached only for a different module, so the handle being freed is not the one about to be
    // stored. The style number is kept; only the place it is read from changes.
    if (state.owned && state.module != nullptr)
        FreeLibrary(state.module);
    state.module = module;
    state.owned = owned != FALSE;
    // The prefix the previous module's style named is no name in this one.
    state.prefix = kStyleNames[static_cast<std::size_t>(state.style)].prefix;
}

HINSTANCE CMFCVisualManagerOffice2007::GetResourceHandle()
{
    return t_style.module;
}

void CMFCVisualManagerOffice2007::CleanStyle()
{
    // Only the thread's record is reset. A manager that has already loaded a style keeps drawing
    // with it until its next OnUpdateSystemColors.
    t_style.Clear();
}

std::wstring CMFCVisualManagerOffice2007::GetStyleResourceID(Style style)
{
    return IsStyleNumber(style) ? kStyleNames[static_cast<std::size_t>(style)].resource : L"";
}

std::wstring CMFCVisualManagerOffice2007::GetImagePrefix()
{
    // Empty until SetStyle, SetResourceHandle or a load has set it, and again after CleanStyle.
    return t_style.prefix;
}

// --- Colours ------------------------------------------------------------------------------------

void CMFCVisualManagerOffice2007::CleanUp()
{
    // Lowered before the pictures go, so LoadedRenderer and LoadedImages answer null and the hooks
    // turn to the base class. The style's colour values stay in their fields but are no longer
    // drawn with.
    m_bLoaded = FALSE;
    m_images.CleanUp();
    CMFCVisualManagerOffice2003::CleanUp();
}

void CMFCVisualManagerOffice2007::OnUpdateSystemColors()
{
    // The base sets the complete gradient palette first, then the old style is dropped and the
    // defaults are put in place. Each early return below therefore leaves a working gradient look
    // with m_bLoaded FALSE.
    CMFCVisualManagerOffice2003::OnUpdateSystemColors();
    m_bLoaded = FALSE;
    m_images.CleanUp();
    SetStyleDefaults();

    // Mixed colours cannot be shown at 8 bits a pixel or less: the gradient look stays.
    if (!IsHighColorDisplay())
        return;
    ThreadStyle& state = t_style;
    // The fallback module is used for this load only and is not stored, so the record still says
    // that none was chosen and the next load asks again.
    const HINSTANCE module = state.module != nullptr ? state.module : AfxGetResourceHandle();
    const auto found = FindStyleText(
        module, IsStyleNumber(state.style) ? kStyleNames[static_cast<std::size_t>(state.style)].resource : nullptr);
    if (!found)
        return;
    StyleXmlReader text(*found);
    auto style = text.TakeChild("STYLE");
    if (!style)
        return;
    // Starts from the prefix an earlier load left, else from the table's, such as "BLUE_" for
    // style 0. The index is valid here: for a bad number FindStyleText got a null name and the
    // method has already returned.
    std::wstring prefix = state.prefix.empty() ? kStyleNames[static_cast<std::size_t>(state.style)].prefix : state.prefix;
    LoadStyle(*style, module, prefix);
    // LoadStyle may have changed the prefix through its reference parameter. It is stored even
    // when the style turns out not to be loaded, and GetImagePrefix reports it from then on.
    state.prefix = prefix;
    if (!m_bLoaded)
        return;
    // Comes after LoadStyle because the colours are final only then.
    RebuildBrushes();
}

std::optional<std::string> CMFCVisualManagerOffice2007::FindStyleText(HINSTANCE module, const wchar_t* resource)
{
    if (resource == nullptr)
        return std::nullopt;
    const auto bytes = platform::FindResourceBytes(module, 0, L"STYLE_XML", 0, resource);
    // A text of exactly 16,777,216 bytes is still accepted; one byte more counts as missing.
    if (!bytes || bytes->size() > kLargestStyleText)
        return std::nullopt;
    // The length is passed explicitly because resource data need not end in a zero character. The
    // result is a copy, so it does not depend on the module staying loaded.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

BOOL CMFCVisualManagerOffice2007::LoadStyleResource(HINSTANCE module, const wchar_t* resource,
                                                    const std::wstring& defaultPrefix, int defaultType,
                                                    StyleSectionListener* listener)
{
    // As for the selected style: too few colours for a style's mixed colours, the plain look stays.
    if (!IsHighColorDisplay())
        return FALSE;
    const auto text = FindStyleText(module, resource);
    if (!text)
        return FALSE;
    StyleXmlReader whole(*text);
    auto style = whole.TakeChild("STYLE");
    if (!style)
        return FALSE;
    // The tests above change nothing; from here on the old style is gone, even if the new text
    // then fails its version check. Unlike OnUpdateSystemColors, this does not run the base
    // update, so base colours the style and the defaults do not touch stay as they are.
    m_bLoaded = FALSE;
    m_images.CleanUp();
    SetStyleDefaults();
    // Set after the defaults so that the caller's type is the one that stands when the text gives
    // none.
    m_nType = defaultType;
    std::wstring prefix = defaultPrefix;
    // The listener is borrowed for the length of LoadStyle, during which OnStyleSectionRead
    // forwards to it. It is cleared right after, so later loads of the selected style do not call
    // it.
    m_sectionListener = listener;
    LoadStyle(*style, module, prefix);
    m_sectionListener = nullptr;
    // Only the prefix of the thread's record changes. GetStyle and GetResourceHandle still name
    // the selected style, which the next OnUpdateSystemColors will load again in place of this
    // one.
    t_style.prefix = prefix;
    if (m_bLoaded)
        RebuildBrushes();
    return m_bLoaded;
}

BOOL CMFCVisualManagerOffice2007::ReplaceStyleImage(StyleXmlReader& section, std::string_view path,
                                                    std::string_view element, std::string_view identifier,
                                                    HINSTANCE module, const std::wstring& prefix)
{
    const StyleImageElement* row = FindStyleImage(path, element);
    if (row == nullptr)
        return FALSE;
    // The row's distance from the start of kStyleImageElements is its index, and m_images keeps
    // its pictures under the same index: the table's third row is slot 2. FindStyleImage must
    // therefore answer a pointer into that very table.
    return m_images.Replace(section, static_cast<std::size_t>(row - kStyleImageElements.data()), identifier, module,
                            prefix)
               ? TRUE
               : FALSE;
}

void CMFCVisualManagerOffice2007::OnStyleSectionRead(StyleSectionPoint point, StyleXmlReader* parent, HINSTANCE module,
                                                     const std::wstring& prefix)
{
    // Does nothing during an ordinary load, where no listener is set. An override that leaves out
    // this call cuts the listener off.
    if (m_sectionListener != nullptr)
        m_sectionListener->OnStyleSectionRead(point, parent, module, prefix);
}

CMFCControlRenderer* CMFCVisualManagerOffice2007::GetStyleRenderer(std::string_view path, std::string_view element)
{
    // Looks up by name without testing m_bLoaded, so a caller can get a renderer that holds no
    // picture. Drawing code should use LoadedRenderer, which answers null in that case.
    const StyleImageElement* row = FindStyleImage(path, element);
    return row == nullptr ? nullptr : m_images.Renderer(static_cast<std::size_t>(row - kStyleImageElements.data()));
}

CMFCToolBarImages* CMFCVisualManagerOffice2007::GetStyleImages(std::string_view path, std::string_view element)
{
    const StyleImageElement* row = FindStyleImage(path, element);
    return row == nullptr ? nullptr : m_images.Images(static_cast<std::size_t>(row - kStyleImageElements.data()));
}

CMFCControlRenderer* CMFCVisualManagerOffice2007::LoadedRenderer(std::size_t index)
{
    // Tests the style as a whole and then this one picture, so a single missing picture sends only
    // its own element to the fallback drawing.
    return m_bLoaded && m_images.IsLoaded(index) ? m_images.Renderer(index) : nullptr;
}

CMFCToolBarImages* CMFCVisualManagerOffice2007::LoadedImages(std::size_t index)
{
    // The counterpart of LoadedRenderer for image lists, with the same two tests.
    return m_bLoaded && m_images.IsLoaded(index) ? m_images.Images(index) : nullptr;
}

// --- Drawing ------------------------------------------------------------------------------------

COLORREF CMFCVisualManagerOffice2007::GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::GetToolbarButtonTextColor(button, state);
    // The menu bar's items have texts of their own.
    const bool onMenuBar = button != nullptr && button->GetParentWnd() != nullptr &&
                           button->GetParentWnd()->IsKindOf(&CMFCMenuBar::kRuntimeClass);
    // Disabled is tested before the state, so a disabled button keeps its disabled text even under
    // the mouse. A null button counts as an enabled one on a toolbar.
    if (button != nullptr && (button->GetStyle() & TBBS_DISABLED) != 0)
        return onMenuBar ? m_clrMenuBarBtnTextDisabled : m_clrToolBarBtnTextDisabled;
    if (state == ButtonsIsRegular)
        return onMenuBar ? m_clrMenuBarBtnText : m_clrToolBarBtnText;
    // Pressed and highlighted buttons share one text colour, as any state but regular ends here.
    return onMenuBar ? m_clrMenuBarBtnTextHighlighted : m_clrToolBarBtnTextHighlighted;
}

COLORREF CMFCVisualManagerOffice2007::GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::GetMenuItemTextColor(button, highlighted, disabled);
    // Disabled wins over highlighted: an item that is both gets the disabled colour.
    if (disabled)
        return m_clrMenuTextDisabled;
    return highlighted ? m_clrMenuTextHighlighted : m_clrMenuText;
}

COLORREF CMFCVisualManagerOffice2007::GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button)
{
    return m_bLoaded ? m_clrMenuTextHighlighted : CMFCVisualManagerOffice2003::GetHighlightedMenuItemTextColor(button);
}

void CMFCVisualManagerOffice2007::DrawMenuBorderColours(CDC* dc, CMFCPopupMenu* menu, CRect rect)
{
    // Besides the case without a style, a null DC or an empty rectangle also goes to the base, so
    // what happens then is decided there.
    if (!m_bLoaded || dc == nullptr || rect.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnDrawMenuBorder(dc, menu, rect);
        return;
    }
    dc->Draw3dRect(&rect, m_clrMenuBorder, m_clrMenuBorder);
    // Draws m_nMenuBorderSize rings, each one pixel further in than the last. With size 2, the
    // frame is on the edge and the rings lie 1 and 2 pixels inside it; with size 0 there is only
    // the frame.
    for (int ring = 1; ring < m_nMenuBorderSize + 1; ++ring) {
        rect.DeflateRect(1, 1);
        // Stops once the menu is too small for more rings. A 4 by 4 rectangle shrinks to 2 by 2
        // for the first ring and to nothing for the second, whatever the size asks for. The
        // rectangle is a copy, so the caller's is unchanged.
        if (rect.IsRectEmpty())
            break;
        dc->Draw3dRect(&rect, m_clrMenuLight, m_clrMenuLight);
    }
}

COLORREF CMFCVisualManagerOffice2007::GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane)
{
    return m_bLoaded ? m_clrStatusBarText : CMFCVisualManagerOffice2003::GetStatusBarPaneTextColor(bar, pane);
}

COLORREF CMFCVisualManagerOffice2007::GetTabTextColor(const CMFCBaseTabCtrl* tabCtrl, int tab, BOOL active)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::GetTabTextColor(tabCtrl, tab, active);
    // The tab's index and control matter only to the base look; a style has one colour for active
    // tabs and one for the others.
    return active ? m_tabs.textActive : m_tabs.textInactive;
}

COLORREF CMFCVisualManagerOffice2007::OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active)
{
    if (!m_bLoaded)
        return CMFCVisualManagerOffice2003::OnFillMiniFrameCaption(dc, rectCaption, frame, active);
    // Fills with the start colour of the style's caption alone, without its gradient. As in the
    // base, the text colour is answered even when nothing is painted.
    if (dc != nullptr && !rectCaption.IsRectEmpty())
        dc->FillSolidRect(&rectCaption, active ? m_clrAppCaptionActiveStart : m_clrAppCaptionInactiveStart);
    return active ? m_clrAppCaptionActiveText : m_clrAppCaptionInactiveText;
}

COLORREF CMFCVisualManagerOffice2007::GetToolTipTextColor(CMFCToolTipCtrl* toolTip)
{
    return m_bLoaded ? m_toolTip.text : CMFCVisualManagerOffice2003::GetToolTipTextColor(toolTip);
}

// With a style loaded the tooltip is one flat colour, where the base draws a gradient. Both output
// colours are set on either path, with or without a DC.
void CMFCVisualManagerOffice2007::OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect,
                                                COLORREF& textColor, COLORREF& lineColor)
{
    if (!m_bLoaded) {
        CMFCVisualManagerOffice2003::OnFillToolTip(dc, toolTip, rect, textColor, lineColor);
        return;
    }
    if (dc != nullptr)
        dc->FillSolidRect(&rect, m_toolTip.fill);
    textColor = m_toolTip.text;
    lineColor = m_toolTip.border;
}
