#include "platform/gdiplus/GraphicsDrawing.h"

#include "platform/gdiplus/CoverBands.h"
#include "platform/gdiplus/DashWalker.h"
#include "platform/gdiplus/PremultipliedPixels.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::gdiplus {
namespace {

// cairo's fixed-point coordinates wrap not far past this.
constexpr double kDeviceLimit = 4194304.0;   // 2^22

struct Bounds {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Maps the extent to device coordinates; false when a point lies beyond the device range.
bool DeviceBounds(const cairo_matrix_t& world, const std::vector<FigurePoint>& extent, Bounds& bounds)
{
    bool first = true;
    for (const FigurePoint& p : extent) {
        double x = p.x, y = p.y;
        cairo_matrix_transform_point(&world, &x, &y);
        if (!(std::fabs(x) <= kDeviceLimit) || !(std::fabs(y) <= kDeviceLimit))
            return false;
        if (first) {
            bounds = Bounds{x, y, x, y};
            first = false;
        }
        bounds.left = std::min(bounds.left, x);
        bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x);
        bounds.bottom = std::max(bounds.bottom, y);
    }
    return !first;
}

// The context's path, flattened, in its user space.
std::vector<FlatFigure> FlattenedPath(cairo_t* context)
{
    std::vector<FlatFigure> figures;
    cairo_path_t* path = cairo_copy_path_flat(context);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& data = path->data[i];
        switch (data.header.type) {
        case CAIRO_PATH_MOVE_TO:
            figures.push_back(FlatFigure{{{data.header.length > 1 ? path->data[i + 1].point.x : 0,
                                           data.header.length > 1 ? path->data[i + 1].point.y : 0}},
                                         false});
            break;
        case CAIRO_PATH_LINE_TO:
            if (!figures.empty())
                figures.back().points.push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (!figures.empty()) {
                figures.back().closed = true;
                // cairo repeats the start point when closing; the walker closes by itself.
                auto& points = figures.back().points;
                if (points.size() > 1 && points.back().x == points.front().x && points.back().y == points.front().y)
                    points.pop_back();
            }
            break;
        case CAIRO_PATH_CURVE_TO:
            break; // none after flattening
        }
    }
    cairo_path_destroy(path);
    return figures;
}

// A box this small costs less to convert whole than to cut into bands.
bool IsWorthBanding(const RECT& box)
{
    constexpr long kSmallestBanded = 64 * 64;
    return static_cast<long>(box.right - box.left) * (box.bottom - box.top) > kSmallestBanded;
}

// The outline's figures flattened in device coordinates, as the drawing's context will flatten
// them (cairo's tolerance is in device units).
std::vector<FlatFigure> DeviceFigures(const cairo_matrix_t& world, const Outline& outline)
{
    thread_local const UniqueSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    UniqueContext context(cairo_create(scratch.get()));
    cairo_set_matrix(context.get(), &world);
    outline(context.get());
    cairo_identity_matrix(context.get());
    return FlattenedPath(context.get());
}

// Puts the graphics' recorded origins and clip into the DC while a drawing is made from it,
// and the DC's own back afterwards: the drawing keeps the mapping and clip it was made with.
class RecordedState {
public:
    RecordedState(DeviceContext& dc, const GpGraphics& graphics)
        : m_dc(dc), m_window(dc.WindowOrigin()), m_viewport(dc.ViewportOrigin()),
          m_clip(dc.Clip() != nullptr ? cairo_region_copy(dc.Clip()) : nullptr)
    {
        dc.SetWindowOrigin(graphics.windowOrigin);
        dc.SetViewportOrigin(graphics.viewportOrigin);
        dc.SetClip(UniqueRegion(graphics.clip ? cairo_region_copy(graphics.clip.get()) : nullptr));
    }
    ~RecordedState()
    {
        m_dc.SetWindowOrigin(m_window);
        m_dc.SetViewportOrigin(m_viewport);
        m_dc.SetClip(std::move(m_clip));
    }
    RecordedState(const RecordedState&) = delete;
    RecordedState& operator=(const RecordedState&) = delete;

private:
    DeviceContext& m_dc;
    const POINT m_window;
    const POINT m_viewport;
    UniqueRegion m_clip;
};

