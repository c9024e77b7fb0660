#include "objectmodel/TVolumeCube.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/Line3.h"
#include "core/threads/ProcessorTopology.h"

namespace zolib {

namespace {

constexpr double kIrregularStepShare = 0.1;
// Slices closer than this (millimetres) count as lying at the same position.
constexpr double kMinSliceDistance = 1e-3;
// A resampled grid longer than this comes from slices far closer together than the stack is
// long; such stacks are refused rather than mapped onto a grid of that many slices.
constexpr double kMaxGridSlices = 32768;
// The single-precision 0.49999 with which the grid start is rounded.
constexpr double kGridRounding = static_cast<double>(0.49999f);
// A grid position this share of a spacing short of the last slice counts as reaching it, so
// that rounding in the slice positions adds no grid slice beyond the stack.
constexpr double kGridEndTolerance = 1e-6;
constexpr double kParallelTolerance = 1e-6;
constexpr double kWholeSliceTolerance = 0.01;
constexpr double kSnapFactor = 1e10;
// Samples this close outside the first or last column, row or slice (index units) are taken
// on it: a plane drawn to the volume's edge must not lose its last samples to rounding in the
// steps.
constexpr double kEdgeTolerance = 1e-9;
// Index z of the first sampled slice; the last one lies at the slice count. The volume reaches
// from the one to the other and no further: the map's guard entries exist only so that a sample
// on the last slice may read its upper neighbour with weight 0.
constexpr double kFirstSliceIndex = 1.0;
constexpr double kBlendLow = 0.005;
constexpr double kBlendHigh = 0.995;
constexpr int kRowChunk = 32;
constexpr int kMaxThreads = 16;

const Point2 kUnitCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

}

template <typename Voxel, typename Arch>
struct TVolumeCube<Voxel, Arch>::Steps {
    Point3 origin;
    Point3 columnStep;
    Point3 rowStep;
};

template <typename Voxel, typename Arch>
bool TVolumeCube<Voxel, Arch>::Prepare(VolumeSliceList& list)
{
    if (m_prepared)
        return true;
    const int count = static_cast<int>(list.slices.size());
    if (count < 2 || list.rows < 1 || list.columns < 1)
        return false;
    for (VolumeSlice& slice : list.slices) {
        const Transformation3& t = slice.unitToPatient;
        slice.plane = Plane(t.TransformPoint2({0, 0}), t.TransformPoint2({1, 0}), t.TransformPoint2({0, 1}));
    }
    const double firstD = list.slices.front().plane.D();
    const double lastD = list.slices.back().plane.D();
    const double extent = std::fabs(firstD - lastD);
    const double expected = extent / (count - 1);
    bool irregular = false;
    double spacing = extent;
    for (int i = 1; i < count; ++i) {
        const double step = std::fabs(list.slices[i].plane.D() - list.slices[i - 1].plane.D());
        if (std::fabs(expected - step) > kIrregularStepShare * expected)
            irregular = true;
        spacing = std::min(spacing, step);
    }
    // Slices at one position leave nothing to interpolate between, and nearly coincident ones
    // would call for an unbounded grid.
    if (!(spacing > kMinSliceDistance) || extent / spacing > kMaxGridSlices)
        return false;
    if (lastD > firstD)
        std::reverse(list.slices.begin(), list.slices.end());

    m_rows = list.rows;
    m_columns = list.columns;
    m_fillValue = list.fillValue;
    m_inputSliceCount = count;
    m_map.clear();
    if (!irregular) {
        m_regular = true;
        m_sliceSpacing = spacing;
        m_sliceCount = count;
        m_map.push_back({nullptr, nullptr, 0, 0, 1.0});
        for (int i = 0; i < count; ++i)
            m_map.push_back({nullptr, nullptr, i, i, 1.0});
        m_map.push_back(m_map.back());
        m_firstOffset = list.slices.front().plane.D();
        m_lastOffset = list.slices.back().plane.D();
    } else {
        m_regular = false;
        m_sliceSpacing = 0.0;
        std::vector<double> positions;
        positions.reserve(list.slices.size());
        for (const VolumeSlice& slice : list.slices)
            positions.push_back(-slice.plane.D());
        ResampleIrregular(positions, spacing);
    }
    if (!ComputeCornersAndTransforms(list)) {
        m_map.clear();
        return false;
    }
    m_bound = false;
    m_prepared = true;
    return true;
}

template <typename Voxel, typename Arch>
void TVolumeCube<Voxel, Arch>::ResampleIrregular(const std::vector<double>& p, double spacing)
{
    const int count = static_cast<int>(p.size());
    int anchor = 0;
    for (int i = 0; i + 1 < count; ++i) {
        if (std::fabs(p[i] - p[i + 1]) == spacing) {
            anchor = i;
            break;
        }
    }
    const double k = std::floor(std::fabs(p[anchor] - p[0]) / spacing + kGridRounding + 0.5);
    const double start = p[anchor] - k * spacing;
    const double last = p[count - 1];
    std::vector<MapEntry> grid;
    int lower = 0;
    double g = start;
    for (int m = 0;; ++m) {
        g = start + m * spacing;
        MapEntry entry;
        if (g <= p[0]) {
            entry = {nullptr, nullptr, 0, 0, 1.0};
        } else if (g >= last - kGridEndTolerance * spacing) {
            entry = {nullptr, nullptr, count - 1, count - 1, 1.0};
        } else {
            while (lower + 2 < count && p[lower + 1] < g)
                ++lower;
            const double below = p[lower];
            const double above = p[lower + 1];
            entry = {nullptr, nullptr, lower, lower + 1, (above - g) / (above - below)};
        }
        grid.push_back(entry);
        if (g >= last - kGridEndTolerance * spacing)
            break;
    }
    m_map.clear();
    m_map.push_back(grid.front());
    m_map.insert(m_map.end(), grid.begin(), grid.end());
    m_map.push_back(grid.back());
    m_sliceCount = static_cast<int>(grid.size());
    m_firstOffset = -start;
    m_lastOffset = -g;
}

template <typename Voxel, typename Arch>
bool TVolumeCube<Voxel, Arch>::ComputeCornersAndTransforms(const VolumeSliceList& list)
{
    const std::size_t n = list.slices.size();
    const VolumeSlice& first = list.slices[0];
    const VolumeSlice& second = list.slices[1];
    const VolumeSlice& beforeLast = list.slices[n - 2];
    const VolumeSlice& last = list.slices[n - 1];
    const Point3 firstNormal = first.plane.GetNormal();
    const Point3 lastNormal = last.plane.GetNormal();
    const Plane firstPlane(firstNormal.x, firstNormal.y, firstNormal.z, m_firstOffset);
    const Plane lastPlane(lastNormal.x, lastNormal.y, lastNormal.z, m_lastOffset);
    for (int c = 0; c < 4; ++c) {
        const Point2& unit = kUnitCorners[c];
        const Line3 lastLine(last.unitToPatient.TransformPoint2(unit), beforeLast.unitToPatient.TransformPoint2(unit));
        if (lastPlane.IntersectLine(lastLine, m_corners[c]) == Plane::kNone)
            return false;
        const Line3 firstLine(first.unitToPatient.TransformPoint2(unit), second.unitToPatient.TransformPoint2(unit));
        if (firstPlane.IntersectLine(firstLine, m_corners[4 + c]) == Plane::kNone)
            return false;
    }
    const double lastColumn = m_columns - 1;
    const double lastRow = m_rows - 1;
    const double lastSlice = m_sliceCount;
    const PointPair toIndex[4] = {
        {m_corners[4], {0, 0, 1}},
        {m_corners[2], {lastColumn, lastRow, lastSlice}},
        {m_corners[5], {0, lastRow, 1}},
        {m_corners[1], {0, lastRow, lastSlice}},
    };
    if (!m_patientToIndex.SetFromPointPairs(toIndex[0], toIndex[1], toIndex[2], toIndex[3]))
        return false;
    if (!m_indexToPatient.SetFromPointPairs({toIndex[0].target, toIndex[0].source},
                                            {toIndex[1].target, toIndex[1].source},
                                            {toIndex[2].target, toIndex[2].source},
                                            {toIndex[3].target, toIndex[3].source}))
        return false;
    return true;
}

template <typename Voxel, typename Arch>
bool TVolumeCube<Voxel, Arch>::BindSliceBuffers(const void* const* buffers)
{
    if (!m_prepared || buffers == nullptr)
        return false;
    for (int i = 0; i < m_inputSliceCount; ++i)
        if (buffers[i] == nullptr)
            return false;
    for (MapEntry& entry : m_map) {
        entry.bufferA = static_cast<const Voxel*>(buffers[entry.sliceA]);
        entry.bufferB = static_cast<const Voxel*>(buffers[entry.sliceB]);
    }
    m_bound = true;
    return true;
}

template <typename Voxel, typename Arch>
bool TVolumeCube<Voxel, Arch>::UnbindSliceBuffers()
{
    for (MapEntry& entry : m_map) {
        entry.bufferA = nullptr;
        entry.bufferB = nullptr;
    }
    m_bound = false;
    return true;
}

template <typename Voxel, typename Arch>
Point3 TVolumeCube<Voxel, Arch>::GetCorner(int index) const
{
    if (index < 0 || index >= 8)
        return {};
    return m_corners[static_cast<std::size_t>(index)];
}

namespace {

// The four neighbours of a position inside a slice and the weights between them. The upper
// neighbours are clamped into the slice: on its last column or row their weight is 0, and they
// must not be read from beyond the buffer.
struct Neighbourhood {
    std::size_t o00;
    std::size_t o01;
    std::size_t o10;
    std::size_t o11;
    double fx;
    double fy;

