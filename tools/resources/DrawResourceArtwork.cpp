// Build-time drawing of the program's pictures: the message-box icons, the program and caption
// icons, the views' tool cursors and video play button, the bars' command images, the tree list's
// expand images, the studies list's state icons and the pictures of the resource tests, drawn
// from simple shapes into DIB sections and written as PNG files with alpha. Usage:
// DrawResourceArtwork <output folder>. A file is rewritten only when its bytes change.
#include "ArtworkFile.h"
#include "tools/resources/ArtworkShader.h"
#include "tools/resources/DefineLayoutArtwork.h"
#include "tools/resources/RotateArtwork.h"
#include "tools/resources/StudiesListStateArtwork.h"
#include "tools/resources/ViewCursorArtwork.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "DrawResourceArtwork: %s\n", message.c_str());
    std::exit(1);
}

using Colour = qvtools::ArtworkColour;
using Shader = qvtools::ArtworkShader;

// A strip of square pictures side by side, picture k drawn by shaders[k].
void DrawStrip(const std::filesystem::path& folder, const std::string& name, int side,
               const std::vector<Shader>& shaders)
{
    const int width = side * static_cast<int>(shaders.size());
    BITMAPINFO info = platform::DibInfo(width, -side, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        Fail("cannot make a picture of " + std::to_string(side) + " pixels");
    auto* pixels = static_cast<std::uint32_t*>(bits);
    constexpr int kSamples = 4; // per axis, for smooth edges
    for (int y = 0; y < side; ++y) {
        for (int column = 0; column < width; ++column) {
            const Shader& shader = shaders[static_cast<std::size_t>(column / side)];
            const int x = column % side;
            double red = 0, green = 0, blue = 0, alpha = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour c = shader((x + (sx + 0.5) / kSamples) / side, (y + (sy + 0.5) / kSamples) / side);
                    red += c.red * c.alpha;
                    green += c.green * c.alpha;
                    blue += c.blue * c.alpha;
                    alpha += c.alpha;
                }
            }
            const double n = kSamples * kSamples;
            auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            // Premultiplied, as DIB sections with alpha hold it.
            pixels[y * width + column] =
                byte(alpha / n) << 24 | byte(red / n) << 16 | byte(green / n) << 8 | byte(blue / n);
        }
    }
    qvtools::WritePngIfChanged(folder / name, bitmap);
    DeleteObject(bitmap);
}

void Draw(const std::filesystem::path& folder, const std::string& name, int side, const Shader& shader)
{
    DrawStrip(folder, name, side, {shader});
}

// The file name "<parts>.png", the parts appended in turn.
std::string PngName(std::initializer_list<std::string_view> parts)
{
    std::string name;
    for (const std::string_view part : parts)
        name += part;
    name += ".png";
    return name;
}

Colour Disc(double x, double y, Colour fill, const std::function<bool(double, double)>& mark)
{
    const double dx = x - 0.5, dy = y - 0.5;
    if (dx * dx + dy * dy > 0.46 * 0.46)
        return {0, 0, 0, 0};
    if (mark(x, y))
        return {1, 1, 1, 1};
    return fill;
}

