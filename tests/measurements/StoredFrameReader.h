#pragma once
// A test oracle: the stored values of a file's first frame as DCMTK reads them, without the modality
// transform, and the file's rescale, for comparing the statistics the measurements compute.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace storedframetest {

// The stored values of a file's first frame as DCMTK reads them, without the modality transform,
// with the file's rescale.
struct StoredFrame {
    std::vector<double> values;
    int width = 0;
    int height = 0;
    double slope = 1;
    double intercept = 0;
};

inline StoredFrame ReadStoredFrame(const std::string& path)
{
    StoredFrame frame;
    DicomImage image(path.c_str(), CIF_IgnoreModalityTransformation);
    EXPECT_EQ(image.getStatus(), EIS_Normal) << path;
    const DiPixel* pixels = image.getInterData();
    if (pixels == nullptr) {
        ADD_FAILURE() << "no pixel data in " << path;
        return frame;
    }
    frame.width = static_cast<int>(image.getWidth());
    frame.height = static_cast<int>(image.getHeight());
    const std::size_t count = std::size_t(frame.width) * std::size_t(frame.height);
    frame.values.resize(count);
    const void* data = pixels->getData();
    for (std::size_t i = 0; i < count; ++i) {
        switch (pixels->getRepresentation()) {
        case EPR_Sint16:
            frame.values[i] = static_cast<const Sint16*>(data)[i];
            break;
        case EPR_Uint16:
            frame.values[i] = static_cast<const Uint16*>(data)[i];
            break;
        case EPR_Sint8:
            frame.values[i] = static_cast<const Sint8*>(data)[i];
            break;
        case EPR_Uint8:
            frame.values[i] = static_cast<const Uint8*>(data)[i];
            break;
        case EPR_Sint32:
            frame.values[i] = static_cast<const Sint32*>(data)[i];
            break;
        case EPR_Uint32:
            frame.values[i] = static_cast<const Uint32*>(data)[i];
            break;
        }
    }
    DcmFileFormat file;
    EXPECT_TRUE(file.loadFile(path.c_str()).good());
    Float64 value = 0;
    if (file.getDataset()->findAndGetFloat64(DCM_RescaleSlope, value).good())
        frame.slope = value;
    if (file.getDataset()->findAndGetFloat64(DCM_RescaleIntercept, value).good())
        frame.intercept = value;
    return frame;
}

}
