// The bitmap instructions of style programs: work bitmaps made empty or cut from PNG pictures,
// shaded areas, composited rectangles and the copy into the strip. Every pixel loop chooses its
// case once per instruction and then runs over rows clipped beforehand.
#include "ui/controls/CSkinnedControlRenderer.h"

#include "platform/gdi/PngImage.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/resources/ResourceModule.h"
#include "ui/controls/CSkinnedControlRendererWords.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using skinned::AlphaOf;
using skinned::Argb;
using skinned::BlueOf;
using skinned::GreenOf;
using skinned::Operand;
using skinned::RedOf;

namespace {

// In the width, height and count words of NewBitmaps this asks for a value derived from the
// picture or the header.
constexpr WORD kDefault = 0xFFFF;
constexpr WORD kNoPalette = 0xFFFF;

// Takes a straight colour and gives it `alpha` in place of its own; the divisions truncate. Red
// 200 at alpha 128 becomes 200 * 128 / 255 = 100.
std::uint32_t Premultiplied(std::uint32_t argb, std::uint32_t alpha)
{
    return Argb(alpha, RedOf(argb) * alpha / 255, GreenOf(argb) * alpha / 255, BlueOf(argb) * alpha / 255);
}

// Truncates after clamping, so a caller that wants rounding adds 0.5 first.
std::uint32_t ByteOf(double value)
{
    return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0));
}

// Kinds 0 and 1: one line of premultiplied pixels along the gradient's axis.
void GradientLine(std::uint32_t first, std::uint32_t second, int extent, std::vector<std::uint32_t>& line)
{
    // The last pixel reaches `second` exactly, as s then equals the range. The lower bound of 1
    // keeps a line of one pixel from dividing by zero; that pixel takes `first`.
    const std::uint32_t range = extent < 3 ? 1 : static_cast<std::uint32_t>(extent - 1);
    line.resize(static_cast<std::size_t>(extent));
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(extent); ++s) {
        const std::uint32_t alpha = ((AlphaOf(second) * s + AlphaOf(first) * (range - s)) / range) & 0xFF;
        // Interpolates the straight colour and premultiplies it under a single division, so
        // truncation happens once. Over 5 opaque pixels from 0 to 200, pixel 1 gets (0 * 3 + 200 *
        // 1) * 255 / (4 * 255) = 50. With lines of at most 1024 pixels the product stays well
        // within 32 bits.
        const auto channel = [&](std::uint32_t (*of)(std::uint32_t)) {
            return ((of(first) * (range - s) + of(second) * s) * alpha) / (range * 255);
        };
        line[s] = Argb(alpha, channel(RedOf), channel(GreenOf), channel(BlueOf));
    }
}

