// The flat caption's painting: its background, icon, buttons and text.
#include "ui/themes/CVisualManagerFlat.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/dialogs/CFlatCaptionPainter.h"
#include "ui/dialogs/CaptionGlyph.h"
#include "ui/dialogs/CaptionTitleFont.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>
#include <cstring>

namespace {

// The caption-button style's strip: four images per glyph, the glyphs in the order CaptionGlyph
// lists them, each glyph's normal, hot, pressed and at-rest-inactive image in this order.
constexpr UINT kImagesPerGlyph = 4;
// Close has index 0, so its four images open the strip, and GetCaptionButtonRenderer picks them
// out by this base.
constexpr UINT kCloseImages = static_cast<UINT>(CaptionGlyph::kClose) * kImagesPerGlyph;
// Image numbers are computed as glyph times four, so the enum order and the strip must agree;
// reordering CaptionGlyph would otherwise draw the wrong symbol.
static_assert(kCloseImages == 0 && static_cast<UINT>(CaptionGlyph::kMinimize) == 1 &&
              static_cast<UINT>(CaptionGlyph::kMaximize) == 2 && static_cast<UINT>(CaptionGlyph::kRestore) == 3);
constexpr UINT kHotImage = 1;
constexpr UINT kPressedImage = 2;
constexpr UINT kInactiveImage = 3;
// Four glyphs of four images; it is both the number of colour keys and the fewest images a usable
// style may have.
constexpr UINT kCaptionButtonImages = 16;

// DT_NOPREFIX keeps an ampersand in a title as text, and DT_VCENTER takes effect only together
// with DT_SINGLELINE.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// Icons of the caption: the small size up to a scale whose caption keeps 23 unscaled pixels for
// the icon within 32, the big size above.
constexpr int kIconRoom = 23;
constexpr int kSmallIconSide = 16;
constexpr int kBigIconSide = 32;

bool IsCaptionCommand(UINT command)
{
    return command == SC_CLOSE || command == SC_MINIMIZE || command == SC_MAXIMIZE || command == SC_RESTORE;
}

// The glyph of a caption command; IsCaptionCommand(command) holds.
CaptionGlyph GlyphOf(UINT command)
{
    switch (command) {
    case SC_MINIMIZE:
        return CaptionGlyph::kMinimize;
    case SC_MAXIMIZE:
        return CaptionGlyph::kMaximize;
    case SC_RESTORE:
        return CaptionGlyph::kRestore;
    default:
        return CaptionGlyph::kClose;
    }
}

// The product is cut to a whole number before the comparison: a scale of 1.25 gives 28 and stays
// small, 1.4 gives 32 and still stays small, 1.5 gives 34 and turns big.
bool PrefersBigIcon(double scale)
{
    return static_cast<int>(scale * kIconRoom) > kBigIconSide;
}

// The size caption buttons are laid out in: the frame implementation's where the window has one,
// else the painting manager's.
CSize CaptionButtonSizeOf(CWnd& window, const CMFCVisualManager& manager)
{
    const CFrameImpl* impl = nullptr;
    // Each cast relies on the class test before it. A window of neither class, or one without an
    // implementation, leaves the pointer null and takes the manager's size.
    if (window.IsKindOf(&CFrameWndEx::kRuntimeClass))
        impl = static_cast<CFrameWndEx&>(window).GetFrameImpl();
    else if (window.IsKindOf(&CMDIFrameWndEx::kRuntimeClass))
        impl = static_cast<CMDIFrameWndEx&>(window).GetFrameImpl();
    if (impl != nullptr)
        return impl->GetCaptionButtonSize();
    return manager.GetNcBtnSize(FALSE);
}

// The command a caption button stands for; 0 for buttons the flat caption does not draw.
UINT CommandOf(const CMFCCaptionButton& button, HWND window, BOOL maximized)
{
    // The same button changes meaning with the window's state: the maximize button restores a
    // maximized window, the minimize button a minimized one. The first state comes from the
    // caller, the second is asked of the window.
    switch (static_cast<LRESULT>(button.GetHit())) {
    case HTCLOSE:
        return SC_CLOSE;
    case HTMAXBUTTON:
        return maximized ? SC_RESTORE : SC_MAXIMIZE;
    case HTMINBUTTON:
        return IsIconic(window) ? SC_RESTORE : SC_MINIMIZE;
    default:
        return 0;
    }
}

} // namespace

