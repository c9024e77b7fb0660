#pragma once
// The slab control of a view's corner texts: the slab thickness of the view's segment with minus
// and plus buttons, and while a slab is shown its mode with a drop-down of the modes. Every change
// goes to the segment through the segment manager of the view's pane, which updates the views
// grouped with it.
//
// The control stands in the left or the right column of the corner-text grid (its buttons before
// the text on the right); in the centre column it shows its texts only, as the left column does
// while its buttons are hidden. The middle row stacks its lines as the top row does.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

#include <memory>
#include <string>

class CSegment;

namespace views {

class CSlabsDrawer : public CTextDrawer, public CMouseDrawer {
public:
    // What the cached bitmap keeps of the layout it was rendered with.
    struct SLABSSHAREDDATA : SHAREDDATA {
        RECT minusRect{0, 0, 0, 0};
        RECT plusRect{0, 0, 0, 0};
        RECT dropDownRect{0, 0, 0, 0};
        char hotElement = 0;
        char pressedElement = 0;
    };

    // The two lines the control shows; both empty when it shows nothing.
    struct Texts {
        std::wstring thickness;
        std::wstring mode;
    };

    CSlabsDrawer() = default;
    // Kills a running repeat timer, and tells a running drop-down that the control is gone.
    ~CSlabsDrawer() override;

    int GetType() const override { return static_cast<int>(InformationType::SlabsDrawer); }
    std::wstring GetTypeName() const override { return L"SlabsDrawer"; }
    // "thickness" and "mode" (UTF-8), "minusButton", "plusButton" and "dropDownButton" with their
    // "rect" in view coordinates and "enabled" for each one shown; then the text drawer's keys.
    bool WriteJson(Json::Value& object) override;

    // The text drawer's paint (the cached bitmap and the overlay), then the content in the text
    // colour, then the overlay again.
    void DrawAt(CDC* dc, const RECT& rect) override;
    void MeasureText(RECT& size, CDC* dc) override;
    std::wstring GetCacheKey() override;
    void RenderText(CDC* memoryDc, const RECT& rect) override;
    // The buttons' enabled and hot states from the segment and the cursor, then the content
    // tinted, the hot button left in the full text colour.
    void DrawOverlay(CDC* dc, const RECT& rect) override;
    std::unique_ptr<SHAREDDATA> CreateSharedData(const RECT& rect) override;
    void ApplySharedData(const RECT& rect, SHAREDDATA* data) override;
    // The button size follows the font: it is measured again at the next layout.
    void SetFont(const LOGFONTW& font) override;

    UINT OnLButtonDblClk(UINT flags, POINT point) override;
    UINT OnLButtonDown(UINT flags, POINT point) override;
    UINT OnLButtonUp(UINT flags, POINT point) override;
    UINT OnMouseMove(UINT flags, POINT point) override;
    UINT OnMouseLeave() override;
    bool IsHot() override { return m_hotElement != 0; }
    UINT OnTimer(UINT_PTR id) override;

    // The texts for the view's segment: empty unless the view shows an image, a section or a
    // computed curved reformation and its segment's slab can change.
    static Texts BuildTexts(CBaseView* view);
    // The side S of a button and the stroke T of its signs, from the font's "WM".
    void GetButtonMetrics(CDC* dc, int& size, int& stroke);
    // The same from the measured size of "WM".
    static void ButtonMetricsFor(int width, int height, int& size, int& stroke);
    // The three button rectangles for a drawer rectangle of `rect`'s size, relative to its top
    // left corner; the drop-down shown or not.
    void LayoutButtons(CDC* dc, const RECT& rect, const Texts& texts);
    // Paints the control into `rect` (view coordinates): white into the cached bitmap
    // (`forCache`), tinted for the overlay pass (`overlay`), else in the text colour.
    void DrawContent(CDC* dc, const RECT& rect, bool forCache, bool overlay);
    // A '+' or '-' in a framed square, in solid bars of the stroke's width.
    static void DrawButton(char sign, CDC* dc, const RECT& square, int stroke, COLORREF colour);
    // Runs the element ('+', '-' or 'v') pressed at `point`; the mouse result bits. The
    // drop-down's menu loop may delete the control (a rebuild of the view's drawers): after 'v'
    // the caller touches nothing of it.
    UINT DoAction(char element, POINT point);
    // After a change of the slab: the control laid out again at its new place, and the cursor
    // moved along with the pressed button.
    void RelayoutAfterChange(const RECT& previousRect, const SLABSSHAREDDATA* previous);

    // The state the tests and the automation read.
    const RECT& GetDrawerRect() const { return m_drawerRect; }
    const RECT& GetMinusRect() const { return m_minusRect; }
    const RECT& GetPlusRect() const { return m_plusRect; }
    const RECT& GetDropDownRect() const { return m_dropDownRect; }
    char GetHotElement() const { return m_hotElement; }
    char GetPressedElement() const { return m_pressedElement; }
    bool IsDropDownShown() const { return m_dropDownShown; }
    bool IsMinusEnabled() const { return m_minusEnabled; }
    bool IsPlusEnabled() const { return m_plusEnabled; }
    UINT_PTR GetRepeatTimer() const { return m_repeatTimer; }

    // The first and later delays of the repeat timer.
    static constexpr UINT kFirstRepeatDelay = 700;
    static constexpr UINT kRepeatDelay = 300;

private:
    // The buttons are not shown: the view's cine plays, it renders itself off the screen, or
    // the control stands in the centre column.
    bool ButtonsHidden();
    // The element under a view point, among those that take a click.
    char ElementAt(POINT point) const;
    // The point lies in one of the three rectangles, enabled or not.
    bool InAnyRect(POINT point) const;
    RECT ToView(const RECT& relative) const;
    RECT ToView(const RECT& relative, const RECT& origin) const;
    void StartRepeatTimer(UINT delay);
    void KillRepeatTimer();
    // The segment of the view; null without view or segment.
    CSegment* GetSegment() const;
    // The segment's slab thickness; -1 when it shows none or the value is not finite.
    static double CurrentThickness(const CSegment& segment);
    // The margin M of the texts: an eighth of the font height, at least 1.
    int Margin();
    // The column and row the control is laid out for: the centre column takes the left one's
    // place, the middle row the top one's.
    int LayoutColumn() const { return m_column == 2 ? 2 : 0; }
    int LayoutRow() const { return m_row == 2 ? 2 : 0; }
    UINT ChooseFromDropDown(POINT point);

    int m_buttonSize = 0; // S; 0 until measured
    int m_stroke = 0;     // T
    RECT m_drawerRect{0, 0, 0, 0};
    RECT m_minusRect{0, 0, 0, 0};
    RECT m_plusRect{0, 0, 0, 0};
    RECT m_dropDownRect{0, 0, 0, 0};
    char m_hotElement = 0;
    char m_pressedElement = 0;
    bool m_dropDownShown = false;
    bool m_minusEnabled = false;
    bool m_plusEnabled = false;
    UINT_PTR m_repeatTimer = 0; // A thread timer of the interface thread.
    bool m_firstPressPending = false;
    // Set by the destructor while the drop-down's menu loop runs.
    bool* m_deleted = nullptr;
};

}