// Kind 2: a dome lit from the direction colour1's red, green and blue give, its height from
// colour1's alpha, in colour2.
void PaintDome(CSkinnedControlRenderer::WorkBitmap& bitmap, int x1, int y1, int width, int height, int fullWidth,
               int fullHeight, std::uint32_t light, std::uint32_t surface)
{
    // A byte of 128 stands for zero on its axis, so each component runs from -128 to 127.
    double lx = static_cast<double>(RedOf(light)) - 128;
    double ly = static_cast<double>(GreenOf(light)) - 128;
    double lz = static_cast<double>(BlueOf(light)) - 128;
    const double length = std::sqrt(lx * lx + ly * ly + lz * lz);
    // A light of 128, 128, 128 has no direction and stays the zero vector; the dome then comes out
    // fully transparent.
    if (length != 0) {
        lx /= length;
        ly /= length;
        lz /= length;
    }
    // Scales the normal's z part against x and y. Alpha 255 gives about 1, a true half sphere;
    // alpha 192 gives about 2, a flatter look; below 128 it turns negative, which reverses the
    // slopes. The 0.001 keeps alpha 128 from dividing by zero.
    const double lift = 127 / (static_cast<double>(AlphaOf(light)) - 128 + 0.001);
    const double cx = (fullWidth - 1) / 2.0;
    const double cy = (fullHeight - 1) / 2.0;
    // Maps the full area to -1..1. In a width of 10 the centre is 4.5, so the leftmost sample of
    // column 0 lies at (0 - 4.5 - 0.5) * 0.2 = -1. The full size is used, not the clipped one, so
    // a dome reaching past the bitmap is cut off rather than squeezed.
    const double ux = 2.0 / fullWidth;
    const double uy = 2.0 / fullHeight;
    // Each pixel is sampled at 3 x 3 points; their positions on the unit disc depend on the
    // column or on the row alone.
    constexpr double kOffsets[3] = {-0.5, 0, 0.5};
    // Three values for each column, computed once and shared by the rows; column j starts at index
    // j * 3.
    std::vector<double> columnSamples(static_cast<std::size_t>(width) * 3);
    for (int j = 0; j < width; ++j)
        for (std::size_t k = 0; k < 3; ++k)
            columnSamples[static_cast<std::size_t>(j) * 3 + k] = (j - cx + kOffsets[k]) * ux;
    for (int i = 0; i < height; ++i) {
        std::uint32_t* row = bitmap.Row(y1 + i) + x1;
        double rowSamples[3];
        for (std::size_t k = 0; k < 3; ++k)
            rowSamples[k] = (i - cy + kOffsets[k]) * uy;
        for (int j = 0; j < width; ++j) {
            const double* samples = columnSamples.data() + static_cast<std::size_t>(j) * 3;
            double sum = 0;
            for (const double ny : rowSamples)
                for (std::size_t k = 0; k < 3; ++k) {
                    const double nx = samples[k];
                    // The squared height of the unit sphere over this point. A point outside the
                    // disc adds nothing to the sum but still counts in the division by 9, which
                    // softens the dome's edge.
                    const double z2 = 1 - nx * nx - ny * ny;
                    if (z2 < 0)
                        continue;
                    double x = nx;
                    double y = ny;
                    double z = std::sqrt(z2) * lift;
                    const double norm = std::sqrt(x * x + y * y + z * z);
                    if (norm == 0) {
                        x = 0;
                        y = 0;
                        z = 1;
                    } else {
                        x /= norm;
                        y /= norm;
                        z /= norm;
                    }
                    // With a negative lift the normal points away from the viewer. Turning it
                    // round whole, not just in z, makes the side that faced the light face away,
                    // so the dome reads as a hollow.
                    if (z < 0) {
                        x = -x;
                        y = -y;
                        z = -z;
                    }
                    sum += std::clamp(x * lx + y * ly + z * lz, 0.0, 1.0);
                }
            // The light changes the opacity and leaves the colour alone: a sum of 4.5 over the 9
            // samples with a surface alpha of 200 gives alpha 100. The pixel is overwritten, so
            // points outside the dome become transparent.
            const auto alpha =
                static_cast<std::uint32_t>(std::min(1.0, sum / 9) * static_cast<double>(AlphaOf(surface)) + 0.5);
            row[j] = Premultiplied(surface, alpha);
        }
    }
}

// `offset` over `radius`, for a radius that may be 0 (an ellipse one pixel across).
double Ratio(double offset, double radius)
{
    // An ellipse one pixel across has radius 0 and offset 0; dividing them would give NaN, which
    // would spoil the comparisons that follow. The ratio 0 places the pixel on the axis.
    if (radius > 0)
        return offset / radius;
    return offset == 0 ? 0 : HUGE_VAL;
}

