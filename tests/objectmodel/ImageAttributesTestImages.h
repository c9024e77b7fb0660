#pragma once
// Images for the attribute and display-data tests: a test image over a stored object of a given
// SOP class, series of a given modality, and native frame sources whose samples the test knows.
#include "core/events/intrusive_ptr.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "objectmodel/Series.h"
#include "tests/imagedata/FakeDicomObject.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/TestImage.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace imageattributestest {

inline constexpr const char* kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";
inline constexpr const char* kBreastTomosynthesis = "1.2.840.10008.5.1.4.1.1.13.1.3";
inline constexpr const char* kDigitalMammography = "1.2.840.10008.5.1.4.1.1.1.2";

// A stored object that knows its SOP class from its data set, as a stored object of the local
// store knows it from its record.
class ClassifiedObject : public objectmodeltest::FakeDicomObject {
public:
    explicit ClassifiedObject(DcmDataset& data) : FakeDicomObject(data) {}
    std::string GetSOPClassUID() override
    {
        OFString text;
        return Data().findAndGetOFString(DCM_SOPClassUID, text).good() ? std::string(text.c_str()) : std::string();
    }
};

// An image whose stored object holds only its SOP class and instance.
inline utility::intrusive_ptr<qvtest::TestImage> MakeImage(const std::string& sopClass = "1.2.840.10008.5.1.4.1.1.7",
                                                           utility::intrusive_ptr<odm::Series> series = nullptr)
{
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, sopClass.c_str());
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.1");
    utility::intrusive_ptr<LocalStudies::IDicomObject> object(new ClassifiedObject(data));
    return qvtest::TestImage::Make(object, std::move(series));
}

inline utility::intrusive_ptr<odm::Series> MakeSeries(const std::string& modality)
{
    utility::intrusive_ptr<odm::Series> series(new odm::Series());
    series->SetModality(modality);
    return series;
}

// How a native frame source is made.
struct SourceShape {
    std::int32_t columns = 3;
    std::int32_t rows = 3;
    std::int32_t bitsAllocated = 16;
    std::int32_t bitsStored = 16;
    std::int32_t samplesPerPixel = 1;
    std::int32_t pixelRepresentation = 0;
    std::int32_t frameCount = 1;
    std::int32_t encodingKind = 0;
    double slope = 1.0;
    double intercept = 0.0;
};

// A source over frames stored back to back, each frame's samples row after row (little-endian).
inline utility::intrusive_ptr<ImageData::DICOM> MakeSource(const SourceShape& shape,
                                                           const std::vector<std::uint16_t>& samples = {})
{
    const std::int32_t bytes = shape.bitsAllocated / 8;
    const std::size_t frameBytes =
        static_cast<std::size_t>(shape.columns) * shape.rows * shape.samplesPerPixel * bytes;
    std::vector<std::uint8_t> file(frameBytes * static_cast<std::size_t>(shape.frameCount));
    for (std::size_t i = 0; i < samples.size() && i * bytes < file.size(); ++i)
        std::memcpy(&file[i * bytes], &samples[i], static_cast<std::size_t>(bytes));

    ImageData::DicomPixelDescription description;
    description.columns = shape.columns;
    description.rows = shape.rows;
    description.rowStride = shape.columns * shape.samplesPerPixel * bytes;
    description.samplesPerPixel = shape.samplesPerPixel;
    description.bitsAllocatedRounded = shape.bitsAllocated;
    description.bitsAllocated = shape.bitsAllocated;
    description.bitsStored = shape.bitsStored;
    description.highBit = shape.bitsStored - 1;
    description.photometric = shape.samplesPerPixel == 3 ? 2 : 1;
    description.pixelRepresentation = shape.pixelRepresentation;
    description.frameCount = shape.frameCount;
    description.encodingKind = shape.encodingKind;
    description.rescaleSlope = shape.slope;
    description.rescaleIntercept = shape.intercept;
    std::vector<ImageData::DicomFrameTableEntry> table;
    for (std::int32_t frame = 0; frame < shape.frameCount; ++frame)
        table.push_back({frame * frameBytes, static_cast<std::uint32_t>(frameBytes)});
    if (shape.encodingKind == 4 || shape.encodingKind == 6)
        table.resize(1);
    return ImageData::DICOM::Create(new qvtest::FakeDicomObject(std::move(file)), nullptr, description, table.data(),
                                    table.size(), nullptr, false);
}

}
