// The button's look: the choice of its styles, its layout, and the drawing of every kind, skinned
// from the styles or classic with the frame controls when no style loads.
#include "ui/controls/CButtonEx.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/SystemMetrics.h"
#include "ui/controls/ArgbColor.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <algorithm>

namespace {

// The ground behind a greyed icon. DrawPushImage leaves out pixels that still have exactly this
// colour, so it stands for "transparent" there.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The separator of a split button when the style gives no palette for the state.
constexpr COLORREF kDefaultSeparator = RGB(0xAA, 0xAA, 0xAA);
// Measuring and drawing a caption share these flags, so the text fills the rectangle that
// LayOutGroupBox made for it.
constexpr UINT kGroupCaptionFormat = DT_NOCLIP | DT_SINGLELINE;

// The parameter set of a surface colour: key 0, or nothing without a surface.
SkinnedParameterSet SurfaceParameters(COLORREF surface)
{
    SkinnedParameterSet parameters;
    if (surface != kNoControlColor)
        parameters.emplace(WORD{0}, surface);
    return parameters;
}

// A renderer can be there and still have nothing to draw with. Callers treat that like a null one
// and go on with the classic drawing.
bool HoldsBitmaps(const CSkinnedControlRenderer* renderer)
{
    return renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() > 0;
}

// The distance from the button's edge to the focus rectangle. RecomputeLayout starts the content
// from the same inset, so text and image stay inside that rectangle. The horizontal metrics serve
// both directions.
int EdgeAndFocusInset()
{
    return ScaledPixels(GetSystemMetrics(SM_CXEDGE)) + ScaledPixels(GetSystemMetrics(SM_CXFOCUSBORDER));
}

// A one-pixel line from (x1, y1) down to, not including, (x2, y2).
void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    CPen pen(PS_SOLID, 1, color);
    HPEN previous = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    // The pen must leave the DC before it goes out of scope, because GDI does not delete a pen
    // that is still selected.
    dc.SelectObject(static_cast<HGDIOBJ>(previous));
}

}

bool CButtonEx::IsSplitType() const
{
    return m_buttonType == BS_SPLITBUTTON;
}

// Goes by the stored type alone, so a check box or radio button with BS_PUSHLIKE does not repeat
// although it is drawn as a push button.
bool CButtonEx::RepeatsWhenHeld() const
{
    return m_buttonType == BS_PUSHBUTTON || m_buttonType == BS_USERBUTTON || m_buttonType == BS_PUSHBOX ||
           m_buttonType == BS_OWNERDRAW || m_buttonType == BS_SPLITBUTTON;
}

// Before the window exists its style cannot be asked, so the stored type decides alone. With a
// window, BS_PUSHLIKE turns the group type into something drawn as a push button.
bool CButtonEx::IsGroupBox() const
{
    return m_buttonType == BS_GROUPBOX && (m_hWnd == nullptr || (GetStyle() & BS_PUSHLIKE) == 0);
}

// The layout, the drop-down rectangle and the focus rectangle all take the width from here, so an
// override moves them together.
int CButtonEx::GetDropDownWidth()
{
    return ScaledPixels(GetSystemMetrics(SM_CXVSCROLL));
}

CRect CButtonEx::DropDownRect(const CRect& button)
{
    CRect part = button;
    // A button narrower than the drop-down part becomes drop-down part as a whole: with left 0,
    // right 10 and a width of 17, the part starts at 0 and not at -7.
    part.left = std::max(button.left, button.right - GetDropDownWidth());
    return part;
}

// GetKindAndState reads the flags through this overridable, so a derived class can show another
// check or pushed state without touching the stored bits.
DWORD CButtonEx::GetButtonFlags()
{
    return m_stateFlags;
}

int CButtonEx::ClassicBoxSize() const
{
    // Twelve and a half pixels per unit of scale, rounded by the added 1 and the cut to int: scale
    // 1 gives 13, 1.5 gives 19 and 2 gives 25.
    return static_cast<int>((25 * GetGlobalData().GetInterfaceScale() + 1) / 2);
}

int CButtonEx::KindOfStoredType() const
{
    switch (m_buttonType) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX:
    case BS_SPLITBUTTON:
    case BS_DEFSPLITBUTTON:
        return kButtonKindPush;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return kButtonKindRadio;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return kButtonKindCheck;
    default:
        // Group boxes, owner-drawn and types the button does not know.
        return kButtonKindOther;
    }
}

