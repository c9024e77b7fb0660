// A study's stored annotations through a DICOM file: six measurements (one of a kind this program
// does not know) and an interval, drawn on pydicom's CT_small.dcm and MR_small.dcm open in one
// study, each written by its own writer into the "ANNOTATIONS" item of a Raw Data Storage object
// in UTF-8, saved and loaded with DCMTK and read into a new store, once with the images open and
// once with them closed.
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementAngle.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementRectangle.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/CDICOMServices.h"
#include "tests/CommandOutput.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/annotations/AnnotationsScene.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace annotations_file_tests {

using annotationstest::Held;
using annotationstest::ItemBytes;
using annotationstest::kRoot;
using annotationstest::MeasurementPtr;
using importtest::ImagePtr;

const std::string kCtSample = "CT_small.dcm";
const std::string kMrSample = "MR_small.dcm";

// What a measurement was when it was written, kept apart from it so that it can be compared
// with what is read after the measurement and its images are gone.
struct Written {
    std::string what;
    std::int32_t type = 0;
    const std::type_info* made = nullptr;
    std::wstring uid;
    std::string sopUid;                // of the image its group lies on
    std::vector<zolib::Point2> points; // as fractions of the image
    std::wstring label;
    bool placed = false; // the label has a place on the image
    zolib::Point2 labelOffset;
    COLORREF colour = 0;
    LOGFONTW font{};
    std::array<bool, CMeasurementSettings::kSwitchCount> switches{};
    bool locked = false;
    bool calibrated = false;
    double spacingX = 0;
    double spacingY = 0;
};

std::string TextOf(DcmItem& item, const DcmTagKey& key)
{
    OFString value;
    return item.findAndGetOFStringArray(key, value).good() ? std::string(value.c_str()) : std::string();
}

// The object's sequence of stored measurements as dcmdump prints it, every value in full.
std::string DumpOfSequence(const std::string& path)
{
    return qvtest::CommandOutput("dcmdump -q +L +P 7eff,1021 " + presentationstatetest::Quoted(path) + " 2>&1");
}

class AnnotationsFile : public importtest::ImportFixture {
protected:
    void SetUp() override
    {
        annotationstest::RegisterStoredKinds();
        writer.SetCharacterSet("ISO_IR 192", true);
    }

    // CT_small as it is and MR_small moved into CT_small's study, both opened.
    void OpenImages()
    {
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile((studytest::kPydicom + kCtSample).c_str()).good());
        studyUid = TextOf(*file.getDataset(), DCM_StudyInstanceUID);
        ctSop = TextOf(*file.getDataset(), DCM_SOPInstanceUID);
        ASSERT_TRUE(file.loadFile((studytest::kPydicom + kMrSample).c_str()).good());
        mrSop = TextOf(*file.getDataset(), DCM_SOPInstanceUID);