bool IsSmooth(const GpGraphics& graphics)
{
    return graphics.smoothing == Gdiplus::SmoothingModeAntiAlias || graphics.smoothing == Gdiplus::SmoothingModeHighQuality;
}

// Where a primitive paints: a context whose user space is the world, the matrix from device
// coordinates (pixel-centre rule included) to the context's surface, and the surface pixel of
// the DC's device origin.
struct Canvas {
    cairo_t* context = nullptr;
    cairo_matrix_t device{};
    POINT deviceOrigin{0, 0};
    RECT area{};   // what the drawing may touch, in the context's surface pixels
};

// One primitive's drawing on the graphics' DC.
class GraphicsDrawing {
public:
    // `margin`: how far, in device pixels, the drawing may reach beyond the extent's bounds. No
    // extent: anything the clip leaves visible. With `outline`, the figures it adds narrow what
    // the drawing may change to bands about them: stroked, within `reach` of their segments and
    // `margin` of their joins; filled, between their edges and `reach` beyond.
    [[nodiscard]] Gdiplus::Status Begin(GpGraphics& graphics, const std::vector<FigurePoint>* extent, double margin,
                                        const Outline* outline = nullptr, CoverKind kind = CoverKind::Fill,
                                        double reach = 0)
    {
        // A deleted DC's handle names nothing any more (handles are never reused).
        const auto dc = LookUpDeviceContext(graphics.handle);
        if (!dc || dc != graphics.dc)
            return Gdiplus::Win32Error;
        std::optional<RECT> area;
        if (extent != nullptr) {
            Bounds bounds;
            if (!DeviceBounds(graphics.world, *extent, bounds))
                return Gdiplus::ValueOverflow;
            // A pen far wider than any device still reaches every pixel of it; beyond the limit
            // the edges would leave the range of device coordinates.
            margin = std::isfinite(margin) ? std::clamp(margin, 0.0, kDeviceLimit) : kDeviceLimit;
            area = RECT{static_cast<LONG>(std::floor(bounds.left - margin)) - 1,
                        static_cast<LONG>(std::floor(bounds.top - margin)) - 1,
                        static_cast<LONG>(std::ceil(bounds.right + margin)) + 2,
                        static_cast<LONG>(std::ceil(bounds.bottom + margin)) + 2};
        }
        UniqueRegion cover;
        if (area && outline != nullptr && IsWorthBanding(*area))
            cover = CoverBands(DeviceFigures(graphics.world, *outline), kind, std::min(reach, margin), margin, *area);
        {
            const RecordedState recorded(*dc, graphics);
            if (cover)
                m_drawing.emplace(*dc, *area, *cover);
            else
                m_drawing.emplace(*dc, area ? &*area : nullptr);
        }
        m_context = m_drawing->Cairo();
        if (m_context == nullptr)
            return Gdiplus::Ok;
        cairo_set_antialias(m_context, IsSmooth(graphics) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        cairo_translate(m_context, 0.5, 0.5);
        cairo_get_matrix(m_context, &m_device);
        cairo_transform(m_context, &graphics.world);
        const POINT surface = m_drawing->SurfaceOffset();
        m_deviceOrigin = POINT{surface.x - (graphics.viewportOrigin.x - graphics.windowOrigin.x),
                               surface.y - (graphics.viewportOrigin.y - graphics.windowOrigin.y)};
        return Gdiplus::Ok;
    }

    // False when the clip leaves nothing to draw.
    bool IsVisible() const { return m_context != nullptr; }

    // Runs `paint` on the DC's surface. With `exactBlend` (aliased drawing in translucent
    // colours) it paints into a layer of its own first, whose pixels are then blended over the
    // surface with AlphaBlend's rounding rather than cairo's, so that both kinds of drawing agree.
    template <class Paint>
    void Draw(bool exactBlend, Paint&& paint)
    {
        if (!exactBlend) {
            paint(Canvas{m_context, m_device, m_deviceOrigin, m_drawing->Area()});
            return;
        }
        const RECT area = m_drawing->Area();
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        UniqueSurface layer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        if (cairo_surface_status(layer.get()) != CAIRO_STATUS_SUCCESS)
            return;
        {
            UniqueContext context(cairo_create(layer.get()));
            const cairo_region_t* clip = m_drawing->SurfaceClip();
            for (int i = 0; i < cairo_region_num_rectangles(clip); ++i) {
                cairo_rectangle_int_t rect;
                cairo_region_get_rectangle(clip, i, &rect);
                cairo_rectangle(context.get(), rect.x - area.left, rect.y - area.top, rect.width, rect.height);
            }
            cairo_clip(context.get());
            cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_NONE);
            cairo_matrix_t shift;
            cairo_matrix_init_translate(&shift, -area.left, -area.top);
            cairo_matrix_t world;
            cairo_get_matrix(m_context, &world);
            cairo_matrix_t shifted;
            cairo_matrix_multiply(&shifted, &world, &shift);
            cairo_set_matrix(context.get(), &shifted);
            Canvas canvas{context.get(), {}, POINT{m_deviceOrigin.x - area.left, m_deviceOrigin.y - area.top},
                          RECT{0, 0, width, height}};
            cairo_matrix_multiply(&canvas.device, &m_device, &shift);
            paint(canvas);
        }
        cairo_surface_flush(layer.get());
        const unsigned char* data = cairo_image_surface_get_data(layer.get());
        const int stride = cairo_image_surface_get_stride(layer.get());
        for (int y = 0; y < height; ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            std::uint32_t* out = SurfaceRow(m_drawing->Pixels(), m_drawing->Stride(), area.top + y) + area.left;
            for (int x = 0; x < width; ++x)
                if (from[x] != 0)
                    out[x] = BlendedOver(from[x], out[x]);
        }
    }

private:
    std::optional<DeviceDrawing> m_drawing;
    cairo_t* m_context = nullptr;
    cairo_matrix_t m_device{};
    POINT m_deviceOrigin{0, 0};
};

