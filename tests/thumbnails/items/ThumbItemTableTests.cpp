// The thumbnail item table: per alternative of the reference the type code, the description's
// fields and caption, the load target and the load status, over images of pydicom's CT_small and
// MR_small filed in a temporary store; null references; the two constructors that pick the
// alternative from what they are given.
#include "tests/thumbnails/items/ItemScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace itemstest {
namespace {

using LocalStudies::OnDemandLoadStatus;

// What a description and a load target should hold, by field; a null expectation means null.
struct Expected {
    // The defaults describe the empty item, so a case names just the fields that should be filled.
    // Each field it leaves out is still compared, and has to come back null, zero or empty.
    ThumbObjectType type = ThumbObjectType::None;
    ObjectPtr dicomObject;
    VirtualImagePtr virtualImage;
    ImagePtr image;
    MeasurementPtr mpr;
    utility::intrusive_ptr<IWaveform> waveform;
    SelectionPtr selection;
    utility::intrusive_ptr<IReport> report;
    SeriesPtr series;
    std::uint64_t missing = 0;
    std::wstring caption;
    // Compared with both the description's and the load target's status, so the two records have
    // to agree.
    std::int32_t status = 0;
    // The load target's.
    ObjectPtr targetObject;
    // Kept apart from the description's fields because the two can differ: an MPR object has no
    // image in its description, yet its load target names one.
    VirtualImagePtr targetVirtualImage;
    ImagePtr targetImage;
};

// Compares the description and the load target field by field. The item comes in by value, so
// whatever the calls change in it stays in this copy, and the const case tables can be passed
// directly.
void ExpectItem(CThumbItemInfo item, const Expected& e)
{
    EXPECT_EQ(item.GetType(), static_cast<std::int32_t>(e.type));
    const ThumbObjectInfo info = item.GetObjectInfo();
    EXPECT_EQ(info.type, e.type);
    EXPECT_EQ(info.dicomObject, e.dicomObject);
    EXPECT_EQ(info.virtualImage, e.virtualImage);
    EXPECT_EQ(info.image, e.image);
    EXPECT_EQ(info.mprObject, e.mpr);
    EXPECT_EQ(info.waveform, e.waveform);
    EXPECT_EQ(info.keyObjectSelection, e.selection);
    EXPECT_EQ(info.report, e.report);
    EXPECT_EQ(info.series, e.series);
    EXPECT_EQ(info.missingCount, e.missing);
    EXPECT_EQ(info.caption, e.caption);
    EXPECT_EQ(info.loadStatus, e.status);
    const ThumbLoadTarget target = item.GetLoadTarget();
    EXPECT_EQ(target.type, e.type);
    EXPECT_EQ(target.object, e.targetObject);
    EXPECT_EQ(target.virtualImage, e.targetVirtualImage);
    EXPECT_EQ(target.image, e.targetImage);
    // The status comes from the item and not from the reference. For a virtual image the item
    // reports 1 here, while the reference it holds reports 0 just below.
    EXPECT_EQ(target.loadStatus, e.status);
    // The bare reference gives the same records with status 0.
    EXPECT_EQ(item.GetObject().GetObjectInfo().loadStatus, 0);
    EXPECT_EQ(item.GetObject().GetObjectInfo().caption, e.caption);
    EXPECT_EQ(item.GetObject().GetLoadTarget().image, e.targetImage);
}

using ThumbItemTable = ItemScene;

TEST_F(ThumbItemTable, EachAlternativeDescribesItselfByTheTable)
{
    const ImagePtr ct = AddImage("CT_small.dcm");
    const ImagePtr mr = AddImage("MR_small.dcm");
    ASSERT_TRUE(ct && mr);
    // The value -1 means that no in-stack position is set, so the caption falls back to the
    // instance number and reads "5". The second image has position 6 and is captioned "6" without
    // its instance number being consulted.
    ct->SetInStackPositionNumber(-1);
    ct->SetInstanceNumber(5);
    mr->SetInStackPositionNumber(6);
    const ObjectPtr ctObject = ct->GetDicomObject();
    const ObjectPtr reportObject(new StandInObject());
    const ObjectPtr waveformObject(new StandInObject());
    const ObjectPtr otherObject(new StandInObject());
    const utility::intrusive_ptr<IReport> report(new StandInReport(reportObject));
    const utility::intrusive_ptr<IWaveform> waveform(new StandInWaveform(waveformObject, L"ECG 12 leads"));
    const SelectionPtr selection(new StandInSelection());
    // The number of a virtual image is its caption: 12 gives "12", while -1 counts as no number
    // and leaves the caption empty.
    const VirtualImagePtr numbered = MakeVirtualImage(12);
    const VirtualImagePtr unnumbered = MakeVirtualImage(-1);
    // Made without an image, so the section refers to the series. Its description then carries the
    // series, and its load target has to pick an image from that series.
    const MeasurementPtr mpr = MakeSectionMeasurement(zolib::Plane(0.0, 0.0, 1.0, -5.0));
    // Read after both images have been added, because the middle depends on what the list holds.
    // The MPR row expects this image as its target, and a null here would let that row pass with
    // nothing to load.
    const ImagePtr middle = series->GetImageList()->GetMiddle();
    ASSERT_TRUE(middle);

    struct Case {
        const char* what;
        CThumbItemInfo item;
        Expected expected;
    };
    // Designated initializers have to follow the order in which Expected declares its fields, so a
    // new field in a row goes at its declared place. Status 1 is expected just for the two rows
    // that hold a virtual image; the others keep 0, the missing objects included.
    const Case cases[] = {
        {"empty", CThumbItemInfo(), {}},
        {"image",
         CThumbItemInfo(ct),
         {.type = ThumbObjectType::Image,
          .dicomObject = ctObject,
          .image = ct,
          .series = series,
          .caption = L"5",
          .targetObject = ctObject,
          .targetImage = ct}},
        {"MPR object",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, mpr)),
         {.type = ThumbObjectType::MPR, .mpr = mpr, .series = series, .caption = L"MPR", .targetImage = middle}},
        {"waveform",
         CThumbItemInfo(waveform),
         {.type = ThumbObjectType::Waveform,
          .dicomObject = waveformObject,
          .waveform = waveform,
          .caption = L"ECG 12 leads",
          .targetObject = waveformObject}},
        // A report is alternative 4 but code 5, with no caption.
        {"report",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kReport>, report)),
         {.type = ThumbObjectType::Report,
          .dicomObject = reportObject,
          .report = report,
          .targetObject = reportObject}},
        {"other object",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kOtherObject>, otherObject)),
         {.type = ThumbObjectType::OtherObject, .dicomObject = otherObject, .targetObject = otherObject}},
        {"key object with image",
         CThumbItemInfo(selection, mr),
         {.type = ThumbObjectType::Kos,
          .dicomObject = mr->GetDicomObject(),
          .image = mr,
          .selection = selection,
          .series = series,
          .caption = L"6",
          .targetObject = mr->GetDicomObject(),
          .targetImage = mr}},
        // The item that stands for the selection: no series, loaded.
        {"key object without image",
         CThumbItemInfo(selection, ImagePtr()),
         {.type = ThumbObjectType::Kos, .selection = selection, .caption = L"KOS"}},
        {"key object with virtual image",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                                    ThumbKeyObjectVirtualImage{selection, numbered})),
         {.type = ThumbObjectType::Kos,
          .virtualImage = numbered,
          .selection = selection,
          .series = series,
          .caption = L"12",
          .status = 1,
          .targetVirtualImage = numbered}},
        {"missing objects",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMissingObjects>, ThumbMissingObjects{3})),
         {.type = ThumbObjectType::MissingObject, .missing = 3}},
        {"virtual image",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, numbered)),
         {.type = ThumbObjectType::VirtualImage,
          .virtualImage = numbered,
          .series = series,
          .caption = L"12",
          .status = 1,
          .targetVirtualImage = numbered}},
        {"virtual image without a number",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, unnumbered)),
         {.type = ThumbObjectType::VirtualImage,
          .virtualImage = unnumbered,
          .series = series,
          .status = 1,
          .targetVirtualImage = unnumbered}},
    };
    // The trace adds the row's name to a failure, which would otherwise point at the shared lines
    // of ExpectItem without telling which alternative was wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectItem(c.item, c.expected);
    }
}