// Kind 3: an ellipse filled with colour2 inside a one-pixel anti-aliased rim of colour1.
void PaintEllipse(CSkinnedControlRenderer::WorkBitmap& bitmap, int x1, int y1, int width, int height, int fullWidth,
                  int fullHeight, std::uint32_t rim, std::uint32_t fill)
{
    // The radii reach the centres of the outermost pixels: in a width of 11 the centre and the
    // radius are both 5, so column 0 lies on the boundary. As with the dome, the full size sets
    // the shape and the clipped size only limits the loops.
    const double cx = (fullWidth - 1) / 2.0;
    const double cy = (fullHeight - 1) / 2.0;
    const double rx = cx;
    const double ry = cy;
    const std::uint32_t rimAlpha = AlphaOf(rim);
    const std::uint32_t filled = Premultiplied(fill, AlphaOf(fill));
    const bool clearFill = AlphaOf(fill) == 0;
    // What depends on the column alone: its offset from the centre over the radius, squared, and
    // half the ellipse's height there.
    std::vector<double> downSquared(static_cast<std::size_t>(width));
    std::vector<double> halfHeight(static_cast<std::size_t>(width));
    for (int j = 0; j < width; ++j) {
        const double down = Ratio(j - cx, rx);
        downSquared[static_cast<std::size_t>(j)] = down * down;
        // The clamp keeps the argument of the root from going below zero.
        halfHeight[static_cast<std::size_t>(j)] = ry * std::sqrt(std::max(0.0, 1 - down * down));
    }
    for (int i = 0; i < height; ++i) {
        std::uint32_t* row = bitmap.Row(y1 + i) + x1;
        const double dy = i - cy;
        const double across = Ratio(dy, ry);
        const double acrossSquared = across * across;
        const double halfWidth = rx * std::sqrt(std::max(0.0, 1 - acrossSquared));
        for (int j = 0; j < width; ++j) {
            const double dx = j - cx;
            // The ellipse's boundary on the pixel's row and in its column, on the pixel's side;
            // the distance is taken to the chord between them.
            const double bx = dx >= 0 ? cx + halfWidth : cx - halfWidth;
            const double columnHalf = halfHeight[static_cast<std::size_t>(j)];
            const double by = dy >= 0 ? cy + columnHalf : cy - columnHalf;
            // The pixel's distances to the boundary along its row and along its column, the two
            // legs of a right triangle whose hypotenuse is the chord.
            const double ex = j - bx;
            const double ey = by - i;
            const double chord = std::sqrt(ex * ex + ey * ey);
            // The height of that triangle over the chord, leg times leg by hypotenuse: legs of 3
            // and 4 give 12 / 5 = 2.4. A chord of 0 means the pixel lies on the boundary itself.
            double d = chord == 0 ? 0 : std::abs(ey * ex) / chord;
            // From here on the distance is signed, negative inside the ellipse, and the cases
            // below rely on that.
            if (acrossSquared + downSquared[static_cast<std::size_t>(j)] <= 1)
                d = -d;
            if (d > 1) {
                row[j] = 0;
            } else if (d >= 0) {
                // Outside, the rim fades over one pixel: at d = 0.25 it keeps three quarters of
                // its alpha.
                row[j] = Premultiplied(rim, static_cast<std::uint32_t>((1 - d) * rimAlpha + 0.5));
            } else if (d >= -1) {
                // Inside, the weights are t for the rim and -d for the fill, and they add up to 1:
                // at d = -0.25 the pixel is three quarters rim and one quarter fill.
                const double t = d + 1;
                // A fill of alpha 0 has no visible colour to mix in, so the rim fades inwards by
                // its alpha just as it does outwards.
                if (clearFill) {
                    row[j] = Premultiplied(rim, static_cast<std::uint32_t>(t * rimAlpha + 0.5));
                    continue;
                }
                const auto channel = [&](std::uint32_t (*of)(std::uint32_t)) {
                    const std::uint32_t mixed = ByteOf(of(rim) * t - of(fill) * d + 0.5);
                    return mixed * rimAlpha / 255;
                };
                // This band carries the rim's alpha; the fill's own alpha takes effect from one
                // pixel further in.
                row[j] = Argb(rimAlpha, channel(RedOf), channel(GreenOf), channel(BlueOf));
            } else {
                row[j] = filled;
            }
        }
    }
}

// Which alpha a pixel recoloured through a palette keeps, as the BLEND mode decides.
enum class PaletteAlpha {
    Source,    // mode 257: the source pixel's
    Entry,     // modes 258 and 259: the palette entry's
    Product,   // every other mode: the two multiplied
};

