#pragma once
// The outlines in which the structures (regions of interest) of the view's series cut the view's
// plane, and, when the setting asks for it, those of the series registered with it.
#include "core/events/intrusive_ptr.h"
#include "platform/gdi/GdiHandle.h"
#include "views/drawers/CDrawer.h"

#include <cstdint>

class IStructure;

namespace odm {
class CorrelationBase_C;
class Series;
}

namespace views {

struct StructureGeometry;

// The pens an outline is drawn with; the dark colour is the structure's with each of red, green
// and blue divided by 1.4.
enum class StructurePenKind : int {
    // An outline carried over from a registered series: one pixel, dotted, dark.
    Registered = 0,
    // A stored contour of the plane: solid.
    StoredContour = 1,
    // A stored contour of the plane that carries its flag: dashed.
    FlaggedContour = 2,
    // An outline cut from the contour stack (no stored contour in the plane): dashed, dark.
    CutContour = 3,
    // Spaced dots as long as the pen is wide.
    SpacedDots = 4,
    // The cut outline's dashes in the structure's own colour.
    ColouredDashes = 5,
};

class CStructureDrawer : public CDrawer {
public:
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"StructureDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::Structure; }

    // The visible structures of the series over the view's plane, carried through the correlation
    // when one is given (a series registered with the view's).
    virtual void DrawSeriesStructures(const utility::intrusive_ptr<odm::Series>& series, CDC& dc,
                                      const odm::CorrelationBase_C* correlation);
    // The pen of the kind for a structure's colour value 0xTTRRGGBB (drawn opaque) and width.
    virtual platform::GdiHandle<HPEN> CreatePen(std::uint32_t colorValue, StructurePenKind kind, int width);

    // The structure's outline, or the brush tool's drawing of it while the tool edits it here.
    void DrawStructure(CDC& dc, IStructure& structure, const odm::CorrelationBase_C* correlation);
    // Where the geometry cuts the view's plane, as closed outlines in one call.
    void DrawGeometry(CDC& dc, const StructureGeometry& geometry, const odm::CorrelationBase_C* correlation);

    // The red, green and blue of a colour value as a colour, the transparency byte dropped.
    static COLORREF ColorOf(std::uint32_t colorValue);
    // Each of the colour value's red, green and blue divided by 1.4, truncated.
    static COLORREF DarkColorOf(std::uint32_t colorValue);
};

}
