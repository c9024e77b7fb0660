// The stored form of label boxes: the text item with its position items, written into items of
// the test and read back, with the images of a series the test imports into the open studies.
#include "measurements/objects/CMeasurementText.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "measurements/OwnPrivateElements.h"
#include "tests/measurements/stored/StoredItemProbes.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace stored_label_box_tests {

using storedtest::kOwnBlock;
using storedtest::Own;
using storedtest::Text;

using importtest::ImagePtr;

// Writes label boxes into items in memory, alters some of those items, and reads them into fresh
// boxes. Write and Read wrap the two directions with a converter each, while Sequence,
// PositionItem and Numbers look into the written item, so the stored form is checked on its own
// and not just by the round trip. The places of a box lie in two sequences, one for offsets and
// one for fixed anchors, which the reader joins again by image reference or section plane. Tests
// that need bound images first import a series into the open studies, which the reader consults.
constexpr Uint16 kKind = 0x2E;
constexpr Uint16 kText = 0x26;
constexpr Uint16 kAnchor = 0x22;
constexpr Uint16 kOffsets = 0x21;
constexpr Uint16 kFixedAnchors = 0x38;
// Shared by both kinds of position item: two numbers in an offset item, eight in a fixed-anchor
// item. The reader rejects other counts.
constexpr Uint16 kValues = 0x31;
// Four plane coefficients A, B, C and D. A section position carries them in its offset item and
// again in its fixed-anchor item.
constexpr Uint16 kPlane = 0x32;

// The character set governs just the encoding of the text; the item gets no Specific Character Set
// element from this, so a test that relies on one has to add it.
HRESULT Write(const CMeasurementText& box, DcmItem& item, const char* characterSet = "ISO_IR 192")
{
    dcmcs::ConvertUTF16xToIR<wchar_t> converter;
    converter.SetCharacterSet(characterSet, true);
    return box.WriteItem(&item, converter);
}

// Results seen in these tests: 0 for two empty sequences, 2 when the image positions found their
// images or the offset sequence is absent, 3 when an image position's image is not open, and 4 for
// an invalid item, whose box must be discarded.
int Read(DcmItem& item, CMeasurementText& box, const char* characterSet = "ISO_IR 192")
{
    dcmcs::ConvertIRToUTF16x<wchar_t> converter(characterSet);
    return box.ReadItem(&item, converter);
}

// Uses EXPECT because the fatal ASSERT forms need a function returning void; after a failed read
// the caller's comparison still runs.
std::vector<double> Numbers(DcmItem& item, const DcmTagKey& key)
{
    std::vector<double> values;
    EXPECT_TRUE(measurements::ReadElementNumbers(item, key, values));
    return values;
}

// The sequence still belongs to the item, so the pointer must not be deleted or used after the
// item is gone.
DcmSequenceOfItems* Sequence(DcmItem& item, Uint16 offset)
{
    DcmSequenceOfItems* sequence = nullptr;
    return item.findAndGetSequence(Own(offset), sequence).good() ? sequence : nullptr;
}

DcmItem& PositionItem(DcmItem& item, Uint16 sequence, unsigned long index)
{
    DcmSequenceOfItems* found = Sequence(item, sequence);
    DcmItem* position = found != nullptr ? found->getItem(index) : nullptr;
    if (position == nullptr) {
        ADD_FAILURE() << "no position item " << index;
        static DcmItem none;
        return none;
    }
    return *position;
}

// Positions are stored in single precision. 0.5 and -7 survive that unchanged, but 0.03 comes back
// as about 0.0299999993, so expected values have to be narrowed the same way before an exact
// comparison.
float Single(double value)
{
    return static_cast<float>(value);
}

// The flag has to be set along with the numbers, since it decides whether an offset item is
// written.
LabelPosition OffsetPosition(double x, double y)
{
    LabelPosition position;
    position.hasOffset = true;
    position.offset = {x, y};
    return position;
}

