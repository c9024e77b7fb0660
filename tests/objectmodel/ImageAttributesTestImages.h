#pragma once
// Images for the attribute and display-data tests: a test image over a stored object of a given
// SOP class, series of a given modality, and native frame sources whose samples the test knows.
#include "core/events/intrusive_ptr.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "objectmodel/Series.h"
#include "tests/imagedata/FakeDicomObject.h"
#include "tests/objectmodel/NativeDicomSource.h"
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

using qvtest::MakeSource;
using qvtest::SourceShape;

}
