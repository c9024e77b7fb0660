// A text annotation on an imported copy of pydicom's CT_small.dcm, written into a fresh item,
// saved in a private object and read by dcmdump as the oracle of the stored form; and an item
// made with DCMTK whose own block is not the first one.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace measurement_item_toolkit_tests {

using grouptest::ImagePtr;

// The images opened below are in series "40". Series "42" is never opened here, which is why the
// second test ends with another load status than the first.
const std::string kRoot = "1.2.826.0.1.3680043.10.543.178.";

// dcmdump's line for each element the paths name, by path ("(7eff,1021).(7eff,102e)"), the
// first one of each path.
std::map<std::string, std::string> DumpedElements(const std::string& path, std::initializer_list<const char*> tags)
{
    // +p puts the full path in front of each element and +P limits the output to the given tags,
    // at whatever depth they occur. That is why callers tell elements apart by path.
    std::string command = "dcmdump -q +p";
    for (const char* tag : tags)
        command += std::string(" +P ") + tag;
    std::istringstream lines(qvtest::CommandOutput(command + " " + storedmeasurementtest::Quoted(path)));
    std::map<std::string, std::string> elements;
    for (std::string line; std::getline(lines, line);) {
        // The path has no blank in it, so the first blank ends the key: "(7eff,1021).(7eff,102e)
        // LT [TEXT]" gives the key "(7eff,1021).(7eff,102e)" and a value that begins with "LT".
        // Lines without a blank are dropped.
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos)
            elements.emplace(line.substr(0, blank), line.substr(blank + 1));
    }
    return elements;
}

// OpenStack, raw and converters, used in both tests, come from the base.
class MeasurementItemToolkit : public grouptest::StackFixture {};

