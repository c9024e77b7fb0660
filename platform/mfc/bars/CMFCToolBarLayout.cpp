// The toolbar's sizes, layout and painting.
#include "platform/mfc/bars/CMFCToolBar.h"

#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"

#include <algorithm>
#include <cwctype>

namespace {

// The least length along the bar that FinishLayoutSize gives when the mode has LM_STRETCH.
constexpr int kStretchedLength = 32767;
// The gripper's thickness at scale 1.
constexpr int kGripperWidth = 6;

// The font of a bar selected into a DC for the life of the object.
class BarFont {
public:
    // The destructor selects the old font again, so the DC must outlive this object; wherever both
    // are locals, the DC is declared first and therefore destroyed last.
    BarFont(CMFCToolBar& bar, CDC& dc, BOOL horizontal) : m_dc(dc), m_old(bar.SelectDefaultFont(&dc, horizontal)) {}
    ~BarFont() { m_dc.SelectObject(m_old); }
    BarFont(const BarFont&) = delete;
    BarFont& operator=(const BarFont&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_old;
};

// A DC to measure texts with: the bar's client DC, or the screen's before it has a window.
class MeasuringDC : public CDC {
public:
    // GetDC with a null window gives the screen's DC, so sizes can be worked out before the bar is
    // created.
    explicit MeasuringDC(HWND window) : m_window(window) { Attach(::GetDC(window)); }
    // A DC from GetDC has to go back through ReleaseDC with the same window. Detach takes the
    // handle from the base class first, so that CDC's own destructor has nothing left to dispose
    // of.
    ~MeasuringDC() override { ::ReleaseDC(m_window, Detach()); }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

private:
    HWND m_window;
};

}

CSize CMFCToolBar::GetButtonSize() const
{
    return DefaultButtonSize();
}

CSize CMFCToolBar::GetImageSize() const
{
    return m_bLocked ? m_sizeImageLocked : GetImages()->GetImageSize();
}

// Refuses an empty image or a button smaller than its image, and then leaves the bar as it was: an
// image of 16x16 goes with a button of 16x16, but not with one of 15x22. On success GetImageSize
// and GetImagesFor switch to the locked size and images.
BOOL CMFCToolBar::SetLockedSizes(SIZE button, SIZE image)
{
    if (image.cx <= 0 || image.cy <= 0 || button.cx < image.cx || button.cy < image.cy)
        return FALSE;
    m_sizeButtonLocked = button;
    m_sizeImageLocked = image;
    m_ImagesLocked.SetImageSize(image);
    m_bLocked = TRUE;
    return TRUE;
}

// One locked button takes its image from the locked set even when the bar itself is not locked. A
// null button asks about the bar alone.
CMFCToolBarImages* CMFCToolBar::GetImagesFor(const CMFCToolBarButton* button)
{
    if (m_bLocked || (button != nullptr && button->m_bLocked))
        return &m_ImagesLocked;
    return GetImages();
}

CFont& CMFCToolBar::GetDefaultFont()
{
    return GetGlobalData().fontRegular;
}

CFont& CMFCToolBar::GetVerticalFont()
{
    return GetGlobalData().fontVert;
}

HFONT CMFCToolBar::SelectDefaultFont(CDC* dc, BOOL horizontal)
{
    if (dc == nullptr)
        return nullptr;
    return dc->SelectObject(horizontal ? &GetDefaultFont() : &GetVerticalFont());
}

// A bar that is undocked, in a mini frame or without the gripper style gets 0, so callers can add
// the result without a test. Otherwise the width follows the scale, cut to a whole number but at
// least 1: scale 1.5 gives 9, and at 0.1 the 0.6 is cut to 0 and raised to 1.
int CMFCToolBar::GetGripperThickness() const
{
    if ((m_dwStyle & CBRS_GRIPPER) == 0 || !IsDocked() || GetParentMiniFrame(TRUE) != nullptr)
        return 0;
    return std::max(1, static_cast<int>(kGripperWidth * GetGlobalData().GetInterfaceScale()));
}

void CMFCToolBar::CalcInsideRect(CRect& rect, BOOL horizontal) const
{
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
    const int gripper = GetGripperThickness();
    if (horizontal)
        rect.left += gripper;
    else
        rect.top += gripper;
}

// Insets an empty rectangle, whose sides turn negative by exactly what the borders and gripper
// take, and flips the sign. With left and right borders of 2 and a gripper of 6 on a horizontal
// bar, the rectangle runs from 8 to -2, its width is -10 and the result's cx is 10.
CSize CMFCToolBar::InsideRectDifference(BOOL horizontal) const
{
    CRect rect{0, 0, 0, 0};
    CalcInsideRect(rect, horizontal);
    return CSize{-rect.Width(), -rect.Height()};
}

// With labels on, this relies on the height that the last CalcMaxButtonHeight stored, so that has
// to run after buttons or labels change and before rows are placed.
int CMFCToolBar::GetRowHeight() const
{
    const int height = DefaultButtonSize().cy;
    return m_bTextLabels ? std::max(height, m_nMaxBtnHeight) : height;
}

int CMFCToolBar::GetColumnWidth() const
{
    return DefaultButtonSize().cx;
}

int CMFCToolBar::CalcMaxButtonHeight()
{
    MeasuringDC dc(m_hWnd);
    BarFont font(*this, dc, TRUE);
    int tallest = 0;
    for (const auto& button : m_Buttons)
        if (button->IsVisible() && !button->IsSeparator())
            tallest = std::max(tallest, static_cast<int>(button->OnCalculateSize(&dc, DefaultButtonSize(), TRUE).cy));
    m_nMaxBtnHeight = tallest;
    return tallest;
}

void CMFCToolBar::EnableTextLabels(BOOL enable)
{
    m_bTextLabels = enable;
    if (m_hWnd != nullptr)
        AdjustLayout();
}

// Adds up the buttons along the bar and starts a new line after one that carries m_bWrap, so the
// wrap flags must be settled first. With a default size of 24x22, no labels, three buttons 24 wide
// and a wrap on the second, the extent runs 24, 48, then 24 again; longest is 48, lines is 2 and
// the result is 48x44. Borders and gripper are left to CalcLayout.
CSize CMFCToolBar::CalcSize(BOOL vertical)
{
    if (m_Buttons.empty())
        return DefaultButtonSize();
    MeasuringDC dc(m_hWnd);
    BarFont font(*this, dc, !vertical);
    const CSize defaultSize = DefaultButtonSize();
    const int rowHeight = GetRowHeight();
    const int columnWidth = GetColumnWidth();
    int along = 0;     // the running extent of the row (or column)
    int longest = 0;
    int lines = 1;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        CMFCToolBarButton* button = m_Buttons[i].get();
        if (!button->IsVisible() || button->IsHidden())
            continue;
        const CSize size = button->OnCalculateSize(&dc, defaultSize, !vertical);
        along += vertical ? size.cy : size.cx;
        longest = std::max(longest, along);
        // A wrap on the last button opens no new line, as nothing would stand in it.
        if (button->m_bWrap && i + 1 < m_Buttons.size()) {
            along = 0;
            ++lines;
        }
    }
    if (vertical)
        return CSize{std::max(columnWidth * lines, columnWidth), std::max(longest, rowHeight)};
    return CSize{std::max(longest, columnWidth), rowHeight * lines};
}

