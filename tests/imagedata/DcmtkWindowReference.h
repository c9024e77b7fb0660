#pragma once
// The toolkit's command-line renderer as the oracle of a windowed display: a file's stored values
// as a frame the pipeline can take, dcm2pnm's 8-bit rendering of the same window, and the 8-bit
// output of a window/level stage seen through its palette.
#include "imagedata/WindowLevel.h"
#include "platform/base/BitmapInfo.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace ImageDataTests {

// One grey frame as the pipeline holds it: unsigned samples (signed ones moved up by 2^highBit)
// with the rescale values that give back the modality values.
struct StoredGreyFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t highBit = 15;
    std::int32_t photometric = 1;   // 1 MONOCHROME2, 0 MONOCHROME1
    double slope = 1;
    double intercept = 0;
    std::vector<std::uint16_t> values;
};

// Reads the first frame of a native 16-bit grey file; empty values when it is not one.
inline StoredGreyFrame ReadStoredGreyFrame(const std::string& path)
{
    StoredGreyFrame frame;
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return frame;
    DcmDataset* data = file.getDataset();
    Uint16 rows = 0, columns = 0, bits = 0, highBit = 0, representation = 0;
    data->findAndGetUint16(DCM_Rows, rows);
    data->findAndGetUint16(DCM_Columns, columns);
    data->findAndGetUint16(DCM_BitsAllocated, bits);
    data->findAndGetUint16(DCM_HighBit, highBit);
    data->findAndGetUint16(DCM_PixelRepresentation, representation);
    OFString photometric;
    data->findAndGetOFString(DCM_PhotometricInterpretation, photometric);
    Float64 slope = 1, intercept = 0;
    if (data->findAndGetFloat64(DCM_RescaleSlope, slope).bad())
        slope = 1;
    if (data->findAndGetFloat64(DCM_RescaleIntercept, intercept).bad())
        intercept = 0;
    const Uint16* pixels = nullptr;
    unsigned long count = 0;
    if (bits != 16 || data->findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() ||
        count < std::size_t{rows} * columns)
        return frame;
    frame.width = columns;
    frame.height = rows;
    frame.highBit = highBit;
    frame.photometric = photometric == "MONOCHROME1" ? 0 : 1;
    const std::uint32_t mask = (1u << (highBit + 1)) - 1;
    const std::uint32_t offset = representation != 0 ? 1u << highBit : 0;
    frame.slope = slope;
    frame.intercept = intercept - slope * offset;
    frame.values.resize(std::size_t{rows} * columns);
    for (std::size_t i = 0; i < frame.values.size(); ++i)
        frame.values[i] = static_cast<std::uint16_t>(((pixels[i] & mask) + offset) & mask);
    return frame;
}

// A folder of its own for one test, removed at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-dcm2pnm-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            m_path = made;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// dcm2pnm's 8-bit rendering with window (centre, width) of modality values, followed by the
// extra options (for example "+P" or "+Rr"); empty when the tool fails.
inline std::vector<std::uint8_t> RenderWithDcm2pnm(const std::string& path, double centre, double width,
                                                   const std::string& options, const ScratchFolder& folder,
                                                   int& outWidth, int& outHeight)
{
    outWidth = outHeight = 0;
    const std::filesystem::path out = folder.Path() / "rendered.pgm";
    std::ostringstream command;
    command.precision(17);
    command << "dcm2pnm -q +Ww " << centre << ' ' << width << ' ' << options << " '" << path << "' '"
            << out.string() << "'";
    if (std::system(command.str().c_str()) != 0)
        return {};
    std::ifstream in(out, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> outWidth >> outHeight >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255 || outWidth <= 0 || outHeight <= 0)
        return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!in)
        return {};
    return pixels;
}

// The 8-bit grey frame of a window/level stage as the renderer shows it: each sample's palette
// entry (grey maps have equal red, green and blue).
inline std::vector<std::uint8_t> SeenThroughPalette(const ImageData::FrameData& frame, const ImageData::FrameGeometry& format,
                                                    const BITMAPINFO256& info)
{
    std::vector<std::uint8_t> seen;
    if (!frame.IsValid() || format.bitsAllocated != 8 || format.samplesPerPixel != 1)
        return seen;
    for (std::uint32_t y = 0; y < format.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::uint64_t{format.rowStride} * y;
        for (std::uint32_t x = 0; x < format.width; ++x)
            seen.push_back(info.bmiColors[row[x]].rgbRed);
    }
    return seen;
}

// The largest difference between two renderings of equal size; 256 when the sizes differ.
inline int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
    return largest;
}

// A window on a stored image, and whether the stages map it before zooming.
struct WindowCase {
    double centre;
    double width;
    bool inverted;
    bool mappedBeforeZoom;
};

struct FileCase {
    const char* file;
    std::vector<WindowCase> windows;
};

// Windows of two real images that exercise both window/level stages: narrow ones mapped before
// zooming, wide ones after, centres outside the data, inverted displays.
inline std::vector<FileCase> ReferenceWindows()
{
    return {
        {"CT_small.dcm",
         {
             {40, 80, false, true},       // narrow: mapped before zooming
             {40, 400, false, false},     // wide: after
             {-600, 1500, false, false},
             {3000, 200, false, true},    // centre above the data
             {-3000, 100, false, true},   // centre below the data
             {40, 400, true, false},
             {40, 80, true, true},
         }},
        {"MR_small.dcm",
         {
             {600, 1600, false, false},
             {600, 100, false, true},
             {9000, 2000, false, false},
             {-1000, 300, false, false},   // stored width 300: after zooming
             {600, 1600, true, false},
             {1000, 50, true, true},
         }},
    };
}

}