// States count from 1, and the renderers are given the state less 1. A push button has 1 normal, 2
// hot, 3 pressed, 4 disabled and 5 focused or default. Check boxes and radio buttons have four
// looks per check value: 1 to 4 unchecked, 5 to 8 checked, 9 to 12 indeterminate. A kind of
// kButtonKindOther gets the push states.
void CButtonEx::GetKindAndState(int& kind, int& state)
{
    const DWORD style = m_hWnd != nullptr ? GetStyle() : 0;
    kind = KindOfStoredType();
    if ((style & BS_PUSHLIKE) != 0)
        kind = kButtonKindPush;
    const DWORD flags = GetButtonFlags();
    const bool disabled = (style & WS_DISABLED) != 0;
    const bool pushed = (flags & kButtonPushed) != 0;
    // A running mouse press counts as hot too, so the button keeps the hot look when the pushed
    // bit is off while the press bit is still set.
    const bool hot = (flags & (kButtonHot | kButtonMousePress)) != 0;
    if (kind == kButtonKindRadio || kind == kButtonKindCheck) {
        const DWORD check = flags & kButtonCheckMask;
        int base = 0;
        // A radio button has no third look, so for it any non-zero check value means checked and
        // its state stays at 8 or below.
        if (check == BST_CHECKED || (kind == kButtonKindRadio && check != 0))
            base = 4;
        else if (check != 0)
            // Indeterminate, and the stored value 3 with it: it has no look of its own.
            base = 8;
        // A checked box under the mouse gives 4 + 2 = 6, and a disabled indeterminate one 8 + 4 =
        // 12. Disabled wins over pushed, and pushed over hot.
        state = base + (disabled ? 4 : pushed ? 3 : hot ? 2 : 1);
        return;
    }
    // The order of the tests is the precedence. A checked push-like button keeps the pressed look
    // even under the mouse, and focus or default show only when nothing stronger applies. With the
    // drop-down arrow switched on, state 5 is not used at all. m_pushCapable limits the default
    // look but not the focused one.
    if (disabled)
        state = 4;
    else if ((flags & kButtonCheckMask) == BST_CHECKED || pushed)
        state = 3;
    else if (hot)
        state = 2;
    else if (!m_showDropDownArrow &&
             ((flags & kButtonFocused) != 0 || ((flags & kButtonDrawDefault) != 0 && m_pushCapable != 0)))
        state = 5;
    else
        state = 1;
}

void CButtonEx::DropRenderers()
{
    m_checkBoxRenderer = nullptr;
    m_radioButtonRenderer = nullptr;
    m_pushButtonRenderer = nullptr;
}

// Looks a renderer up once per kind and remembers it. A kind that is neither check box nor radio
// button, kButtonKindOther included, uses the push style.
CSkinnedControlRenderer* CButtonEx::GetStyleRenderer(int kind)
{
    bool accent = false;
    const COLORREF surface = GetControlSurfaceColor(this, accent);
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    const CRuntimeClass* owner = manager != nullptr ? manager->GetRuntimeClass() : nullptr;
    // All three renderers depend on the visual manager's class and on the surface colour, so a
    // change in either drops them together and the lookup below starts afresh.
    if (owner != m_rendererOwner || surface != m_rendererSurfaceColor) {
        DropRenderers();
        m_rendererOwner = owner;
        m_rendererSurfaceColor = surface;
    }
    // A reference to the member itself, so that the assignment further down fills the cache and
    // not a local copy.
    CSkinnedControlRenderer*& slot = kind == kButtonKindCheck   ? m_checkBoxRenderer
                                     : kind == kButtonKindRadio ? m_radioButtonRenderer
                                                                : m_pushButtonRenderer;
    // A remembered renderer without bitmaps is not looked up again: the answer stays null until
    // DropRenderers runs. An empty slot is looked up at each call.
    if (slot != nullptr)
        return HoldsBitmaps(slot) ? slot : nullptr;
    // The dark look wins over the accent. The interface scale enters the names of check boxes and
    // radio buttons, while the push style has one name for every scale.
    const std::wstring_view colour = IsDarkLook(this) ? L"BW" : accent ? L"ORANGE" : L"BLUE";
    const double scale = GetGlobalData().GetInterfaceScale();
    std::wstring name;
    if (kind == kButtonKindCheck)
        name = JoinStyleName({L"CHECK_BOX_THRESHOLD", colour, GlyphSizeOf(scale)});
    else if (kind == kButtonKindRadio)
        name = JoinStyleName({L"RADIO_BUTTON_THRESHOLD", colour, GlyphSizeOf(scale)});
    else
        name = JoinStyleName({L"BUTTON_THRESHOLD", colour});
    slot = GetSkinnedControlRenderer(name.c_str(), SurfaceParameters(surface));
    return HoldsBitmaps(slot) ? slot : nullptr;
}

CSkinnedControlRenderer* CButtonEx::SkinnedRenderer(int kind)
{
    return m_skinned ? GetStyleRenderer(kind) : nullptr;
}

