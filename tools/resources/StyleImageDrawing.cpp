/*
 * Paints strips of state images in memory and hands each one back as a 32-bit bitmap. Both entry
 * points work alike: they size a Canvas for all the states, point it at one cell per state with
 * SetCell, draw that state, and finally copy the pixels out with Bitmap. DrawStyleImage asks
 * ShapeOf and StateAt what to draw and takes its colours from a palette, while DrawFlatBlueTile
 * goes by the tile's identifier and uses fixed colours. The canvas offsets and clips painting to
 * its current cell, which starts out empty, so SetCell has to come before any drawing.
 */
#include "StyleImageDrawing.h"

#include "StyleImageShape.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace qvtools {

namespace {

// Pixels of a strip, premultiplied ARGB, top row first.
class Canvas {
public:
    // The pixels start at zero, which is fully transparent in premultiplied form, so whatever a
    // shape leaves unpainted stays see-through.
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height)) {}

    // Paints `colour` over the pixel at `alpha` (0 to 1) of coverage.
    void Blend(int x, int y, Rgb colour, double alpha = 1.0)
    {
        // The coordinates are the strip's here. Clipping to the cell rather than to the whole
        // strip keeps a shape that overshoots its image out of the neighbouring state. The cell
        // itself must lie inside the strip, because the index below is not checked again.
        if (x < m_originX || y < m_originY || x >= m_originX + m_cellWidth || y >= m_originY + m_cellHeight)
            return;
        std::uint32_t& pixel = m_pixels[static_cast<std::size_t>(y * m_width + x)];
        // Source-over in premultiplied form: the new value is scaled by alpha and the old one,
        // already premultiplied, by what remains. The alpha byte takes the same path with 255 as
        // its value. For example, 200 at alpha 0.5 over a transparent pixel becomes 100, with an
        // alpha byte of 128. An alpha above 1 could carry a channel into its neighbour's bits.
        auto channel = [&](int shift, int value) {
            const double old = static_cast<double>((pixel >> shift) & 0xFF);
            return static_cast<std::uint32_t>(value * alpha + old * (1 - alpha) + 0.5);
        };
        pixel = channel(24, 255) << 24 | channel(16, colour.r) << 16 | channel(8, colour.g) << 8 | channel(0, colour.b);
    }

    // Drawing goes into one state image at a time, in its own coordinates.
    void SetCell(int x, int y, int width, int height)
    {
        m_originX = x;
        m_originY = y;
        m_cellWidth = width;
        m_cellHeight = height;
    }
    void Put(int x, int y, Rgb colour, double alpha = 1.0) { Blend(m_originX + x, m_originY + y, colour, alpha); }
    void Fill(int left, int top, int right, int bottom, Rgb colour, double alpha = 1.0)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Put(x, y, colour, alpha);
    }
    // Makes the pixels transparent again.
    void Clear(int left, int top, int right, int bottom)
    {
        // Blending can only raise a pixel's alpha, so erasing has to write zeros directly. That
        // bypasses the clipping in Blend, hence the test against the cell here.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (x >= 0 && y >= 0 && x < m_cellWidth && y < m_cellHeight)
                    m_pixels[static_cast<std::size_t>((m_originY + y) * m_width + m_originX + x)] = 0;
    }
    void VerticalGradient(int left, int top, int right, int bottom, Rgb first, Rgb last)
    {
        // The number of steps between the rows, so that the first row gets exactly `first` and the
        // last exactly `last`. From 1 to 21 there are 20 rows and 19 steps, and row 20 has weight
        // 19/19. The minimum of 1 avoids dividing by zero for a single row.
        const int rows = std::max(1, bottom - top - 1);
        for (int y = top; y < bottom; ++y)
            Fill(left, y, right, y + 1, Mix(last, first, static_cast<double>(y - top) / rows));
    }
    void Frame(int left, int top, int right, int bottom, Rgb colour, double alpha = 1.0)
    {
        // The two horizontal lines own the corners and the vertical ones start a pixel further in.
        // If they overlapped, a translucent frame would be blended twice there: at alpha 0.6 the
        // corners would reach 0.84.
        Fill(left, top, right, top + 1, colour, alpha);
        Fill(left, bottom - 1, right, bottom, colour, alpha);
        Fill(left, top + 1, left + 1, bottom - 1, colour, alpha);
        Fill(right - 1, top + 1, right, bottom - 1, colour, alpha);
    }

    HBITMAP Bitmap() const
    {
        // The negative height asks for a top-down bitmap, matching the row order of m_pixels. Rows
        // of 32-bit pixels need no padding, so one memcpy can fill the whole section.
        BITMAPINFO info = platform::DibInfo(m_width, -m_height, 32);
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // A strip that cannot be made ends the whole program with exit code 1, so callers of
        // Bitmap never see a null handle.
        if (bitmap == nullptr) {
            std::fprintf(stderr, "artwork: cannot make a strip of %d x %d pixels\n", m_width, m_height);
            std::exit(1);
        }
        std::memcpy(bits, m_pixels.data(), m_pixels.size() * sizeof(std::uint32_t));
        return bitmap;
    }

