/*
 * Draws the outlines in which structures cut the view's plane, as GDI polygons. Draw takes the
 * view's current series and then, if the setting allows, each series correlated with it;
 * DrawSeriesStructures picks the visible structures, DrawStructure chooses between the brush tool
 * and the outline, and DrawGeometry computes and paints the polygons. The correlation pointer
 * travels down this whole path: null means the view's own series, and anything else rules out the
 * brush tool and selects the registered pen. Nothing is kept between calls, so view, plane and
 * colours are fetched anew for each drawing.
 */
#include "views/drawers/CStructureDrawer.h"

#include "app/core/CViewContext.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Series.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CDC.h"
#include "settings/CachedGetters.h"
#include "views/bitmap/CBitmapView.h"
#include "views/neighbours/Structures.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <array>
#include <vector>

namespace views {

namespace {

// The dark colour's divisor of each channel.
constexpr double kDarkDivisor = 1.4;
// Applies to the current structure of the view's own series only; margins and registered outlines
// stay one unit wide.
constexpr int kCurrentStructureWidth = 2;

// A user-style pen: cosmetic (pixels) or geometric (logical units, round caps and joins).
platform::GdiHandle<HPEN> UserStylePen(DWORD type, int width, COLORREF colour, std::array<DWORD, 2> dashes)
{
    // The dash array alternates drawn and blank lengths. ExtCreatePen accepts a cosmetic pen only
    // with a width of 1, so callers passing PS_COSMETIC must pass that width.
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return platform::GdiHandle<HPEN>(ExtCreatePen(type | PS_USERSTYLE, static_cast<DWORD>(width), &brush,
                                                  static_cast<DWORD>(dashes.size()), dashes.data()));
}

// The view the structures are drawn over: a bitmap view with a plane geometry and a view
// context; null otherwise.
CBitmapView* PlaneViewOf(CBaseView* view)
{
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    // DrawGeometry uses its own cast to CViewContext without a null check and relies on this test
    // having passed.
    if (bitmap == nullptr || !bitmap->HasPlaneGeometry() || dynamic_cast<CViewContext*>(view) == nullptr)
        return nullptr;
    return bitmap;
}

}

COLORREF CStructureDrawer::ColorOf(std::uint32_t colorValue)
{
    // A COLORREF holds red in its lowest byte, the reverse of the colour value: 0x00FF8000 becomes
    // RGB(255, 128, 0), which is 0x000080FF.
    return RGB((colorValue >> 16) & 0xFF, (colorValue >> 8) & 0xFF, colorValue & 0xFF);
}

COLORREF CStructureDrawer::DarkColorOf(std::uint32_t colorValue)
{
    const auto dark = [](std::uint32_t channel) {
        // The mask drops the higher channels left over by the caller's shift. A channel of 255
        // gives 182.14 and so 182; 128 gives 91.
        return static_cast<BYTE>(static_cast<double>(channel & 0xFF) / kDarkDivisor);
    };
    return RGB(dark(colorValue >> 16), dark(colorValue >> 8), dark(colorValue));
}

void CStructureDrawer::Draw(CDC* dc)
{
    if (dc == nullptr || !IsVisible())
        return;
    auto* context = dynamic_cast<CViewContext*>(GetView());
    const utility::intrusive_ptr<odm::Series> series = context != nullptr ? context->GetCurrentSeries() : nullptr;
    if (!series)
        return;
    // The view's own series goes first, so registered outlines are painted over it. The null
    // correlation marks it as needing no transfer.
    DrawSeriesStructures(series, *dc, nullptr);
    if (!Settings::Get3DViewShowVoisFromCorrelatedSeries())
        return;
    Global_C* global = Global_C::Existing();
    state::Registrations* registrations = global != nullptr ? global->GetRegistrations() : nullptr;
    if (registrations == nullptr)
        return;
    for (const utility::intrusive_ptr<odm::Series>& other : registrations->GetCorrelatedSeries(series.get())) {
        // The view's series has been drawn above; without this test a list that contains it would
        // draw it a second time, as a registered one.
        if (!other || other == series)
            continue;
        // A correlation is stored in one direction; the structure handler carries the other
        // series' geometry through whichever one involves the view's series.
        utility::intrusive_ptr<odm::CorrelationBase_C> correlation = FindSegmentCorrelation(other.get(), series.get());
        if (!correlation)
            correlation = FindSegmentCorrelation(series.get(), other.get());
        // A series without a correlation in either direction is left out: passing null on would
        // draw it as if it were the view's own.
        if (correlation)
            DrawSeriesStructures(other, *dc, correlation.get());
    }
}

void CStructureDrawer::DrawSeriesStructures(const utility::intrusive_ptr<odm::Series>& series, CDC& dc,
                                            const odm::CorrelationBase_C* correlation)
{
    CBitmapView* view = PlaneViewOf(GetView());
    if (view == nullptr)
        return;
    RoiServices& rois = GetRoiServices();
    for (const utility::intrusive_ptr<IStructure>& structure : rois.GetStructuresForSeries(series)) {
        // The plane is asked again for every structure: drawing one goes through the tools and
        // the structure handler, which may change the view.
        if (structure && view->HasPlaneGeometry() && rois.IsVisible(*structure))
            DrawStructure(dc, *structure, correlation);
    }
}

void CStructureDrawer::DrawStructure(CDC& dc, IStructure& structure, const odm::CorrelationBase_C* correlation)
{
    CBaseView* view = GetView();
    if (view == nullptr)
        return;
    // The brush tool replaces the outline only when it is active on this view and the structure is
    // the current one, compared by address. The return keeps the outline from being painted under
    // the tool's drawing, and since it comes before the geometry test, a structure still without
    // geometry reaches the tool too.
    if (correlation == nullptr) {
        StructureServices& structures = GetStructureServices();
        CToolsHandler* handler = view->GetToolsHandler();
        CMouseTool* brush = handler != nullptr ? structures.GetRoiBrushTool(*handler) : nullptr;
        if (brush != nullptr && structures.IsRoiBrushToolActiveOn(*brush, *view) &&
            GetRoiServices().GetCurrentStructure().get() == &structure) {
            structures.DrawRoiBrushTool(*brush, *view, dc);
            return;
        }
    }
    if (structure.HasGeometry())
        DrawGeometry(dc, StructureGeometry{utility::intrusive_ptr<IStructure>(&structure), false}, correlation);
}

void CStructureDrawer::DrawGeometry(CDC& dc, const StructureGeometry& geometry,
                                    const odm::CorrelationBase_C* correlation)
{
    // Checked again although DrawSeriesStructures has done so, because this method is public and
    // can be called on its own.
    CBitmapView* view = PlaneViewOf(GetView());
    if (view == nullptr || !geometry.structure)
        return;
    const ImagePlaneGeometry* plane = view->GetPlaneGeometry();
    auto* context = dynamic_cast<CViewContext*>(view);
    if (plane == nullptr || !context->GetCurrentSeries())
        return;
    SectionContours contours;
    if (!GetStructureServices().GetSectionContours(*view, geometry, correlation, *plane, contours))
        return;
    // Every polygon closed by its first vertex; one of fewer than two vertices outlines nothing.
    std::vector<zolib::Point2> vertices;
    // One entry per polygon kept, telling PolyPolygon how many consecutive vertices belong to it.
    // A triangle followed by a square adds 4 and 5 entries to the vertices, closing points
    // included, and the counts are {4, 5}.
    std::vector<INT> counts;
    for (const zolib::Polygon& polygon : contours.polygons) {
        const std::vector<zolib::Point2>& points = polygon.GetPoints();
        // Two points still pass and become three vertices, a line drawn there and back.
        if (points.size() < 2)
            continue;
        vertices.insert(vertices.end(), points.begin(), points.end());
        vertices.push_back(points.front());
        counts.push_back(static_cast<INT>(points.size() + 1));
    }
    if (counts.empty())
        return;
    // The counts are applied to the converted points, so the conversion has to yield one point per
    // vertex in the same order.
    const std::vector<POINT> shown = view->NormalizedToViewPoints(vertices);

    RoiServices& rois = GetRoiServices();
    IStructure& structure = *geometry.structure;
    const std::uint32_t colorValue = rois.GetColorValue(structure);
    int width = !geometry.margin && rois.GetCurrentStructure().get() == &structure ? kCurrentStructureWidth : 1;
    platform::GdiHandle<HBRUSH> hatch;
    // The structure being edited is filled with a diagonal cross hatch in its full colour; for the
    // others the handle stays empty and the interior is left open.
    if (!geometry.margin && view->GetEditedStructure().get() == &structure)
        hatch.Reset(CreateHatchBrush(HS_DIAGCROSS, ColorOf(colorValue)));
    StructurePenKind kind = StructurePenKind::CutContour;
    // The correlation is tested first, so a registered series gets its own pen even where a stored
    // contour was found. The width returns to 1 because such a structure may also be the current
    // one.
    if (correlation != nullptr) {
        kind = StructurePenKind::Registered;
        width = 1;
    } else if (contours.storedContour) {
        kind = contours.flaggedContour ? StructurePenKind::FlaggedContour : StructurePenKind::StoredContour;
    }
    const platform::GdiHandle<HPEN> pen = CreatePen(colorValue, kind, width);
    if (!pen)
        return;

    const HGDIOBJ previousPen = dc.SelectObject(static_cast<HGDIOBJ>(pen.Get()));
    // The null brush leaves the image visible inside the outline.
    const HGDIOBJ previousBrush =
        dc.SelectObject(hatch ? static_cast<HGDIOBJ>(hatch.Get()) : GetStockObject(NULL_BRUSH));
    // With an opaque background the space between hatch lines and the gaps of a PS_DASH pen would
    // be filled with the background colour.
    const int previousBackground = dc.SetBkMode(TRANSPARENT);
    // Matters for the hatch: a contour inside another that runs the same way round stays filled,
    // where the alternate mode would leave a hole.
    const int previousFill = dc.SetPolyFillMode(WINDING);
    const int previousMix = dc.SetROP2(R2_COPYPEN);
    dc.PolyPolygon(shown.data(), counts.data(), static_cast<int>(counts.size()));
    // The DC is put back in reverse order. Pen and hatch must be deselected before their handles
    // leave scope, as GDI objects must not be deleted while selected.
    dc.SetROP2(previousMix);
    dc.SetPolyFillMode(previousFill);
    dc.SetBkMode(previousBackground);
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
}

platform::GdiHandle<HPEN> CStructureDrawer::CreatePen(std::uint32_t colorValue, StructurePenKind kind, int width)
{
    const COLORREF colour = ColorOf(colorValue);
    const COLORREF dark = DarkColorOf(colorValue);
    const auto units = static_cast<DWORD>(width);
    switch (kind) {
    case StructurePenKind::Registered:
        return UserStylePen(PS_COSMETIC, 1, dark, {1, 1});
    case StructurePenKind::StoredContour:
        break;
    // A dashed pen wider than one pixel draws solid.
    case StructurePenKind::FlaggedContour:
        // The global function needs its qualifier here, since the plain name would find this
        // method.
        return platform::GdiHandle<HPEN>(::CreatePen(PS_DASH, width, colour));
    case StructurePenKind::CutContour:
        // The round caps lengthen each dash by half the width at both ends, and adding the width
        // to the gap makes up for it. At width 2 the pattern is 5 on and 6 off, of which 4 remain
        // visibly blank.
        return UserStylePen(PS_GEOMETRIC, width, dark, {5, units + 4});
    case StructurePenKind::SpacedDots:
        // Width 2 gives 2 on and 8 off, so the pattern grows with the pen.
        return UserStylePen(PS_GEOMETRIC, width, colour, {units, 4 * units});
    case StructurePenKind::ColouredDashes:
        return UserStylePen(PS_GEOMETRIC, width, colour, {5, units + 4});
    }
    // A stored contour, and any value outside the kinds: solid.
    return platform::GdiHandle<HPEN>(::CreatePen(PS_SOLID, width, colour));
}
}