struct PatternRelease {
    void operator()(cairo_pattern_t* pattern) const noexcept { cairo_pattern_destroy(pattern); }
};
using UniquePattern = std::unique_ptr<cairo_pattern_t, PatternRelease>;

void AddStop(cairo_pattern_t* pattern, double offset, Gdiplus::ARGB color)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                                      (color & 0xFF) / 255.0, (color >> 24) / 255.0);
}

// cairo interpolates straight colours; the layer's gradients run between premultiplied ones.
// Between colours of one alpha the two agree; otherwise stops close enough together that the
// straight runs between them stay within a level of the premultiplied curve.
void AddGradientStops(cairo_pattern_t* pattern, Gdiplus::ARGB from, Gdiplus::ARGB to)
{
    if ((from >> 24) == (to >> 24)) {
        AddStop(pattern, 0, from);
        AddStop(pattern, 1, to);
        return;
    }
    constexpr int kStops = 32;
    const double fromAlpha = (from >> 24) / 255.0;
    const double toAlpha = (to >> 24) / 255.0;
    for (int i = 0; i <= kStops; ++i) {
        const double t = static_cast<double>(i) / kStops;
        // Where the alpha is 0 the colour is the other end's, its limit there.
        const double weight = fromAlpha == 0 && i == 0 ? 1e-6 : (toAlpha == 0 && i == kStops ? 1 - 1e-6 : t);
        const double a0 = (1 - weight) * fromAlpha;
        const double a1 = weight * toAlpha;
        const double alpha = (1 - t) * fromAlpha + t * toAlpha;
        const auto channel = [&](int shift) {
            return (a0 * ((from >> shift) & 0xFF) + a1 * ((to >> shift) & 0xFF)) / (255.0 * (a0 + a1));
        };
        cairo_pattern_add_color_stop_rgba(pattern, t, channel(16), channel(8), channel(0), alpha);
    }
}

// The diagonal cross: lines through the 8 x 8 cell's corners, so that cells side by side join.
bool DiagonalCrossAt(int x, int y)
{
    return x == y || x + y == 7;
}

