#include "views/bitmap/CLiveWire.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kInitialCapacity = 1000;
constexpr int kChunkLimit = 21;
constexpr int kMaxIterations = 200;
constexpr int kDiffusionIterations = 6;
// Tukey's biweight scale of the diffusion: gradients above it are edges and are not smoothed.
constexpr double kDiffusionScale = 22.360679774997898; // 10 sqrt(5)
constexpr double kDiffusionStep = 0.2;
constexpr double kEdgeWeight = 0.01;
constexpr double kSpeedScale = 0.3;
constexpr double kSettledForce = 0.01;
// How far the free end of a run may wander from the target, per coordinate, in pixels.
constexpr double kEndBound = 7.0;

double Length(const zolib::Point2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}

CLiveWire::CLiveWire()
{
    ResizeWorkingArrays(kInitialCapacity);
}

CLiveWire::~CLiveWire() = default;

void CLiveWire::ResizeWorkingArrays(int capacity)
{
    m_capacity = capacity;
    const auto size = static_cast<std::size_t>(capacity);
    m_speed.assign(size, 0.0);
    m_spacing.assign(size + 1, 0.0);
    m_normalForce.assign(size, 0.0);
    m_curvatureX.assign(size, 0.0);
    m_curvatureY.assign(size, 0.0);
    m_previousForce.assign(size, 0.0);
    m_settleCount.assign(size, 0);
    m_positions.assign(size, zolib::Point2());
    m_path.assign(size, zolib::Point2());
    m_normals.assign(size, zolib::Point2());
}

void CLiveWire::Pad(std::vector<double>& grid) const
{
    const std::size_t stride = static_cast<std::size_t>(m_width) + 2;
    const auto height = static_cast<std::size_t>(m_height);
    double* cells = grid.data();
    for (std::size_t r = 1; r <= height; ++r) {
        double* row = cells + r * stride;
        row[0] = row[1];
        row[stride - 1] = row[stride - 2];
    }
    std::copy_n(cells + stride, stride, cells);
    std::copy_n(cells + height * stride, stride, cells + (height + 1) * stride);
}

void CLiveWire::ComputeGradient(const std::vector<double>& source, std::vector<double>& gradient) const
{
    const std::size_t stride = static_cast<std::size_t>(m_width) + 2;
    const auto width = static_cast<std::size_t>(m_width);
    const auto height = static_cast<std::size_t>(m_height);
    const double* __restrict in = source.data();
    double* __restrict out = gradient.data();
    for (std::size_t r = 1; r <= height; ++r) {
        const double* above = in + (r - 1) * stride;
        const double* row = in + r * stride;
        const double* below = in + (r + 1) * stride;
        double* target = out + r * stride;
        for (std::size_t c = 1; c <= width; ++c) {
            const double gx = (row[c + 1] - row[c - 1]) * 0.5;
            const double gy = (below[c] - above[c]) * 0.5;
            target[c] = std::sqrt(gx * gx + gy * gy);
        }
    }
    Pad(gradient);
}