// Paints back to front into a memory DC, which reaches dc when memory goes out of scope, so no
// half-drawn caption shows. The icon and then the buttons narrow rectText, and the text gets what
// remains; it must therefore come last.
void CVisualManagerFlat::DrawFlatCaption(CDC* dc, CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons,
                                         const CRect& rectCaption, HICON icon, const FlatCaptionText& text, BOOL active,
                                         BOOL maximized)
{
    if (dc == nullptr || window == nullptr || rectCaption.IsRectEmpty())
        return;
    CMemDC memory(*dc, rectCaption);
    CDC& target = memory.GetDC();
    target.FillSolidRect(&rectCaption, m_clrCaption);

    CRect rectText = rectCaption;
    if (icon != nullptr) {
        // The cell is a square as high as the caption and the icon is centred in it: in a caption
        // 30 high starting at 0, a 16 pixel icon stands at 7, 7 and the text begins at 30.
        const CRect cell = GetCaptionIconRect(rectCaption);
        const int side = PrefersBigIcon(GetFlatInterfaceScale()) ? kBigIconSide : kSmallIconSide;
        DrawIconEx(target.GetSafeHdc(), cell.left + (cell.Width() - side) / 2, cell.top + (cell.Height() - side) / 2,
                   icon, side, side, 0, nullptr, DI_NORMAL);
        rectText.left = cell.right;
    }

    const HWND handle = window->GetSafeHwnd();
    const CSize buttonSize = CaptionButtonSizeOf(*window, *this);
    for (const CMFCCaptionButton* button : captionButtons) {
        if (button == nullptr || button->m_bHidden)
            continue;
        const UINT command = CommandOf(*button, handle, maximized);
        if (command == 0)
            continue;
        const CRect rect(button->m_ptOrg, buttonSize);
        // The text ends one pixel before the leftmost drawn button. Taking the minimum makes the
        // order of the list irrelevant: buttons at 392, 300 and 346 leave the edge at 299. Hidden
        // and unknown buttons take no room.
        rectText.right = std::min(rectText.right, rect.left - 1);
        CaptionButtonState state = CaptionButtonNormal;
        // Pushed counts only together with focused; a pushed button that has lost the focus is
        // drawn at rest.
        if (button->m_bPushed && button->m_bFocused)
            state = CaptionButtonPressed;
        else if (button->m_bFocused)
            state = CaptionButtonHot;
        DrawCaptionButton(&target, rect, command, state, active);
    }

    // In a narrow window the buttons can push the right edge past the left one, which also counts
    // as empty.
    if ((text.title.empty() && text.document.empty()) || rectText.IsRectEmpty())
        return;
    // DrawCaptionTitle measures with the selected font, so this comes before it. The old font goes
    // back afterwards because a later GetCaptionFont may delete the member font, which must not be
    // selected then.
    const HFONT previousFont = target.SelectObject(GetCaptionFont());
    DrawCaptionTitle(&target, rectText, text, active);
    target.SelectObject(static_cast<HGDIOBJ>(previousFont));
}

void CVisualManagerFlat::DrawCaptionButton(CDC* dc, CRect rect, UINT command, CaptionButtonState state, BOOL active)
{
    // The command check matters because GlyphOf turns whatever it does not know into the close
    // glyph.
    if (dc == nullptr || rect.IsRectEmpty() || !IsCaptionCommand(command))
        return;
    CMemDC memory(*dc, rect);
    CDC& target = memory.GetDC();
    // The column left of the face and the row below it stay the caption's, so that neighbouring
    // hot buttons show apart.
    target.FillSolidRect(rect.left, rect.top, 1, rect.Height(), m_clrCaption);
    target.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, m_clrCaption);
    rect.left += 1;
    rect.bottom -= 1;
    // A button one pixel wide or high has no face left and shows just the caption colour.
    if (rect.IsRectEmpty())
        return;
    target.FillSolidRect(&rect, GetCaptionButtonBackColor(command, state, active));

    const CaptionGlyph glyph = GlyphOf(command);
    // The style's images are preferred; without a usable renderer the glyph is drawn directly, in
    // the colour the strip would have had.
    if (CSkinnedControlRenderer* renderer = GetCaptionButtonRenderer()) {
        // Glyph times four plus the state's offset: a pressed restore button is 3 * 4 + 2 = 14.
        // The inactive image is for buttons at rest only, so a hot button in an inactive window
        // still lights up.
        UINT image = static_cast<UINT>(glyph) * kImagesPerGlyph;
        if (!active && state == CaptionButtonNormal)
            image += kInactiveImage;
        else if (state == CaptionButtonPressed)
            image += kPressedImage;
        else if (state == CaptionButtonHot)
            image += kHotImage;
        renderer->FillInterior(&target, rect, CMFCControlRenderer::AlignCenter, CMFCControlRenderer::AlignCenter, image,
                               255);
        return;
    }
    DrawCaptionGlyph(target, rect, glyph, GetCaptionButtonGlyphColor(command, state, active), GetFlatInterfaceScale());
}

