/*
 * Replaces the tooltip control's own sizing and painting with a tip made of an icon, a bold label
 * and a description. When the control announces a tip, OnShow measures the contents and sets the
 * window's place and size; WM_PAINT then draws through Paint. Both rely on CalculateSize, which
 * calls the drawing methods in measuring mode and leaves the label and description sizes in
 * members for Paint. The parameters choose between the visual manager's look and explicit colours,
 * with system colours filling the gaps. Balloons add a stem above the box, and this needs extra
 * steps when filling and framing.
 */
#include "platform/mfc/bars/CMFCToolTipCtrl.h"

#include "platform/controls/TooltipControl.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GradientFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/bars/ToolTipPainter.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <array>
#include <iterator>

const CRuntimeClass CMFCToolTipCtrl::kRuntimeClass = CreatableRuntimeClassFor<CMFCToolTipCtrl, CToolTipCtrl>("CMFCToolTipCtrl");

namespace {

const bool g_mfcToolTipCtrlListed = AfxClassInit(&CMFCToolTipCtrl::kRuntimeClass);

// Marks a colour as not set. RGB values keep their top byte zero, so no real colour equals it.
constexpr COLORREF kDefaultColor = static_cast<COLORREF>(-1);
constexpr int kIconGap = 4;

COLORREF Chosen(COLORREF set, int systemIndex)
{
    return set != kDefaultColor ? set : GetSysColor(systemIndex);
}

}

// TTN_SHOW goes to the tooltip's owner window; the reflect entry brings it back to this object.
// The chain to the base map keeps the base class's handlers working.
const MessageMap* CMFCToolTipCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(TTN_SHOW), &CMFCToolTipCtrl::OnShow>(),
    };
    static constexpr MessageMap map{&CToolTipCtrl::GetThisMessageMap, entries};
    return &map;
}

CMFCToolTipCtrl::CMFCToolTipCtrl(const CMFCToolTipInfo* params)
{
    SetParams(params);
}

// Null restores the default parameters. The structure is copied, so the caller's need not outlive
// the call.
void CMFCToolTipCtrl::SetParams(const CMFCToolTipInfo* params)
{
    m_params = params != nullptr ? *params : CMFCToolTipInfo{};
}

void CMFCToolTipCtrl::SetDescription(const std::wstring& description)
{
    m_description = description;
}

bool CMFCToolTipCtrl::ShowsDescription() const
{
    return m_params.m_bDrawDescription && !m_description.empty();
}

// Reads the control's current text, cut to 1023 characters because the buffer also takes the
// terminator. The resize then drops the unused rest, and an empty text gives an empty string.
std::wstring CMFCToolTipCtrl::Label() const
{
    std::wstring text(1024, L'\0');
    text.resize(static_cast<std::size_t>(std::max(::GetWindowTextW(m_hWnd, text.data(), 1024), 0)));
    return text;
}

