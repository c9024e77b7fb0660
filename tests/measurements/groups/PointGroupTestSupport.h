#pragma once
// What the point-group tests share: a measurement that only holds groups, the converters of a
// UTF-8 object, stacks of pydicom's CT_small.dcm imported into open studies (each copy one slice
// further along z), and the section answers of a stand-in volume.
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/Image.h"
#include "studies/CDICOMServices.h"
#include "tests/studies/ImportTestSupport.h"
#include "workspace/segments/ISection.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace grouptest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

inline const std::string kRoot = "1.2.826.0.1.3680043.10.543.176.";

// A measurement with no geometry of its own: it owns groups and a binding, nothing more, and
// belongs to the owner study when one is given.
class GroupOwner : public CMeasurement {
public:
    explicit GroupOwner(std::int32_t type = 1, utility::intrusive_ptr<Study_C> owner = nullptr)
        : CMeasurement(std::move(owner), type)
    {
    }
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override { copy = new GroupOwner(*this); }
    void OnViewUpdated(CBaseView*, std::int32_t) override {}
    bool ComputeLabelPosition(const RECT&, std::int32_t, std::int32_t, CBaseView*, zolib::Point2&,
                              std::int32_t) override
    {
        return false;
    }
    bool PlaceLabel(const RECT&, CBaseView*, zolib::Point2&) override { return false; }
    std::int32_t HitTestPoint(POINT, CBaseView*, std::int32_t) override { return -1; }
    bool GetLabelPoint(std::int32_t&, std::int32_t&) override { return false; }
};

// The converters of an object whose character set is UTF-8.
struct Converters {
    Converters() { writer.SetCharacterSet("ISO_IR 192", true); }
    dcmcs::ConvertUTF16xToIR<wchar_t> writer;
    dcmcs::ConvertIRToUTF16x<wchar_t> reader{"ISO_IR 192"};
};

inline DcmTagKey Own(std::uint16_t offset)
{
    return measurements::OwnElement(DcmTagKey(0x7EFF, 0x10), offset);
}

inline std::string Text(DcmItem& item, const DcmTagKey& key)
{
    return measurements::ReadElementText(item, key).value_or("(missing)");
}

inline std::vector<double> Numbers(DcmItem& item, const DcmTagKey& key)
{
    std::vector<double> values;
    (void)measurements::ReadElementNumbers(item, key, values);
    return values;
}

// Open studies made of copies of CT_small, imported the way the viewer imports objects.
class StackFixture : public importtest::ImportFixture {
protected:
    // `count` copies in one series of one study, slice i at z + 2 i mm; their images in series
    // order. SOP instance UIDs are "<sopRoot>.<i + 1>", the series UID when no root is given.
    std::vector<ImagePtr> OpenStack(const std::string& studyUid, const std::string& seriesUid, int count,
                                    std::string sopRoot = {})
    {
        if (sopRoot.empty())
            sopRoot = seriesUid;
        std::vector<std::string> sopUids;
        for (int i = 0; i < count; ++i) {
            DcmFileFormat file;
            const OFCondition loaded = file.loadFile((studytest::kPydicom + "CT_small.dcm").c_str());
            EXPECT_TRUE(loaded.good()) << loaded.text();
            if (loaded.bad())
                return {};
            DcmDataset& data = *file.getDataset();
            const std::string sopUid = sopRoot + "." + std::to_string(i + 1);
            const std::string position = "-158.135803\\-179.035797\\" + std::to_string(-75.699997 + 2.0 * i);
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(i + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            const std::string path = raw.File(sopUid + ".dcm");
            EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
            if (!Store(path))
                return {};
            sopUids.push_back(sopUid);
        }
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(studyUid, sopUids, nullptr);
        std::vector<ImagePtr> images;
        for (const ImagePtr& image : ImagesOf(studyUid))
            if (image->GetIdentifyingKey().uid.rfind(sopRoot + ".", 0) == 0)
                images.push_back(image);
        EXPECT_EQ(images.size(), static_cast<std::size_t>(count));
        return images;
    }

    // The series object an image of the open studies belongs to.
    static utility::intrusive_ptr<odm::SeriesBase_C> SeriesOf(const ImagePtr& image)
    {
        return image ? utility::downcast<odm::SeriesBase_C>(image->GetSeries()) : nullptr;
    }

    utility::intrusive_ptr<GroupOwner> owner{new GroupOwner()};
    CMeasurement& measurement = *owner;
    Converters converters;
};

// A section of a stand-in volume: only its plane is read; the stand-in answers the rest for it.
class TestSection final : public ISection {
public:
    bool Calculate(std::int32_t, double, const zolib::Point3*, const zolib::Point3*) override { return true; }
    zolib::Plane GetPlane() const override { return plane; }

    zolib::Plane plane;
};

class VolumeSections : public measurements::SectionStandIn {
public:
    ISection* GetSectionOfView(CBaseView& view) override { return &view == sectionView ? &token : nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSourceSeries(const ISection& section) override
    {
        return &section == &token ? series : nullptr;
    }
    bool GetSectionSize(const ISection&, std::int32_t& w, std::int32_t& h) override
    {
        w = width;
        h = height;
        return true;
    }
    bool GetSectionPixelSpacing(const ISection&, double& x, double& y) override
    {
        x = spacingX;
        y = spacingY;
        return true;
    }
    std::int32_t GetSliceCount(const ISection&) override { return static_cast<std::int32_t>(slices.size()); }
    ImagePtr GetSlice(const ISection&, std::int32_t index) override
    {
        return index >= 0 && index < static_cast<std::int32_t>(slices.size()) ? slices[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    }

    // The section, showing the plane given.
    const ISection& Section(const zolib::Plane& plane)
    {
        token.plane = plane;
        return token;
    }

    TestSection token;
    // The view that shows the section; none unless a test says.
    CBaseView* sectionView = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    std::vector<ImagePtr> slices;
    std::int32_t width = 256;
    std::int32_t height = 192;
    double spacingX = 0.75;
    double spacingY = 0.5;
};

}