// Here the alternative is chosen but its pointers are null. The type code still follows the
// alternative, so a null report is a Report and not an empty item.
TEST_F(ThumbItemTable, NullReferencesGiveEmptyFieldsAndTheTablesStatuses)
{
    struct Case {
        const char* what;
        ThumbObject object;
        Expected expected;
    };
    // Constructing by index without a value leaves the alternative's content null. Fixed captions
    // survive this: "MPR" needs no measurement and "KOS" no selection. A null virtual image has
    // status 0, not the 1 of a real one, and so does the pair that would hold one.
    const Case cases[] = {
        {"image", ThumbObject(std::in_place_index<ThumbObject::kImage>), {.type = ThumbObjectType::Image}},
        {"MPR object",
         ThumbObject(std::in_place_index<ThumbObject::kMPRObject>),
         {.type = ThumbObjectType::MPR, .caption = L"MPR"}},
        {"waveform", ThumbObject(std::in_place_index<ThumbObject::kWaveform>), {.type = ThumbObjectType::Waveform}},
        {"report", ThumbObject(std::in_place_index<ThumbObject::kReport>), {.type = ThumbObjectType::Report}},
        {"other object",
         ThumbObject(std::in_place_index<ThumbObject::kOtherObject>),
         {.type = ThumbObjectType::OtherObject}},
        {"key object pair",
         ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>),
         {.type = ThumbObjectType::Kos, .caption = L"KOS"}},
        {"key object with virtual image",
         ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>),
         {.type = ThumbObjectType::Kos}},
        {"virtual image",
         ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>),
         {.type = ThumbObjectType::VirtualImage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectItem(CThumbItemInfo(c.object), c.expected);
        // A null pointer inside an alternative must not turn into a slice that looks filled;
        // callers can rely on IsEmpty for these references.
        EXPECT_TRUE(c.object.ToVirtualSlice().IsEmpty());
    }
}

