/*
 * Keeps an ordered list of colour maps and one selected index, and draws the selected map as a bar
 * on a button face. The setters change the list or the index and invalidate the window; painting
 * then looks the map up through the index, so the list and the index have to be kept in step. The
 * setters tell nobody, while an arrow key ends in NotifyChoice, which reports to the parent. Empty
 * entries serve as separators, and entry 0 has a special role while hasDefaultEntry is set.
 */
#include "ui/controls/CColorMapSelector.h"

#include "imagedata/ColorMaps.h"
#include "platform/base/MulDiv.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ColorBarPainting.h"

#include <cstring>

const CRuntimeClass CColorMapSelector::kRuntimeClass =
    RuntimeClassFor<CColorMapSelector, CButtonEx>("CColorMapSelector");

namespace {

constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

}

CColorMapSelector::CColorMapSelector()
{
    // A press opens the popup at once, and the arrow points down as a drop-down list's does.
    SetDropDownArrow(true, true);
    EnableActiveAccessibility();
}

CColorMapSelector::~CColorMapSelector() = default;

// --- The list and the choice -----------------------------------------------------------------------

ColorMaps::ColorMap CColorMapSelector::Normalized(const ColorMaps::ColorMap& map) const
{
    // SetDefaultColorMap and SelectColorMap pass their map through here before they compare or
    // store it, so two forms of one fusion map do not become two entries there.
    return pairMode ? ColorMaps::NormalizeFusionColorMap(map) : map;
}

ColorMaps::ColorMap CColorMapSelector::EntryAt(int index) const
{
    // An index outside the list reads as an empty map. That covers -1 for no selection and an
    // index left past the end after SetColorMaps stored a shorter list.
    if (index < 0 || index >= static_cast<int>(colorMaps.size()))
        return {};
    return colorMaps[static_cast<std::size_t>(index)];
}

ColorMaps::ColorMap CColorMapSelector::PartnerOf(const ColorMaps::ColorMap& map) const
{
    return pairMode ? ColorMaps::GetPartnerColorMap(map.GetIdentifier()) : ColorMaps::ColorMap{};
}

bool CColorMapSelector::IsSeparator(int index) const
{
    return !EntryAt(index);
}

void CColorMapSelector::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CColorMapSelector::SetSelectedIndex(int index)
{
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    Repaint();
}

void CColorMapSelector::SetColorMaps(const std::vector<ColorMaps::ColorMap>& maps, bool defaultEntry)
{
    const bool sameList = maps == colorMaps;
    if (sameList && defaultEntry == hasDefaultEntry)
        return;
    // The index is not adjusted to the new list: after this it may name another map, or none if
    // the list became shorter.
    if (!sameList)
        colorMaps = maps;
    hasDefaultEntry = defaultEntry;
    Repaint();
}

void CColorMapSelector::SetDefaultColorMap(const ColorMaps::ColorMap& map)
{
    const ColorMaps::ColorMap value = Normalized(map);
    if (hasDefaultEntry && !colorMaps.empty()) {
        if (colorMaps.front() == value)
            return;
        colorMaps.front() = value;
        // Replacing entry 0 moves no other entry, so the face changes only when entry 0 is the
        // selected one.
        if (selectedIndex == 0)
            Repaint();
        return;
    }
    colorMaps.insert(colorMaps.begin(), value);
    hasDefaultEntry = true;
    // Every entry moved one place down, the first one included: the selection follows its map.
    if (selectedIndex >= 0) {
        // With {A, B} and index 1, inserting D gives {D, A, B} and index 2, which is still B. An
        // index of -1 stays as it is.
        ++selectedIndex;
        Repaint();
    }
}