HFONT CMFCToolTipCtrl::RegularFont() const
{
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // WM_GETFONT answers null while the control uses the system font, so a stock font stands in.
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CMFCToolTipCtrl::LabelFont()
{
    if (!m_params.m_bBoldLabel)
        return RegularFont();
    // The bold font is created on first need and kept for later calls. It differs from the regular
    // font only in weight, and m_boldFont owns it.
    if (!m_boldFont) {
        LOGFONTW description{};
        if (GetObjectW(RegularFont(), sizeof description, &description) != sizeof description)
            return RegularFont();
        description.lfWeight = FW_BOLD;
        m_boldFont.Reset(CreateFontIndirectW(&description));
    }
    return m_boldFont.Get();
}

// The size the icon takes in the layout. Zero means no icon is drawn, because it is absent,
// switched off or unreadable; CalculateSize and Paint both test the width for this.
SIZE CMFCToolTipCtrl::GetIconSize()
{
    const HICON icon = GetIcon();
    if (icon == nullptr || !m_params.m_bDrawIcon)
        return SIZE{0, 0};
    ICONINFO info{};
    SIZE size{0, 0};
    if (GetIconInfo(icon, &info)) {
        BITMAP bitmap{};
        const HBITMAP shown = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
        // An icon without a colour bitmap stacks its two masks in one bitmap of double height, so
        // a 32 by 64 mask means a 32 by 32 icon.
        if (GetObjectW(shown, sizeof bitmap, &bitmap) == sizeof bitmap)
            size = SIZE{bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
        // GetIconInfo creates these bitmaps for the caller; left undeleted, they would leak GDI
        // objects at each measurement.
        DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
    }
    return size;
}

// Returns the label's size, and draws it too unless calcOnly is set. Both passes share the font
// and the single-line format, so the measured size fits what is drawn.
SIZE CMFCToolTipCtrl::OnDrawLabel(CDC* dc, RECT rect, BOOL calcOnly)
{
    const std::wstring label = Label();
    const HGDIOBJ oldFont = dc->SelectObject(LabelFont());
    // DT_CALCRECT rewrites the rectangle it is given, so the measurement works on a copy and rect
    // stays intact for drawing.
    RECT bounds = rect;
    DrawTextW(dc->GetSafeHdc(), label.c_str(), static_cast<int>(label.size()), &bounds,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (!calcOnly)
        DrawTextW(dc->GetSafeHdc(), label.c_str(), static_cast<int>(label.size()), &rect, DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(oldFont);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

SIZE CMFCToolTipCtrl::OnDrawDescription(CDC* dc, RECT rect, BOOL calcOnly)
{
    const HGDIOBJ oldFont = dc->SelectObject(RegularFont());
    // The description wraps at the parameters' width; without one it keeps its own lines.
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    RECT bounds = rect;
    if (m_params.m_nMaxDescrWidth > 0) {
        format |= DT_WORDBREAK;
        // DT_CALCRECT wraps at this right edge and extends the height. With a maximum of 200, a
        // longer text breaks into lines within 200 pixels, unless a single word is wider.
        bounds.right = bounds.left + m_params.m_nMaxDescrWidth;
    }
    DrawTextW(dc->GetSafeHdc(), m_description.c_str(), static_cast<int>(m_description.size()), &bounds,
              format | DT_CALCRECT);
    if (!calcOnly)
        DrawTextW(dc->GetSafeHdc(), m_description.c_str(), static_cast<int>(m_description.size()), &rect, format);
    dc->SelectObject(oldFont);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

BOOL CMFCToolTipCtrl::OnDrawIcon(CDC* dc, RECT rectImage)
{
    const HICON icon = GetIcon();
    if (icon == nullptr)
        return FALSE;
    return DrawIconEx(dc->GetSafeHdc(), rectImage.left, rectImage.top, icon, rectImage.right - rectImage.left,
                      rectImage.bottom - rectImage.top, 0, nullptr, DI_NORMAL);
}

void CMFCToolTipCtrl::OnDrawSeparator(CDC* dc, int x1, int x2, int y)
{
    if (m_params.m_bVislManagerTheme) {
        GetToolTipPainter().OnDrawToolTipSeparator(dc, this, x1, x2, y);
        return;
    }
    // An unset border colour falls back to the shadow colour here, while the line colour from
    // OnFillBackground falls back to the tip text colour.
    const HPEN pen = CreatePen(PS_SOLID, 1, Chosen(m_params.m_clrBorder, COLOR_3DSHADOW));
    const HGDIOBJ oldPen = dc->SelectObject(pen);
    MoveToEx(dc->GetSafeHdc(), x1, y, nullptr);
    LineTo(dc->GetSafeHdc(), x2, y);
    // The pen must leave the device context before it is deleted, since a selected GDI object
    // cannot be freed properly.
    dc->SelectObject(oldPen);
    DeleteObject(pen);
}

// Fills the tip and also hands back the text and line colours that Paint uses for the rest, so it
// has to run before anything else is drawn.
void CMFCToolTipCtrl::OnFillBackground(CDC* dc, RECT rect, COLORREF& textColor, COLORREF& lineColor)
{
    if (m_params.m_bVislManagerTheme) {
        GetToolTipPainter().OnFillToolTip(dc, this, rect, textColor, lineColor);
        return;
    }
    // A gradient needs both of its colours. With only one set, the fill is solid, in m_clrFill or
    // else the system tip colour.
    if (m_params.m_clrFill != kDefaultColor && m_params.m_clrFillGradient != kDefaultColor) {
        // Without an angle of its own the gradient runs from top to bottom.
        const int angle = m_params.m_nGradientAngle >= 0 ? m_params.m_nGradientAngle : 90;
        FillLinearGradient(dc->GetSafeHdc(), rect, m_params.m_clrFill, m_params.m_clrFillGradient, angle);
    } else {
        const HBRUSH fill = CreateSolidBrush(Chosen(m_params.m_clrFill, COLOR_INFOBK));
        FillRect(dc->GetSafeHdc(), &rect, fill);
        DeleteObject(fill);
    }
    textColor = Chosen(m_params.m_clrText, COLOR_INFOTEXT);
    lineColor = Chosen(m_params.m_clrBorder, COLOR_INFOTEXT);
}

void CMFCToolTipCtrl::OnDrawBorder(CDC* dc, RECT rect, COLORREF lineColor)
{
    GetToolTipPainter().OnDrawToolTipBorder(dc, this, rect, lineColor);
}

// Computes the window size for the current contents and stores the text sizes that Paint lays out
// by. The icon stands beside the text, so widths add up and the taller of the two sets the height.
// Label 80 by 13, description 120 by 26 and icon 16 by 16 give a width of 120 + 20 plus two
// margins, and a height of 13 + 26 plus four margins, plus the stem for a balloon.
SIZE CMFCToolTipCtrl::CalculateSize()
{
    CDC dc;
    const HDC screen = GetDC(m_hWnd);
    dc.Attach(screen);
    const RECT unbounded{0, 0, 0, 0};
    m_labelSize = OnDrawLabel(&dc, unbounded, TRUE);
    m_descriptionSize = ShowsDescription() ? OnDrawDescription(&dc, unbounded, TRUE) : SIZE{0, 0};
    // The handle is only borrowed from GetDC, so it is detached before being released and the CDC
    // does not end up owning it.
    dc.Detach();
    ReleaseDC(m_hWnd, screen);
    const SIZE icon = GetIconSize();
    int textWidth = std::max(m_labelSize.cx, m_descriptionSize.cx);
    int textHeight = m_labelSize.cy;
    if (ShowsDescription())
        textHeight += 2 * kMargin + m_descriptionSize.cy;
    const int iconWidth = icon.cx > 0 ? icon.cx + kIconGap : 0;
    const int stem = IsBalloon() ? platform::kBalloonStemHeight : 0;
    return SIZE{textWidth + iconWidth + 2 * kMargin, std::max<int>(textHeight, icon.cy) + 2 * kMargin + stem};
}

// The fill covered the whole window rectangle. This takes the strip above the box, cuts the stem's
// triangle out of it and paints what remains in the window colour.
void CMFCToolTipCtrl::ClearBesideBalloonStem(CDC& dc, const RECT& window)
{
    // Windows are rectangles: beside the stem the window colour shows, as on the tooltip
    // control's balloons.
    const RECT box = platform::BalloonBox(window);
    const HRGN band = CreateRectRgn(window.left, window.top, window.right, box.top);
    const std::array<POINT, 3> stem = platform::BalloonStem(window);
    const HRGN inside = CreatePolygonRgn(stem.data(), static_cast<int>(stem.size()), ALTERNATE);
    CombineRgn(band, band, inside, RGN_DIFF);
    FillRgn(dc.GetSafeHdc(), band, GetSysColorBrush(COLOR_WINDOW));
    DeleteObject(inside);
    DeleteObject(band);
}

void CMFCToolTipCtrl::DrawBalloonStemOutline(CDC& dc, const RECT& window, COLORREF lineColor)
{
    // The stem's two free sides; its base is the open joint in the box's frame.
    const std::array<POINT, 3> stem = platform::BalloonStem(window);
    // Starting at the third corner draws the sides 2 to 0 and 0 to 1. The side between corners 1
    // and 2 is the base and gets no line.
    const POINT sides[] = {stem[2], stem[0], stem[1]};
    const HPEN pen = CreatePen(PS_SOLID, 1, lineColor);
    const HGDIOBJ oldPen = dc.SelectObject(pen);
    Polyline(dc.GetSafeHdc(), sides, static_cast<int>(std::size(sides)));
    dc.SelectObject(oldPen);
    DeleteObject(pen);
}

// Draws back to front: fill, icon, label, separator and description, and the frame last. The x
// position moves right past the icon, the y position down past each text.
void CMFCToolTipCtrl::Paint(CDC& dc)
{
    RECT window{};
    ::GetClientRect(m_hWnd, &window);
    // A balloon's contents and frame take the box below its stem.
    const RECT client = IsBalloon() ? platform::BalloonBox(window) : window;
    // Called for the sizes it stores, not its result: the label and description may have changed
    // since the window was last measured.
    CalculateSize();
    COLORREF textColor = GetSysColor(COLOR_INFOTEXT);
    COLORREF lineColor = textColor;
    // A balloon is filled as one shape, stem and box together.
    OnFillBackground(&dc, IsBalloon() ? window : client, textColor, lineColor);
    if (IsBalloon())
        ClearBesideBalloonStem(dc, window);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColor);

    int left = client.left + kMargin;
    const SIZE icon = GetIconSize();
    if (icon.cx > 0) {
        OnDrawIcon(&dc, RECT{left, client.top + kMargin, left + icon.cx, client.top + kMargin + icon.cy});
        // The text starts after the icon and its gap; a 16 pixel icon moves it 20 pixels to the
        // right.
        left += icon.cx + kIconGap;
    }
    int top = client.top + kMargin;
    OnDrawLabel(&dc, RECT{left, top, client.right - kMargin, top + m_labelSize.cy}, FALSE);
    top += m_labelSize.cy;
    if (ShowsDescription()) {
        if (m_params.m_bDrawSeparator)
            OnDrawSeparator(&dc, left, client.right - kMargin, top + kMargin);
        // The two margins match those CalculateSize added between label and description, and the
        // separator runs in the middle of them. Change both places together.
        top += 2 * kMargin;
        OnDrawDescription(&dc, RECT{left, top, client.right - kMargin, top + m_descriptionSize.cy}, FALSE);
    }
    if (!IsBalloon()) {
        OnDrawBorder(&dc, client, lineColor);
        return;
    }
    // The box's frame stays open where the stem joins it.
    const RECT joint = platform::BalloonStemJoint(window);
    // With the joint clipped out, the border routine can draw a full rectangle and still leave the
    // gap. The clip has to be lifted again before the stem's outline, whose ends meet the box
    // there.
    ExcludeClipRect(dc.GetSafeHdc(), joint.left, joint.top, joint.right, joint.bottom);
    OnDrawBorder(&dc, client, lineColor);
    SelectClipRgn(dc.GetSafeHdc(), nullptr);
    DrawBalloonStemOutline(dc, window, lineColor);
}

// Sizes and places the window just before it appears. A location set beforehand is used as it is;
// otherwise the control's own position is adjusted and kept on the monitor. Returning TRUE tells
// the control that the position is settled, so it does not apply its own.
void CMFCToolTipCtrl::OnShow(NMHDR*, LRESULT* result)
{
    const SIZE size = CalculateSize();
    RECT bounds{};
    ::GetWindowRect(m_hWnd, &bounds);
    POINT place = m_location.value_or(POINT{bounds.left, bounds.top});
    if (!m_location) {
        // The control put the tip's top-left at the pointer or tracked point; a balloon's stem
        // points there instead, except for a tool placed exactly.
        TOOLINFOW current{};
        current.cbSize = sizeof current;
        const bool exact = SendMessage(TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)) != 0 &&
                           (current.uFlags & TTF_ABSOLUTE) != 0;
        if (IsBalloon() && !exact)
            place.x -= platform::kBalloonStemOffset;
        // Where the control put it, kept on the work area at the new size.
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTONEAREST), &info)) {
            // The upper limit is applied first and the work area's left edge last, so a tip wider
            // than the work area still shows its start. With a work area from 0 to 1920, a 300
            // wide tip at 1800 moves to 1620.
            place.x = std::max<int>(info.rcWork.left, std::min<int>(place.x, info.rcWork.right - size.cx));
            place.y = std::max<int>(info.rcWork.top, std::min<int>(place.y, info.rcWork.bottom - size.cy));
        }
    }
    // A preset location serves one showing; the next tip follows the control's position again
    // unless a new one is set.
    m_location.reset();
    ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
    *result = TRUE;
}

LRESULT CMFCToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Paint covers the whole client area, so erasing first would only cause flicker.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT. The message is not passed to the base class, whose drawing would cover this
        // one.
        const HDC target = BeginPaint(m_hWnd, &paint);
        CDC dc;
        dc.Attach(target);
        Paint(dc);
        // The handle belongs to the BeginPaint and EndPaint pair, so the CDC gives it up before
        // EndPaint takes it back.
        dc.Detach();
        EndPaint(m_hWnd, &paint);
        return 0;
    }
    default:
        return CToolTipCtrl::WindowProc(message, wParam, lParam);
    }
}
