#pragma once
// The scene of the three-dimensional line tests: the line scene's mapped image view and main frame
// (hit tolerance 4.8 pixels), with copies of pydicom's CT_small made with DCMTK and imported before
// the main frame is made:
// - `stack`: five parallel slices 5 mm apart along CT_small's normal (offsets 0, 5, 10, 15 and 20
//   mm from CT_small's own position), one series, with `localizer` (a LOCALIZER image type, offset
//   40 mm) and `tilted` (turned 10 degrees about the row direction, offset 60 mm) in that series too;
// - `offSeries`: a series of its own with `nearCopy` 10.004 mm and `farCopy` 15.02 mm from
//   CT_small's position, so that a point on the stack's slice 2 or 3 plane lies 0.004 mm from the
//   one and 0.02 mm from the other with no image of that series nearer;
// - `apCopy`: View Position "AP", `paCopy`: View Position "PA", each a series of its own. A
//   trailing blank cannot reach a view position through a file (DICOM pads code strings with
//   blanks and readers drop them); a test sets such a text on the image itself.
// CT_small is 128 x 128 pixels of 0.661468 mm; its rows run along patient +x and its columns along
// +y, its normal is +z (DICOM's patient space as the files hold it).
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/line/LineScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace lines3dtest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SliceEdit = std::function<void(DcmDataset&)>;

inline constexpr double kSliceGap = 5.0;
inline constexpr int kStackSlices = 5;
// CT_small's Image Position (Patient).
inline constexpr double kCtSmallX = -158.135803;
inline constexpr double kCtSmallY = -179.035797;
inline constexpr double kCtSmallZ = -75.699997;
inline constexpr double kCtSmallSpacing = 0.661468;

// The DS text of a number with enough digits for a thousandth of a millimetre.
inline std::string DecimalText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// The copy moves `offset` millimetres along CT_small's normal.
inline SliceEdit ShiftedAlongNormal(double offset)
{
    return [offset](DcmDataset& data) {
        const std::string position =
            DecimalText(kCtSmallX) + "\\" + DecimalText(kCtSmallY) + "\\" + DecimalText(kCtSmallZ + offset);
        data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
        data.putAndInsertString(DCM_SliceLocation, DecimalText(kCtSmallZ + offset).c_str());
    };
}

// Both edits, in order.
inline SliceEdit Then(SliceEdit first, SliceEdit second)
{
    return [first = std::move(first), second = std::move(second)](DcmDataset& data) {
        first(data);
        second(data);
    };
}

inline SliceEdit TiltedAboutRows(double degrees)
{
    return [degrees](DcmDataset& data) {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        const std::string orientation =
            "1\\0\\0\\0\\" + DecimalText(std::cos(radians)) + "\\" + DecimalText(std::sin(radians));
        data.putAndInsertString(DCM_ImageOrientationPatient, orientation.c_str());
    };
}

inline SliceEdit WithViewPosition(std::string text)
{
    return [text = std::move(text)](DcmDataset& data) { data.putAndInsertString(DCM_ViewPosition, text.c_str()); };
}

inline SliceEdit AsLocalizer()
{
    return [](DcmDataset& data) { data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\LOCALIZER"); };
}

class SliceStackScene : public linetest::LineScene {
protected:
    void ImportBeforeMainFrame() override
    {
        std::vector<SliceEdit> stackEdits;
        for (int k = 0; k < kStackSlices; ++k)
            stackEdits.push_back(ShiftedAlongNormal(kSliceGap * k));
        stackEdits.push_back(Then(ShiftedAlongNormal(40.0), AsLocalizer()));
        stackEdits.push_back(Then(ShiftedAlongNormal(60.0), TiltedAboutRows(10.0)));
        std::vector<ImagePtr> images = ImportSeries(stackEdits);
        ASSERT_EQ(images.size(), stackEdits.size());
        stack.assign(images.begin(), images.begin() + kStackSlices);
        localizer = images[kStackSlices];
        tilted = images[kStackSlices + 1];
        ASSERT_TRUE(localizer->IsLocalizer());

        images = ImportSeries({ShiftedAlongNormal(10.004), ShiftedAlongNormal(15.02)});
        ASSERT_EQ(images.size(), 2u);
        nearCopy = images[0];
        farCopy = images[1];

        images = ImportSeries({WithViewPosition("AP")});
        ASSERT_EQ(images.size(), 1u);
        apCopy = images[0];
        images = ImportSeries({WithViewPosition("PA")});
        ASSERT_EQ(images.size(), 1u);
        paCopy = images[0];
        ImportMoreBeforeMainFrame();
    }

    // What a test imports beyond the scene's series, before the main frame is made.
    virtual void ImportMoreBeforeMainFrame() {}

    // Copies of CT_small in one new series of CT_small's study, edit k made to copy k; their images
    // in the order of the edits (empty when a step failed).
    std::vector<ImagePtr> ImportSeries(const std::vector<SliceEdit>& edits)
    {
        char uid[100];
        const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        std::vector<std::string> uids;
        std::string studyUid;
        for (std::size_t k = 0; k < edits.size(); ++k) {
            DcmFileFormat file;
            if (file.loadFile(imageviewtest::PydicomFile("CT_small.dcm").c_str()).bad())
                return {};
            DcmDataset& data = *file.getDataset();
            const std::string instance = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
            data.putAndInsertString(DCM_SOPInstanceUID, instance.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, instance.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            edits[k](data);
            const std::string path = raw.File("slice-" + instance + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                return {};
            const auto object = raw.Add(path);
            if (!object)
                return {};
            uids.push_back(instance);
            studyUid = object->GetStudyInstanceUID();
        }
        const std::vector<ImagePtr> loaded = Load(studyUid, uids);
        std::vector<ImagePtr> images;
        for (const std::string& instance : uids) {
            const auto found = std::find_if(loaded.begin(), loaded.end(), [&](const ImagePtr& image) {
                return image->GetDicomObject()->GetSOPInstanceUID() == instance;
            });
            if (found == loaded.end())
                return {};
            images.push_back(*found);
        }
        return images;
    }

    // The view shows the image (at frame 0), as a step through its series would.
    void ShowImage(const ImagePtr& shown) { lineView->Show(shown, 0); }

    // The client point of a patient point on the image the view shows now.
    POINT ClientOfPatient(const zolib::Point3& point)
    {
        const ImagePlaneGeometry* geometry = lineView->GetImagePlaneGeometry();
        EXPECT_NE(geometry, nullptr);
        if (geometry == nullptr)
            return POINT{-1, -1};
        return ClientOf(geometry->PatientToImage(point));
    }

    std::vector<ImagePtr> stack;
    ImagePtr localizer;
    ImagePtr tilted;
    ImagePtr nearCopy;
    ImagePtr farCopy;
    ImagePtr apCopy;
    ImagePtr paCopy;
};

}
