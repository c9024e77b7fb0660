/*
 * Turns slices into image rows in three steps: samples are sheared by whole positions into a line
 * that keeps the extreme value, the line is resampled to its physical width, and the result is
 * centred in the row. Init has to come first, since it allocates the image and records the
 * direction that the later steps read. AddSlice drives the steps and writes a background row when
 * one of them fails. CopyResult and GetRange read the image, which is complete only once AddSlice
 * has run for every row.
 */
#include "mpr/projection/CCalcMIP.h"

#include "platform/imaging/ImageResize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace {

// The line position of sample (i, j) of a slice for each of the four cases; off is the offset
// line, (xo, yo) the slice's place in the stack's frame and w its columns.
template <int Case>
struct LinePosition {
    // Cases 1 and 4 shift whole rows by the offset line, cases 2 and 3 whole columns; 3 and 4 run
    // backwards along the columns. With off = {0, 0, 1, 1} and a 4 x 4 slice at (0, 0), sample (2,
    // 3) lands at 1 + 3 = 4 in case 1, 1 + 2 = 3 in case 2, 1 - 1 + 2 = 2 in case 3 and 1 + 0 = 1
    // in case 4.
    static std::int32_t At(const std::int32_t* off, std::int32_t i, std::int32_t j, std::int32_t w, std::int32_t xo,
                           std::int32_t yo)
    {
        if constexpr (Case == 1)
            return off[i + yo] + xo + j;
        else if constexpr (Case == 2)
            return off[j + xo] + yo + i;
        else if constexpr (Case == 3)
            return off[w + xo - 1] - off[j + xo] + yo + i;
        else
            return off[i + yo] + xo + (w - 1 - j);
    }
};

// The line must already hold the neutral value, because a sample replaces a target only when it
// beats it. Case and Minimum are template arguments, so neither is tested at run time for each
// sample. The restrict qualifiers require that the line overlaps neither the samples nor the
// offsets.
template <typename T, int Case, bool Minimum>
void ShearIntoLine(const T* __restrict samples, std::int32_t w, std::int32_t h, std::int32_t xo, std::int32_t yo,
                   const std::int32_t* __restrict off, T* __restrict line)
{
    for (std::int32_t i = 0; i < h; ++i) {
        const T* row = samples + static_cast<std::size_t>(i) * static_cast<std::size_t>(w);
        for (std::int32_t j = 0; j < w; ++j) {
            T& target = line[LinePosition<Case>::At(off, i, j, w, xo, yo)];
            const T sample = row[j];
            if constexpr (Minimum)
                target = sample < target ? sample : target;
            else
                target = sample > target ? sample : target;
        }
    }
}

template <typename T, bool Minimum>
void ShearByCase(std::int32_t caseNumber, const T* samples, std::int32_t w, std::int32_t h, std::int32_t xo,
                 std::int32_t yo, const std::int32_t* off, T* line)
{
    switch (caseNumber) {
    case 1:
        ShearIntoLine<T, 1, Minimum>(samples, w, h, xo, yo, off, line);
        break;
    case 2:
        ShearIntoLine<T, 2, Minimum>(samples, w, h, xo, yo, off, line);
        break;
    case 3:
        ShearIntoLine<T, 3, Minimum>(samples, w, h, xo, yo, off, line);
        break;
    // ProjectToLine lets only cases 1 to 4 through, so this branch stands for case 4.
    default:
        ShearIntoLine<T, 4, Minimum>(samples, w, h, xo, yo, off, line);
        break;
    }
}

// One row of `length` samples stretched to `width` samples.
ResizeGeometry LineGeometry(std::int32_t length, std::int32_t width)
{
    ResizeGeometry geometry;
    geometry.sourceWidth = length;
    geometry.sourceHeight = 1;
    geometry.targetWidth = width;
    geometry.targetHeight = 1;
    // Stretching 200 samples to 300 gives 1.5. The length must not be zero, which ProjectToLine
    // checks beforehand.
    geometry.factorX = static_cast<double>(width) / length;
    return geometry;
}

bool ResizeLine(const unsigned char* source, std::int32_t length, unsigned char* target, std::int32_t width)
{
    return ResizeImage8(LineGeometry(length, width), source, static_cast<std::size_t>(length), target,
                        static_cast<std::size_t>(width), ResizeInterpolation::Nearest);
}

bool ResizeLine(const unsigned short* source, std::int32_t length, unsigned short* target, std::int32_t width)
{
    // Row sizes are passed in bytes, hence the sizeof factor that the 8-bit overload does without.
    return ResizeImage16(LineGeometry(length, width), source, static_cast<std::size_t>(length) * sizeof(unsigned short),
                         target, static_cast<std::size_t>(width) * sizeof(unsigned short),
                         ResizeInterpolation::Nearest);
}

}

template <typename T>
CCalcMIP<T>::CCalcMIP(T neutral, T background) : m_neutral(neutral), m_background(background)
{
}