private:
    int m_width, m_height;
    std::vector<std::uint32_t> m_pixels;
    int m_originX = 0, m_originY = 0, m_cellWidth = 0, m_cellHeight = 0;
};

// For shapes with a gradient, `light` is its top and `dark` its bottom; flat shapes pick one of
// the two.
struct StateColours {
    Rgb light, dark, frame;
};

StateColours ColoursOf(State state, const StylePalette& p)
{
    // Highlighted, pressed and both checked states share this frame, four fifths of the pressed
    // colour and the rest black. In the blue look {252, 151, 61} becomes {202, 121, 49}.
    const Rgb hotFrame = Mix(p.pressedDark, kBlack, 0.8);
    switch (state) {
    case State::Normal:
        return {p.toolbarGradientLight, p.toolbarGradientDark, Mix(p.menuBorder, p.toolbarGradientDark, 0.6)};
    case State::Hot:
        return {p.hotLight, p.hotDark, hotFrame};
    case State::Pressed:
        return {p.pressedLight, p.pressedDark, hotFrame};
    case State::Checked:
        return {p.checkedLight, p.checkedDark, hotFrame};
    case State::CheckedHot:
        return {Mix(p.checkedLight, p.pressedLight, 0.5), Mix(p.checkedDark, p.pressedDark, 0.5), hotFrame};
    case State::Disabled:
        return {p.menuLight, Mix(p.barFace, p.menuLight, 0.5), p.menuTextDisabled};
    case State::Active:
        return {p.captionActiveStart, p.captionActiveFinish, Mix(p.menuBorder, p.captionActiveFinish, 0.7)};
    case State::Inactive:
        return {p.captionInactiveStart, p.captionInactiveFinish, Mix(p.menuBorder, p.captionInactiveFinish, 0.4)};
    }
    return {};
}

// The colour of a glyph's mark in a state.
Rgb InkOf(State state, const StylePalette& p)
{
    switch (state) {
    case State::Disabled:
    case State::Inactive:
        return p.menuTextDisabled;
    case State::Hot:
    case State::Pressed:
        return p.barText;
    default:
        return p.menuText;
    }
}

