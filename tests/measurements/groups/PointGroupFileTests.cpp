// Point groups through a DICOM file: a measurement item with two SLICE groups (one on an open
// copy of pydicom's CT_small.dcm, one whose image is not open), their label boxes, values and
// slab, kept in a private sequence of a Raw Data Storage object that DCMTK writes. The file is
// checked by dcmftest and dciodvfy, read back field by field, and written again.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "dicom/PrivateTags.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/CommandOutput.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using grouptest::ImagePtr;
using grouptest::kRoot;

constexpr const char* kRawDataStorage = "1.2.840.10008.5.1.4.1.1.66";
// These UIDs belong to a series that the test does not open, so a group referring to them can be
// known only by its UIDs.
const std::string kClosedSeries = kRoot + "70.9";
const std::string kClosedSop = kRoot + "70.9.1";

// Coordinates pass through the file in single precision. A double such as 0.03 does not come back
// equal, so both sides are narrowed before they are compared.
float Single(double value)
{
    return static_cast<float>(value);
}

// Without the fixed anchor the four anchor fields keep their defaults. With it they get differing
// values, some of them negative, so that exchanged fields or lost signs show up in the comparison.
LabelPosition Position(double x, double y, bool fixedAnchor)
{
    LabelPosition position;
    position.hasOffset = true;
    position.offset = {x, y};
    if (fixedAnchor) {
        position.hasFixedAnchor = true;
        position.measurementParameter = {0.5, 0.0};
        position.boxFraction = {0.0, 1.0};
        position.screenOffset = {12.0, -7.0};
        position.imageOffset = {0.03, -0.02};
    }
    return position;
}

// The anchor fields are compared even when neither side has a fixed anchor, so a position read
// without one must also come back with default values there.
void ExpectSamePosition(const LabelPosition& read, const LabelPosition& written)
{
    EXPECT_EQ(read.hasOffset, written.hasOffset);
    EXPECT_EQ(read.hasFixedAnchor, written.hasFixedAnchor);
    const std::pair<zolib::Point2, zolib::Point2> pairs[] = {{read.offset, written.offset},
                                                             {read.measurementParameter, written.measurementParameter},
                                                             {read.boxFraction, written.boxFraction},
                                                             {read.screenOffset, written.screenOffset},
                                                             {read.imageOffset, written.imageOffset}};
    for (const auto& [r, w] : pairs) {
        EXPECT_EQ(Single(r.x), Single(w.x));
        EXPECT_EQ(Single(r.y), Single(w.y));
    }
}

// The positions of a box in key order.
std::vector<LabelPosition> PositionsOf(const CMeasurementText& box)
{
    // Only the positions are returned, not the images they belong to. Two boxes are thus compared
    // by rank in key order.
    std::vector<LabelPosition> positions;
    for (const auto& [key, position] : box.GetImagePositions())
        positions.push_back(position);
    return positions;
}

// A failed ASSERT returns from this helper only, and the calling test carries on. The null checks
// come before the first dereference and the size check before the indexed loop.
void ExpectSameBox(const CMeasurementText* read, const CMeasurementText* written)
{
    ASSERT_NE(read, nullptr);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(read->GetText(), written->GetText());
    EXPECT_EQ(read->GetAnchorIndex(), written->GetAnchorIndex());
    EXPECT_EQ(read->GetKind(), written->GetKind());
    const std::vector<LabelPosition> readPositions = PositionsOf(*read);
    const std::vector<LabelPosition> writtenPositions = PositionsOf(*written);
    ASSERT_EQ(readPositions.size(), writtenPositions.size());
    for (std::size_t i = 0; i < readPositions.size(); ++i)
        ExpectSamePosition(readPositions[i], writtenPositions[i]);
}

class PointGroupFile : public grouptest::StackFixture {
protected:
    // A measurement item holding the groups, written as the measurement writes its own item.
    [[nodiscard]] bool WriteMeasurementItem(DcmItem& item, std::vector<CMeasurementPointGroup*> groups)
    {
        // FindOwnInItem succeeds even on a newly made item without elements, which is what the
        // callers here pass. The elements that follow are addressed relative to the block it
        // yields.
        DcmTagKey block;
        if (!PrivateTags::FindOwnInItem(item, block) ||
            !measurements::PutOwnString(item, block, 0x2E, EVR_LT, "DISTANCE") ||
            !measurements::PutOwnString(item, block, 0x20, EVR_UI, (kRoot + "70.5").c_str()))
            return false;
        // Element 0x21 is used on two levels: here it holds the groups of a measurement, and in
        // the dataset it holds the measurement items.
        DcmSequenceOfItems* sequence = measurements::InsertOwnSequence(item, block, 0x21);
        if (sequence == nullptr)
            return false;
        for (CMeasurementPointGroup* group : groups) {
            // Once appended, the group item belongs to the sequence. It is appended before it is
            // filled, so if WriteItem fails the item is freed along with its parent.
            auto* groupItem = new DcmItem();
            if (sequence->append(groupItem).bad() ||
                group->WriteItem(*groupItem, converters.writer, kStoredOnImages) != 0)
                return false;
        }
        return true;
    }

