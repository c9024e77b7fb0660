/*
 * Paints a flat window's frame from one FlatCaptionPaintInput: border strips first, then the icon
 * cell, the title and last the buttons. Paint settles the background colour and the button
 * renderer once and hands them to the helpers. Caption parts are offered to the window's drawPart
 * callback first, and the built-in drawing runs only where that callback is absent or returns
 * false. Strip images are addressed as glyph plus state, so the two enums and the image count
 * demanded in ButtonRenderer must change together. The renderer and the title font outlive a
 * paint, each stored beside the values it was made for.
 */
#include "ui/dialogs/CFlatCaptionPainter.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Text.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "ui/dialogs/CaptionGlyph.h"
#include "ui/dialogs/CaptionTitleFont.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr COLORREF kDarkTitle = 0xCDCDCD;
constexpr COLORREF kLightTitle = 0x000000;
constexpr COLORREF kDarkInactiveTitle = 0x5A5A5A;
constexpr COLORREF kLightInactiveTitle = 0xA9A9A9;

// COLORREF keeps red in the low byte: kCloseHot, 0x2011E8, is red E8, green 11 and blue 20.
constexpr COLORREF kClosePressed = 0x7A70F1;
constexpr COLORREF kCloseHot = 0x2011E8;
constexpr COLORREF kDarkPressed = 0x606060;
constexpr COLORREF kLightPressed = 0xCCCCCC;
constexpr COLORREF kDarkHot = 0x505050;
constexpr COLORREF kLightHot = 0xD3D3D3;

constexpr COLORREF kDisabledGlyph = 0xA9A9A9;
constexpr COLORREF kDarkGlyph = 0xCDCDCD;
constexpr COLORREF kLightGlyph = 0x000000;
constexpr COLORREF kCloseHotGlyph = 0xFFFFFF;

// The renderer's colour parameters: the normal glyph and the disabled glyph.
constexpr WORD kNormalGlyphKey = 0;
constexpr WORD kDisabledGlyphKey = 15;

// The strip of a caption-button style: four images per glyph, in this state order.
enum class GlyphState : UINT { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };
// Each value is the index of the glyph's first image, so adding a GlyphState gives the image to
// draw: kMaximize (8) plus kPressed (2) is image 10, and the highest, kRestore plus kDisabled, is
// 15.
enum class Glyph : UINT { kClose = 0, kMinimize = 4, kMaximize = 8, kRestore = 12 };

// Translates a strip group into the line-drawn glyph used when there is no renderer. kClose breaks
// out of the switch so that one final return serves it and also gives a result for a value outside
// the enum.
CaptionGlyph LineGlyphOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::kMinimize:
        return CaptionGlyph::kMinimize;
    case Glyph::kMaximize:
        return CaptionGlyph::kMaximize;
    case Glyph::kRestore:
        return CaptionGlyph::kRestore;
    case Glyph::kClose:
        break;
    }
    return CaptionGlyph::kClose;
}

// `rect` points into the paint input, so a ButtonPaint must not outlive the input it was built
// from.
struct ButtonPaint {
    FlatCaptionButton button;
    const CRect* rect;
    Glyph glyph;
    FlatCaptionPart facePart;
    FlatCaptionPart glyphPart;
};

bool DrawnByWindow(const FlatCaptionPaintInput& input, FlatCaptionPart part, CDC& dc, const CRect& rect)
{
    // Calling an empty std::function throws, so it is tested first; without a drawer the answer is
    // false and the painter draws the part itself.
    return input.drawPart && input.drawPart(static_cast<int>(part), dc, rect);
}

GlyphState StateOf(const FlatCaptionPaintInput& input, FlatCaptionButton button)
{
    // While any button is held down none shows hot. Dragging off the held button therefore drops
    // it from pressed to normal in an active caption, and the button now under the mouse does not
    // light up.
    const bool hot = input.pressedButton == FlatCaptionButton::kNone && input.hotButton == button;
    const bool pressed = input.pressedButton == button && input.overPressedButton;
    // In an inactive caption the buttons look disabled, except the one under the mouse, which
    // still lights up to show that it can be clicked.
    const bool disabled = !input.enabled || (!input.activeCaption && !hot) ||
                          (button == FlatCaptionButton::kClose && input.closeDisabled);
    // Disabled is tested first, so a greyed close button does not change its look when the mouse
    // is over it or presses it.
    if (disabled)
        return GlyphState::kDisabled;
    if (pressed)
        return GlyphState::kPressed;
    if (hot)
        return GlyphState::kHot;
    return GlyphState::kNormal;
}