void DrawCaptionGlyph(Canvas& c, int index, int w, int h, Rgb ink)
{
    // The glyph is drawn in the largest square that fits, from the cell's top left corner. The
    // image's index alone picks the glyph, wrapping after four.
    const int n = std::min(w, h);
    switch (index % 4) {
    case 0: // close: a cross
        for (int i = 0; i < n; ++i) {
            c.Put(i, i, ink);
            c.Put(n - 1 - i, i, ink);
            // Half-covered neighbours beside each diagonal smooth its steps. The last row has
            // none, since they would fall outside the square.
            if (i + 1 < n) {
                c.Put(i + 1, i, ink, 0.5);
                c.Put(n - 2 - i, i, ink, 0.5);
            }
        }
        break;
    case 1: // maximise: a window with a thick top
        c.Frame(0, 0, n, n, ink);
        c.Fill(0, 1, n, 2, ink);
        break;
    case 2: // minimise: a bar at the bottom
        c.Fill(1, n - 2, n - 1, n, ink);
        break;
    default: { // restore: two windows
        // Each window is three pixels smaller than the square, and the rear one is shifted right
        // by three. For n = 10 the rear covers columns 3 to 9 and rows 0 to 6, the front columns 0
        // to 6 and rows 3 to 9. The area of the front one is cleared before its frame is drawn, or
        // the rear window's lines would show through it.
        const int s = n - 3;
        c.Frame(3, 0, 3 + s, s, ink);
        c.Clear(0, 3, s, 3 + s);
        c.Frame(0, 3, s, 3 + s, ink);
        c.Fill(0, 4, s, 5, ink);
        break;
    }
    }
}

void DrawCheck(Canvas& c, int w, int h, Rgb ink)
{
    // A tick: down from the left third, up to the top right.
    const int cx = w / 2 - 2, cy = h / 2 + 2;
    // Both strokes are two pixels thick, each point being painted again one row lower. In a
    // 16-pixel image (cx 6, cy 10) the short stroke goes from (4, 8) to (6, 10) and the long one
    // from (7, 9) up to (11, 5).
    for (int i = 0; i < 3; ++i) {
        c.Put(cx - 2 + i, cy - 2 + i, ink);
        c.Put(cx - 2 + i, cy - 1 + i, ink);
    }
    for (int i = 0; i < 5; ++i) {
        c.Put(cx + 1 + i, cy - 1 - i, ink);
        c.Put(cx + 1 + i, cy - i, ink);
    }
}

void DrawDot(Canvas& c, double cx, double cy, double radius, Rgb ink)
{
    // The bounds reach a pixel beyond the circle, so truncation to int cannot cut off its edge;
    // pixels without a covered sample are skipped below.
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            // Four samples a side give the edge its coverage.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - cx, dy = y + (sy + 0.5) / 4 - cy;
                    inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
                }
            if (inside > 0)
                c.Put(x, y, ink, inside / 16.0);
        }
    }
}

// A gripper dot: dark, with its light shadow below and to the right.
void GripDot(Canvas& c, int x, int y, Rgb dark, Rgb light)
{
    // The two squares share one pixel, and the dark one must come second to win it. A whole dot
    // takes 3 by 3 pixels, which sets the spacing wherever dots are drawn in rows.
    c.Fill(x + 1, y + 1, x + 3, y + 3, light);
    c.Fill(x, y, x + 2, y + 2, dark);
}