// Blend copies for 257 and 258 alike, so with a palette this rule is what tells the two apart.
// Mode 259 masks with the alpha of the palette entry.
PaletteAlpha PaletteAlphaOf(WORD mode)
{
    if (mode == 257)
        return PaletteAlpha::Source;
    if (mode == 258 || mode == 259)
        return PaletteAlpha::Entry;
    return PaletteAlpha::Product;
}

// A grey source pixel recoloured through a palette, its level taken without its alpha.
template <PaletteAlpha Rule>
std::uint32_t ThroughPalette(std::uint32_t source, const CSkinnedControlRenderer::Palette& palette)
{
    // Equal channels make a pixel grey; a coloured one passes through unchanged.
    const std::uint32_t level = RedOf(source);
    if (level != GreenOf(source) || level != BlueOf(source))
        return source;
    const std::uint32_t sourceAlpha = AlphaOf(source);
    // Undoes the premultiplication to get the palette index: level 64 at alpha 128 gives 64 * 255
    // / 128 = 127. The limit of 255 matters for pixels brighter than their alpha, which a picture
    // loaded without premultiplying can hold. At alpha 0 the level itself is the index, which
    // avoids dividing by zero.
    const std::uint32_t index = sourceAlpha > 0 ? std::min<std::uint32_t>(255, level * 255 / sourceAlpha) : level;
    const std::uint32_t entry = palette[index];
    std::uint32_t alpha = 0;
    if constexpr (Rule == PaletteAlpha::Source)
        alpha = sourceAlpha;
    else if constexpr (Rule == PaletteAlpha::Entry)
        alpha = AlphaOf(entry);
    else
        alpha = AlphaOf(entry) * sourceAlpha / 255;
    // Palette entries are straight colours, so they are premultiplied here with the alpha just
    // chosen. A fully transparent source pixel stays transparent under Source and Product, but
    // under Entry it shows entry 0.
    return Premultiplied(entry, alpha);
}

// Keeps a channel within its byte when a pixel is brighter than its alpha and the sum passes 255.
std::uint32_t Clamped(std::uint32_t value)
{
    return std::min<std::uint32_t>(value, 255);
}

// The compositing modes, each a pixel function of source S and destination D (premultiplied).
struct SourceOver {
    std::uint32_t opacity;   // 0..255
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const
    {
        // s = S.A x opacity / 255 kept exact in 1/65025ths, so truncating once gives the value the
        // real-number form truncates to.
        const std::uint32_t scaled = AlphaOf(s) * opacity;
        // Cannot wrap as long as the opacity is at most 255, which Blend ensures by choosing this
        // mode for values up to 255.
        const std::uint32_t keep = 65025 - scaled;
        // The source is already premultiplied, so only the opacity scales it. Red 100 at alpha
        // 128, full opacity, over opaque red 200 gives (100 * 255 * 255 + 200 * 32385) / 65025 =
        // 199.
        const auto channel = [&](std::uint32_t (*of)(std::uint32_t)) {
            return Clamped((of(s) * opacity * 255 + of(d) * keep) / 65025);
        };
        return Argb(Clamped((AlphaOf(d) * keep + scaled * 255) / 65025), channel(RedOf), channel(GreenOf),
                    channel(BlueOf));
    }
};
// The source lends its alpha and nothing else: it replaces the destination's alpha and scales the
// destination's channels. Red 200 under a source alpha of 128 becomes red 100 at alpha 128.
struct Mask {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const
    {
        const std::uint32_t alpha = AlphaOf(s);
        return Argb(alpha, RedOf(d) * alpha / 255, GreenOf(d) * alpha / 255, BlueOf(d) * alpha / 255);
    }
};
// Exchanges the alpha byte alone and leaves the colour bytes as they are, where Mask scales them.
struct AlphaReplace {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return (s & 0xFF000000u) | (d & 0x00FFFFFFu); }
};
// Paints over the destination without changing its alpha, so the shape already there is kept.
struct PaintInside {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const
    {
        const std::uint32_t sa = AlphaOf(s);
        const std::uint32_t da = AlphaOf(d);
        // Both alphas are divisors below. With either at 0 there is nothing to paint or nothing to
        // paint on, and the destination stays.
        if (sa == 0 || da == 0)
            return d;
        // Both colours are made straight, mixed by the source's alpha and premultiplied again with
        // the destination's. Opaque red 200 over a pixel of alpha 128 gives 200 * 255 * 128 /
        // 65025 = 100.
        const auto channel = [&](std::uint32_t (*of)(std::uint32_t)) {
            return Clamped((of(d) * 255 / da * (255 - sa) + of(s) * 255 / sa * sa) * da / 65025);
        };
        return Argb(da, channel(RedOf), channel(GreenOf), channel(BlueOf));
    }
};
// Replaces the destination outright, so transparent source pixels clear what was there.
struct Copy {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t) const { return s; }
};

