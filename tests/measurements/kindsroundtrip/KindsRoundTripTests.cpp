// The spot density probe, both kinds of object ratio and the marker through a DICOM file: drawn
// on pydicom's CT_small, each written by its own writer into the "ANNOTATIONS" item of a Raw Data
// Storage object, saved and loaded with DCMTK, and read into a new store (the object ratios with
// the ratios and value boxes a view of CT_small gave them, one ratio unknown); the object passes the
// toolkit's and the verifier's checks, each measurement comes back with its type, UID, points,
// values and value boxes, and writes the same item again.
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementMarker.h"
#include "measurements/objects/CMeasurementObjectRatio.h"
#include "measurements/objects/CMeasurementProbe.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/PointMeasurementTypes.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/CDICOMServices.h"
#include "tests/CommandOutput.h"
#include "tests/measurements/annotations/AnnotationsScene.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/views/bridge/BridgeScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kindsroundtrip_tests {

using annotationstest::Held;
using annotationstest::ItemBytes;
using annotationstest::kRoot;
using annotationstest::MeasurementPtr;
using importtest::ImagePtr;

const std::string kCtSample = "CT_small.dcm";

// The texts of a group's value boxes by their anchor index.
using BoxTexts = std::map<int, std::wstring>;

// What a measurement was when it was written, kept apart from it to compare with what is read
// after the measurement is gone.
struct Written {
    std::string what;
    std::int32_t type = 0;
    const std::type_info* made = nullptr;
    std::wstring uid;
    std::wstring label;                             // the user's label box
    std::vector<std::vector<zolib::Point2>> points; // per group, as fractions of the image
    std::vector<MeasurementValueMap> values;        // per group
    std::vector<BoxTexts> boxes;                    // per group
};

std::string TextOf(DcmItem& item, const DcmTagKey& key)
{
    OFString value;
    return item.findAndGetOFStringArray(key, value).good() ? std::string(value.c_str()) : std::string();
}

std::string DumpOfSequence(const std::string& path)
{
    return qvtest::CommandOutput("dcmdump -q +L +P 7eff,1021 " + presentationstatetest::Quoted(path) + " 2>&1");
}

BoxTexts BoxTextsOf(const CMeasurementPointGroup& group)
{
    BoxTexts texts;
    for (int k = 0; k < group.GetExtraLabelCount(); ++k)
        if (const CMeasurementText* box = group.GetExtraLabel(k))
            texts[static_cast<int>(box->GetAnchorIndex())] = box->GetText();
    return texts;
}