// Repeats the tile from (x, y) in device pixels, whatever the world transform: the pattern's
// matrix takes user space to the surface, then to the tile.
void SetTiledSource(cairo_t* context, cairo_surface_t* tile, double x, double y)
{
    UniquePattern pattern(cairo_pattern_create_for_surface(tile));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    cairo_matrix_t toSurface;
    cairo_get_matrix(context, &toSurface);
    cairo_matrix_t toTile;
    cairo_matrix_init_translate(&toTile, -x, -y);
    cairo_matrix_t matrix;
    cairo_matrix_multiply(&matrix, &toSurface, &toTile);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    cairo_set_source(context, pattern.get());
}

// Makes the fill the context's source; the context's user space is the world then.
void SetSource(cairo_t* context, const Fill& fill, POINT deviceOrigin)
{
    switch (fill.kind) {
    case Fill::Kind::Solid: {
        const Gdiplus::ARGB c = fill.color;
        cairo_set_source_rgba(context, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              (c >> 24) / 255.0);
        return;
    }
    case Fill::Kind::Hatch: {
        UniqueSurface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
        cairo_surface_flush(tile.get());
        unsigned char* data = cairo_image_surface_get_data(tile.get());
        const int stride = cairo_image_surface_get_stride(tile.get());
        if (data == nullptr)
            return;
        for (int y = 0; y < 8; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < 8; ++x)
                row[x] = Premultiplied(DiagonalCrossAt(x, y) ? fill.color : fill.otherColor);
        }
        cairo_surface_mark_dirty(tile.get());
        SetTiledSource(context, tile.get(), deviceOrigin.x, deviceOrigin.y);
        return;
    }
    case Fill::Kind::Texture: {
        const TextureImage& image = *fill.texture;
        // cairo only reads a source surface; the pixels outlive the drawing, as the fill does.
        UniqueSurface tile(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
            image.width, image.height, image.width * 4));
        if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS)
            return;
        SetTiledSource(context, tile.get(), deviceOrigin.x + fill.textureOffset.X,
                       deviceOrigin.y + fill.textureOffset.Y);
        return;
    }
    case Fill::Kind::LineGradient: {
        UniquePattern pattern(cairo_pattern_create_linear(fill.from.X, fill.from.Y, fill.to.X, fill.to.Y));
        AddGradientStops(pattern.get(), fill.color, fill.otherColor);
        const bool mirrored = fill.wrap == Gdiplus::WrapModeTileFlipX || fill.wrap == Gdiplus::WrapModeTileFlipXY;
        cairo_pattern_set_extend(pattern.get(), mirrored ? CAIRO_EXTEND_REFLECT : CAIRO_EXTEND_REPEAT);
        cairo_set_source(context, pattern.get());
        return;
    }
    }
}

enum class CapShape { Flat, Square, Round, Triangle };

CapShape ShapeOf(Gdiplus::LineCap cap)
{
    switch (cap) {
    case Gdiplus::LineCapSquare: return CapShape::Square;
    case Gdiplus::LineCapRound: return CapShape::Round;
    case Gdiplus::LineCapTriangle: return CapShape::Triangle;
    default: return CapShape::Flat;
    }
}

CapShape ShapeOf(Gdiplus::DashCap cap)
{
    switch (cap) {
    case Gdiplus::DashCapRound: return CapShape::Round;
    case Gdiplus::DashCapTriangle: return CapShape::Triangle;
    default: return CapShape::Flat;
    }
}

// Adds the cap at `end` of a piece whose last segment comes from `before`, pointing outwards.
void AddCap(cairo_t* context, CapShape shape, FigurePoint end, FigurePoint before, double half)
{
    if (shape == CapShape::Flat)
        return;
    if (shape == CapShape::Round) {
        cairo_new_sub_path(context);
        cairo_arc(context, end.x, end.y, half, 0, 2 * M_PI);
        cairo_close_path(context);
        return;
    }
    const double length = std::hypot(end.x - before.x, end.y - before.y);
    if (length <= 0)
        return;
    const double ux = (end.x - before.x) / length * half;
    const double uy = (end.y - before.y) / length * half;
    const double nx = -uy;
    const double ny = ux;
    cairo_move_to(context, end.x + nx, end.y + ny);
    if (shape == CapShape::Square) {
        cairo_line_to(context, end.x + nx + ux, end.y + ny + uy);
        cairo_line_to(context, end.x - nx + ux, end.y - ny + uy);
    } else {
        cairo_line_to(context, end.x + ux, end.y + uy);
    }
    cairo_line_to(context, end.x - nx, end.y - ny);
    cairo_close_path(context);
}