// At rest the face has the caption's own colour and so blends in. Close has its own pair of hot
// and pressed colours, the other commands share one.
COLORREF CVisualManagerFlat::GetCaptionButtonBackColor(UINT command, CaptionButtonState state, BOOL active) const
{
    const bool close = command == SC_CLOSE;
    if (!active && state == CaptionButtonNormal)
        return m_clrCaption;
    if (state == CaptionButtonPressed)
        return close ? m_clrClosePressedBackground : m_clrPressedBackground;
    if (state == CaptionButtonHot)
        return close ? m_clrCloseHotBackground : m_clrHotBackground;
    return m_clrCaption;
}

COLORREF CVisualManagerFlat::GetCaptionButtonGlyphColor(UINT command, CaptionButtonState state, BOOL active) const
{
    // Hot and pressed share a glyph colour; only the background tells them apart.
    if (state == CaptionButtonNormal)
        return active ? m_clrActiveGlyph : m_clrInactiveGlyph;
    return command == SC_CLOSE ? m_clrCloseHotGlyph : m_clrHotGlyph;
}

CSkinnedControlRenderer* CVisualManagerFlat::GetCaptionButtonRenderer()
{
    // The flag, not the pointer, marks the lookup as done, so a failed one is also remembered and
    // not repeated for each painted button. The colours and scale of that first call stay in use
    // as long as the flag is set.
    if (m_captionButtonRendererFetched)
        return m_captionButtonRenderer;
    m_captionButtonRendererFetched = true;
    // Each image's glyph in the colour of its kind and state: the style colours image i with
    // key i.
    SkinnedParameterSet colours;
    for (WORD key = 0; key < kCaptionButtonImages; ++key) {
        // Splits the key into the glyph's first image and its state: key 6 is base 4, state 2, a
        // pressed minimize button in the hot glyph colour; key 2 has base 0 and takes the close
        // button's.
        const UINT base = key - key % kImagesPerGlyph;
        const UINT state = key % kImagesPerGlyph;
        COLORREF colour = m_clrActiveGlyph;
        if (state == kInactiveImage)
            colour = m_clrInactiveGlyph;
        else if (state != 0)
            colour = base == kCloseImages ? m_clrCloseHotGlyph : m_clrHotGlyph;
        colours.emplace(key, colour);
    }
    CSkinnedControlRenderer* renderer =
        GetSkinnedControlRenderer(CFlatCaptionPainter::ButtonStyleName(GetFlatInterfaceScale()).c_str(), colours);
    // The highest index asked for is 3 * 4 + 3 = 15, so a style with fewer images is refused and
    // the drawn glyphs serve instead.
    if (renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() >= kCaptionButtonImages)
        m_captionButtonRenderer = renderer;
    return m_captionButtonRenderer;
}

CFont* CVisualManagerFlat::GetCaptionFont()
{
    // Zeroed first because the whole structure is compared byte by byte below, including the part
    // of the face name behind its terminator.
    LOGFONTW description{};
    if (!GetCaptionTitleFontDescription(GetCaptionHeight(), description))
        return &GetGlobalData().fontRegular;
    if (m_flatCaptionFont.GetSafeHandle() == nullptr ||
        std::memcmp(&description, &m_flatCaptionFontFrom, sizeof description) != 0) {
        // The old font must go before the object can take a new one. The description is stored
        // only after success, so after a failure the handle stays null and the next call tries
        // again.
        m_flatCaptionFont.DeleteObject();
        if (!m_flatCaptionFont.CreateFontIndirect(&description))
            return &GetGlobalData().fontRegular;
        m_flatCaptionFontFrom = description;
    }
    return &m_flatCaptionFont;
}

