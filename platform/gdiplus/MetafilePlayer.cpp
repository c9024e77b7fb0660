/*
 * Replays an enhanced metafile's records as filled and stroked outlines. PlayMetafile first places
 * the picture, changing the graphics' world transform and clip for as long as the play lasts, then
 * hands the records to a player that walks them in order. Records that change state (pens,
 * brushes, fill mode, position) alter one current state, which can be saved and restored; shape
 * records build figures that are either painted at once or gathered into a path between
 * EMR_BEGINPATH and EMR_ENDPATH. Painting reads the state as it is at that moment, so record order
 * decides the result. Skipped records are counted and playing goes on, while a failed drawing call
 * ends it.
 */
#include "platform/gdiplus/MetafilePlayer.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdiplus/GraphicsDrawing.h"
#include "platform/gdiplus/PathFigures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>

namespace platform::gdiplus {
namespace {

// A pen as the records describe it; no pen draws nothing.
struct PlayerPen {
    COLORREF color = 0;
    LONG width = 0; // logical units; 0: one device pixel
    Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
};
using PenChoice = std::optional<PlayerPen>;  // empty: the null pen
using BrushChoice = std::optional<COLORREF>; // empty: the null brush
using SlotObject = std::variant<std::monostate, PenChoice, BrushChoice>;

// What SaveDC keeps.
struct PlayerState {
    PenChoice pen = PlayerPen{};            // the black pen one pixel wide
    BrushChoice brush = RGB(255, 255, 255); // the white brush
    Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate;
    FigurePoint position;
};

// The graphics for the length of the play: its world transform maps the source onto the
// destination, and its clip keeps the drawing within the destination's pixels, those whose
// centres lie inside it.
class PlacedPicture {
public:
    // Copies the transform and clip in the initialisers, before the body changes either, because
    // the destructor puts these copies back. A null m_clip records that the graphics had no clip.
    PlacedPicture(GpGraphics& graphics, const Gdiplus::RectF& source, const Gdiplus::RectF& destination)
        : m_graphics(graphics),
          m_world(graphics.world),
          m_clip(graphics.clip ? cairo_region_copy(graphics.clip.get()) : nullptr)
    {
        // The source's width and height are divisors here, so they have to be non-zero. With
        // source X 100 and width 200, and destination X 10 and width 50, the scale is 0.25 and the
        // offset 10 - 100 * 0.25 = -15: source 100 lands on 10 and source 300 on 60.
        const double scaleX = destination.Width / source.Width;
        const double scaleY = destination.Height / source.Height;
        cairo_matrix_t mapping;
        cairo_matrix_init(&mapping, scaleX, 0, 0, scaleY, destination.X - source.X * scaleX,
                          destination.Y - source.Y * scaleY);
        // Cairo applies the first factor first: a point goes from source to destination, then
        // through the world transform the caller had set. Swapping the factors would scale the
        // caller's own translation too.
        cairo_matrix_multiply(&graphics.world, &mapping, &m_world);

        double left = 0, top = 0, right = 0, bottom = 0;
        bool first = true;
        // The world transform may rotate or shear, so two opposite corners are not enough: all
        // four are transformed and their bounding box is taken. Under a rotation the clip is
        // therefore wider than the destination itself.
        for (const FigurePoint& corner :
             BoxCorners(destination.X, destination.Y, destination.Width, destination.Height)) {
            double x = corner.x, y = corner.y;
            cairo_matrix_transform_point(&m_world, &x, &y);
            left = first ? x : std::min(left, x);
            right = first ? x : std::max(right, x);
            top = first ? y : std::min(top, y);
            bottom = first ? y : std::max(bottom, y);
            first = false;
        }
        // The clip region counts the viewport and window origins in, which the world transform
        // does not, so the box is shifted by their difference before it meets the old clip.
        const int offsetX = graphics.viewportOrigin.x - graphics.windowOrigin.x;
        const int offsetY = graphics.viewportOrigin.y - graphics.windowOrigin.y;
        // Rounding both edges up keeps pixel i when left <= i < right, pixel centres being at
        // whole coordinates: edges 2.3 and 5.6 become 3 and 6, which keeps pixels 3, 4 and 5. The
        // clamp keeps the conversion to int defined, and the difference of two clamped edges, at
        // most 2e9, still fits an int.
        const auto from = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), -1e9, 1e9)); };
        const cairo_rectangle_int_t pixels{from(left) + offsetX, from(top) + offsetY, from(right) - from(left),
                                           from(bottom) - from(top)};
        UniqueRegion clip(cairo_region_create_rectangle(&pixels));
        if (m_clip)
            cairo_region_intersect(clip.get(), m_clip.get());
        // The new clip is already intersected with the caller's, so the picture can narrow the
        // drawing area but not widen it.
        graphics.clip = std::move(clip);
    }
    // Runs on every way out of the play, a failed status included. Moving m_clip back also
    // restores the state without a clip, since a null pointer is moved just the same.
    ~PlacedPicture()
    {
        m_graphics.world = m_world;
        m_graphics.clip = std::move(m_clip);
    }
    // A copy would restore the graphics a second time, and its clip has one owner.
    PlacedPicture(const PlacedPicture&) = delete;
    PlacedPicture& operator=(const PlacedPicture&) = delete;