template <typename T>
CCalcMIP<T>::~CCalcMIP() = default;

template <typename T>
bool CCalcMIP<T>::Init(std::int32_t width, std::int32_t height, std::int32_t caseNumber, const std::int32_t* offsets,
                       double angle, double outputPixelSize, std::int32_t sourceColumns, std::int32_t sourceRows,
                       double columnSpacing, double rowSpacing)
{
    // Dropping the old image first means that a failed Init leaves an accumulator that refuses
    // slices.
    FreeImage();
    if (width <= 0 || height <= 0)
        return false;
    m_image.reset(new (std::nothrow) T[static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 1]);
    if (!m_image)
        return false;
    m_width = width;
    m_height = height;
    m_case = caseNumber;
    m_offsets = offsets;
    m_angle = angle;
    m_outputPixelSize = outputPixelSize;
    m_sourceColumns = sourceColumns;
    m_sourceRows = sourceRows;
    m_columnSpacing = columnSpacing;
    m_rowSpacing = rowSpacing;

    double across = sourceColumns * columnSpacing;
    double along = sourceRows * rowSpacing;
    // In cases 2 and 3 the line follows the rows at angle 0, so the cosine has to weigh the row
    // extent.
    if (caseNumber == 2 || caseNumber == 3)
        std::swap(across, along);
    m_projectedWidth = 0;
    // The width is the slice's extent seen along the line, rounded to whole pixels: 256 mm both
    // ways with sine 0.6 and cosine 0.8 gives 153.6 + 204.8 = 358.4 mm, or 358 pixels of 1 mm. An
    // unknown case or pixel size leaves 0; Init still succeeds, but the slices then end as
    // background rows.
    if ((caseNumber >= 1 && caseNumber <= 4) && outputPixelSize > 0.0)
        m_projectedWidth =
            static_cast<std::int32_t>((std::sin(angle) * along + std::cos(angle) * across) / outputPixelSize + 0.5);
    return true;
}

template <typename T>
std::int32_t CCalcMIP<T>::GetLineLength() const noexcept
{
    if (!m_offsets || m_sourceColumns <= 0 || m_sourceRows <= 0)
        return 0;
    // The last offset is the largest shift, provided the table never decreases: a last offset of
    // 10 with 512 columns needs 522 positions. The table must have an entry for each source row
    // here, and for each source column in cases 2 and 3.
    if (m_case == 1 || m_case == 4)
        return m_offsets[m_sourceRows - 1] + m_sourceColumns;
    if (m_case == 2 || m_case == 3)
        return m_offsets[m_sourceColumns - 1] + m_sourceRows;
    return 0;
}

template <typename T>
std::size_t CCalcMIP<T>::GetLineBufferSamples() const noexcept
{
    // ProjectToLine copies the resampled line back over the sheared one, so one buffer has to hold
    // either.
    return static_cast<std::size_t>(std::max(GetLineLength(), m_projectedWidth));
}

template <typename T>
bool CCalcMIP<T>::ProjectToLine(const T* samples, std::int32_t sliceColumns, std::int32_t sliceRows,
                                std::int32_t columnOffset, std::int32_t rowOffset, T* line, std::size_t lineSamples,
                                std::int32_t mode) const
{
    // Clears what the previous slice left in the scratch buffer. Positions that a smaller slice
    // does not reach keep this value.
    std::fill_n(line, lineSamples, m_neutral);
    const std::int32_t length = GetLineLength();
    // The offsets cover the stack's frame only, and the line and its resampled form must both fit
    // the caller's buffer: anything else would read or write past them.
    if (length <= 0 || m_case < 1 || m_case > 4 || sliceColumns <= 0 || sliceRows <= 0 || columnOffset < 0 ||
        rowOffset < 0 || columnOffset + sliceColumns > m_sourceColumns || rowOffset + sliceRows > m_sourceRows ||
        GetLineBufferSamples() > lineSamples)
        return false;
    // Any mode other than the minimum is treated as the maximum.
    if (mode == kMinimumProjection)
        ShearByCase<T, true>(m_case, samples, sliceColumns, sliceRows, columnOffset, rowOffset, m_offsets, line);
    else
        ShearByCase<T, false>(m_case, samples, sliceColumns, sliceRows, columnOffset, rowOffset, m_offsets, line);
    if (length == m_projectedWidth)
        return true;
    if (m_projectedWidth <= 0)
        return false;
    // Resampling needs its own target, since the source line is still being read from the caller's
    // buffer.
    std::unique_ptr<T[]> resized(new (std::nothrow) T[static_cast<std::size_t>(m_projectedWidth)]);
    if (!resized || !ResizeLine(line, length, resized.get(), m_projectedWidth))
        return false;
    std::copy_n(resized.get(), m_projectedWidth, line);
    return true;
}

