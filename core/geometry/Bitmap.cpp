/*
 * Edits 8-bit masks in place and turns them into signed distance maps. Morphology builds its
 * result in a scratch mask and copies it back; rectangle clipping paints a scratch window and
 * masks with it. The three distance maps follow one course: seed the outline with 0, sweep forward
 * and backward, fill the border from its inner neighbours, then negate the background. Interpolate
 * blends two such maps and sets the pixels whose sum is not negative. The free chamfer functions
 * at the end work on a caller's float image instead of a mask.
 */
#include "core/geometry/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/geometry/Rectangle.h"

namespace zolib {

namespace {
// Marks a pixel no outline has reached. It leaves room below the 16-bit maximum, so a border value
// derived from it, at most 32020 at a chamfer corner, still fits and can be negated.
constexpr int kFar = 32000;
}

Bitmap::Bitmap(int width, int height, bool clear)
    : m_width(static_cast<std::int16_t>(width)), m_height(static_cast<std::int16_t>(height)),
      m_pixels(new std::uint8_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)])
{
    if (clear)
        Fill(0);
}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.m_width, other.m_height, false)
{
    std::memcpy(m_pixels.get(), other.m_pixels.get(), static_cast<std::size_t>(m_width) * m_height);
}

Bitmap::~Bitmap() = default;

void Bitmap::Fill(std::uint8_t value)
{
    std::memset(m_pixels.get(), value, static_cast<std::size_t>(m_width) * m_height);
}

bool Bitmap::CopyFrom(const Bitmap& other)
{
    if (other.m_width != m_width || other.m_height != m_height)
        return false;
    std::memcpy(m_pixels.get(), other.m_pixels.get(), static_cast<std::size_t>(m_width) * m_height);
    return true;
}

bool Bitmap::PasteAt(int x, int y, const Bitmap& source)
{
    Fill(0);
    // A source 5 wide pasted at x = 7 into a mask 10 wide keeps 3 columns. Beyond the right edge
    // the count turns negative, and the test in the loop keeps it from becoming a huge size_t.
    const int columns = std::min<int>(source.m_width, m_width - x);
    const int rows = std::min<int>(source.m_height, m_height - y);
    for (int j = 0; j < rows; ++j)
        if (columns > 0)
            std::memcpy(&m_pixels[static_cast<std::size_t>((y + j) * m_width + x)],
                        &source.m_pixels[static_cast<std::size_t>(j * source.m_width)], static_cast<std::size_t>(columns));
    return true;
}

int Bitmap::MaskWith(const Bitmap& other, std::uint8_t value)
{
    if (other.m_width != m_width || other.m_height != m_height)
        return 0;
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    for (std::size_t i = 0; i < count; ++i)
        if (m_pixels[i] != 0)
            m_pixels[i] = other.m_pixels[i] != 0 ? value : 0;
    return 1;
}

bool Bitmap::FillRect(int x, int y, int w, int h, std::uint8_t value)
{
    if (x >= m_width || y >= m_height || x + w >= m_width || y + h >= m_height)
        return false;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            m_pixels[static_cast<std::size_t>(j * m_width + i)] = value;
    return true;
}

// False leaves the mask untouched, so a rectangle wholly outside does not empty it.
bool Bitmap::ClipToRectangle(const Rectangle& rectangle)
{
    const Point2 a = rectangle.GetMin();
    const Point2 b = rectangle.GetMax();
    double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x);
    double ymin = std::min(a.y, b.y), ymax = std::max(a.y, b.y);
    if (xmin < 0)
        xmin = 0;
    if (xmin >= m_width)
        return false;
    if (ymin < 0)
        ymin = 0;
    if (ymin >= m_height)
        return false;
    if (xmax < 0 || ymax < 0)
        return false;
    Bitmap window(m_width, m_height, true);
    // Limiting the far edge to m_width - 1 satisfies FillRect's strict bound. With width 100 and x
    // from 20 to 150 the window gets 79 columns, 20 to 98; column 99 is cleared by the masking.
    window.FillRect(static_cast<int>(xmin), static_cast<int>(ymin),
                    static_cast<int>(std::min<double>(xmax, m_width - 1) - xmin),
                    static_cast<int>(std::min<double>(ymax, m_height - 1) - ymin), 255);
    MaskWith(window, 255);
    return true;
}

// The test reads old pixels while results go to a separate mask, so a pixel set here cannot
// influence its neighbours. The border is skipped because qualifies looks one pixel each way
// without a bounds test; it comes out 0 even if it was set before.
template <typename Qualifies>
int Bitmap::Morph(std::uint8_t value, Qualifies qualifies)
{
    Bitmap result(m_width, m_height, true);
    const int w = m_width;
    for (int y = 1; y < m_height - 1; ++y) {
        const std::uint8_t* p = &m_pixels[static_cast<std::size_t>(y * w)];
        std::uint8_t* out = &result.m_pixels[static_cast<std::size_t>(y * w)];
        for (int x = 1; x < w - 1; ++x)
            if (qualifies(p + x, w))
                out[x] = value;
    }
    CopyFrom(result);
    return 1;
}