// The area must already be clipped to both bitmaps, since the loops over it check no bounds.
struct BlendArea {
    const CSkinnedControlRenderer::WorkBitmap* source;
    int sourceX;   // first column and row read
    int sourceY;
    int stepX;     // +1, or -1 when mirrored
    int stepY;
    CSkinnedControlRenderer::WorkBitmap* destination;
    int x;
    int y;
    int width;
    int height;
};

// The palette's alpha rule is a parameter so that the mode is looked at once per instruction,
// not per pixel; without a palette it is unused.
template <bool WithPalette, PaletteAlpha Rule, typename Mode>
void BlendRows(const BlendArea& area, const CSkinnedControlRenderer::Palette* palette, Mode combine)
{
    for (int row = 0; row < area.height; ++row) {
        // The __restrict promise requires source and destination to be different bitmaps; Blend
        // copies the source first when they are the same.
        const std::uint32_t* __restrict in = area.source->Row(area.sourceY + row * area.stepY) + area.sourceX;
        std::uint32_t* __restrict out = area.destination->Row(area.y + row) + area.x;
        const int step = area.stepX;
        for (int column = 0; column < area.width; ++column) {
            // With a step of -1 this reads to the left of the starting column, which is why the
            // start of a mirrored span is its rightmost pixel.
            std::uint32_t s = in[column * step];
            if constexpr (WithPalette)
                s = ThroughPalette<Rule>(s, *palette);
            out[column] = combine(s, out[column]);
        }
    }
}

// Turns the run-time mode into a template argument. Without a palette the rule passed is
// arbitrary, and the code that would read the null palette is not compiled into that instance.
template <typename Mode>
void BlendWith(const BlendArea& area, const CSkinnedControlRenderer::Palette* palette, WORD mode, Mode combine)
{
    if (palette == nullptr) {
        BlendRows<false, PaletteAlpha::Product>(area, palette, combine);
        return;
    }
    switch (PaletteAlphaOf(mode)) {
    case PaletteAlpha::Source:
        BlendRows<true, PaletteAlpha::Source>(area, palette, combine);
        break;
    case PaletteAlpha::Entry:
        BlendRows<true, PaletteAlpha::Entry>(area, palette, combine);
        break;
    case PaletteAlpha::Product:
        BlendRows<true, PaletteAlpha::Product>(area, palette, combine);
        break;
    }
}

// One axis of a BLEND: the source span read (from `first`, `step` +1 or -1) and its length, the
// destination start moved by what a mirrored span loses past the source's end.
struct Span {
    int first = 0;
    int step = 1;
    int length = 0;
};
// The ends are half-open in both directions: 4 to 10 reads 4 up to 9, and 10 to 4 reads 9 down to
// 4. Equal ends take the mirrored branch with length 0, which Blend treats as nothing to do.
Span SourceSpan(int from, int to, int size, int& destination)
{
    if (from < to) {
        to = std::min(to, size);
        return Span{from, 1, to - from};
    }
    // In a source of size 8, the span 10 to 4 would start with two pixels that do not exist. The
    // destination moves on by 2 and the span reads 7 down to 4, so the remaining pixels land where
    // they would have without the cut.
    if (from > size) {
        destination += from - size;
        from = size;
    }
    return Span{from - 1, -1, from - to};
}

}