// Draws one state image into the canvas's current cell. Most shapes take their colours from
// `state`; the check box and the caption glyphs go by `index` instead, because their images are
// different pictures and not states of one.
void DrawState(Canvas& c, const StyleImageShape& shape, int index, State state, const StylePalette& p)
{
    const int w = shape.cx, h = shape.cy;
    const StateColours colours = ColoursOf(state, p);
    const Rgb ink = InkOf(state, p);
    const Rgb gripDark = Mix(p.menuBorder, p.barText, 0.6);
    const Rgb gripLight = kWhite;
    switch (shape.shape) {
    case Shape::Button:
        c.VerticalGradient(1, 1, w - 1, h - 1, colours.light, colours.dark);
        c.Frame(0, 0, w, h, colours.frame);
        // Rounded corners: the frame's corner pixels half covered.
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            // The corner is already opaque from the frame, and blending over it would leave it so.
            // It is emptied first, which makes the half coverage real.
            c.Clear(x, y, x + 1, y + 1);
            c.Put(x, y, colours.frame, 0.5);
        }
        c.Fill(1, 1, w - 1, 2, kWhite, 0.35);
        break;
    case Shape::Tile: {
        Rgb light = state == State::Inactive ? Mix(p.statusLight, p.menuLight, 0.5) : p.statusLight;
        Rgb dark = state == State::Inactive ? Mix(p.statusDark, p.menuLight, 0.5) : p.statusDark;
        // A tile keeps the status bar's colours except in these three states, where it takes the
        // state's own gradient.
        if (state == State::Hot || state == State::Pressed || state == State::Checked) {
            light = colours.light;
            dark = colours.dark;
        }
        // This follows the choice of colours so that it darkens whichever pair was chosen. The
        // line along the top edge is mixed from `dark` afterwards and darkens with it.
        if (shape.variant) {
            light = Mix(light, kBlack, 0.92);
            dark = Mix(dark, kBlack, 0.88);
        }
        c.VerticalGradient(0, 0, w, h, light, dark);
        c.Fill(0, 0, w, 1, Mix(dark, kBlack, 0.85));
        break;
    }
    case Shape::Panel:
        c.Fill(0, 0, w, h, state == State::Normal ? p.menuLight : colours.light);
        c.Frame(0, 0, w, h, p.menuBorder);
        break;
    case Shape::FrameBorder: {
        c.Fill(0, 0, w, h, colours.dark);
        c.Frame(0, 0, w, h, colours.frame);
        c.Frame(1, 1, w - 1, h - 1, colours.light);
        break;
    }
    case Shape::Caption:
        c.VerticalGradient(0, 0, w, h, colours.light, colours.dark);
        c.Fill(0, 0, w, 1, colours.frame);
        c.Fill(0, h - 1, w, h, colours.frame);
        break;
    case Shape::Line:
        c.Fill(0, 0, 1, h, Mix(p.menuBorder, p.barFace, 0.6));
        if (w > 1)
            c.Fill(1, 0, 2, h, kWhite);
        break;
    case Shape::Check:
        DrawCheck(c, w, h, ink);
        break;
    case Shape::Radio:
        DrawDot(c, w / 2.0, h / 2.0, std::min(w, h) / 6.0, ink);
        break;
    case Shape::CheckBox:
        c.Fill(1, 1, w - 1, h - 1, kWhite);
        c.Frame(0, 0, w, h, p.menuBorder);
        // Image 1 has the tick and image 2 the filled square, while images 0 and 3 stay empty. The
        // tick uses the normal text colour whatever the state.
        if (index % 4 == 1)
            DrawCheck(c, w, h, p.menuText);
        else if (index % 4 == 2)
            c.Fill(3, 3, w - 3, h - 3, p.menuBorder);
        break;
    case Shape::Gripper:
        GripDot(c, 0, 0, gripDark, gripLight);
        break;
    case Shape::Tear:
        // One dot every four pixels: a 24-pixel image holds six, at 0, 4 and so on up to 20.
        for (int x = 0; x + 2 <= w; x += 4)
            GripDot(c, x, 1, state == State::Hot ? p.barText : gripDark, gripLight);
        break;
    case Shape::SizeBox:
    case Shape::ResizeBoth:
        // Row 0 has one dot, row 1 two and row 2 three, all aligned to the right. In a 12-pixel
        // image the dots start at 1, 5 and 9 both ways, so the last ends exactly at the edge and
        // row 0 of the pixels stays free for the variant's bar.
        for (int row = 0; row < 3; ++row)
            for (int col = 2 - row; col < 3; ++col)
                GripDot(c, w - 4 - 4 * (2 - col) + 1, h - 4 - 4 * (2 - row) + 1, gripDark, gripLight);
        if (shape.variant)
            c.Fill(0, 0, w, 1, gripDark);
        break;
    case Shape::ResizeDown:
        for (int x = 1; x + 3 <= w; x += 4)
            GripDot(c, x, h / 2 - 1, gripDark, gripLight);
        break;
    case Shape::CaptionGlyph:
        DrawCaptionGlyph(c, index, w, h, p.captionText);
        break;
    case Shape::Launcher:
        // The top and left edges form the corner, the diagonal is the arrow's shaft and the last
        // two fills are its head. Only the width is used, so the image has to be square.
        c.Fill(0, 0, 1, w - 2, ink);
        c.Fill(0, 0, w - 2, 1, ink);
        for (int i = 2; i < w; ++i)
            c.Put(i, i, ink);
        c.Fill(w - 3, w - 1, w, w, ink);
        c.Fill(w - 1, w - 3, w, w, ink);
        break;
    case Shape::Placeholder:
        c.Fill(2, 2, w - 2, h - 2, p.toolbarGradientDark);
        c.Frame(2, 2, w - 2, h - 2, p.menuBorder);
        break;
    }
}