private:
    GpGraphics& m_graphics;
    const cairo_matrix_t m_world;
    UniqueRegion m_clip;
};

// The alpha is always 255, so a colour replacement matches only if its old colour is opaque as
// well.
Gdiplus::ARGB Opaque(COLORREF color)
{
    return Gdiplus::Color::MakeARGB(255, GetRValue(color), GetGValue(color), GetBValue(color));
}

// The points of a 16-bit record whose count has been checked against its size.
std::vector<FigurePoint> Points16(std::span<const BYTE> bytes, std::size_t offset, std::size_t count)
{
    std::vector<FigurePoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        POINTS p;
        // Copied rather than read through a cast pointer, because the bytes carry no promise of
        // alignment for POINTS.
        std::memcpy(&p, bytes.data() + offset + i * sizeof p, sizeof p);
        points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    return points;
}

// The ellipse in the box as four Béziers from its right end, clockwise on the screen.
std::vector<FigurePoint> EllipseBeziers(const RECTL& box)
{
    // The control distance that makes a quarter Bézier meet the circle at its middle.
    constexpr double kKappa = 0.5522847498307936;
    // In doubles: the sums of two coordinates can leave LONG's range.
    const double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    const double rx = (right - left) / 2;
    const double ry = (bottom - top) / 2;
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    // Thirteen points: the start, then three for each quarter, with the last equal to the first.
    // For the box 0, 0, 100, 50 the curve starts at (100, 25) and passes (50, 50), (0, 25) and
    // (50, 0).
    return {{cx + rx, cy},      {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry},      {cx - kx, cy + ry},
            {cx - rx, cy + ky}, {cx - rx, cy},      {cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry},
            {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}};
}

class Player {
public:
    // One player serves one play: state, slots and path start fresh. The slots are sized from the
    // header's handle count, which includes slot 0, so valid indices run from 1 to nHandles - 1.
    Player(GpGraphics& graphics, const EnhMetaFile& metafile, const ColorRemap& remap)
        : m_graphics(graphics), m_metafile(metafile), m_remap(remap), m_slots(metafile.Header().nHandles)
    {
    }