// The pointer leads into a map node, so it survives the creation of bitmaps under other keys and
// ends when the map is cleared. Pointers to the pixels do not survive a new bitmap under the same
// key.
CSkinnedControlRenderer::WorkBitmap* CSkinnedControlRenderer::FindBitmap(WORD key)
{
    const auto found = m_bitmaps.find(key);
    return found == m_bitmaps.end() ? nullptr : &found->second;
}

CSkinnedControlRenderer::WorkBitmap* CSkinnedControlRenderer::CreateWorkBitmap(WORD key, int width, int height)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const auto old = m_bitmaps.find(key);
    // The bitmap being replaced gives its bytes back in the sum. It is already counted in
    // m_workBytes, so the subtraction cannot wrap.
    const std::size_t freed = old == m_bitmaps.end() ? 0 : old->second.pixels.size() * 4;
    // All bitmaps of a run together are bounded: a count of 65535 bitmaps of 1024 x 1024 would
    // otherwise take the process's memory.
    if (m_workBytes - freed + bytes > kMaxPixelBytes)
        return nullptr;
    // Reached only within the budget, so a refusal leaves the old bitmap under the key untouched.
    // A bitmap of 1024 x 1024 takes 4 MiB, so 16 of them fit and the next is refused.
    WorkBitmap& bitmap = m_bitmaps[key];
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(bytes / 4, 0);
    m_workBytes = m_workBytes - freed + bytes;
    return &bitmap;
}

void CSkinnedControlRenderer::DestroyWorkBitmaps()
{
    m_bitmaps.clear();
    // The counter must fall together with the map, or the next run would start with part of its
    // budget spent.
    m_workBytes = 0;
}

// The operands are first key, width, height, count, PNG number and a premultiply flag. Without a
// picture the bitmaps are empty and take the frame's size by default. A failure part way leaves
// the bitmaps made so far in the map, and Load clears them.
bool CSkinnedControlRenderer::NewBitmaps(const BYTE* operands)
{
    const WORD firstKey = Operand(operands, 0);
    const WORD pngId = Operand(operands, 4);
    std::optional<platform::PngImage> image;
    int defaultWidth = m_header.width;
    int defaultHeight = m_header.height;
    if (pngId != 0) {
        const std::span<const BYTE> picture = CurrentResource(MAKEINTRESOURCEW(pngId), L"PNG");
        if (picture.empty())
            return false;
        std::string error;
        image = platform::ReadPngImage(picture.data(), picture.size(), error);
        if (!image || !image->IsThirtyTwoBit())
            return false;
        // The pixel functions expect premultiplied values; with the flag at 0 the picture's pixels
        // are used as they stand.
        if (Operand(operands, 5) != 0)
            for (std::uint32_t& pixel : image->pixels)
                pixel = Premultiplied(pixel, AlphaOf(pixel));
        defaultWidth = image->width;
        defaultHeight = image->height;
    }
    const int width = Operand(operands, 1) == kDefault ? defaultWidth : Operand(operands, 1);
    const int height = Operand(operands, 2) == kDefault ? defaultHeight : Operand(operands, 2);
    // Tested after the defaults are filled in, so an oversized picture fails too unless the
    // program names smaller frames.
    if (width > kMaxBitmapSide || height > kMaxBitmapSide)
        return false;
    int count = Operand(operands, 3);
    // Counts the frames by width first and then by height, provided at least two fit: a picture
    // 100 wide with frames of 20 gives 5. The tests for a positive size guard the divisions.
    if (count == kDefault) {
        count = 1;
        if (image && width > 0 && image->width >= 2 * width)
            count = image->width / width;
        else if (image && height > 0 && image->height >= 2 * height)
            count = image->height / height;
    }
    // The frames are taken as a row when the picture is wide enough for the whole count, otherwise
    // as a column.
    const bool sideBySide = image && static_cast<long long>(image->width) >= static_cast<long long>(count) * width;
    for (int j = 0; j < count; ++j) {
        // Consecutive frames take consecutive keys, and the cast wraps them at 16 bits: the key
        // after 0xFFFF is 0.
        WorkBitmap* bitmap = CreateWorkBitmap(static_cast<WORD>(firstKey + j), width, height);
        if (bitmap == nullptr)
            return false;
        if (!image)
            continue;
        // Frame j of the picture; a count larger than the picture holds copies only what lies
        // inside it, the rest stays transparent.
        const long long left = sideBySide ? static_cast<long long>(j) * width : 0;
        const long long top = sideBySide ? 0 : static_cast<long long>(j) * height;
        // Drops to 0 for a frame that starts past the picture's edge, so the copy below has
        // nothing to do.
        const int columns = static_cast<int>(std::clamp<long long>(image->width - left, 0, width));
        const int rows = static_cast<int>(std::clamp<long long>(image->height - top, 0, height));
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* from =
                image->pixels.data() + (top + y) * static_cast<long long>(image->width) + left;
            std::copy(from, from + columns, bitmap->Row(y));
        }
    }
    return true;
}

