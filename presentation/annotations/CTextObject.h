#pragma once
// A text of a graphic annotation: its text, bounding box and anchor (indices into the points),
// justification and text style. It draws itself with GDI+ into its box, fitted to the displayed
// area and turned with the view, or else beside its anchor; it is never hit.
#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "presentation/annotations/GraphicTextStyle.h"

#include <memory>
#include <optional>
#include <string>

namespace presentation {

class CTextObject : public CGraphicAnnotationObject {
public:
    static constexpr int kJustifyLeft = 1;
    static constexpr int kJustifyRight = 2;
    static constexpr int kJustifyCenter = 3;

    CTextObject() noexcept = default;

    // Draws the same whether highlighted or not.
    void Draw(AnnotationGraphics& graphics, CBaseView& view, bool highlight) override;

    // The horizontal alignment A: the style's when it has one, else the justification.
    int GetAlignment() const noexcept;
    // Bold 1, italic 2, underline 4.
    static INT GetFontStyle(const GraphicTextStyle& style) noexcept;
    // 1 plus the line breaks: "\r\n", "\n\r", "\n" and a lone "\r" are one break each.
    static int CountLines(const std::wstring& text) noexcept;
    // The turn of the text from its box's corners in client space: -90 (right and up), 0
    // (right, or straight left), 90 (left and down) or -180 (left and up).
    static int GetBoxAngle(const zolib::Point2& topLeft, const zolib::Point2& bottomRight) noexcept;

    struct Box {
        zolib::Point2 topLeft;
        zolib::Point2 bottomRight;
    };
    // The box grown along the text's direction towards the displayed area's edges (display
    // corners `first` and `second` in client space) as the alignment lets it, then laid
    // upright from its top-left corner: as wide as the text runs, as high as its lines reach.
    static Box FitBox(int alignment, int angle, const Box& box, const zolib::Point2& first,
                      const zolib::Point2& second) noexcept;
    // The measured text placed in its layout rectangle by the alignment A and the vertical
    // alignment at the angle: shifted along its line by the room it leaves (all of it for
    // RIGHT, half for CENTER) and across by the height left (half for CENTER, all for BOTTOM),
    // the axes and signs those of the turned text. Left as measured when wider than the layout.
    static GpRectF PlaceMeasured(int alignment, int verticalAlignment, int angle, const GpRectF& layout,
                                 const GpRectF& measured) noexcept;
    // The string alignment for A at the angle on a view of the orientation code; none for an
    // unknown A. Flipped views read the text from the other side, so near and far trade places.
    static std::optional<GpStringAlignment> GetFormatAlignment(int alignment, int angle, int orientation) noexcept;

    struct OrientedRect {
        GpRectF rect;
        int angle;
    };
    // The layout rectangle and angle turned with the view of the orientation code, given its
    // corners (X, Y) and (X + W, Y + H) as the view shows them (`first`, `second`).
    static OrientedRect OrientRect(int angle, const GpRectF& rect, int orientation, const zolib::Point2& first,
                                   const zolib::Point2& second) noexcept;
    // Where a leader from `point` meets the rectangle: the nearest of eight points on its edges
    // (a fifth and four fifths along each), the earlier on a tie.
    static zolib::Point2 GetLeaderEnd(const GpRectF& rect, const zolib::Point2& point) noexcept;
    // The leader from `point` to the rectangle with an arrowhead at `point`, in the view's
    // overlay line width and the colour.
    static void DrawLeader(AnnotationGraphics& graphics, CBaseView& view, const GpRectF& rect,
                           const zolib::Point2& point, Gdiplus::ARGB colour);

    // The record's fields keep the names the reader gave them; each comment gives the field's
    // design name.
    std::wstring text;                             // m_text
    int boundingBoxUnits = kUnitsOther;            // m_boxUnits
    int anchorUnits = kUnitsOther;                 // m_anchorUnits
    std::int32_t boundingBoxTopLeftIndex = -1;     // m_boxTopLeft: index into the points
    std::int32_t boundingBoxBottomRightIndex = -1; // m_boxBottomRight: index into the points
    std::int32_t anchorIndex = -1;                 // m_anchor: index into the points
    int horizontalJustification = kJustifyLeft;    // m_justification
    bool anchorVisible = false;                    // m_anchorVisible
    std::unique_ptr<GraphicTextStyle> textStyle;   // m_style

protected:
    ~CTextObject() override = default;

private:
    struct Resources;
    bool HasPoint(std::int32_t index) const noexcept;
    void DrawInBox(AnnotationGraphics& graphics, CBaseView& view, Resources& resources);
    void DrawAtAnchor(AnnotationGraphics& graphics, CBaseView& view, Resources& resources);
};

}
