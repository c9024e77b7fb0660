#pragma once
// Five buttons over an image view of a tomosynthesis stack: first, previous, play or pause, next,
// last. A click sends the button's command to the view's frame; the play button shows a pause
// sign while the view's cine runs. The buttons are vector paths of the anti-aliased drawing
// layer, rebuilt at every paint from the rectangle the corner-text container gives.
#include "platform/gdiplus/GdiplusPath.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

#include <array>

namespace views {

class CTomosynthCineDrawer : public CTextDrawer, public CMouseDrawer {
public:
    // One button: its square outline, its icon of one or two strokes and the alternate icon the
    // play button shows while cine runs. Each path keeps the last status of the drawing layer
    // that failed on it (GetLastStatus).
    struct ButtonRecord {
        Gdiplus::GraphicsPath outline;
        Gdiplus::GraphicsPath iconA;
        Gdiplus::GraphicsPath iconB;
        Gdiplus::GraphicsPath alternateIconA;
        Gdiplus::GraphicsPath alternateIconB;
        bool hovered = false;
        int command = 0;
        int alternateCommand = 0; // 0: none
        bool alternateIconShown = false;
    };

    static constexpr int kButtonCount = 5;
    static constexpr int kPlayButton = 2;
    // The gap between two buttons as a fraction of the button's side.
    static constexpr double kGapRatio = 0.2;
    // The margin kept free round the row of buttons, in pixels.
    static constexpr int kInset = 3;

    CTomosynthCineDrawer();

    int GetType() const override { return static_cast<int>(InformationType::TomosynthCineDrawer); }
    std::wstring GetTypeName() const override { return L"TomosynthCineDrawer"; }
    // The text drawer's attach, then the state of the view.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // The state of the view first; (0, 0, 6a + 6, a + 6) while shown, a being twice the font
    // height; else (0, 0, 0, 0).
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;
    // While shown, "btnFirst" ... "btnLast" with "Selected", "AlternateIcon" and "Rect" (the
    // bounds of the button's outline as last painted); then "isVisible" and the text drawer's keys.
    bool WriteJson(Json::Value& object) override;

    UINT OnLButtonDblClk(UINT flags, POINT point) override;
    UINT OnLButtonDown(UINT flags, POINT point) override;
    UINT OnLButtonUp(UINT flags, POINT point) override;
    UINT OnMouseMove(UINT flags, POINT point) override;
    UINT OnMouseLeave() override;
    bool IsHot() override { return m_hotButton >= 0; }
    UINT OnTimer(UINT_PTR) override { return 0; }

    // Shown only over an image view whose current image is a tomosynthesis image of a column of
    // more than one image in the view's segment; the play button follows the view's cine.
    void UpdateState();
    // The buttons laid out in `rect` (view client pixels): squares of its height with gaps of a
    // fifth of that, from its left edge. Nothing while not shown.
    void BuildButtonPaths(const RECT& rect);
    // The hovered flags for a view client point; MOUSE_HOT over a button, MOUSE_REDRAW added
    // when the hot button changed.
    UINT HitButtons(POINT point);
    // The play button back to its play sign; false when it did not show the pause sign.
    bool ResetPlayIcon();

    bool IsShown() const { return m_shown; }
    int GetHotButton() const { return m_hotButton; }
    int GetPressedButton() const { return m_pressedButton; }
    ButtonRecord& GetButton(int index) { return m_buttons[static_cast<std::size_t>(index)]; }

private:
    // The cursor in the view's client pixels, when the view would hand it to its drawers now.
    bool CursorPassedByView(POINT& point) const;

    int m_playButton = kPlayButton;
    bool m_shown = false;
    std::array<ButtonRecord, kButtonCount> m_buttons;
    int m_hotButton = -1;
    int m_pressedButton = -1;
    double m_gapRatio = kGapRatio;
};

}