bool CSkinnedControlRenderer::ToStrip(const BYTE* operands)
{
    const WORD state = Operand(operands, 0);
    const WorkBitmap* bitmap = FindBitmap(Operand(operands, 1));
    platform::PixelBuffer* strip = Strip();
    if (bitmap == nullptr || strip == nullptr || state > m_header.stateCount)
        return false;
    // The number just past the last state is accepted and writes nothing, while a larger one fails
    // the program. The bitmap must exist even then.
    if (state == m_header.stateCount)
        return true;
    // A larger bitmap is cropped to the frame; a smaller one sits at the top left.
    const int columns = std::min<int>(m_header.width, bitmap->width);
    const int rows = std::min<int>(m_header.height, bitmap->height);
    const int left = state * m_header.width;
    for (int y = 0; y < m_header.height; ++y) {
        std::uint32_t* out = strip->Row(y) + left;
        // Clearing the row first makes the instruction replace the state's image completely,
        // including rows below a shorter bitmap.
        std::fill(out, out + m_header.width, 0u);
        if (y < rows)
            std::copy(bitmap->Row(y), bitmap->Row(y) + columns, out);
    }
    return true;
}

// The operands are bitmap key, kind, two colours and the area's corners x1, y1, x2, y2. The
// painters overwrite pixels and do not composite them.
bool CSkinnedControlRenderer::Shade(const BYTE* operands)
{
    WorkBitmap* bitmap = FindBitmap(Operand(operands, 0));
    if (bitmap == nullptr)
        return false;
    const WORD kind = Operand(operands, 1);
    const std::uint32_t first = ResolveColor(Operand(operands, 2));
    const std::uint32_t second = ResolveColor(Operand(operands, 3));
    const int bw = bitmap->width;
    const int bh = bitmap->height;
    const int x1 = ResolveCoordinate(Operand(operands, 4), bw, bh);
    const int y1 = ResolveCoordinate(Operand(operands, 5), bw, bh);
    const int x2 = ResolveCoordinate(Operand(operands, 6), bw, bh);
    const int y2 = ResolveCoordinate(Operand(operands, 7), bw, bh);
    // An inverted or empty area, or one starting beyond the bitmap, fails the program. One that
    // starts exactly at the right or bottom edge passes and is clipped to nothing.
    if (x2 < x1 || y2 < y1 || x1 > bw || y1 > bh || x1 == x2 || y1 == y2)
        return false;
    const int fullWidth = x2 - x1;
    const int fullHeight = y2 - y1;
    const int width = std::min(fullWidth, bw - x1);
    const int height = std::min(fullHeight, bh - y1);
    switch (kind) {
    case 0:
    case 1: {
        std::vector<std::uint32_t> line;
        // Built over the clipped extent, unlike the dome and the ellipse: where the area reaches
        // past the bitmap, the second colour falls on the last visible pixel.
        GradientLine(first, second, kind == 0 ? width : height, line);
        for (int i = 0; i < height; ++i) {
            std::uint32_t* row = bitmap->Row(y1 + i) + x1;
            if (kind == 0)
                std::copy(line.begin(), line.end(), row);
            else
                std::fill(row, row + width, line[static_cast<std::size_t>(i)]);
        }
        return true;
    }
    case 2:
        PaintDome(*bitmap, x1, y1, width, height, fullWidth, fullHeight, first, second);
        return true;
    case 3:
        PaintEllipse(*bitmap, x1, y1, width, height, fullWidth, fullHeight, first, second);
        return true;
    // An unknown kind paints nothing and lets the program go on.
    default:
        return true;
    }
}