// Works on its own copy and leaves the offset alone, so it can be wrapped around OffsetPosition to
// get a position with both parts.
LabelPosition WithFixedAnchor(LabelPosition position)
{
    position.hasFixedAnchor = true;
    position.measurementParameter = {0.5, 0.0};
    position.boxFraction = {0.0, 1.0};
    position.screenOffset = {12.0, -7.0};
    position.imageOffset = {0.03, -0.02};
    return position;
}

// The same eight numbers as in WithFixedAnchor, in stored order: measurement parameter, box
// fraction, screen offset, image offset, each as x then y. A change to one of these lists has to
// be made in the other and in ExpectFixedAnchor.
const std::vector<double> kFixedAnchorValues = {0.5, 0.0, 0.0, 1.0, 12.0, -7.0, 0.03, -0.02};

// The ASSERT leaves just this helper; the calling test carries on after it.
void ExpectFixedAnchor(const LabelPosition& position)
{
    ASSERT_TRUE(position.hasFixedAnchor);
    EXPECT_EQ(position.measurementParameter.x, Single(0.5));
    EXPECT_EQ(position.measurementParameter.y, Single(0.0));
    EXPECT_EQ(position.boxFraction.x, Single(0.0));
    EXPECT_EQ(position.boxFraction.y, Single(1.0));
    EXPECT_EQ(position.screenOffset.x, Single(12.0));
    EXPECT_EQ(position.screenOffset.y, Single(-7.0));
    EXPECT_EQ(position.imageOffset.x, Single(0.03));
    EXPECT_EQ(position.imageOffset.y, Single(-0.02));
}

// Only the image is set. The writer takes the series and instance UIDs from it, so the strings of
// the key can stay unset.
LabelImageKey KeyOf(const ImagePtr& image)
{
    LabelImageKey key;
    key.image = image;
    return key;
}

// A key as the reader leaves it when the image is not open: no image, just the stored reference
// strings.
LabelImageKey StoredKey(std::string sopUid)
{
    LabelImageKey key;
    key.seriesInstanceUid = "1.2.826.0.1.3680043.10.543.176.1";
    key.sopInstanceUid = std::move(sopUid);
    key.referencedFrameNumber = "0";
    return key;
}

class StoredLabelBox : public importtest::ImportFixture {
protected:
    // Both copies get this study and series UID, so they land in one series, and the position
    // items are checked against the same constants.
    static constexpr const char* kStudyUid = "1.2.826.0.1.3680043.10.543.176.20";
    static constexpr const char* kSeriesUid = "1.2.826.0.1.3680043.10.543.176.21";

    // Two copies of CT_small in one series of one study, opened; their images in series order.
    std::vector<ImagePtr> OpenTwoImageSeries()
    {
        std::vector<std::string> sopUids;
        for (const char* sopUid : {"1.2.826.0.1.3680043.10.543.176.22", "1.2.826.0.1.3680043.10.543.176.23"}) {
            studytest::CopySpec spec;
            spec.studyUid = kStudyUid;
            spec.seriesUid = kSeriesUid;
            spec.sopUid = sopUid;
            // An empty list makes the size check in the calling test fail, which stops it before
            // images are indexed.
            if (!store.Add(spec))
                return {};
            sopUids.emplace_back(sopUid);
        }
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(kStudyUid, sopUids, nullptr);
        return ImagesOf(kStudyUid);
    }
};