void CVisualManagerFlat::DrawCaptionTitle(CDC* dc, CRect rectText, const FlatCaptionText& text, BOOL active)
{
    if (dc == nullptr || rectText.IsRectEmpty())
        return;
    const COLORREF titleColour = active ? m_clrAppCaptionActiveTitleText : m_clrAppCaptionInactiveTitleText;
    const COLORREF documentColour = active ? m_clrAppCaptionActiveText : m_clrAppCaptionInactiveText;
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->GetTextColor();
    if (text.document.empty()) {
        // Cuts the rectangle to the text's width; a title wider than the room keeps the old edge
        // and ends in an ellipsis.
        rectText.right = std::min<LONG>(rectText.right, rectText.left + dc->GetTextExtent(text.title).cx);
        DrawCaptionText(dc, rectText, text.title, titleColour, kCaptionFormat);
    } else {
        const bool documentFirst = text.documentFirst;
        const std::wstring& first = documentFirst ? text.document : text.title;
        const std::wstring& second = documentFirst ? text.title : text.document;
        const int firstWidth = dc->GetTextExtent(first).cx;
        const int secondWidth = dc->GetTextExtent(second).cx;
        // With room from 30 to 200 and pieces of 100 and 120, the first gets 30 to 130 and the
        // second 130 to 200, with an ellipsis. A first piece of 180 would fill the room and the
        // second would be left out.
        rectText.right = std::min<LONG>(rectText.right, rectText.left + firstWidth + secondWidth);
        // Each piece in its own colour; only the title can carry the marker.
        const auto drawPiece = [&](const std::wstring& piece, bool isTitle, CRect rect) {
            if (isTitle) {
                DrawCaptionText(dc, rect, piece, titleColour, kCaptionFormat);
                return;
            }
            dc->SetTextColor(documentColour);
            dc->DrawText(piece, &rect, kCaptionFormat);
        };
        CRect rectFirst = rectText;
        rectFirst.right = std::min<LONG>(rectText.right, rectText.left + firstWidth);
        drawPiece(first, !documentFirst, rectFirst);
        if (rectFirst.right < rectText.right) {
            CRect rectSecond = rectText;
            rectSecond.left = rectFirst.right;
            drawPiece(second, documentFirst, rectSecond);
        }
    }
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

void CVisualManagerFlat::DrawCaptionText(CDC* dc, CRect rect, std::wstring_view text, COLORREF color, UINT format)
{
    if (dc == nullptr)
        return;
    // Only the first occurrence is coloured. The text colour stays changed on return, so
    // DrawCaptionTitle restores it.
    const std::size_t marker = text.find(kNotForClinicalUse);
    if (marker == std::wstring_view::npos) {
        dc->SetTextColor(color);
        dc->DrawText(text.data(), static_cast<int>(text.size()), &rect, format);
        return;
    }
    // A marker at either end yields an empty piece, which the loop skips; substr accepts a start
    // equal to the length.
    const std::wstring_view pieces[] = {text.substr(0, marker), text.substr(marker, kNotForClinicalUse.size()),
                                        text.substr(marker + kNotForClinicalUse.size())};
    const COLORREF colours[] = {color, kNotForClinicalUseColor, color};
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        if (rect.left >= rect.right)
            break;
        if (pieces[i].empty())
            continue;
        const int count = static_cast<int>(pieces[i].size());
        dc->SetTextColor(colours[i]);
        CRect piece = rect;
        dc->DrawText(pieces[i].data(), count, &piece, format);
        // Moves on by the full width even if the piece was cut: from 30 with an edge at 100, a
        // piece of 90 leads to 120, and the loop ends.
        rect.left += dc->GetTextExtent(pieces[i].data(), count).cx;
    }
}

CRect CVisualManagerFlat::GetCaptionIconRect(const CRect& rectCaption) const
{
    // A caption starting left of zero keeps its icon visible: with left -8 and height 30 the cell
    // is 0 to 30.
    const int left = std::max<LONG>(0, rectCaption.left);
    return {left, rectCaption.top, left + rectCaption.Height(), rectCaption.bottom};
}

HICON CVisualManagerFlat::GetWindowIconHandle(CWnd* window, WPARAM size) const
{
    // The override wins over the window's own icon and is returned whichever size was asked for.
    if (const HICON icon = *GetCaptionIconOverride())
        return icon;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    return reinterpret_cast<HICON>(window->SendMessage(WM_GETICON, size, 0));
}

// Tries the window's icon in the preferred size, then its other size, then the class icons in the
// same order. Only the resized icon belongs to copy, so the result must not be used after copy is
// gone; the others are not the caller's to destroy.
HICON CVisualManagerFlat::GetCaptionIcon(CWnd* window, platform::GdiHandle<HICON, &DestroyIcon>& copy) const
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    const double scale = GetFlatInterfaceScale();
    const bool big = PrefersBigIcon(scale);
    if (const HICON icon = GetWindowIconHandle(window, big ? ICON_BIG : ICON_SMALL))
        return icon;
    if (const HICON other = GetWindowIconHandle(window, big ? ICON_SMALL : ICON_BIG)) {
        // The other size, brought to the caption's side through an image list.
        const int side = kSmallIconSide * static_cast<int>(scale);
        const platform::GdiHandle<HIMAGELIST, &ImageList_Destroy> list(
            ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, 1, 1));
        // ImageList_GetIcon creates a new icon that outlives the list. If a step fails, the other
        // size is returned unresized.
        if (list && ImageList_AddIcon(list.Get(), other) == 0 && ImageList_GetImageCount(list.Get()) == 1)
            copy.Reset(ImageList_GetIcon(list.Get(), 0, ILD_NORMAL));
        return copy ? copy.Get() : other;
    }
    // Class icons are the last resort; null means that no icon was found, and DrawFlatCaption then
    // starts the text at the caption's left edge.
    const HWND handle = window->GetSafeHwnd();
    if (const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(handle, big ? GCLP_HICON : GCLP_HICONSM)))
        return icon;
    return reinterpret_cast<HICON>(GetClassLongPtrW(handle, big ? GCLP_HICONSM : GCLP_HICON));
}
