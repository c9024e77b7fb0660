#pragma once
// A vertical track with a knob at the side of an image view: where the shown image lies in its
// stack, with the position and the slice location beside the knob. Dragging the knob moves
// through the stack.
//
// The stack is the set of frames cine plays while cine runs or is paused in the view, otherwise
// the images of the series column the view's cell shows in its segment. The slider is painted with
// GDI+ straight onto the view and keeps no shared text bitmap; its geometry is recomputed at every
// paint from the stack position, so the knob follows cine and image changes made by other means.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

#include <string>

class CImageView;

namespace views {

class CMammoStackSliderDrawer : public CTextDrawer, public CMouseDrawer {
public:
    // Where the view stands in its stack; shown when count >= 2 and 0 <= index < count.
    struct StackPosition {
        int index = 0;
        int count = 0;
        // The stack is the cine's frames rather than the segment's column: a drag moves the cine
        // frame then. Taken in the same look as the frame and the count, so the two agree.
        bool fromCine = false;

        bool IsShown() const { return count >= 2 && index >= 0 && index < count; }
    };

    int GetType() const override { return static_cast<int>(InformationType::MammoStackSlider); }
    std::wstring GetTypeName() const override { return L"MammoStackSliderDrawer"; }

    // The view's text font at eight tenths of its height; the knob is as large as that text.
    void UpdateFont() override;
    // Empty unless shown; else 2 D and the wider of the two texts across, and the share of the
    // view's height that "MammoStackSliderSize" gives.
    void GetSize(RECT& size, CDC* dc) override;
    // The track, the knob and the two texts in the text colour with black outlines.
    void DrawAt(CDC* dc, const RECT& rect) override;
    // "3/12|-23.5 mm": the JSON's "text".
    std::wstring GetText() override;
    // While shown the knob and track ends, the diameter and the highlight and drag states; then
    // "isVisible" and the text drawer's keys.
    bool WriteJson(Json::Value& object) override;

    UINT OnLButtonDblClk(UINT flags, POINT point) override;
    UINT OnLButtonDown(UINT flags, POINT point) override;
    UINT OnLButtonUp(UINT flags, POINT point) override;
    UINT OnMouseMove(UINT flags, POINT point) override;
    UINT OnMouseLeave() override;
    bool IsHot() override { return m_highlighted; }
    UINT OnTimer(UINT_PTR id) override;

    // (0, 0) while hidden, in a view that is not an image view or has no segment; the cine
    // frame and count while cine is not stopped; else the view's row in its segment's column.
    StackPosition GetStackPosition();
    // The track from the rectangle's top to its bottom, D inside the edge the drawer stands at;
    // the knob at the index's share of it. All at 0 unless shown.
    void LayoutSlider(const RECT& rect);
    // "index/count" counted from 1; empty unless shown.
    std::wstring GetPositionText();
    // The shown plane's signed distance from the patient origin along its normal, "-23.5 mm";
    // empty without plane geometry.
    std::wstring GetSliceLocationText();
    // Whether the point lies on or within the knob's circle now; true when that changed.
    bool UpdateHighlight(POINT point);

    // The state the tests and the automation read.
    int GetKnobDiameter() const { return m_knobDiameter; }
    bool IsHighlighted() const { return m_highlighted; }
    float GetStartX() const { return m_startX; }
    float GetStartY() const { return m_startY; }
    float GetEndX() const { return m_endX; }
    float GetEndY() const { return m_endY; }
    float GetKnobX() const { return m_knobX; }
    float GetKnobY() const { return m_knobY; }

protected:
    // Its font is 0.8 of the corner texts': in the thread's cache it would make their texts stale.
    bool KeepsOwnFontCache() const override { return true; }

private:
    // The view as an image view; null for any other view.
    CImageView* GetImageView() const;
    // The view's slider-drag flag; false without a view.
    bool IsTracking() const;
    void SetTracking(bool tracking);
    // Moves the stack by the whole image spacings between the knob and the point.
    UINT DragTo(POINT point, const StackPosition& position);

    bool m_highlighted = false;
    int m_knobDiameter = 0; // D, pixels
    float m_startX = 0;
    float m_startY = 0;
    float m_endX = 0;
    float m_endY = 0;
    float m_knobX = 0;
    float m_knobY = 0;
};

}