void CLiveWire::SetCostGrid(const double* const* rows, int width, int height)
{
    if (rows == nullptr || width < 1 || height < 1)
        return;
    m_width = width;
    m_height = height;
    const std::size_t stride = static_cast<std::size_t>(width) + 2;
    const std::size_t cells = stride * (static_cast<std::size_t>(height) + 2);
    for (std::vector<double>* grid : {&m_image, &m_gradient, &m_edgeMap, &m_forceX, &m_forceY})
        grid->assign(cells, 0.0);
    for (std::size_t r = 0; r < static_cast<std::size_t>(height) + 2; ++r)
        std::copy_n(rows[r], stride, m_image.data() + r * stride);

    Pad(m_image);
    const auto innerWidth = static_cast<std::size_t>(width);
    const auto innerHeight = static_cast<std::size_t>(height);
    // Smoothing that keeps edges: the diffusivity goes to 0 where the gradient passes the scale.
    // The edge map and the x force serve as the diffusivity and the next image meanwhile.
    std::vector<double>& diffusivity = m_edgeMap;
    std::vector<double>& next = m_forceX;
    for (int iteration = 0; iteration < kDiffusionIterations; ++iteration) {
        ComputeGradient(m_image, m_gradient);
        for (std::size_t r = 1; r <= innerHeight; ++r) {
            for (std::size_t c = 1; c <= innerWidth; ++c) {
                const double ratio = m_gradient[r * stride + c] / kDiffusionScale;
                const double weight = 1.0 - ratio * ratio;
                diffusivity[r * stride + c] = ratio <= 1.0 ? 0.5 * weight * weight : 0.0;
            }
        }
        Pad(diffusivity);
        const double* image = m_image.data();
        const double* d = diffusivity.data();
        for (std::size_t r = 1; r <= innerHeight; ++r) {
            for (std::size_t c = 1; c <= innerWidth; ++c) {
                const std::size_t i = r * stride + c;
                const double value = image[i];
                const double east = (image[i + 1] - value) * (d[i] + d[i + 1]) * 0.5;
                const double west = (value - image[i - 1]) * (d[i] + d[i - 1]) * 0.5;
                const double south = (image[i + stride] - value) * (d[i] + d[i + stride]) * 0.5;
                const double north = (value - image[i - stride]) * (d[i] + d[i - stride]) * 0.5;
                next[i] = value + kDiffusionStep * (east - west + south - north);
            }
        }
        Pad(next);
        m_image.swap(next);
    }

    m_maxForce = 0.0;
    ComputeGradient(m_image, m_gradient);
    for (std::size_t i = 0; i < cells; ++i)
        m_edgeMap[i] = 1.0 / (1.0 + kEdgeWeight * m_gradient[i] * m_gradient[i]);
    for (std::size_t r = 1; r <= innerHeight; ++r) {
        for (std::size_t c = 1; c <= innerWidth; ++c) {
            const std::size_t i = r * stride + c;
            const double fx = -0.5 * (m_edgeMap[i + 1] - m_edgeMap[i - 1]);
            const double fy = -0.5 * (m_edgeMap[i + stride] - m_edgeMap[i - stride]);
            m_forceX[i] = fx;
            m_forceY[i] = fy;
            m_maxForce = std::max({m_maxForce, std::abs(fx), std::abs(fy)});
        }
    }
    Pad(m_forceX);
    Pad(m_forceY);
    m_stepScale = m_maxForce > 0.0 ? 0.5 / m_maxForce : 0.0;
}

std::size_t CLiveWire::CellOf(const zolib::Point2& point) const
{
    const std::size_t stride = static_cast<std::size_t>(m_width) + 2;
    const auto row = static_cast<std::size_t>(static_cast<int>(point.y) + 1);
    const auto column = static_cast<std::size_t>(static_cast<int>(point.x) + 1);
    return row * stride + column;
}

zolib::Point2 CLiveWire::ClampToGrid(zolib::Point2 point) const
{
    // NaN ends at 0, so that it can never index outside the grid.
    const auto clamp = [](double value, double high) { return value >= 0.0 ? std::min(value, high) : 0.0; };
    point.x = clamp(point.x, m_width - 1.0);
    point.y = clamp(point.y, m_height - 1.0);
    return point;
}

zolib::Point2 CLiveWire::Normalised(const zolib::Point2& pixel) const
{
    return zolib::Point2(pixel.x / m_width, pixel.y / m_height);
}