// The flat tiles: each state a frame round a filled inside, or a plain fill.
struct FlatTileState {
    Rgb frame;
    Rgb inside;
};

constexpr Rgb kFlatFrame{101, 147, 207};
constexpr Rgb kFlatPanel{245, 245, 245};
constexpr Rgb kFlatHot{255, 230, 157};
constexpr Rgb kFlatPressed{253, 210, 108};
// The toolbar's: resting, highlighted, pressed, checked, checked and highlighted.
constexpr Rgb kFlatButtonInsides[] = {{189, 219, 255}, kFlatHot, kFlatPressed, {254, 220, 123}, {255, 240, 153}};

// The states of a framed tile: `identifier` decides the colours, `states` how many.
std::vector<FlatTileState> FramedStates(std::string_view identifier, int states)
{
    // Identifiers are compared whole here, so the order of these tests does not matter, unlike in
    // the shape rules, which look for a part of the name.
    if (identifier == "IDB_MENU_ITEM_BACK")
        return {{{242, 146, 51}, {255, 227, 146}}, {{211, 211, 211}, {239, 239, 239}}};
    if (identifier == "IDB_MENUBAR_BTN")
        return {{{255, 189, 105}, {255, 232, 166}}, {kFlatFrame, {250, 250, 250}}};
    if (identifier == "IDB_POPUPMENU_BORDER" || identifier == "IDB_RIBBON_BORDER_FLOATY")
        return {{kFlatFrame, kFlatPanel}};
    if (identifier == "IDB_COMBOBOX_BTN")
        return {{kFlatFrame, kFlatPanel},      {kFlatFrame, kFlatHot}, {kFlatFrame, kFlatPressed},
                {kFlatFrame, {231, 231, 231}}, {kFlatFrame, kFlatHot}, {kFlatFrame, kFlatPressed}};
    // Toolbar and ribbon group buttons; a group menu's two further states are its menu part's
    // highlighted and pressed.
    std::vector<FlatTileState> out;
    for (int i = 0; i < states; ++i) {
        const Rgb inside = i < 5 ? kFlatButtonInsides[i] : (i == 5 ? kFlatHot : kFlatPressed);
        out.push_back({kFlatFrame, inside});
    }
    return out;
}

// The plain fills; none for a framed tile.
std::vector<Rgb> SolidStates(std::string_view identifier)
{
    // An empty result is the signal to DrawFlatState that the tile is framed, so an identifier
    // listed here never reaches FramedStates.
    if (identifier == "IDB_MENU_BTN")
        return {{253, 230, 157}};
    if (identifier == "IDB_MENU_BTN_DISABLED")
        return {{231, 231, 231}};
    if (identifier == "IDB_OUTLOOK_BTN_PAGE")
        return {{192, 219, 255}, {255, 230, 159}, {254, 225, 122}, {254, 211, 100}};
    if (identifier == "IDB_RIBBON_BTN_NORMAL_S")
        return {{255, 230, 138}, kFlatPressed, {254, 220, 123}, {255, 240, 153}};
    if (identifier == "IDB_RIBBON_BTN_NORMAL_B")
        return {{255, 230, 138}, kFlatPressed, {254, 220, 123}, {255, 240, 153}, {221, 221, 221}};
    return {};
}