    Neighbourhood(double x, double y, int columns, int rows)
    {
        const int x0 = static_cast<int>(x);
        const int y0 = static_cast<int>(y);
        fx = x - x0;
        fy = y - y0;
        const std::size_t right = x0 < columns - 1 ? 1 : 0;
        const std::size_t down = y0 < rows - 1 ? static_cast<std::size_t>(columns) : 0;
        o00 = static_cast<std::size_t>(y0) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x0);
        o01 = o00 + right;
        o10 = o00 + down;
        o11 = o10 + right;
    }

    template <typename Voxel>
    double Sample(const Voxel* buffer) const
    {
        const double top = buffer[o00] + fx * (static_cast<double>(buffer[o01]) - buffer[o00]);
        const double bottom = buffer[o10] + fx * (static_cast<double>(buffer[o11]) - buffer[o10]);
        return top + fy * (bottom - top);
    }
};

template <typename Entry>
double SampleEntry(const Entry& entry, const Neighbourhood& at)
{
    const double a = at.Sample(entry.bufferA);
    if (entry.bufferA == entry.bufferB)
        return a;
    return a * entry.weight + at.Sample(entry.bufferB) * (1.0 - entry.weight);
}

int ResliceThreadCount()
{
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer does not see the OpenMP runtime's own synchronisation (the runtime is
    // not built with it) and would report every hand-over between the team and its caller: in
    // that build the cube samples on the calling thread.
    return 1;
#else
    return static_cast<int>(std::min<std::uint64_t>(kMaxThreads, GetLogicalProcessorCount()));
#endif
}

}

