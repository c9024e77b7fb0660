// The reference lines in the view of B (sagittal) while the view of A (axial) or a section view
// of A's volume is the frame's active view: where the lines lie, which kinds are drawn, and what
// leaves them out. Pixel probes in B's view, which shows its 128 x 128 image filling the pane.
#include "tests/views/drawers/CrossReferenceScene.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/drawers/CReferenceLineDrawer.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace referencelinetest {
namespace {

using bridgetest::ImagePtr;
using crossreferencetest::CrossReferenceScene;

constexpr COLORREF kSelectedColour = RGB(255, 0, 0);
constexpr COLORREF kFirstLastColour = RGB(0, 0, 255);
constexpr double kSpacing = 0.661468;
constexpr double kExtent = 128 * kSpacing;
// B's image: rows along +y from its first pixel's centre at y = -179.035797, columns down from
// z = -30. Normalised coordinates run from the outer edge of the first pixel.
constexpr double kTopZ = -30.0 + kSpacing / 2;
constexpr double kLeftY = -179.035797 - kSpacing / 2;

double NormalisedDown(double z)
{
    return (kTopZ - z) / kExtent;
}
double NormalisedAcross(double y)
{
    return (y - kLeftY) / kExtent;
}
double AxialZ(int k)
{
    return -75.699997 + 2.0 * k;
}

// A frame without window whose active view the test names; it stands as the thread's frame
// while a paint asks for the active view.
class ActiveViewFrame final : public CGenericFrameWnd {
public:
    ActiveViewFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    CBaseView* GetActiveView() override { return active; }

    CBaseView* active = nullptr;
};

// The section-line tracker of the test: it tells whether its line of the section is shown.
class TrackerAnswers final : public state::SectionLines {
public:
    bool IsSectionLineShownInView(const CBaseView*, const CBaseView*) const override { return shown; }
    bool shown = false;
};

// A section view of the test: of the section type bits (or a transversal view of a curved
// reformation) and in the segment the test gives; its plane and box are the answers' fields.
class SectionSourceView final : public bitmapviewtest::BitmapViewStandIn {
public:
    std::uint32_t GetViewType() override { return type; }
    CSegment* GetSegment() const override { return segment; }

    std::uint32_t type = frames::ToKind(frames::ViewType::Section);
    CSegment* segment = nullptr;
};

class SectionAnswers final : public views::SectionStandIn {
public:
    bool GetSectionPlane(CBaseView& view, double& a, double& b, double& c, double& d) override
    {
        if (&view != sectionView)
            return false;
        a = plane.A();
        b = plane.B();
        c = plane.C();
        d = plane.D();
        return true;
    }
    std::optional<std::array<zolib::Point3, 8>> GetSectionVolumeBox(CBaseView& view) override
    {
        if (&view != sectionView)
            return std::nullopt;
        return box;
    }

    CBaseView* sectionView = nullptr;
    zolib::Plane plane;
    std::optional<std::array<zolib::Point3, 8>> box;
};

// Whether the curved reformation beside a transversal view has computed its image.
class CprAnswers final : public views::CurvedReformationStandIn {
public:
    bool HasCprData(CBaseView&) override { return computed; }
    bool computed = false;
};

// The drawer's own look-up of its source, for the cases that paint nothing either way.
class SourceProbe final : public views::CReferenceLineDrawer {
public:
    using CReferenceLineDrawer::FindSource;
};

// The corners of the box x0..x1, y0..y1, z0..z1.
std::array<zolib::Point3, 8> Box(double x0, double x1, double y0, double y1, double z0, double z1)
{
    return {zolib::Point3{x0, y0, z0},
            {x1, y0, z0},
            {x0, y1, z0},
            {x1, y1, z0},
            {x0, y0, z1},
            {x1, y0, z1},
            {x0, y1, z1},
            {x1, y1, z1}};
}

class ReferenceLines : public CrossReferenceScene {
protected:
    ReferenceLines()
    {
        // The tracker joins the application state beside the scene's registrations.
        Global_C::Destroy();
        state::MemberMaker<state::SectionLines>::Register([] { return std::make_unique<TrackerAnswers>(); });
        Global_C::Instance();
        screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        SetLines(true, false);
        Store(L"ReferenceLineStyle_Selected", 0);
        Store(L"ReferenceLineStyle_FirstLast", 0);
        Settings::WriteColor(L"Settings", L"ReferenceLineColor_Selected", kSelectedColour);
        Settings::WriteColor(L"Settings", L"ReferenceLineColor_FirstLast", kFirstLastColour);
        Settings::ResetCache();
    }
    ~ReferenceLines() override
    {
        for (const wchar_t* name :
             {L"ReferenceLineVisible_Selected", L"ReferenceLineVisible_FirstLast", L"ReferenceLineStyle_Selected",
              L"ReferenceLineStyle_FirstLast", L"ReferenceLineColor_Selected", L"ReferenceLineColor_FirstLast"})
            Profile::DeleteValue(L"Settings", name);
        Settings::ResetCache();
        state::MemberMaker<state::SectionLines>::Register(nullptr);
    }