TEST_F(MeasurementItemToolkit, ATextAnnotationOnCtSmallReadsAsWrittenInDcmdump)
{
    // Held to the end of the test: the measurement read back from the file is expected to find
    // this very image object.
    const std::vector<ImagePtr> images = OpenStack(kRoot + "40", kRoot + "40.1", 1);
    ASSERT_EQ(images.size(), 1u);
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(images[0]->CopyPlaneGeometry(geometry) && geometry.IsValid());

    utility::intrusive_ptr<CMeasurementAnnotation> annotation(new CMeasurementAnnotation(nullptr));
    auto group = std::make_unique<CMeasurementPointGroup>(0);
    // The group takes patient coordinates, so the image point is converted first, which needs the
    // valid geometry checked above. Attach before AddGroup, as the move leaves this pointer empty.
    ASSERT_EQ(group->AttachToImage(geometry.ImageToPatient({0.25, 0.5}), images[0], 0, *annotation), 1);
    annotation->AddGroup(std::move(group));
    annotation->SetLabelText(L"L\u00E4sion");
    annotation->SetColor(RGB(255, 128, 0));
    // Value 4 is the one stored as SHOW_MEAN, as the dump below shows.
    annotation->SetValueShown(4, false);
    annotation->Lock();
    annotation->SetOwnCalibration(0.5, 0.25, nullptr, 0);
    std::unique_ptr<DcmItem> item;
    ASSERT_EQ(annotation->SaveToItem(item, converters.writer), 0);
    ASSERT_NE(item, nullptr);
    const std::string path = raw.File("annotation.dcm");
    ASSERT_TRUE(storedmeasurementtest::SaveObjectWithItem(path, *item));

    // 7eff,102e occurs twice in the file, as the type of the measurement and as the kind of its
    // group; the group's path is one step longer.
    const std::map<std::string, std::string> dumped = DumpedElements(
        path, {"7eff,0010", "7eff,102e", "7eff,1020", "7eff,102f", "7eff,1030", "7eff,1027", "7eff,1021", "0028,0030"});
    // A missing path answers a visible text, so a failed check prints it instead of throwing as
    // map::at would.
    const auto element = [&dumped](const std::string& at) {
        const auto found = dumped.find(at);
        return found != dumped.end() ? found->second : std::string("<missing>");
    };
    // A prefix test, as dcmdump puts the length, multiplicity and name after the value.
    const auto starts = [](const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; };
    const std::string uid(annotation->GetUID().begin(), annotation->GetUID().end());
    // The object holds its measurement items under the same tag as an item holds its groups, so
    // the path of a group's element has this tag twice.
    const std::string in = "(7eff,1021).";
    EXPECT_TRUE(starts(element(in + "(7eff,0010)"), "LO [ZODTK]")) << element(in + "(7eff,0010)");
    EXPECT_TRUE(starts(element(in + "(7eff,102e)"), "LT [TEXT]")) << element(in + "(7eff,102e)");
    EXPECT_TRUE(starts(element(in + "(7eff,1020)"), "UI [" + uid + "]")) << element(in + "(7eff,1020)");
    // 255, 128 and 0 are ff, 80 and 00, then the zero fourth byte. The blank at the end makes sure
    // that no fifth byte follows.
    EXPECT_TRUE(starts(element(in + "(7eff,102f)"), "OB ff\\80\\00\\00 ")) << element(in + "(7eff,102f)");
    // dcmdump ends each line with length and multiplicity: one value of 92 bytes, the stored size
    // of the font.
    EXPECT_NE(element(in + "(7eff,1030)").find("#  92, 1"), std::string::npos) << element(in + "(7eff,1030)");
    EXPECT_TRUE(starts(element(in + "(7eff,1027)"), "LO [SHOW_MEAN=0\\LOCKED=1]")) << element(in + "(7eff,1027)");
    EXPECT_TRUE(starts(element(in + "(0028,0030)"), "DS [0.5/0.25]")) << element(in + "(0028,0030)");
    // Checked in two pieces, because dcmdump names the kind of length, explicit or undefined,
    // between them. Only the count of one group matters.
    EXPECT_TRUE(starts(element(in + "(7eff,1021)"), "SQ (Sequence with ") &&
                element(in + "(7eff,1021)").find("length #=1)") != std::string::npos)
        << element(in + "(7eff,1021)");
    EXPECT_TRUE(starts(element(in + "(7eff,1021).(7eff,102e)"), "LT [SLICE]"))
        << element(in + "(7eff,1021).(7eff,102e)");

    // Read back from the file, the group finds the open image again.
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(path.c_str()).good());
    DcmItem* stored = storedmeasurementtest::FirstStoredItem(file);
    ASSERT_NE(stored, nullptr);
    const utility::intrusive_ptr<CMeasurement> read = measurements::CreateStoredMeasurement("TEXT", nullptr);
    // The type name alone must pick the class; nothing has been loaded at this point.
    ASSERT_NE(dynamic_cast<CMeasurementAnnotation*>(read.get()), nullptr);
    std::int32_t status = -1;
    read->LoadFromItem(status, *stored, converters.reader);
    // 2 and not 3, since the image the group refers to is open.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(read->GetLabelText(), L"L\u00E4sion");
    // The COLORREF has red in the low byte: 255 + 128 * 256 = 33023, or 0x80FF.
    EXPECT_EQ(read->GetSettings().GetColor(), 0x80FFu);
    EXPECT_EQ(read->GetUID(), annotation->GetUID());
    EXPECT_TRUE(read->IsLocked());
    ASSERT_EQ(read->GetGroupCount(), 1);
    EXPECT_EQ(read->GetGroupImage(0), images[0]);
    EXPECT_EQ(read->GetLinkState(), kMeasurementLinked);
}