namespace {

// Everything one output row needs, copied into the row's own frame so that the compiler keeps it
// in registers rather than reloading it around every store of a sample.
template <typename Voxel, typename Entry, bool Regular>
struct RowSampler {
    const Entry* map;
    Entry planeEntry;
    bool planeOfSlice;
    int columns;
    int rows;
    double maxX;
    double maxY;
    // The last sampled slice; the first lies at kFirstSliceIndex.
    double maxZ;
    Voxel fill;

    double Sample(double x, double y, double z) const
    {
        const Neighbourhood at(x, y, columns, rows);
        if (planeOfSlice)
            return SampleEntry(planeEntry, at);
        const int z0 = static_cast<int>(z);
        const double fz = z - z0;
        if constexpr (Regular) {
            // Every entry of a regular stack reads one slice.
            const double lower = at.Sample(map[z0].bufferA);
            return lower + fz * (at.Sample(map[z0 + 1].bufferA) - lower);
        } else {
            const double lower = SampleEntry(map[z0], at);
            return fz == 0.0 ? lower : lower + fz * (SampleEntry(map[z0 + 1], at) - lower);
        }
    }

    bool StrictlyInside(const Point3& p) const
    {
        return p.x >= 0 && p.x <= maxX && p.y >= 0 && p.y <= maxY && p.z >= kFirstSliceIndex && p.z <= maxZ;
    }