    static void Store(const wchar_t* name, int value)
    {
        Profile::WriteInt(L"Settings", name, value);
        Settings::ResetCache();
    }
    static void SetLines(bool selected, bool firstLast)
    {
        Store(L"ReferenceLineVisible_Selected", selected ? 1 : 0);
        Store(L"ReferenceLineVisible_FirstLast", firstLast ? 1 : 0);
    }

    // A with image `current` shown and B, and the identity registration from A to B.
    [[nodiscard]] bool ShowScene(std::size_t current = 7)
    {
        if (!ShowAAndB(current))
            return false;
        RegisterIdentity(a.series, b.series);
        return true;
    }

    // B's view painted while `active` is the thread frame's active view.
    void PaintB(CBaseView* active)
    {
        activeFrame.active = active;
        const workspacetest::ThreadFrame asThreadFrame(&activeFrame);
        b.view->Invalidate(FALSE);
        ::UpdateWindow(b.view->m_hWnd);
    }

    COLORREF PixelOfB(int x, int y) const
    {
        POINT point{x, y};
        ::MapWindowPoints(b.view->m_hWnd, host->window.m_hWnd, &point, 1);
        COLORREF shown = CLR_INVALID;
        screen->ReadWindowPixel(host->window.m_hWnd, point, shown);
        return shown;
    }

    // B's client point of a normalised point of its image.
    zolib::Point2 InB(double across, double down) const { return b.view->NormalizedToView({across, down}, 0); }

