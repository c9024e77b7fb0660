// The stored item of a point group: which items are invalid, how a group read while its image is
// closed keeps and writes back what it read, how SLICE and MPR groups find their image, slices or
// series among the open studies, and the slab item.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "app/core/LanguagePacks.h"
#include "dicom/PrivateTags.h"
#include "measurements/MeasurementValueItems.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using grouptest::ImagePtr;
using grouptest::kRoot;
using grouptest::Numbers;
using grouptest::Own;
using grouptest::Text;

// Float values, to match the point coordinates, which are stored as floats. The plane cases use
// the double counterparts std::nan and HUGE_VAL.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A point-group item as a test writes it by hand; an absent field is not put.
struct ItemFields {
    // When false, BuildItem leaves out the creator but still puts the other fields in the same
    // private block, so the missing creator is the one difference from a valid item.
    bool creator = true;
    std::optional<std::string> kind;
    std::optional<std::string> seriesUid;
    std::optional<std::string> sopUid;
    std::optional<std::string> frame;
    std::optional<std::vector<float>> points;
    std::optional<std::vector<double>> plane;
    // Items of (0008,1140), each naming "<sopUid>.<i + 1>" and frame 0; -1 puts no sequence.
    int references = -1;
    // False leaves the frame number out of each reference while still writing its SOP instance
    // UID.
    bool referenceFrames = true;
};

// A valid SLICE item for the cases to alter. The four floats are two points of an x and a y each,
// given as fractions of the image's width and height.
ItemFields SliceFields()
{
    ItemFields fields;
    fields.kind = "SLICE";
    fields.seriesUid = kRoot + "90.1";
    fields.sopUid = kRoot + "90.1.1";
    fields.frame = "1";
    fields.points = std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f};
    return fields;
}