bool Bar(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// A two-headed arrow through the picture's centre along the direction at `degrees` (0: left to
// right, 90: top to bottom), at `inset` inside its outline.
bool DoubleArrow(double x, double y, double degrees, double inset, double headStart)
{
    const double angle = degrees * M_PI / 180.0;
    const double dx = x - 0.5, dy = y - 0.5;
    const double along = std::abs(dx * std::cos(angle) + dy * std::sin(angle));
    const double across = std::abs(-dx * std::sin(angle) + dy * std::cos(angle));
    const double tip = 0.46 - inset * 1.6;
    const bool shaft = across < 0.07 - inset && along < 0.3;
    const bool head = along > headStart && along < tip && across < (tip - along) * 0.95;
    return shaft || head;
}

// The rectangle tracker's cursors: white arrows with a black outline, one or two directions.
// Four heads start further out than two, so that they stay apart.
Shader TrackerCursor(std::vector<double> directions)
{
    const double headStart = directions.size() > 1 ? 0.28 : 0.18;
    return [directions, headStart](double x, double y) -> Colour {
        const auto inside = [&](double inset) {
            return std::any_of(directions.begin(), directions.end(),
                               [&](double degrees) { return DoubleArrow(x, y, degrees, inset, headStart); });
        };
        if (!inside(0))
            return {0, 0, 0, 0};
        return inside(0.05) ? Colour{1, 1, 1, 1} : Colour{0, 0, 0, 1};
    };
}

// The working area's splitter cursors: a white two-headed arrow across a pair of black bars
// along the splitter (moved left and right, or up and down), and over a crossing of splitters
// small four-way arrows.
Shader SplitBarCursor(bool movesHorizontally)
{
    const Shader arrow = TrackerCursor({movesHorizontally ? 0.0 : 90.0});
    return [arrow, movesHorizontally](double x, double y) -> Colour {
        const double across = movesHorizontally ? x : y;
        const double along = movesHorizontally ? y : x;
        const bool bar =
            std::abs(along - 0.5) < 0.34 && (std::abs(across - 0.45) < 0.025 || std::abs(across - 0.55) < 0.025);
        if (bar)
            return {0, 0, 0, 1};
        return arrow(x, y);
    };
}

Shader SmallArrowsCursor()
{
    const Shader arrows = TrackerCursor({0, 90});
    return [arrows](double x, double y) -> Colour {
        // The four-way arrows at three quarters of the picture, about its centre.
        return arrows(0.5 + (x - 0.5) / 0.75, 0.5 + (y - 0.5) / 0.75);
    };
}

// The layout-edit tools' cursors: a small window, black frame on white, with the lines the tool
// draws in dark blue: rows, columns or both (1 or 2 lines each), or a red cross for removing a
// splitter.
Shader EditToolCursor(int rowLines, int columnLines, bool remove)
{
    return [=](double x, double y) -> Colour {
        if (!Bar(x, y, 0.12, 0.18, 0.88, 0.82))
            return {0, 0, 0, 0};
        if (!Bar(x, y, 0.16, 0.22, 0.84, 0.78))
            return {0, 0, 0, 1};
        const Colour ink{0.12, 0.24, 0.45, 1};
        const auto onLines = [](double v, double low, double high, int lines) {
            for (int k = 1; k <= lines; ++k) {
                const double at = low + (high - low) * k / (lines + 1);
                if (std::abs(v - at) < 0.035)
                    return true;
            }
            return false;
        };
        if (onLines(y, 0.22, 0.78, rowLines) || onLines(x, 0.16, 0.84, columnLines))
            return ink;
        if (remove && Bar(x, y, 0.3, 0.32, 0.7, 0.68) &&
            (std::abs((x - 0.5) - (y - 0.5)) < 0.05 || std::abs((x - 0.5) + (y - 0.5)) < 0.05))
            return {0.85, 0.1, 0.1, 1};
        return {1, 1, 1, 1};
    };
}

// The screen editor's cursors: a small screen, white frame on black, over a white two-headed
// arrow from left to right; while a screen is dragged the screen is filled light green.
Shader ScreenMoveCursor(bool dragging)
{
    const Shader arrow = TrackerCursor({0});
    return [arrow, dragging](double x, double y) -> Colour {
        if (Bar(x, y, 0.22, 0.08, 0.78, 0.5)) {
            if (!Bar(x, y, 0.26, 0.12, 0.74, 0.46))
                return {0, 0, 0, 1};
            if (!Bar(x, y, 0.3, 0.16, 0.7, 0.42))
                return {1, 1, 1, 1};
            return dragging ? Colour{0.5, 1, 0.5, 1} : Colour{0, 0, 0, 1};
        }
        // The arrow in the lower half of the picture.
        return arrow(x, (y - 0.72) / 0.6 + 0.5);
    };
}

// The embedded working area's caption-drag cursors. Over no target a no-drop sign: a red ring
// with a bar across, white inside. Over a working area the pointer arrow (tip at the top left)
// with a small window below it on the right; over another embedded area's inner working area
// the same window holds a second, inner frame.
Shader EmbeddedAreaNoDropCursor()
{
    return [](double x, double y) -> Colour {
        const double dx = x - 0.5, dy = y - 0.5;
        const double r = std::hypot(dx, dy);
        if (r > 0.44)
            return {0, 0, 0, 0};
        if (r > 0.42 || (r < 0.31 && r > 0.29))
            return {0, 0, 0, 1};
        // The bar from the top left to the bottom right, inside the ring.
        const bool bar = std::abs(dx - dy) / std::sqrt(2.0) < 0.07;
        if (r > 0.31 || bar)
            return {0.85, 0.1, 0.1, 1};
        return {1, 1, 1, 1};
    };
}

Shader EmbeddedAreaMoveCursor(bool intoArea)
{
    return [intoArea](double x, double y) -> Colour {
        // The arrow, over half the picture high.
        const double ax = x * 1.5, ay = y * 1.5;
        if (ax >= 0.03 && ay >= 0.03 && ax <= ay && ay <= 0.8 - 0.4 * ax) {
            const bool edge = ax < 0.12 || ax > ay - 0.12 || ay > 0.7 - 0.4 * ax;
            return edge ? Colour{0, 0, 0, 1} : Colour{1, 1, 1, 1};
        }
        // The window: a black frame with a dark blue caption on a white ground.
        if (!Bar(x, y, 0.4, 0.45, 0.95, 0.92))
            return {0, 0, 0, 0};
        if (!Bar(x, y, 0.44, 0.49, 0.91, 0.88))
            return {0, 0, 0, 1};
        if (y < 0.6)
            return {0.12, 0.24, 0.45, 1};
        if (intoArea && Bar(x, y, 0.52, 0.66, 0.83, 0.82) && !Bar(x, y, 0.56, 0.7, 0.79, 0.78))
            return {0.12, 0.24, 0.45, 1};
        return {1, 1, 1, 1};
    };
}

// The thumbnail drag cursors over a view that takes the drop: the pointer arrow (tip at the top
// left) carrying a small thumbnail below it on the right, a dark picture with a light middle in
// a white frame; the item dragged from a grid carries a second thumbnail behind the first.
Shader ThumbnailDropCursor(bool fromGrid)
{
    return [fromGrid](double x, double y) -> Colour {
        const double ax = x * 1.5, ay = y * 1.5;
        if (ax >= 0.03 && ay >= 0.03 && ax <= ay && ay <= 0.8 - 0.4 * ax) {
            const bool edge = ax < 0.12 || ax > ay - 0.12 || ay > 0.7 - 0.4 * ax;
            return edge ? Colour{0, 0, 0, 1} : Colour{1, 1, 1, 1};
        }
        const auto tile = [x, y](double left, double top) -> Colour {
            const double right = left + 0.44, bottom = top + 0.44;
            if (!Bar(x, y, left, top, right, bottom))
                return {0, 0, 0, 0};
            if (!Bar(x, y, left + 0.03, top + 0.03, right - 0.03, bottom - 0.03))
                return {0, 0, 0, 1};
            if (!Bar(x, y, left + 0.07, top + 0.07, right - 0.07, bottom - 0.07))
                return {1, 1, 1, 1};
            const double r = std::hypot(x - (left + 0.22), y - (top + 0.22));
            const double grey = r < 0.1 ? 0.85 : 0.25;
            return {grey, grey, grey, 1};
        };
        const Colour front = tile(0.5, 0.5);
        if (front.alpha > 0 || !fromGrid)
            return front;
        return tile(0.4, 0.4);
    };
}

// --- The contour tools' cursor variants ----------------------------------------------------------
// A view cursor by its artwork name. A name the list lacks stops the build: the cursor would
// otherwise be drawn as its corner mark alone.
Shader NamedViewCursor(const std::string& name)
{
    for (const auto& artwork : qvtools::ViewCursorArtwork())
        if (artwork.name == name)
            return artwork.shader;
    Fail("no view cursor artwork named " + name);
}

// The mark drawn over the base where it has ink.
Shader Overlay(Shader base, Shader mark)
{
    return [base = std::move(base), mark = std::move(mark)](double x, double y) -> Colour {
        const Colour top = mark(x, y);
        return top.alpha > 0 ? top : base(x, y);
    };
}

// A mark in the bottom right corner, `fill` inside a black outline, where `inside` (by the
// distance `inset` within the shape's edge, in units of the side) holds.
Shader CornerMark(std::function<bool(double x, double y, double inset)> inside, Colour fill)
{
    return [inside = std::move(inside), fill](double x, double y) -> Colour {
        if (!inside(x, y, 0))
            return {0, 0, 0, 0};
        return inside(x, y, 0.035) ? fill : Colour{0, 0, 0, 1};
    };
}

// A plus: the tool adds to the contour.
Shader PlusBadge()
{
    return CornerMark(
        [](double x, double y, double inset) {
            const double cx = 0.81, cy = 0.81, arm = 0.16 - inset, half = 0.06 - inset;
            return (std::abs(x - cx) <= arm && std::abs(y - cy) <= half) ||
                   (std::abs(x - cx) <= half && std::abs(y - cy) <= arm);
        },
        {0.1, 0.62, 0.2, 1});
}

// A ring: the click closes the contour.
Shader ClosingRing()
{
    return CornerMark(
        [](double x, double y, double inset) {
            const double r = std::hypot(x - 0.8, y - 0.8);
            return r >= 0.07 + inset && r <= 0.16 - inset;
        },
        {1, 0.62, 0.15, 1});
}

// A small square: a handle to take or a face to move.
Shader SquareMark(Colour fill)
{
    return CornerMark(
        [](double x, double y, double inset) {
            return std::abs(x - 0.8) <= 0.13 - inset && std::abs(y - 0.8) <= 0.13 - inset;
        },
        fill);
}

// A point at the crossing of the four-way arrow: the measurement's point follows the mouse.
Shader CentrePointMark()
{
    return CornerMark([](double x, double y, double inset) { return std::hypot(x - 0.5, y - 0.5) <= 0.11 - inset; },
                      {1, 0.62, 0.15, 1});
}

// A level segment across the centre, at a right angle to the arrow that moves it: the segment
// of a measurement moves along the arrow and keeps its direction. Horizontal for an arrow up and
// down, vertical for one across.
Shader SegmentBarMark(bool horizontal)
{
    return CornerMark(
        [horizontal](double x, double y, double inset) {
            const double along = horizontal ? x : y;
            const double across = horizontal ? y : x;
            return std::abs(along - 0.5) <= 0.3 - inset && std::abs(across - 0.5) <= 0.06 - inset;
        },
        {1, 0.62, 0.15, 1});
}

// A padlock: the measurement under the mouse is locked and stays where it is. A grey shackle
// over a golden body with a black keyhole.
Shader PadlockMark()
{
    const Shader shackle = CornerMark(
        [](double x, double y, double inset) {
            const double r = std::hypot(x - 0.79, y - 0.68);
            return y <= 0.68 && r >= 0.06 + inset && r <= 0.16 - inset;
        },
        {0.8, 0.8, 0.8, 1});
    const Shader body = CornerMark(
        [](double x, double y, double inset) { return Bar(x, y, 0.58 + inset, 0.66 + inset, 1 - inset, 0.98 - inset); },
        {1, 0.78, 0.2, 1});
    const Shader keyhole = [](double x, double y) -> Colour {
        const bool hole = std::hypot(x - 0.79, y - 0.78) <= 0.045 || Bar(x, y, 0.77, 0.78, 0.81, 0.9);
        return hole ? Colour{0, 0, 0, 1} : Colour{0, 0, 0, 0};
    };
    return Overlay(Overlay(shackle, body), keyhole);
}

// The live wire: the polygon's cursor with a wave along which the path follows the edges.
Shader LiveWireCursor()
{
    const Shader wave = CornerMark(
        [](double x, double y, double inset) {
            if (x < 0.56 || x > 0.98)
                return false;
            const double curve = 0.8 + 0.09 * std::sin((x - 0.56) * 4 * M_PI);
            return std::abs(y - curve) <= 0.055 - inset;
        },
        {1, 1, 1, 1});
    return Overlay(NamedViewCursor("view-polygon"), wave);
}

// The view status marks of the corner texts. Each fills a box of `box` pixels at the top left of
// a 32-pixel picture, the room its corner-text cell gives it; `inside` is in units of the box.
Shader TopLeftMark(int box, std::function<bool(double x, double y, double inset)> inside, Colour fill)
{
    const double scale = 32.0 / box;
    const Shader mark = CornerMark(std::move(inside), fill);
    return [mark, scale](double x, double y) -> Colour {
        const double u = x * scale, v = y * scale;
        if (u > 1 || v > 1)
            return {0, 0, 0, 0};
        return mark(u, v);
    };
}

// One link of a chain: an elliptic ring about (cx, cy), its long axis along the diagonal from
// bottom left to top right.
bool ChainLink(double x, double y, double cx, double cy, double inset)
{
    const double dx = x - cx, dy = y - cy;
    const double along = (dx - dy) / std::sqrt(2.0);
    const double across = (dx + dy) / std::sqrt(2.0);
    const auto within = [&](double a, double b) {
        return (along * along) / (a * a) + (across * across) / (b * b) <= 1;
    };
    constexpr double kLong = 0.34, kShort = 0.2, kWidth = 0.1;
    return within(kLong - inset, kShort - inset) && !within(kLong - kWidth + inset, kShort - kWidth + inset);
}

bool Chain(double x, double y, double inset)
{
    return ChainLink(x, y, 0.33, 0.67, inset) || ChainLink(x, y, 0.67, 0.33, inset);
}

// The pinned view, a crowned leader, and the followers' chains: blue for an automatic link,
// amber for one made by hand, grey and struck through in red when the link is not in effect.
std::vector<std::pair<std::string, Shader>> ViewStatusGlyphs()
{
    const Shader pin = TopLeftMark(20,
                                   [](double x, double y, double inset) {
                                       const bool head = std::hypot(x - 0.62, y - 0.36) <= 0.3 - inset;
                                       // The needle from under the head down to the bottom left corner.
                                       const double t = std::clamp((0.62 - x) / 0.52, 0.0, 1.0);
                                       const double nx = 0.62 - 0.52 * t, ny = 0.36 + 0.56 * t;
                                       const bool needle = x <= 0.62 && std::hypot(x - nx, y - ny) <= 0.07 - inset;
                                       return head || needle;
                                   },
                                   {0.86, 0.16, 0.16, 1});
    const Shader crown =
        TopLeftMark(22,
                    [](double x, double y, double inset) {
                        if (x < 0.08 + inset || x > 0.92 - inset || y > 0.86 - inset)
                            return false;
                        if (y >= 0.62 + inset)
                            return true;
                        // Three points rising from the band.
                        for (const double tip : {0.2, 0.5, 0.8})
                            if (y >= 0.14 + inset * 1.5 && std::abs(x - tip) <= (y - 0.14) * 0.42 - inset)
                                return true;
                        return false;
                    },
                    {0.98, 0.78, 0.1, 1});
    const auto chain = [](Colour fill) { return TopLeftMark(22, Chain, fill); };
    const auto struckChain = [](Colour fill) {
        const Shader links = TopLeftMark(22, Chain, fill);
        const Shader stroke =
            TopLeftMark(22,
                        [](double x, double y, double inset) {
                            return x >= 0.06 && x <= 0.94 && y >= 0.06 && y <= 0.94 && std::abs(x - y) <= 0.09 - inset;
                        },
                        {0.86, 0.16, 0.16, 1});
        return Overlay(links, stroke);
    };
    const Colour grey{0.62, 0.62, 0.62, 1};
    return {
        {"view-status-pinned", pin},
        {"view-status-leader", crown},
        {"view-status-automatic", chain({0.2, 0.5, 0.95, 1})},
        {"view-status-automatic-inactive", struckChain(grey)},
        {"view-status-manual", chain({1, 0.62, 0.15, 1})},
        {"view-status-manual-inactive", struckChain({0.8, 0.66, 0.45, 1})},
    };
}

// The bars' command images, one outline per command in the order of the command toolbars: copy,
// pan, zoom, zoom to a rectangle, rotate, reset the window level, measure a distance and clear
// the measurements; then the main toolbar's open, save, send, close, grid, layout, hanging
// protocol, enlarge, reduce, burn, print, report and key object; then the status bar's point
// selection, text, ruler, curve, shutter, measurement annotations, overlay, section lines and
// colour palette, and its tools panel and thumbnails; then the view context menu's reference
// lines (current, first and last, both), slab, slab on each slice, clear view and the 3D
// view's volume, cropping, orbit and region tools; then the thumbnail tabs' marks of a valid and
// of a failed signature; then the study header's reports and signatures. All in `ink` on a clear
// ground.
std::vector<Shader> CommandGlyphs(Colour ink)
{
    const Colour none{0, 0, 0, 0};
    const auto frame = [](double x, double y, double left, double top, double right, double bottom, double line) {
        return Bar(x, y, left, top, right, bottom) && !Bar(x, y, left + line, top + line, right - line, bottom - line);
    };
    const auto ring = [](double x, double y, double cx, double cy, double inner, double outer) {
        const double r = std::hypot(x - cx, y - cy);
        return r >= inner && r <= outer;
    };
    const auto onSegment = [](double x, double y, double x0, double y0, double x1, double y1, double width) {
        // Distance of the point from the segment.
        const double dx = x1 - x0, dy = y1 - y0;
        const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width;
    };
    const auto paint = [ink, none](bool inside) { return inside ? ink : none; };
    return {
        [=](double x, double y) {
            return paint(frame(x, y, 0.1, 0.1, 0.62, 0.7, 0.09) || frame(x, y, 0.36, 0.3, 0.9, 0.9, 0.09));
        },
        [=](double x, double y) { return paint(DoubleArrow(x, y, 0, 0, 0.28) || DoubleArrow(x, y, 90, 0, 0.28)); },
        [=](double x, double y) {
            return paint(ring(x, y, 0.42, 0.42, 0.2, 0.3) || onSegment(x, y, 0.62, 0.62, 0.88, 0.88, 0.07));
        },
        [=](double x, double y) {
            const bool dashed = frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.08) && std::fmod(x + y, 0.3) < 0.18;
            return paint(dashed || Bar(x, y, 0.45, 0.3, 0.55, 0.7) || Bar(x, y, 0.3, 0.45, 0.7, 0.55));
        },
        [=](double x, double y) {
            const bool arc = ring(x, y, 0.5, 0.5, 0.24, 0.34) && !(x > 0.5 && y < 0.5);
            const bool head = x >= 0.5 && x <= 0.72 && y >= 0.1 && y <= 0.5 && y >= 0.1 + (x - 0.5) * 1.8;
            return paint(arc || head);
        },
        [=](double x, double y) {
            const bool disc = std::hypot(x - 0.5, y - 0.5) <= 0.4;
            return paint(disc && (x < 0.5 || ring(x, y, 0.5, 0.5, 0.32, 0.4)));
        },
        [=](double x, double y) {
            return paint(onSegment(x, y, 0.18, 0.82, 0.82, 0.18, 0.06) ||
                         onSegment(x, y, 0.08, 0.72, 0.28, 0.92, 0.06) ||
                         onSegment(x, y, 0.72, 0.08, 0.92, 0.28, 0.06));
        },
        [=](double x, double y) {
            return paint(onSegment(x, y, 0.18, 0.18, 0.82, 0.82, 0.08) ||
                         onSegment(x, y, 0.18, 0.82, 0.82, 0.18, 0.08));
        },
        // Open: a folder with its tab.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.3, 0.92, 0.86, 0.09) || Bar(x, y, 0.08, 0.16, 0.42, 0.3));
        },
        // Save: a disk with its shutter and label.
        [=](double x, double y) {
            return paint(frame(x, y, 0.1, 0.1, 0.9, 0.9, 0.09) || Bar(x, y, 0.3, 0.1, 0.7, 0.36) ||
                         Bar(x, y, 0.28, 0.6, 0.72, 0.9));
        },
        // Send: an arrow out to the right.
        [=](double x, double y) {
            const bool head = x >= 0.5 && x <= 0.92 && std::abs(y - 0.5) <= (0.92 - x) * 0.9;
            return paint(head || Bar(x, y, 0.08, 0.4, 0.55, 0.6));
        },
        // Close: a page crossed out.
        [=](double x, double y) {
            return paint(frame(x, y, 0.12, 0.08, 0.74, 0.92, 0.09) || onSegment(x, y, 0.48, 0.5, 0.88, 0.9, 0.07) ||
                         onSegment(x, y, 0.48, 0.9, 0.88, 0.5, 0.07));
        },
        // Views grid: two by two views.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.09) || Bar(x, y, 0.455, 0.08, 0.545, 0.92) ||
                         Bar(x, y, 0.08, 0.455, 0.92, 0.545));
        },
        // Layout: one large view beside two small ones.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.09) || Bar(x, y, 0.555, 0.08, 0.645, 0.92) ||
                         Bar(x, y, 0.6, 0.455, 0.92, 0.545));
        },
        // Hanging protocol: a hanger.
        [=](double x, double y) {
            const bool hook = ring(x, y, 0.5, 0.24, 0.07, 0.15) && !(x < 0.5 && y > 0.24);
            return paint(hook || onSegment(x, y, 0.5, 0.4, 0.1, 0.78, 0.06) ||
                         onSegment(x, y, 0.5, 0.4, 0.9, 0.78, 0.06) || onSegment(x, y, 0.1, 0.8, 0.9, 0.8, 0.06));
        },
        // Enlarge the view: a view with a plus.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.09) || Bar(x, y, 0.44, 0.26, 0.56, 0.74) ||
                         Bar(x, y, 0.26, 0.44, 0.74, 0.56));
        },
        // Reduce the view: a view with a minus.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.09) || Bar(x, y, 0.26, 0.44, 0.74, 0.56));
        },
        // Burn a disc: a disc with its hole.
        [=](double x, double y) { return paint(ring(x, y, 0.5, 0.5, 0.33, 0.42) || ring(x, y, 0.5, 0.5, 0.08, 0.16)); },
        // Print: a printer with a sheet in and a sheet out.
        [=](double x, double y) {
            return paint(frame(x, y, 0.06, 0.36, 0.94, 0.72, 0.09) || frame(x, y, 0.26, 0.08, 0.74, 0.36, 0.08) ||
                         frame(x, y, 0.26, 0.6, 0.74, 0.92, 0.08));
        },
        // Report: a page of lines.
        [=](double x, double y) {
            return paint(frame(x, y, 0.16, 0.06, 0.84, 0.94, 0.09) || Bar(x, y, 0.3, 0.26, 0.7, 0.33) ||
                         Bar(x, y, 0.3, 0.46, 0.7, 0.53) || Bar(x, y, 0.3, 0.66, 0.58, 0.73));
        },
        // Key object: a key.
        [=](double x, double y) {
            return paint(ring(x, y, 0.27, 0.5, 0.08, 0.19) || Bar(x, y, 0.44, 0.45, 0.92, 0.55) ||
                         Bar(x, y, 0.7, 0.55, 0.78, 0.72) || Bar(x, y, 0.84, 0.55, 0.92, 0.68));
        },
        // Point selection: a cross hair round a point.
        [=](double x, double y) {
            const bool arms = (Bar(x, y, 0.46, 0.06, 0.54, 0.94) || Bar(x, y, 0.06, 0.46, 0.94, 0.54)) &&
                              std::hypot(x - 0.5, y - 0.5) > 0.24;
            return paint(arms || std::hypot(x - 0.5, y - 0.5) <= 0.13);
        },
        // Text: a capital T.
        [=](double x, double y) {
            return paint(Bar(x, y, 0.14, 0.12, 0.86, 0.24) || Bar(x, y, 0.44, 0.12, 0.56, 0.88));
        },
        // Ruler: a rule with ticks.
        [=](double x, double y) {
            const bool tick = Bar(x, y, 0.12, 0.4, 0.88, 0.56) && std::fmod(x - 0.12, 0.19) < 0.07;
            return paint(frame(x, y, 0.04, 0.3, 0.96, 0.7, 0.08) || tick);
        },
        // Curve: a wave.
        [=](double x, double y) {
            if (x < 0.08 || x > 0.92)
                return none;
            const double slope = 0.3 * 2 * M_PI / 0.84 * std::cos((x - 0.08) / 0.84 * 2 * M_PI);
            const double curve = 0.5 - 0.3 * std::sin((x - 0.08) / 0.84 * 2 * M_PI);
            return paint(std::abs(y - curve) / std::sqrt(1 + slope * slope) <= 0.065);
        },
        // Shutter: a view masked outside a round opening.
        [=](double x, double y) {
            return paint(Bar(x, y, 0.08, 0.08, 0.92, 0.92) && std::hypot(x - 0.5, y - 0.5) > 0.33);
        },
        // Measurement annotations: an angle with its arc.
        [=](double x, double y) {
            const bool arc =
                ring(x, y, 0.14, 0.84, 0.38, 0.46) && x > 0.14 && y < 0.84 && (0.84 - y) < (x - 0.14) * 1.2;
            return paint(onSegment(x, y, 0.14, 0.84, 0.9, 0.84, 0.06) ||
                         onSegment(x, y, 0.14, 0.84, 0.66, 0.16, 0.06) || arc);
        },
        // Overlay: a layer laid over another.
        [=](double x, double y) {
            const bool back = Bar(x, y, 0.08, 0.08, 0.58, 0.58) && !Bar(x, y, 0.34, 0.34, 0.92, 0.92);
            return paint(back || frame(x, y, 0.42, 0.42, 0.92, 0.92, 0.09));
        },
        // Section lines: lines across an image.
        [=](double x, double y) {
            return paint(frame(x, y, 0.2, 0.14, 0.8, 0.86, 0.08) || Bar(x, y, 0.04, 0.33, 0.96, 0.4) ||
                         Bar(x, y, 0.04, 0.6, 0.96, 0.67));
        },
        // Colour palette: a scale from full to faint.
        [=](double x, double y) {
            if (!Bar(x, y, 0.3, 0.08, 0.7, 0.92))
                return none;
            if (frame(x, y, 0.3, 0.08, 0.7, 0.92, 0.08))
                return ink;
            const double step = std::floor((y - 0.16) / 0.68 * 4);
            return Colour{ink.red, ink.green, ink.blue, ink.alpha * (1 - std::clamp(step, 0.0, 3.0) * 0.25)};
        },
        // Tools panel: a window with a panel down its left side.
        [=](double x, double y) {
            return paint(frame(x, y, 0.06, 0.12, 0.94, 0.88, 0.08) || Bar(x, y, 0.06, 0.12, 0.38, 0.88));
        },
        // Thumbnails: a window with a row of small pictures along its foot.
        [=](double x, double y) {
            const bool thumbs = Bar(x, y, 0.14, 0.6, 0.86, 0.8) && std::fmod(x - 0.14, 0.27) < 0.18;
            return paint(frame(x, y, 0.06, 0.12, 0.94, 0.88, 0.08) || thumbs);
        },
        // Reference line of the current image: a view crossed by one line.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.08) || Bar(x, y, 0.08, 0.46, 0.92, 0.56));
        },
        // Reference lines of the first and last images: a view crossed by two lines near its edges.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.08) || Bar(x, y, 0.08, 0.24, 0.92, 0.32) ||
                         Bar(x, y, 0.08, 0.68, 0.92, 0.76));
        },
        // Reference lines of the current, first and last images: three lines across a view.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.08) || Bar(x, y, 0.08, 0.24, 0.92, 0.32) ||
                         Bar(x, y, 0.08, 0.46, 0.92, 0.54) || Bar(x, y, 0.08, 0.68, 0.92, 0.76));
        },
        // Slab: a stack of slices seen from the side, the thick one in the middle filled.
        [=](double x, double y) {
            return paint(Bar(x, y, 0.1, 0.1, 0.9, 0.18) || Bar(x, y, 0.1, 0.34, 0.9, 0.66) ||
                         Bar(x, y, 0.1, 0.82, 0.9, 0.9));
        },
        // Slab on each slice: the slab beside an arrow running down the slices.
        [=](double x, double y) {
            const bool head = y >= 0.62 && y <= 0.92 && std::abs(x - 0.78) <= (0.92 - y) * 0.6;
            return paint(Bar(x, y, 0.08, 0.34, 0.56, 0.66) || Bar(x, y, 0.08, 0.1, 0.56, 0.18) ||
                         Bar(x, y, 0.08, 0.82, 0.56, 0.9) || Bar(x, y, 0.74, 0.08, 0.82, 0.66) || head);
        },
        // Clear the view: an empty view with a stroke of a broom across its corner.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.08, 0.92, 0.92, 0.08) || onSegment(x, y, 0.3, 0.7, 0.7, 0.3, 0.07));
        },
        // Volume: a cube drawn in outline.
        [=](double x, double y) {
            return paint(frame(x, y, 0.08, 0.3, 0.7, 0.92, 0.08) || onSegment(x, y, 0.08, 0.3, 0.3, 0.08, 0.05) ||
                         onSegment(x, y, 0.7, 0.3, 0.92, 0.08, 0.05) || onSegment(x, y, 0.7, 0.92, 0.92, 0.7, 0.05) ||
                         onSegment(x, y, 0.3, 0.08, 0.92, 0.08, 0.05) || onSegment(x, y, 0.92, 0.08, 0.92, 0.7, 0.05));
        },
        // Cropping the volume: a cube's outline with a corner cut off.
        [=](double x, double y) {
            const bool cube = frame(x, y, 0.08, 0.3, 0.7, 0.92, 0.08) && !(x > 0.46 && y < 0.54);
            return paint(cube || onSegment(x, y, 0.46, 0.3, 0.7, 0.54, 0.05) ||
                         onSegment(x, y, 0.08, 0.3, 0.3, 0.08, 0.05) || onSegment(x, y, 0.3, 0.08, 0.92, 0.08, 0.05) ||
                         onSegment(x, y, 0.92, 0.08, 0.92, 0.7, 0.05) || onSegment(x, y, 0.7, 0.92, 0.92, 0.7, 0.05));
        },
        // Orbit: a ring round a point with an arrowhead on it.
        [=](double x, double y) {
            const bool head = x >= 0.7 && x <= 0.95 && y >= 0.3 && y <= 0.55 && y <= 0.3 + (0.95 - x);
            return paint(ring(x, y, 0.5, 0.5, 0.3, 0.38) || std::hypot(x - 0.5, y - 0.5) <= 0.1 || head);
        },
        // Region of interest: a dashed ring.
        [=](double x, double y) {
            const double angle = std::atan2(y - 0.5, x - 0.5) + M_PI;
            return paint(ring(x, y, 0.5, 0.5, 0.3, 0.4) && std::fmod(angle, M_PI / 4) < M_PI / 6);
        },
        // Valid signature: a seal with a check mark.
        [=](double x, double y) {
            return paint(ring(x, y, 0.5, 0.5, 0.36, 0.45) || onSegment(x, y, 0.3, 0.52, 0.44, 0.68, 0.07) ||
                         onSegment(x, y, 0.44, 0.68, 0.72, 0.32, 0.07));
        },
        // Failed signature: a seal crossed out.
        [=](double x, double y) {
            return paint(ring(x, y, 0.5, 0.5, 0.36, 0.45) || onSegment(x, y, 0.33, 0.33, 0.67, 0.67, 0.07) ||
                         onSegment(x, y, 0.33, 0.67, 0.67, 0.33, 0.07));
        },
        // The study's reports: a page of lines with its corner folded.
        [=](double x, double y) {
            const bool page = frame(x, y, 0.16, 0.06, 0.84, 0.94, 0.09) && !(x > 0.6 && y < 0.3 && x - y > 0.54);
            return paint(page || onSegment(x, y, 0.6, 0.06, 0.84, 0.3, 0.06) || Bar(x, y, 0.3, 0.4, 0.7, 0.47) ||
                         Bar(x, y, 0.3, 0.58, 0.7, 0.65) || Bar(x, y, 0.3, 0.76, 0.58, 0.83));
        },
        // The study's signatures: a pen writing a stroke under a seal.
        [=](double x, double y) {
            return paint(ring(x, y, 0.36, 0.36, 0.18, 0.27) || onSegment(x, y, 0.5, 0.9, 0.9, 0.5, 0.08) ||
                         onSegment(x, y, 0.08, 0.9, 0.4, 0.9, 0.05));
        },
        // The magnifier: the touch panel's lens, its ring and its handle, with a glint inside.
        [=](double x, double y) {
            const double along = (x + y) / 2 - 0.42;
            const bool handle = along > 0.2 && along < 0.42 && std::abs(x - y) < 0.12;
            return paint(ring(x, y, 0.42, 0.42, 0.23, 0.3) || handle || ring(x, y, 0.36, 0.36, 0.06, 0.1));
        },
    };
}
}