    void Row(const Point3& start, const Point3& step, int width, Voxel* __restrict out,
             std::uint8_t* __restrict mask) const
    {
        // A row whose two ends lie inside lies inside all along: the volume is a box.
        if (mask == nullptr && StrictlyInside(start) && StrictlyInside(start + step * (width - 1))) {
            for (int c = 0; c < width; ++c)
                out[c] = static_cast<Voxel>(Sample(start.x + step.x * c, start.y + step.y * c, start.z + step.z * c));
            return;
        }
        for (int c = 0; c < width; ++c) {
            double x = start.x + step.x * c;
            double y = start.y + step.y * c;
            double z = start.z + step.z * c;
            const bool inside = x >= -kEdgeTolerance && x <= maxX + kEdgeTolerance && y >= -kEdgeTolerance &&
                                y <= maxY + kEdgeTolerance && z >= kFirstSliceIndex - kEdgeTolerance &&
                                z <= maxZ + kEdgeTolerance;
            if (!inside) {
                out[c] = fill;
                if (mask)
                    mask[c] = 0;
                continue;
            }
            x = std::clamp(x, 0.0, maxX);
            y = std::clamp(y, 0.0, maxY);
            z = std::clamp(z, kFirstSliceIndex, maxZ);
            out[c] = static_cast<Voxel>(Sample(x, y, z));
            if (mask)
                mask[c] = 1;
        }
    }
};

}

template <typename Voxel, typename Arch>
void TVolumeCube<Voxel, Arch>::SliceRows(const Steps& steps, int width, int height, std::uint8_t* output,
                                         int outputStride, std::uint8_t* mask, int maskStride,
                                         bool planeOfSlice) const
{
    MapEntry planeEntry;
    // In the plane of a sampled slice only that entry is read, and only one of its slices
    // unless it really blends two.
    if (planeOfSlice) {
        const auto index = std::clamp(static_cast<int>(std::floor(steps.origin.z + 0.5)), 1, m_sliceCount);
        planeEntry = m_map[static_cast<std::size_t>(index)];
        if (!(planeEntry.weight > kBlendLow && planeEntry.weight < kBlendHigh)) {
            const Voxel* only = planeEntry.weight >= 0.5 ? planeEntry.bufferA : planeEntry.bufferB;
            planeEntry.bufferA = only;
            planeEntry.bufferB = only;
        }
    }
    const auto run = [&](auto sampler) {
#pragma omp parallel for schedule(dynamic, kRowChunk) num_threads(ResliceThreadCount())
        for (int r = 0; r < height; ++r) {
            const auto row = sampler;
            row.Row(steps.origin + steps.rowStep * r, steps.columnStep, width,
                    reinterpret_cast<Voxel*>(output + static_cast<std::ptrdiff_t>(r) * outputStride),
                    mask ? mask + static_cast<std::ptrdiff_t>(r) * maskStride : nullptr);
        }
    };
    const double maxX = m_columns - 1;
    const double maxY = m_rows - 1;
    const double maxZ = m_sliceCount;
    const auto fill = static_cast<Voxel>(m_fillValue);
    if (m_regular && !planeOfSlice)
        run(RowSampler<Voxel, MapEntry, true>{m_map.data(), planeEntry, false, m_columns, m_rows, maxX, maxY, maxZ, fill});
    else
        run(RowSampler<Voxel, MapEntry, false>{m_map.data(), planeEntry, planeOfSlice, m_columns, m_rows, maxX, maxY,
                                               maxZ, fill});
}