void CLiveWire::Relax(zolib::Point2* points, int last, const Ends& ends, int settledNeeded)
{
    const int n = last;
    double* spacing = m_spacing.data();
    zolib::Point2* normals = m_normals.data();
    std::fill_n(m_settleCount.data(), n + 1, 0);
    // The spacings before the first point and after a fixed end do not change.
    spacing[0] = ends.hasBefore ? ends.beforeSpacing : 0.0;
    const auto spacingBetween = [](const zolib::Point2& a, const zolib::Point2& b) { return Length(b - a); };

    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        int settled = 0;
        for (int k = 0; k <= n; ++k)
            settled += m_settleCount[static_cast<std::size_t>(k)] > 0 ? 1 : 0;
        if (settled >= settledNeeded)
            break;

        // Normals and spacings.
        for (int k = 0; k <= n; ++k) {
            zolib::Point2 direction;
            if (k == 0)
                direction = n >= 1 ? points[1] - (ends.hasBefore ? ends.before : points[0]) : zolib::Point2();
            else if (k < n)
                direction = points[k + 1] - points[k - 1];
            else
                direction = (ends.hasAfter ? ends.after : points[n]) - points[n - 1];
            const double length = Length(direction);
            normals[k] = length > 0.0 ? zolib::Point2(-direction.y / length, direction.x / length) : zolib::Point2();
            if (k >= 1)
                spacing[k] = spacingBetween(points[k - 1], points[k]);
        }
        if (ends.hasAfter)
            spacing[n + 1] = spacingBetween(points[n], ends.after);

        // Curvature; a zero spacing (two points on one another) adds none.
        const int lastCurved = ends.hasAfter ? n : n - 1;
        for (int k = 1; k <= lastCurved; ++k) {
            const zolib::Point2& next = k < n ? points[k + 1] : ends.after;
            const double h0 = spacing[k];
            const double h1 = spacing[k + 1];
            double kx = 0.0;
            double ky = 0.0;
            if (h0 > 0.0 && h1 > 0.0) {
                const double scale = 2.0 / (h0 + h1);
                kx = scale * ((next.x - points[k].x) / h1 - (points[k].x - points[k - 1].x) / h0);
                ky = scale * ((next.y - points[k].y) / h1 - (points[k].y - points[k - 1].y) / h0);
            }
            m_curvatureX[static_cast<std::size_t>(k)] = kx;
            m_curvatureY[static_cast<std::size_t>(k)] = ky;
        }

        // Edge force along the normal; a point whose force changed sign or vanished settled. A
        // coordinate that is back at its straight-line start does not count: along an axis one
        // coordinate never moves, and every point would count as settled before it was pulled.
        for (int k = 0; k <= n; ++k) {
            const auto index = static_cast<std::size_t>(k);
            const std::size_t cell = CellOf(points[k]);
            const double force = m_forceX[cell] * normals[k].x + m_forceY[cell] * normals[k].y;
            if (iteration > 0 && (force * m_previousForce[index] <= 0.0 || std::abs(force) < kSettledForce))
                ++m_settleCount[index];
            m_normalForce[index] = force;
            m_speed[index] = kSpeedScale * force;
            m_previousForce[index] = force;
        }

        // The time step that keeps the curvature term stable on the closest spacing.
        double step = 0.0;
        bool haveStep = false;
        const auto consider = [&](double value) {
            step = haveStep ? std::min(step, value) : value;
            haveStep = true;
        };
        const int lastStepped = ends.hasAfter ? n : n - 1;
        if (ends.hasBefore) {
            if (n >= 1)
                consider(spacing[1] * spacing[0] / (2.0 * m_stepScale));
            for (int k = 1; k <= lastStepped; ++k)
                consider(spacing[k + 1] * spacing[k] / (0.6 * m_stepScale));
        } else {
            if (n >= 2)
                consider(spacing[2] * spacing[1] / (2.0 * m_stepScale));
            for (int k = 2; k <= lastStepped; ++k)
                consider(spacing[k + 1] * spacing[k] / (0.6 * m_stepScale));
        }
        step = haveStep ? 0.5 * step : 0.0;

        // Move: the inner points along the normal and the curvature, the free end only along the
        // normal and near the goal; a fixed end stays.
        for (int k = 1; k < n; ++k) {
            const auto index = static_cast<std::size_t>(k);
            zolib::Point2& point = points[k];
            point.x += m_stepScale * (m_speed[index] * normals[k].x + step * m_curvatureX[index]);
            point.y += m_stepScale * (m_speed[index] * normals[k].y + step * m_curvatureY[index]);
            point = ClampToGrid(point);
        }
        if (n >= 1 && !ends.hasAfter) {
            const auto index = static_cast<std::size_t>(n);
            zolib::Point2& end = points[n];
            end.x += m_stepScale * m_speed[index] * normals[n].x;
            end.y += m_stepScale * m_speed[index] * normals[n].y;
            end.x = std::clamp(end.x, ends.goal.x - kEndBound, ends.goal.x + kEndBound);
            end.y = std::clamp(end.y, ends.goal.y - kEndBound, ends.goal.y + kEndBound);
            end = ClampToGrid(end);
        }
    }
}