void CColorMapSelector::SelectColorMap(const ColorMaps::ColorMap& map, bool asDefault)
{
    if (!map) {
        SetSelectedIndex(-1);
        return;
    }
    const ColorMaps::ColorMap value = Normalized(map);
    if (asDefault) {
        if (hasDefaultEntry && !colorMaps.empty()) {
            if (!(colorMaps.front() == value)) {
                colorMaps.front() = value;
                // Needed although SetSelectedIndex follows: if entry 0 was already selected, that
                // call sees no change and does not repaint.
                Repaint();
            }
        } else {
            colorMaps.insert(colorMaps.begin(), value);
            hasDefaultEntry = true;
            Repaint();
        }
        SetSelectedIndex(0);
        return;
    }
    // The default entry is left out of the search, so a map equal to it gets an entry of its own.
    // With the default list {M, A}, choosing M as an ordinary map gives {M, A, M} and index 2.
    const std::size_t first = hasDefaultEntry ? 1 : 0;
    std::size_t found = first;
    while (found < colorMaps.size() && !(colorMaps[found] == value))
        ++found;
    if (found >= colorMaps.size()) {
        found = colorMaps.size();
        // Appending at the end leaves the existing indices valid.
        colorMaps.push_back(value);
    }
    SetSelectedIndex(static_cast<int>(found));
}

ColorMaps::ColorMap CColorMapSelector::GetSelectedColorMap() const
{
    return EntryAt(selectedIndex);
}

ColorMaps::ColorMap CColorMapSelector::GetDefaultColorMap() const
{
    return hasDefaultEntry ? EntryAt(0) : ColorMaps::ColorMap{};
}

void CColorMapSelector::NotifyChoice()
{
    const HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    // SendMessageW returns only after the parent has handled the notice, and the parent may
    // destroy the selector in that time. Callers must not touch members afterwards without
    // checking the window first.
    if (parent != nullptr)
        SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED), 0);
}

// --- Keys and window ----------------------------------------------------------------------------------

void CColorMapSelector::OnArrowKey(WPARAM key)
{
    const int size = static_cast<int>(colorMaps.size());
    int index = selectedIndex;
    if (key == VK_UP) {
        // Neither entry 0 nor an empty selection (-1) has anything above it, so the key then does
        // nothing and reports nothing.
        if (selectedIndex < 1)
            return;
        index = selectedIndex - 1;
        // In {A, separator, B}, Up from 2 finds the separator at 1 and lands on 0. With a
        // separator at 0, Up from 1 stays at 1.
        if (IsSeparator(index))
            index = index - 1 >= 0 ? index - 1 : selectedIndex;
    } else {
        // With nothing selected, Down goes from -1 to entry 0; in an empty list size - 1 is -1 as
        // well, so the key does nothing.
        if (selectedIndex >= size - 1)
            return;
        index = selectedIndex + 1;
        if (IsSeparator(index))
            index = index + 1 < size ? index + 1 : selectedIndex;
    }
    // A move that found no entry to land on still repaints and reports, as every move does.
    selectedIndex = index;
    Repaint();
    NotifyChoice();
}

void CColorMapSelector::PreSubclassWindow()
{
    // A plain push button, whatever type the template gave, before the base takes it over.
    ModifyStyle(BS_TYPEMASK, 0, SWP_FRAMECHANGED);
    CButtonEx::PreSubclassWindow();
}

LRESULT CColorMapSelector::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Without this flag a dialog would use the arrow keys to move the focus, and they would
        // not arrive as WM_KEYDOWN.
        return CButtonEx::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            OnArrowKey(wParam);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        // The base gets the release without the flags for the modifier keys and buttons held down.
        return CButtonEx::WindowProc(message, 0, lParam);
    default:
        break;
    }
    return CButtonEx::WindowProc(message, wParam, lParam);
}

// --- Drawing -------------------------------------------------------------------------------------------------

int CColorMapSelector::ArrowGlyphWidth(CDC& dc) const
{
    HGDIOBJ previous = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontMarlett.GetSafeHandle()));
    // In Marlett "6" is the arrow pointing down and "4" the one pointing right. The font has to be
    // selected in the DC before the text is measured.
    const CSize glyph = dc.GetTextExtent(m_arrowPointsDown ? L"6" : L"4", 1);
    dc.SelectObject(previous);
    return glyph.cx;
}

CRect CColorMapSelector::GetBarRect(CDC& dc, const CRect& button)
{
    CRect rect = button;
    // With edges of 2 pixels, focus borders of 1 and a glyph 10 wide, a button of (0, 0, 100, 24)
    // shrinks to (3, 3, 97, 21), loses the arrow to become (3, 3, 87, 21) and ends as (4, 4, 86,
    // 20).
    rect.DeflateRect(GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXFOCUSBORDER),
                     GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYFOCUSBORDER));
    rect.right -= ArrowGlyphWidth(dc);
    rect.DeflateRect(1, 1);
    return rect;
}