// Marks the button after which a row breaks and returns the number of rows. At width 100, buttons
// of 40 reach 40 and 80; the third would reach 120, so the second gets the flag and the third
// starts again at 0.
int CMFCToolBar::WrapToolBar(int width, int, CDC* dc, int, int)
{
    MeasuringDC ownDC(m_hWnd);
    CDC* measure = dc != nullptr ? dc : &ownDC;
    BarFont font(*this, *measure, TRUE);
    const CSize defaultSize = DefaultButtonSize();
    int rows = 1;
    int x = 0;
    CMFCToolBarButton* previous = nullptr;
    for (const auto& button : m_Buttons) {
        button->m_bWrap = FALSE;
        if (!button->IsVisible() || button->IsHidden())
            continue;
        const int cx = button->OnCalculateSize(measure, defaultSize, TRUE).cx;
        // The test x > 0 lets a button wider than the whole width stand at the start of a row
        // instead of wrapping an empty one. A separator never starts a row through this test; it
        // runs past the width instead.
        if (x > 0 && x + cx > width && !button->IsSeparator() && previous != nullptr) {
            previous->m_bWrap = TRUE;
            x = 0;
            ++rows;
        }
        x += cx;
        previous = button.get();
    }
    return rows;
}

// Button heights come first, because CalcSize reads them through GetRowHeight. The length is the
// outer one, so the borders come off before wrapping and go back on to the result. A length of 0
// or less, or a vertical bar, clears the wrap flags and gives a single line.
CSize CMFCToolBar::CalcLayout(DWORD mode, int length)
{
    CalcMaxButtonHeight();
    const BOOL horizontal = (mode & LM_HORZ) != 0 ? TRUE : FALSE;
    const CSize borders = InsideRectDifference(horizontal);
    if (horizontal && length > 0)
        WrapToolBar(length - borders.cx);
    else
        for (const auto& button : m_Buttons)
            button->m_bWrap = FALSE;
    return FinishLayoutSize(CalcSize(!horizontal) + borders, mode, horizontal);
}