        studytest::CopySpec ctCopy;
        ctCopy.sample = kCtSample;
        ASSERT_TRUE(store.Add(ctCopy));
        studytest::CopySpec mrCopy;
        mrCopy.sample = kMrSample;
        mrCopy.studyUid = studyUid;
        mrCopy.patientID = "1CT1";
        ASSERT_TRUE(store.Add(mrCopy));
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(studyUid, {ctSop, mrSop}, nullptr);
        for (const ImagePtr& image : ImagesOf(studyUid)) {
            if (image->GetIdentifyingKey().uid == ctSop)
                ct = image;
            else if (image->GetIdentifyingKey().uid == mrSop)
                mr = image;
        }
        ASSERT_TRUE(ct);
        ASSERT_TRUE(mr);
    }

    // The points, as fractions of the image, into the measurement's first group, which is made
    // when it has none.
    static void PutPoints(CMeasurement& measurement, const ImagePtr& image, const std::vector<zolib::Point2>& points)
    {
        ImagePlaneGeometry geometry;
        ASSERT_TRUE(image->CopyPlaneGeometry(geometry) && geometry.IsValid());
        CMeasurementPointGroup* group = measurement.GetGroup(0);
        if (group == nullptr) {
            ASSERT_EQ(measurement.AddGroup(std::make_unique<CMeasurementPointGroup>(0)), 0);
            group = measurement.GetGroup(0);
        }
        group->ClearPoints();
        for (std::size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ(group->AttachToImage(geometry.ImageToPatient(points[i]), image, 0, measurement),
                      static_cast<int>(i + 1));
    }

    // One measurement drawn and dressed; its record.
    Written Draw(const std::string& what, CMeasurement& measurement, const ImagePtr& image,
                 const std::vector<zolib::Point2>& points, const std::wstring& label, COLORREF colour)
    {
        Written written;
        written.what = what;
        PutPoints(measurement, image, points);
        measurement.SetLabelText(label);
        measurement.SetColor(colour);
        written.type = measurement.GetType();
        written.made = &typeid(measurement);
        written.uid = measurement.GetUID();
        written.sopUid = image->GetIdentifyingKey().uid;
        written.points = points;
        written.label = label;
        written.colour = colour;
        return written;
    }

    // The last steps of a record, once the measurement is as it will be written.
    static void Complete(Written& written, CMeasurement& measurement)
    {
        written.font = measurement.GetSettings().GetFont();
        written.switches = measurement.GetSettings().GetSwitches();
        written.locked = measurement.IsLocked();
        written.calibrated = measurement.GetOwnCalibration(written.spacingX, written.spacingY);
    }

    // The label's place on the image, as an offset from its anchor.
    static void PlaceLabel(Written& written, CMeasurement& measurement, const ImagePtr& image, zolib::Point2 offset)
    {
        CMeasurementText* label = measurement.GetGroup(0)->GetMainLabel();
        ASSERT_NE(label, nullptr);
        LabelImageKey key;
        key.image = image;
        LabelPosition position;
        position.hasOffset = true;
        position.offset = offset;
        label->GetImagePositions()[key] = position;
        written.placed = true;
        written.labelOffset = offset;
    }

    // The item the measurement's writer gives.
    std::unique_ptr<DcmItem> ItemOf(CMeasurement& measurement)
    {
        std::unique_ptr<DcmItem> item;
        EXPECT_EQ(measurement.SaveToItem(item, writer), 0);
        EXPECT_NE(item, nullptr);
        return item;
    }

    // The six measurements and the interval on the open images, written into a Raw Data object
    // at the path, in the order rectangle, distance, interval, angle, text, area, unknown kind;
    // the records of the six.
    std::vector<Written> WriteObject(const std::string& path)
    {
        std::vector<Written> written;
        std::vector<std::unique_ptr<DcmItem>> items;
        LOGFONTW font{};
        font.lfHeight = -15;
        font.lfWeight = FW_BOLD;
        font.lfItalic = 1;
        const std::u16string face = u"DejaVu Sans";
        std::copy(face.begin(), face.end(), font.lfFaceName);

        MeasurementPtr rectangle(new CMeasurementRectangle(nullptr));
        written.push_back(Draw("rectangle", *rectangle, ct, {{0.25, 0.3125}, {0.625, 0.5}}, L"Box", RGB(255, 0, 0)));
        PlaceLabel(written.back(), *rectangle, ct, {0.125, -0.0625});
        rectangle->SetValueShown(CMeasurementSettings::kShowMean, false);
        rectangle->SetValueShown(CMeasurementSettings::kShowDev, false);
        rectangle->Lock();
        Complete(written.back(), *rectangle);
        items.push_back(ItemOf(*rectangle));

        MeasurementPtr distance(new CMeasurementDistance(nullptr));
        written.push_back(Draw("distance", *distance, ct, {{0.1, 0.2}, {0.8, 0.7}}, L"", RGB(0, 255, 0)));
        distance->SetOwnCalibration(0.5, 0.25, nullptr, 0);
        distance->SetLabelFont(font);
        Complete(written.back(), *distance);
        items.push_back(ItemOf(*distance));

        measurementtest::TestMeasurementKind interval(frames::INTERVAL);
        PutPoints(interval, ct, {{0.5, 0.5}, {0.75, 0.5}});
        items.push_back(ItemOf(interval));

        MeasurementPtr angle(new CMeasurementAngle(nullptr));
        written.push_back(
            Draw("angle", *angle, mr, {{0.2, 0.6}, {0.5, 0.4}, {0.8, 0.6}}, L"Winkel \u03B1", RGB(0, 0, 255)));
        angle->Lock();
        Complete(written.back(), *angle);
        items.push_back(ItemOf(*angle));

        MeasurementPtr text(new CMeasurementAnnotation(nullptr));
        written.push_back(Draw("text", *text, mr, {{0.40625, 0.3}},
                               L"\u039A\u03B1\u03C1\u03B4\u03B9\u03AC \u0394\u03BF\u03BA\u03B9\u03BC\u03AE",
                               RGB(255, 255, 0)));
        PlaceLabel(written.back(), *text, mr, {-0.25, 0.1875});
        text->SetLabelFont(font);
        Complete(written.back(), *text);
        items.push_back(ItemOf(*text));

        MeasurementPtr area(new CMeasurementDensityArea(nullptr));
        written.push_back(Draw("area", *area, ct, {{0.3, 0.3}, {0.6, 0.3}, {0.6, 0.45}, {0.45, 0.6}, {0.3, 0.6}},
                               L"Leber", RGB(0, 255, 255)));
        area->SetValueShown(CMeasurementSettings::kShowPerimeter, false);
        Complete(written.back(), *area);
        items.push_back(ItemOf(*area));

        // A kind of a later version of the program: its writer's item under a name this one does
        // not know, with an element this one does not know either.
        measurementtest::TestMeasurementKind future(frames::DISTANCE);
        written.push_back(
            Draw("unknown kind", future, mr, {{0.15, 0.85}, {0.35, 0.65}}, L"sp\u00E4ter", RGB(128, 0, 128)));
        Complete(written.back(), future);
        written.back().type = frames::UNKNOWN;
        written.back().made = &typeid(CMeasurementUnknown);
        items.push_back(ItemOf(future));
        if (items.back()) {
            DcmItem& item = *items.back();
            const DcmTagKey block(0x7EFF, 0x0010);
            EXPECT_TRUE(measurements::PutOwnString(item, block, annotationstest::kTypeOffset, EVR_LT, "FUTURE_KIND"));
            EXPECT_TRUE(measurements::PutOwnDoubles(item, block, 0x45, {1.5, -2.25, 1e-300}));
        }

        annotationstest::SaveAnnotationsObject(path, kRoot + "10", "900", items);
        return written;
    }

    // The measurement as it was written; on its image when that is open, else only naming it.
    static void ExpectAsWritten(CMeasurement& read, const Written& written, const ImagePtr& image)
    {
        SCOPED_TRACE(written.what);
        EXPECT_EQ(read.GetType(), written.type);
        EXPECT_EQ(typeid(read), *written.made);
        EXPECT_EQ(read.GetUID(), written.uid);
        EXPECT_TRUE(read.IsLoaded());
        EXPECT_EQ(read.GetLinkState(), image ? kMeasurementLinked : kMeasurementNotLinked);
        ASSERT_EQ(read.GetGroupCount(), 1);
        const CMeasurementPointGroup& group = *read.GetGroup(0);
        EXPECT_EQ(group.GetSopInstanceUID(0), written.sopUid);
        EXPECT_EQ(read.GetGroupImage(0), image);
        ImagePlaneGeometry geometry;
        if (image) {
            ASSERT_TRUE(image->CopyPlaneGeometry(geometry) && geometry.IsValid());
        }
        ASSERT_EQ(group.GetPointCount(), static_cast<int>(written.points.size()));
        for (int k = 0; k < group.GetPointCount(); ++k) {
            SCOPED_TRACE(k);
            // Stored in single precision as fractions of the image; a linked group holds them in
            // patient coordinates.
            const zolib::Point2 point = image ? geometry.PatientToImage(group.GetPoint(k))
                                              : zolib::Point2{group.GetPoint(k).x, group.GetPoint(k).y};
            EXPECT_NEAR(point.x, static_cast<float>(written.points[k].x), 1e-6);
            EXPECT_NEAR(point.y, static_cast<float>(written.points[k].y), 1e-6);
        }
        const CMeasurementText* label = group.GetMainLabel();
        EXPECT_EQ(label != nullptr ? label->GetText() : std::wstring(), written.label);
        if (written.placed) {
            ASSERT_NE(label, nullptr);
            ASSERT_EQ(label->GetImagePositions().size(), 1u);
            const auto& [key, position] = *label->GetImagePositions().begin();
            EXPECT_EQ(key.image, image);
            if (!image) {
                EXPECT_EQ(key.sopInstanceUid, written.sopUid);
            }
            EXPECT_TRUE(position.hasOffset);
            EXPECT_EQ(position.offset.x, static_cast<float>(written.labelOffset.x));
            EXPECT_EQ(position.offset.y, static_cast<float>(written.labelOffset.y));
        } else if (label != nullptr) {
            EXPECT_TRUE(label->GetImagePositions().empty());
        }
        EXPECT_EQ(read.GetSettings().GetColor(), written.colour);
        EXPECT_EQ(std::memcmp(&read.GetSettings().GetFont(), &written.font, sizeof written.font), 0);
        EXPECT_EQ(read.GetSettings().GetSwitches(), written.switches);
        EXPECT_EQ(read.IsLocked(), written.locked);
        double x = 0;
        double y = 0;
        EXPECT_EQ(read.GetOwnCalibration(x, y), written.calibrated);
        EXPECT_EQ(x, written.spacingX);
        EXPECT_EQ(y, written.spacingY);
    }

    // Each measurement writes the item it was read from, byte for byte, and all of them in a new
    // "ANNOTATIONS" item dump as the object's items but the interval.
    void ExpectWrittenBackUnchanged(const std::vector<MeasurementPtr>& held, DcmFileFormat& file,
                                    const std::string& name)
    {
        DcmDataset& data = *file.getDataset();
        DcmTagKey block;
        ASSERT_TRUE(PrivateTags::FindBlockInDataset(data, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup));
        DcmSequenceOfItems* stored =
            measurements::FindSequence(data, measurements::OwnElement(block, annotationstest::kEntitiesOffset));
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(stored->card(), 7u);
        DcmFileFormat expected(file);
        DcmSequenceOfItems* kept = measurements::FindSequence(
            *expected.getDataset(), measurements::OwnElement(block, annotationstest::kEntitiesOffset));
        ASSERT_NE(kept, nullptr);
        delete kept->remove(2UL); // the interval

        DcmFileFormat again;
        DcmDataset& written = *again.getDataset();
        DcmTagKey writtenBlock;
        DcmSequenceOfItems* sequence = annotationstest::MakeBareAnnotations(written, kRoot + "10.1.2", writtenBlock);
        ASSERT_NE(sequence, nullptr);
        ASSERT_EQ(held.size(), 6u);
        for (std::size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE(i);
            std::unique_ptr<DcmItem> item = ItemOf(*held[i]);
            ASSERT_NE(item, nullptr);
            const std::vector<std::uint8_t> bytes = ItemBytes(*item);
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes, ItemBytes(*kept->getItem(static_cast<unsigned long>(i))));
            ASSERT_TRUE(sequence->append(item.release()).good());
        }
        const std::string expectedPath = raw.File(name + "-expected.dcm");
        const std::string againPath = raw.File(name + "-again.dcm");
        ASSERT_TRUE(expected.saveFile(expectedPath.c_str(), EXS_LittleEndianExplicit).good());
        ASSERT_TRUE(again.saveFile(againPath.c_str(), EXS_LittleEndianExplicit).good());
        const std::string dump = DumpOfSequence(againPath);
        EXPECT_NE(dump.find("[FUTURE_KIND]"), std::string::npos) << dump;
        EXPECT_EQ(dump, DumpOfSequence(expectedPath));
    }

    // The object at the path loaded and read into a new store, with a converter of the default
    // repertoire: only the object's own character set decodes its texts.
    std::vector<MeasurementPtr> ReadObject(const std::string& path, DcmFileFormat& file, CMeasurementManager& manager)
    {
        const OFCondition loaded = file.loadFile(path.c_str());
        EXPECT_TRUE(loaded.good()) << loaded.text();
        dcmcs::ConvertIRToUTF16x<wchar_t> plain;
        EXPECT_EQ(manager.ReadAnnotations(*file.getDataset(), OpenStudies().FindStudy(studyUid), plain), S_OK);
        return Held(manager);
    }

    dcmcs::ConvertUTF16xToIR<wchar_t> writer;
    std::string studyUid;
    std::string ctSop;
    std::string mrSop;
    ImagePtr ct;
    ImagePtr mr;
};