zolib::Polygon CLiveWire::FindPath(const zolib::Point2& target, const zolib::Polygon& contour, bool closing)
{
    zolib::Polygon result;
    const std::vector<zolib::Point2>& given = contour.GetPoints();
    if (given.empty())
        return result;
    // Without a grid there is nothing to be pulled by: the straight segment.
    if (m_width < 1 || m_height < 1) {
        result.AddPoint(given.back());
        result.AddPoint(target);
        return result;
    }
    const auto toPixels = [this](const zolib::Point2& point) {
        return zolib::Point2(point.x * m_width, point.y * m_height);
    };
    const bool closes = closing && given.size() > 2;
    const zolib::Point2 start = ClampToGrid(toPixels(given.back()));
    const zolib::Point2 goal = ClampToGrid(toPixels(closes ? given.front() : target));

    const double distance = Length(goal - start);
    // An image of one value has no force (and no bounded step): the straight segment too.
    if (!(distance >= 3.0) || m_maxForce <= 0.0) {
        result.AddPoint(Normalised(start));
        result.AddPoint(Normalised(goal));
        return result;
    }
    const int whole = static_cast<int>(distance);
    if (m_capacity < 2 * whole)
        ResizeWorkingArrays(2 * whole);

    Ends ends;
    ends.goal = goal;
    if (given.size() >= 2) {
        ends.hasBefore = true;
        ends.before = toPixels(given[given.size() - 2]);
        ends.beforeSpacing = Length(start - ends.before);
    }
    const zolib::Point2 second = closes ? toPixels(given[1]) : zolib::Point2();

    // Chunks of at most 21 points on the straight line from the last point reached; each keeps
    // its first half, so that its far end, pulled only loosely, is settled again by the next.
    int pathSize = 0;
    zolib::Point2 chunkStart = start;
    bool more = true;
    while (more) {
        const zolib::Point2 toGoal = goal - chunkStart;
        const double length = Length(toGoal);
        const int steps = static_cast<int>(length);
        if (steps < kChunkLimit)
            more = false;
        const int n = std::min(steps, kChunkLimit);
        zolib::Point2* points = m_positions.data();
        for (int j = 0; j <= n; ++j)
            points[j] = j < steps ? chunkStart + toGoal * ((j + 1) / length) : goal;
        Ends chunkEnds = ends;
        chunkEnds.hasAfter = closes && !more;
        chunkEnds.after = second;
        if (n >= 2)
            Relax(points, n, chunkEnds, n / 2);
        // The last chunk keeps all but its end: when closing that end is the contour's first
        // point, which the outline already holds. The path never outgrows the working arrays: a
        // wire that keeps folding back ends here.
        const int kept = more ? n / 2 : n;
        const int room = m_capacity - pathSize;
        std::copy_n(points, std::min(kept, room), m_path.data() + pathSize);
        pathSize += std::min(kept, room);
        if (kept >= room || pathSize == 0)
            break;
        chunkStart = m_path[static_cast<std::size_t>(pathSize - 1)];
    }

    // The whole path relaxes once more, so that the seams between the chunks settle.
    if (pathSize >= 2) {
        Ends pathEnds = ends;
        pathEnds.hasAfter = closes;
        pathEnds.after = second;
        const int m = pathSize - 1;
        Relax(m_path.data(), m, pathEnds, m - m / 10);
    }
    for (int i = 1; i < pathSize; ++i)
        result.AddPoint(Normalised(m_path[static_cast<std::size_t>(i)]));
    return result;
}