// --- The image views' point marks: AC, PC, M, the landmark and the active landmark ---
// The view draws these icons with their top-left corner 5 pixels left of and above the point, so
// each marks the point with a ring around pixel (5, 5) of its 32 pixels, and carries a tag below
// and right of it: AC a red tag with one bar, PC a blue tag with two, M a green tag with a cross;
// the landmark a yellow ring, the active landmark a red ring with a filled centre.
std::vector<std::pair<std::string, Shader>> PointMarkGlyphs()
{
    const Colour clear{0, 0, 0, 0};
    const Colour outline{0, 0, 0, 1};
    const Colour white{1, 1, 1, 1};
    const auto ring = [](double x, double y, double inner, double outer) {
        const double dx = x * 32 - 5.5, dy = y * 32 - 5.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        return r >= inner && r <= outer;
    };
    const auto tag = [=](Colour fill, const std::function<bool(double, double)>& mark) -> Shader {
        return [=](double x, double y) -> Colour {
            if (ring(x, y, 2.5, 4.5))
                return fill;
            if (ring(x, y, 4.5, 5.5))
                return outline;
            const double px = x * 32, py = y * 32;
            if (px < 10 || py < 10 || px > 28 || py > 24)
                return clear;
            if (px < 11 || py < 11 || px > 27 || py > 23)
                return outline;
            return mark(px, py) ? white : fill;
        };
    };
    const auto landmark = [=](Colour fill, bool filled) -> Shader {
        return [=](double x, double y) -> Colour {
            if (filled && ring(x, y, 0, 2))
                return fill;
            if (ring(x, y, 3, 5.5))
                return fill;
            if (ring(x, y, 5.5, 6.5) || (filled && ring(x, y, 2, 3)))
                return outline;
            return clear;
        };
    };
    std::vector<std::pair<std::string, Shader>> glyphs;
    glyphs.emplace_back("point-ac", tag({0.85, 0.1, 0.1, 1}, [](double px, double py) {
                            return px >= 18 && px <= 20 && py >= 13 && py <= 21;
                        }));
    glyphs.emplace_back("point-pc", tag({0.1, 0.3, 0.9, 1}, [](double px, double py) {
                            return ((px >= 15 && px <= 17) || (px >= 21 && px <= 23)) && py >= 13 && py <= 21;
                        }));
    glyphs.emplace_back("point-m", tag({0.1, 0.65, 0.2, 1}, [](double px, double py) {
                            const double u = px - 19, v = py - 17;
                            return std::abs(u) <= 4 && std::abs(v) <= 4 &&
                                   (std::abs(u - v) < 1.2 || std::abs(u + v) < 1.2);
                        }));
    glyphs.emplace_back("point-landmark", landmark({1, 0.9, 0.1, 1}, false));
    glyphs.emplace_back("point-landmark-active", landmark({1, 0.15, 0.15, 1}, true));
    return glyphs;
}