cairo_line_join_t JoinOf(Gdiplus::LineJoin join)
{
    switch (join) {
    case Gdiplus::LineJoinBevel: return CAIRO_LINE_JOIN_BEVEL;
    case Gdiplus::LineJoinRound: return CAIRO_LINE_JOIN_ROUND;
    default: return CAIRO_LINE_JOIN_MITER;
    }
}

bool IsTranslucent(Gdiplus::ARGB color)
{
    const std::uint32_t alpha = color >> 24;
    return alpha != 0 && alpha != 255;
}

// Whether an aliased drawing with the fill blends colours at all: opaque and clear pixels come
// out the same whichever way source-over is rounded.
bool BlendsColours(const Fill& fill)
{
    switch (fill.kind) {
    case Fill::Kind::Solid: return IsTranslucent(fill.color);
    case Fill::Kind::Hatch: return IsTranslucent(fill.color) || IsTranslucent(fill.otherColor);
    case Fill::Kind::LineGradient:
        return IsTranslucent(fill.color) || IsTranslucent(fill.otherColor) || (fill.color >> 24) != (fill.otherColor >> 24);
    case Fill::Kind::Texture: return fill.texture->translucent;
    }
    return true;
}

// How much a world length grows on the device at most.
double WorldScale(const cairo_matrix_t& m)
{
    return std::sqrt(std::max(m.xx * m.xx + m.yx * m.yx, m.xy * m.xy + m.yy * m.yy));
}

// The dash lengths of the pen in pen widths; empty for a solid pen.
std::vector<double> DashPattern(const GpPen& pen)
{
    switch (pen.dashStyle) {
    case Gdiplus::DashStyleDash: return {3, 1};
    case Gdiplus::DashStyleDot: return {1, 1};
    case Gdiplus::DashStyleDashDot: return {3, 1, 1, 1};
    case Gdiplus::DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case Gdiplus::DashStyleCustom: return std::vector<double>(pen.customDashes.begin(), pen.customDashes.end());
    default: return {};
    }
}

double DeviceWidth(const GpGraphics& graphics, const GpPen& pen)
{
    return pen.unit == Gdiplus::UnitPixel ? pen.width : pen.width * WorldScale(graphics.world);
}

// How far, in device pixels, the pen's stroke may reach beyond its figures' points.
double StrokeReach(const GpGraphics& graphics, const GpPen& pen)
{
    return DeviceWidth(graphics, pen) * (pen.join == Gdiplus::LineJoinMiter ? 5.0 : 1.0) + 2;
}

// How far it may reach from its segments away from their joins: caps and dash caps stay within
// a width.
double SegmentReach(const GpGraphics& graphics, const GpPen& pen)
{
    return DeviceWidth(graphics, pen) + 2;
}