// A valid MPR item. The plane is a normal (0, 0, 1) followed by d = -10, and the six floats are
// two points of x, y and z. Both have z = 10, so 1 * 10 - 10 = 0 puts them on the plane.
ItemFields SectionFields()
{
    ItemFields fields;
    fields.kind = "MPR";
    fields.seriesUid = kRoot + "90.1";
    fields.plane = std::vector<double>{0, 0, 1, -10};
    fields.points = std::vector<float>{1, 2, 10, 3, 4, 10};
    return fields;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function: the
// test is marked as failed, but the caller goes on with a half-built item.
void BuildItem(DcmItem& item, const ItemFields& fields)
{
    // Starts at block 0x10 so that the private fields below have a place even when no creator is
    // asked for.
    DcmTagKey block(0x7EFF, 0x10);
    if (fields.creator) {
        ASSERT_TRUE(PrivateTags::FindOwnInItem(item, block));
    }
    if (fields.kind) {
        ASSERT_TRUE(measurements::PutOwnString(item, block, 0x2E, EVR_LT, fields.kind->c_str()));
    }
    if (fields.seriesUid) {
        ASSERT_TRUE(item.putAndInsertString(DCM_SeriesInstanceUID, fields.seriesUid->c_str()).good());
    }
    // MPR cases that set sopUid get it here too, in the item itself, besides its use below as the
    // root of the reference UIDs.
    if (fields.sopUid) {
        ASSERT_TRUE(item.putAndInsertString(DCM_ReferencedSOPInstanceUID, fields.sopUid->c_str()).good());
    }
    if (fields.frame) {
        ASSERT_TRUE(item.putAndInsertString(DCM_ReferencedFrameNumber, fields.frame->c_str()).good());
    }
    if (fields.points) {
        ASSERT_TRUE(measurements::PutOwnFloats(item, block, 0x31, *fields.points));
    }
    if (fields.plane) {
        ASSERT_TRUE(measurements::PutOwnDoubles(item, block, 0x32, *fields.plane));
    }
    // Zero needs its own branch, since the loop below would create no sequence at all. An empty
    // sequence is invalid for an MPR group (status 4), while an absent one is accepted (status 3).
    if (fields.references == 0) {
        ASSERT_TRUE(item.insertEmptyElement(DCM_ReferencedImageSequence).good());
    }
    for (int i = 0; i < fields.references; ++i) {
        DcmItem* reference = nullptr;
        // The item number -2 makes DCMTK append a new item on each pass; a fixed number would find
        // the same item again and overwrite it.
        ASSERT_TRUE(item.findOrCreateSequenceItem(DCM_ReferencedImageSequence, reference, -2).good());
        // Without a sopUid the root falls back to "90.1" under kRoot, so two references name the
        // images "90.1.1" and "90.1.2".
        const std::string uid = fields.sopUid.value_or(kRoot + "90.1") + "." + std::to_string(i + 1);
        ASSERT_TRUE(reference->putAndInsertString(DCM_ReferencedSOPInstanceUID, uid.c_str()).good());
        if (fields.referenceFrames) {
            ASSERT_TRUE(reference->putAndInsertString(DCM_ReferencedFrameNumber, "0").good());
        }
    }
}

class PointGroupStoredForm : public grouptest::StackFixture {
protected:
    // Builds the item, lets the group read it and returns the group's status: 2 when the open
    // images or series were found, 3 when the item is valid but they were not, 4 when the item is
    // invalid. The item is destroyed on return, so whatever a test checks or writes back later
    // must come from what the group itself keeps. The fixture's measurement is passed along, and
    // reading can set its storage mode.
    int Read(const ItemFields& fields, CMeasurementPointGroup& group)
    {
        DcmItem item;
        BuildItem(item, fields);
        return group.ReadItem(&item, converters.reader, measurement);
    }
};

TEST_F(PointGroupStoredForm, MalformedItemsAreInvalid)
{
    struct Case {
        const char* name;
        ItemFields fields;
        int status;
    };
    // Applies a change to a fresh copy of the valid item, so no case sees the change of another.
    auto slice = [](auto change) {
        ItemFields fields = SliceFields();
        change(fields);
        return fields;
    };
    auto section = [](auto change) {
        ItemFields fields = SectionFields();
        change(fields);
        return fields;
    };
    // The first four cases are the controls. They give 3, which shows that a 4 further down comes
    // from the change made and not from the base item.
    const Case cases[] = {
        // The well-formed items, whose image and series are not open.
        {"SLICE as written", SliceFields(), 3},
        {"MPR as written", SectionFields(), 3},
        {"MPR with two references", section([](ItemFields& s) { s.references = 2; }), 3},
        {"MPR with three references: the third is ignored", section([](ItemFields& s) { s.references = 3; }), 3},

        {"no own creator", slice([](ItemFields& s) { s.creator = false; }), 4},
        {"no kind", slice([](ItemFields& s) { s.kind.reset(); }), 4},
        {"kind in other case", slice([](ItemFields& s) { s.kind = "Slice"; }), 4},
        {"unknown kind", slice([](ItemFields& s) { s.kind = "LABEL"; }), 4},
        {"SLICE without series UID", slice([](ItemFields& s) { s.seriesUid.reset(); }), 4},
        {"SLICE without SOP instance UID", slice([](ItemFields& s) { s.sopUid.reset(); }), 4},
        {"SLICE without frame number", slice([](ItemFields& s) { s.frame.reset(); }), 4},
        {"SLICE without points", slice([](ItemFields& s) { s.points.reset(); }), 4},
        {"SLICE with no point values", slice([](ItemFields& s) { s.points = std::vector<float>{}; }), 4},
        {"SLICE with an odd number of values", slice([](ItemFields& s) {
             // Three floats are one and a half points.
             s.points = std::vector<float>{1, 2, 3};
         }),
         4},
        {"SLICE with a NaN coordinate", slice([](ItemFields& s) {
             // The pair is complete, so the count is right and the NaN alone makes the item
             // invalid.
             s.points = std::vector<float>{0.5f, kNaN};
         }),
         4},
        {"SLICE with an infinite coordinate", slice([](ItemFields& s) {
             s.points = std::vector<float>{kInfinity, 0.5f};
         }),
         4},

        {"MPR without series UID", section([](ItemFields& s) { s.seriesUid.reset(); }), 4},
        {"MPR with one reference", section([](ItemFields& s) { s.references = 1; }), 4},
        {"MPR with an empty reference sequence", section([](ItemFields& s) { s.references = 0; }), 4},
        {"MPR reference without frame number", section([](ItemFields& s) {
             s.references = 2;
             s.referenceFrames = false;
         }),
         4},
        {"MPR without plane", section([](ItemFields& s) { s.plane.reset(); }), 4},
        {"MPR with three plane values", section([](ItemFields& s) {
             // The plane needs exactly four values, three for the normal and one for d; this case
             // has one too few and the next one too many.
             s.plane = std::vector<double>{0, 0, 1};
         }),
         4},
        {"MPR with five plane values", section([](ItemFields& s) {
             s.plane = std::vector<double>{0, 0, 1, 0, 0};
         }),
         4},
        {"MPR plane with a zero normal", section([](ItemFields& s) {
             // A normal of length zero gives no direction and cannot be normalised, whatever d is.
             s.plane = std::vector<double>{0, 0, 0, 5};
         }),
         4},
        {"MPR plane with a NaN", section([](ItemFields& s) {
             s.plane = std::vector<double>{0, std::nan(""), 1, 0};
         }),
         4},
        {"MPR plane with an infinite d", section([](ItemFields& s) {
             s.plane = std::vector<double>{0, 0, 1, -HUGE_VAL};
         }),
         4},
        {"MPR without points", section([](ItemFields& s) { s.points.reset(); }), 4},
        {"MPR with four point values", section([](ItemFields& s) {
             // MPR points take three values each. Four would be valid for a SLICE group, as two
             // pairs, but here leave one value over.
             s.points = std::vector<float>{1, 2, 3, 4};
         }),
         4},
        {"MPR with a NaN coordinate", section([](ItemFields& s) {
             // Three values make one whole point, so only the NaN can be the reason for the 4.
             s.points = std::vector<float>{1, kNaN, 3};
         }),
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new group for each case, so that nothing read from the item before can affect the
        // status.
        CMeasurementPointGroup group(0);
        EXPECT_EQ(Read(c.fields, group), c.status);
    }
    CMeasurementPointGroup group(0);
    // A null item is reported as invalid like a malformed one.
    EXPECT_EQ(group.ReadItem(nullptr, converters.reader, measurement), 4);
}

TEST_F(PointGroupStoredForm, ASliceGroupReadWhileItsImageIsClosedIsWrittenBackAsRead)
{
    struct Case {
        const char* storedFrame;
        const char* writtenFrame;
    };
    // The frame is written from the digits the stored text begins with.
    const Case cases[] = {{"3", "3"}, {"12", "12"}, {"7x", "7"}, {"abc", "0"}, {"", "0"}, {" 4", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedFrame);
        ItemFields fields = SliceFields();
        fields.frame = c.storedFrame;
        // Each value is a binary fraction that float and double both hold exactly, which is why
        // the checks below can compare for equality without a tolerance.
        fields.points = std::vector<float>{0.125f, 0.25f, 0.875f, 0.625f, 0.5f, 0.5f};
        CMeasurementPointGroup group(0);
        ASSERT_EQ(Read(fields, group), 3);
        EXPECT_FALSE(group.GetImage());
        EXPECT_EQ(group.GetKind(), L"SLICE");
        EXPECT_EQ(group.GetSeriesUID(), *fields.seriesUid);
        EXPECT_EQ(group.GetSopInstanceUID(0), *fields.sopUid);
        ASSERT_EQ(group.GetPointCount(), 3);
        // While the image is closed there is no geometry to map with, so the point keeps the
        // stored pair in x and y and has -1 as z. Index 1 is the second pair, 0.875 and 0.625.
        EXPECT_EQ(group.GetPoint(1), zolib::Point3(0.875, 0.625, -1));

        DcmItem written;
        // Writing succeeds without the image, because the UIDs, frame and fractions kept from
        // reading are enough for a SLICE item.
        ASSERT_EQ(group.WriteItem(written, converters.writer, kStoredOnImages), 0);
        EXPECT_EQ(Text(written, Own(0x2E)), "SLICE");
        EXPECT_EQ(Text(written, DCM_SeriesInstanceUID), *fields.seriesUid);
        EXPECT_EQ(Text(written, DCM_ReferencedSOPInstanceUID), *fields.sopUid);
        EXPECT_EQ(Text(written, DCM_ReferencedFrameNumber), c.writtenFrame);
        EXPECT_EQ(Numbers(written, Own(0x31)), (std::vector<double>{0.125, 0.25, 0.875, 0.625, 0.5, 0.5}));
    }
}

TEST_F(PointGroupStoredForm, AGroupWithoutStoredFormRefusesToWrite)
{
    CMeasurementPointGroup group(0);
    // The group has a point but was neither read nor attached to an image, so it has no UIDs to
    // write.
    group.AppendPoint({0.5, 0.5, 0});
    struct Case {
        const char* name;
        int binding;
    };
    // Series and undecided bindings have no stored form; a SLICE group needs both UIDs.
    for (const Case& c : {Case{"series", kStoredOnSeries}, Case{"undecided", kStorageUndecided},
                          Case{"image without UIDs", kStoredOnImages}}) {
        SCOPED_TRACE(c.name);
        DcmItem item;
        EXPECT_EQ(group.WriteItem(item, converters.writer, c.binding), E_FAIL);
    }
    ItemFields fields = SliceFields();
    fields.sopUid = "";
    CMeasurementPointGroup withoutSop(0);
    ASSERT_EQ(Read(fields, withoutSop), 3);
    DcmItem item;
    EXPECT_EQ(withoutSop.WriteItem(item, converters.writer, kStoredOnImages), E_FAIL);
}

// A measurement drawn on screen asked to find its references again (after a group of it could
// not be placed) keeps the groups that hold what they were drawn on as bound.
TEST_F(PointGroupStoredForm, AGroupDrawnOnScreenIsBoundWhileItHoldsItsImage)
{
    const std::vector<ImagePtr> images = OpenStack(kRoot + "97", kRoot + "97.1", 1);
    ASSERT_EQ(images.size(), 1u);
    CMeasurementPointGroup drawn(0);
    ASSERT_EQ(drawn.AttachToImage({0.5, 0.5, 0}, images[0], 0, measurement), 1);
    // The group has its image from AttachToImage and was not read from an item, yet it counts as
    // bound.
    EXPECT_EQ(drawn.BindReferences(), 2);
    // This group was neither attached nor read, so there is nothing it could be bound to.
    CMeasurementPointGroup empty(1);
    EXPECT_EQ(empty.BindReferences(), 3);
}

TEST_F(PointGroupStoredForm, ASliceGroupFindsItsOpenImageAndMapsItsPointsIntoPatientSpace)
{
    const std::vector<ImagePtr> images = OpenStack(kRoot + "91", kRoot + "91.1", 1);
    ASSERT_EQ(images.size(), 1u);
    ImagePlaneGeometry geometry;
    // The mapping of the points depends on this geometry, so the test stops here if the image has
    // none that is valid.
    ASSERT_TRUE(images[0]->CopyPlaneGeometry(geometry) && geometry.IsValid());

    ItemFields fields = SliceFields();
    fields.seriesUid = kRoot + "91.1";
    // The image is looked up by its UIDs; the stack's first image has the series UID followed by
    // ".1".
    fields.sopUid = kRoot + "91.1.1";
    fields.frame = "5"; // a single-frame image is frame 0 whatever the text says
    fields.points = std::vector<float>{0.25f, 0.5f, 0.75f, 0.125f};
    CMeasurementPointGroup group(0);
    ASSERT_EQ(Read(fields, group), 2);
    EXPECT_EQ(group.GetImage(), images[0]);
    EXPECT_EQ(group.GetSeries(), images[0]->GetSeries());
    EXPECT_EQ(group.GetFrame(), 0);
    // Finding the image also sets the storage mode of the measurement that was passed to ReadItem.
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnImages);
    // CT_small: 128 columns and rows of 0.661468 mm, the first pixel's centre at (-158.135803,
    // -179.035797, -75.699997) in the file; the program's patient space turns x and y around.
    const zolib::Point3 first = group.GetPoint(0);
    // The fraction 0.25 is 32 of 128 columns, or 21.166976 mm. Fractions count from the outer edge
    // of the image, while the file gives the centre of the first pixel, so half a pixel (0.330734
    // mm) is taken off: -158.135803 - 0.330734 + 21.166976 = -137.299561, which becomes 137.299561
    // when x is turned around.
    EXPECT_NEAR(first.x, -(-158.135803 - 0.5 * 0.661468 + 0.25 * 128 * 0.661468), 1e-3);
    // The same steps for y: 0.5 is 64 rows, or 42.333952 mm, which gives -137.032579 in the file
    // and 137.032579 here.
    EXPECT_NEAR(first.y, -(-179.035797 - 0.5 * 0.661468 + 0.5 * 128 * 0.661468), 1e-3);
    // The sign of z is kept.
    EXPECT_NEAR(first.z, -75.699997, 1e-3);
    // Already bound: binding again changes nothing.
    EXPECT_EQ(group.BindReferences(), 2);
    // Compared exactly: the points are already in patient space, and mapping them a second time as
    // if they were fractions would move them.
    EXPECT_EQ(group.GetPoint(0), first);

    DcmItem written;
    ASSERT_EQ(group.WriteItem(written, converters.writer, kStoredOnImages), 0);
    EXPECT_EQ(Text(written, DCM_SeriesInstanceUID), kRoot + "91.1");
    EXPECT_EQ(Text(written, DCM_ReferencedSOPInstanceUID), kRoot + "91.1.1");
    // A bound group writes the frame it found, 0, and not the "5" it read; a group whose image is
    // closed writes the stored number back.
    EXPECT_EQ(Text(written, DCM_ReferencedFrameNumber), "0");
    // The points were turned into patient coordinates on reading, so writing has to map them back
    // to fractions. The tolerance below allows for the rounding of that round trip.
    const std::vector<double> points = Numbers(written, Own(0x31));
    const std::vector<double> expected{0.25, 0.5, 0.75, 0.125};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(points[i], expected[i], 1e-6) << i;
}

TEST_F(PointGroupStoredForm, AGroupReadBeforeItsImageOpensBindsWhenAskedAgainAndMovesItsLabelPlacesToTheImage)
{
    ItemFields fields = SliceFields();
    fields.seriesUid = kRoot + "95.1";
    fields.sopUid = kRoot + "95.1.1";
    fields.points = std::vector<float>{0.5f, 0.25f};
    CMeasurementPointGroup group(0);
    ASSERT_EQ(Read(fields, group), 3);
    // A value box placed on the image while it is closed, known by the image's UIDs.
    group.SetExtraLabelText(L"5 mm", 0);
    LabelImageKey byUids;
    byUids.seriesInstanceUid = *fields.seriesUid;
    byUids.sopInstanceUid = *fields.sopUid;
    // Must equal the frame text that SliceFields puts in the item, since the frame is part of the
    // key.
    byUids.referencedFrameNumber = "1";
    LabelPosition place;
    place.hasOffset = true;
    place.offset = {0.125, 0.25};
    group.GetExtraLabel(0)->GetImagePositions()[byUids] = place;
    // Asking again while the image is still closed gives 3 again and leaves the stored fractions
    // as they were.
    EXPECT_EQ(group.BindReferences(), 3);
    EXPECT_EQ(group.GetPoint(0), zolib::Point3(0.5, 0.25, -1));

    const std::vector<ImagePtr> images = OpenStack(kRoot + "95", kRoot + "95.1", 1);
    ASSERT_EQ(images.size(), 1u);
    // The image is open now, so the same call finds it by the UIDs kept since reading, without the
    // item being read again.
    EXPECT_EQ(group.BindReferences(), 2);
    EXPECT_EQ(group.GetImage(), images[0]);
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(images[0]->CopyPlaneGeometry(geometry));
    // The point is now in patient space; mapping it back through the image's geometry must give
    // the stored fractions.
    const zolib::Point2 flat = geometry.PatientToImage(group.GetPoint(0));
    EXPECT_NEAR(flat.x, 0.5, 1e-9);
    EXPECT_NEAR(flat.y, 0.25, 1e-9);
    const auto& positions = group.GetExtraLabel(0)->GetImagePositions();
    // A single entry shows that the label place was moved: the key made of UIDs is replaced by one
    // that holds the image, and the offset stays the same.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions.begin()->first.image, images[0]);
    EXPECT_EQ(positions.begin()->second.offset, zolib::Point2(0.125, 0.25));
}

TEST_F(PointGroupStoredForm, ASectionGroupWithoutReferencesBindsThroughItsSeries)
{
    struct Case {
        const char* name;
        int slices;
        int copies; // studies that open a series of that UID
        int status;
        // Indices into the series' volume list of the two slices taken as references, or -1 when
        // none are expected. The values fit a third and two thirds of the slice count, rounded
        // down: six slices give 2 and 4, three give 1 and 2, two give 0 and 1.
        int first;
        int second;
    };
    const Case cases[] = {
        {"one slice: no dimension splits the series", 1, 1, 3, -1, -1},
        {"two slices", 2, 1, 2, 0, 1},
        {"three slices", 3, 1, 2, 1, 2},
        {"six slices", 6, 1, 2, 2, 4},
        {"the series UID open twice", 3, 2, 3, -1, -1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the studies of the case before, so that only the copies opened below can be
        // found.
        OpenStudies().RemoveAllStudies();
        const std::string seriesUid = kRoot + "92." + std::to_string(++run);
        std::vector<ImagePtr> images;
        // Each copy is a separate study holding a series of the same UID. With two of them open
        // the UID does not name one series, and the group stays unbound.
        for (int copy = 0; copy < c.copies; ++copy) {
            const std::string study = kRoot + "93." + std::to_string(run) + "." + std::to_string(copy);
            const std::vector<ImagePtr> opened = OpenStack(study, seriesUid, c.slices, study + ".5");
            if (copy == 0)
                images = opened;
        }
        ASSERT_EQ(images.size(), static_cast<std::size_t>(c.slices));
        ItemFields fields = SectionFields();
        fields.seriesUid = seriesUid;
        CMeasurementPointGroup group(0);
        ASSERT_EQ(Read(fields, group), c.status);
        const auto references = group.GetReferenceImages();
        if (c.status != 2) {
            EXPECT_FALSE(references[0]);
            EXPECT_FALSE(references[1]);
            continue;
        }
        // The expected indices count in the order of the volume list, which need not be the order
        // in which OpenStack returned the images.
        const auto volume = SeriesOf(images[0])->GetVolumeImageList();
        ASSERT_TRUE(volume);
        EXPECT_EQ(references[0], volume->GetAt(c.first));
        EXPECT_EQ(references[1], volume->GetAt(c.second));
        EXPECT_EQ(group.GetSeries(), images[0]->GetSeries());
        // A section group is stored on planes, where a SLICE group sets kStoredOnImages.
        EXPECT_EQ(measurement.GetStorageMode(), kStoredOnPlanes);
    }
}

TEST_F(PointGroupStoredForm, ASectionGroupWithReferencesNeedsBothSlicesOpen)
{
    const std::string seriesUid = kRoot + "94.1";
    const std::vector<ImagePtr> images = OpenStack(kRoot + "94", seriesUid, 2);
    ASSERT_EQ(images.size(), 2u);
    struct Case {
        const char* name;
        std::string sopRoot; // references name "<root>.1" and "<root>.2"
        int status;
    };
    const Case cases[] = {
        {"both open", seriesUid, 2},
        {"neither open", kRoot + "94.9", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemFields fields = SectionFields();
        fields.seriesUid = seriesUid;
        fields.sopUid = c.sopRoot;
        fields.references = 2;
        // The normal has length 2, so normalising divides all four values by it: (0, 0, 2, 10)
        // becomes (0, 0, 1, 5). The points at z = 10 do not lie on this plane, and the group is
        // still valid and keeps them unchanged.
        fields.plane = std::vector<double>{0, 0, 2, 10};
        CMeasurementPointGroup group(0);
        ASSERT_EQ(Read(fields, group), c.status);
        // The plane is kept normalised.
        EXPECT_EQ(group.GetPlane().GetNormal(), zolib::Point3(0, 0, 1));
        EXPECT_EQ(group.GetPlane().D(), 5);
        ASSERT_EQ(group.GetPointCount(), 2);
        EXPECT_EQ(group.GetPoint(1), zolib::Point3(3, 4, 10));

        DcmItem written;
        // Both cases must write the same form, so a group whose slices are closed writes its two
        // references from the UIDs it read.
        ASSERT_EQ(group.WriteItem(written, converters.writer, kStoredOnPlanes), 0);
        EXPECT_EQ(Text(written, Own(0x2E)), "MPR");
        EXPECT_EQ(Text(written, DCM_SeriesInstanceUID), seriesUid);
        DcmSequenceOfItems* references = measurements::FindSequence(written, DCM_ReferencedImageSequence);
        ASSERT_NE(references, nullptr);
        ASSERT_EQ(references->card(), 2u);
        for (unsigned long i = 0; i < 2; ++i) {
            EXPECT_EQ(Text(*references->getItem(i), DCM_ReferencedSOPInstanceUID),
                      c.sopRoot + "." + std::to_string(i + 1));
            EXPECT_EQ(Text(*references->getItem(i), DCM_ReferencedFrameNumber), "0");
        }
        // The normalised plane is written, not the values that were read.
        EXPECT_EQ(Numbers(written, Own(0x32)), (std::vector<double>{0, 0, 1, 5}));
        EXPECT_EQ(Numbers(written, Own(0x31)), (std::vector<double>{1, 2, 10, 3, 4, 10}));
        if (c.status == 2) {
            // The order of the references is kept: the first one read is the first slice.
            EXPECT_EQ(group.GetReferenceImages()[0], images[0]);
            EXPECT_EQ(group.GetReferenceImages()[1], images[1]);
        }
    }
}

TEST_F(PointGroupStoredForm, TheSlabIsWrittenAsItsModeAndThicknessAndReadBackByPrefix)
{
    struct WriteCase {
        int mode;
        double thickness;
        // The thickness is written with three decimals, so 12.3456 becomes "12.346". No slab item
        // is written for kSlabNone, for a thickness of zero or less, or for a mode outside the
        // known ones, such as 4.
        const char* text; // null: no slab item
    };
    const WriteCase writes[] = {
        {CMeasurementPointGroup::kSlabMinip, 5, "MINIP=5.000"},
        {CMeasurementPointGroup::kSlabMip, 2.25, "MIP=2.250"},
        {CMeasurementPointGroup::kSlabAverage, 12.3456, "AVG=12.346"},
        {CMeasurementPointGroup::kSlabNone, 5, nullptr},
        {CMeasurementPointGroup::kSlabMip, 0, nullptr},
        {CMeasurementPointGroup::kSlabMip, -1, nullptr},
        {4, 5, nullptr},
    };
    for (const WriteCase& c : writes) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "none");
        CMeasurementPointGroup group(0);
        ASSERT_EQ(Read(SliceFields(), group), 3);
        group.SetSlab(c.mode, c.thickness);
        // Gives the group a value in each case, so the sequence is written even when there is no
        // slab and the count below can tell one item from two.
        SetMeasurementValueWithText(group.GetValues(), 0, 12.5, L"Area\\12.50 mm2");
        DcmItem written;
        ASSERT_EQ(group.WriteItem(written, converters.writer, kStoredOnImages), 0);
        DcmSequenceOfItems* values = measurements::FindSequence(written, Own(0x38));
        ASSERT_NE(values, nullptr);
        // The value item comes first, the slab item after it.
        ASSERT_EQ(values->card(), c.text != nullptr ? 2u : 1u);
        EXPECT_EQ(Text(*values->getItem(0), Own(0x2E)), "SIZE");
        if (c.text != nullptr) {
            DcmItem& slab = *values->getItem(1);
            // DICOM private elements need their creator in the same item, so the nested slab item
            // carries one of its own.
            EXPECT_EQ(Text(slab, DcmTagKey(0x7EFF, 0x0010)), "ZODTK");
            EXPECT_EQ(Text(slab, Own(0x2E)), "SLAB");
            EXPECT_EQ(Text(slab, Own(0x27)), c.text);
        }
        CMeasurementPointGroup read(0);
        ASSERT_EQ(read.ReadItem(&written, converters.reader, measurement), 3);
        EXPECT_EQ(GetMeasurementValue(read.GetValues(), 0), 12.5);
        // The part up to the backslash, "Area", is a name and not part of the value's text after
        // reading.
        EXPECT_EQ(GetMeasurementValueText(read.GetValues(), 0), std::wstring(L"12.50 mm2"));
    }

    struct ReadCase {
        const char* text;
        int mode;
        double thickness;
    };
    // The mode comes from the prefix up to the equals sign, compared with case, so "mip=3" gives
    // no slab. A known prefix sets the mode even when no number follows: "AVG=x" gives the average
    // with thickness 0.
    const ReadCase reads[] = {
        {"MINIP=5.000", CMeasurementPointGroup::kSlabMinip, 5},
        {"MIP=2.5", CMeasurementPointGroup::kSlabMip, 2.5},
        {"AVG=x", CMeasurementPointGroup::kSlabAverage, 0},
        {"AVG=", CMeasurementPointGroup::kSlabAverage, 0},
        {"mip=3", CMeasurementPointGroup::kSlabNone, 0},
        {"SLAB=3", CMeasurementPointGroup::kSlabNone, 0},
        {"", CMeasurementPointGroup::kSlabNone, 0},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.text);
        DcmItem item;
        BuildItem(item, SliceFields());
        DcmSequenceOfItems* values = measurements::InsertOwnSequence(item, DcmTagKey(0x7EFF, 0x10), 0x38);
        ASSERT_NE(values, nullptr);
        // Filled in by AppendOwnItem with the private block of the item it appends; the
        // PutOwnString calls after it need that block.
        DcmTagKey block;
        DcmItem* slab = measurements::AppendOwnItem(*values, block);
        ASSERT_NE(slab, nullptr);
        ASSERT_TRUE(measurements::PutOwnString(*slab, block, 0x2E, EVR_LT, "SLAB"));
        ASSERT_TRUE(measurements::PutOwnString(*slab, block, 0x27, EVR_LO, c.text));
        // An item without the own creator, and one of another name, are skipped.
        auto* foreign = new DcmItem();
        // The sequence owns the item once it is appended and deletes it together with the others.
        ASSERT_TRUE(values->append(foreign).good());
        ASSERT_TRUE(foreign->putAndInsertString(DcmTag(0x7EFF, 0x102E, EVR_LT), "SLAB").good());
        ASSERT_TRUE(foreign->putAndInsertString(DcmTag(0x7EFF, 0x1027, EVR_LO), "MIP=9").good());
        DcmItem* other = measurements::AppendOwnItem(*values, block);
        ASSERT_NE(other, nullptr);
        // The name must match as a whole: "SLABS" begins with "SLAB" but is another item. Both
        // items to be skipped come after the real slab and say "MIP=9", so reading either of them
        // would show up as a wrong mode or thickness.
        ASSERT_TRUE(measurements::PutOwnString(*other, block, 0x2E, EVR_LT, "SLABS"));
        ASSERT_TRUE(measurements::PutOwnString(*other, block, 0x27, EVR_LO, "MIP=9"));

        CMeasurementPointGroup group(0);
        ASSERT_EQ(group.ReadItem(&item, converters.reader, measurement), 3);
        EXPECT_EQ(group.GetSlabMode(), c.mode);
        EXPECT_EQ(group.GetSlabThickness(), c.thickness);
    }
}