// --- The touch panel: its seven buttons' pictures and its four tab icons ---
// The buttons: open studies (a folder), close studies (a folder with a cross), close touch mode
// (a cross in a frame), previous and next series (double triangles), previous and next image
// (single triangles with a bar), all in `ink`.
std::vector<std::pair<std::string, Shader>> TouchButtonGlyphs(Colour ink)
{
    const Colour clear{0, 0, 0, 0};
    const auto folder = [](double x, double y) {
        return Bar(x, y, 0.14, 0.3, 0.86, 0.8) || Bar(x, y, 0.14, 0.22, 0.44, 0.3);
    };
    const auto cross = [](double x, double y, double l, double t, double r, double b) {
        if (!Bar(x, y, l, t, r, b))
            return false;
        const double u = (x - l) / (r - l), v = (y - t) / (b - t);
        return std::abs(u - v) < 0.12 || std::abs(u + v - 1) < 0.12;
    };
    const auto triangle = [](double x, double y, bool forwards, double from, double to) {
        const double u = forwards ? x : 1 - x;
        return u >= from && u <= to && std::abs(y - 0.5) <= (to - u) * 0.9;
    };
    std::vector<std::pair<std::string, Shader>> glyphs;
    glyphs.emplace_back("open", [=](double x, double y) { return folder(x, y) ? ink : clear; });
    glyphs.emplace_back("close-studies", [=](double x, double y) {
        if (cross(x, y, 0.5, 0.5, 0.92, 0.92))
            return Colour{0.8, 0.12, 0.12, 1};
        return folder(x, y) && !Bar(x, y, 0.44, 0.44, 0.98, 0.98) ? ink : clear;
    });
    glyphs.emplace_back("exit", [=](double x, double y) {
        const bool frame = Bar(x, y, 0.12, 0.12, 0.88, 0.88) && !Bar(x, y, 0.2, 0.2, 0.8, 0.8);
        return frame || cross(x, y, 0.3, 0.3, 0.7, 0.7) ? ink : clear;
    });
    for (const bool forwards : {false, true}) {
        const std::string direction = forwards ? "next" : "previous";
        glyphs.emplace_back(direction + "-series", [=](double x, double y) {
            return triangle(x, y, forwards, 0.14, 0.5) || triangle(x, y, forwards, 0.5, 0.86) ? ink : clear;
        });
        glyphs.emplace_back(direction + "-image", [=](double x, double y) {
            const double u = forwards ? x : 1 - x;
            const bool bar = u >= 0.72 && u <= 0.84 && y >= 0.2 && y <= 0.8;
            return triangle(x, y, forwards, 0.2, 0.68) || bar ? ink : clear;
        });
    }
    return glyphs;
}