int Bitmap::Dilate4(std::uint8_t value)
{
    return Morph(value, [](const std::uint8_t* p, int w) { return p[0] || p[-1] || p[1] || p[-w] || p[w]; });
}

int Bitmap::Dilate8(std::uint8_t value)
{
    return Morph(value, [](const std::uint8_t* p, int w) {
        return p[0] || p[-1] || p[1] || p[-w] || p[w] || p[-w - 1] || p[-w + 1] || p[w - 1] || p[w + 1];
    });
}

int Bitmap::Erode4(std::uint8_t value)
{
    return Morph(value, [](const std::uint8_t* p, int w) { return p[0] && p[-1] && p[1] && p[-w] && p[w]; });
}

int Bitmap::Erode8(std::uint8_t value)
{
    return Morph(value, [](const std::uint8_t* p, int w) {
        return p[0] && p[-1] && p[1] && p[-w] && p[w] && p[-w - 1] && p[-w + 1] && p[w - 1] && p[w + 1];
    });
}

// A value of 0 would leave the second step an empty mask. Dilation leaves the border 0, so erosion
// also clears the ring next to it.
int Bitmap::Close4(std::uint8_t value)
{
    Dilate4(value);
    return Erode4(value);
}

int Bitmap::Open4(std::uint8_t value)
{
    Erode4(value);
    return Dilate4(value);
}

// Seeds are inner foreground pixels with background directly above, below, left or right; a
// diagonal background pixel is not enough. Border pixels are not seeds even when set.
void Bitmap::InitialiseDistances(std::int16_t* d) const
{
    const int w = m_width;
    const int h = m_height;
    for (int i = 0; i < w * h; ++i)
        d[i] = kFar;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const std::uint8_t* p = &m_pixels[static_cast<std::size_t>(y * w + x)];
            if (p[0] && (!p[-1] || !p[1] || !p[-w] || !p[w]))
                d[y * w + x] = 0;
        }
}

void Bitmap::SignByForeground(std::int16_t* d) const
{
    for (int i = 0; i < m_width * m_height; ++i)
        if (m_pixels[static_cast<std::size_t>(i)] == 0)
            d[i] = static_cast<std::int16_t>(-d[i]);
}

namespace {
// The candidate arrives as int, so 32000 + 14 is compared before any narrowing, and only a value
// below the target is stored.
void Lower(std::int16_t& target, int candidate)
{
    if (candidate < target)
        target = static_cast<std::int16_t>(candidate);
}
}

// Counts horizontal and vertical steps: a pixel 3 columns and 2 rows from a lone seed gets 5,
// where the chessboard map gives 3 and the chamfer map 2 * 14 + 10 = 38.
int Bitmap::CityBlockDistance(std::int16_t* d) const
{
    const int w = m_width;
    const int h = m_height;
    InitialiseDistances(d);
    // This sweep carries distances right and down, the next one left and up. Each reads neighbours
    // already updated in the same sweep, so one pass spans the mask.
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x) {
            const int i = y * w + x;
            Lower(d[i], std::min(d[i - w], d[i - 1]) + 1);
        }
    for (int y = h - 2; y >= 0; --y)
        for (int x = w - 2; x >= 0; --x) {
            const int i = y * w + x;
            Lower(d[i], std::min(d[i + w], d[i + 1]) + 1);
        }
    // Columns come before rows, because a corner takes its value from the column cell beside it:
    // with 3 at (1, 1), (0, 1) gets 4 and (0, 0) gets 5.
    for (int y = 0; y < h; ++y) {
        d[y * w] = static_cast<std::int16_t>(d[y * w + 1] + 1);
        d[y * w + w - 1] = static_cast<std::int16_t>(d[y * w + w - 2] + 1);
    }
    for (int x = 0; x < w; ++x) {
        d[x] = static_cast<std::int16_t>(d[w + x] + 1);
        d[(h - 1) * w + x] = static_cast<std::int16_t>(d[(h - 2) * w + x] + 1);
    }
    SignByForeground(d);
    return 1;
}

