// The styled look's top-level frames: their border, caption, caption buttons and title drawn
// from the style, their rounded region and their recorded activation. Where the frame has a
// frame implementation, the parts are laid out by its measures, so that what is painted lies
// exactly where the implementation computed the client area and placed the caption buttons.
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kFrameBorder = StyleImageIndex("MAINWND", "BORDER");
constexpr std::size_t kCaptionBack = StyleImageIndex("MAINWND/CAPTION", "BORDER");
constexpr std::size_t kButtonBack = StyleImageIndex("BARS/TOOLBAR", "BUTTON");

// The frame pictures' state images.
constexpr UINT kActiveImage = 0;
constexpr UINT kInactiveImage = 1;
// The toolbar button picture's states that back a hot and a pressed caption button.
constexpr UINT kHotButtonImage = 0;
constexpr UINT kPressedButtonImage = 1;
// The room left of a title that has no icon before it.
constexpr int kTitleMargin = 4;

// The caption-button glyphs, in the order of the style's glyph list.
enum class CaptionGlyph : int { Close = 0, Maximize = 1, Minimize = 2, Restore = 3 };

enum class ButtonState { Normal, Hot, Pressed };

// Where a frame's parts lie, in window coordinates.
struct FrameLayout {
    CRect window;
    CRect client;
    // The caption inside the border; a maximised window's spans its whole width from its top.
    CRect caption;
    // The caption's rows below the top border, where the icon and the title are centred.
    CRect titleBand;
    CSize button;
    bool maximized = false;
};

// The frame implementation of a docking frame; null for other windows.
const CFrameImpl* FrameImplOf(CWnd& window)
{
    if (window.IsKindOf(&CFrameWndEx::kRuntimeClass))
        return static_cast<CFrameWndEx&>(window).GetFrameImpl();
    if (window.IsKindOf(&CMDIFrameWndEx::kRuntimeClass))
        return static_cast<CMDIFrameWndEx&>(window).GetFrameImpl();
    return nullptr;
}

FrameLayout LayoutOf(CWnd& window, const CMFCVisualManager& manager)
{
    FrameLayout layout;
    CRect screen;
    window.GetWindowRect(&screen);
    layout.window = CRect(0, 0, screen.Width(), screen.Height());
    window.GetClientRect(&layout.client);
    CPoint origin(0, 0);
    window.ClientToScreen(&origin);
    layout.client.OffsetRect(origin.x - screen.left, origin.y - screen.top);
    layout.maximized = IsZoomed(window.GetSafeHwnd()) != FALSE;

    CSize frame(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    CSize button = manager.GetNcBtnSize(FALSE);
    button.cy = std::min<LONG>(button.cy, std::max(0, captionHeight - 2));
    const CFrameImpl* impl = FrameImplOf(window);
    if (impl != nullptr) {
        frame = impl->GetFrameSize();
        captionHeight = impl->GetCaptionHeight();
        button = impl->GetCaptionButtonSize();
    }
    layout.button = button;

    const int width = layout.window.Width();
    layout.caption = layout.maximized ? CRect(0, 0, width, layout.client.top)
                                      : CRect(frame.cx, frame.cy, width - frame.cx, layout.client.top);
    layout.caption.right = std::max(layout.caption.left, layout.caption.right);
    layout.caption.bottom = std::max(layout.caption.top, layout.caption.bottom);
    layout.titleBand = layout.caption;
    layout.titleBand.top = std::clamp<LONG>(layout.client.top - captionHeight, layout.caption.top, layout.caption.bottom);
    return layout;
}

std::optional<CaptionGlyph> GlyphOf(const CMFCCaptionButton& button, HWND window)
{
    switch (static_cast<LRESULT>(button.GetHit())) {
    case HTCLOSE:
        return CaptionGlyph::Close;
    case HTMAXBUTTON:
        return IsZoomed(window) ? CaptionGlyph::Restore : CaptionGlyph::Maximize;
    case HTMINBUTTON:
        return IsIconic(window) ? CaptionGlyph::Restore : CaptionGlyph::Minimize;
    default:
        return std::nullopt;
    }
}

ButtonState StateOf(const CMFCCaptionButton& button)
{
    if (button.m_bPushed && button.m_bFocused)
        return ButtonState::Pressed;
    return button.m_bFocused ? ButtonState::Hot : ButtonState::Normal;
}

// A glyph drawn with lines in `color` when the style has no glyph pictures, in a square of half
// the button's smaller side at its centre.
void DrawPlainGlyph(CDC& dc, const CRect& rect, CaptionGlyph glyph, COLORREF color)
{
    if (glyph == CaptionGlyph::Close) {
        CMenuImages::Draw(&dc, CMenuImages::IdClose, rect, color, 0);
        return;
    }
    const int side = std::max(4, static_cast<int>(std::min(rect.Width(), rect.Height()) / 2));
    const CRect square(CPoint(rect.left + (rect.Width() - side) / 2, rect.top + (rect.Height() - side) / 2),
                       CSize(side, side));
    switch (glyph) {
    case CaptionGlyph::Maximize:
        dc.Draw3dRect(&square, color, color);
        dc.FillSolidRect(square.left, square.top + 1, side, 1, color);
        break;
    case CaptionGlyph::Minimize:
        dc.FillSolidRect(square.left, square.bottom - 2, side, 2, color);
        break;
    case CaptionGlyph::Restore: {
        // The window behind shows its top and right edges above and beside the one in front.
        const int offset = std::max(2, side / 4);
        const CRect front(square.left, square.top + offset, square.right - offset, square.bottom);
        dc.FillSolidRect(square.left + offset, square.top, side - offset, 1, color);
        dc.FillSolidRect(square.right - 1, square.top, 1, side - offset, color);
        dc.Draw3dRect(&front, color, color);
        break;
    }
    case CaptionGlyph::Close:
        break;
    }
}

// The window's small icon, else its big one, else its class's.
HICON CaptionIconOf(HWND window)
{
    if (const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL2, 0)))
        return icon;
    if (const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM)))
        return icon;
    return reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
}