CSize CMFCToolBar::FinishLayoutSize(CSize size, DWORD mode, BOOL horizontal)
{
    if ((mode & LM_STRETCH) != 0) {
        if (horizontal)
            size.cx = std::max(static_cast<int>(size.cx), kStretchedLength);
        else
            size.cy = std::max(static_cast<int>(size.cy), kStretchedLength);
    }
    size.cx = std::max(0, static_cast<int>(size.cx));
    size.cy = std::max(0, static_cast<int>(size.cy));
    RebuildAccelerationKeys();
    return size;
}

CSize CMFCToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    DWORD mode = horizontal ? LM_HORZ : 0;
    if (stretch)
        mode |= LM_STRETCH;
    // A floating bar wraps to its frame's width; a docked one lies in one row.
    int length = -1;
    if (GetParentMiniFrame(TRUE) != nullptr && m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        length = client.Width();
        mode |= LM_HORZ;
    }
    return CalcLayout(mode, length);
}

// Places the shown buttons in list order by the m_bWrap flags, so wrapping has to be done
// beforehand. A flag takes effect after its own button is placed: the next one goes to the start
// of the next row or column.
void CMFCToolBar::AdjustLocations()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL horizontal = IsHorizontal() || GetParentMiniFrame(TRUE) != nullptr;
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, horizontal);
    MeasuringDC dc(m_hWnd);
    BarFont font(*this, dc, horizontal);
    const CSize defaultSize = DefaultButtonSize();
    const int rowHeight = GetRowHeight();
    const int columnWidth = GetColumnWidth();
    int x = inside.left;
    int y = inside.top;
    for (const auto& button : m_Buttons) {
        // A button placed last time (a rectangle) that is not placed now, or the other way
        // round, is told that it was hidden or shown.
        const bool wasShown = !button->Rect().IsRectEmpty();
        if (!button->IsVisible() || button->IsHidden()) {
            // An empty rectangle marks the button as not placed: the next call reads it as hidden,
            // and DrawButton and DoPaint pass over it.
            button->SetRect(CRect{0, 0, 0, 0});
            if (wasShown)
                button->OnShow(FALSE);
            continue;
        }
        if (!wasShown)
            button->OnShow(TRUE);
        CSize size = button->OnCalculateSize(&dc, defaultSize, horizontal);
        if (horizontal)
            size.cy = rowHeight;
        else if (button->IsSeparator())
            size.cx = columnWidth;
        const CRect rect{x, y, x + size.cx, y + size.cy};
        if (rect != button->Rect()) {
            button->SetRect(rect);
            button->OnMove();
        }
        if (horizontal)
            x += size.cx;
        else
            y += size.cy;
        if (button->m_bWrap) {
            if (horizontal) {
                x = inside.left;
                y += rowHeight;
            } else {
                y = inside.top;
                x += columnWidth;
            }
        }
    }
    UpdateTooltips();
}

BOOL CMFCToolBar::ShowsTextLabels() const
{
    return m_bTextLabels && (IsHorizontal() || GetParentMiniFrame(TRUE) != nullptr) ? TRUE : FALSE;
}

// The order matters: the label flags go in first, then the heights are measured with them, then
// the dock site makes room, and the buttons are placed last, in the client area that results.
void CMFCToolBar::AdjustLayout()
{
    const BOOL labels = ShowsTextLabels();
    for (const auto& button : m_Buttons) {
        button->m_bText = labels && !button->IsSeparator() ? TRUE : FALSE;
        button->m_bTextBelow = TRUE;
    }
    CalcMaxButtonHeight();
    if (m_hWnd == nullptr)
        return;
    if (GetParentDockSite() != nullptr)
        if (CDockingManager* manager = GetDockingManager())
            manager->AdjustDockingLayout();
    AdjustLocations();
    RebuildAccelerationKeys();
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CMFCToolBar::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    AdjustLocations();
    Invalidate();
}