// The tabs: window/level (a disc half dark, half light), zoom (a magnifier), layout (a 2 × 2
// grid) and cine (a film strip with a play triangle).
std::vector<std::pair<std::string, Shader>> TouchTabGlyphs()
{
    const Colour ink{0.12, 0.24, 0.45, 1};
    const Colour clear{0, 0, 0, 0};
    std::vector<std::pair<std::string, Shader>> glyphs;
    glyphs.emplace_back("window-level", [=](double x, double y) -> Colour {
        const double dx = x - 0.5, dy = y - 0.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.4)
            return clear;
        if (r > 0.34)
            return ink;
        return x < 0.5 ? Colour{0.1, 0.1, 0.1, 1} : Colour{0.95, 0.95, 0.95, 1};
    });
    glyphs.emplace_back("zoom", [=](double x, double y) -> Colour {
        const double dx = x - 0.42, dy = y - 0.42;
        const double r = std::sqrt(dx * dx + dy * dy);
        const bool ring = r > 0.2 && r < 0.28;
        const bool handle = std::abs((x - y)) < 0.07 && x > 0.6 && x < 0.88;
        return ring || handle ? ink : clear;
    });
    glyphs.emplace_back("layout", [=](double x, double y) {
        const bool outer = Bar(x, y, 0.12, 0.12, 0.88, 0.88);
        const bool lines = std::abs(x - 0.5) < 0.04 || std::abs(y - 0.5) < 0.04 || !Bar(x, y, 0.18, 0.18, 0.82, 0.82);
        return outer && lines ? ink : clear;
    });
    glyphs.emplace_back("cine", [=](double x, double y) -> Colour {
        if (!Bar(x, y, 0.1, 0.2, 0.9, 0.8))
            return clear;
        const bool holes = (y < 0.3 || y > 0.7) && std::fmod(x * 10, 2.0) < 1.0;
        if (holes)
            return {1, 1, 1, 1};
        const bool play = x >= 0.4 && x <= 0.66 && std::abs(y - 0.5) <= (0.66 - x) * 0.7;
        return play ? Colour{1, 1, 1, 1} : ink;
    });
    return glyphs;
}