// The caption font a style names (FACENAME, HEIGHT, WEIGHT): the regular font with the style's
// face and, where given, its height and weight. False when the style names no face.
bool CaptionFontDescription(const StyleCaptionFont& style, const CFont& regular, LOGFONTW& description)
{
    if (style.faceName.empty())
        return false;
    description = LOGFONTW{};
    regular.GetLogFont(&description);
    platform::SetFaceName(description, style.faceName);
    if (style.height != 0)
        description.lfHeight = style.height;
    if (style.weight > 0)
        description.lfWeight = style.weight;
    return true;
}

// The rounded top corners of a frame of `size`: a circle of `radius` in each, the rest square.
HRGN RoundedTopRegion(CSize size, int radius)
{
    radius = std::min({radius, static_cast<int>(size.cx / 2), static_cast<int>(size.cy / 2)});
    HRGN region = CreateRectRgn(0, radius, size.cx, size.cy);
    if (radius <= 0)
        return region;
    const auto add = [region](HRGN part) {
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    };
    add(CreateRectRgn(radius, 0, size.cx - radius, radius));
    add(CreateEllipticRgn(0, 0, 2 * radius, 2 * radius));
    add(CreateEllipticRgn(size.cx - 2 * radius, 0, size.cx, 2 * radius));
    return region;
}

}

BOOL CMFCVisualManagerOffice2007::IsOwnerDrawCaption()
{
    return DrawsFrames() ? TRUE : CMFCVisualManagerOffice2003::IsOwnerDrawCaption();
}

CSize CMFCVisualManagerOffice2007::GetSystemBorders(BOOL ribbonPresent) const
{
    const CMFCControlRenderer* border = m_images.Renderer(kFrameBorder);
    if (!DrawsFrames() || border == nullptr || !border->IsValid())
        return CMFCVisualManagerOffice2003::GetSystemBorders(ribbonPresent);
    // The edges the picture draws at its own size: its sides, else its corners.
    const CRect sides = border->GridSizesIn(CRect(CPoint(0, 0), border->GetImageSize())).sides;
    return {std::max(sides.left, sides.right), std::max(sides.top, sides.bottom)};
}

CSize CMFCVisualManagerOffice2007::GetNcBtnSize(BOOL small) const
{
    if (!DrawsFrames())
        return CMFCVisualManagerOffice2003::GetNcBtnSize(small);
    return small ? m_szNcBtnSizeSmall : m_szNcBtnSize;
}

BOOL CMFCVisualManagerOffice2007::OnSetWindowRegion(CWnd* window, CSize size)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr || !DrawsFrames())
        return CMFCVisualManagerOffice2003::OnSetWindowRegion(window, size);
    // A maximised window fills its monitor and has no corners to round. A region changes only
    // with the window's size or state, which repaint the window anyway.
    const HWND handle = window->GetSafeHwnd();
    SetWindowRgn(handle, IsZoomed(handle) ? nullptr : RoundedTopRegion(size, kFrameCornerRadius), FALSE);
    return TRUE;
}

BOOL CMFCVisualManagerOffice2007::OnNcActivate(CWnd* window, BOOL active)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr || !DrawsFrames())
        return CMFCVisualManagerOffice2003::OnNcActivate(window, active);
    const HWND handle = window->GetSafeHwnd();
    BOOL looksActive = active;
    if (!IsWindowEnabled(handle))
        looksActive = FALSE;
    else if (IsStayActive(handle))
        looksActive = TRUE;
    SetWindowActive(handle, looksActive);
    // The region value 1 stands for the whole window.
    SendMessageW(handle, WM_NCPAINT, 1, 0);
    return TRUE;
}