    // A Raw Data Storage object of the study the image belongs to, holding the measurement item
    // in its private sequence.
    [[nodiscard]] bool SaveObject(const std::string& path, const DcmItem& measurementItem)
    {
        // The patient and study attributes are taken from the sample so that the new object agrees
        // with the study whose UID it carries.
        DcmFileFormat sample;
        if (sample.loadFile((studytest::kPydicom + "CT_small.dcm").c_str()).bad())
            return false;
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        for (const DcmTagKey& key :
             {DCM_PatientName, DCM_PatientID, DCM_PatientBirthDate, DCM_PatientSex, DCM_StudyDate, DCM_StudyTime,
              DCM_ReferringPhysicianName, DCM_StudyID, DCM_AccessionNumber}) {
            // The lookup status is ignored on purpose of the result: an attribute the sample lacks
            // leaves the string empty and is inserted as an empty element, so it is present either
            // way.
            OFString value;
            (void)sample.getDataset()->findAndGetOFStringArray(key, value);
            if (data.putAndInsertOFStringArray(key, value).bad())
                return false;
        }
        const std::string sopUid = kRoot + "70.6.1";
        // The chain stops at the first failure, and the sequence below is then not created. ISO_IR
        // 192 declares UTF-8, which covers both the ä and the ∅ of the label texts. UIDs, date and
        // time are constants, so two saves can be compared with each other.
        const bool put = data.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192").good() &&
                         data.putAndInsertString(DCM_SOPClassUID, kRawDataStorage).good() &&
                         data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str()).good() &&
                         data.putAndInsertString(DCM_StudyInstanceUID, (kRoot + "70").c_str()).good() &&
                         data.putAndInsertString(DCM_SeriesInstanceUID, (kRoot + "70.6").c_str()).good() &&
                         data.putAndInsertString(DCM_Modality, "OT").good() &&
                         data.putAndInsertString(DCM_SeriesNumber, "99").good() &&
                         data.putAndInsertString(DCM_Manufacturer, "").good() &&
                         data.putAndInsertString(DCM_InstanceNumber, "1").good() &&
                         data.putAndInsertString(DCM_ContentDate, "20261231").good() &&
                         data.putAndInsertString(DCM_ContentTime, "120000").good() &&
                         data.putAndInsertString(DCM_Laterality, "").good() &&
                         data.putAndInsertString(DCM_CreatorVersionUID, (kRoot + "70.7").c_str()).good() &&
                         data.insertEmptyElement(DCM_AcquisitionContextSequence).good();
        DcmTagKey block;
        DcmSequenceOfItems* sequence = put && PrivateTags::FindOwnInItem(data, block)
                                           ? measurements::InsertOwnSequence(data, block, 0x21)
                                           : nullptr;
        // The sequence takes ownership of a deep copy, and the caller keeps its own item.
        if (sequence == nullptr || sequence->append(new DcmItem(measurementItem)).bad())
            return false;
        // Explicit VR writes the type of each element into the file, so the private elements can
        // be read back without a dictionary entry for them.
        const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
        EXPECT_TRUE(saved.good()) << saved.text();
        return saved.good();
    }

    // The point-group items of the measurement item in the file's private sequence.
    static std::vector<DcmItem*> GroupItems(DcmFileFormat& file)
    {
        // The returned pointers belong to the file object, which must outlive them. A missing
        // block or sequence on either level gives an empty list, and the caller notices that by
        // its size.
        std::vector<DcmItem*> items;
        DcmTagKey block;
        DcmDataset& data = *file.getDataset();
        if (!PrivateTags::FindBlockInDataset(data, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
            return items;
        // Only the first measurement item is looked at, as SaveObject stores just one.
        DcmSequenceOfItems* stored = measurements::FindSequence(data, measurements::OwnElement(block, 0x21));
        DcmItem* measurementItem = stored != nullptr ? stored->getItem(0) : nullptr;
        // Private blocks are reserved separately in each dataset and item, so the block found in
        // the dataset must not be reused for the elements inside the item.
        DcmTagKey itemBlock;
        if (measurementItem == nullptr ||
            !PrivateTags::FindBlockInDataset(*measurementItem, itemBlock, PrivateTags::kOwnCreator,
                                             PrivateTags::kOwnGroup))
            return items;
        DcmSequenceOfItems* groups =
            measurements::FindSequence(*measurementItem, measurements::OwnElement(itemBlock, 0x21));
        for (unsigned long i = 0; groups != nullptr && i < groups->card(); ++i)
            items.push_back(groups->getItem(i));
        return items;
    }

    // The quotes keep a path with spaces together as one argument on the shell's command line.
    static std::string Quoted(const std::string& path) { return "'" + path + "'"; }
};

// The groups go through build, write, check, read, compare and write again. The open group can be
// resolved to a live image, while the closed one has to survive on its UIDs alone.
TEST_F(PointGroupFile, GroupsSurviveARawDataObjectWrittenAndReadWithDcmtk)
{
    const std::vector<ImagePtr> images = OpenStack(kRoot + "70", kRoot + "70.1", 1);
    ASSERT_EQ(images.size(), 1u);
    const ImagePtr& image = images[0];
    // The group holds patient coordinates, while the test picks its points as fractions of the
    // image. The geometry converts in both directions and must be valid for that.
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(image->CopyPlaneGeometry(geometry) && geometry.IsValid());

    // The group on the open image: two patient points, the user's label and two value boxes
    // placed on the image, one of them also with a fixed anchor, a value and a slab.
    CMeasurementPointGroup open(0);
    ASSERT_EQ(open.AttachToImage(geometry.ImageToPatient({0.25, 0.5}), image, 0, measurement), 1);
    ASSERT_EQ(open.AppendPoint(geometry.ImageToPatient({0.75, 0.625})), 2);
    open.SetMainLabelText(1, L"L\u00E4sion");
    open.SetExtraLabelText(L"42.33 mm", 0);
    open.SetExtraLabelText(L"\u2205 12 mm", 1);
    // This key names the image by pointer. The key for the closed group further down uses the
    // series, the SOP instance and the frame number as text.
    LabelImageKey onImage;
    onImage.image = image;
    open.GetMainLabel()->GetImagePositions()[onImage] = Position(0.125, -0.0625, false);
    open.GetExtraLabel(0)->GetImagePositions()[onImage] = Position(0.25, 0.5, true);
    open.GetExtraLabel(1)->GetImagePositions()[onImage] = Position(-0.375, 0.75, false);
    SetMeasurementValueWithText(open.GetValues(), 0, 42.33, L"Length\\42.33 mm");
    open.SetSlab(CMeasurementPointGroup::kSlabMip, 3);

    // The group whose image is not open: read from an item, with a value box kept for the image
    // by its UIDs.
    CMeasurementPointGroup closed(1);
    {
        DcmItem item;
        DcmTagKey block;
        ASSERT_TRUE(PrivateTags::FindOwnInItem(item, block));
        ASSERT_TRUE(measurements::PutOwnString(item, block, 0x2E, EVR_LT, "SLICE"));
        ASSERT_TRUE(item.putAndInsertString(DCM_SeriesInstanceUID, kClosedSeries.c_str()).good());
        ASSERT_TRUE(item.putAndInsertString(DCM_ReferencedSOPInstanceUID, kClosedSop.c_str()).good());
        ASSERT_TRUE(item.putAndInsertString(DCM_ReferencedFrameNumber, "2").good());
        // The four floats are two points of x and y each. ReadItem accepts them without the image
        // and answers 3.
        ASSERT_TRUE(measurements::PutOwnFloats(item, block, 0x31, {0.1f, 0.2f, 0.3f, 0.4f}));
        ASSERT_EQ(closed.ReadItem(&item, converters.reader, measurement), 3);
    }
    // The argument 1 is the point index. As this is the group's only box, it is found at position
    // 0 of the list.
    closed.SetExtraLabelText(L"7.0 mm", 1);
    LabelImageKey byUids;
    byUids.seriesInstanceUid = kClosedSeries;
    byUids.sopInstanceUid = kClosedSop;
    byUids.referencedFrameNumber = "2";
    closed.GetExtraLabel(0)->GetImagePositions()[byUids] = Position(0.5, 0.5, true);

    DcmItem measurementItem;
    ASSERT_TRUE(WriteMeasurementItem(measurementItem, {&open, &closed}));
    const std::string path = raw.File("measurements.dcm");
    ASSERT_TRUE(SaveObject(path, measurementItem));

    // Both checkers accept the object; the private elements only earn dciodvfy's warnings.
    EXPECT_NE(qvtest::CommandOutput("dcmftest " + Quoted(path)).find("yes: "), std::string::npos);
    // The redirection brings the checker's error output into the captured text. An empty result
    // would let the loop below pass without checking anything, so it is ruled out first.
    const std::string verified = qvtest::CommandOutput("dciodvfy " + Quoted(path) + " 2>&1");
    EXPECT_FALSE(verified.empty());
    std::istringstream lines(verified);
    // A line fails only if it begins with "Error", because rfind with position 0 tests nothing but
    // the start.
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.rfind("Error", 0), 0u) << line;

    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(path.c_str()).good());
    const std::vector<DcmItem*> items = GroupItems(file);
    ASSERT_EQ(items.size(), 2u);
    // The groups are read into a new owner. Its storage mode can therefore come only from reading,
    // as the first measurement was already set by AttachToImage.
    utility::intrusive_ptr<grouptest::GroupOwner> readOwner(new grouptest::GroupOwner());
    std::vector<std::unique_ptr<CMeasurementPointGroup>> read;
    // ReadItem answers 2 for the group whose image is open and 3 for the one whose image is not.
    const int statuses[] = {2, 3};
    for (std::size_t i = 0; i < items.size(); ++i) {
        read.push_back(std::make_unique<CMeasurementPointGroup>(static_cast<int>(i)));
        EXPECT_EQ(read.back()->ReadItem(items[i], converters.reader, *readOwner), statuses[i]) << i;
    }
    EXPECT_EQ(readOwner->GetStorageMode(), kStoredOnImages);

    const CMeasurementPointGroup& readOpen = *read[0];
    EXPECT_EQ(readOpen.GetImage(), image);
    EXPECT_EQ(readOpen.GetSeries(), image->GetSeries());
    ASSERT_EQ(readOpen.GetPointCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The points are compared as image fractions after narrowing. The patient coordinates are
        // recomputed from single-precision values and need not match in every digit.
        const zolib::Point2 flat = geometry.PatientToImage(readOpen.GetPoint(i));
        const zolib::Point2 expected = geometry.PatientToImage(open.GetPoint(i));
        EXPECT_EQ(Single(flat.x), Single(expected.x)) << i;
        EXPECT_EQ(Single(flat.y), Single(expected.y)) << i;
    }
    ExpectSameBox(readOpen.GetMainLabel(), open.GetMainLabel());
    ASSERT_EQ(readOpen.GetExtraLabelCount(), 2);
    ExpectSameBox(readOpen.GetExtraLabel(0), open.GetExtraLabel(0));
    ExpectSameBox(readOpen.GetExtraLabel(1), open.GetExtraLabel(1));
    // The value is compared as a double without narrowing, so single precision would not be enough
    // to store it. The text is the part after the backslash of "Length\42.33 mm".
    EXPECT_EQ(GetMeasurementValue(readOpen.GetValues(), 0), 42.33);
    EXPECT_EQ(GetMeasurementValueText(readOpen.GetValues(), 0), std::wstring(L"42.33 mm"));
    EXPECT_EQ(readOpen.GetSlabMode(), CMeasurementPointGroup::kSlabMip);
    EXPECT_EQ(readOpen.GetSlabThickness(), 3);

    CMeasurementPointGroup& readClosed = *read[1];
    EXPECT_FALSE(readClosed.GetImage());
    // Trying to bind again changes nothing while the image is still not open, and the answer stays
    // 3. The UIDs and the frame number remain readable without it.
    EXPECT_EQ(readClosed.BindReferences(), 3);
    EXPECT_EQ(readClosed.GetSeriesUID(), kClosedSeries);
    EXPECT_EQ(readClosed.GetSopInstanceUID(0), kClosedSop);
    EXPECT_EQ(readClosed.GetFrameNumberText(0), "2");
    // With no image to convert them, the points keep the stored x and y, and their z is -1.
    EXPECT_EQ(readClosed.GetPoints(),
              (std::vector<zolib::Point3>{{Single(0.1), Single(0.2), -1}, {Single(0.3), Single(0.4), -1}}));
    EXPECT_EQ(readClosed.GetMainLabel(), nullptr);
    ASSERT_EQ(readClosed.GetExtraLabelCount(), 1);
    ExpectSameBox(readClosed.GetExtraLabel(0), closed.GetExtraLabel(0));
    // The slab set on the open group must not carry over to its neighbour in the same sequence.
    EXPECT_EQ(readClosed.GetSlabMode(), CMeasurementPointGroup::kSlabNone);

    // Written again, the measurement item is the same, element for element.
    DcmItem rewritten;
    // The second writing starts from the groups as read. The closed group must therefore write its
    // references, points and box without ever having had an image.
    ASSERT_TRUE(WriteMeasurementItem(rewritten, {read[0].get(), read[1].get()}));
    const std::string again = raw.File("measurements-again.dcm");
    ASSERT_TRUE(SaveObject(again, rewritten));
    const std::string firstDump = qvtest::CommandOutput("dcmdump -q " + Quoted(path));
    // Two empty or failed dumps would be equal as well. Requiring this text in the first one makes
    // the comparison below meaningful.
    EXPECT_NE(firstDump.find("ZODTK"), std::string::npos);
    EXPECT_EQ(qvtest::CommandOutput("dcmdump -q " + Quoted(again)), firstDump);
}

}
