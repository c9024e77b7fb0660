/*
 * Stores outlines as a start pixel plus direction codes and converts them to masks, polygons and
 * in-between shapes. Points replays the codes into coordinates, and the fills, polygons and area
 * work from that list. Bounds are cached and refreshed on demand; the fill methods write relative
 * to the minimum corner, so a mask must be at least GetWidth by GetHeight pixels. Interpolate
 * fills two chains, blends the masks and traces the result. The free functions at the end read raw
 * pixel buffers without checking their edges.
 */
#include "core/geometry/FreemanCode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

#include "core/geometry/Bitmap.h"
#include "core/geometry/Polygon.h"

namespace zolib {

namespace {
// Codes turn by 45 degrees from 0 (right) through 2 (one row up, y - 1); odd codes are diagonal.
constexpr int kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kInvalid = -100;
constexpr double kNormalOffset = 0.15;
constexpr std::uint8_t kSpanValue = 100;
constexpr double kMinOrientedArea = 0.1;
constexpr double kPixelCentre = 0.5;
constexpr double kDefaultTolerance = 1.0;

bool IsUpward(std::uint8_t code)
{
    return code >= 1 && code <= 3;
}

bool IsDownward(std::uint8_t code)
{
    return code >= 5 && code <= 7;
}

void SetPixel(Bitmap& mask, int x, int y, std::uint8_t value)
{
    mask.SetAt(y * mask.GetWidth() + x, value);
}
}

int FreemanDX(std::uint8_t code)
{
    return code < 8 ? kStepX[code] : kInvalid;
}

int FreemanDY(std::uint8_t code)
{
    return code < 8 ? kStepY[code] : kInvalid;
}

double FreemanNormalX(std::uint8_t code)
{
    // The step (dx, dy) becomes 0.15 * (-dy, dx), a quarter turn: code 0 gives (0, 0.15), code 6
    // gives (-0.15, 0).
    return code < 8 ? -kNormalOffset * kStepY[code] : kInvalid;
}

double FreemanNormalY(std::uint8_t code)
{
    return code < 8 ? kNormalOffset * kStepX[code] : kInvalid;
}

FreemanCode::FreemanCode(const FreemanCode& other)
    : m_startX(other.m_startX), m_startY(other.m_startY), m_codes(other.m_codes), m_hole(other.m_hole)
{
}

FreemanCode& FreemanCode::operator=(const FreemanCode& other) = default;

FreemanCode::~FreemanCode() = default;

std::uint8_t FreemanCode::GetCodeWrapped(int i) const
{
    const int n = GetLength();
    // The remainder keeps the sign of i, hence the second round: i = -1 with n = 5 gives (-1 + 5)
    // % 5 = 4. The chain must not be empty.
    return m_codes[static_cast<std::size_t>(((i % n) + n) % n)];
}

void FreemanCode::SetCode(int i, std::uint8_t code)
{
    m_codes[static_cast<std::size_t>(i)] = code;
    m_boundsValid = false;
}

void FreemanCode::Resize(int n, bool hole)
{
    m_codes.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    m_hole = hole ? 1 : 0;
}

void FreemanCode::SetStart(int x, int y)
{
    m_startX = x;
    m_startY = y;
    m_boundsValid = false;
}

void FreemanCode::Offset(int dx, int dy)
{
    m_startX += dx;
    m_startY += dy;
    m_minX += dx;
    m_maxX += dx;
    m_minY += dy;
    m_maxY += dy;
}

std::vector<std::pair<int, int>> FreemanCode::Points() const
{
    std::vector<std::pair<int, int>> points;
    points.reserve(m_codes.size() + 1);
    int x = m_startX;
    int y = m_startY;
    points.emplace_back(x, y);
    // Code k leads from point k to point k + 1, so n codes give n + 1 points: start (2, 3) with
    // codes 0, 6 gives (2, 3), (3, 3), (3, 4).
    for (const std::uint8_t code : m_codes) {
        x += FreemanDX(code);
        y += FreemanDY(code);
        points.emplace_back(x, y);
    }
    return points;
}

void FreemanCode::RecomputeBounds()
{
    m_minX = m_maxX = m_startX;
    m_minY = m_maxY = m_startY;
    for (const auto& [x, y] : Points()) {
        m_minX = std::min(m_minX, x);
        m_maxX = std::max(m_maxX, x);
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    m_boundsValid = true;
}

void FreemanCode::GetBounds(int& minX, int& minY, int& maxX, int& maxY)
{
    if (!m_boundsValid)
        RecomputeBounds();
    minX = m_minX;
    minY = m_minY;
    maxX = m_maxX;
    maxY = m_maxY;
}

int FreemanCode::GetWidth()
{
    if (!m_boundsValid)
        RecomputeBounds();
    return m_maxX - m_minX + 1;
}

int FreemanCode::GetHeight()
{
    if (!m_boundsValid)
        RecomputeBounds();
    return m_maxY - m_minY + 1;
}

double FreemanCode::SignedArea() const
{
    if (m_codes.empty())
        return 0.0;
    const auto points = Points();
    // Sums twice the area through the pixel centres, positive for a clockwise turn on screen as y
    // points down. Codes 0, 6, 4, 2 give area 1 although they touch 4 pixels. The chain should be
    // closed, for no closing edge is added.
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        sum += static_cast<double>(points[k].first) * points[k + 1].second -
               static_cast<double>(points[k].second) * points[k + 1].first;
    return 0.5 * sum;
}

// False means that nothing was added, which includes a chain that is already closed.
bool FreemanCode::Close()
{
    if (m_codes.empty())
        return false;
    const auto end = Points().back();
    if (end.first == m_startX && end.second == m_startY)
        return false;
    FreemanCode segment;
    Polygon::SegmentToFreemanCode(end.first, end.second, m_startX, m_startY, segment);
    m_codes.insert(m_codes.end(), segment.m_codes.begin(), segment.m_codes.end());
    return true;
}

bool FreemanCode::FillDegenerate(Bitmap& mask)
{
    // Asking for the size refreshes the bounds, so callers may read m_minX and m_minY directly
    // after this call. An empty chain counts as one pixel and returns true without writing.
    if (GetWidth() != 1 && GetHeight() != 1)
        return false;
    const auto points = Points();
    for (std::size_t k = 1; k < points.size(); ++k)
        SetPixel(mask, points[k].first - m_minX, points[k].second - m_minY, 1);
    return true;
}

void FreemanCode::Rasterize(Bitmap& mask)
{
    if (FillDegenerate(mask))
        return;
    const auto points = Points();
    std::vector<std::set<int>> rows(static_cast<std::size_t>(GetHeight()));
    for (std::size_t k = 0; k < m_codes.size(); ++k) {
        const auto [x, y] = points[k];
        const auto [x2, y2] = points[k + 1];
        // A step that changes rows is booked in the upper of its two rows, whichever way it runs.
        // The lowest row therefore gets no crossing and is left to the outline pass. A 3 x 3
        // square books {0, 2} in rows 0 and 1.
        if (IsUpward(m_codes[k]))
            rows[static_cast<std::size_t>(y2 - m_minY)].insert(x2 - m_minX);
        else if (IsDownward(m_codes[k]))
            rows[static_cast<std::size_t>(y - m_minY)].insert(x - m_minX);
    }
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (auto it = rows[row].begin(); it != rows[row].end();) {
            const int from = *it++;
            if (it == rows[row].end())
                break;
            const int to = *it++;
            for (int x = from; x < to; ++x)
                SetPixel(mask, x, static_cast<int>(row), kSpanValue);
        }
    for (const auto& [x, y] : points)
        SetPixel(mask, x - m_minX, y - m_minY, kSpanValue);
}

void FreemanCode::RasterizeOriented(Bitmap& mask)
{
    if (FillDegenerate(mask))
        return;
    const auto points = Points();
    const double area = SignedArea();
    // Without area there is no orientation, so only the outline is drawn.
    if (std::fabs(area) > kMinOrientedArea) {
        // On a clockwise outline the upward steps form left edges and the downward ones right
        // edges. Keeping them apart lets edges meet at one x: left {0, 4} and right {4, 8} fill 0
        // to 8, while a single set {0, 4, 8} would lose the second span.
        const bool clockwise = area > 0.0;
        std::vector<std::set<int>> left(static_cast<std::size_t>(GetHeight()));
        std::vector<std::set<int>> right(static_cast<std::size_t>(GetHeight()));
        for (std::size_t k = 0; k < m_codes.size(); ++k) {
            const auto [x, y] = points[k];
            const auto [x2, y2] = points[k + 1];
            if (IsUpward(m_codes[k]))
                (clockwise ? left : right)[static_cast<std::size_t>(y2 - m_minY)].insert(x2 - m_minX);
            else if (IsDownward(m_codes[k]))
                (clockwise ? right : left)[static_cast<std::size_t>(y - m_minY)].insert(x - m_minX);
        }
        for (std::size_t row = 0; row < left.size(); ++row) {
            // Only entries present in both lists pair up.
            auto l = left[row].begin();
            auto r = right[row].begin();
            for (; l != left[row].end() && r != right[row].end(); ++l, ++r)
                for (int x = *l; x < *r; ++x)
                    SetPixel(mask, x, static_cast<int>(row), kSpanValue);
        }
    }
    for (const auto& [x, y] : points)
        SetPixel(mask, x - m_minX, y - m_minY, kSpanValue);
}

void FreemanCode::RasterizeParity(Bitmap& mask)
{
    if (FillDegenerate(mask))
        return;
    const auto points = Points();
    const int w = mask.GetWidth();
    for (std::size_t k = 0; k < m_codes.size(); ++k) {
        const auto [x, y] = points[k];
        const auto [x2, y2] = points[k + 1];
        if (y2 == y)
            continue;
        // Counts add up, so the mask must arrive zeroed. Two steps booked on one pixel count 2 and
        // leave the parity as it was.
        const int index = y2 > y ? (y - m_minY) * w + (x - m_minX) : (y2 - m_minY) * w + (x2 - m_minX);
        mask.SetAt(index, static_cast<std::uint8_t>(mask.GetAt(index) + 1));
    }
    // Each row's crossings toggle the parity; a pixel is inside while it is odd. The counts are
    // read before the row's pixel is overwritten, so one pass per row does.
    for (int row = 0; row < mask.GetHeight(); ++row) {
        std::uint8_t* pixels = mask.GetPixels() + static_cast<std::ptrdiff_t>(row) * w;
        std::uint8_t parity = 0;
        for (int x = 0; x < w; ++x) {
            parity ^= static_cast<std::uint8_t>(pixels[x] & 1U);
            pixels[x] = parity != 0 ? std::uint8_t{1} : pixels[x];
        }
    }
    for (std::size_t k = 1; k < points.size(); ++k)
        SetPixel(mask, points[k].first - m_minX, points[k].second - m_minY, 1);
}

void FreemanCode::ToCornerPolygon(Polygon& polygon, bool addEnd) const
{
    polygon.Clear();
    const auto points = Points();
    const auto centre = [](const std::pair<int, int>& p) {
        return Point2(p.first + kPixelCentre, p.second + kPixelCentre);
    };
    polygon.AddPoint(centre(points[0]));
    std::pair<int, int> last = points[0];
    // A vertex is needed only where the direction changes: codes 0, 0, 6, 6 from (0, 0) give (0.5,
    // 0.5) and (2.5, 0.5), and addEnd appends (2.5, 2.5).
    for (std::size_t k = 1; k < m_codes.size(); ++k)
        if (m_codes[k] != m_codes[k - 1]) {
            polygon.AddPoint(centre(points[k]));
            last = points[k];
        }
    if (addEnd && points.back() != last)
        polygon.AddPoint(centre(points.back()));
    polygon.SetHole(IsHole());
}

void FreemanCode::ToPolygon(Polygon& polygon, double tolerance) const
{
    polygon.Clear();
    const auto points = Points();
    const auto centre = [](const std::pair<int, int>& p) {
        return Point2(p.first + kPixelCentre, p.second + kPixelCentre);
    };
    const std::size_t n = m_codes.size();
    if (n <= 4) {
        for (std::size_t k = 0; k < n; ++k)
            polygon.AddPoint(centre(points[k]));
    } else {
        const double limit = tolerance < 1e-6 ? kDefaultTolerance : tolerance;
        Point2 kept = centre(points[0]);
        polygon.AddPoint(kept);
        double walked = 0.0;
        // The last step is never examined, so the end point (the start again) is not added.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            walked += m_codes[k] % 2 ? std::sqrt(2.0) : 1.0;
            const Point2 next = centre(points[k + 1]);
            // Compares the path walked with the straight chord since the last vertex. With limit
            // 1, codes 0, 0, 6 give 3 - 2.24 = 0.76 and go on; another 6 gives 4 - 2.83 = 1.17 and
            // places a vertex.
            if (std::fabs(walked - Point2::Distance(kept, next)) >= limit) {
                polygon.AddPoint(next);
                kept = next;
                walked = 0.0;
            }
        }
    }
    polygon.SetHole(IsHole());
}

void FreemanCode::ToOffsetPolygon(Polygon& polygon) const
{
    polygon.Clear();
    const std::size_t n = m_codes.size();
    if (n >= 3) {
        const auto points = Points();
        const auto shifted = [&](std::size_t k, std::uint8_t c1, std::uint8_t c2) {
            return Point2(points[k].first + kPixelCentre + (FreemanNormalX(c1) + FreemanNormalX(c2)) / 2.0,
                          points[k].second + kPixelCentre + (FreemanNormalY(c1) + FreemanNormalY(c2)) / 2.0);
        };
        // Vertex 0 pairs the last code with the first, treating the chain as closed. A vertex
        // moves by the mean normal of its two steps: between codes 0 and 6 by (-0.075, 0.075),
        // which is inward on a clockwise outline.
        polygon.AddPoint(shifted(0, m_codes[0], m_codes[n - 1]));
        for (std::size_t k = 1; k < n; ++k)
            if (m_codes[k] != m_codes[k - 1])
                polygon.AddPoint(shifted(k, m_codes[k - 1], m_codes[k]));
    }
    polygon.SetHole(IsHole());
}

bool FreemanCode::Interpolate(const FreemanCode& a, const FreemanCode& b, double t)
{
    // a and b must be other objects than this one, whose codes go first. On failure the chain
    // stays empty.
    m_codes.clear();
    m_hole = 0;
    if (a.m_codes.empty() || b.m_codes.empty() || t < 0.0 || t > 1.0)
        return false;
    // Work on copies moved to their own origins; the inputs stay where they are.
    FreemanCode first(a);
    FreemanCode second(b);
    int aMinX, aMinY, aMaxX, aMaxY, bMinX, bMinY, bMaxX, bMaxY;
    first.GetBounds(aMinX, aMinY, aMaxX, aMaxY);
    second.GetBounds(bMinX, bMinY, bMaxX, bMaxY);
    const int ox = std::min(aMinX, bMinX) - 1;
    const int oy = std::min(aMinY, bMinY) - 1;
    // Each mask starts at its chain's own corner; PasteAt below puts both into a common frame at
    // their relative positions.
    first.Offset(-aMinX, -aMinY);
    second.Offset(-bMinX, -bMinY);
    Bitmap fillA(first.GetWidth(), first.GetHeight(), true);
    Bitmap fillB(second.GetWidth(), second.GetHeight(), true);
    first.Rasterize(fillA);
    second.Rasterize(fillB);

    // Leaves one pixel of border on each side: minima 5 and 8 give ox = 4, and a largest x of 12
    // gives width 10, columns 4 to 13.
    const int width = std::max(aMaxX, bMaxX) - ox + 2;
    const int height = std::max(aMaxY, bMaxY) - oy + 2;
    Bitmap frameA(width, height, true);
    Bitmap frameB(width, height, true);
    Bitmap blend(width, height, true);
    frameA.PasteAt(aMinX - ox, aMinY - oy, fillA);
    frameB.PasteAt(bMinX - ox, bMinY - oy, fillB);
    blend.Interpolate(frameA, frameB, t, kSpanValue, Bitmap::DistanceKind::Chamfer);

    FreemanCodeArray outlines;
    if (!blend.TraceOutlines(outlines, 1, Bitmap::TraceMode::AtLeast, false, 3, Bitmap::CleanUp::Open4))
        return false;
    // The blend can fall into several outlines; the one with the most codes wins, the first on a
    // tie.
    int longest = 0;
    for (int i = 1; i < outlines.GetSize(); ++i)
        if (outlines.GetAt(i)->GetLength() > outlines.GetAt(longest)->GetLength())
            longest = i;
    *this = *outlines.GetAt(longest);
    m_boundsValid = false;
    // The traced outline is in frame coordinates; adding the frame origin returns it to those of
    // the inputs.
    SetStart(m_startX + ox, m_startY + oy);
    return true;
}

FreemanCodeArray::~FreemanCodeArray() = default;

void FreemanCodeArray::GetBounds(int& minX, int& minY, int& maxX, int& maxY) const
{
    minX = minY = maxX = maxY = 0;
    for (std::size_t i = 0; i < m_chains.size(); ++i) {
        int x0, y0, x1, y1;
        m_chains[i]->GetBounds(x0, y0, x1, y1);
        // The first chain replaces the zeros, which would otherwise count as a pixel at the
        // origin; an empty array returns them.
        if (i == 0) {
            minX = x0;
            minY = y0;
            maxX = x1;
            maxY = y1;
        } else {
            minX = std::min(minX, x0);
            minY = std::min(minY, y0);
            maxX = std::max(maxX, x1);
            maxY = std::max(maxY, y1);
        }
    }
}

void FreemanCodeArray::Offset(int dx, int dy)
{
    for (const auto& chain : m_chains) {
        int x, y;
        chain->GetStart(x, y);
        chain->SetStart(x + dx, y + dy);
    }
}

void FreemanCodeArray::AppendCopies(const FreemanCodeArray& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    // Deep copies, so both arrays keep their own chains. other must not be this array, as the list
    // grows during the walk.
    for (const auto& chain : other.m_chains)
        m_chains.push_back(std::make_unique<FreemanCode>(*chain));
}

void FreemanCodeArray::RemoveAt(int i)
{
    m_chains.erase(m_chains.begin() + i);
}

void FreemanCodeArray::RemoveHoles()
{
    // Runs backwards because RemoveAt moves down only the entries behind i, which have been
    // checked already.
    for (int i = GetSize() - 1; i >= 0; --i)
        if (m_chains[static_cast<std::size_t>(i)]->IsHole())
            RemoveAt(i);
}

int CountNeighbours8(const std::uint8_t* p, int w, int index)
{
    // Offsets follow the code order. index must lie off the image border, or the reads leave the
    // row or the buffer.
    const int offsets[8] = {1, -w + 1, -w, -w - 1, -1, w - 1, w, w + 1};
    int count = 0;
    for (const int offset : offsets)
        count += p[index + offset] != 0;
    return count;
}

void TraceOutline(const std::uint8_t* p, int w, int x, int y, FreemanCode& chain)
{
    // Indexed by the step just made: the direction from the new pixel to the neighbour tested just
    // before that step. Before step 0 that was direction 7, now seen as 6, so the search goes on
    // at 7 and hugs the outline.
    static constexpr int kRestart[8] = {6, 6, 0, 0, 2, 2, 4, 4};
    const int offsets[8] = {1, -w + 1, -w, -w - 1, -1, w - 1, w, w + 1};
    // Values of 128 and above are negative as signed bytes. They count as free for choosing the
    // first direction, while the walk below follows any nonzero pixel.
    const auto free = [p](int index) { return p[index] == 0 || static_cast<std::int8_t>(p[index]) < 0; };
    const int start = y * w + x;
    int s = 4;
    if (!free(start - 1))
        for (int tries = 0; tries < 8 && !free(start + offsets[s]); ++tries)
            s = (s + 1) % 8;
    int current = start;
    do {
        int tries = 0;
        do {
            s = (s + 1) % 8;
        } while (p[current + offsets[s]] == 0 && ++tries < 8);
        current += offsets[s];
        chain.AppendCode(static_cast<std::uint8_t>(s));
        s = kRestart[s];
    } while (current != start);
}

}