template <typename T>
void CCalcMIP<T>::PlaceLine(const T* line, std::int32_t row)
{
    T* target = m_image.get() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width);
    if (!line) {
        std::fill_n(target, m_width, m_background);
        return;
    }
    const std::int32_t projected = m_projectedWidth;
    // Division truncates toward zero. Width 10 with a 7-pixel line gives d = 1, so 1 background
    // pixel goes left and 2 right; an 11-pixel line gives d = 0 and loses its last pixel; a
    // 13-pixel line gives d = -1 and loses 1 pixel left and 2 right.
    const std::int32_t d = (m_width - projected) / 2;
    if (d > 0) {
        std::fill_n(target, d, m_background);
        std::copy_n(line, projected, target + d);
        std::fill(target + d + projected, target + m_width, m_background);
    } else if (d == 0) {
        const std::int32_t count = std::min(projected, m_width);
        std::copy_n(line, count, target);
        std::fill(target + count, target + m_width, m_background);
    } else {
        // d is negative here, so subtracting it skips the line's first -d samples.
        std::copy_n(line - d, m_width, target);
    }
}

template <typename T>
bool CCalcMIP<T>::AddSlice(std::int32_t sourceColumns, std::int32_t sourceRows, const void* samples,
                           std::int32_t sliceColumns, std::int32_t sliceRows, std::int32_t columnOffset,
                           std::int32_t rowOffset, std::int32_t row, void* lineBuffer, std::size_t lineBufferBytes,
                           std::int32_t mode)
{
    // The one refusal that writes nothing: there is no valid row to fill.
    if (!m_image || row < 0 || row >= m_height)
        return false;
    // A missing slice counts as handled: its row becomes background and the answer is true.
    if (!samples) {
        PlaceLine(nullptr, row);
        return true;
    }
    // The frame the accumulator was initialised for is the one its offsets and line length fit.
    auto* line = static_cast<T*>(lineBuffer);
    // The tests run left to right, so a null buffer or a different frame never reaches the
    // projection. The byte count is rounded down to whole samples.
    const bool projected = line && sourceColumns == m_sourceColumns && sourceRows == m_sourceRows &&
                           ProjectToLine(static_cast<const T*>(samples), sliceColumns, sliceRows, columnOffset,
                                         rowOffset, line, lineBufferBytes / sizeof(T), mode);
    if (!projected) {
        // Whatever the fresh image held would otherwise show as a row of noise.
        PlaceLine(nullptr, row);
        return false;
    }
    PlaceLine(line, row);
    return true;
}

template <typename T>
bool CCalcMIP<T>::CopyResult(void* destination, ResultMirror mirror)
{
    if (!m_image || !destination)
        return false;
    auto* target = static_cast<T*>(destination);
    const auto width = static_cast<std::size_t>(m_width);
    // Rows are packed without padding, so the destination needs width x height x sizeof(T) bytes.
    // Mirroring turns 1 2 3 into 3 2 1 within a row and keeps the row order.
    for (std::size_t r = 0; r < static_cast<std::size_t>(m_height); ++r) {
        const T* source = m_image.get() + r * width;
        if (mirror == ResultMirror::Yes)
            std::reverse_copy(source, source + width, target + r * width);
        else
            std::copy_n(source, width, target + r * width);
    }
    return true;
}

template <typename T>
std::int32_t CCalcMIP<T>::GetHeight() const
{
    return m_height;
}

template <typename T>
std::int32_t CCalcMIP<T>::GetWidth() const
{
    return m_width;
}

template <typename T>
std::int32_t CCalcMIP<T>::GetBytesPerSample() const
{
    return static_cast<std::int32_t>(sizeof(T));
}

template <typename T>
bool CCalcMIP<T>::GetRange(std::uint32_t& largest, std::uint32_t& smallest) const
{
    if (!m_image)
        return false;
    // The caller's values are the starting point: 0 and 65535 with samples 0, 5, 9 become 9 and 5.
    // An image of zeros leaves smallest as it was.
    const std::size_t count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t sample = m_image[i];
        largest = std::max(largest, sample);
        if (sample != 0)
            smallest = std::min(smallest, sample);
    }
    return true;
}

template <typename T>
void* CCalcMIP<T>::FillNeutral(void* buffer, std::size_t count) const
{
    if (buffer)
        std::fill_n(static_cast<T*>(buffer), count, m_neutral);
    return buffer;
}

template <typename T>
void* CCalcMIP<T>::FillBackground(void* buffer, std::size_t count) const
{
    if (buffer)
        std::fill_n(static_cast<T*>(buffer), count, m_background);
    return buffer;
}

template <typename T>
void CCalcMIP<T>::FreeImage()
{
    // The direction settings stay behind; the null image is what makes AddSlice, CopyResult and
    // GetRange refuse.
    m_image.reset();
    m_width = 0;
    m_height = 0;
}

// The member definitions are visible only here, so another sample type needs its own instantiation
// and a matching ResizeLine overload.
template class CCalcMIP<unsigned char>;
template class CCalcMIP<unsigned short>;