TEST_F(StoredLabelBox, ABoxNeverPlacedWritesItsThreeElementsAndTwoEmptySequencesAndReadsBackWithoutPositions)
{
    struct Case {
        std::int32_t kind;
        const char* storedKind;
        std::int32_t readKind;
    };
    // Kind 7 is not preserved: it is written as TEXT and therefore comes back as TEXT.
    const Case cases[] = {
        {CMeasurementText::LABEL, "LABEL", CMeasurementText::LABEL},
        {CMeasurementText::TEXT, "TEXT", CMeasurementText::TEXT},
        {7, "TEXT", CMeasurementText::TEXT}, // every other kind is stored as a value box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedKind);
        const CMeasurementText box(3, L"Gr\u00F6\u00DFe\r\n2", c.kind);
        DcmItem item;
        ASSERT_EQ(Write(box, item), S_OK);
        EXPECT_EQ(Text(item, DcmTagKey(0x7EFF, 0x0010)), "ZODTK");
        EXPECT_EQ(Text(item, Own(kKind)), c.storedKind);
        // The literal is split because a hex escape takes in as many hex digits as follow; joined
        // up, the "e" would become part of \x9F.
        EXPECT_EQ(Text(item, Own(kText)), "Gr\xC3\xB6\xC3\x9F"
                                          "e\r\n2");
        EXPECT_EQ(Text(item, Own(kAnchor)), "3");
        ASSERT_NE(Sequence(item, kOffsets), nullptr);
        ASSERT_NE(Sequence(item, kFixedAnchors), nullptr);
        EXPECT_EQ(Sequence(item, kOffsets)->card(), 0u);
        EXPECT_EQ(Sequence(item, kFixedAnchors)->card(), 0u);
        // An exact count also shows that the writer adds no character set element.
        EXPECT_EQ(item.card(), 6u); // the creator and the five elements, nothing else

        CMeasurementText read;
        EXPECT_EQ(Read(item, read), 0);
        EXPECT_EQ(read.GetText(), L"Gr\u00F6\u00DFe\r\n2");
        EXPECT_EQ(read.GetAnchorIndex(), 3u);
        EXPECT_EQ(read.GetKind(), c.readKind);
        EXPECT_TRUE(read.GetImagePositions().empty());
        EXPECT_FALSE(read.HasSectionPlane());
    }
}