// The DC is only borrowed from the item. Each path after Attach must Detach it, or the destructor
// of the local CDC would delete a DC that belongs to the caller.
void CButtonEx::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->hDC == nullptr)
        return;
    CDC dc;
    dc.Attach(item->hDC);
    // A group box is drawn straight onto the DC, without a buffer over its whole rectangle, since
    // other controls stand inside it.
    if (IsGroupBox()) {
        DrawGroupItem(dc, *item);
        dc.Detach();
        return;
    }
    int kind = 0;
    int state = 0;
    GetKindAndState(kind, state);
    const CRect rect(item->rcItem);
    {
        // CMemDC copies its buffer to the screen when it is destroyed. The inner block makes that
        // happen before the Detach below, while the DC is still attached.
        CMemDC memory(dc, rect);
        CDC& target = memory.GetDC();
        // The buffer starts as what the DC shows, so that parts the button leaves alone (the
        // corners of a rounded frame, the space beside a check box) keep the parent's pixels.
        if (memory.IsMemDC())
            target.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dc, rect.left, rect.top, SRCCOPY);
        // The drawing methods receive both a CDC and an item, so the item's hDC is pointed at the
        // buffer too. The rectangle stays as it is, because the buffer uses the same coordinates.
        DRAWITEMSTRUCT buffered = *item;
        buffered.hDC = target.GetSafeHdc();
        if (kind == kButtonKindRadio || kind == kButtonKindCheck)
            DrawCheckOrRadioItem(target, buffered);
        else
            DrawPushItem(target, buffered);
    }
    dc.Detach();
}

void CButtonEx::DrawCheckOrRadioItem(CDC& dc, const DRAWITEMSTRUCT& item)
{
    DrawCheckOrRadio(dc, item);
}

void CButtonEx::DrawGroupItem(CDC& dc, const DRAWITEMSTRUCT& item)
{
    DrawGroupBox(dc, CRect(item.rcItem));
}

// Prepares what the parts need: the layout, if it is out of date, and the state. It must run
// before DrawPushParts, whose text and image methods only read the stored rectangles.
void CButtonEx::DrawPushItem(CDC& dc, const DRAWITEMSTRUCT& item)
{
    const bool besideText = m_imageTextLayout == 1 || m_imageTextLayout == 3;
    const bool hasImage = m_images != nullptr || (m_showIcon && m_icon != nullptr);
    // With the image beside the text, the width reserved for the text is worked out once, while
    // m_minTextWidth is still -1. The first layout supplies the image's real size for it.
    if (hasImage && besideText && m_minTextWidth == -1) {
        RecomputeLayout();
        const int contentWidth = m_contentRect.Width();
        const int contentHeight = m_contentRect.Height();
        const int imageWidth = m_imageRect.Width();
        const int imageHeight = m_imageRect.Height();
        int width = contentWidth - imageWidth;
        const int excess = std::max(imageWidth - contentWidth, imageHeight - contentHeight);
        // An image larger than the content in one direction gives half of the excess back to the
        // text. Content of 100 by 20 and an image of 24 by 24 give 100 - 24 = 76, an excess of 4,
        // and so 78.
        if (excess > 0)
            width += excess / 2;
        m_minTextWidth = std::max(width, 0);
        // The layout just made did not know the new width, so it is made again right below.
        m_layoutDirty = true;
    }
    if (m_layoutDirty)
        RecomputeLayout();
    // GetKindAndState reads the flags and not the item, so the item's focus and default bits are
    // lent to the flags for this drawing. Only these two bits are put back afterwards; other flags
    // that change meanwhile keep their new value.
    const DWORD saved = m_stateFlags & (kButtonFocused | kButtonDrawDefault);
    if ((item.itemState & ODS_FOCUS) != 0)
        m_stateFlags |= kButtonFocused;
    if ((item.itemState & ODS_DEFAULT) != 0)
        m_stateFlags |= kButtonDrawDefault;
    int kind = 0;
    int state = 0;
    GetKindAndState(kind, state);
    DrawPushParts(dc, item, state);
    m_stateFlags = (m_stateFlags & ~(kButtonFocused | kButtonDrawDefault)) | saved;
}

// The background covers the whole rectangle and must come first. The focus rectangle comes last
// because it inverts what is already there.
void CButtonEx::DrawPushParts(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    DrawPushBackground(dc, item, state);
    DrawPushText(dc, item, state);
    DrawPushImage(dc, item, state);
    DrawDropDownArrow(dc, item, state);
    DrawPushFocus(dc, item, state);
}

void CButtonEx::DrawPushBackground(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    const CRect client(item.rcItem);
    CSkinnedControlRenderer* renderer = SkinnedRenderer(kButtonKindPush);
    if (renderer != nullptr) {
        // The ground is laid before the style's image, so that places the image leaves open show
        // the owner's background. Background mode 1 passes over the brush and goes straight to the
        // parent's background.
        HBRUSH brush = m_backgroundMode != 1 ? GetControlBackgroundBrush(this) : nullptr;
        if (brush != nullptr)
            ::FillRect(dc.GetSafeHdc(), &client, brush);
        else
            GetGlobalData().DrawParentBackground(this, &dc);
        renderer->DrawState(&dc, client, static_cast<UINT>(state - 1), true, true, true, true, 255);
        // While only the drop-down part is pressed, the button keeps its own look and image 2, the
        // pressed one (state 3 less 1), is drawn over that part.
        if (IsSplitType() && (m_stateFlags & kButtonDropDownPressed) != 0) {
            renderer->DrawState(&dc, DropDownRect(client), 2, false, true, true, true, 255);
        }
        return;
    }
    CRect frame = client;
    // State 5 draws the frame one border smaller, which leaves room for the black outline that
    // follows when the item has the focus.
    if (state == 5)
        frame.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    ::DrawFrameControl(dc.GetSafeHdc(), &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (state == 3 ? DFCS_PUSHED : 0));
    if ((item.itemState & ODS_FOCUS) != 0) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&client, &black);
        if (state == 3) {
            CRect inner = client;
            inner.DeflateRect(1, 1);
            CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
            dc.FrameRect(&inner, &shadow);
        }
    }
}