TEST_F(PointGroupStoredForm, ValueTextsAreReadAsUtf8WhateverCharacterSetTheItemNames)
{
    // Value texts are always written in UTF-8: an item that names Latin-1 for its own texts does
    // not change how they read, and a Latin-1 byte in one is no character of UTF-8.
    struct Case {
        const char* name;
        const char* characterSet; // null: none in the item
        // The bytes C2 B5 are the micro sign, U+00B5, in UTF-8. B5 alone is that sign in Latin-1
        // but no valid UTF-8 sequence, so it is shown as the replacement character U+FFFD.
        const char* storedText;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"Latin-1 item", "ISO_IR 100", "Area\\3 \xC2\xB5m2", L"3 \u00B5m2"},
        {"item of the object", nullptr, "Area\\3 \xC2\xB5m2", L"3 \u00B5m2"},
        {"Latin-1 byte in a Latin-1 item", "ISO_IR 100", "Area\\3 \xB5m2", L"3 \uFFFDm2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmItem item;
        BuildItem(item, SliceFields());
        if (c.characterSet != nullptr) {
            // Set on the group's item and not on the value item inside it, since DICOM lets nested
            // items take over the character set of the item around them.
            ASSERT_TRUE(item.putAndInsertString(DCM_SpecificCharacterSet, c.characterSet).good());
        }
        DcmSequenceOfItems* values = measurements::InsertOwnSequence(item, DcmTagKey(0x7EFF, 0x10), 0x38);
        ASSERT_NE(values, nullptr);
        DcmTagKey block;
        DcmItem* value = measurements::AppendOwnItem(*values, block);
        ASSERT_NE(value, nullptr);
        ASSERT_TRUE(measurements::PutOwnString(*value, block, 0x2E, EVR_LT, "SIZE"));
        // The number is stored apart from its text, so the value reads as 3 even where a byte of
        // the text is replaced.
        ASSERT_TRUE(value->putAndInsertString(DCM_NumericValue, "3").good());
        ASSERT_TRUE(measurements::PutOwnString(*value, block, 0x26, EVR_LT, c.storedText));
        CMeasurementPointGroup group(0);
        ASSERT_EQ(group.ReadItem(&item, converters.reader, measurement), 3);
        EXPECT_EQ(GetMeasurementValue(group.GetValues(), 0), 3);
        EXPECT_EQ(GetMeasurementValueText(group.GetValues(), 0), std::wstring(c.shown));
    }
}