    MetafilePlay Play()
    {
        // The checks made sure of a header first and an EMR_EOF last; an EMR_EOF before the
        // last record ends the picture there.
        const std::vector<EnhMetaRecord>& records = m_metafile.Records();
        for (std::size_t i = 1; i < records.size(); ++i) {
            const EnhMetaRecord& record = records[i];
            if (record.type == EMR_EOF)
                break;
            if (!PlayRecord(record)) {
                // The old count is tested, so only the first skipped record sets the type.
                if (m_result.skippedRecords++ == 0)
                    m_result.firstSkippedType = record.type;
            }
            // Checked after every record, because shape handlers return true even when their
            // drawing failed; the failure shows in the status alone.
            if (m_result.status != Gdiplus::Ok)
                break;
        }
        return m_result;
    }

private:
    // False when the record is skipped: of a type not played, or with values that do not hold.
    bool PlayRecord(const EnhMetaRecord& record)
    {
        switch (record.type) {
        case EMR_SETPOLYFILLMODE:
            return SetFillMode(record);
        case EMR_SAVEDC:
            // Only the PlayerState is saved. Object slots and the path are outside it, so a later
            // restore does not bring back a deleted object or a path already painted.
            m_saved.push_back(m_state);
            return true;
        case EMR_RESTOREDC:
            return RestoreState(record);
        case EMR_CREATEPEN:
            return CreatePen(record);
        case EMR_CREATEBRUSHINDIRECT:
            return CreateBrush(record);
        case EMR_SELECTOBJECT:
            return SelectObject(record);
        case EMR_DELETEOBJECT:
            return DeleteObject(record);
        case EMR_MOVETOEX:
            return MoveTo(record);
        case EMR_LINETO:
            return LineTo(record);
        case EMR_POLYLINE16:
        case EMR_POLYGON16:
        case EMR_POLYBEZIER16:
        case EMR_POLYBEZIERTO16:
        case EMR_POLYLINETO16:
            return Poly16(record);
        case EMR_POLYPOLYGON16:
            return PolyPolygon16(record);
        case EMR_RECTANGLE:
        case EMR_ELLIPSE:
            return Box(record);
        case EMR_BEGINPATH:
            // A path begun again drops the one before, ended or not.
            m_path.emplace();
            m_pathEnded = false;
            return true;
        case EMR_ENDPATH:
            // Ending without a path begun counts as skipped. An ended path stays in m_path until
            // it is painted or replaced, but shapes no longer go into it.
            m_pathEnded = m_path.has_value();
            return m_pathEnded;
        case EMR_CLOSEFIGURE:
            if (!m_path || m_pathEnded)
                return false;
            m_path->CloseFigure();
            return true;
        case EMR_FILLPATH:
        case EMR_STROKEPATH:
        case EMR_STROKEANDFILLPATH:
            return PaintPath(record.type);
        default:
            return false;
        }
    }

    bool SetFillMode(const EnhMetaRecord& record)
    {
        EMRSETPOLYFILLMODE mode;
        if (!record.Read(mode) || (mode.iMode != ALTERNATE && mode.iMode != WINDING))
            return false;
        m_state.fillMode = mode.iMode == WINDING ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate;
        return true;
    }

    // Only relative levels are played: -1 is the newest save. The value is widened before it is
    // negated, since the lowest LONG has no positive counterpart in 32 bits.
    bool RestoreState(const EnhMetaRecord& record)
    {
        EMRRESTOREDC restore;
        if (!record.Read(restore) || restore.iRelative >= 0 ||
            static_cast<std::size_t>(-static_cast<long long>(restore.iRelative)) > m_saved.size())
            return false;
        // With three states saved and iRelative -2, keep is 1: m_saved[1] becomes current, and it
        // and the newer one are dropped. The copy has to come before the resize, which destroys
        // the element.
        const std::size_t keep = m_saved.size() - static_cast<std::size_t>(-static_cast<long long>(restore.iRelative));
        m_state = m_saved[keep];
        m_saved.resize(keep);
        return true;
    }

    // Slot 0 stands for the metafile itself and holds no object.
    bool IsSlot(DWORD slot) const { return slot != 0 && slot < m_slots.size(); }

    bool CreatePen(const EnhMetaRecord& record)
    {
        EMRCREATEPEN pen;
        if (!record.Read(pen) || !IsSlot(pen.ihPen) || pen.lopnWidth.x < 0)
            return false;
        // Only the x part of the width counts. The choice starts as a solid pen, and the style
        // then changes its dash or empties it.
        PenChoice choice = PlayerPen{pen.lopnColor, pen.lopnWidth.x, Gdiplus::DashStyleSolid};
        switch (static_cast<int>(pen.lopnStyle & PS_STYLE_MASK)) {
        case PS_SOLID:
        case PS_INSIDEFRAME:
            break;
        case PS_DASH:
            choice->dash = Gdiplus::DashStyleDash;
            break;
        case PS_DOT:
            choice->dash = Gdiplus::DashStyleDot;
            break;
        case PS_DASHDOT:
            choice->dash = Gdiplus::DashStyleDashDot;
            break;
        case PS_DASHDOTDOT:
            choice->dash = Gdiplus::DashStyleDashDotDot;
            break;
        case PS_NULL:
            // A null pen is still an object: the slot will hold an empty PenChoice, not monostate,
            // so selecting it succeeds and turns outlines off.
            choice.reset();
            break;
        default:
            return false;
        }
        // Replaces whatever the slot held. An unknown style has returned before this point,
        // leaving the slot's old content in place.
        m_slots[pen.ihPen] = choice;
        return true;
    }