void CMFCToolBar::OnSize(UINT, int cx, int)
{
    // A floating bar wraps its rows to the width its frame gives it.
    if (GetParentMiniFrame(TRUE) != nullptr)
        WrapToolBar(cx - InsideRectDifference(TRUE).cx);
    AdjustLocations();
    Invalidate();
}

// The map holds positions in the button list, so it is out of date once buttons are added,
// removed, reordered, shown or hidden, until this runs again.
void CMFCToolBar::RebuildAccelerationKeys()
{
    m_AcceleratorKeys.clear();
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(i)].get();
        if (button->IsSeparator() || !button->IsVisible())
            continue;
        if (const wchar_t key = button->GetMnemonic(); key != 0)
            m_AcceleratorKeys.emplace(key, i);   // the first button with a key keeps it
    }
}

// The key is raised to upper case before the search, so it finds upper-case entries alone. Returns
// the button's index, or -1.
int CMFCToolBar::FindButtonByMnemonic(wchar_t key) const
{
    const auto found = m_AcceleratorKeys.find(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key))));
    return found == m_AcceleratorKeys.end() ? -1 : found->second;
}

// --- Painting ------------------------------------------------------------------------------------------------

void CMFCToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMemDC buffer(dc, client);
    DoPaint(&buffer.GetDC());
}

void CMFCToolBar::DrawGripper(CDC* dc, const CRect& rectGripper)
{
    CMFCVisualManager::GetInstance()->OnDrawBarGripper(dc, rectGripper, IsHorizontal(), this);
}

void CMFCToolBar::DrawSeparator(CDC* dc, const CRect& rect, BOOL horizontal)
{
    CMFCVisualManager::GetInstance()->OnDrawSeparator(dc, this, rect, horizontal);
}

// Returns FALSE without drawing for a null button or one that has no place. Buttons with locked
// images keep the set they are given, since their image number counts within that set.
BOOL CMFCToolBar::DrawButton(CDC* dc, CMFCToolBarButton* button, CMFCToolBarImages* images, BOOL highlighted,
                             BOOL drawDisabledImages)
{
    if (button == nullptr || button->Rect().IsRectEmpty())
        return FALSE;
    const BOOL horizontal = IsHorizontal() || GetParentMiniFrame(TRUE) != nullptr;
    CMFCToolBarImages* drawn = images;
    BOOL grey = drawDisabledImages;
    // A disabled button takes the disabled set's image when the set has one (already grey).
    if ((button->GetStyle() & TBBS_DISABLED) != 0 && !m_bLocked && !button->m_bLocked &&
        button->GetImage() >= 0 && button->GetImage() < GetDisabledImages()->GetCount()) {
        drawn = GetDisabledImages();
        grey = FALSE;
    }
    button->OnDraw(dc, button->Rect(), drawn, horizontal, FALSE, highlighted, TRUE, grey);
    return TRUE;
}

void CMFCToolBar::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    look->OnFillBarBackground(dc, this, client, client);
    OnFillBackground(dc);
    look->OnDrawBarBorder(dc, this, client);
    if (const int gripper = GetGripperThickness(); gripper > 0) {
        CRect rect = client;
        rect.DeflateRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
        // IsHorizontal alone is enough here, because the gripper's thickness is 0 in a mini frame.
        if (IsHorizontal())
            rect.right = rect.left + gripper;
        else
            rect.bottom = rect.top + gripper;
        DrawGripper(dc, rect);
    }
    const BOOL horizontal = IsHorizontal() || GetParentMiniFrame(TRUE) != nullptr;
    BarFont font(*this, *dc, horizontal);
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(i)].get();
        if (!button->IsVisible() || button->IsHidden() || button->Rect().IsRectEmpty())
            continue;
        if (button->IsSeparator()) {
            DrawSeparator(dc, button->Rect(), horizontal);
            continue;
        }
        // A button held down under the pointer looks pressed.
        const UINT style = button->GetStyle();
        // Both tests are needed: a captured button that is no longer the highlighted one is drawn
        // released. The pressed style is put on for this drawing alone and taken back at once, so
        // the button's stored state does not change.
        const bool held = i == m_iButtonCapture && i == m_iHighlighted;
        if (held)
            button->SetStyle(style | TBBS_PRESSED);
        DrawButton(dc, button, GetImagesFor(button), i == m_iHighlighted ? TRUE : FALSE, TRUE);
        if (held)
            button->SetStyle(style);
    }
}