TEST_F(PointGroupStoredForm, TheSlabTextNamesTheThicknessAndTheProjection)
{
    struct Case {
        int mode;
        double thickness;
        // The thickness is shown with one decimal, unlike the three of the stored form: 2.26
        // becomes "2.3 mm". Without a known mode and a thickness above zero there is no text.
        std::wstring text;
    };
    const Case cases[] = {
        {CMeasurementPointGroup::kSlabMinip, 5, L"5.0 mm " + LoadResourceStringPart(IDS_MINIP, -1)},
        {CMeasurementPointGroup::kSlabMip, 2.26, L"2.3 mm " + LoadResourceStringPart(IDS_MIP, -1)},
        {CMeasurementPointGroup::kSlabAverage, 10, L"10.0 mm " + LoadResourceStringPart(IDS_AVGIP, -1)},
        {CMeasurementPointGroup::kSlabNone, 5, L""},
        {CMeasurementPointGroup::kSlabMip, 0, L""},
        {5, 3, L""},
    };
    // The expected texts are loaded from the same resources, so a missing string could be empty on
    // both sides and still compare equal; this check rules that out for the MINIP name.
    EXPECT_FALSE(LoadResourceStringPart(IDS_MINIP, -1).empty());
    for (const Case& c : cases) {
        CMeasurementPointGroup group(0);
        group.SetSlab(c.mode, c.thickness);
        EXPECT_EQ(group.GetSlabText(), c.text) << c.mode << " " << c.thickness;
    }
}

}