    // The values are wrapped in BrushChoice explicitly so that the variant takes its brush
    // alternative, for the null brush too. Styles other than solid and null are skipped and leave
    // the slot untouched.
    bool CreateBrush(const EnhMetaRecord& record)
    {
        EMRCREATEBRUSHINDIRECT brush;
        if (!record.Read(brush) || !IsSlot(brush.ihBrush))
            return false;
        if (brush.lb.lbStyle == BS_SOLID)
            m_slots[brush.ihBrush] = BrushChoice(brush.lb.lbColor);
        else if (brush.lb.lbStyle == BS_NULL)
            m_slots[brush.ihBrush] = BrushChoice();
        else
            return false;
        return true;
    }

    bool SelectStock(DWORD index)
    {
        switch (index) {
        case NULL_PEN:
            m_state.pen.reset();
            return true;
        case BLACK_PEN:
            m_state.pen = PlayerPen{};
            return true;
        case NULL_BRUSH:
            m_state.brush.reset();
            return true;
        case WHITE_BRUSH:
            m_state.brush = RGB(255, 255, 255);
            return true;
        case BLACK_BRUSH:
            m_state.brush = RGB(0, 0, 0);
            return true;
        default:
            return false;
        }
    }

    bool SelectObject(const EnhMetaRecord& record)
    {
        EMRSELECTOBJECT select;
        if (!record.Read(select))
            return false;
        // The flag bit tells stock objects from slots and is removed before the lookup: 0x80000008
        // becomes 8, NULL_PEN.
        if ((select.ihObject & ENHMETA_STOCK_OBJECT) != 0)
            return SelectStock(select.ihObject & ~ENHMETA_STOCK_OBJECT);
        if (!IsSlot(select.ihObject))
            return false;
        // The variant's alternative decides whether pen or brush is replaced. An empty slot counts
        // as skipped, and the former selection stays in use.
        const SlotObject& object = m_slots[select.ihObject];
        if (const auto* pen = std::get_if<PenChoice>(&object))
            m_state.pen = *pen;
        else if (const auto* brush = std::get_if<BrushChoice>(&object))
            m_state.brush = *brush;
        else
            return false;
        return true;
    }

    // What is selected stays selected: it was copied.
    bool DeleteObject(const EnhMetaRecord& record)
    {
        EMRSELECTOBJECT remove;
        if (!record.Read(remove))
            return false;
        // Stock objects occupy no slot, so deleting one succeeds without doing anything.
        if ((remove.ihObject & ENHMETA_STOCK_OBJECT) != 0)
            return true;
        if (!IsSlot(remove.ihObject) || std::holds_alternative<std::monostate>(m_slots[remove.ihObject]))
            return false;
        m_slots[remove.ihObject] = std::monostate();
        return true;
    }

    bool MoveTo(const EnhMetaRecord& record)
    {
        EMRMOVETOEX move;
        if (!record.Read(move))
            return false;
        m_state.position = {static_cast<double>(move.ptl.x), static_cast<double>(move.ptl.y)};
        // Inside a path a move also begins a new figure, so that later lines do not join the
        // figure before it.
        if (PathFigures* path = OpenPath())
            path->StartFigure();
        return true;
    }

    bool LineTo(const EnhMetaRecord& record)
    {
        EMRMOVETOEX line;
        if (!record.Read(line))
            return false;
        const FigurePoint to{static_cast<double>(line.ptl.x), static_cast<double>(line.ptl.y)};
        // Unlike EMR_POLYLINE16 this calls no StartFigure, so in an open path consecutive lines
        // add to the current figure.
        Shape([&](PathFigures& figures) { figures.AddLines({m_state.position, to}); }, false);
        m_state.position = to;
        return true;
    }