int Bitmap::ChessboardDistance(std::int16_t* d) const
{
    const int w = m_width;
    const int h = m_height;
    InitialiseDistances(d);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const int i = y * w + x;
            Lower(d[i], std::min({d[i - w - 1], d[i - w], d[i - w + 1], d[i - 1]}) + 1);
        }
    for (int y = h - 2; y >= 1; --y)
        for (int x = w - 2; x >= 1; --x) {
            const int i = y * w + x;
            Lower(d[i], std::min({d[i + w + 1], d[i + w], d[i + w - 1], d[i + 1]}) + 1);
        }
    for (int y = 0; y < h; ++y) {
        Lower(d[y * w], d[y * w + 1] + 1);
        Lower(d[y * w + w - 1], d[y * w + w - 2] + 1);
    }
    for (int x = 0; x < w; ++x) {
        Lower(d[x], d[w + x] + 1);
        Lower(d[(h - 1) * w + x], d[(h - 2) * w + x] + 1);
    }
    SignByForeground(d);
    return 1;
}

int Bitmap::ChamferDistance(std::int16_t* d) const
{
    const int w = m_width;
    const int h = m_height;
    InitialiseDistances(d);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const int i = y * w + x;
            Lower(d[i], std::min(d[i - w], d[i - 1]) + 10);
            Lower(d[i], std::min(d[i - w - 1], d[i - w + 1]) + 14);
        }
    for (int y = h - 2; y >= 1; --y)
        for (int x = w - 2; x >= 1; --x) {
            const int i = y * w + x;
            Lower(d[i], std::min(d[i + w], d[i + 1]) + 10);
            Lower(d[i], std::min(d[i + w + 1], d[i + w - 1]) + 14);
        }
    for (int y = 0; y < h; ++y) {
        d[y * w] = static_cast<std::int16_t>(d[y * w + 1] + 10);
        d[y * w + w - 1] = static_cast<std::int16_t>(d[y * w + w - 2] + 10);
    }
    for (int x = 0; x < w; ++x) {
        d[x] = static_cast<std::int16_t>(d[w + x] + 10);
        d[(h - 1) * w + x] = static_cast<std::int16_t>(d[(h - 2) * w + x] + 10);
    }
    SignByForeground(d);
    return 1;
}

// Both maps are complete before the first pixel is written, so a or b may be this mask itself.
void Bitmap::Interpolate(const Bitmap& a, const Bitmap& b, double t, std::uint8_t value, DistanceKind kind)
{
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    std::vector<std::int16_t> da(count), db(count);
    const auto distances = [kind](const Bitmap& mask, std::int16_t* out) {
        switch (kind) {
        case DistanceKind::Chessboard:
            mask.ChessboardDistance(out);
            break;
        case DistanceKind::CityBlock:
            mask.CityBlockDistance(out);
            break;
        case DistanceKind::Chamfer:
            mask.ChamferDistance(out);
            break;
        }
    };
    distances(a, da.data());
    distances(b, db.data());
    // With da = 4 and db = -2, t = 0.5 gives 1 and sets the pixel, while t = 0.75 gives -0.5 and
    // clears it. An empty mask contributes about -32000, which blanks the result until t almost
    // wholly favours the other mask.
    for (std::size_t i = 0; i < count; ++i)
        m_pixels[i] = da[i] * (1.0 - t) + db[i] * t < 0.0 ? 0 : value;
}

// The last weight is for a knight's move, two pixels one way and one the other. With unit 1, an
// offset of 3 and 1 costs 1 + 2.236 = 3.236 against a true 3.162.
void ChamferTransform5x5(float* values, int width, int height, float unit)
{
    ChamferTransform5x5Weighted(values, unit, unit * 1.4142135f, unit * 2.236068f, width, height);
}

void ChamferTransform5x5Weighted(float* v, float a, float b, float c, int width, int height)
{
    if (width < 7 || height < 7)
        return;
    const int w = width;
    for (int r = 2; r <= height - 3; ++r)
        for (int k = 2; k <= width - 3; ++k) {
            float& p = v[r * w + k];
            // p refers into the image, so the next column and row already use the lowered value.
            // These eight neighbours are ones the sweep has passed; the backward sweep takes the
            // mirrored eight. Edge pixels are read though not written, so the caller's values
            // there still count.
            p = std::min({p, v[r * w + k - 1] + a, v[(r - 1) * w + k] + a, v[(r - 1) * w + k - 1] + b,
                          v[(r - 1) * w + k + 1] + b, v[(r - 1) * w + k - 2] + c, v[(r - 1) * w + k + 2] + c,
                          v[(r - 2) * w + k - 1] + c, v[(r - 2) * w + k + 1] + c});
        }
    for (int r = height - 3; r >= 2; --r)
        for (int k = width - 3; k >= 2; --k) {
            float& p = v[r * w + k];
            p = std::min({p, v[r * w + k + 1] + a, v[(r + 1) * w + k] + a, v[(r + 1) * w + k + 1] + b,
                          v[(r + 1) * w + k - 1] + b, v[(r + 1) * w + k + 2] + c, v[(r + 1) * w + k - 2] + c,
                          v[(r + 2) * w + k + 1] + c, v[(r + 2) * w + k - 1] + c});
        }
}

}