void StrokeOn(const Canvas& canvas, const GpPen& pen, bool closed, const Outline& outline)
{
    cairo_t* context = canvas.context;
    SetSource(context, pen.fill, canvas.deviceOrigin);
    outline(context);
    // The path stays where it was put; a pixel pen is then stroked in device space.
    if (pen.unit == Gdiplus::UnitPixel)
        cairo_set_matrix(context, &canvas.device);
    const double width = pen.width;
    cairo_set_line_width(context, width);
    cairo_set_line_join(context, JoinOf(pen.join));
    std::vector<double> pattern = DashPattern(pen);
    const CapShape start = ShapeOf(pen.startCap);
    const CapShape end = ShapeOf(pen.endCap);
    if (pattern.empty() && (closed || (start == end && start != CapShape::Triangle))) {
        cairo_set_line_cap(context, start == CapShape::Round    ? CAIRO_LINE_CAP_ROUND
                                    : start == CapShape::Square ? CAIRO_LINE_CAP_SQUARE
                                                                : CAIRO_LINE_CAP_BUTT);
        cairo_stroke(context);
        return;
    }
    // Each end of each piece gets its own cap: the pieces and caps are drawn as one cover, so
    // that where they overlap a translucent pen blends once.
    for (double& length : pattern)
        length *= width;
    const std::vector<FlatFigure> figures = FlattenedPath(context);
    cairo_new_path(context);
    cairo_push_group_with_content(context, CAIRO_CONTENT_ALPHA);
    cairo_set_source_rgba(context, 0, 0, 0, 1);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    std::vector<DashPiece> pieces;
    for (const FlatFigure& figure : figures) {
        std::vector<DashPiece> cut = CutDashes(figure.points, figure.closed, pattern);
        pieces.insert(pieces.end(), std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
    }
    const CapShape dash = ShapeOf(pen.dashCap);
    const auto addPiece = [&](const DashPiece& piece) {
        cairo_move_to(context, piece.points[0].x, piece.points[0].y);
        for (std::size_t i = 1; i < piece.points.size(); ++i)
            cairo_line_to(context, piece.points[i].x, piece.points[i].y);
    };
    const auto addCaps = [&](const DashPiece& piece) {
        const std::size_t last = piece.points.size() - 1;
        AddCap(context, piece.startsFigure ? start : dash, piece.points[0], piece.points[1], width / 2);
        AddCap(context, piece.endsFigure ? end : dash, piece.points[last], piece.points[last - 1], width / 2);
    };
    if (cairo_get_antialias(context) == CAIRO_ANTIALIAS_NONE) {
        // cairo's aliased rasteriser inks a one-pixel gap between two spans of one shape on a
        // row, so a one-pixel gap between dashes would fill in: each piece is painted on its
        // own. Aliased coverage is all or nothing, so painting them one by one covers the same.
        for (const DashPiece& piece : pieces) {
            addPiece(piece);
            cairo_stroke(context);
            addCaps(piece);
            cairo_fill(context);
        }
    } else {
        for (const DashPiece& piece : pieces)
            addPiece(piece);
        cairo_stroke(context);
        for (const DashPiece& piece : pieces)
            addCaps(piece);
        cairo_fill(context);
    }
    UniquePattern cover(cairo_pop_group(context));
    cairo_mask(context, cover.get());
}

}

Gdiplus::Status StrokeOutline(GpGraphics& graphics, const GpPen& pen, const std::vector<FigurePoint>& extent,
                              bool closed, const Outline& outline)
{
    const double reach = StrokeReach(graphics, pen);
    GraphicsDrawing drawing;
    const Gdiplus::Status status =
        drawing.Begin(graphics, &extent, reach, &outline, CoverKind::Stroke, SegmentReach(graphics, pen));
    if (status != Gdiplus::Ok || !drawing.IsVisible())
        return status;
    drawing.Draw(!IsSmooth(graphics) && BlendsColours(pen.fill),
                 [&](const Canvas& canvas) { StrokeOn(canvas, pen, closed, outline); });
    return Gdiplus::Ok;
}

Gdiplus::Status FillOutline(GpGraphics& graphics, const Fill& fill, Gdiplus::FillMode mode,
                            const std::vector<FigurePoint>& extent, const Outline& outline)
{
    GraphicsDrawing drawing;
    const Gdiplus::Status status = drawing.Begin(graphics, &extent, 1, &outline, CoverKind::Fill, 1);
    if (status != Gdiplus::Ok || !drawing.IsVisible())
        return status;
    drawing.Draw(!IsSmooth(graphics) && BlendsColours(fill), [&](const Canvas& canvas) {
        SetSource(canvas.context, fill, canvas.deviceOrigin);
        outline(canvas.context);
        cairo_set_fill_rule(canvas.context,
                            mode == Gdiplus::FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(canvas.context);
    });
    return Gdiplus::Ok;
}

}

