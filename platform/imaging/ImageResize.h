#pragma once
// The imaging kit's resize: a source image mapped onto a target rectangle by a scale factor and a
// shift per axis, as the zoom stage shows the visible part of an image in view pixels.
//
// Geometry: target pixel (x, y) covers the target area [x, x + 1) x [y, y + 1); its centre
// x + 0.5 lies at source position (x + 0.5 - shiftX) / factorX (y likewise), where source pixel
// i covers [i, i + 1). A shift is the (negative) position of the source origin in target pixels;
// factors above 1 enlarge. Positions outside the source take the nearest border pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class ResizeInterpolation {
    // The source pixel that holds the target centre.
    Nearest,
    // Bilinear between the four source pixel centres around the target centre.
    Linear,
    // Separable cubic convolution over 4 x 4 source pixels with the Catmull-Rom kernel
    // (a = -0.5): it passes through the source samples and reproduces ramps exactly.
    Cubic,
    // Area averaging: each target pixel is the mean of the source area it covers, each source
    // pixel weighted by the part of it inside that area. Meant for shrinking.
    Supersample,
};

// One resize request. Strides are in bytes and may exceed a row; `channels` samples per pixel
// (1, 3 or 4) are resampled independently. Results are rounded to nearest and saturated to the
// sample range.
struct ResizeGeometry {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    int channels = 1;
    double factorX = 1.0;
    double factorY = 1.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

// Resizes 8-bit samples. False (target untouched) when a size is not positive, the channel count
// is not 1, 3 or 4, a factor is not positive and finite, a shift is not finite or a buffer is
// null. Source and target must not overlap.
[[nodiscard]] bool ResizeImage8(const ResizeGeometry& geometry, const std::uint8_t* source, std::size_t sourceStride,
                                std::uint8_t* target, std::size_t targetStride, ResizeInterpolation interpolation);
// The same for 16-bit samples.
[[nodiscard]] bool ResizeImage16(const ResizeGeometry& geometry, const std::uint16_t* source,
                                 std::size_t sourceStride, std::uint16_t* target, std::size_t targetStride,
                                 ResizeInterpolation interpolation);

// A part of a target: rows [firstRow, endRow), columns [firstColumn, endColumn).
struct ResizeRegion {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
};

// One resize request prepared once and run on the whole target or on parts of it, with the same
// results as ResizeImage8/16 sample for sample. A target sample depends only on the source, its
// column's taps and its row's taps, so a caller that keeps an earlier target can tell which of
// its samples a new request would compute alike (SameColumn, SameRow) and compute only the rest.
class ResizePlan {
public:
    // False for a request the resize functions refuse (sizes, channels, factors, shifts).
    [[nodiscard]] bool Build(const ResizeGeometry& geometry, ResizeInterpolation interpolation);
    const ResizeGeometry& Geometry() const { return m_geometry; }

    // The samples of `region` (clipped to the target); strides in bytes as for the resize
    // functions, `target` the first row of the whole target.
    void Run(const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride,
             const ResizeRegion& region) const;
    void Run(const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
             std::size_t targetStride, const ResizeRegion& region) const;
    // 16-bit single-channel source samples read through `table` (65,536 entries) as 8-bit samples:
    // the result of mapping the whole source through the table and resizing that, without the
    // mapped frame.
    void RunMapped(const std::uint16_t* source, std::size_t sourceStride, const std::uint8_t* table,
                   std::uint8_t* target, std::size_t targetStride, const ResizeRegion& region) const;

    // Whether target column `column` reads the same source columns with the same weights as
    // column `otherColumn` of `other` (rows likewise).
    bool SameColumn(int column, const ResizePlan& other, int otherColumn) const;
    bool SameRow(int row, const ResizePlan& other, int otherRow) const;

    // The taps of one axis: target t reads index[k * targets + t] with weight[k * targets + t]
    // for k below `taps`; targets with fewer taps are padded with weight 0 on their last index.
    struct Axis {
        int targets = 0;
        int taps = 0;
        std::vector<int> index;
        std::vector<float> weight;
        std::vector<int> count; // the real taps of each target
    };

    // A run of target columns [target, target + length) that a nearest resize fills from the
    // consecutive source columns [source, source + length).
    struct ColumnRun {
        int target = 0;
        int source = 0;
        int length = 0;
    };

    const Axis& Columns() const { return m_columns; }
    const Axis& Rows() const { return m_rows; }
    // A nearest plan's columns as runs, when the runs are long enough for a row to be copied run
    // by run rather than gathered sample by sample (a factor near 1); empty otherwise.
    const std::vector<ColumnRun>& ColumnRuns() const { return m_columnRuns; }

private:
    ResizeGeometry m_geometry;
    ResizeInterpolation m_interpolation = ResizeInterpolation::Nearest;
    Axis m_columns;
    Axis m_rows;
    std::vector<ColumnRun> m_columnRuns;
};