TEST_F(StoredLabelBox, TheItemsOwnCharacterSetDecodesItsText)
{
    const CMeasurementText box(0, L"\u00C4rzte", CMeasurementText::LABEL);
    DcmItem item;
    ASSERT_EQ(Write(box, item, "ISO_IR 100"), S_OK);
    EXPECT_EQ(Text(item, Own(kText)), "\xC4rzte");
    // In ISO_IR 100 the first letter is the single byte C4, which followed by "r" is not valid
    // UTF-8. The text can come out right only if this element overrules the ISO_IR 192 that Read
    // is given.
    ASSERT_TRUE(item.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 100").good());
    CMeasurementText read;
    EXPECT_EQ(Read(item, read, "ISO_IR 192"), 0);
    EXPECT_EQ(read.GetText(), L"\u00C4rzte");
}

TEST_F(StoredLabelBox, TwoImagePositionsReadBackBoundWhileTheirSeriesIsOpenAndByUidOnceItIsClosed)
{
    const std::vector<ImagePtr> images = OpenTwoImageSeries();
    ASSERT_EQ(images.size(), 2u);
    CMeasurementText box(1, L"12.5 mm", CMeasurementText::TEXT);
    // The first position has an offset alone and the second has both parts, which is why two
    // offset items and one fixed-anchor item are expected.
    box.GetImagePositions()[KeyOf(images[0])] = OffsetPosition(0.125, -0.25);
    box.GetImagePositions()[KeyOf(images[1])] = WithFixedAnchor(OffsetPosition(0.5, 0.75));
    // The items follow the key order, whatever order the images have in their series.
    std::vector<ImagePtr> keyOrder;
    for (const auto& entry : box.GetImagePositions())
        keyOrder.push_back(entry.first.image);

    DcmItem item;
    ASSERT_EQ(Write(box, item), S_OK);
    ASSERT_EQ(Sequence(item, kOffsets)->card(), 2u);
    ASSERT_EQ(Sequence(item, kFixedAnchors)->card(), 1u);
    for (unsigned long i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        DcmItem& position = PositionItem(item, kOffsets, i);
        EXPECT_EQ(Text(position, Own(kKind)), "SLICE");
        EXPECT_EQ(Text(position, DCM_SeriesInstanceUID), kSeriesUid);
        EXPECT_EQ(Text(position, DCM_ReferencedSOPInstanceUID), keyOrder[i]->GetSopInstanceKey().uid);
        EXPECT_EQ(Text(position, DCM_ReferencedFrameNumber), "0");
        const LabelPosition& written = box.GetImagePositions().at(KeyOf(keyOrder[i]));
        EXPECT_EQ(Numbers(position, Own(kValues)),
                  (std::vector<double>{Single(written.offset.x), Single(written.offset.y)}));
    }
    // Index 0 here need not match index 0 of the offsets: positions without a fixed anchor take no
    // place in this sequence, so the two are matched by instance UID.
    DcmItem& fixed = PositionItem(item, kFixedAnchors, 0);
    EXPECT_EQ(Text(fixed, DCM_ReferencedSOPInstanceUID), images[1]->GetSopInstanceKey().uid);
    std::vector<double> singles;
    singles.reserve(kFixedAnchorValues.size());
    for (const double value : kFixedAnchorValues)
        singles.push_back(Single(value));
    EXPECT_EQ(Numbers(fixed, Own(kValues)), singles);

    CMeasurementText open;
    EXPECT_EQ(Read(item, open), 2);
    EXPECT_EQ(open.GetAnchorIndex(), 1u);
    ASSERT_EQ(open.GetImagePositions().size(), 2u);
    for (const auto& [key, position] : open.GetImagePositions()) {
        // Fatal, because the checks below call through the image.
        ASSERT_TRUE(key.image);
        EXPECT_EQ(key.frame, 0);
        EXPECT_EQ(key.seriesInstanceUid, kSeriesUid);
        EXPECT_EQ(key.sopInstanceUid, key.image->GetSopInstanceKey().uid);
        ASSERT_TRUE(position.hasOffset);
        if (key.image == images[0]) {
            EXPECT_EQ(position.offset.x, Single(0.125));
            EXPECT_EQ(position.offset.y, Single(-0.25));
            EXPECT_FALSE(position.hasFixedAnchor);
        } else {
            EXPECT_EQ(key.image, images[1]);
            EXPECT_EQ(position.offset.x, Single(0.5));
            ExpectFixedAnchor(position);
        }
    }

    // The image objects are still reachable through the images vector, yet the reader no longer
    // finds them: binding depends on what the open studies hold.
    OpenStudies().RemoveAllStudies();
    CMeasurementText closed;
    EXPECT_EQ(Read(item, closed), 3);
    ASSERT_EQ(closed.GetImagePositions().size(), 2u);
    for (const auto& [key, position] : closed.GetImagePositions()) {
        EXPECT_FALSE(key.image);
        EXPECT_EQ(key.seriesInstanceUid, kSeriesUid);
        EXPECT_EQ(key.referencedFrameNumber, "0");
        EXPECT_TRUE(position.hasOffset);
        // Without an image, the offset and the fixed anchor still end up in one entry through
        // their common instance UID.
        EXPECT_EQ(position.hasFixedAnchor, key.sopInstanceUid == images[1]->GetSopInstanceKey().uid);
    }
    // Written back from the kept strings, the positions carry the same references.
    DcmItem again;
    ASSERT_EQ(Write(closed, again), S_OK);
    ASSERT_EQ(Sequence(again, kOffsets)->card(), 2u);
    for (unsigned long i = 0; i < 2; ++i) {
        DcmItem& position = PositionItem(again, kOffsets, i);
        EXPECT_EQ(Text(position, DCM_SeriesInstanceUID), kSeriesUid);
        EXPECT_EQ(Text(position, DCM_ReferencedFrameNumber), "0");
    }
    std::vector<std::string> written;
    for (unsigned long i = 0; i < 2; ++i)
        written.push_back(Text(PositionItem(again, kOffsets, i), DCM_ReferencedSOPInstanceUID));
    // Keys without an image may be ordered differently from the first write, so the UIDs are
    // compared sorted. The expected pair is ascending already, as the UID ending in 22 comes
    // before the one ending in 23.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written,
              (std::vector<std::string>{images[0]->GetSopInstanceKey().uid, images[1]->GetSopInstanceKey().uid}));
}