TEST_F(AnnotationsFile, TheObjectIsValidAndItsMeasurementsComeBackLinkedAsTheyWereWritten)
{
    ASSERT_NO_FATAL_FAILURE(OpenImages());
    const std::string path = raw.File("annotations.dcm");
    const std::vector<Written> written = WriteObject(path);
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(qvtest::CommandOutput("dcmftest " + presentationstatetest::Quoted(path)).rfind("yes:", 0), 0u);
    // The own calibration is stored as two numbers joined by a slash in (0028,0030), which the
    // verifier knows as a DS: that complaint, and only that one.
    EXPECT_EQ(presentationstatetest::VerifierErrors(path),
              (std::set<std::string>{"Error - Value invalid for this VR - (0x0028,0x0030) DS Pixel Spacing  DS [1] = "
                                     "<0.5/0.25> - Character invalid for this VR = '/' (0x2f)",
                                     "Error - Dicom dataset contains invalid data values for Value Representations"}));

    DcmFileFormat file;
    CMeasurementManager manager;
    const std::vector<MeasurementPtr> held = ReadObject(path, file, manager);
    ASSERT_EQ(held.size(), written.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        ExpectAsWritten(*held[i], written[i], written[i].sopUid == ctSop ? ct : mr);
    ExpectWrittenBackUnchanged(held, file, "open");
}

TEST_F(AnnotationsFile, WithTheImagesClosedTheMeasurementsAreStoredUnlinkedAndWrittenBackUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(OpenImages());
    const std::string path = raw.File("annotations-closed.dcm");
    const std::vector<Written> written = WriteObject(path);
    ASSERT_FALSE(HasFailure());
    ct = nullptr;
    mr = nullptr;
    OpenStudies().RemoveAllStudies();

    DcmFileFormat file;
    CMeasurementManager manager;
    const std::vector<MeasurementPtr> held = ReadObject(path, file, manager);
    ASSERT_EQ(held.size(), written.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        ExpectAsWritten(*held[i], written[i], nullptr);
    ExpectWrittenBackUnchanged(held, file, "closed");
}

}