int main(int argc, char** argv)
{
    if (argc != 2)
        Fail("usage: DrawResourceArtwork <output folder>");
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const Shader warning = [](double x, double y) -> Colour {
        // A yellow triangle with a dark exclamation mark.
        const double top = 0.08, bottom = 0.92;
        if (y < top || y > bottom || std::abs(x - 0.5) > (y - top) / (bottom - top) * 0.46)
            return {0, 0, 0, 0};
        if (Bar(x, y, 0.45, 0.35, 0.55, 0.68) || Bar(x, y, 0.45, 0.74, 0.55, 0.84))
            return {0.15, 0.15, 0.15, 1};
        return {0.98, 0.78, 0.1, 1};
    };
    const Shader information = [](double x, double y) {
        return Disc(x, y, {0.1, 0.4, 0.85, 1}, [](double u, double v) {
            return Bar(u, v, 0.44, 0.42, 0.56, 0.78) || Bar(u, v, 0.44, 0.22, 0.56, 0.33);
        });
    };
    const Shader question = [](double x, double y) {
        return Disc(x, y, {0.1, 0.55, 0.3, 1}, [](double u, double v) {
            const double dx = u - 0.5, dy = v - 0.38;
            const double r = std::sqrt(dx * dx + dy * dy);
            const bool hook = r > 0.1 && r < 0.19 && !(dx < 0 && dy > 0);
            return hook || Bar(u, v, 0.44, 0.5, 0.56, 0.62) || Bar(u, v, 0.44, 0.68, 0.56, 0.78);
        });
    };
    const Shader error = [](double x, double y) {
        return Disc(x, y, {0.8, 0.12, 0.12, 1}, [](double u, double v) {
            const bool inside = Bar(u, v, 0.27, 0.27, 0.73, 0.73);
            return inside && (std::abs(u - v) < 0.07 || std::abs(u + v - 1) < 0.07);
        });
    };
    const Shader program = [](double x, double y) -> Colour {
        // A dark square with a light cross-section ring: the program's picture.
        if (!Bar(x, y, 0.06, 0.06, 0.94, 0.94))
            return {0, 0, 0, 0};
        const double dx = x - 0.5, dy = y - 0.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.22 && r < 0.34)
            return {0.85, 0.9, 0.95, 1};
        return {0.12, 0.2, 0.35, 1};
    };
    const Shader arrow = [](double x, double y) -> Colour {
        // A cursor arrow with its tip at the top left corner.
        if (x < 0.03 || y < 0.03 || x > y || y > 0.8 - 0.4 * x)
            return {0, 0, 0, 0};
        const bool edge = x < 0.09 || x > y - 0.08 || y > 0.74 - 0.4 * x;
        return edge ? Colour{0, 0, 0, 1} : Colour{1, 1, 1, 1};
    };
    const Shader halfGreen = [](double, double) { return Colour{0, 1, 0, 0.5}; };
    // The magnifier's inverted display: a disc, its left half near black and its right half near
    // white, ringed in mid grey so that it shows on either background.
    const Shader magnifierInverted = [](double x, double y) -> Colour {
        const double dx = x - 0.5, dy = y - 0.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.44)
            return {0, 0, 0, 0};
        if (r > 0.36)
            return {0.5, 0.5, 0.5, 1};
        return x < 0.5 ? Colour{0.08, 0.08, 0.08, 1} : Colour{0.95, 0.95, 0.95, 1};
    };

    for (const int side : {16, 32, 48, 64}) {
        const std::pair<const char*, const Shader*> pictures[] = {
            {"warning", &warning}, {"information", &information}, {"question", &question},
            {"error", &error},     {"program", &program},         {"magnifier-inverted", &magnifierInverted},
        };
        for (const auto& [picture, shader] : pictures) {
            std::string name(picture);
            name.append("-").append(std::to_string(side)).append(".png");
            Draw(folder, name, side, *shader);
        }
    }
    Draw(folder, "arrow-32.png", 32, arrow);
    Draw(folder, "half-green-20.png", 20, halfGreen);
    Draw(folder, "track-nwse-32.png", 32, TrackerCursor({45}));
    Draw(folder, "track-nesw-32.png", 32, TrackerCursor({135}));
    Draw(folder, "track-ns-32.png", 32, TrackerCursor({90}));
    Draw(folder, "track-we-32.png", 32, TrackerCursor({0}));
    Draw(folder, "move-4way-32.png", 32, TrackerCursor({0, 90}));
    Draw(folder, "embedded-no-drop-32.png", 32, EmbeddedAreaNoDropCursor());
    Draw(folder, "split-arrows-32.png", 32, SmallArrowsCursor());
    Draw(folder, "split-we-32.png", 32, SplitBarCursor(true));
    Draw(folder, "split-ns-32.png", 32, SplitBarCursor(false));
    Draw(folder, "edit-rows-2-32.png", 32, EditToolCursor(1, 0, false));
    Draw(folder, "edit-columns-2-32.png", 32, EditToolCursor(0, 1, false));
    Draw(folder, "edit-grid-2-32.png", 32, EditToolCursor(1, 1, false));
    Draw(folder, "edit-rows-3-32.png", 32, EditToolCursor(2, 0, false));
    Draw(folder, "edit-columns-3-32.png", 32, EditToolCursor(0, 2, false));
    Draw(folder, "edit-grid-3-32.png", 32, EditToolCursor(2, 2, false));
    Draw(folder, "edit-remove-32.png", 32, EditToolCursor(0, 0, true));
    Draw(folder, "embedded-move-32.png", 32, EmbeddedAreaMoveCursor(false));
    Draw(folder, "embedded-move-into-32.png", 32, EmbeddedAreaMoveCursor(true));
    Draw(folder, "thumbnail-drop-32.png", 32, ThumbnailDropCursor(false));
    Draw(folder, "thumbnail-grid-drop-32.png", 32, ThumbnailDropCursor(true));
    Draw(folder, "screen-drag-32.png", 32, ScreenMoveCursor(true));
    Draw(folder, "screen-grab-32.png", 32, ScreenMoveCursor(false));
    for (const auto& [name, shader] : qvtools::ViewCursorArtwork())
        Draw(folder, name + "-32.png", 32, shader);
    // The contour tools' cursors with and without the add mode and at a closing click, the
    // contour handle editor's and the cropping box's with a face taken.
    const Shader liveWire = LiveWireCursor();
    const std::pair<const char*, Shader> contourCursors[] = {
        {"view-freehand-new", NamedViewCursor("view-freehand")},
        {"view-freehand-add", Overlay(NamedViewCursor("view-freehand"), PlusBadge())},
        {"view-polygon-new", NamedViewCursor("view-polygon")},
        {"view-polygon-add", Overlay(NamedViewCursor("view-polygon"), PlusBadge())},
        {"view-polygon-close", Overlay(NamedViewCursor("view-polygon"), ClosingRing())},
        {"view-magic-wand-new", NamedViewCursor("view-magic-wand")},
        {"view-magic-wand-add", Overlay(NamedViewCursor("view-magic-wand"), PlusBadge())},
        {"view-live-wire", liveWire},
        {"view-live-wire-add", Overlay(liveWire, PlusBadge())},
        {"view-live-wire-close", Overlay(liveWire, ClosingRing())},
        {"view-contour-handle", Overlay(NamedViewCursor("view-point-select"), SquareMark({1, 1, 1, 1}))},
        {"view-crop-box-face", Overlay(NamedViewCursor("view-crop-box"), SquareMark({1, 0.62, 0.15, 1}))},
    };
    for (const auto& [name, shader] : contourCursors)
        Draw(folder, std::string(name) + "-32.png", 32, shader);
    // Moving a measurement's point or label: the four-way arrow with a point.
    Draw(folder, "measurement-move-32.png", 32, Overlay(TrackerCursor({0, 90}), SquareMark({1, 0.62, 0.15, 1})));
    // Moving the one point of a measurement that the four-way arrow holds at its crossing.
    Draw(folder, "measurement-point-move-32.png", 32, Overlay(TrackerCursor({0, 90}), CentrePointMark()));
    // Moving a level segment up and down on the image: across the screen on a view turned by a
    // quarter turn, up and down on any other; the arrows carry the segment.
    Draw(folder, "measurement-segment-move-we-32.png", 32, Overlay(TrackerCursor({0}), SegmentBarMark(false)));
    Draw(folder, "measurement-segment-move-ns-32.png", 32, Overlay(TrackerCursor({90}), SegmentBarMark(true)));
    // Moving a corner of a box measurement: the tracker's diagonal arrows with the box's mark.
    Draw(folder, "measurement-corner-move-nesw-32.png", 32,
         Overlay(TrackerCursor({135}), SquareMark({1, 0.62, 0.15, 1})));
    Draw(folder, "measurement-corner-move-nwse-32.png", 32,
         Overlay(TrackerCursor({45}), SquareMark({1, 0.62, 0.15, 1})));
    // Over a locked measurement: the arrow with a padlock.
    Draw(folder, "measurement-locked-32.png", 32, Overlay(arrow, PadlockMark()));
    // Drawing a density area: the freehand pencil with the measurements' mark.
    Draw(folder, "measurement-area-32.png", 32,
         Overlay(NamedViewCursor("view-freehand"), SquareMark({1, 0.62, 0.15, 1})));
    for (const auto& [name, shader] : ViewStatusGlyphs())
        Draw(folder, name + "-32.png", 32, shader);
    // The image view's panning mode in its corner texts.
    const Shader moveMode = [](double x, double y) -> Colour {
        // Four heads start further out than two, so that they stay apart.
        const bool arrows = DoubleArrow(x, y, 0, 0, 0.28) || DoubleArrow(x, y, 90, 0, 0.28);
        return arrows ? Colour{0.12, 0.24, 0.45, 1} : Colour{0, 0, 0, 0};
    };
    for (const int side : {16, 32})
        Draw(folder, "view-mode-move-" + std::to_string(side) + ".png", side, moveMode);
    for (const int side : {32, 48, 96})
        Draw(folder, "video-play-" + std::to_string(side) + ".png", side, qvtools::VideoPlayButtonArtwork());
    // The mark of a thumbnail whose image holds a video: a strip of film, light frame and
    // sprocket holes round a dark picture with a play triangle, legible at 16 x 16.
    const Shader videoMark = [](double x, double y) -> Colour {
        if (!Bar(x, y, 0.06, 0.16, 0.94, 0.84))
            return {0, 0, 0, 0};
        const Colour frame{0.92, 0.92, 0.92, 1};
        const Colour hole{0.1, 0.1, 0.1, 1};
        if (y < 0.3 || y > 0.7) {
            // Four holes on each edge, between the frame's left and right ends.
            const double along = (x - 0.06) / 0.88 * 4;
            const double inHole = along - std::floor(along);
            const bool holeRow = (y > 0.2 && y < 0.26) || (y > 0.74 && y < 0.8);
            return holeRow && inHole > 0.3 && inHole < 0.7 ? hole : frame;
        }
        const bool triangle = x >= 0.4 && x <= 0.64 && std::abs(y - 0.5) <= (0.64 - x) * 0.7;
        return triangle ? frame : Colour{0.18, 0.3, 0.5, 1};
    };
    Draw(folder, "video-mark-32.png", 32, videoMark);
    // The image views' point marks, at the one size the views draw them.
    for (const auto& [name, shader] : PointMarkGlyphs())
        Draw(folder, name + "-32.png", 32, shader);
    // The tree list's expand images: a grey-framed white box with a dark blue plus (collapsed)
    // or minus (expanded). Every edge lies on a pixel boundary, so the pixels are exact.
    const auto expandBox = [](bool plus) -> Shader {
        return [plus](double x, double y) -> Colour {
            const auto at = [&](int left, int top, int right, int bottom) {
                return Bar(x, y, left / 16.0, top / 16.0, right / 16.0, bottom / 16.0);
            };
            if (!at(3, 3, 12, 12))
                return {0, 0, 0, 0};
            if (!at(4, 4, 11, 11))
                return {0.5, 0.53, 0.57, 1};
            if (at(5, 7, 10, 8) || (plus && at(7, 5, 8, 10)))
                return {0.12, 0.24, 0.45, 1};
            return {1, 1, 1, 1};
        };
    };
    DrawStrip(folder, "tree-expand-16.png", 16, {expandBox(true), expandBox(false)});
    // The studies list's state and expander icons; black is transparent.
    DrawStrip(folder, "studies-list-states-16.png", 16, qvtools::StudiesListStateArtwork());
    // The study header's annotations filter box, on (checked) and off (empty): a grey frame round
    // white, opaque, since the header copies it without transparency. Edges on pixel boundaries.
    const auto filterBox = [](bool on) -> Shader {
        return [on](double x, double y) -> Colour {
            const auto at = [&](int left, int top, int right, int bottom) {
                return Bar(x, y, left / 11.0, top / 11.0, right / 11.0, bottom / 11.0);
            };
            if (!at(1, 1, 10, 10))
                return {1, 1, 1, 1};
            if (!at(2, 2, 9, 9))
                return {0.5, 0.53, 0.57, 1};
            if (on && (at(3, 5, 4, 7) || at(4, 6, 5, 8) || at(5, 5, 6, 7) || at(6, 4, 7, 6) || at(7, 3, 8, 5)))
                return {0.12, 0.24, 0.45, 1};
            return {1, 1, 1, 1};
        };
    };
    DrawStrip(folder, "annotations-filter-11.png", 11, {filterBox(true), filterBox(false)});
    // The command images of the light looks in a dark blue ink, of the dark look in light grey,
    // each at the bars' size and at twice it.
    for (const int side : {16, 32}) {
        const std::string size = std::to_string(side);
        DrawStrip(folder, "commands-" + size + ".png", side, CommandGlyphs({0.12, 0.24, 0.45, 1}));
        DrawStrip(folder, "commands-dark-" + size + ".png", side, CommandGlyphs({0.85, 0.85, 0.85, 1}));
    }
    // The status bar's film navigator: first, previous, next and last film, as triangles with a
    // stop bar at the outer ends; dark blue ink for the light looks, light grey for the dark one.
    for (const auto& [name, inkOfLook] :
         {std::pair<const char*, Colour>{"film-navigation-16.png", {0.12, 0.24, 0.45, 1}},
          std::pair<const char*, Colour>{"film-navigation-dark-16.png", {0.85, 0.85, 0.85, 1}}}) {
        // A plain copy for the shaders to capture: not every compiler captures a structured binding.
        const Colour ink = inkOfLook;
        const auto glyph = [ink](bool forward, bool stop) -> Shader {
            return [=](double x, double y) -> Colour {
                const double u = forward ? x : 1 - x;
                const bool triangle = u >= 0.3 && u <= 0.72 && std::abs(y - 0.5) <= (0.72 - u) * 0.85;
                const bool bar = stop && u >= 0.74 && u <= 0.86 && y >= 0.16 && y <= 0.84;
                return triangle || bar ? ink : Colour{0, 0, 0, 0};
            };
        };
        DrawStrip(folder, name, 16, {glyph(false, true), glyph(false, false), glyph(true, false), glyph(true, true)});
    }
    // The touch panel's cine and layout pages: play backward and forward as triangles, stop as a
    // square, looping as a ring with an arrow head, sweeping as a two-headed arrow, slower and
    // faster as minus and plus, and the grids of one, four, two and nine cells as framed cells.
    for (const auto& [suffix, inkOfLook] : {std::pair<const char*, Colour>{"", {0.12, 0.24, 0.45, 1}},
                                            std::pair<const char*, Colour>{"-dark", {0.85, 0.85, 0.85, 1}}}) {
        // A plain copy for the shaders to capture: not every compiler captures a structured binding.
        const Colour ink = inkOfLook;
        const Colour clear{0, 0, 0, 0};
        const auto play = [ink, clear](bool forward) -> Shader {
            return [=](double x, double y) -> Colour {
                const double u = forward ? x : 1 - x;
                return u >= 0.25 && u <= 0.8 && std::abs(y - 0.5) <= (0.8 - u) * 0.75 ? ink : clear;
            };
        };
        const Shader stop = [ink, clear](double x, double y) {
            return Bar(x, y, 0.25, 0.25, 0.75, 0.75) ? ink : clear;
        };
        const Shader looping = [ink, clear](double x, double y) {
            const double dx = x - 0.5, dy = y - 0.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            const bool ring = r > 0.24 && r < 0.34 && !(dx > 0 && dy < 0 && dx > -dy * 0.2);
            const bool head = y >= 0.06 && y <= 0.44 && x >= 0.5 && x <= 0.5 + (0.19 - std::abs(y - 0.25)) * 1.1;
            return ring || head ? ink : clear;
        };
        const Shader sweeping = [ink, clear](double x, double y) {
            return DoubleArrow(x, y, 0, 0.0, 0.18) ? ink : clear;
        };
        const auto sign = [ink, clear](bool plus) -> Shader {
            return [=](double x, double y) {
                return Bar(x, y, 0.2, 0.44, 0.8, 0.56) || (plus && Bar(x, y, 0.44, 0.2, 0.56, 0.8)) ? ink : clear;
            };
        };
        const auto grid = [ink, clear](int columns, int rows) -> Shader {
            return [=](double x, double y) {
                if (!Bar(x, y, 0.1, 0.1, 0.9, 0.9))
                    return clear;
                const double cx = (x - 0.1) / 0.8 * columns, cy = (y - 0.1) / 0.8 * rows;
                const double line = 0.05 / 0.8;
                const bool edge = x < 0.1 + 0.05 || x > 0.9 - 0.05 || y < 0.1 + 0.05 || y > 0.9 - 0.05;
                const bool inner = std::abs(cx - std::round(cx)) < line * columns / 2 ||
                                   std::abs(cy - std::round(cy)) < line * rows / 2;
                return edge || inner ? ink : Colour{ink.red, ink.green, ink.blue, 0.25};
            };
        };
        const std::string dark = suffix;
        Draw(folder, "touch-backward" + dark + "-32.png", 32, play(false));
        Draw(folder, "touch-forward" + dark + "-32.png", 32, play(true));
        Draw(folder, "touch-stop" + dark + "-32.png", 32, stop);
        Draw(folder, "touch-looping" + dark + "-24.png", 24, looping);
        Draw(folder, "touch-sweeping" + dark + "-24.png", 24, sweeping);
        Draw(folder, "touch-slower" + dark + "-24.png", 24, sign(false));
        Draw(folder, "touch-faster" + dark + "-24.png", 24, sign(true));
        Draw(folder, "touch-layout-1x1" + dark + "-64.png", 64, grid(1, 1));
        Draw(folder, "touch-layout-2x2" + dark + "-64.png", 64, grid(2, 2));
        Draw(folder, "touch-layout-2x1" + dark + "-64.png", 64, grid(2, 1));
        Draw(folder, "touch-layout-3x3" + dark + "-64.png", 64, grid(3, 3));
    }
    // The tools panel's define-layout buttons, for the light looks and for the dark look.
    for (const auto& [suffix, ink] : {std::pair<const char*, Colour>{"", {0.12, 0.24, 0.45, 1}},
                                      std::pair<const char*, Colour>{"-dark", {0.85, 0.85, 0.85, 1}}}) {
        for (const auto& [stem, shader] : qvtools::DefineLayoutArtwork(ink))
            Draw(folder, stem + suffix + "-16.png", 16, shader);
    }
    // The DSA page's mask shift buttons: a filled arrow head for each direction and, for the
    // centre, a ring around a dot; for the light looks and for the dark look.
    for (const auto& [suffix, inkOfLook] : {std::pair<const char*, Colour>{"", {0.12, 0.24, 0.45, 1}},
                                            std::pair<const char*, Colour>{"-dark", {0.85, 0.85, 0.85, 1}}}) {
        // A plain copy for the shaders to capture: not every compiler captures a structured binding.
        const Colour ink = inkOfLook;
        const Colour clear{0, 0, 0, 0};
        const auto head = [](double x, double y) {
            return y >= 0.25 && y <= 0.72 && std::abs(x - 0.5) <= (y - 0.25) * 0.9;
        };
        const auto shade = [ink, clear](bool inside) { return inside ? ink : clear; };
        const std::string dark = suffix;
        Draw(folder, "dsa-up" + dark + "-16.png", 16, [=](double x, double y) { return shade(head(x, y)); });
        Draw(folder, "dsa-down" + dark + "-16.png", 16, [=](double x, double y) { return shade(head(x, 1 - y)); });
        Draw(folder, "dsa-left" + dark + "-16.png", 16, [=](double x, double y) { return shade(head(y, x)); });
        Draw(folder, "dsa-right" + dark + "-16.png", 16, [=](double x, double y) { return shade(head(y, 1 - x)); });
        Draw(folder, "dsa-centre" + dark + "-16.png", 16, [=](double x, double y) {
            const double r = std::hypot(x - 0.5, y - 0.5);
            return shade(r <= 0.12 || (r >= 0.28 && r <= 0.38));
        });
    }
    // The 3D rotate page's turn buttons about the screen's and the patient's axes, for the light
    // looks and for the dark look.
    for (const auto& [suffix, ink] : {std::pair<const char*, Colour>{"", {0.12, 0.24, 0.45, 1}},
                                      std::pair<const char*, Colour>{"-dark", {0.85, 0.85, 0.85, 1}}}) {
        for (const auto& [stem, shader] : qvtools::RotateArtwork(ink))
            Draw(folder, stem + suffix + "-16.png", 16, shader);
    }
    // The Tools page's rotate and flip buttons, in the same inks.
    for (const auto& [suffix, ink] : {std::pair<const char*, Colour>{"", {0.12, 0.24, 0.45, 1}},
                                      std::pair<const char*, Colour>{"-dark", {0.85, 0.85, 0.85, 1}}}) {
        for (const auto& [stem, shader] : qvtools::ImageOrientationArtwork(ink))
            Draw(folder, stem + suffix + "-16.png", 16, shader);
    }
    // The smart-docking central group's middle guide: a pane's outline in the guides' blue with
    // a tab (kinds 1 and 2: a tab at the bottom or at the top) or with a cross of arrows (any
    // side). Opaque or clear pixels only, on whole pixels, so that they sit cleanly on the
    // group's diamond.
    const auto middleGuide = [](int kind) -> Shader {
        return [kind](double x, double y) -> Colour {
            const Colour ink{47 / 255.0, 103 / 255.0, 190 / 255.0, 1};
            const Colour face{1, 1, 1, 1};
            const auto at = [&](int left, int top, int right, int bottom) {
                return Bar(x, y, left / 32.0, top / 32.0, right / 32.0, bottom / 32.0);
            };
            const bool tabAtTop = kind == 2;
            const int paneTop = tabAtTop ? 11 : 7;
            const int paneBottom = tabAtTop ? 25 : 21;
            const bool tab = kind == 0 ? false : (tabAtTop ? at(8, 7, 16, 11) : at(8, 21, 16, 25));
            if (!at(6, paneTop, 26, paneBottom) && !tab && !(kind == 0 && at(6, 7, 26, 25)))
                return {0, 0, 0, 0};
            if (kind == 0) {
                if (!at(7, 8, 25, 24))
                    return ink;
                const bool cross = at(15, 10, 17, 22) || at(9, 15, 23, 17);
                return cross ? ink : face;
            }
            if (tab)
                return ink;
            if (!at(7, paneTop + 1, 25, paneBottom - 1) || at(7, paneTop + 1, 25, paneTop + 3))
                return ink;
            return face;
        };
    };
    Draw(folder, "smart-docking-middle-1-32.png", 32, middleGuide(1));
    Draw(folder, "smart-docking-middle-2-32.png", 32, middleGuide(2));
    Draw(folder, "smart-docking-middle-any-32.png", 32, middleGuide(0));
    // The touch panel's window/level and zoom pages: up and down (increase, decrease), zoom in
    // and out, right and left, and invert, in dark blue for the light looks and light grey for
    // the dark one, at 32 and 64 pixels; and the pictures of the window, level and shape sliders.
    {
        const auto touchGlyph = [](Colour ink, const std::function<bool(double, double)>& shape) -> Shader {
            return [ink, shape](double x, double y) { return shape(x, y) ? ink : Colour{0, 0, 0, 0}; };
        };
        const auto upward = [](double x, double y) {
            return y >= 0.22 && y <= 0.74 && std::abs(x - 0.5) <= (y - 0.22) * 0.7;
        };
        const auto magnifier = [](double x, double y, bool plus) {
            const double dx = x - 0.42, dy = y - 0.42;
            const double r = std::sqrt(dx * dx + dy * dy);
            const bool ring = r >= 0.23 && r <= 0.3;
            const double along = (x + y) / 2 - 0.42;
            const bool handle = along > 0.2 && along < 0.42 && std::abs(x - y) < 0.12;
            const bool minus = Bar(x, y, 0.3, 0.39, 0.54, 0.45);
            const bool stroke = plus && Bar(x, y, 0.39, 0.3, 0.45, 0.54);
            return ring || handle || minus || stroke;
        };
        const std::vector<std::pair<std::string, std::function<bool(double, double)>>> glyphs = {
            {"touch-up", upward},
            {"touch-down", [upward](double x, double y) { return upward(x, 1 - y); }},
            {"touch-left", [upward](double x, double y) { return upward(y, x); }},
            {"touch-right", [upward](double x, double y) { return upward(y, 1 - x); }},
            {"touch-zoom-in", [magnifier](double x, double y) { return magnifier(x, y, true); }},
            {"touch-zoom-out", [magnifier](double x, double y) { return magnifier(x, y, false); }},
            {"touch-invert",
             [](double x, double y) {
                 const double dx = x - 0.5, dy = y - 0.5;
                 const double r = std::sqrt(dx * dx + dy * dy);
                 return r <= 0.38 && (r >= 0.32 || x < 0.5);
             }},
        };
        for (const int side : {32, 64}) {
            for (const auto& [name, shape] : glyphs) {
                const std::string size = std::to_string(side);
                Draw(folder, PngName({name, "-", size}), side, touchGlyph({0.12, 0.24, 0.45, 1}, shape));
                Draw(folder, PngName({name, "-dark-", size}), side, touchGlyph({0.85, 0.85, 0.85, 1}, shape));
            }
        }
        const Colour ink{0.12, 0.24, 0.45, 1};
        Draw(folder, "touch-window-32.png", 32,
             touchGlyph(ink, [](double x, double y) { return DoubleArrow(x, y, 0, 0, 0.18); }));
        Draw(folder, "touch-level-32.png", 32, touchGlyph(ink, [](double x, double y) {
                 return DoubleArrow(x, y, 90, 0, 0.18) || Bar(x, y, 0.2, 0.47, 0.8, 0.53);
             }));
        Draw(folder, "touch-shape-32.png", 32, touchGlyph(ink, [](double x, double y) {
                 return x >= 0.1 && x <= 0.9 && std::abs(y - (0.5 - 0.32 * std::tanh((x - 0.5) * 7))) < 0.06;
             }));
    }
    // The studies search page's icon: three lines of a list with a magnifier over their lower
    // right.
    {
        const Colour ink{0.12, 0.24, 0.45, 1};
        const Colour glass{0.78, 0.88, 0.98, 1};
        const Shader studiesSearch = [=](double x, double y) -> Colour {
            const double dx = x - 0.62, dy = y - 0.6;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double along = (x + y) / 2 - 0.61;
            if (along > 0.13 && along < 0.34 && std::abs(x - y) < 0.13)
                return ink; // the handle
            if (r >= 0.18 && r <= 0.27)
                return ink; // the rim
            if (r < 0.18)
                return glass;
            const bool line =
                x >= 0.06 && x <= 0.9 &&
                (std::abs(y - 0.14) < 0.06 || std::abs(y - 0.34) < 0.06 || (x <= 0.36 && std::abs(y - 0.54) < 0.06));
            return line ? Colour{0.35, 0.35, 0.35, 1} : Colour{0, 0, 0, 0};
        };
        for (const int side : {16, 32})
            Draw(folder, "studies-search-" + std::to_string(side) + ".png", side, studiesSearch);
    }
    // The touch panel's buttons, for the light looks and the dark one, and its tab icons.
    for (const int side : {32, 48}) {
        const std::string size = std::to_string(side);
        for (const auto& [name, shader] : TouchButtonGlyphs({0.12, 0.24, 0.45, 1}))
            Draw(folder, PngName({"touch-", name, "-", size}), side, shader);
        for (const auto& [name, shader] : TouchButtonGlyphs({0.85, 0.85, 0.85, 1}))
            Draw(folder, PngName({"touch-", name, "-dark-", size}), side, shader);
        for (const auto& [name, shader] : TouchTabGlyphs())
            Draw(folder, PngName({"touch-tab-", name, "-", size}), side, shader);
    }
    return 0;
}