void DrawFlatState(Canvas& c, const FlatBlueImage& image, int index)
{
    const int w = image.cx, h = image.cy;
    const std::string_view id = image.identifier;
    if (id == "IDB_MENU_BTN_VERT_SEPARATOR" || id == "IDB_STATUSBAR_PANEBORDER") {
        c.Fill(0, 0, 1, h, {160, 185, 215});
        c.Fill(1, 0, 2, h, kWhite);
        return;
    }
    if (id == "IDB_STATUSBAR_BACK" || id == "IDB_STATUSBAR_BACK_EXT") {
        // Active, then inactive: a light line over the bar's blue, the extended part a shade
        // darker.
        const bool extended = id == "IDB_STATUSBAR_BACK_EXT";
        Rgb fill = extended ? Rgb{191, 211, 234} : Rgb{213, 228, 242};
        // Only the second image is lightened, by two fifths of white: {213, 228, 242} becomes
        // {230, 239, 247}. The line along the top is mixed from the result and lightens too.
        if (index == 1)
            fill = Mix(fill, kWhite, 0.6);
        c.Fill(0, 0, w, h, fill);
        c.Fill(0, 0, w, 1, Mix(kFlatFrame, fill, 0.5));
        return;
    }
    if (const std::vector<Rgb> solid = SolidStates(id); !solid.empty()) {
        // The index wraps, so a tile with fewer colours than images repeats them; with a single
        // colour all its images look the same.
        c.Fill(0, 0, w, h, solid[static_cast<std::size_t>(index) % solid.size()]);
        return;
    }
    const std::vector<FlatTileState> states = FramedStates(id, image.states);
    const FlatTileState& state = states[static_cast<std::size_t>(index) % states.size()];
    // The outermost ring is left unpainted, so a see-through frame is blended over transparent
    // pixels. Filling the whole cell would put the inside colour under the frame and make it
    // opaque.
    c.Fill(1, 1, w - 1, h - 1, state.inside);
    // The toolbar's and the ribbon buttons' frame lets the bar show through.
    const bool seeThrough = id == "IDB_TOOLBAR_BTN" || id.find("IDB_RIBBON_BTN_GROUP") == 0;
    c.Frame(0, 0, w, h, state.frame, seeThrough ? 0.6 : 1.0);
}

}

HBITMAP DrawFlatBlueTile(const FlatBlueImage& image)
{
    // The direction of the strip comes from the style image this tile replaces, since the cells
    // must be laid out as for that one: downwards for a grid, sideways otherwise.
    const bool grid = ReplacedImageOf(image).kind == StyleImageKind::Grid;
    const int states = std::max(1, image.states);
    Canvas canvas(grid ? image.cx : image.cx * states, grid ? image.cy * states : image.cy);
    for (int index = 0; index < states; ++index) {
        canvas.SetCell(grid ? 0 : index * image.cx, grid ? index * image.cy : 0, image.cx, image.cy);
        DrawFlatState(canvas, image, index);
    }
    return canvas.Bitmap();
}

HBITMAP DrawStyleImage(const StyleImageElement& row, const StylePalette& palette)
{
    const StyleImageShape shape = ShapeOf(row);
    const bool grid = row.kind == StyleImageKind::Grid;
    // A row that gives no number of states still gets one image.
    const int states = std::max(1, row.states);
    // Only one dimension grows with the states. A grid of 22 by 22 with five states makes a strip
    // of 22 by 110, and its image 3 starts at y = 66.
    Canvas canvas(grid ? shape.cx : shape.cx * states, grid ? shape.cy * states : shape.cy);
    for (int index = 0; index < states; ++index) {
        const int x = grid ? 0 : index * shape.cx;
        const int y = grid ? index * shape.cy : 0;
        canvas.SetCell(x, y, shape.cx, shape.cy);
        DrawState(canvas, shape, index, StateAt(shape.sequence, index), palette);
    }
    return canvas.Bitmap();
}

}