    // Whether the colour lies within one pixel of the row through B's image point.
    bool ColourNear(double across, double down, COLORREF colour) const
    {
        const zolib::Point2 at = InB(across, down);
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(at.y));
        for (int dy = -1; dy <= 1; ++dy)
            if (PixelOfB(x, y + dy) == colour)
                return true;
        return false;
    }
    // The line of A's image k, probed at a quarter and three quarters across.
    bool LineOfAxialImage(int k, COLORREF colour) const
    {
        const double down = NormalisedDown(AxialZ(k));
        return ColourNear(0.25, down, colour) && ColourNear(0.75, down, colour);
    }
    // How the line of A's image k is drawn over the middle four fifths of B's image, pixel column
    // by pixel column: not at all, with gaps (a broken pen), or without a gap.
    enum class Drawn { No, Broken, Solid };
    Drawn HowAxialImageLineIsDrawn(int k, COLORREF colour) const
    {
        const double down = NormalisedDown(AxialZ(k));
        const int from = static_cast<int>(std::lround(InB(0.1, down).x));
        const int to = static_cast<int>(std::lround(InB(0.9, down).x));
        const int y = static_cast<int>(std::lround(InB(0.5, down).y));
        int hits = 0;
        for (int x = from; x <= to; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (PixelOfB(x, y + dy) == colour) {
                    ++hits;
                    break;
                }
        return hits == 0 ? Drawn::No : hits == to - from + 1 ? Drawn::Solid : Drawn::Broken;
    }

    const viewstest::CornerTextsHidden hidden;
    std::shared_ptr<platform::DisplayHeadless> screen;
    ActiveViewFrame activeFrame;
};

TEST_F(ReferenceLines, KindsOfLinesFromTheActiveImageView)
{
    ASSERT_TRUE(ShowScene(7));
    using enum Drawn;
    struct Case {
        const char* name;
        bool selected;
        bool firstLast;
        int selectedStyle;
        int firstLastStyle;
        Drawn selectedLine;
        Drawn endLines;
    };
    const Case cases[] = {
        {"selected only", true, false, 0, 0, Solid, No},
        {"first and last only", false, true, 0, 0, No, Solid},
        {"all three", true, true, 0, 0, Solid, Solid},
        {"selected style 4", true, true, 4, 0, No, Solid},
        {"first/last style 4", true, true, 0, 4, Solid, No},
        {"dashed and dash-dotted", true, true, 1, 3, Broken, Broken},
        {"dotted and dashed", true, true, 2, 1, Broken, Broken},
        {"unknown style 9 is solid", true, true, 9, 9, Solid, Solid},
        {"both off", false, false, 0, 0, No, No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLines(c.selected, c.firstLast);
        Store(L"ReferenceLineStyle_Selected", c.selectedStyle);
        Store(L"ReferenceLineStyle_FirstLast", c.firstLastStyle);
        PaintB(a.view);
        EXPECT_EQ(HowAxialImageLineIsDrawn(7, kSelectedColour), c.selectedLine);
        EXPECT_EQ(HowAxialImageLineIsDrawn(0, kFirstLastColour), c.endLines);
        EXPECT_EQ(HowAxialImageLineIsDrawn(19, kFirstLastColour), c.endLines);
        // The kinds keep their own colours: no selected colour on the end lines.
        EXPECT_EQ(HowAxialImageLineIsDrawn(0, kSelectedColour), No);
        EXPECT_EQ(HowAxialImageLineIsDrawn(19, kSelectedColour), No);
    }
}

TEST_F(ReferenceLines, EndsGoToTheNearestPixel)
{
    ASSERT_TRUE(ShowScene(0));
    // An image of A whose row in B lies well over half a pixel below a whole pixel: truncated
    // ends would draw its line one row higher.
    int chosen = -1;
    double y = 0;
    for (int k = 0; k < 20 && chosen < 0; ++k) {
        y = InB(0.5, NormalisedDown(AxialZ(k))).y;
        if (const double fraction = y - std::floor(y); fraction > 0.6 && fraction < 0.9)
            chosen = k;
    }
    ASSERT_GE(chosen, 0);
    a.segment->SetImageSelection(ImageSelection(a.series), true, a.images[chosen], {0, 0}, nullptr, false, 0, -1.0,
                                 false);
    ASSERT_EQ(a.view->GetShownObject().image, a.images[chosen]);
    PaintB(a.view);
    const int x = static_cast<int>(std::lround(InB(0.5, 0.5).x));
    EXPECT_EQ(PixelOfB(x, static_cast<int>(std::lround(y))), kSelectedColour);
    EXPECT_NE(PixelOfB(x, static_cast<int>(std::floor(y))), kSelectedColour);
}

TEST_F(ReferenceLines, SelectedLineFollowsTheCurrentImageAndSpansTheImage)
{
    ASSERT_TRUE(ShowScene(3));
    PaintB(a.view);
    EXPECT_TRUE(LineOfAxialImage(3, kSelectedColour));
    EXPECT_FALSE(LineOfAxialImage(7, kSelectedColour));
    // A's rows span exactly B's: the line runs across the whole image, drawn at whole pixels
    // with its black shadow one pixel down and right.
    const zolib::Point2 middle = InB(0.5, NormalisedDown(AxialZ(3)));
    const int x = static_cast<int>(std::lround(middle.x));
    const int y = static_cast<int>(std::lround(middle.y));
    int row = y - 1;
    while (row <= y + 1 && PixelOfB(x, row) != kSelectedColour)
        ++row;
    ASSERT_LE(row, y + 1);
    EXPECT_EQ(PixelOfB(x + 1, row + 1), RGB(0, 0, 0));
    EXPECT_TRUE(ColourNear(0.01, NormalisedDown(AxialZ(3)), kSelectedColour));
    EXPECT_TRUE(ColourNear(0.99, NormalisedDown(AxialZ(3)), kSelectedColour));
}

TEST_F(ReferenceLines, StackWithoutNamedEndsShowsNoLinesWhileEndsAreAsked)
{
    ASSERT_TRUE(ShowScene(7));
    // A's segment follows the segment of a series parallel to it, slice for slice: a
    // synchronised follower names no first and last image.
    crossreferencetest::ShownSeries leader;
    ASSERT_TRUE(ShowInPane(leader, WriteSeries(20, 103, &AxialSlice), 0, 7));
    RegisterIdentity(leader.series, a.series);
    ASSERT_TRUE(leader.segment->LinkSecondary(1, a.segment));
    ImagePtr first;
    ImagePtr last;
    ASSERT_TRUE(a.segment->IsSynchronised());
    ASSERT_FALSE(a.segment->GetColumnEndImages(a.view, first, last));
    SetLines(true, true);
    PaintB(a.view);
    EXPECT_FALSE(LineOfAxialImage(0, kFirstLastColour));
    EXPECT_FALSE(LineOfAxialImage(19, kFirstLastColour));
    const ImagePtr current = a.view->GetCurrentImage();
    ASSERT_TRUE(current);
    // Following B may have moved A's current image: its own plane z = -d / c places the line.
    const zolib::Plane plane = current->GetPlaneGeometry()->GetPlane();
    const double down = NormalisedDown(-plane.D() / plane.C());
    EXPECT_FALSE(ColourNear(0.5, down, kSelectedColour));
    // With the ends not asked for, the selected line is back.
    SetLines(true, false);
    PaintB(a.view);
    EXPECT_TRUE(ColourNear(0.5, down, kSelectedColour));
}

TEST_F(ReferenceLines, SourcesThatGiveNoLines)
{
    ASSERT_TRUE(ShowScene(7));
    SourceProbe probe;
    ASSERT_TRUE(probe.Attach(b.view));
    ActiveViewFrame frameOfProbe;
    const workspacetest::ThreadFrame asThreadFrame(&frameOfProbe);
    views::CReferenceLineDrawer::Source source;
    frameOfProbe.active = a.view;
    ASSERT_TRUE(probe.FindSource(source));
    EXPECT_EQ(source.sourceView, a.view);
    EXPECT_EQ(source.view, b.view);
    EXPECT_TRUE(source.correlation);
    // The active view is the view itself: it shows no lines of itself.
    frameOfProbe.active = b.view;
    EXPECT_FALSE(probe.FindSource(source));
    // No active view.
    frameOfProbe.active = nullptr;
    EXPECT_FALSE(probe.FindSource(source));
    // Another series without a registration to this one.
    selectiontest::PairRegistrations::pairs.clear();
    frameOfProbe.active = a.view;
    EXPECT_FALSE(probe.FindSource(source));
    RegisterIdentity(a.series, b.series);
    EXPECT_TRUE(probe.FindSource(source));
    probe.Detach();
}

TEST_F(ReferenceLines, DerivedSourceShowsNothing)
{
    ASSERT_TRUE(ShowScene(7));
    PaintB(a.view);
    ASSERT_TRUE(LineOfAxialImage(7, kSelectedColour));
    // Images computed from other images: the series gives no lines.
    a.images[0]->AddSourceReference({"1.2.840.10008.5.1.4.1.1.2", "1.2.3.4", -1});
    ASSERT_TRUE(a.series->HasDerivedImages());
    PaintB(a.view);
    EXPECT_FALSE(LineOfAxialImage(7, kSelectedColour));
}

// A section of A's volume as the active view. The object model's patient space has x and y of
// the files negated, so that B's first plane is x = 140 there and B's rows run along -y: the box
// x 130..150, y 120..160, z -70..-45 crosses it.
class SectionReferenceLines : public ReferenceLines {
protected:
    SectionReferenceLines()
    {
        sectionView.segment = nullptr;
        answers.sectionView = &sectionView;
        answers.box = Box(130, 150, 120, 160, -70, -45);
    }
    ~SectionReferenceLines() override { sectionView.segment = nullptr; }

    [[nodiscard]] bool ShowSection()
    {
        if (!ShowScene(7))
            return false;
        sectionView.segment = a.segment;
        const zolib::Plane plane = views::GetImagePlane(*b.view);
        EXPECT_NEAR(plane.SignedDistance({140, 0, 0}), 0, 1e-6);
        return std::fabs(plane.SignedDistance({140, 0, 0})) < 1e-6;
    }
    TrackerAnswers& Tracker() { return dynamic_cast<TrackerAnswers&>(*Global_C::Instance().GetSectionLines()); }

    // The row of B where the plane -x + z = sum meets B's first plane x = 140, between the
    // box's y extent (probed inside and outside its ends; B's columns run along -y).
    bool LineOfSum(double sum, COLORREF colour) const
    {
        const double down = NormalisedDown(sum + 140.0);
        return ColourNear(NormalisedAcross(-158), down, colour) && ColourNear(NormalisedAcross(-122), down, colour);
    }
    bool BeyondTheBox(double sum, COLORREF colour) const
    {
        const double down = NormalisedDown(sum + 140.0);
        return ColourNear(NormalisedAcross(-163), down, colour) || ColourNear(NormalisedAcross(-117), down, colour);
    }

    SectionSourceView sectionView;
    SectionAnswers answers;
    const app::ServiceOverride<views::SectionServices> sections = views::OverrideSectionServices(answers);
    CprAnswers cpr;
    const app::ServiceOverride<views::CurvedReformationServices> curved = views::OverrideCurvedReformationServices(cpr);
};

TEST_F(SectionReferenceLines, ObliqueSectionLinesClippedToItsBox)
{
    ASSERT_TRUE(ShowSection());
    // -x + z = -196; over the box's corners -x + z runs from -220 to -175.
    answers.plane = zolib::Plane(-1, 0, 1, 196);
    SetLines(true, true);
    PaintB(&sectionView);
    EXPECT_TRUE(LineOfSum(-196, kSelectedColour));
    EXPECT_FALSE(BeyondTheBox(-196, kSelectedColour));
    EXPECT_TRUE(LineOfSum(-220, kFirstLastColour));
    EXPECT_TRUE(LineOfSum(-175, kFirstLastColour));
    EXPECT_FALSE(BeyondTheBox(-220, kFirstLastColour));

    // The tracker draws this section's line itself: the selected line is left out, the outer
    // planes stay.
    Tracker().shown = true;
    PaintB(&sectionView);
    EXPECT_FALSE(LineOfSum(-196, kSelectedColour));
    EXPECT_TRUE(LineOfSum(-220, kFirstLastColour));
    Tracker().shown = false;

    // A transversal view of a curved reformation draws its lines once the reformation has
    // computed its image, and none before.
    sectionView.type = frames::ToKind(frames::ViewType::CprTransversal);
    for (const bool computed : {false, true}) {
        SCOPED_TRACE(computed ? "computed" : "not computed");
        cpr.computed = computed;
        PaintB(&sectionView);
        EXPECT_EQ(LineOfSum(-196, kSelectedColour), computed);
        EXPECT_EQ(LineOfSum(-220, kFirstLastColour), computed);
    }
}

TEST_F(SectionReferenceLines, ParallelSectionsAndSectionsWithoutVolumeDrawNothing)
{
    ASSERT_TRUE(ShowSection());
    SetLines(true, true);
    // The planes tilted towards z meet B's plane x = 140 at z = -56, inside B's image and the
    // box: a line left out in error, or one drawn in error, would lie there. Planes this close
    // to parallel also meet in no line at all, so the tolerance itself is held by
    // ReferenceLineParallelPlanes below.
    constexpr double kMeetingZ = -56;
    struct Case {
        const char* name;
        zolib::Plane plane;
        bool hasBox;
        bool draws;
    };
    const Case cases[] = {
        // Parallel to B's plane x = 140, also within the tolerance and facing the other way.
        {"parallel", zolib::Plane(1, 0, 0, -140), true, false},
        {"opposite", zolib::Plane(-1, 0, 0, 135), true, false},
        {"nearly parallel", zolib::Plane(1, 0, 5e-5, -140 - 5e-5 * kMeetingZ), true, false},
        {"slightly oblique", zolib::Plane(1, 0, 2e-3, -140 - 2e-3 * kMeetingZ), true, true},
        {"no volume", zolib::Plane(-1, 0, 1, 196), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.plane = c.plane;
        answers.box = c.hasBox ? std::optional(Box(130, 150, 120, 160, -70, -45)) : std::nullopt;
        PaintB(&sectionView);
        if (c.draws) {
            EXPECT_TRUE(ColourNear(0.5, NormalisedDown(kMeetingZ), kSelectedColour));
            continue;
        }
        bool anyLine = false;
        for (double down = 0.0; down < 1.0 && !anyLine; down += 0.005)
            anyLine = ColourNear(0.5, down, kSelectedColour) || ColourNear(0.5, down, kFirstLastColour);
        EXPECT_FALSE(anyLine);
    }
}

// The test that leaves out a section source parallel to this view: normals equal or opposite
// within 1e-4 in each component.
TEST(ReferenceLineParallelPlanes, NormalsWithinTheToleranceAreParallel)
{
    struct Case {
        const char* name;
        zolib::Plane other;
        bool parallel;
    };
    const Case cases[] = {
        {"same", zolib::Plane(1, 0, 0, 5), true},
        {"opposite", zolib::Plane(-1, 0, 0, 5), true},
        {"tilted by 5e-5", zolib::Plane(1, 0, 5e-5, 0), true},
        {"opposite, tilted by 5e-5", zolib::Plane(-1, 5e-5, 0, 0), true},
        {"tilted by 9e-5 in two components", zolib::Plane(1, 9e-5, -9e-5, 0), true},
        {"tilted by 2e-4", zolib::Plane(1, 0, 2e-4, 0), false},
        {"perpendicular", zolib::Plane(0, 0, 1, 0), false},
    };
    const zolib::Plane view(1, 0, 0, -140);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::AreParallel(view, c.other), c.parallel);
        EXPECT_EQ(views::AreParallel(c.other, view), c.parallel);
    }
}

TEST(ReferenceLineClipping, ClipsToTheBoxAlongTheLine)
{
    const zolib::Line3 line(zolib::Point3{0, 5, 5}, zolib::Point3{1, 5, 5});
    const auto cube = Box(-2, 3, 0, 10, 0, 10);
    struct Case {
        const char* name;
        std::vector<zolib::Point3> corners;
        bool clipped;
        double from;
        double to;
    };
    std::vector<zolib::Point3> eight(cube.begin(), cube.end());
    std::vector<zolib::Point3> seven(cube.begin(), cube.begin() + 7);
    std::vector<zolib::Point3> nine = eight;
    nine.emplace_back(100, 0, 0);
    // The corners of a box turned about z: the extent along x is that of the farthest corners.
    std::vector<zolib::Point3> turned;
    turned.reserve(cube.size());
    for (const zolib::Point3& corner : cube)
        turned.emplace_back(corner.x - corner.y, corner.x + corner.y, corner.z);
    const Case cases[] = {
        {"eight corners", eight, true, -2, 3}, {"seven", seven, false, 0, 0},
        {"nine", nine, false, 0, 0},           {"none", {}, false, 0, 0},
        {"turned box", turned, true, -12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zolib::Point3 from{7, 7, 7};
        zolib::Point3 to{7, 7, 7};
        ASSERT_EQ(views::CReferenceLineDrawer::ClipLineToBox(line, c.corners, from, to), c.clipped);
        if (!c.clipped)
            continue;
        EXPECT_NEAR(from.x, c.from, 1e-9);
        EXPECT_NEAR(to.x, c.to, 1e-9);
        // The ends stay on the line.
        EXPECT_NEAR(from.y, 5, 1e-9);
        EXPECT_NEAR(to.z, 5, 1e-9);
    }
}

}
}