HFONT CColorMapSelector::GetBarFont(CDC& dc, const CRect& rect)
{
    // A bar 16 pixels high at 96 dpi gives 16 * 72 / 96 = 12. The negative lfHeight below asks for
    // that as character height, not as cell height.
    const int points = MulDiv(rect.Height(), 72, dc.GetDeviceCaps(LOGPIXELSY));
    LOGFONTW description{};
    GetGlobalData().fontRegular.GetLogFont(&description);
    if (m_barFont.GetSafeHandle() == nullptr || points != m_barFontPoints ||
        std::memcmp(&description, &m_barFontDescription, sizeof(description)) != 0) {
        // The interface font's description is remembered before it is resized; the resized copy
        // would differ from it at the next comparison and rebuild the font for nothing.
        m_barFontDescription = description;
        m_barFontPoints = points;
        LOGFONTW sized = description;
        sized.lfHeight = -points;
        sized.lfEscapement = 0;
        // The CFont has to give up its old font before it takes a new one. A handle returned by an
        // earlier call is invalid from here on.
        m_barFont.DeleteObject();
        m_barFont.CreateFontIndirect(&sized);
    }
    return static_cast<HFONT>(m_barFont.GetSafeHandle());
}

bool CColorMapSelector::DrawBaseImage(CDC& dc, const CRect& rect, int state)
{
    CSkinnedControlRenderer* renderer = m_skinned ? GetStyleRenderer(kButtonKindPush) : nullptr;
    if (renderer == nullptr)
        return false;
    // The state counts from 1 and the renderer's images from 0, so state 1 draws image 0. A state
    // of 0 would wrap to a huge index.
    renderer->DrawState(&dc, rect, static_cast<UINT>(state - 1), true, true, true, true, 255);
    return true;
}

void CColorMapSelector::DrawPushParts(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    // The button has no text or image of its own: the bar stands in their place.
    DrawPushBackground(dc, item, state);
    DrawDropDownArrow(dc, item, state);
    DrawBar(dc, item, state);
    // Comes last because the focus rectangle lies on the edge of the bar, which would otherwise
    // paint over it.
    DrawPushFocus(dc, item, state);
}

void CColorMapSelector::DrawBar(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    const CRect bar = GetBarRect(dc, CRect(item.rcItem));
    const ColorMaps::ColorMap selected = GetSelectedColorMap();
    if (!selected) {
        CRect image = bar;
        // Takes back the last one-pixel inset of GetBarRect. Without a skin nothing is drawn here,
        // and the background drawn before stays visible.
        image.InflateRect(1, 1);
        static_cast<void>(DrawBaseImage(dc, image, state));
        return;
    }
    // A button too small for a bar shows none, not a frame turned inside out.
    if (bar.IsRectEmpty())
        return;
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&bar, &black);
    CRect inner = bar;
    // FrameRect draws its one-pixel line inside the bar, so the colours start one pixel further in
    // to leave the frame whole.
    inner.DeflateRect(1, 1);
    colorbar::PaintColorBar(dc.GetSafeHdc(), inner.left, inner.top, inner.right, inner.bottom, selected,
                            PartnerOf(selected));
    const std::wstring label = GetColorMapLabel(selected);
    if (label.empty() || inner.IsRectEmpty())
        return;
    // Without a font of its own the label is drawn in the one the DC holds.
    const HFONT font = GetBarFont(dc, inner);
    HGDIOBJ previous = font != nullptr ? dc.SelectObject(font) : nullptr;
    colorbar::DrawColorBarLabel(dc.GetSafeHdc(), inner, label, kLabelFormat);
    // The font stays in m_barFont and is deleted there when the size changes, so the DC must not
    // go on holding it.
    if (previous != nullptr)
        dc.SelectObject(previous);
}

void CColorMapSelector::DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int)
{
    // ODS_NOFOCUSRECT is set while Windows hides the keyboard cues; the button then has the focus
    // without showing it.
    if ((item.itemState & ODS_FOCUS) == 0 || (item.itemState & ODS_NOFOCUSRECT) != 0)
        return;
    const CRect bar = GetBarRect(dc, CRect(item.rcItem));
    if (!bar.IsRectEmpty())
        dc.DrawFocusRect(&bar);
}