    bool Poly16(const EnhMetaRecord& record)
    {
        EMRPOLYLINE16 poly;
        if (record.bytes.size() < kPoly16FixedSize)
            return false;
        std::memcpy(&poly, record.bytes.data(), kPoly16FixedSize);
        // Dividing the room left, instead of multiplying the count, cannot overflow: 12 bytes
        // after the fixed part hold at most 3 points of 4 bytes, and a cpts of 4 is refused.
        if (poly.cpts > (record.bytes.size() - kPoly16FixedSize) / sizeof(POINTS))
            return false;
        std::vector<FigurePoint> points = Points16(record.bytes, kPoly16FixedSize, poly.cpts);
        switch (record.type) {
        case EMR_POLYLINE16:
            if (points.size() < 2)
                return false;
            Shape(
                [&](PathFigures& figures) {
                    figures.StartFigure();
                    figures.AddLines(points);
                },
                false);
            return true;
        case EMR_POLYGON16:
            if (points.size() < 2)
                return false;
            Shape([&](PathFigures& figures) { figures.AddClosedLines(points); }, true);
            return true;
        case EMR_POLYBEZIER16:
            // A start point and three more for each curve: 4, 7 and 10 points hold, 5 and 6 do
            // not.
            if (points.size() < 4 || points.size() % 3 != 1)
                return false;
            Shape(
                [&](PathFigures& figures) {
                    figures.StartFigure();
                    figures.AddBeziers(points);
                },
                false);
            return true;
        default: {
            // The -To records start at the current position and leave it at their last point.
            if (points.empty() || (record.type == EMR_POLYBEZIERTO16 && points.size() % 3 != 0))
                return false;
            // The current position becomes the start point, so three recorded Bézier points turn
            // into the four that one curve needs.
            points.insert(points.begin(), m_state.position);
            const bool beziers = record.type == EMR_POLYBEZIERTO16;
            Shape(
                [&](PathFigures& figures) {
                    if (beziers)
                        figures.AddBeziers(points);
                    else
                        figures.AddLines(points);
                },
                false);
            // Moves the position whether the shape was drawn or went into a path. The records
            // without -To leave it alone.
            m_state.position = points.back();
            return true;
        }
        }
    }

    bool PolyPolygon16(const EnhMetaRecord& record)
    {
        const std::size_t size = record.bytes.size();
        EMRPOLYPOLYGON16 poly;
        if (size < kPolyPoly16FixedSize)
            return false;
        std::memcpy(&poly, record.bytes.data(), kPolyPoly16FixedSize);
        // This check also guarantees that pointsAt is no larger than the record, so the
        // subtraction in the next check cannot wrap.
        if (poly.nPolys == 0 || poly.nPolys > (size - kPolyPoly16FixedSize) / sizeof(DWORD))
            return false;
        const std::size_t pointsAt = kPolyPoly16FixedSize + std::size_t{poly.nPolys} * sizeof(DWORD);
        if (poly.cpts > (size - pointsAt) / sizeof(POINTS))
            return false;
        std::vector<DWORD> counts(poly.nPolys);
        std::memcpy(counts.data(), record.bytes.data() + kPolyPoly16FixedSize, counts.size() * sizeof(DWORD));
        // Summed in 64 bits, because a 32-bit sum could wrap round to cpts by chance. An equal
        // total is what keeps the iterator below within the points: counts 4 and 3 need a cpts of
        // 7.
        unsigned long long total = 0;
        for (const DWORD count : counts)
            total += count;
        if (total != poly.cpts)
            return false;
        const std::vector<FigurePoint> all = Points16(record.bytes, pointsAt, poly.cpts);
        // All polygons go into one shape, so the fill mode works across them: under alternate
        // filling a square inside another leaves a hole.
        Shape(
            [&](PathFigures& figures) {
                auto next = all.begin();
                for (const DWORD count : counts) {
                    const std::vector<FigurePoint> polygon(next, next + count);
                    // Advances even for a polygon too short to add, so the next one still starts
                    // at its own points.
                    next += count;
                    if (polygon.size() >= 2)
                        figures.AddClosedLines(polygon);
                }
            },
            true);
        return true;
    }

    bool Box(const EnhMetaRecord& record)
    {
        EMRRECTANGLE box;
        if (!record.Read(box))
            return false;
        const RECTL& r = box.rclBox;
        if (record.type == EMR_ELLIPSE) {
            const std::vector<FigurePoint> beziers = EllipseBeziers(r);
            Shape([&](PathFigures& figures) { figures.AddClosedBeziers(beziers); }, true);
        } else {
            // The sides are subtracted as doubles because a width can exceed LONG: from
            // -2000000000 to 2000000000 it is 4000000000.
            const double left = r.left, top = r.top;
            const std::vector<FigurePoint> corners = BoxCorners(left, top, r.right - left, r.bottom - top);
            Shape([&](PathFigures& figures) { figures.AddClosedLines(corners); }, true);
        }
        return true;
    }