class KindsRoundTrip : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        annotationstest::RegisterStoredKinds();
        measurements::RegisterPointMeasurementTypes();
        writer.SetCharacterSet("ISO_IR 192", true);
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile((studytest::kPydicom + kCtSample).c_str()).good());
        studyUid = TextOf(*file.getDataset(), DCM_StudyInstanceUID);
        ctSop = TextOf(*file.getDataset(), DCM_SOPInstanceUID);
        studytest::CopySpec copy;
        copy.sample = kCtSample;
        ASSERT_TRUE(store.Add(copy));
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(studyUid, {ctSop}, nullptr);
        for (const ImagePtr& image : ImagesOf(studyUid))
            if (image->GetIdentifyingKey().uid == ctSop)
                ct = image;
        ASSERT_TRUE(ct);
        ASSERT_TRUE(ct->CopyPlaneGeometry(geometry) && geometry.IsValid());
    }

    // A new group of the points, as fractions of CT_small.
    void AddGroup(CMeasurement& measurement, const std::vector<zolib::Point2>& points)
    {
        const std::int32_t index = measurement.GetGroupCount();
        ASSERT_EQ(measurement.AddGroup(std::make_unique<CMeasurementPointGroup>(index)), index);
        CMeasurementPointGroup* group = measurement.GetGroup(index);
        for (std::size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ(group->AttachToImage(geometry.ImageToPatient(points[i]), ct, 0, measurement),
                      static_cast<int>(i + 1));
    }

    static Written Record(const std::string& what, CMeasurement& measurement,
                          const std::vector<std::vector<zolib::Point2>>& points)
    {
        Written written;
        written.what = what;
        written.type = measurement.GetType();
        written.made = &typeid(measurement);
        written.uid = measurement.GetUID();
        written.label = measurement.GetLabelText();
        written.points = points;
        for (const auto& group : measurement.GetGroups()) {
            written.values.push_back(group->GetValues());
            written.boxes.push_back(BoxTextsOf(*group));
        }
        return written;
    }

    // An object ratio of the type with its two regions, its ratios and its value boxes as a view
    // of CT_small computes them: B is a line down the image, of no area.
    Written DrawObjectRatio(std::int32_t type, std::vector<std::unique_ptr<DcmItem>>& items)
    {
        if (shown == nullptr)
            shown = Show(ct);
        EXPECT_NE(shown, nullptr);
        const utility::intrusive_ptr<CMeasurementObjectRatio> ratio(new CMeasurementObjectRatio(nullptr, type));
        const std::vector<std::vector<zolib::Point2>> points{{{0.25, 0.25}, {0.5, 0.5}},
                                                             {{0.5625, 0.25}, {0.5625, 0.625}}};
        for (const auto& region : points)
            AddGroup(*ratio, region);
        ratio->SetValueSwitches({true, true, true, true, true, true});
        EXPECT_TRUE(ratio->UpdateValues(shown, true, 0));
        EXPECT_TRUE(ratio->UpdateValueLabel(shown, 0));
        // B has no area: its area ratio is not known and is not stored; its perimeter's is.
        const MeasurementValueMap& values = ratio->GetGroup(0)->GetValues();
        EXPECT_EQ(values.count(measurements::kRegionAreaKey), 0u);
        EXPECT_EQ(values.count(measurements::kRegionPerimeterKey), 1u);
        for (const auto& [key, entry] : values) {
            SCOPED_TRACE(key);
            EXPECT_EQ(entry.label, L"%");
            EXPECT_EQ(entry.text.substr(entry.text.size() - 2), L" %") << entry.text;
        }
        ratio->SetLabelText(type == frames::ELLIPSE_RATIO ? L"Ellipsen" : L"Rechtecke");
        Written written = Record(CMeasurement::GetStoredTypeName(type), *ratio, points);
        EXPECT_EQ(written.boxes.at(1).at(1), L"B");
        const std::wstring boxA = written.boxes.at(0).at(1);
        EXPECT_EQ(boxA.rfind(L"A\n", 0), 0u) << boxA;
        EXPECT_NE(boxA.find(L"Area: ??? %"), std::wstring::npos) << boxA;
        std::unique_ptr<DcmItem> item;
        EXPECT_EQ(ratio->SaveToItem(item, writer), 0);
        items.push_back(std::move(item));
        return written;
    }

    // A probe with its reading of CT_small and its value box, as its home view read it.
    Written DrawProbe(std::vector<std::unique_ptr<DcmItem>>& items)
    {
        const utility::intrusive_ptr<CMeasurementProbe> probe(new CMeasurementProbe(nullptr));
        const std::vector<std::vector<zolib::Point2>> points{{{0.40625, 0.59375}}};
        AddGroup(*probe, points.front());
        SetMeasurementValue(probe->GetGroup(0)->GetValues(), CMeasurementProbe::kValueKey, -892.0, L"-892", "HU");
        probe->GetGroup(0)->SetExtraLabelText(L"-892 HU", 0);
        Written written = Record("PROBE", *probe, points);
        std::unique_ptr<DcmItem> item;
        EXPECT_EQ(probe->SaveToItem(item, writer), 0);
        items.push_back(std::move(item));
        return written;
    }

    // A marker from its start to its tip with the user's label.
    Written DrawMarker(std::vector<std::unique_ptr<DcmItem>>& items)
    {
        const utility::intrusive_ptr<CMeasurementMarker> marker(new CMeasurementMarker(nullptr));
        const std::vector<std::vector<zolib::Point2>> points{{{0.125, 0.875}, {0.34375, 0.65625}}};
        AddGroup(*marker, points.front());
        marker->SetLabelText(L"Zyste");
        Written written = Record("MARKER", *marker, points);
        std::unique_ptr<DcmItem> item;
        EXPECT_EQ(marker->SaveToItem(item, writer), 0);
        items.push_back(std::move(item));
        return written;
    }

    std::vector<Written> WriteObject(const std::string& path)
    {
        std::vector<Written> written;
        std::vector<std::unique_ptr<DcmItem>> items;
        written.push_back(DrawObjectRatio(frames::ELLIPSE_RATIO, items));
        written.push_back(DrawObjectRatio(frames::RECTANGLE_RATIO, items));
        written.push_back(DrawProbe(items));
        written.push_back(DrawMarker(items));

        annotationstest::SaveAnnotationsObject(path, kRoot + "20", "901", items);
        return written;
    }

    void ExpectAsWritten(CMeasurement& read, const Written& written)
    {
        SCOPED_TRACE(written.what);
        EXPECT_EQ(read.GetType(), written.type);
        EXPECT_EQ(typeid(read), *written.made);
        EXPECT_EQ(read.GetUID(), written.uid);
        EXPECT_EQ(read.GetLinkState(), kMeasurementLinked);
        EXPECT_EQ(read.GetLabelText(), written.label);
        ASSERT_EQ(read.GetGroupCount(), static_cast<std::int32_t>(written.points.size()));
        for (std::int32_t g = 0; g < read.GetGroupCount(); ++g) {
            SCOPED_TRACE(testing::Message() << "group " << g);
            const CMeasurementPointGroup& group = *read.GetGroup(g);
            EXPECT_EQ(read.GetGroupImage(g), ct);
            const std::vector<zolib::Point2>& points = written.points[static_cast<std::size_t>(g)];
            ASSERT_EQ(group.GetPointCount(), static_cast<int>(points.size()));
            for (int k = 0; k < group.GetPointCount(); ++k) {
                // Stored in single precision as fractions of the image.
                const zolib::Point2 point = geometry.PatientToImage(group.GetPoint(k));
                EXPECT_NEAR(point.x, static_cast<float>(points[static_cast<std::size_t>(k)].x), 1e-6) << k;
                EXPECT_NEAR(point.y, static_cast<float>(points[static_cast<std::size_t>(k)].y), 1e-6) << k;
            }
            const MeasurementValueMap& values = written.values[static_cast<std::size_t>(g)];
            ASSERT_EQ(group.GetValues().size(), values.size());
            for (const auto& [key, entry] : values) {
                SCOPED_TRACE(key);
                ASSERT_EQ(group.GetValues().count(key), 1u);
                const MeasurementValueEntry& back = group.GetValues().at(key);
                // Kept as a decimal string of 16 characters, some 12 significant digits.
                EXPECT_NEAR(back.value, entry.value, 1e-10 * std::fabs(entry.value));
                EXPECT_EQ(back.text, entry.text);
                EXPECT_EQ(back.label, entry.label);
            }
            EXPECT_EQ(BoxTextsOf(group), written.boxes[static_cast<std::size_t>(g)]);
        }
    }

    // Each measurement writes the item it was read from again, and all of them in a new
    // "ANNOTATIONS" item dump as the object's.
    void ExpectWrittenBackUnchanged(const std::vector<MeasurementPtr>& held, DcmFileFormat& file)
    {
        DcmDataset& data = *file.getDataset();
        DcmTagKey block;
        ASSERT_TRUE(PrivateTags::FindBlockInDataset(data, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup));
        DcmSequenceOfItems* stored =
            measurements::FindSequence(data, measurements::OwnElement(block, annotationstest::kEntitiesOffset));
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(stored->card(), held.size());

        DcmFileFormat again;
        DcmDataset& written = *again.getDataset();
        DcmTagKey writtenBlock;
        DcmSequenceOfItems* sequence = annotationstest::MakeBareAnnotations(written, kRoot + "20.1.2", writtenBlock);
        ASSERT_NE(sequence, nullptr);
        for (std::size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE(i);
            std::unique_ptr<DcmItem> item;
            ASSERT_EQ(held[i]->SaveToItem(item, writer), 0);
            ASSERT_NE(item, nullptr);
            const std::vector<std::uint8_t> bytes = ItemBytes(*item);
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes, ItemBytes(*stored->getItem(static_cast<unsigned long>(i))));
            ASSERT_TRUE(sequence->append(item.release()).good());
        }
        const std::string againPath = raw.File("kinds-again.dcm");
        const std::string loadedPath = raw.File("kinds-loaded.dcm");
        ASSERT_TRUE(again.saveFile(againPath.c_str(), EXS_LittleEndianExplicit).good());
        ASSERT_TRUE(file.saveFile(loadedPath.c_str(), EXS_LittleEndianExplicit).good());
        const std::string dump = DumpOfSequence(againPath);
        EXPECT_NE(dump.find("[RECTANGLE_RATIO]"), std::string::npos) << dump;
        EXPECT_NE(dump.find("[ELLIPSE_RATIO]"), std::string::npos) << dump;
        EXPECT_NE(dump.find("[PROBE]"), std::string::npos) << dump;
        EXPECT_NE(dump.find("[MARKER]"), std::string::npos) << dump;
        EXPECT_EQ(dump, DumpOfSequence(loadedPath));
    }

    dcmcs::ConvertUTF16xToIR<wchar_t> writer;
    std::string studyUid;
    std::string ctSop;
    ImagePtr ct;
    ImagePlaneGeometry geometry;
    CImageView* shown = nullptr; // CT_small on a view, for the values the object ratios show
};

TEST_F(KindsRoundTrip, TheObjectIsValidAndEachKindComesBackAndWritesTheSameItemAgain)
{
    const std::string path = raw.File("kinds.dcm");
    const std::vector<Written> written = WriteObject(path);
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(qvtest::CommandOutput("dcmftest " + presentationstatetest::Quoted(path)).rfind("yes:", 0), 0u);
    EXPECT_EQ(presentationstatetest::VerifierErrors(path), std::set<std::string>{});

    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(path.c_str()).good());
    CMeasurementManager manager;
    dcmcs::ConvertIRToUTF16x<wchar_t> plain;
    ASSERT_EQ(manager.ReadAnnotations(*file.getDataset(), OpenStudies().FindStudy(studyUid), plain), S_OK);
    const std::vector<MeasurementPtr> held = Held(manager);
    ASSERT_EQ(held.size(), written.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        ExpectAsWritten(*held[i], written[i]);
    ExpectWrittenBackUnchanged(held, file);
}

}