template <typename Voxel, typename Arch>
bool TVolumeCube<Voxel, Arch>::Reslice(int width, int height, void* output, int outputStride, std::uint8_t* mask,
                                       int maskStride, const Point3& rowEnd, const Point3& columnEnd,
                                       const Point3& origin) const
{
    if (!m_prepared || !m_bound || output == nullptr || width < 1 || height < 1)
        return false;
    Point3 volumeNormal = Point3::Cross(m_indexToPatient.TransformVector(Point3(1, 0, 0)),
                                        m_indexToPatient.TransformVector(Point3(0, 1, 0)));
    volumeNormal.Normalize();
    Point3 requestNormal = Point3::Cross((rowEnd - origin).Normalized(), (columnEnd - origin).Normalized());
    requestNormal.Normalize();
    const bool parallel = std::fabs(std::fabs(Point3::Dot(volumeNormal, requestNormal)) - 1.0) <= kParallelTolerance;

    // The three points are snapped to a fine grid of index units, so that a point meant to lie
    // on a pixel centre or an edge of the volume does not land a rounding error beside it.
    Point3 originIndex = m_patientToIndex.TransformPoint(origin);
    Point3 rowEndIndex = m_patientToIndex.TransformPoint(rowEnd);
    Point3 columnEndIndex = m_patientToIndex.TransformPoint(columnEnd);
    originIndex.RoundToPrecision(kSnapFactor);
    rowEndIndex.RoundToPrecision(kSnapFactor);
    columnEndIndex.RoundToPrecision(kSnapFactor);
    Steps steps;
    steps.origin = originIndex;
    // A single column or row is sampled at the origin.
    steps.columnStep = width > 1 ? (rowEndIndex - originIndex) / (width - 1) : Point3();
    steps.rowStep = height > 1 ? (columnEndIndex - originIndex) / (height - 1) : Point3();

    auto* out = static_cast<std::uint8_t*>(output);
    const double z = steps.origin.z;
    if (parallel && mask == nullptr && std::fabs(z - std::round(z)) <= kWholeSliceTolerance) {
        // Within the snap to a whole slice, a plane on either end slice still shows it: the rows
        // are sampled on the snapped slice itself, as a plane just outside an end slice would
        // otherwise fall outside the volume.
        const double slice = std::floor(z + 0.5);
        if (slice >= kFirstSliceIndex && slice <= m_sliceCount) {
            steps.origin.z = slice;
            steps.columnStep.z = 0.0;
            steps.rowStep.z = 0.0;
            SliceRows(steps, width, height, out, outputStride, nullptr, 0, true);
        } else {
            const auto fill = static_cast<Voxel>(m_fillValue);
            for (int r = 0; r < height; ++r)
                std::fill_n(reinterpret_cast<Voxel*>(out + static_cast<std::ptrdiff_t>(r) * outputStride), width,
                            fill);
        }
        return true;
    }
    SliceRows(steps, width, height, out, outputStride, mask, maskStride, false);
    return true;
}

CGenericVolumeCube::~CGenericVolumeCube() = default;

template class TVolumeCube<std::uint8_t, ArchX64>;
template class TVolumeCube<std::uint16_t, ArchX64>;

std::unique_ptr<CGenericVolumeCube> CreateVolumeCube(int bitDepth)
{
    if (bitDepth == 8)
        return std::make_unique<TVolumeCube_X64<std::uint8_t>>();
    return std::make_unique<TVolumeCube_X64<std::uint16_t>>();
}

}