// Draws with the rectangle and format RecomputeLayout left behind, and must use the same font as
// it did, or the text would no longer fit its measured place. Skinned text stays where it is when
// pressed; classic text moves with the button.
void CButtonEx::DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    if (m_text.empty())
        return;
    const bool skinned = SkinnedRenderer(kButtonKindPush) != nullptr;
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ previousFont = dc.SelectObject(DrawingFont());
    CRect rect = m_textRect;
    if (skinned) {
        dc.SetTextColor(GetControlStateColor(this, state, m_textColor, m_disabledTextColor));
        dc.DrawText(m_text, &rect, m_textFormat | DT_END_ELLIPSIS);
    } else if (state == 4) {
        // Embossed: the light copy one pixel down and right, the grey text over it.
        CRect light = rect;
        light.OffsetRect(1, 1);
        dc.SetTextColor(GetSysColor(COLOR_3DHILIGHT));
        dc.DrawText(m_text, &light, m_textFormat);
        dc.SetTextColor(GetControlStateColor(this, state, m_textColor, m_disabledTextColor));
        dc.DrawText(m_text, &rect, m_textFormat);
    } else {
        // Both tests are needed: a checked push-like button is in state 3 without ODS_SELECTED.
        if (state == 3 || (item.itemState & ODS_SELECTED) != 0)
            rect.OffsetRect(1, 1);
        dc.SetTextColor(GetControlStateColor(this, state, m_textColor, m_disabledTextColor));
        dc.DrawText(m_text, &rect, m_textFormat | (state == 3 ? 0 : DT_END_ELLIPSIS));
    }
    dc.SelectObject(previousFont);
    dc.SetBkMode(previousMode);
}

// The image strip has precedence over the icon. It carries its own grey image at index 0, so only
// an icon has to be greyed here at drawing time.
void CButtonEx::DrawPushImage(CDC& dc, const DRAWITEMSTRUCT& item, int)
{
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool classic = SkinnedRenderer(kButtonKindPush) == nullptr;
    CPoint at = m_iconPosition;
    if (classic && (item.itemState & ODS_SELECTED) != 0)
        at.Offset(1, 1);
    if (m_images != nullptr) {
        m_images->Draw(&dc, at.x, at.y, disabled ? 0 : 1);
        return;
    }
    if (!m_showIcon || m_icon == nullptr)
        return;
    // The laid-out width comes first, because RecomputeLayout may have made the icon smaller than
    // its draw size. Without it the draw size counts, and an automatic one (-1) gives way to the
    // minimum size.
    const int size = m_imageRect.Width() > 0 ? m_imageRect.Width() : std::max(m_iconDrawSize, m_minIconSize);
    if (!disabled) {
        DrawIconEx(dc.GetSafeHdc(), at.x, at.y, m_icon, size, size, 0, nullptr, DI_NORMAL);
        return;
    }
    // Greyed on a magenta ground, which stays behind when the result is copied.
    CDC grey;
    if (!grey.CreateCompatibleDC(&dc))
        return;
    // The negative height makes the rows run from top to bottom, so pixel (x, y) is at y * size +
    // x: for size 16, pixel (3, 2) is element 35.
    const BITMAPINFO info = platform::DibInfo(size, -size, 32);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr)
        return;
    if (bits == nullptr) {
        DeleteObject(section);
        return;
    }
    HGDIOBJ previous = grey.SelectObject(section);
    const CRect area(0, 0, size, size);
    // The transparent parts of the icon leave this ground untouched, and GrayRect is told to pass
    // over the same colour, so it can still be recognised in the copy loop.
    grey.FillSolidRect(&area, kMagenta);
    DrawIconEx(grey.GetSafeHdc(), 0, 0, m_icon, size, size, 0, nullptr, DI_NORMAL);
    CDrawingManager(grey).GrayRect(area, 0, kMagenta);
    // GDI may hold drawing calls back in a batch. They must be finished before the section's
    // memory is read directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const COLORREF color = ColorOfArgb(
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)]);
            // The pixel is turned into a COLORREF before the comparison, since a 32-bit DIB keeps
            // red and blue the other way round. Ground pixels are skipped, so the button's
            // background stays visible around the icon.
            if (color != kMagenta)
                ::SetPixel(dc.GetSafeHdc(), at.x + x, at.y + y, color);
        }
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    grey.SelectObject(previous);
    DeleteObject(section);
}