// A box with a stored image position (offset and fixed anchor) and a section position (offset
// and fixed anchor): offsets item 0 is the image's, 1 the section's; likewise the fixed anchors.
CMeasurementText StoredBox()
{
    CMeasurementText box(2, L"Label", CMeasurementText::LABEL);
    // No test imports this instance, so reading the box back gives 3 and keeps the reference as
    // strings.
    box.GetImagePositions()[StoredKey("1.2.826.0.1.3680043.10.543.176.9")] = WithFixedAnchor(OffsetPosition(0.25, 0.5));
    // The normal already has length one, so the coefficients are written exactly as given here.
    box.SetSectionPlane(zolib::Plane(0.0, 0.0, 1.0, 5.0));
    box.GetSectionPosition() = WithFixedAnchor(OffsetPosition(-0.5, 0.125));
    return box;
}

void PutPlane(DcmItem& position, const std::vector<double>& plane)
{
    ASSERT_TRUE(measurements::PutOwnDoubles(position, kOwnBlock, kPlane, plane));
}

TEST_F(StoredLabelBox, ReadingTheSectionPlaneNormalisesItAndANegatedPlaneKeepsTheFixedAnchorOnTheSamePosition)
{
    const CMeasurementText box = StoredBox();
    DcmItem item;
    ASSERT_EQ(Write(box, item), S_OK);
    DcmItem& offset = PositionItem(item, kOffsets, 1);
    EXPECT_EQ(Text(offset, Own(kKind)), "MPR");
    EXPECT_EQ(Numbers(offset, Own(kPlane)), (std::vector<double>{0.0, 0.0, 1.0, 5.0}));
    EXPECT_EQ(Numbers(offset, Own(kValues)), (std::vector<double>{-0.5, 0.125}));

    struct Case {
        const char* name;
        std::vector<double> offsetPlane;
        std::vector<double> fixedPlane;
        std::vector<double> readPlane;
        bool offsetKept;
    };
    // Each plane is divided by the length of its normal: {0, 0, 2, 10} by 2 gives {0, 0, 1, 5},
    // and {0, 3, 4, 10} by 5 gives {0, 0.6, 0.8, 2}. {0, 0, -1, -5} describes the same points as
    // {0, 0, 1, 5}, so the sign of the offset item's plane is kept. In the last case the offset
    // belonged to the replaced plane and goes with it.
    const Case cases[] = {
        {"as written", {0, 0, 1, 5}, {0, 0, 1, 5}, {0, 0, 1, 5}, true},
        {"normalised by the normal's length", {0, 0, 2, 10}, {0, 0, 2, 10}, {0, 0, 1, 5}, true},
        {"a negated plane is the same plane", {0, 0, 2, 10}, {0, 0, -1, -5}, {0, 0, 1, 5}, true},
        {"another plane replaces plane and position", {0, 0, 1, 5}, {0, 3, 4, 10}, {0, 0.6, 0.8, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one item, so both planes are overwritten each time; otherwise the plane
        // of the previous case would remain.
        PutPlane(PositionItem(item, kOffsets, 1), c.offsetPlane);
        PutPlane(PositionItem(item, kFixedAnchors, 1), c.fixedPlane);
        CMeasurementText read;
        EXPECT_EQ(Read(item, read), 3); // the image position's image is not open
        ASSERT_TRUE(read.HasSectionPlane());
        const zolib::Plane& plane = read.GetSectionPlane();
        EXPECT_DOUBLE_EQ(plane.A(), c.readPlane[0]);
        EXPECT_DOUBLE_EQ(plane.B(), c.readPlane[1]);
        EXPECT_DOUBLE_EQ(plane.C(), c.readPlane[2]);
        EXPECT_DOUBLE_EQ(plane.D(), c.readPlane[3]);
        const LabelPosition& position = read.GetSectionPosition();
        EXPECT_EQ(position.hasOffset, c.offsetKept);
        if (c.offsetKept) {
            // Both numbers are exact in single precision, so they need no narrowing.
            EXPECT_EQ(position.offset.x, -0.5);
            EXPECT_EQ(position.offset.y, 0.125);
        }
        // The fixed anchor survives in all four cases, since its item is the one that supplies or
        // confirms the final plane.
        ExpectFixedAnchor(position);
    }
}

TEST_F(StoredLabelBox, MalformedItemsAreInvalidAndUnknownOrUnusablePositionsAreSkipped)
{
    using Change = std::function<void(DcmItem&)>;
    // DcmItem::remove hands the element over to the caller, hence the delete; for an absent
    // element it gives null, which delete accepts.
    const auto remove = [](Uint16 offset) { return [offset](DcmItem& item) { delete item.remove(Own(offset)); }; };
    // The captures are copies because the returned change runs later, after these arguments are
    // gone.
    const auto inPosition = [](Uint16 sequence, unsigned long index, const Change& change) {
        return [=](DcmItem& item) { change(PositionItem(item, sequence, index)); };
    };
    const auto values = [](const std::vector<float>& numbers) {
        return [numbers](DcmItem& position) {
            ASSERT_TRUE(measurements::PutOwnFloats(position, kOwnBlock, kValues, numbers));
        };
    };
    // Serves the label item as well as a position item, as both keep their kind at the same
    // offset.
    const auto kind = [](const char* text) {
        return [text](DcmItem& item) { ASSERT_TRUE(measurements::PutOwnString(item, kOwnBlock, kKind, EVR_LT, text)); };
    };
    const auto removeTag = [](const DcmTagKey& key) { return [key](DcmItem& item) { delete item.remove(key); }; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    struct Case {
        const char* name;
        Change change;
        int result;
        // What is left of the places: image positions, whether the image position has its
        // offset and its fixed anchor, whether a section plane is set.
        std::size_t imagePositions = 0;
        bool imageOffset = false;
        bool imageFixedAnchor = false;
        bool sectionPlane = false;
    };
    // A missing required element or a wrong count of numbers makes the whole item invalid (4). An
    // unknown type, a missing own block or a non-finite number costs just that half of the
    // position: without its offset item, the image position still exists through its fixed anchor.
    // The sequences are not equals: without the offsets nothing is placed even though the fixed
    // anchors are present, while without the fixed anchors the offsets are kept.
    const Case cases[] = {
        {"as written", [](DcmItem&) {}, 3, 1, true, true, true},
        {"the kind in another case", kind("Label"), 4},
        {"no kind", remove(kKind), 4},
        {"no text", remove(kText), 4},
        {"no anchor index", remove(kAnchor), 4},
        {"no own block", removeTag(DcmTagKey(0x7EFF, 0x0010)), 4},
        {"three offset values", inPosition(kOffsets, 0, values({0.1F, 0.2F, 0.3F})), 4},
        {"two fixed-anchor values", inPosition(kFixedAnchors, 0, values({0.1F, 0.2F})), 4},
        {"no position values", inPosition(kOffsets, 0, remove(kValues)), 4},
        {"no referenced instance", inPosition(kOffsets, 0, removeTag(DCM_ReferencedSOPInstanceUID)), 4},
        {"no referenced frame", inPosition(kOffsets, 0, removeTag(DCM_ReferencedFrameNumber)), 4},
        {"three plane values",
         inPosition(kOffsets, 1,
                    [](DcmItem& position) {
                        // Too few coefficients count as malformed, unlike the complete plane with
                        // a zero normal further down, which is skipped.
                        PutPlane(position, {0, 0, 1});
                    }),
         4},
        {"no offset sequence", remove(kOffsets), 2, 0, false, false, false},
        {"no fixed-anchor sequence", remove(kFixedAnchors), 3, 1, true, false, true},
        {"an unknown position type", inPosition(kOffsets, 0, kind("CURVE")), 3, 1, false, true, true},
        {"a position item without own block", inPosition(kOffsets, 0, removeTag(DcmTagKey(0x7EFF, 0x0010))), 3, 1,
         false, true, true},
        {"an offset that is not a number", inPosition(kOffsets, 0, values({nan, 0.5F})), 3, 1, false, true, true},
        {"an infinite fixed anchor", inPosition(kFixedAnchors, 0, values({0, 0, 0, 0, infinity, 0, 0, 0})), 3, 1, true,
         false, true},
        // The section plane then comes from the fixed-anchor item.
        {"a plane without normal",
         inPosition(kOffsets, 1,
                    [](DcmItem& position) {
                        // Four numbers, but the normal has length zero, so there is nothing to
                        // normalise by and this item cannot define a plane.
                        PutPlane(position, {0, 0, 0, 5});
                    }),
         3, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh item for each case, because the changes remove or overwrite elements.
        DcmItem item;
        ASSERT_EQ(Write(StoredBox(), item), S_OK);
        c.change(item);
        CMeasurementText read;
        EXPECT_EQ(Read(item, read), c.result);
        if (c.result == 4)
            continue; // the caller discards the box
        EXPECT_EQ(read.GetImagePositions().size(), c.imagePositions);
        // The case without an offset sequence leaves the map empty, and begin() must not be
        // dereferenced then.
        if (!read.GetImagePositions().empty()) {
            EXPECT_EQ(read.GetImagePositions().begin()->second.hasOffset, c.imageOffset);
            EXPECT_EQ(read.GetImagePositions().begin()->second.hasFixedAnchor, c.imageFixedAnchor);
        }
        EXPECT_EQ(read.HasSectionPlane(), c.sectionPlane);
    }
}

TEST_F(StoredLabelBox, AFrameNumberWithoutDigitsKeepsItsTextAndAnAnchorIndexReadsAsACIntegerConversionDoes)
{
    DcmItem item;
    ASSERT_EQ(Write(StoredBox(), item), S_OK);
    // Just the offset item is changed; the fixed-anchor item for the same instance still says "0".
    ASSERT_TRUE(PositionItem(item, kOffsets, 0).putAndInsertString(DCM_ReferencedFrameNumber, "x7").good());
    ASSERT_TRUE(measurements::PutOwnString(item, kOwnBlock, kAnchor, EVR_LO, " 12abc"));
    CMeasurementText read;
    EXPECT_EQ(Read(item, read), 3);
    // Leading space is skipped and reading stops at the first character that is no digit, so "
    // 12abc" gives 12.
    EXPECT_EQ(read.GetAnchorIndex(), 12u);
    // A key without image is told apart by its instance alone: the fixed anchor joins the offset.
    ASSERT_EQ(read.GetImagePositions().size(), 1u);
    // The offset item's text is the one kept, although the fixed-anchor item joined to it carries
    // "0".
    EXPECT_EQ(read.GetImagePositions().begin()->first.referencedFrameNumber, "x7");
    DcmItem again;
    ASSERT_EQ(Write(read, again), S_OK);
    // Written as the integer the text reads as.
    EXPECT_EQ(Text(PositionItem(again, kOffsets, 0), DCM_ReferencedFrameNumber), "0");
    EXPECT_EQ(Text(PositionItem(again, kFixedAnchors, 0), DCM_ReferencedFrameNumber), "0");
}

TEST_F(StoredLabelBox, TheWriterFailsWithoutAnItemOrAFreePrivateBlock)
{
    dcmcs::ConvertUTF16xToIR<wchar_t> converter;
    const CMeasurementText box = StoredBox();
    EXPECT_EQ(box.WriteItem(nullptr, converter), E_FAIL);

    DcmItem full;
    // Private creators can occupy elements 10 to FF of a group, so these 240 entries of other
    // makers leave no block to reserve. The 16-bit counter can reach 0x100 and end the loop.
    for (Uint16 block = 0x10; block <= 0xFF; ++block)
        ASSERT_TRUE(
            full.putAndInsertString(DcmTag(0x7EFF, block, EVR_LO), ("OTHER " + std::to_string(block)).c_str()).good());
    const unsigned long before = full.card();
    EXPECT_EQ(box.WriteItem(&full, converter), E_FAIL);
    // The same count as before means that a failed write has added no elements to the caller's
    // item.
    EXPECT_EQ(full.card(), before);

    CMeasurementText read;
    dcmcs::ConvertIRToUTF16x<wchar_t> decoder;
    // A null item gives the same result as a malformed one, so callers can treat both alike.
    EXPECT_EQ(read.ReadItem(nullptr, decoder), 4);
}

}