BOOL CMFCVisualManagerOffice2007::OnNcPaint(CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons,
                                            CRect rectRedraw)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr || !DrawsFrames() || (window->GetStyle() & WS_CHILD) != 0)
        return CMFCVisualManagerOffice2003::OnNcPaint(window, captionButtons, rectRedraw);
    CWindowDC windowDc(window);
    if (windowDc.GetSafeHdc() == nullptr)
        return CMFCVisualManagerOffice2003::OnNcPaint(window, captionButtons, rectRedraw);

    const HWND handle = window->GetSafeHwnd();
    const FrameLayout layout = LayoutOf(*window, *this);
    const bool active = IsWindowActive(handle) != FALSE;
    const UINT image = active ? kActiveImage : kInactiveImage;
    if (!rectRedraw.IsRectEmpty())
        windowDc.IntersectClipRect(&rectRedraw);
    windowDc.ExcludeClipRect(&layout.client);
    {
        // Drawn whole, then copied once.
        CMemDC memory(windowDc, layout.window);
        CDC& dc = memory.GetDC();

        // The border; a maximised window shows none, its frame lying beyond the monitor.
        CMFCControlRenderer* border = LoadedRenderer(kFrameBorder);
        if (layout.maximized)
            dc.FillSolidRect(&layout.window, active ? m_clrAppCaptionActiveFinish : m_clrAppCaptionInactiveFinish);
        else if (border != nullptr)
            border->Draw(&dc, layout.window, image);
        else
            dc.FillSolidRect(&layout.window, active ? m_globals.activeCaption : m_globals.inactiveCaption);

        // The caption: its picture, else the gradient from Start at the top to Finish at the bottom.
        if (CMFCControlRenderer* caption = LoadedRenderer(kCaptionBack))
            caption->Draw(&dc, layout.caption, image);
        else if (active)
            CDrawingManager(dc).FillGradient(layout.caption, m_clrAppCaptionActiveFinish, m_clrAppCaptionActiveStart);
        else
            CDrawingManager(dc).FillGradient(layout.caption, m_clrAppCaptionInactiveFinish, m_clrAppCaptionInactiveStart);

        const COLORREF titleColor = active ? m_clrAppCaptionActiveTitleText : m_clrAppCaptionInactiveTitleText;
        CRect title = layout.titleBand;
        title.left += kTitleMargin;
        if (const HICON icon = CaptionIconOf(handle)) {
            // A square cell as high as the caption's rows, the small icon in its centre.
            const CRect cell(layout.titleBand.left, layout.titleBand.top,
                             layout.titleBand.left + layout.titleBand.Height(), layout.titleBand.bottom);
            const CSize iconSize(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
            DrawIconEx(dc.GetSafeHdc(), cell.left + (cell.Width() - iconSize.cx) / 2,
                       cell.top + (cell.Height() - iconSize.cy) / 2, icon, iconSize.cx, iconSize.cy, 0, nullptr,
                       DI_NORMAL);
            title.left = cell.right;
        }

        CMFCToolBarImages* glyphs = LoadedImages(kCaptionGlyphs);
        CMFCControlRenderer* buttonBack = LoadedRenderer(kButtonBack);
        for (const CMFCCaptionButton* button : captionButtons) {
            const std::optional<CaptionGlyph> glyph = button != nullptr ? GlyphOf(*button, handle) : std::nullopt;
            if (!glyph || button->m_bHidden)
                continue;
            const CRect rect(button->m_ptOrg, layout.button);
            title.right = std::min(title.right, rect.left - 1);
            const ButtonState state = StateOf(*button);
            if (state != ButtonState::Normal) {
                const bool pressed = state == ButtonState::Pressed;
                if (buttonBack != nullptr)
                    buttonBack->Draw(&dc, rect, pressed ? kPressedButtonImage : kHotButtonImage);
                else
                    dc.FillSolidRect(&rect, pressed ? m_clrHighlightDn : m_clrHighlight);
            }
            // A picture of fewer glyphs than the buttons need draws those it holds.
            if (glyphs != nullptr && static_cast<int>(*glyph) < glyphs->GetCount()) {
                const CSize size = glyphs->GetImageSize();
                glyphs->Draw(&dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                             static_cast<int>(*glyph));
            } else {
                DrawPlainGlyph(dc, rect, *glyph, titleColor);
            }
        }

        std::wstring text;
        window->GetWindowText(text);
        if (!text.empty() && title.Width() > 0) {
            CFont* font = &GetGlobalData().fontRegular;
            if (LOGFONTW description{}; CaptionFontDescription(m_captionFont, *font, description)) {
                if (m_captionFontMade.GetSafeHandle() == nullptr ||
                    std::memcmp(&description, &m_captionFontMadeFrom, sizeof description) != 0) {
                    m_captionFontMade.DeleteObject();
                    if (m_captionFontMade.CreateFontIndirect(&description))
                        m_captionFontMadeFrom = description;
                }
                if (m_captionFontMade.GetSafeHandle() != nullptr)
                    font = &m_captionFontMade;
            }
            const HFONT previousFont = dc.SelectObject(font);
            dc.SetBkMode(TRANSPARENT);
            const COLORREF previousColor = dc.SetTextColor(titleColor);
            dc.DrawText(text, &title,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                            (m_bCaptionTextCenter ? DT_CENTER : DT_LEFT));
            dc.SetTextColor(previousColor);
            dc.SelectObject(previousFont);
        }
    }
    windowDc.SelectClipRgn(nullptr);
    return TRUE;
}