namespace platform::gdiplus {
namespace {

// The shape's cover on the canvas in opaque black: its figures filled, or for a widened path
// the stroke of its figures with the widening pen.
void PaintCover(const Canvas& canvas, const PathShape& shape)
{
    const auto outline = [&](cairo_t* context) { shape.figures.AppendTo(context); };
    if (shape.widenedWith) {
        GpPen black;
        CopyPenStyle(*shape.widenedWith, black);
        black.fill = Fill{};
        StrokeOn(canvas, black, shape.figures.AllClosed(), outline);
        return;
    }
    cairo_set_source_rgba(canvas.context, 0, 0, 0, 1);
    outline(canvas.context);
    cairo_set_fill_rule(canvas.context,
                        shape.mode == Gdiplus::FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(canvas.context);
}

std::uint8_t Scaled(unsigned a, unsigned b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

template <Gdiplus::CombineMode Mode>
std::uint8_t Combined(unsigned region, unsigned shape)
{
    if constexpr (Mode == Gdiplus::CombineModeIntersect)
        return Scaled(region, shape);
    else if constexpr (Mode == Gdiplus::CombineModeUnion)
        return static_cast<std::uint8_t>(region + shape - Scaled(region, shape));
    else if constexpr (Mode == Gdiplus::CombineModeXor)
        return static_cast<std::uint8_t>(std::min(255u, region + shape - 2u * Scaled(region, shape)));
    else if constexpr (Mode == Gdiplus::CombineModeExclude)
        return Scaled(region, 255u - shape);
    else
        return static_cast<std::uint8_t>(shape);
}

template <Gdiplus::CombineMode Mode>
void CombineRows(unsigned char* __restrict mask, int maskStride, const unsigned char* __restrict cover,
                 int coverStride, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        unsigned char* out = mask + static_cast<std::ptrdiff_t>(y) * maskStride;
        const unsigned char* in = cover + static_cast<std::ptrdiff_t>(y) * coverStride;
        for (int x = 0; x < width; ++x)
            out[x] = Combined<Mode>(out[x], in[x]);
    }
}

// Combines a shape's cover into the region's mask, the mode chosen once for all pixels.
void CombineInto(Gdiplus::CombineMode mode, unsigned char* mask, int maskStride, const unsigned char* cover,
                 int coverStride, int width, int height)
{
    switch (mode) {
    case Gdiplus::CombineModeIntersect:
        return CombineRows<Gdiplus::CombineModeIntersect>(mask, maskStride, cover, coverStride, width, height);
    case Gdiplus::CombineModeUnion:
        return CombineRows<Gdiplus::CombineModeUnion>(mask, maskStride, cover, coverStride, width, height);
    case Gdiplus::CombineModeXor:
        return CombineRows<Gdiplus::CombineModeXor>(mask, maskStride, cover, coverStride, width, height);
    case Gdiplus::CombineModeExclude:
        return CombineRows<Gdiplus::CombineModeExclude>(mask, maskStride, cover, coverStride, width, height);
    default:
        return CombineRows<Gdiplus::CombineModeReplace>(mask, maskStride, cover, coverStride, width, height);
    }
}

// The region's coverage of the canvas's area, one byte a pixel: its start, then each step's
// shape combined in. Null when a mask cannot be made.
UniqueSurface RegionMask(const Canvas& canvas, bool startsInfinite, const std::vector<RegionStep>& steps, bool smooth)
{
    const int width = canvas.area.right - canvas.area.left;
    const int height = canvas.area.bottom - canvas.area.top;
    UniqueSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(mask.get());
    unsigned char* maskData = cairo_image_surface_get_data(mask.get());
    const int maskStride = cairo_image_surface_get_stride(mask.get());
    for (int y = 0; y < height; ++y)
        std::fill_n(maskData + static_cast<std::ptrdiff_t>(y) * maskStride, width, startsInfinite ? 255 : 0);

    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, -canvas.area.left, -canvas.area.top);
    cairo_matrix_t world;
    cairo_get_matrix(canvas.context, &world);
    cairo_matrix_t shiftedWorld;
    cairo_matrix_multiply(&shiftedWorld, &world, &shift);
    Canvas shapeCanvas{nullptr, {}, POINT{canvas.deviceOrigin.x - canvas.area.left, canvas.deviceOrigin.y - canvas.area.top},
                       RECT{0, 0, width, height}};
    cairo_matrix_multiply(&shapeCanvas.device, &canvas.device, &shift);

    for (const RegionStep& step : steps) {
        UniqueSurface cover(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
        if (cairo_surface_status(cover.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        {
            UniqueContext context(cairo_create(cover.get()));
            cairo_set_antialias(context.get(), smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
            cairo_set_matrix(context.get(), &shiftedWorld);
            shapeCanvas.context = context.get();
            if (!step.shape.figures.IsEmpty())
                PaintCover(shapeCanvas, step.shape);
        }
        cairo_surface_flush(cover.get());
        CombineInto(step.mode, maskData, maskStride, cairo_image_surface_get_data(cover.get()),
                    cairo_image_surface_get_stride(cover.get()), width, height);
    }
    cairo_surface_mark_dirty(mask.get());
    return mask;
}

}

Gdiplus::Status FillShape(GpGraphics& graphics, const Fill& fill, const PathShape& shape)
{
    if (shape.figures.IsEmpty())
        return Gdiplus::Ok;
    const auto outline = [&](cairo_t* context) { shape.figures.AppendTo(context); };
    if (shape.widenedWith) {
        GpPen painting;
        CopyPenStyle(*shape.widenedWith, painting);
        painting.fill = fill;
        return StrokeOutline(graphics, painting, shape.figures.AllPoints(), shape.figures.AllClosed(), outline);
    }
    return FillOutline(graphics, fill, shape.mode, shape.figures.AllPoints(), outline);
}

Gdiplus::Status FillRegionSteps(GpGraphics& graphics, const Fill& fill, bool startsInfinite,
                                const std::vector<RegionStep>& steps)
{
    // Where the region can lie: world points whose hull holds it, or none for no bound but the
    // clip. A union or xor can grow it, an intersection or exclusion never does.
    bool bounded = !startsInfinite;
    std::vector<FigurePoint> extent;
    double margin = 1;
    for (const RegionStep& step : steps) {
        const std::vector<FigurePoint> points = step.shape.figures.AllPoints();
        Bounds bounds;
        if (!points.empty() && !DeviceBounds(graphics.world, points, bounds))
            return Gdiplus::ValueOverflow;
        const bool widens = step.mode == Gdiplus::CombineModeUnion || step.mode == Gdiplus::CombineModeXor;
        if (step.mode == Gdiplus::CombineModeReplace || (step.mode == Gdiplus::CombineModeIntersect && !bounded)) {
            extent = points;
            bounded = true;
        } else if (widens && bounded) {
            extent.insert(extent.end(), points.begin(), points.end());
        }
        if (step.shape.widenedWith && (widens || step.mode == Gdiplus::CombineModeReplace ||
                                       step.mode == Gdiplus::CombineModeIntersect))
            margin = std::max(margin, StrokeReach(graphics, *step.shape.widenedWith));
    }
    if (bounded && extent.empty())
        return Gdiplus::Ok;
    GraphicsDrawing drawing;
    const Gdiplus::Status status = drawing.Begin(graphics, bounded ? &extent : nullptr, margin);
    if (status != Gdiplus::Ok || !drawing.IsVisible())
        return status;
    const bool smooth = IsSmooth(graphics);
    Gdiplus::Status result = Gdiplus::Ok;
    drawing.Draw(!smooth && BlendsColours(fill), [&](const Canvas& canvas) {
        const UniqueSurface mask = RegionMask(canvas, startsInfinite, steps, smooth);
        if (!mask) {
            result = Gdiplus::OutOfMemory;
            return;
        }
        SetSource(canvas.context, fill, canvas.deviceOrigin);
        cairo_identity_matrix(canvas.context);
        cairo_mask_surface(canvas.context, mask.get(), canvas.area.left, canvas.area.top);
    });
    return result;
}

Gdiplus::Status PaintWithFill(GpGraphics& graphics, const Fill& fill, const std::vector<FigurePoint>& extent,
                              const std::function<void(cairo_t*)>& paint)
{
    GraphicsDrawing drawing;
    const Gdiplus::Status status = drawing.Begin(graphics, &extent, 1);
    if (status != Gdiplus::Ok || !drawing.IsVisible())
        return status;
    drawing.Draw(false, [&](const Canvas& canvas) {
        SetSource(canvas.context, fill, canvas.deviceOrigin);
        paint(canvas.context);
    });
    return Gdiplus::Ok;
}

}