// Works with two states. The one passed in picks the skinned arrow and the separator's palette;
// the one from the item's flags colours the classic arrow and decides on the classic separator.
void CButtonEx::DrawDropDownArrow(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    if (!m_showDropDownArrow && !IsSplitType())
        return;
    const int colourState = (item.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0 ? 4
                            : (item.itemState & ODS_HOTLIGHT) != 0              ? 2
                                                                                : 1;
    const CRect client(item.rcItem);
    CRect area = DropDownRect(client);
    // Kept for the separator. The area's left edge is not inset below, while its other three sides
    // are.
    const int partLeft = area.left;
    area.top += 2;
    area.right -= 2;
    area.bottom -= 2;
    const bool dark = IsDarkLook(this);
    CSkinnedControlRenderer* arrow = nullptr;
    // The arrow has a style of its own. When that one does not load, the arrow falls back to the
    // Marlett font even if the button itself is skinned.
    if (m_skinned) {
        const std::wstring name =
            JoinStyleName({m_arrowPointsDown ? L"COMBOBOX_ARROW_DOWN_THRESHOLD" : L"COMBOBOX_ARROW_RIGHT_THRESHOLD",
                           dark ? L"BW" : L"", ScaleSuffixOf(GetGlobalData().GetInterfaceScale())});
        arrow = GetSkinnedControlRenderer(name.c_str(), ChooseSkinnedStyle(this).parameters);
        if (!HoldsBitmaps(arrow))
            arrow = nullptr;
    }
    if (arrow != nullptr) {
        // The four arrow images start at 4: normal 4, hot 5, pressed 6, disabled 7. State 5,
        // focused or default, uses the normal arrow.
        const UINT frame = state == 2 ? 5 : state == 3 ? 6 : state == 4 ? 7 : 4;
        const CSize size = arrow->GetImageSize();
        const CPoint origin(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2);
        arrow->DrawState(&dc, CRect(origin, size), frame, true, true, true, true, 255);
    } else {
        const int previousMode = dc.SetBkMode(TRANSPARENT);
        HGDIOBJ previousFont = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontMarlett.GetSafeHandle()));
        dc.SetTextColor(GetControlStateColor(this, colourState, m_textColor, m_disabledTextColor));
        CRect glyph = area;
        // In the Marlett font the character 6 is the arrow pointing down and 4 the one pointing
        // right.
        dc.DrawText(m_arrowPointsDown ? L"6" : L"4", 1, &glyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(previousFont);
        dc.SetBkMode(previousMode);
    }
    // A plain button with an arrow is a single area and ends here; only a split button shows a
    // line between its two parts.
    if (!IsSplitType())
        return;
    const int top = client.top + 2;
    const int bottom = client.bottom - 2;
    CSkinnedControlRenderer* push = SkinnedRenderer(kButtonKindPush);
    if (push != nullptr) {
        COLORREF separator = kDefaultSeparator;
        const auto& palettes = push->Palettes();
        // The palettes are keyed like the images, by the state less 1. Entry 255 supplies the
        // line's colour, and a state without a palette keeps the default grey.
        const auto found = palettes.find(static_cast<WORD>(state - 1));
        if (found != palettes.end())
            separator = ColorOfArgb(found->second[255]);
        DrawLine(dc, partLeft, top, partLeft, bottom, separator);
    } else {
        if (colourState != 4)
            DrawLine(dc, partLeft, top, partLeft, bottom, GetSysColor(COLOR_GRAYTEXT));
        DrawLine(dc, partLeft + 1, top, partLeft + 1, bottom, GetSysColor(COLOR_BTNTEXT));
    }
}

void CButtonEx::DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int)
{
    if ((item.itemState & ODS_FOCUS) == 0 || (item.itemState & ODS_NOFOCUSRECT) != 0)
        return;
    CRect rect(item.rcItem);
    const int inset = EdgeAndFocusInset();
    rect.DeflateRect(inset, inset);
    // The focus rectangle stays clear of the drop-down part. For a button from 0 to 100 with an
    // inset of 3 and a width of 17, it ends at 97 - 16 = 81, and the part starts at 83.
    if (m_showDropDownArrow || IsSplitType())
        rect.right -= GetDropDownWidth() - 1;
    // On a very small button the insets turn the rectangle inside out, and then nothing is drawn.
    if (rect.right > rect.left && rect.bottom > rect.top)
        dc.DrawFocusRect(&rect);
}