    bool PaintPath(DWORD type)
    {
        if (!m_path || !m_pathEnded)
            return false;
        // Painting uses the path up, even if nothing gets drawn. A second fill or stroke without a
        // new EMR_BEGINPATH is skipped.
        const PathFigures figures = std::move(*m_path);
        m_path.reset();
        m_pathEnded = false;
        // EMR_STROKEANDFILLPATH differs from both types and so gets fill and stroke.
        Paint(figures, type != EMR_STROKEPATH, type != EMR_FILLPATH);
        return true;
    }

    // The path being recorded, into which shapes go instead of being drawn.
    PathFigures* OpenPath() { return m_path && !m_pathEnded ? &*m_path : nullptr; }

    // Adds the shape to the open path, or draws it: filled when it is `closed`, then outlined.
    template <class Build>
    void Shape(Build&& build, bool closed)
    {
        // While a path is open, `closed` has no effect; the path's own paint record decides later
        // what is filled.
        if (PathFigures* path = OpenPath()) {
            build(*path);
            return;
        }
        PathFigures figures;
        build(figures);
        Paint(figures, closed, true);
    }

    void Paint(const PathFigures& figures, bool fill, bool stroke)
    {
        if (figures.IsEmpty() || m_result.status != Gdiplus::Ok)
            return;
        const std::vector<FigurePoint> extent = figures.AllPoints();
        const auto outline = [&](cairo_t* context) { figures.AppendTo(context); };
        if (fill && m_state.brush) {
            const Fill solid{Fill::Kind::Solid, Remapped(*m_state.brush)};
            // The fill comes first so that the outline lies over its edge. If it fails, the
            // outline is not tried and the status stays for Play to stop on.
            m_result.status = FillOutline(m_graphics, solid, m_state.fillMode, extent, outline);
            if (m_result.status != Gdiplus::Ok)
                return;
        }
        if (stroke && m_state.pen) {
            GpPen pen;
            pen.fill.color = Remapped(m_state.pen->color);
            // Width 0 is set in pixels so that it stays one pixel wide at any scale, while other
            // widths are in the logical units of the points.
            if (m_state.pen->width == 0) {
                pen.width = 1;
                pen.unit = Gdiplus::UnitPixel;
            } else {
                pen.width = static_cast<float>(m_state.pen->width);
            }
            pen.dashStyle = m_state.pen->dash;
            // Wide pens of the records end and join round.
            pen.startCap = pen.endCap = Gdiplus::LineCapRound;
            pen.join = Gdiplus::LineJoinRound;
            m_result.status = StrokeOutline(m_graphics, pen, extent, figures.AllClosed(), outline);
        }
    }

    // The list is searched in order on each paint. The replacement is returned whole, with its own
    // alpha, so it need not be opaque.
    Gdiplus::ARGB Remapped(COLORREF color) const
    {
        const Gdiplus::ARGB argb = Opaque(color);
        for (const auto& [from, to] : m_remap)
            if (from == argb)
                return to;
        return argb;
    }

    // These three are borrowed and have to outlive the player.
    GpGraphics& m_graphics;
    const EnhMetaFile& m_metafile;
    const ColorRemap& m_remap;
    std::vector<SlotObject> m_slots; // index: the records' object slot
    PlayerState m_state;
    std::vector<PlayerState> m_saved;
    std::optional<PathFigures> m_path; // between EMR_BEGINPATH and its fill or stroke
    // True only while m_path holds a value. Together they give three states: no path, recording,
    // and ended but waiting to be painted.
    bool m_pathEnded = false;
    MetafilePlay m_result;
};

}

MetafilePlay PlayMetafile(GpGraphics& graphics, const EnhMetaFile& metafile, const Gdiplus::RectF& source,
                          const Gdiplus::RectF& destination, const ColorRemap& remap)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and undo
    // the placement before any record is played.
    const PlacedPicture placed(graphics, source, destination);
    return Player(graphics, metafile, remap).Play();
}

}
