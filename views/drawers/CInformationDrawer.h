#pragma once
// A drawer in one cell of the 3 x 3 corner-text grid of a corner-text container: the container
// asks it for its size, places it and paints it at the rectangle it laid out.
#include "views/drawers/CDrawer.h"

#include <cstdint>
#include <string>

namespace views {

// What an information drawer shows; the container makes its drawers by these numbers.
enum class InformationType : int {
    TextDrawer = 1,
    IntersectionCube = 2,
    Guideric = 3,
    CustomTextDrawer = 4,
    ViewStatus = 5,
    MIPGuideric = 6,
    MammoRuler = 7,
    MammoProjection = 8,
    // Marks the edges that show the scale ruler; no drawer.
    ViewRuler = 9,
    // Creates nothing.
    ImageIterator = 10,
    IconDrawer = 11,
    ViewIndicator = 12,
    SlabsDrawer = 14,
    TomosynthCineDrawer = 15,
    MammoStackSlider = 16,
    KeyObjectSelectionDrawer = 17,
    SwitchBaseSeriesDrawer = 18,
    LatestStudyDrawer = 19,
};

// The name the JSON "type" gives the number: the enumerator's name, "Unknown" for 13 and every
// number not listed.
std::string InformationTypeName(int type);

class CInformationDrawer : public CDrawer {
public:
    // "type" (InformationTypeName), "x" = column, "y" = row and "rect"; no "visible".
    bool WriteJson(Json::Value& object) override;

    virtual int GetType() const = 0;
    // The wanted size as (0, 0, width, height); -1 in either means the container's default.
    virtual void GetSize(RECT& size, CDC* dc);
    // Paints into the rectangle of the view's DC, or of its OpenGL context (3D views).
    virtual void DrawAt(CDC* dc, const RECT& rect);
    virtual void DrawAtGL(CDC* dc, const RECT& rect);

    // Told by a mirroring container whether the child now stands in the right column; a drawer
    // that places its contents by side (the mammography scale bar) follows it.
    virtual void SetInRightColumn(bool /*inRightColumn*/) {}

    // The drawer painted by DrawAt at the origin of a zeroed 32-bit bottom-up DIB of the
    // rectangle's size, compatible with `dc`, every non-zero pixel made opaque; its bits at
    // *pixels. Null for an empty rectangle or when no DIB can be made. The caller deletes it.
    HBITMAP RenderToBitmap(CDC* dc, const RECT& rect, std::uint32_t** pixels);

    int GetColumn() const { return m_column; }
    int GetRow() const { return m_row; }
    void SetCell(int column, int row)
    {
        m_column = column;
        m_row = row;
    }
    const RECT& GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }

protected:
    int m_column = 0; // 0 left, 1 centre, 2 right
    int m_row = 0;    // 0 top, 1 middle, 2 bottom
    RECT m_rect{0, 0, 0, 0};
};

}