COLORREF FaceColor(GlyphState state, FlatCaptionButton button, bool dark, COLORREF background)
{
    const bool close = button == FlatCaptionButton::kClose;
    switch (state) {
    case GlyphState::kPressed:
        return close ? kClosePressed : (dark ? kDarkPressed : kLightPressed);
    case GlyphState::kHot:
        return close ? kCloseHot : (dark ? kDarkHot : kLightHot);
    case GlyphState::kNormal:
    case GlyphState::kDisabled:
        break;
    }
    // Normal and disabled buttons take the caption's own colour, so only their glyph stands out.
    return background;
}

// Serves the line-drawn glyphs only; a renderer gets its glyph colours as parameters in
// ButtonRenderer.
COLORREF GdiGlyphColor(GlyphState state, FlatCaptionButton button, bool dark)
{
    switch (state) {
    case GlyphState::kDisabled:
        return kDisabledGlyph;
    case GlyphState::kHot:
    case GlyphState::kPressed:
        return button == FlatCaptionButton::kClose ? kCloseHotGlyph : kLightGlyph;
    case GlyphState::kNormal:
        break;
    }
    return dark ? kDarkGlyph : kLightGlyph;
}

// One caption button: composed off-screen and copied in one go, so that face and glyph never
// show apart. `renderer` is null when the caption-button style does not load.
void PaintButton(CDC& dc, const FlatCaptionPaintInput& input, COLORREF background, double scale,
                 CSkinnedControlRenderer* renderer, const ButtonPaint& button)
{
    const CRect& rect = *button.rect;
    const GlyphState state = StateOf(input, button.button);
    const COLORREF faceColour = FaceColor(state, button.button, input.darkCaption, background);
    // IntersectClipRect can only shrink the clip. Without the matching RestoreDC the next button's
    // rectangle would be intersected with this one's and nothing of it would be painted.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&rect);
    {
        // The block bounds the buffer's life: it is destroyed, and its picture copied, before
        // RestoreDC lifts the clip. When no memory DC could be had, the same drawing goes straight
        // to the window's DC.
        CMemoryDC buffer(&dc);
        CDC& target = buffer.IsMemoryDC() ? static_cast<CDC&>(buffer) : dc;
        // The left column and the bottom row keep the caption background, so a coloured face never
        // touches the button to its left. A button from (100, 0) to (145, 30) gets a face from
        // (101, 0) to (145, 29).
        target.FillSolidRect(rect.left, rect.top, 1, rect.Height(), background);
        target.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, background);
        const CRect face(rect.left + 1, rect.top, rect.right, rect.bottom - 1);
        if (!DrawnByWindow(input, button.facePart, target, face))
            target.FillSolidRect(&face, faceColour);
        if (!DrawnByWindow(input, button.glyphPart, target, face)) {
            const UINT image = static_cast<UINT>(button.glyph) + static_cast<UINT>(state);
            if (renderer != nullptr) {
                // The image is centred on the whole button, not on the face: 16 pixels in a
                // 46-pixel button start 15 pixels in. An image larger than the button gets a
                // negative offset and is cut by the clip.
                const CSize size = renderer->GetImageSize();
                const int left = rect.left + (rect.Width() - size.cx) / 2;
                const int top = rect.top + (rect.Height() - size.cy) / 2;
                renderer->Draw(&target, CRect(left, top, left + size.cx, top + size.cy), image);
            } else {
                DrawCaptionGlyph(target, rect, LineGlyphOf(button.glyph),
                                 GdiGlyphColor(state, button.button, input.darkCaption), scale);
            }
        }
    }
    dc.RestoreDC(saved);
}

} // namespace

CFlatCaptionPainter::CFlatCaptionPainter() = default;
CFlatCaptionPainter::~CFlatCaptionPainter() = default;