// Covers the steps between a null measurement and a usable one. The measurement itself is still
// handed back in the description, but series and target image stay null and the status stays 0.
TEST_F(ThumbItemTable, AnMprObjectWhoseGroupNamesNoSeriesIsLoadedWithNothingToLoad)
{
    MeasurementPtr measurement(new grouptest::GroupOwner());
    // The group exists but refers to no series, so finding a group is not enough to find an image.
    // The measurement takes ownership of the group through the unique_ptr.
    measurement->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
    ExpectItem(CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, measurement)),
               {.type = ThumbObjectType::MPR, .mpr = measurement, .caption = L"MPR"});
    // Without any group.
    MeasurementPtr bare(new grouptest::GroupOwner());
    // With no group at all there is no first group to read, and the result has to be the same as
    // for a group without a series.
    ExpectItem(CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, bare)),
               {.type = ThumbObjectType::MPR, .mpr = bare, .caption = L"MPR"});
}

// Checks the order in which a caption is chosen: the screen capture class first, which suppresses
// it, then the in-stack position, the instance number and finally the place in the series.
TEST_F(ThumbItemTable, CaptionsOfImagesTakeTheirNumberUnlessTheClassIsTheOwnScreenCapture)
{
    struct Case {
        const char* what;
        std::string sopClass;
        // In both number fields -1 stands for "not set". With 4 and 9 the caption is "4", with -1
        // and 9 it is "9", and with -1 twice it is "#1".
        std::int32_t inStack;
        std::int32_t instance;
        std::wstring caption;
    };
    const Case cases[] = {
        {"the in-stack position first", {}, 4, 9, L"4"},
        {"the instance number", {}, -1, 9, L"9"},
        // Numbered in neither way: by its place in the series.
        {"no number", {}, -1, -1, L"#1"},
        {"the own screen capture", "1.3.6.1.4.1.32473.1.13", 4, 9, L""},
        // The class is compared whole: a longer or shorter UID is another class.
        {"a longer class", "1.3.6.1.4.1.32473.1.130", 4, 9, L"4"},
        {"a shorter class", "1.3.6.1.4.1.32473.1.1", 4, 9, L"4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImagePtr image = AddImage("CT_small.dcm", c.sopClass);
        ASSERT_TRUE(image);
        // Both numbers are set in every case, so whatever the sample file brings along cannot
        // decide the caption.
        image->SetInStackPositionNumber(c.inStack);
        image->SetInstanceNumber(c.instance);
        CThumbItemInfo item(image);
        EXPECT_EQ(item.GetObjectInfo().caption, c.caption);
        // Empties the series for the next case. The row that expects "#1" depends on it: with the
        // images of earlier rows still in the list, its image would not be the only one and its
        // place could differ.
        series->RemoveAllImages();
    }
}

// The kind of the entry selects the alternative, and the reference is used just when its type fits
// that kind. Neither mismatch nor unknown kind may fail; they give a null alternative or an empty
// item.
TEST_F(ThumbItemTable, AnEntryOfTheObjectListBecomesTheItemOfItsKind)
{
    const ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    const ObjectPtr other(new StandInObject());
    const utility::intrusive_ptr<IReport> report(new StandInReport(other));
    const utility::intrusive_ptr<IWaveform> waveform(new StandInWaveform(other, L"ECG"));
    using Entry = Study_C::SignatureObject;
    struct Case {
        const char* what;
        Entry entry;
        ThumbObject expected;
    };
    // The reference parameter is generic so that one helper accepts the image, report, waveform
    // and object pointers as well as std::monostate, which stands for an entry that holds nothing.
    const auto entry = [](std::int32_t kind, auto reference) {
        Entry made;
        made.kind = kind;
        made.reference = reference;
        return made;
    };
    // Kind 17 is paired with a valid image on purpose: the item still becomes empty, which shows
    // that the reference alone never decides the alternative.
    const Case cases[] = {
        {"image", entry(Entry::kImage, image), ThumbObject(std::in_place_index<ThumbObject::kImage>, image)},
        {"report", entry(Entry::kReport, report), ThumbObject(std::in_place_index<ThumbObject::kReport>, report)},
        {"waveform", entry(Entry::kWaveform, waveform),
         ThumbObject(std::in_place_index<ThumbObject::kWaveform>, waveform)},
        {"other object", entry(Entry::kOtherObject, other),
         ThumbObject(std::in_place_index<ThumbObject::kOtherObject>, other)},
        // A reference of another type than the kind names leaves the alternative null.
        {"image kind holding a report", entry(Entry::kImage, report),
         ThumbObject(std::in_place_index<ThumbObject::kImage>)},
        {"report kind holding nothing", entry(Entry::kReport, std::monostate()),
         ThumbObject(std::in_place_index<ThumbObject::kReport>)},
        {"missing object", entry(Entry::kMissingObject, std::monostate()), ThumbObject()},
        {"unknown kind", entry(17, image), ThumbObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CThumbItemInfo item(c.entry);
        EXPECT_EQ(item.GetObject().index(), c.expected.index());
        EXPECT_TRUE(item.GetObject() == c.expected);
        // Construction does not work out a load status. The cache stays unset until the status is
        // asked for.
        EXPECT_FALSE(item.GetCachedStatus().has_value());
    }
}

// The constructor picks the key-object alternative from what the slice holds, and reports through
// its last argument how many virtual images it has met.
TEST_F(ThumbItemTable, ASliceOfASelectionGivesItsKeyObjectItemAndCountsVirtualImages)
{
    const ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    const VirtualImagePtr placeholder = MakeVirtualImage(3);
    const SelectionPtr selection(new StandInSelection());
    // One counter runs through the three constructions. It is still 0 after the empty slice and
    // the image, and 1 after the placeholder, so the constructor adds to it and does not reset it.
    std::int32_t virtualImages = 0;

    // A selection alone is not enough: an empty slice gives the empty alternative, not a
    // key-object pair with a null image.
    const CThumbItemInfo empty(selection, odm::VirtualSlice(), virtualImages);
    EXPECT_EQ(empty.GetObject().index(), ThumbObject::kEmpty);
    const CThumbItemInfo ofImage(selection, odm::VirtualSlice(image), virtualImages);
    EXPECT_TRUE(ofImage.GetObject() ==
                ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>, ThumbKeyObjectImage{selection, image}));
    EXPECT_EQ(virtualImages, 0);
    const CThumbItemInfo ofPlaceholder(selection, odm::VirtualSlice(placeholder), virtualImages);
    EXPECT_TRUE(ofPlaceholder.GetObject() == ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                                                         ThumbKeyObjectVirtualImage{selection, placeholder}));
    EXPECT_EQ(virtualImages, 1);
    // The slices come back as they went in.
    EXPECT_EQ(ofImage.ToVirtualSlice(), odm::VirtualSlice(image));
    // The slice carries just the image or placeholder; the selection of the pair does not take
    // part in this comparison.
    EXPECT_EQ(ofPlaceholder.ToVirtualSlice(), odm::VirtualSlice(placeholder));
}