// Works its layout out at each drawing from the window's style and does not use the rectangles of
// RecomputeLayout, which belong to the push look.
void CButtonEx::DrawCheckOrRadio(CDC& dc, const DRAWITEMSTRUCT& item)
{
    const CRect client(item.rcItem);
    int kind = 0;
    int state = 0;
    GetKindAndState(kind, state);
    CSkinnedControlRenderer* renderer = SkinnedRenderer(kind);
    HBRUSH brush = m_backgroundMode != 1 ? GetControlBackgroundBrush(this) : nullptr;
    if (brush != nullptr)
        ::FillRect(dc.GetSafeHdc(), &client, brush);
    else
        GetGlobalData().DrawParentBackground(this, &dc);

    const DWORD style = GetStyle();
    HGDIOBJ previousFont = dc.SelectObject(DrawingFont());
    // The digit sets the measures: its height is one text line, and half its width is the gap
    // between box and text.
    const CSize zero = dc.GetTextExtent(L"0", 1);
    const int box = renderer != nullptr ? renderer->GetImageSize().cx : ClassicBoxSize();
    const int boxHeight = renderer != nullptr ? renderer->GetImageSize().cy : box;
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    // BS_VCENTER is BS_TOP and BS_BOTTOM together, so it also serves as the mask. Neither bit or
    // both bits mean centred. BS_CENTER works the same way for the horizontal alignment below.
    const DWORD vertical = style & BS_VCENTER;
    CRect boxRect;
    boxRect.left = boxRight ? client.right - box : client.left;
    boxRect.right = boxRect.left + box;
    if (vertical == BS_BOTTOM) {
        // The box stands beside the bottom text line.
        const int line = zero.cy;
        // With a client bottom of 40, a line of 16 and a box 13 high, the box starts at 40 - 16 +
        // 1 = 25, centred on the last line.
        boxRect.top = client.bottom - line + (line - boxHeight) / 2;
    } else {
        boxRect.top = client.top + (client.Height() - boxHeight) / 2;
    }
    boxRect.bottom = boxRect.top + boxHeight;

    CRect textRect = client;
    if (boxRight)
        textRect.right = boxRect.left - zero.cx / 2;
    else
        textRect.left = boxRect.right + zero.cx / 2;
    // Leaves a pixel free at the right and the bottom for the focus rectangle, which is drawn one
    // pixel outside the text.
    textRect.right = std::min(textRect.right, client.right - 1);
    textRect.bottom = std::min(textRect.bottom, client.bottom - 1);
    const DWORD horizontal = style & BS_CENTER;
    UINT format = 0;
    if (horizontal == BS_CENTER)
        format |= DT_CENTER;
    else if (horizontal == BS_RIGHT || (GetExStyle() & WS_EX_RIGHT) != 0)
        format |= DT_RIGHT;
    const bool multiline = (style & BS_MULTILINE) != 0;
    format |= multiline ? DT_WORDBREAK : DT_SINGLELINE;
    // The text block, measured, then placed by the vertical alignment.
    CRect measured(0, 0, textRect.Width(), 0);
    dc.DrawText(m_text, &measured, format | DT_CALCRECT);
    const int textHeight = std::min(measured.Height(), textRect.Height());
    CRect placed = textRect;
    if (vertical == BS_TOP)
        placed.bottom = placed.top + textHeight;
    else if (vertical == BS_BOTTOM)
        placed.top = placed.bottom - textHeight;
    else {
        placed.top += (textRect.Height() - textHeight) / 2;
        placed.bottom = placed.top + textHeight;
    }

    if (renderer != nullptr) {
        renderer->DrawState(&dc, boxRect, static_cast<UINT>(state - 1), true, true, true, true, 255);
    } else {
        // Each fourth state is a disabled one, 5 to 8 are checked and 9 to 12 indeterminate. Radio
        // buttons do not get beyond 8, so the three-state flag meets check boxes only.
        UINT frame = kind == kButtonKindRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
        if (state == 4 || state == 8 || state == 12)
            frame |= DFCS_INACTIVE;
        if (state >= 5 && state <= 8)
            frame |= DFCS_CHECKED;
        if (state >= 9)
            frame |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        ::DrawFrameControl(dc.GetSafeHdc(), &boxRect, DFC_BUTTON, frame);
    }

    // Folds the twelve states into the four of the text colours, whatever the check value: state 7
    // gives 6 % 4 + 1 = 3, pressed, and state 12 gives 4, disabled.
    const int base = (state - 1) % 4 + 1;
    const int colourState = base == 2 ? 2 : base == 3 ? 3 : base == 4 ? 4 : 1;
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetControlStateColor(this, colourState, m_textColor, m_disabledTextColor));
    CRect textDrawn = placed;
    dc.DrawText(m_text, &textDrawn, format);
    dc.SetBkMode(previousMode);
    dc.SelectObject(previousFont);

    // The focus rectangle encloses the text and not the box, so a button without text shows none.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0 && !m_text.empty()) {
        CRect focus = placed;
        const int width = std::min(measured.Width(), placed.Width());
        if ((format & DT_CENTER) != 0)
            focus.left += (placed.Width() - width) / 2;
        else if ((format & DT_RIGHT) != 0)
            focus.left = placed.right - width;
        focus.right = focus.left + width;
        focus.InflateRect(1, 1);
        focus.IntersectRect(&focus, &client);
        dc.DrawFocusRect(&focus);
    }
}