COLORREF CFlatCaptionPainter::CaptionBackground(const FlatCaptionPaintInput& input)
{
    if (input.captionColor != CLR_INVALID)
        return input.captionColor;
    return input.darkCaption ? kDarkCaption : kLightCaption;
}

CRect CFlatCaptionPainter::TitleRect(const CRect& caption, const CRect& icon, int buttonWidth, bool hasMinimizeBox,
                                     bool hasMaximizeBox)
{
    // The close button is always counted, hence the leading 1. With a caption from 0 to 800, an
    // icon ending at 30 and both boxes at 45 pixels a button, the title runs from 30 to 800 - 3 *
    // 45 = 665. When right equals left the result has no width, which IsRectEmpty also reports as
    // empty.
    const int left = icon.IsRectEmpty() ? caption.left : icon.right;
    const int right = caption.right - (1 + (hasMaximizeBox ? 1 : 0) + (hasMinimizeBox ? 1 : 0)) * buttonWidth;
    if (caption.IsRectEmpty() || right < left)
        return CRect();
    return CRect(left, caption.top, right, caption.bottom);
}

std::wstring CFlatCaptionPainter::ButtonStyleName(double scale)
{
    return JoinStyleName({L"CAPTION_BUTTON", ScaleSuffixOf(scale)});
}

void CFlatCaptionPainter::Paint(const FlatCaptionPaintInput& input)
{
    if (input.dc == nullptr || input.dc->GetSafeHdc() == nullptr)
        return;
    CDC& dc = *input.dc;
    if (!input.maximized)
        PaintBorders(dc, input);
    // Tested after the borders, so a window without a caption still gets its frame.
    if (input.caption.IsRectEmpty())
        return;
    const COLORREF background = CaptionBackground(input);
    if (!input.icon.IsRectEmpty()) {
        if (!DrawnByWindow(input, FlatCaptionPart::kBackground, dc, input.icon))
            dc.FillSolidRect(&input.icon, background);
        // The drawer is asked before the handle is tested, so a window without an icon handle can
        // still draw into the cell.
        if (!DrawnByWindow(input, FlatCaptionPart::kIcon, dc, input.icon) && input.iconHandle != nullptr) {
            const int x = input.icon.left + (input.icon.Width() - input.iconSize.cx) / 2;
            const int y = input.icon.top + (input.icon.Height() - input.iconSize.cy) / 2;
            DrawIconEx(dc, x, y, input.iconHandle, input.iconSize.cx, input.iconSize.cy, 0, nullptr, DI_NORMAL);
        }
    }
    if (!input.title.IsRectEmpty())
        PaintTitle(dc, input, background);
    // A maximised window changes only the glyph of the middle button. Its identity stays
    // kMaximize, so hot and pressed tracking need not know about restoring.
    const ButtonPaint buttons[] = {
        {FlatCaptionButton::kMinimize, &input.minimizeButton, Glyph::kMinimize, FlatCaptionPart::kMinimizeFace,
         FlatCaptionPart::kMinimizeGlyph},
        {FlatCaptionButton::kMaximize, &input.maximizeButton, input.maximized ? Glyph::kRestore : Glyph::kMaximize,
         FlatCaptionPart::kMaximizeFace, FlatCaptionPart::kMaximizeGlyph},
        {FlatCaptionButton::kClose, &input.closeButton, Glyph::kClose, FlatCaptionPart::kCloseFace,
         FlatCaptionPart::kCloseGlyph},
    };
    const double scale = GetFlatInterfaceScale();
    CSkinnedControlRenderer* renderer = ButtonRenderer(input.darkCaption, scale);
    for (const ButtonPaint& button : buttons) {
        if (button.button == FlatCaptionButton::kMinimize && !input.hasMinimizeBox)
            continue;
        if (button.button == FlatCaptionButton::kMaximize && !input.hasMaximizeBox)
            continue;
        if (button.rect->IsRectEmpty())
            continue;
        PaintButton(dc, input, background, scale, renderer, button);
    }
}

