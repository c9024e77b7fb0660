#pragma once
// Paints the non-client area of a flat window: the border strips, the caption background, the
// caption icon, the title and the three caption buttons. The window works out the geometry and
// its state and hands them over in one FlatCaptionPaintInput; the painter keeps what is costly to
// make between paints (the caption-button renderer with the dark flag it was made for, the title
// font with the logical font it was made from). One painter per window, used on its thread.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CDC.h"

#include <functional>
#include <string>
#include <string_view>

class CSkinnedControlRenderer;

// The parts a caption drawer may paint instead of the painter.
enum class FlatCaptionPart : int {
    kBackground = 1,
    kIcon = 2,
    kTitleBackground = 3,
    kTitleText = 4,
    kMinimizeFace = 5,
    kMinimizeGlyph = 6,
    kMaximizeFace = 7,
    kMaximizeGlyph = 8,
    kCloseFace = 9,
    kCloseGlyph = 10,
};

// Caption buttons as the window tracks them: 0 none.
enum class FlatCaptionButton : int { kNone = 0, kMinimize = 1, kMaximize = 2, kClose = 3 };

// A caption drawer's one operation: true when it painted `part` into `rect` of the DC itself.
using FlatCaptionDrawPart = std::function<bool(int part, CDC& dc, const CRect& rect)>;

struct FlatCaptionPaintInput {
    // The window DC in window coordinates, the client area excluded from its clip.
    CDC* dc = nullptr;
    // The visible rectangle and the widths of its four border strips (all 0 when maximised).
    CRect visible;
    int borderLeft = 0;
    int borderTop = 0;
    int borderRight = 0;
    int borderBottom = 0;
    // The caption height of the window's current style: the title font is half of it.
    int captionHeight = 0;
    // Empty rectangles where the window has no caption, icon or room for the title.
    CRect caption;
    CRect icon;
    CRect title;
    CRect minimizeButton;
    CRect maximizeButton;
    CRect closeButton;
    bool hasMinimizeBox = false;
    bool hasMaximizeBox = false;
    bool maximized = false;
    bool activeCaption = false;
    bool enabled = true;
    // The system menu's close item is disabled or greyed.
    bool closeDisabled = false;
    FlatCaptionButton hotButton = FlatCaptionButton::kNone;
    FlatCaptionButton pressedButton = FlatCaptionButton::kNone;
    // The mouse is still over the pressed button.
    bool overPressedButton = false;
    // The window's own caption colour, CLR_INVALID to go by the look.
    COLORREF captionColor = CLR_INVALID;
    bool darkCaption = false;
    std::wstring_view text;
    // Empty when the window paints no part itself.
    FlatCaptionDrawPart drawPart;
    // The caption icon and the size it is drawn at, centred in `icon`; null: none.
    HICON iconHandle = nullptr;
    SIZE iconSize{0, 0};
};

class CFlatCaptionPainter {
public:
    // The frame colours of a flat window, 0x00BBGGRR.
    static constexpr COLORREF kActiveBorder = 0xD8811A;
    static constexpr COLORREF kInactiveBorder = 0x9E9E9E;
    static constexpr COLORREF kDarkCaption = 0x373737;
    static constexpr COLORREF kLightCaption = 0xFFFFFF;

    CFlatCaptionPainter();
    ~CFlatCaptionPainter();
    CFlatCaptionPainter(const CFlatCaptionPainter&) = delete;
    CFlatCaptionPainter& operator=(const CFlatCaptionPainter&) = delete;

    void Paint(const FlatCaptionPaintInput& input);

    // The caption background: the window's own colour, else by the look.
    static COLORREF CaptionBackground(const FlatCaptionPaintInput& input);
    // The title's room: from the icon's right edge (the caption's left without icon) to the
    // caption's right less one button width per caption button; empty when nothing is left.
    static CRect TitleRect(const CRect& caption, const CRect& icon, int buttonWidth, bool hasMinimizeBox,
                           bool hasMaximizeBox);
    // The caption-button style for the interface scale.
    static std::wstring ButtonStyleName(double scale);

private:
    void PaintBorders(CDC& dc, const FlatCaptionPaintInput& input);
    void PaintTitle(CDC& dc, const FlatCaptionPaintInput& input, COLORREF background);
    // The regular interface font at half the caption height; null when it cannot be had.
    HFONT TitleFont(int captionHeight);
    CSkinnedControlRenderer* ButtonRenderer(bool dark, double scale);

    // The renderer of the caption-button style, null when the style does not load; remade when
    // the caption turns dark or light. The thread's renderer cache owns it.
    CSkinnedControlRenderer* m_buttonRenderer = nullptr;
    bool m_rendererDark = false;
    bool m_rendererMade = false;
    // The scale suffix of the style it was asked for (one of ScaleSuffixOf's constants): a new
    // interface scale asks for another style.
    std::wstring_view m_rendererSuffix;
    // The title font and the logical font it was made from.
    platform::GdiHandle<HFONT> m_titleFont;
    LOGFONTW m_titleLogFont{};
};