// The operands are destination key, x, y, source key, palette key, mode and the source corners. A
// missing bitmap fails the program, while an area that clips to nothing counts as done.
bool CSkinnedControlRenderer::Blend(const BYTE* operands)
{
    WorkBitmap* destination = FindBitmap(Operand(operands, 0));
    const WorkBitmap* source = FindBitmap(Operand(operands, 3));
    if (destination == nullptr || source == nullptr)
        return false;
    const WORD paletteKey = Operand(operands, 4);
    // The no-palette key must be caught before GetPalette, which would otherwise create a palette
    // under it. Any other absent key yields an all-zero palette.
    const Palette* palette = paletteKey == kNoPalette ? nullptr : &GetPalette(paletteKey);
    const WORD mode = Operand(operands, 5);
    const int dw = destination->width;
    const int dh = destination->height;
    const int sw = source->width;
    const int sh = source->height;
    int x = ResolveCoordinate(Operand(operands, 1), dw, dh);
    int y = ResolveCoordinate(Operand(operands, 2), dw, dh);
    const int sx1 = ResolveCoordinate(Operand(operands, 6), sw, sh);
    const int sy1 = ResolveCoordinate(Operand(operands, 7), sw, sh);
    const int sx2 = ResolveCoordinate(Operand(operands, 8), sw, sh);
    const int sy2 = ResolveCoordinate(Operand(operands, 9), sw, sh);
    // Both ends past the source on one axis leave no pixel to read.
    if ((sx1 >= sw && sx2 >= sw) || (sy1 >= sh && sy2 >= sh))
        return true;
    // May move x, and the next line y, to the right or down, so the destination's bounds can be
    // tested only afterwards.
    const Span across = SourceSpan(sx1, sx2, sw, x);
    const Span down = SourceSpan(sy1, sy2, sh, y);
    if (x >= dw || y >= dh)
        return true;
    // The cut at the destination's edge drops the end of the span, so the first source pixel stays
    // the same in both directions.
    const int width = std::min(across.length, dw - x);
    const int height = std::min(down.length, dh - y);
    if (width <= 0 || height <= 0)
        return true;
    // A bitmap composited onto itself reads the pixels as they were before the instruction.
    WorkBitmap copy;
    if (source == destination) {
        copy = *source;
        source = &copy;
    }
    // Refers to `copy` when a bitmap is drawn onto itself, so that object has to live until the
    // rows are done.
    const BlendArea area{source, across.first, down.first, across.step, down.step, destination, x, y, width, height};
    // Up to 255 the mode is itself the opacity, 128 being about half. The values without a branch
    // of their own, among them 256 to 258, copy.
    if (mode <= 255)
        BlendWith(area, palette, mode, SourceOver{mode});
    else if (mode == 259)
        BlendWith(area, palette, mode, Mask{});
    else if (mode == 260)
        BlendWith(area, palette, mode, AlphaReplace{});
    else if (mode == 261)
        BlendWith(area, palette, mode, PaintInside{});
    else
        BlendWith(area, palette, mode, Copy{});
    return true;
}