void CFlatCaptionPainter::PaintBorders(CDC& dc, const FlatCaptionPaintInput& input)
{
    const COLORREF colour = input.activeCaption ? kActiveBorder : kInactiveBorder;
    const CRect& visible = input.visible;
    // The side strips run the full height and the others the full width, so the corners are filled
    // twice with the same colour.
    if (input.borderLeft > 0)
        dc.FillSolidRect(visible.left, visible.top, input.borderLeft, visible.Height(), colour);
    if (input.borderTop > 0)
        dc.FillSolidRect(visible.left, visible.top, visible.Width(), input.borderTop, colour);
    if (input.borderRight > 0)
        dc.FillSolidRect(visible.right - input.borderRight, visible.top, input.borderRight, visible.Height(), colour);
    if (input.borderBottom > 0)
        dc.FillSolidRect(visible.left, visible.bottom - input.borderBottom, visible.Width(), input.borderBottom,
                         colour);
}

HFONT CFlatCaptionPainter::TitleFont(int captionHeight)
{
    // Starts zeroed because the memcmp below covers the whole structure, including the characters
    // after the face name's terminator; stray bytes there would make a new font on each paint.
    LOGFONTW wanted{};
    if (!GetCaptionTitleFontDescription(captionHeight, wanted))
        return nullptr;
    // The handle is tested as well as the description, so a font that could not be created is
    // tried again at the next paint.
    if (!m_titleFont || std::memcmp(&wanted, &m_titleLogFont, sizeof wanted) != 0) {
        m_titleFont.Reset(CreateFontIndirectW(&wanted));
        m_titleLogFont = wanted;
    }
    // The handle stays owned by m_titleFont and is deleted when another height needs another font;
    // callers must not delete it or leave it selected in a DC.
    return m_titleFont.Get();
}

void CFlatCaptionPainter::PaintTitle(CDC& dc, const FlatCaptionPaintInput& input, COLORREF background)
{
    if (!DrawnByWindow(input, FlatCaptionPart::kTitleBackground, dc, input.title))
        dc.FillSolidRect(&input.title, background);
    // The title of a disabled window is dimmed even while its caption is active.
    const bool bright = input.activeCaption && input.enabled;
    const COLORREF colour =
        input.darkCaption ? (bright ? kDarkTitle : kDarkInactiveTitle) : (bright ? kLightTitle : kLightInactiveTitle);
    CRect text = input.title;
    // The insets scale with the caption: at a height of 30 the text loses 5 pixels on each side
    // and 2 at the bottom, which lifts the vertically centred title by one pixel.
    text.left += input.captionHeight / 6;
    text.right -= input.captionHeight / 6;
    text.bottom -= input.captionHeight / 12;
    const HFONT font = TitleFont(input.captionHeight);
    // Without a title font the text is drawn in whatever font the DC already holds, and nothing
    // has to be selected back.
    const HGDIOBJ previousFont = font != nullptr ? dc.SelectObject(static_cast<HGDIOBJ>(font)) : nullptr;
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.SetTextColor(colour);
    // The drawer gets the context ready for the title: font, colour and transparent mode.
    if (!DrawnByWindow(input, FlatCaptionPart::kTitleText, dc, text) && !input.text.empty() && text.right > text.left)
        DrawTextW(dc, input.text.data(), static_cast<int>(input.text.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
    // The DC belongs to the caller, and the cached font must be out of it before TitleFont may
    // replace and delete that font.
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
}

CSkinnedControlRenderer* CFlatCaptionPainter::ButtonRenderer(bool dark, double scale)
{
    // Asked on every paint: the style's name is only spelled out when another one is wanted.
    const std::wstring_view suffix = ScaleSuffixOf(scale);
    // m_rendererMade records the attempt, not its success: a style that did not load is not asked
    // for again on each paint, only once the look or the scale changes.
    if (!m_rendererMade || m_rendererDark != dark || m_rendererSuffix != suffix) {
        const SkinnedParameterSet parameters{{kNormalGlyphKey, dark ? kDarkGlyph : kLightGlyph},
                                             {kDisabledGlyphKey, kDisabledGlyph}};
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(ButtonStyleName(scale).c_str(), parameters);
        // Sixteen is four glyphs times four states. PaintButton indexes up to 15 without a check
        // of its own, so a shorter strip counts as missing and the line glyphs are drawn instead.
        m_buttonRenderer =
            renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() >= 16 ? renderer : nullptr;
        m_rendererDark = dark;
        m_rendererSuffix = suffix;
        m_rendererMade = true;
    }
    return m_buttonRenderer;
}
