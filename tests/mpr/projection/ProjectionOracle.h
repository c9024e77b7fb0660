#pragma once
// What the rotating projection's images of the CT fixture must hold, worked out from the files:
// at 0 degrees each slice's row is the maxima of its columns, at 90 degrees the maxima of its
// rows, placed into the output width as the kernels place a line.
#include "tests/mpr/CtVolumeFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace mprtest {

// The accumulators of the directions 0 and 90 degrees in the job's order.
inline constexpr int kDirection0 = 0;
inline constexpr int kDirection90 = 18;

// The samples of one file, row by row, read with DCMTK, in the unsigned form in which the program
// lends a slice: signed samples moved up by 32768.
inline std::vector<std::uint16_t> ReadSamples(const std::string& path)
{
    DcmFileFormat file;
    const Uint16* pixels = nullptr;
    unsigned long count = 0;
    Uint16 representation = 0;
    if (file.loadFile(path.c_str()).bad() ||
        file.getDataset()->findAndGetUint16Array(DCM_PixelData, pixels, &count).bad()) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    file.getDataset()->findAndGetUint16(DCM_PixelRepresentation, representation);
    std::vector<std::uint16_t> samples(pixels, pixels + count);
    if (representation != 0) {
        for (std::uint16_t& sample : samples)
            sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(sample) + 32768);
    }
    return samples;
}

// The row as the kernels place a line of `line.size()` samples into `width` columns over
// `background`: centred, the odd sample of background on the right.
inline std::vector<std::uint16_t> PlacedRow(const std::vector<std::uint16_t>& line, int width, std::uint16_t background)
{
    std::vector<std::uint16_t> row(static_cast<std::size_t>(width), background);
    const int offset = (width - static_cast<int>(line.size())) / 2;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const int column = offset + i;
        if (column >= 0 && column < width)
            row[static_cast<std::size_t>(column)] = line[static_cast<std::size_t>(i)];
    }
    return row;
}

inline std::vector<std::uint16_t> RowOf(const std::vector<std::uint16_t>& frame, int width, int row)
{
    const auto first = frame.begin() + static_cast<std::ptrdiff_t>(row) * width;
    return {first, first + width};
}

// The CT fixture's slices in the program's stack order, and the rows its images of 0 and 90
// degrees hold for each slice.
struct CtProjectionOracle {
    std::vector<std::vector<std::uint16_t>> slices;
    std::uint16_t smallest = 0; // of the middle slice: the background
    std::uint16_t largest = 0;
    std::vector<std::vector<std::uint16_t>> rowsAt0;
    std::vector<std::vector<std::uint16_t>> rowsAt90;
};

inline CtProjectionOracle MakeCtProjectionOracle(const std::vector<std::string>& ctPaths, int outputWidth)
{
    CtProjectionOracle oracle;
    // The slices by ascending constant term of their plane, the program's stack order: its
    // normal is +z, so by descending z, the last file first.
    for (auto path = ctPaths.rbegin(); path != ctPaths.rend(); ++path)
        oracle.slices.push_back(ReadSamples(*path));
    if (oracle.slices.empty())
        return oracle;
    const std::vector<std::uint16_t>& middle = oracle.slices[oracle.slices.size() / 2];
    oracle.smallest = *std::min_element(middle.begin(), middle.end());
    oracle.largest = *std::max_element(middle.begin(), middle.end());
    for (const std::vector<std::uint16_t>& slice : oracle.slices) {
        std::vector<std::uint16_t> columnMaxima(kCtSize, 0);
        std::vector<std::uint16_t> rowMaxima(kCtSize, 0);
        for (int row = 0; row < kCtSize; ++row) {
            for (int column = 0; column < kCtSize; ++column) {
                const std::uint16_t sample = slice[static_cast<std::size_t>(row) * kCtSize + column];
                columnMaxima[static_cast<std::size_t>(column)] =
                    std::max(columnMaxima[static_cast<std::size_t>(column)], sample);
                rowMaxima[static_cast<std::size_t>(row)] = std::max(rowMaxima[static_cast<std::size_t>(row)], sample);
            }
        }
        oracle.rowsAt0.push_back(PlacedRow(columnMaxima, outputWidth, oracle.smallest));
        oracle.rowsAt90.push_back(PlacedRow(rowMaxima, outputWidth, oracle.smallest));
    }
    return oracle;
}

}