// The frame's top line runs through the middle of the caption: with a line height of 16 it lies 7
// pixels below the top of the rectangle. With an empty text the caption is not measured and keeps
// nearly the whole rectangle, so callers must check the text before using it.
void CButtonEx::LayOutGroupBox(CDC& dc, const CRect& rect, CRect& frame, CRect& caption)
{
    const int fontHeight = dc.GetTextExtent(L"0", 1).cy;
    frame = rect;
    frame.top += fontHeight / 2 - 1;

    caption = rect;
    caption.DeflateRect(7, 0);
    caption.InflateRect(0, 1);
    CRect measured = caption;
    if (!m_text.empty())
        dc.DrawText(m_text, &measured, kGroupCaptionFormat | DT_CALCRECT);
    const int width = std::min(measured.Width(), caption.Width());
    const DWORD horizontal = GetStyle() & BS_CENTER;
    if (horizontal == BS_RIGHT) {
        caption.left = caption.right - width;
    } else if (horizontal == BS_CENTER) {
        caption.left += (caption.Width() - width) / 2;
        caption.right = caption.left + width;
    } else {
        // The step to the right balances the widening at the end. In a rectangle starting at 0
        // with a text 50 wide, the text lies from 8 to 58 and the caption from 7 to 59.
        caption.OffsetRect(1, 0);
        caption.right = caption.left + width;
    }
    caption.bottom = caption.top + measured.Height();
    caption.InflateRect(1, 0);
}

// The frame is drawn whole, then the caption's ground covers the piece of its top line behind the
// text, and the text comes last. Another order would strike the line through the caption or paint
// over the text.
void CButtonEx::DrawGroupBox(CDC& dc, const CRect& rect)
{
    HGDIOBJ previousFont = dc.SelectObject(DrawingFont());
    CRect frame;
    CRect caption;
    LayOutGroupBox(dc, rect, frame, caption);

    CSkinnedControlRenderer* renderer = nullptr;
    if (m_skinned) {
        const SkinnedStyleChoice choice = ChooseSkinnedStyle(this);
        const std::wstring name = IsDarkLook(this) ? L"GROUP_BOX_METRO_BW" : L"GROUP_BOX_METRO";
        renderer = GetSkinnedControlRenderer(name.c_str(), choice.parameters);
        if (!HoldsBitmaps(renderer))
            renderer = nullptr;
    }
    if (renderer != nullptr)
        renderer->DrawState(&dc, frame, 0, true, true, true, true, 255);
    else
        dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);

    if (!m_text.empty()) {
        FillCaptionGround(dc, caption);
        COLORREF color = GetControlStateColor(this, 0, m_textColor, static_cast<COLORREF>(-1));
        // -1 means that no colour was found for the caption, and then the normal button text
        // colour is used.
        if (color == static_cast<COLORREF>(-1))
            color = GetGlobalData().clrBtnText;
        const int previousMode = dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(color);
        CRect text = caption;
        dc.DrawText(m_text, &text, kGroupCaptionFormat | DT_CENTER);
        dc.SetBkMode(previousMode);
    }
    dc.SelectObject(previousFont);
}

void CButtonEx::FillCaptionGround(CDC& dc, const CRect& caption)
{
    HBRUSH brush = GetControlBackgroundBrush(this);
    if (brush != nullptr)
        ::FillRect(dc.GetSafeHdc(), &caption, brush);
    else
        dc.FillSolidRect(&caption, GetControlBackgroundColor(this));
}