TEST_F(MeasurementItemToolkit, AnItemWhoseOwnBlockIsTheSecondIsReadFromThatBlock)
{
    // Another maker's creator holds block 0x10 and elements of the same offsets in it.
    DcmItem item;
    // The VR is given outright, because a private element under another maker's creator cannot
    // count on a dictionary entry.
    const auto put = [&item](Uint16 element, DcmEVR vr, const char* value) {
        DcmTag tag(0x7EFF, element, DcmVR(vr));
        return item.putAndInsertString(tag, value).good();
    };
    // A creator at (7EFF,0010) reserves elements 1000 to 10FF and one at 0011 reserves 1100 to
    // 11FF. Offset 0x2E is thus 102E for the other maker and 112E for the own block.
    ASSERT_TRUE(put(0x0010, EVR_LO, "SOMEBODY ELSE"));
    ASSERT_TRUE(put(0x0011, EVR_LO, "ZODTK"));
    // The three elements in block 0x10 are decoys, each with a result that would show: type NONE
    // is refused with status 4, the UID would be 9.9.9 and the size would be hidden.
    ASSERT_TRUE(put(0x102E, EVR_LT, "NONE"));
    ASSERT_TRUE(put(0x1020, EVR_UI, "9.9.9"));
    ASSERT_TRUE(put(0x1027, EVR_LO, "SHOW_SIZE=0"));
    ASSERT_TRUE(put(0x112E, EVR_LT, "TEXT"));
    ASSERT_TRUE(put(0x1120, EVR_UI, (kRoot + "41").c_str()));
    ASSERT_TRUE(put(0x1127, EVR_LO, "SHOW_MIN=0"));
    const Uint8 colour[] = {10, 20, 30, 0};
    ASSERT_TRUE(item.putAndInsertUint8Array(DcmTag(0x7EFF, 0x112F, EVR_OB), colour, 4).good());
    auto* groups = new DcmSequenceOfItems(DcmTag(0x7EFF, 0x1121, EVR_SQ));
    ASSERT_TRUE(item.insert(groups).good());
    // Blocks are counted for each item separately, so the group gets its own here and does not
    // take over 0x11 from the item around it.
    DcmTagKey groupBlock;
    DcmItem* group = measurements::AppendOwnItem(*groups, groupBlock);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(measurements::PutOwnString(*group, groupBlock, 0x2E, EVR_LT, "SLICE"));
    ASSERT_TRUE(group->putAndInsertString(DCM_SeriesInstanceUID, (kRoot + "42").c_str()).good());
    ASSERT_TRUE(group->putAndInsertString(DCM_ReferencedSOPInstanceUID, (kRoot + "42.1").c_str()).good());
    ASSERT_TRUE(group->putAndInsertString(DCM_ReferencedFrameNumber, "0").good());
    ASSERT_TRUE(measurements::PutOwnFloats(*group, groupBlock, 0x31, {0.5f, 0.5f}));

    const std::string path = raw.File("second-block.dcm");
    ASSERT_TRUE(storedmeasurementtest::SaveObjectWithItem(path, item));
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(path.c_str()).good());
    DcmItem* stored = storedmeasurementtest::FirstStoredItem(file);
    ASSERT_NE(stored, nullptr);
    const utility::intrusive_ptr<CMeasurement> read = measurements::CreateStoredMeasurement("TEXT", nullptr);
    std::int32_t status = -1;
    read->LoadFromItem(status, *stored, converters.reader);
    // The group was read, but series "42" is not open. A reader that took the type from block 0x10
    // would have answered 4.
    EXPECT_EQ(status, 3);
    const std::string uid = kRoot + "41";
    EXPECT_EQ(read->GetUID(), std::wstring(uid.begin(), uid.end()));
    EXPECT_EQ(read->GetSettings().GetColor(), RGB(10, 20, 30));
    // Still shown by default: SHOW_SIZE=0 stands only in the other maker's block, while SHOW_MIN=0
    // below stands in the own one.
    EXPECT_TRUE(read->GetSettings().IsShown(CMeasurementSettings::kShowSize));
    EXPECT_FALSE(read->GetSettings().IsShown(CMeasurementSettings::kShowMin));
    ASSERT_EQ(read->GetGroupCount(), 1);
    EXPECT_EQ(read->GetGroup(0)->GetSopInstanceUID(0), kRoot + "42.1");
}

}