// ReplaceImage works on the reference and tells by its result whether it did anything. After false
// the reference has to be unchanged, both in its alternative and in its image.
TEST_F(ThumbItemTable, OnlyAnImageReferenceTakesAReplacingImage)
{
    const ImagePtr first = AddImage();
    const ImagePtr second = AddImage("MR_small.dcm");
    ASSERT_TRUE(first && second);
    ThumbObject image(std::in_place_index<ThumbObject::kImage>, first);
    EXPECT_TRUE(image.ReplaceImage(second));
    EXPECT_EQ(image.GetImage(), second);

    const SelectionPtr selection(new StandInSelection());
    // The pair does hold an image, yet it is refused. Exchanging the image of a pair goes through
    // the item's SetImage, which the next test covers.
    ThumbObject pair(std::in_place_index<ThumbObject::kKeyObjectImage>, ThumbKeyObjectImage{selection, first});
    EXPECT_FALSE(pair.ReplaceImage(second));
    EXPECT_EQ(pair.GetImage(), first);
    ThumbObject empty;
    EXPECT_FALSE(empty.ReplaceImage(second));
    EXPECT_EQ(empty.index(), ThumbObject::kEmpty);
}

// SetImage may change the alternative, unlike ReplaceImage. A placeholder gives way to the real
// image, and a selection that was part of the reference is kept.
TEST_F(ThumbItemTable, SetImageKeepsAKeyObjectPairAPairAndClearsTheCachedStatus)
{
    const ImagePtr image = AddImage();
    const ImagePtr replacing = AddImage("MR_small.dcm");
    ASSERT_TRUE(image && replacing);
    const SelectionPtr selection(new StandInSelection());
    const VirtualImagePtr placeholder = MakeVirtualImage(2);
    struct Case {
        const char* what;
        ThumbObject before;
        ThumbObject after;
    };
    // Without a selection the result is a plain image, whether an image or a placeholder was there
    // before. With one, the result is a key-object image pair, so the placeholder pair moves to
    // the other pair alternative.
    const Case cases[] = {
        {"image", ThumbObject(std::in_place_index<ThumbObject::kImage>, image),
         ThumbObject(std::in_place_index<ThumbObject::kImage>, replacing)},
        {"virtual image", ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, placeholder),
         ThumbObject(std::in_place_index<ThumbObject::kImage>, replacing)},
        {"key object with image",
         ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>, ThumbKeyObjectImage{selection, image}),
         ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>, ThumbKeyObjectImage{selection, replacing})},
        {"key object with virtual image",
         ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                     ThumbKeyObjectVirtualImage{selection, placeholder}),
         ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>, ThumbKeyObjectImage{selection, replacing})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CThumbItemInfo item(c.before);
        // Called for its side effect: it fills the cache. Without it the last check of the loop
        // would pass even if SetImage left the cache alone.
        item.GetLoadStatus();
        ASSERT_TRUE(item.GetCachedStatus().has_value());
        item.SetImage(replacing);
        EXPECT_TRUE(item.GetObject() == c.after);
        // A status kept from before would describe the replaced object. For a placeholder that is
        // 1, which would then be reported for the real image.
        EXPECT_FALSE(item.GetCachedStatus().has_value());
    }
}

}
}