// Goes from the outside in: the content rectangle, the image's size, the text measured in the
// remaining width, the text's block, and last the image in what the block leaves over. Its results
// are stored, and the text and image drawing relies on them, so whatever changes text, font, image
// or size needs a new run.
void CButtonEx::RecomputeLayout()
{
    m_layoutDirty = false;
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const bool skinned = SkinnedRenderer(kButtonKindPush) != nullptr;
    int inset = EdgeAndFocusInset();
    if (!skinned)
        inset += GetSystemMetrics(SM_CXBORDER);
    m_contentRect = client;
    m_contentRect.DeflateRect(inset, inset);
    if (m_showDropDownArrow || IsSplitType())
        m_contentRect.right = std::max(m_contentRect.left, m_contentRect.right - GetDropDownWidth());

    // The image's size: the strip's, or the icon's draw size, made once when automatic.
    CSize image(0, 0);
    const bool hasImages = m_images != nullptr;
    const bool hasIcon = !hasImages && m_showIcon && m_icon != nullptr;
    if (hasImages) {
        image = m_images->GetImageSize();
    } else if (hasIcon) {
        if (m_iconDrawSize == -1) {
            // For an icon the hotspot is its centre, so twice its x is the width: 16 gives 32.
            // Only the whole part of the scale enlarges it: 32 stays 32 at a scale of 1.5 and
            // becomes 64 at 2.5. The result is stored, so this runs again only once the size is
            // back at -1.
            const int natural = m_iconInfoValid ? static_cast<int>(2 * m_iconInfo.xHotspot) : 0;
            const auto whole = static_cast<int>(GetGlobalData().GetInterfaceScale());
            m_iconDrawSize = std::max(natural, m_minIconSize) * std::max(whole, 1);
        }
        image = CSize(m_iconDrawSize, m_iconDrawSize);
    }
    const bool hasImage = hasImages || hasIcon;
    const bool besideText = m_imageTextLayout == 1 || m_imageTextLayout == 3;

    const DWORD style = GetStyle();
    const UINT wrap = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    CClientDC dc(this);
    HGDIOBJ previousFont = dc.SelectObject(DrawingFont());
    CRect room = m_contentRect;
    if (hasImage) {
        // Beside an image, the text wraps in the reserved width if there is one, else in what the
        // image leaves: content 100 wide and an image of 24 leave 76.
        if (besideText)
            room.right = room.left + (m_minTextWidth > 0 ? m_minTextWidth : std::max(0, room.Width() - image.cx));
        else if (m_minTextHeight == -1)
            room.bottom = room.top + std::max(0, room.Height() - image.cy);
    }
    CRect measured(0, 0, room.Width(), 0);
    if (!m_text.empty())
        dc.DrawText(m_text, &measured, DT_CALCRECT | wrap);
    CRect oneLine(0, 0, 0, 0);
    if (!m_text.empty())
        dc.DrawText(m_text, &oneLine, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(previousFont);
    m_textWidth = std::min(measured.Width(), m_contentRect.Width());
    m_textHeight = measured.Height();
    m_singleLineTextWidth = oneLine.Width();

    CRect block = m_contentRect;
    if (hasImage) {
        // A minimum of -1 means none; measured sizes are not negative, so it has no effect here.
        const int blockWidth = std::max(m_textWidth, m_minTextWidth);
        const int blockHeight = std::max(m_textHeight, m_minTextHeight);
        switch (m_imageTextLayout) {
        // The block stands on the side away from the image. With an image above, content from 0 to
        // 60 and a text 16 high, the block runs from 44 to 60 and the image gets 0 to 44.
        case 0:
            block.top = std::max(m_contentRect.top, m_contentRect.bottom - blockHeight);
            break;
        case 2:
            block.bottom = std::min(m_contentRect.bottom, m_contentRect.top + blockHeight);
            break;
        case 1:
            block.right = std::min(m_contentRect.right, m_contentRect.left + blockWidth);
            break;
        default:
            block.left = std::max(m_contentRect.left, m_contentRect.right - blockWidth);
            break;
        }
    }
    m_textRect = block;
    // A text taller than its block is limited to it, so the rectangle does not reach into the
    // image's area.
    const int textHeight = std::min(m_textHeight, block.Height());
    if (m_alignment == 3) {
        m_textRect.bottom = m_textRect.top + textHeight;
    } else if (m_alignment == 4) {
        m_textRect.top = m_textRect.bottom - textHeight;
    } else {
        m_textRect.top = block.top + (block.Height() - textHeight) / 2;
        m_textRect.bottom = m_textRect.top + textHeight;
    }
    // The wrap flag must be the one used for measuring, or the drawn lines would not match the
    // height reserved for them.
    m_textFormat = (m_alignment == 1 ? DT_RIGHT : m_alignment == 2 ? DT_LEFT : DT_CENTER) | wrap;

    m_imageRect.SetRectEmpty();
    m_iconPosition = CPoint(0, 0);
    if (!hasImage)
        return;
    CRect area = m_contentRect;
    switch (m_imageTextLayout) {
    case 0:
        area.bottom = block.top;
        break;
    case 2:
        area.top = block.bottom;
        break;
    case 1:
        area.left = block.right;
        break;
    default:
        area.right = block.left;
        break;
    }
    if (hasImages) {
        // The strip's image is centred in its area at its own size. Neither the text alignment nor
        // the shrinking below applies to it.
        m_iconPosition = CPoint(area.left + (area.Width() - image.cx) / 2, area.top + (area.Height() - image.cy) / 2);
        m_imageRect = CRect(m_iconPosition, image);
        return;
    }
    int size = m_iconDrawSize;
    // An icon too large for its area shrinks to the shorter side, 32 in an area of 40 by 20 to 20,
    // unless its size is to be kept. m_iconDrawSize is left alone, so a larger button gets the
    // full icon back.
    if (!m_keepIconSize && (size > area.Width() || size > area.Height()))
        size = std::max(0, std::min(area.Width(), area.Height()));
    const int centreX = area.left + (area.Width() - size) / 2;
    const int centreY = area.top + (area.Height() - size) / 2;
    // The text alignment also moves the icon within its area, to the same side as the text.
    // Centre, and any value outside 1 to 4, puts it in the middle.
    switch (m_alignment) {
    case 1:
        m_iconPosition = CPoint(area.right - size, centreY);
        break;
    case 2:
        m_iconPosition = CPoint(area.left, centreY);
        break;
    case 3:
        m_iconPosition = CPoint(centreX, area.top);
        break;
    case 4:
        m_iconPosition = CPoint(centreX, area.bottom - size);
        break;
    default:
        m_iconPosition = CPoint(centreX, centreY);
        break;
    }
    // DrawPushImage takes the icon's size from the width of this rectangle, so it must hold the
    // shrunken size and not the wanted one.
    m_imageRect = CRect(m_iconPosition, CSize(size, size));
}
