// Where a measurement shows: the visible-point masks of the base on transversal, image, section
// and other views, whether it is shown there, and what it does on an image view before the view
// draws it.
#include "tests/measurements/visibility/VisibilityScene.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "objectmodel/Image.h"
#include "settings/CachedGetters.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using visibilitytest::BaseKind;
using visibilitytest::ImagePtr;
using visibilitytest::StandInView;
using VT = frames::ViewType;

// ------------------------------------------------------------------ views of no image

// A measurement without groups on the views that show no image: only a transversal view it is
// bound to shows it, and only once the curved reformation has computed its data.
TEST(MeasurementVisibility, WithoutGroupsOnlyTheBoundTransversalViewWithDataShowsIt)
{
    StandInView transversal(VT::CprTransversal, 7);
    // Carries the same id as the view above but is not the one `withData` points at. HasCprData
    // compares addresses, so the two differ in nothing but whether the curved reformation has data
    // for them.
    StandInView transversalWithoutData(VT::CprTransversal, 7);
    StandInView otherBitmap(VT::Bitmap, 0);
    StandInView numberedBitmap(VT::Bitmap, 7);
    visibilitytest::CurvedData curved;
    curved.withData = &transversal;
    // Kept in a named local so that it lives to the end of the test; the queries in the loop below
    // depend on it.
    const auto curvedOverride = views::OverrideCurvedReformationServices(curved);

    // `visible` and `shown` are separate columns because the two queries can disagree: for the
    // bound transversal view without data GetVisiblePoints answers -1 while IsShownOnView still
    // answers true. A visible measurement without groups has no points to count and answers 1; -1
    // means not visible.
    struct Case {
        const char* name;
        CBaseView* view;
        std::int32_t type;
        std::int32_t transversalId; // the measurement's
        std::int32_t visible;
        bool shown;
    };
    // The numbered bitmap row has no curved data either, yet expects 1: missing data hides the
    // measurement on a view of type CprTransversal, not on one that merely has a matching id. With
    // id 0 on both sides, as in the other bitmap row, nothing is bound and the answer is -1.
    const Case cases[] = {
        {"bound transversal view", &transversal, frames::DISTANCE, 7, 1, true},
        {"transversal view of another id", &transversal, frames::DISTANCE, 8, -1, false},
        {"transversal view, measurement of no id", &transversal, frames::DISTANCE, 0, -1, false},
        {"bound transversal view without data", &transversalWithoutData, frames::DISTANCE, 7, -1, true},
        {"bound transversal view, type NONE", &transversal, frames::NONE, 7, -1, false},
        {"numbered bitmap view that is no curved view", &numberedBitmap, frames::DISTANCE, 7, 1, true},
        {"other bitmap view", &otherBitmap, frames::DISTANCE, 0, -1, false},
        {"other bitmap view, measurement with an id", &otherBitmap, frames::DISTANCE, 7, -1, false},
        {"no view", nullptr, frames::DISTANCE, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseKind measurement(c.type);
        measurement.SetTransversalId(c.transversalId);
        EXPECT_EQ(measurement.GetVisiblePoints(c.view, 0), c.visible);
        EXPECT_EQ(measurement.IsShownOnView(c.view), c.shown);
    }
}

// A nonzero transversal id on either side is enough for Transversal, and it is looked at before
// the type code: the same section view is Transversal for a measurement of id 4 and Section for
// one of id 0. A null view gives Other, not OtherBitmap.
TEST(MeasurementVisibility, ViewsAreClassifiedByTransversalIdClassAndTypeCode)
{
    StandInView transversal(VT::CprTransversal, 3);
    StandInView section(VT::Section, 0);
    StandInView fusionSection(VT::FusionSection, 0);
    StandInView bitmap(VT::Bitmap, 0);
    struct Case {
        const char* name;
        CBaseView* view;
        std::int32_t transversalId;
        MeasurementViewKind kind;
    };
    const Case cases[] = {
        {"view with a transversal id", &transversal, 0, MeasurementViewKind::Transversal},
        {"section view, measurement with an id", &section, 4, MeasurementViewKind::Transversal},
        {"section type code", &section, 0, MeasurementViewKind::Section},
        {"fusion section type code", &fusionSection, 0, MeasurementViewKind::Section},
        {"plain bitmap view", &bitmap, 0, MeasurementViewKind::OtherBitmap},
        {"no view", nullptr, 0, MeasurementViewKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseKind measurement;
        measurement.SetTransversalId(c.transversalId);
        EXPECT_EQ(measurement.ClassifyView(c.view), c.kind);
    }
}

// ------------------------------------------------------------------ masks of many points

// Bit k is point k, but a mask has 31 bits: points 30 and beyond share the last one, so a
// measurement of 31 points or more answers the full positive mask instead of a negative number.
TEST(MeasurementVisibility, MasksOfManyPointsStopAtBitThirty)
{
    const ImagePtr image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    // Below the limit, n points give 2^n - 1: 2 points give 0x3, and 30 points fill bits 0 to 29,
    // 0x3FFFFFFF. Point 31 sets bit 30 and reaches 0x7FFFFFFF, the largest positive 32-bit value,
    // so 40 points cannot give more. A negative mask would be mistaken for the -1 that means not
    // visible.
    const struct Case {
        std::int32_t points;
        std::int32_t mask;
    } cases[] = {{1, 0x1}, {2, 0x3}, {30, 0x3FFFFFFF}, {31, 0x7FFFFFFF}, {40, 0x7FFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        BaseKind measurement;
        measurement.AddImageGroup(image, 0, c.points);
        EXPECT_EQ(measurement.GetVisiblePointsOnImage(image.get(), 0, 0), c.mask);
        // Set after the image query, so that the query above still runs on a measurement bound to
        // no transversal view. The same group must then give the same mask by the transversal
        // path, which shows that both stop at the same bit.
        measurement.SetTransversalId(5);
        EXPECT_EQ(measurement.GetVisiblePointsOnTransversal(5), c.mask);
    }
}

// Group 0 alone decides whether the image matches, but the mask covers the points of all groups in
// one run: 3 points in group 0 and 2 in group 1 make 5 bits, 0x1F, although group 1 lies on
// another image. Plane groups on a section are combined differently, by adding one mask per group.
TEST(MeasurementVisibility, ImageMasksFollowGroupZerosImageAndFrame)
{
    const ImagePtr image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    const ImagePtr replacement = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    const ImagePtr other = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    image->LinkReplacement(replacement);
    BaseKind measurement;
    EXPECT_EQ(measurement.GetVisiblePointsOnImage(image.get(), -1, 0), 1) << "no groups: on every image";
    EXPECT_EQ(measurement.GetVisiblePointsOnImage(nullptr, -1, 0), -1);
    // The order of these two calls matters: AddImageGroup numbers a group by the count of groups
    // so far, so this one, on frame 2, becomes group 0 and the next one group 1.
    measurement.AddImageGroup(image, 2, 3);
    measurement.AddImageGroup(other, 0, 2);
    struct Case {
        const char* name;
        const odm::Image* image;
        std::int32_t frame;
        std::int32_t mask;
    };
    const Case cases[] = {
        {"group 0's image and frame", image.get(), 2, 0x1F},
        {"any frame", image.get(), -1, 0x1F},
        {"another frame", image.get(), 1, -1},
        {"the image that replaced group 0's", replacement.get(), 2, 0x1F},
        {"the image of group 1: only group 0 counts", other.get(), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measurement.GetVisiblePointsOnImage(c.image, c.frame, 0), c.mask);
    }
    // Has no groups, like the measurement that answered 1 at the start of the test, so the type
    // must be checked before the rule that a measurement without groups shows on every image.
    BaseKind none(frames::NONE);
    EXPECT_EQ(none.GetVisiblePointsOnImage(image.get(), -1, 0), -1) << "type NONE is never visible";
}

// ------------------------------------------------------------------ sections

constexpr double kSectionZ = -70.0;

class SectionVisibility : public grouptest::StackFixture {
protected:
    void SetUp() override
    {
        stack = OpenStack("1.2.826.0.1.3680043.10.543.177.1", "1.2.826.0.1.3680043.10.543.177.1.1", 4);
        // A fatal failure here also keeps the test body from running, so neither the next line nor
        // a test indexes into a stack that is too short.
        ASSERT_EQ(stack.size(), 4u);
        sections.series = SeriesOf(stack[0]);
        sections.slices = stack;
    }

    // The last argument is the constant d of ax + by + cz + d = 0, hence the minus sign: AtZ(-70)
    // is (0, 0, 1, 70), which z = -70 satisfies.
    static zolib::Plane AtZ(double z) { return zolib::Plane(0, 0, 1, -z); }

    std::vector<ImagePtr> stack;
    visibilitytest::SectionsWithGeometry sections;
    // Must stay below `sections`: members are initialised in the order of their declaration and
    // destroyed in reverse, so the override is made from a finished object and is gone before that
    // object is.
    app::ServiceOverride<measurements::SectionServices> sectionOverride =
        measurements::OverrideSectionServices(sections);
};

TEST_F(SectionVisibility, PlaneGroupsShowByCornerDistanceWithoutSlabAndByHalfOpenSlabWithOne)
{
    // The plane through the section's centre turned about the y axis by a slope of 0.001: the
    // corners, 100 mm from the centre along x, lie 0.1 mm off it.
    const zolib::Plane turned(zolib::Point3{0, 0, kSectionZ}, zolib::Point3{-0.001, 0, 1});
    // A slab of 0 selects the comparison by corner distance, where the cases put the tolerance
    // between 0.04 and 0.06 mm. A positive slab is a full thickness centred on the section, so 2.0
    // reaches 1 mm to either side.
    struct Case {
        const char* name;
        zolib::Plane groupPlane;
        double slab;
        std::int32_t mask;
    };
    // With 2 mm around z = -70, a group at -71 is in and one at -69 is out. Neighbouring slabs
    // therefore do not share a group: the one at -69 falls to the slab centred on -68, as its
    // lower edge. The edge is judged along the section's normal, since reversing the group's
    // normal at -69 changes nothing. The turned plane passes through the centre, so a check of the
    // centre point alone would wrongly accept it.
    const Case cases[] = {
        {"on the section", AtZ(kSectionZ), 0, 0x3},
        {"0.04 mm away", AtZ(kSectionZ + 0.04), 0, 0x3},
        {"0.04 mm away, normal reversed", zolib::Plane(0, 0, -1, kSectionZ + 0.04), 0, 0x3},
        {"0.06 mm away", AtZ(kSectionZ + 0.06), 0, -1},
        {"through the centre, corners 0.1 mm off", turned, 0, -1},
        {"2 mm slab, at its lower edge", AtZ(kSectionZ - 1.0), 2.0, 0x3},
        {"2 mm slab, at its upper edge", AtZ(kSectionZ + 1.0), 2.0, -1},
        {"2 mm slab, upper edge with the normal reversed", zolib::Plane(0, 0, -1, kSectionZ + 1.0), 2.0, -1},
        {"2 mm slab, not parallel", turned, 2.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseKind measurement;
        measurement.AddPlaneGroup(sections, c.groupPlane, 2);
        const ISection& section = sections.Section(AtZ(kSectionZ));
        EXPECT_EQ(measurement.GetVisiblePointsOnSection(&section, c.slab, 0), c.mask);
    }
}

// The masks are added as numbers, not joined bit by bit: 0x3 + 0x7 is 0xA, where an OR would give
// 0x7. With several groups on the section, a single bit therefore no longer tells which point is
// visible; what remains reliable is that the result is positive.
TEST_F(SectionVisibility, EachPlaneGroupOnTheSectionAddsItsPointsMaskAndTheSumStopsAtBitThirty)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, std::int32_t>> groups; // offset from the section, points
        std::int32_t mask;
    };
    // Two groups of 30 points give 2 * 0x3FFFFFFF = 0x7FFFFFFE, which still fits. A third would
    // bring the sum to 0xBFFFFFFD, negative as a signed 32-bit value, so it is held at 0x7FFFFFFF.
    const Case cases[] = {
        {"two groups on the section", {{0, 2}, {0, 3}}, 0x3 + 0x7},
        {"the second one off it", {{0, 2}, {0.5, 3}}, 0x3},
        {"the first one off it", {{0.5, 2}, {0, 3}}, 0x7},
        {"two groups of 30 points", {{0, 30}, {0, 30}}, 0x7FFFFFFE},
        {"three groups of 30 points", {{0, 30}, {0, 30}, {0, 30}}, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseKind measurement;
        for (const auto& [offset, points] : c.groups)
            measurement.AddPlaneGroup(sections, AtZ(kSectionZ + offset), points);
        // Asking for the section here moves it back from the plane of the last group added to the
        // one under test.
        EXPECT_EQ(measurement.GetVisiblePointsOnSection(&sections.Section(AtZ(kSectionZ)), 0, 0), c.mask);
    }
}

TEST_F(SectionVisibility, OnlyASectionOfGroupZerosSourceImagesShowsTheMeasurement)
{
    StandInView view(VT::Section, 0);
    sections.sectionView = &view;
    BaseKind measurement;
    // Without groups the two answers differ: the section view counts as showing the measurement,
    // but there is no plane group to give a mask, so the points query answers -1. On an image the
    // same measurement answers 1.
    EXPECT_TRUE(measurement.IsShownOnSectionView(&view)) << "no groups";
    EXPECT_EQ(measurement.GetVisiblePointsOnSection(&sections.Section(AtZ(kSectionZ)), 0, 0), -1) << "no groups";
    measurement.AddPlaneGroup(sections, AtZ(kSectionZ), 2);
    EXPECT_TRUE(measurement.IsShownOnSectionView(&view));
    EXPECT_EQ(measurement.GetVisiblePoints(&view, 0), 0x3);
    EXPECT_TRUE(measurement.IsShownOnView(&view));

    // The section now computes from other images: the group's reference slices are not among
    // them.
    sections.slices = {stack[0]};
    EXPECT_FALSE(measurement.IsShownOnSectionView(&view));
    EXPECT_EQ(measurement.GetVisiblePoints(&view, 0), -1);
    // The full source is restored first, so that the missing series is the one reason left for the
    // next answer.
    sections.slices = stack;
    sections.series = nullptr;
    EXPECT_FALSE(measurement.IsShownOnSectionView(&view)) << "a section without a source series";
    sections.sectionView = nullptr;
    EXPECT_EQ(measurement.GetVisiblePoints(&view, 0), -1) << "a section view without a section";

    BaseKind none(frames::NONE);
    EXPECT_EQ(none.GetVisiblePoints(&view, 0), -1) << "type NONE is never visible";
}

// The codes a measurement answers when the view steps to another image or plane: only the
// stepping modes ask, and a measurement that stays shown answers 0.
TEST_F(SectionVisibility, ImageAndPlaneChangesAnswerByActionCodeAndCreationFlags)
{
    StandInView view(VT::Section, 0);
    sections.sectionView = &view;
    // Belongs to none of the measurement's groups, so passing it makes the image a foreign one.
    const ImagePtr other = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    BaseKind measurement;
    measurement.AddPlaneGroup(sections, AtZ(kSectionZ), 2);
    measurement.AddImageGroup(stack[1], 0, 2);
    struct Case {
        int action;
        bool shown; // the image is the group's and the section is of its source
        std::int32_t flags;
        std::int32_t imageCode;
        std::int32_t planeCode;
    };
    // For actions 20 and 21 a shown measurement gives 0 from both methods, whatever its flags.
    // When it is not shown, flag 0x1000 contributes 16 and flag 0x4 contributes 8, while 0x1 adds
    // nothing. The plane code is that part alone, and the image code adds 512 to it: flags 0x1001
    // give 16 and 528, flags 0x4 give 8 and 520.
    const Case cases[] = {
        {21, true, 0, 0, 0},          {20, true, 0x1000, 0, 0},     {21, false, 0, 512, 0},
        {21, false, 0x1000, 528, 16}, {20, false, 0x1001, 528, 16}, {20, false, 0x4, 520, 8},
        {0, false, 0x1000, 0, 512},   {22, true, 0, 0, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << ", flags " << c.flags << ", shown " << c.shown);
        view.action = c.action;
        // A section without a source series does not show the measurement, so this one field
        // switches the section part of `shown`; the plane passed below is the group's own in each
        // case.
        sections.series = c.shown ? SeriesOf(stack[0]) : nullptr;
        // -1 is none of the expected codes, so a method that leaves the code unwritten fails even
        // in the rows that expect 0. It is set again before the second call for the same reason.
        std::int32_t code = -1;
        measurement.OnImageChanged(&view, c.shown ? stack[1] : other, c.flags, code);
        EXPECT_EQ(code, c.imageCode);
        code = -1;
        measurement.OnPlaneChanged(&view, AtZ(kSectionZ), c.flags, code);
        EXPECT_EQ(code, c.planeCode);
    }
}

// ------------------------------------------------------------------ image views

// CT_small and MR_small each in a pane of its own, shown by the views' own image views.
class ImageViewVisibility : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        ct = ImportFile("CT_small.dcm");
        mr = ImportFile("MR_small.dcm");
        ASSERT_TRUE(ct && mr);
        ctView = Show(ct, 0);
        // Offset by one cell width, so that the second pane lies beside the first and does not
        // cover it.
        mrView = Show(mr, kCellSize);
        ASSERT_NE(ctView, nullptr);
        ASSERT_NE(mrView, nullptr);
    }

    // Puts the image into a new pane through the pane's first view, then looks up the image view
    // of cell 0 and returns it if it really shows that image. Each failure gives null, because the
    // fatal gtest assertions cannot be used in a function that returns a value; SetUp asserts on
    // the result.
    CImageView* Show(const ImagePtr& image, int left)
    {
        CMultipleViewPane* pane = host->MakePane(left, 0, kCellSize, kCellSize);
        if (pane == nullptr)
            return nullptr;
        // The cast of a null pointer is null as well, so a pane without a view and a view of
        // another kind both end at the check below.
        auto* side = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        if (side == nullptr)
            return nullptr;
        side->ShowObjectAtFrame(image, 0, false, false);
        CImageView* view = ImageViewOfCell(*pane, 0);
        return view != nullptr && view->GetCurrentImage() == image ? view : nullptr;
    }

    ImagePtr ct;
    ImagePtr mr;
    CImageView* ctView = nullptr;
    CImageView* mrView = nullptr;
};

TEST_F(ImageViewVisibility, EachViewShowsTheGroupOfItsOwnImageOnly)
{
    BaseKind empty;
    EXPECT_EQ(empty.GetVisiblePoints(ctView, 0), 1) << "no groups: on every image view";
    EXPECT_EQ(empty.GetVisiblePoints(mrView, 0), 1) << "no groups: on every image view";
    EXPECT_TRUE(empty.IsShownOnView(mrView));

    BaseKind onCt;
    onCt.AddImageGroup(ct, 0, 2);
    EXPECT_EQ(onCt.GetVisiblePoints(ctView, 0), 0x3);
    EXPECT_EQ(onCt.GetVisiblePoints(mrView, 0), -1);
    EXPECT_TRUE(onCt.IsShownOnView(ctView));
    EXPECT_FALSE(onCt.IsShownOnView(mrView));
    EXPECT_FALSE(onCt.IsShownOnImageView(ctView, mr.get())) << "the image given, not the one shown";

    // Differs from `empty` in its type alone, which turns the answer from 1 into -1.
    BaseKind none(frames::NONE);
    EXPECT_EQ(none.GetVisiblePoints(ctView, 0), -1) << "type NONE is never visible";
    BaseKind boundElsewhere;
    // The id makes the view count as transversal for this measurement, so the rule that one
    // without groups shows on every image view is not reached.
    boundElsewhere.SetTransversalId(3);
    EXPECT_EQ(boundElsewhere.GetVisiblePoints(ctView, 0), -1) << "a measurement of a transversal view";
}

// Three conditions must hold together: loaded, stored on images, and a calibration of its own. The
// first row meets all of them and each of the others drops exactly one.
TEST_F(ImageViewVisibility, ALoadedMeasurementWithItsOwnCalibrationGivesItToTheShownImage)
{
    struct Case {
        const char* name;
        bool loaded;
        std::int32_t storageMode;
        bool ownCalibration;
        bool calibrated;
    };
    const Case cases[] = {
        {"loaded, on images, own calibration", true, kStoredOnImages, true, true},
        {"drawn by the user", false, kStoredOnImages, true, false},
        {"loaded, on planes", true, kStoredOnPlanes, true, false},
        {"loaded, without own calibration", true, kStoredOnImages, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr& image = ct;
        CImageView* view = ctView;
        // The image is shared by all cases and the first one calibrates it. Without this reset,
        // the later rows would find 0.5 and 0.25 left over and fail.
        image->SetCalibratedByUser(false);
        BaseKind measurement;
        measurement.AddImageGroup(image, 0, 2);
        if (c.ownCalibration)
            measurement.SetOwnCalibration(0.5, 0.25, nullptr, 0);
        measurement.SetStorageMode(c.storageMode);
        measurement.SetLoaded(c.loaded);
        // True in all rows, also where no calibration is passed on: the result tells whether the
        // view shows the measurement, not whether the image was changed.
        EXPECT_TRUE(measurement.PrepareForView(view, 0));
        double x = 0;
        double y = 0;
        EXPECT_EQ(image->GetUserCalibration(x, y), c.calibrated);
        if (c.calibrated) {
            EXPECT_EQ(x, 0.5);
            EXPECT_EQ(y, 0.25);
        }
        // A view that does not show the measurement leaves its image alone.
        EXPECT_FALSE(measurement.PrepareForView(mrView, 0));
        EXPECT_FALSE(mr->GetUserCalibration(x, y));
    }
}

// ------------------------------------------------------------------ slabs of a segment

// An image view in a segment of the test's, showing an image of the segment's series.
class SegmentImageView final : public CImageView {
public:
    ImagePtr GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return series; }
    CSegment* GetSegment() const override { return segment; }

    ImagePtr image;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    // A plain pointer the view does not own. It stays null in tests that use the view without a
    // segment, where there is no slab entry to consult.
    CSegment* segment = nullptr;
};

// Five axial slices 2.5 mm apart in a segment whose one cell shows the slab of the second slice.
class SlabVisibility : public ::testing::Test {
protected:
    // The setting outlives a single test, so the value found here is put back by the destructor,
    // which also runs when an assertion in SetUp or in the test fails.
    SlabVisibility() : m_onEachSlice(Settings::GetSlabsSlabOnEachSlice()) {}
    ~SlabVisibility() override { Settings::SetSlabsSlabOnEachSlice(m_onEachSlice); }

    void SetUp() override
    {
        Settings::SetSlabsSlabOnEachSlice(true);
        series = keeper.SeriesOf(workspacetest::AxialStack("slab", 5, 2.5));
        slices = workspacetest::ImagesOf(series);
        ASSERT_EQ(slices.size(), 5u);
        segment.Show(std::make_unique<CImageSet>(slices), series);
        segment.SetMode(SegmentDisplayMode::All);
        segment.RebuildPositionTable(-1, false);
        segment.Place(view, {0, 0});
        // One cell, scrolled by one position in the next line, shows the second slice.
        segment.SetGrid({1, 1});
        segment.SetScroll({0, 1});
        view.image = slices[1];
        view.series = series;
        view.segment = &segment;
    }

    // A measurement whose one group of two points lies on the image.
    static std::unique_ptr<BaseKind> On(const ImagePtr& image)
    {
        auto measurement = std::make_unique<BaseKind>();
        measurement->AddImageGroup(image, 0, 2);
        return measurement;
    }

    workspacetest::SeriesKeeper keeper;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    std::vector<ImagePtr> slices;
    workspacetest::TestSegment segment;
    // Declared after the segment it points to, so it is destroyed first and does not outlive it.
    SegmentImageView view;

private:
    bool m_onEachSlice;
};

TEST_F(SlabVisibility, AViewShowingASlabShowsTheMeasurementsOfEveryImageOfItsEntry)
{
    // With slices 2.5 mm apart, a slab of 5 mm takes in two of them, here the first and the
    // second. The position table must be rebuilt after the slab state changes, before the view's
    // entry is read.
    segment.SetSlabState(1, 5.0);
    segment.RebuildPositionTable(-1, false);
    const std::vector<ImagePtr> entry = segment.GetImageEntryOfView(&view);
    // These are preconditions of the cases: should the slab cover other slices, the masks below
    // would prove nothing about it.
    ASSERT_EQ(entry.size(), 2u);
    ASSERT_EQ(entry[0], slices[0]);
    ASSERT_EQ(entry[1], slices[1]);
    struct Case {
        const char* name;
        std::size_t slice;
        std::int32_t mask;
    };
    const Case cases[] = {
        {"on the shown slice", 1, 0x3},
        {"on the other slice of the slab", 0, 0x3},
        {"on the slice past the slab", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The measurement is a temporary that lives until the end of the statement, so each case
        // starts with a single fresh group.
        EXPECT_EQ(On(slices[c.slice])->GetVisiblePoints(&view, 0), c.mask);
    }

    // Without the slab only the shown slice counts.
    segment.SetSlabState(0, 2.5);
    segment.RebuildPositionTable(-1, false);
    EXPECT_EQ(On(slices[1])->GetVisiblePoints(&view, 0), 0x3);
    EXPECT_EQ(On(slices[0])->GetVisiblePoints(&view, 0), -1);
}

// Without its own image on the view, a measurement is shown on an image of group 0's series that
// has a plane; a group on a localizer keeps it off other images. A shown image whose stored
// object failed to load shows no measurement at all.
TEST_F(SlabVisibility, AnImageOfGroupZerosSeriesShowsTheMeasurementUnlessTheLocalizersDisagree)
{
    auto localizerSpecs = workspacetest::AxialStack("localizer", 1, 2.5);
    // Has to be set before the images are made from the specs in the next line.
    localizerSpecs[0].localizer = true;
    const std::vector<ImagePtr> localizers = workspacetest::ImagesOf(keeper.SeriesOf(localizerSpecs));
    const std::vector<ImagePtr> others =
        workspacetest::ImagesOf(keeper.SeriesOf(workspacetest::AxialStack("other", 1, 2.5)));
    ASSERT_EQ(localizers.size(), 1u);
    ASSERT_TRUE(localizers[0]->IsLocalizer());
    ASSERT_EQ(others.size(), 1u);
    ASSERT_FALSE(slices[1]->IsLocalizer());

    struct Case {
        const char* name;
        std::vector<ImagePtr> groupImages;
        bool shown;
    };
    // Being shown is looser than having visible points. A group on another image of the series
    // counts as shown here, while in the slab test a group on an unshown slice of that same series
    // has the mask -1. Any group on the shown image is enough, even when group 0 lies in another
    // series. The last row repeats the second one's group 0 and adds a localizer group, which
    // alone turns the answer to false.
    const Case cases[] = {
        {"group 0 on the shown image", {slices[1]}, true},
        {"group 0 on another image of the series", {slices[3]}, true},
        {"group 0 on an image of another series", {others[0]}, false},
        {"group 1 on the shown image, group 0 elsewhere", {others[0], slices[1]}, true},
        {"a group on a localizer", {slices[3], localizers[0]}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseKind measurement;
        for (const ImagePtr& image : c.groupImages)
            measurement.AddImageGroup(image, 0, 2);
        // With a null image the query falls back to the image the view shows.
        EXPECT_EQ(measurement.IsShownOnImageView(&view, nullptr), c.shown);
        EXPECT_EQ(measurement.IsShownOnView(&view), c.shown);
    }

    const std::unique_ptr<BaseKind> onShown = On(slices[1]);
    // Establishes that the measurement is visible before the load status changes, so the -1 below
    // can come from nothing else. The change marks the slice itself and therefore stands last in
    // the test.
    ASSERT_EQ(onShown->GetVisiblePoints(&view, 0), 0x3);
    slices[1]->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
    EXPECT_EQ(onShown->GetVisiblePoints(&view, 0), -1) << "the shown image's object failed to load";
}

// ------------------------------------------------------------------ the group a view shows

// A measurement of an image group on the second slice of the stack and two plane groups, one on
// the section and one 5 mm beyond it: an image view can show only group 0, a section view the
// first plane group on its section.
TEST_F(SectionVisibility, TheGroupAViewShowsIsGroupZeroOnImagesAndTheFirstPlaneGroupOnASection)
{
    StandInView sectionView(VT::Section, 0);
    sections.sectionView = &sectionView;
    // Has no segment, so the shown image alone counts and no slab can bring in a neighbouring
    // slice.
    SegmentImageView imageView;
    imageView.series = sections.series;
    BaseKind measurement;
    // The order of adding fixes the indexes: group 0 on the image, 1 on the section, 2 at 5 mm
    // beyond it and 3 on the section again. Group 3 is there to show that the first match is
    // answered, not the last.
    measurement.AddImageGroup(stack[1], 0, 2);
    measurement.AddPlaneGroup(sections, AtZ(kSectionZ), 2);
    measurement.AddPlaneGroup(sections, AtZ(kSectionZ + 5.0), 3);
    measurement.AddPlaneGroup(sections, AtZ(kSectionZ), 2);

    struct Case {
        const char* name;
        CBaseView* view;
        ImagePtr shownImage;        // on the image view
        double sectionZ;            // of the section the section view shows
        std::vector<ImagePtr> from; // the section's source images
        std::int32_t group;
    };
    // The section 2 mm off lies 2 mm from groups 1 and 3 and 3 mm from group 2, so none matches.
    // In the row after it the plane fits group 1, but the source images lack stack[1], the image
    // of group 0, and that is enough to refuse the section.
    const Case cases[] = {
        {"image view showing group 0's image", &imageView, stack[1], kSectionZ, stack, 0},
        {"image view showing another image", &imageView, stack[2], kSectionZ, stack, -1},
        {"section view on group 1's plane, which group 3 shares", &sectionView, nullptr, kSectionZ, stack, 1},
        {"section view on group 2's plane", &sectionView, nullptr, kSectionZ + 5.0, stack, 2},
        {"section view on no group's plane", &sectionView, nullptr, kSectionZ + 2.0, stack, -1},
        {"section of images without group 0's", &sectionView, nullptr, kSectionZ, {stack[0]}, -1},
        {"no view", nullptr, nullptr, kSectionZ, stack, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        imageView.image = c.shownImage;
        // Called for its effect: it moves the shared section to the case's plane, away from where
        // the last AddPlaneGroup or the previous case left it.
        sections.Section(AtZ(c.sectionZ));
        sections.slices = c.from;
        EXPECT_EQ(measurement.GetViewGroupIndex(c.view, 0), c.group);
        // Shown there exactly when it has visible points there.
        EXPECT_EQ(c.group != -1, measurement.GetVisiblePoints(c.view, 0) > 0);
    }
}

// A view that shows every measurement without groups still shows no group of one; a transversal
// view shows group 0 of the measurement bound to it only.
TEST_F(SectionVisibility, AMeasurementWithoutGroupsNoneTypeOrAnotherTransversalIdShowsNoGroup)
{
    SegmentImageView imageView;
    imageView.series = sections.series;
    imageView.image = stack[1];
    // Plain bitmap views that carry an id: they count as transversal, and being of another type
    // than CprTransversal they need no curved data.
    StandInView bound(VT::Bitmap, 7);
    StandInView other(VT::Bitmap, 8);

    BaseKind empty;
    // A positive mask does not promise a group: the mask is 1 here and the index still -1, so the
    // index has to be checked before it is used to fetch a group.
    ASSERT_EQ(empty.GetVisiblePoints(&imageView, 0), 1);
    EXPECT_EQ(empty.GetViewGroupIndex(&imageView, 0), -1);
    BaseKind none(frames::NONE);
    // This group lies on the very image the view shows, so the type is the one thing that can keep
    // it from being found.
    none.AddImageGroup(stack[1], 0, 2);
    EXPECT_EQ(none.GetViewGroupIndex(&imageView, 0), -1);

    BaseKind transversal;
    transversal.AddImageGroup(stack[1], 0, 2);
    transversal.SetTransversalId(7);
    EXPECT_EQ(transversal.GetViewGroupIndex(&bound, 0), 0);
    EXPECT_EQ(transversal.GetViewGroupIndex(&other, 0), -1);
    EXPECT_EQ(transversal.GetViewGroupIndex(&imageView, 0), -1) << "an image view is no view it is bound to";
}
}
