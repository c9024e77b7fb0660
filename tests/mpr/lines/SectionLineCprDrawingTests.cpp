// The section lines over a curved-reformation view: a straight stand-in path of 100 samples
// through the middle of the CT fixture, along the patient's x axis with the vector across it
// along z, 0.8 mm apart, so that the reformation's image is the coronal plane through the path.
// Every expected pixel below is worked out by hand from where the planes cut that path.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "settings/SectionLineSettings.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace mprtest {
namespace {

constexpr int kSamples = 100;
constexpr double kSpacing = 0.8;
// The image spans 80 pixels across the path: 32 mm to either side.
constexpr int kAcross = 80;
// Where the reformation's image lies in the view's window.
constexpr double kImageLeft = 20.0;
constexpr double kImageTop = 10.0;

// A curved-reformation view as far as the lines ask: its type, and the pane it lies in.
class ReformationView final : public CSectionView {
public:
    ReformationView() : CSectionView(nullptr, 0, nullptr) {}
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::CurvedReformation); }
};

// The curved reformation's answers for the one view: its view data, and its image drawn 1:1 at
// (kImageLeft, kImageTop) of the window, the path along the columns (sample i in column i) or
// down the rows (sample i in row i, across running from right to left).
class ReformationAnswers final : public mpr::CurvedReformationStandIn {
public:
    utility::intrusive_ptr<odm::Series> GetCprViewSeries(CBaseView& view) override
    {
        return &view == cprView && data ? data->series : nullptr;
    }
    bool IsCurvedReformationView(CBaseView& view) override { return &view == cprView; }
    std::optional<mpr::CprViewData> GetCprViewData(CBaseView& view) override
    {
        return &view == cprView ? data : std::nullopt;
    }
    zolib::Point2 MapToWindow(CBaseView& view, const zolib::Point2& point) override
    {
        if (&view != cprView || !data)
            return {};
        const double spacing = data->pixelSpacing;
        const zolib::Point2 image =
            data->pathAlongColumns ? zolib::Point2(point.x / spacing + 0.5, point.y / spacing + data->imageHeight / 2.0)
                                   : zolib::Point2(data->imageWidth / 2.0 - point.y / spacing, point.x / spacing + 0.5);
        return {image.x + kImageLeft, image.y + kImageTop};
    }

    CBaseView* cprView = nullptr;
    std::optional<mpr::CprViewData> data;
};

// Which plane the section takes, all through the fixture's middle point m:
// - the axial plane through m, 8 mm (10 pixels) on the + side across the path;
// - the sagittal plane through m, between samples 49 and 50;
// - a plane through the y axis that the path's image meets along "across = 4 x (along - 50.5)"
//   in pixels: it crosses samples 41 (-38) to 60 (+38) and leaves over both borders between
//   samples, at along 40.5 over the - border and about 60.56 over the + border.
enum class Cut { Axial, BetweenSamples, Oblique };

// GDI+ running while the scope lives, as the program starts it.
class GdiplusRunning {
public:
    GdiplusRunning()
    {
        const Gdiplus::GdiplusStartupInput input;
        EXPECT_EQ(Gdiplus::GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    }
    ~GdiplusRunning() { Gdiplus::GdiplusShutdown(m_token); }
    GdiplusRunning(const GdiplusRunning&) = delete;
    GdiplusRunning& operator=(const GdiplusRunning&) = delete;

private:
    ULONG_PTR m_token = 0;
};

struct Pixel {
    int x;
    int y;
};

class SectionLineCprDrawing : public SectionLineScene {
protected:
    void SetUp() override
    {
        SectionLineScene::SetUp();
        if (HasFatalFailure())
            return;
        cpr.SetPane(pane);
        answers.cprView = &cpr;
        Bind(section, series);
        zolib::Point3 middle;
        ASSERT_EQ(
            axial->GetSectionPlane().IntersectPlanes(sagittal->GetSectionPlane(), coronal->GetSectionPlane(), middle),
            zolib::Plane::kOnePoint);
        m = middle;
        SetCut(Cut::Axial);
        section.SetSectionKind(mpr::kSectionKindCprTransversal);
        Tracker()->SetSection(&section, axial, 0.0, false);
        line = Tracker()->FindLine(&section);
        ASSERT_NE(line, nullptr);
    }
    void TearDown() override
    {
        // The line goes while its owner lives.
        if (Tracker() != nullptr)
            Tracker()->RemoveSection(&section);
        cpr.SetPane(nullptr);
        SectionLineScene::TearDown();
    }

    // The path: sample i at m + ((i - 49.5) x 0.8, 0, -8) mm, across along +z.
    static std::vector<mpr::CprCentreLineSample> Path(const zolib::Point3& middle, int samples)
    {
        std::vector<mpr::CprCentreLineSample> path;
        for (int i = 0; i < samples; ++i)
            path.push_back({middle + zolib::Point3{(i - 49.5) * kSpacing, 0.0, -10.0 * kSpacing}, {0.0, 0.0, 1.0}});
        return path;
    }
    mpr::CprViewData Data(bool alongColumns, int samples = kSamples) const
    {
        mpr::CprViewData data;
        data.series = series;
        data.straightened = Path(m, samples);
        data.imageWidth = alongColumns ? kSamples : kAcross;
        data.imageHeight = alongColumns ? kAcross : kSamples;
        data.pixelSpacing = kSpacing;
        data.pathAlongColumns = alongColumns;
        return data;
    }
    void SetCut(Cut cut)
    {
        switch (cut) {
        case Cut::Axial:
            section.SetPlane(zolib::Plane(m, {0.0, 0.0, 1.0}));
            break;
        case Cut::BetweenSamples:
            section.SetPlane(zolib::Plane(m, {1.0, 0.0, 0.0}));
            break;
        case Cut::Oblique:
            // Through the path at sample 50.5, rising 4 across for 1 along.
            section.SetPlane(zolib::Plane(m + zolib::Point3{1.0 * kSpacing, 0.0, -10.0 * kSpacing}, {4.0, 0.0, -1.0}));
            break;
        }
        Tracker()->SetSection(&section, axial, 0.0, false);
    }
    void Draw(drawertest::PixelTarget& target) { line->DrawInCPRView(target.dc, cpr); }

    static bool IsColour(std::uint32_t pixel, std::uint32_t colour)
    {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((pixel >> shift) & 0xFF);
            const int b = static_cast<int>((colour >> shift) & 0xFF);
            if (std::abs(a - b) > 12)
                return false;
        }
        return true;
    }

    GdiplusRunning gdiplus;
    ReformationView cpr;
    ReformationAnswers answers;
    app::ServiceOverride<mpr::CurvedReformationServices> answersInUse = mpr::OverrideCurvedReformationServices(answers);
    zolib::Point3 m;
    mpr::CSection section;
    LineRemovedOnExit sectionLine{section};
    mpr::SectionLine* line = nullptr;
};

// The kind-4 line's colour, "CPRTransversalIntersection" (0x00FFFF), as the target holds it.
constexpr std::uint32_t kTransversalPixel = 0xFFFF00;

TEST_F(SectionLineCprDrawing, ThePlaneIsDrawnWhereItCutsThePathsSamples)
{
    // GDI+ puts pixel centres on whole coordinates: a 2-pixel stroke centred on a whole
    // coordinate covers that pixel and half of each neighbour, one centred half-way covers the
    // two pixels beside it. Sample i lies at i + 0.5 pixels along the image, drawn half a pixel
    // back: on the centre of the window's pixel of the image's column (or row) i.
    const struct {
        const char* what;
        bool alongColumns;
        Cut cut;
        std::vector<Pixel> lit;
        std::vector<Pixel> dark;
    } cases[] = {
        // Rows: across / 0.8 + 40 + 10 - 0.5; the axial plane lies 10 pixels across, at 59.5:
        // rows 59 and 60 whole from sample 0 (column 20) to sample 99 (column 119).
        {"axial plane, path along the columns",
         true,
         Cut::Axial,
         {{20, 59}, {20, 60}, {70, 59}, {70, 60}, {119, 59}, {119, 60}},
         {{70, 57}, {70, 62}, {70, 30}}},
        // Columns: 40 - across / 0.8 + 20 - 0.5 = 49.5; sample i in row i + 10.
        {"axial plane, path down the rows",
         false,
         Cut::Axial,
         {{49, 10}, {50, 10}, {49, 60}, {50, 60}, {49, 109}, {50, 109}},
         {{47, 60}, {52, 60}, {80, 60}}},
        // Sample 50 lies on column 70: the line runs across the whole image, from + 32 mm
        // (89.5) to - 32 mm (9.5) with its square caps a pixel beyond, and nothing beside it.
        {"between two samples, path along the columns",
         true,
         Cut::BetweenSamples,
         {{70, 9}, {70, 49}, {70, 90}},
         {{68, 10}, {72, 10}, {68, 49}, {72, 49}, {68, 89}, {72, 89}, {70, 7}, {70, 92}, {20, 49}}},
        // Row 60; from column 19.5 to 99.5.
        {"between two samples, path down the rows",
         false,
         Cut::BetweenSamples,
         {{19, 60}, {60, 60}, {100, 60}},
         {{60, 58}, {60, 62}, {20, 58}, {99, 62}, {17, 60}, {102, 60}, {60, 20}}},
        // The curve runs through the crossings of samples 41 to 60, 4 pixels across per sample.
        {"oblique plane, path along the columns",
         true,
         Cut::Oblique,
         {{65, 28}, {70, 48}, {75, 68}},
         {{50, 49}, {90, 49}, {60, 89}, {80, 9}}},
        {"oblique plane, path down the rows",
         false,
         Cut::Oblique,
         {{81, 55}, {61, 60}, {41, 65}},
         {{59, 50}, {59, 70}, {99, 70}, {19, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.data = Data(c.alongColumns);
        SetCut(c.cut);
        drawertest::PixelTarget target(140, 130);
        Draw(target);
        for (const Pixel& pixel : c.lit)
            EXPECT_TRUE(IsColour(target.At(pixel.x, pixel.y), kTransversalPixel))
                << "(" << pixel.x << ", " << pixel.y << ") holds " << std::hex << target.At(pixel.x, pixel.y);
        for (const Pixel& pixel : c.dark)
            EXPECT_EQ(target.At(pixel.x, pixel.y), 0u) << "(" << pixel.x << ", " << pixel.y << ")";
    }
}

TEST_F(SectionLineCprDrawing, TheCurveReachesTheBordersItLeavesOver)
{
    // The oblique curve meets the - border between samples 40 and 41 and the + border between
    // samples 60 and 61. With its border points it reaches the image's border (drawn half a
    // pixel back) and its square cap a pixel further: the pixels just outside the image's border
    // rows (or columns) are covered for the most part. Without them it would end at the crossings
    // of samples 41 and 60, 2 pixels inside.
    const struct {
        const char* what;
        bool alongColumns;
        // The first and the last row (or column) with a pixel at least half covered.
        int first;
        int last;
        const char* picture;
    } cases[] = {
        // Image rows 10 to 89, the - border on top.
        {"path along the columns", true, 9, 90, "cpr-section-line-oblique-columns.png"},
        // Image columns 20 to 99, the - border on the right.
        {"path down the rows", false, 19, 100, "cpr-section-line-oblique-rows.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.data = Data(c.alongColumns);
        SetCut(Cut::Oblique);
        drawertest::PixelTarget target(140, 130);
        Draw(target);
        drawertest::SaveWhenAsked(target, c.picture);
        int first = -1;
        int last = -1;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                if (((target.At(x, y) >> 8) & 0xFF) >= 0x80) {
                    const int position = c.alongColumns ? y : x;
                    first = first < 0 ? position : std::min(first, position);
                    last = std::max(last, position);
                }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(SectionLineCprDrawing, ACurveEnteringWhereTheStepDoesNotMoveAcrossHasNoBorderPoint)
{
    // A path that climbs along its own vector across, 0.8 mm per sample: the axial plane cuts
    // samples 10 to 89 on the diagonal (column i + 20, row i). Measured in space the crossings of
    // samples 9 and 10 lie level, so the border point before sample 10 has no finite place; it is
    // left out, and the curve starts at sample 10.
    mpr::CprViewData data = Data(true);
    for (int i = 0; i < kSamples; ++i)
        data.straightened[static_cast<std::size_t>(i)].point =
            m + zolib::Point3{(i - 49.5) * kSpacing, 0.0, (49.5 - i) * kSpacing};
    answers.data = data;
    SetCut(Cut::Axial);
    drawertest::PixelTarget target(140, 130);
    Draw(target);
    drawertest::SaveWhenAsked(target, "cpr-section-line-climbing.png");
    for (const Pixel pixel : {Pixel{40, 20}, Pixel{70, 50}, Pixel{100, 80}})
        EXPECT_TRUE(IsColour(target.At(pixel.x, pixel.y), kTransversalPixel)) << pixel.x << ", " << pixel.y;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(target.At(x, y), 0u) << x << ", " << y;
}

TEST_F(SectionLineCprDrawing, TheLineTakesTheFrameColourOfItsSectionsKind)
{
    answers.data = Data(true);
    SetCut(Cut::BetweenSamples);
    const struct {
        std::int32_t kind;
        std::uint32_t pixel;
    } cases[] = {
        {mpr::kSectionKindA, 0x9000F0},                  // "FrameMPRColor_A" 0xF00090
        {mpr::kSectionKindC, 0xF0A000},                  // "FrameMPRColor_C" 0x00A0F0
        {mpr::kSectionKindB, 0x0080F0},                  // "FrameMPRColor_B" 0xF08000
        {mpr::kSectionKindCprTransversal, 0xFFFF00},     // "CPRTransversalIntersection" 0x00FFFF
        {mpr::kSectionKindCprTransversal + 1, 0x00FF80}, // "SectionColor" 0x80FF00
        {0, 0x00FF80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        section.SetSectionKind(c.kind);
        drawertest::PixelTarget target(140, 130);
        Draw(target);
        EXPECT_EQ(target.At(70, 49), c.pixel);
    }
}

TEST_F(SectionLineCprDrawing, NothingIsDrawnWithoutViewDataOfTheLinesSeriesAndACentreLine)
{
    // The axial plane cuts every sample of the full path.
    SetCut(Cut::Axial);
    const auto stretchedOnly = [&](bool showsStretched) {
        mpr::CprViewData data = Data(true);
        data.stretched = data.straightened;
        data.straightened.clear();
        data.showsStretched = showsStretched;
        return data;
    };
    const auto withoutSeries = [&] {
        mpr::CprViewData data = Data(true);
        data.series = nullptr;
        return data;
    };
    const auto withoutImage = [&] {
        mpr::CprViewData data = Data(true);
        data.imageWidth = 0;
        data.imageHeight = 0;
        return data;
    };
    const struct {
        const char* what;
        std::optional<mpr::CprViewData> data;
        bool drawn;
    } cases[] = {
        {"the straightened path", Data(true), true},
        {"the stretched path, shown", stretchedOnly(true), true},
        {"no view data", std::nullopt, false},
        {"view data of no series", withoutSeries(), false},
        {"the straightened path shown, only the stretched one there", stretchedOnly(false), false},
        {"no image data", withoutImage(), false},
        // One crossing is a point, no line.
        {"a path of one sample", Data(true, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.data = c.data;
        drawertest::PixelTarget target(140, 130);
        Draw(target);
        const int dark = target.CountOf(0);
        if (c.drawn)
            EXPECT_TRUE(IsColour(target.At(70, 59), kTransversalPixel));
        else
            EXPECT_EQ(dark, target.Width() * target.Height());
    }
}

TEST_F(SectionLineCprDrawing, TheTrackerDrawsTheLinesThatApplyToTheReformationView)
{
    answers.data = Data(true);
    SetCut(Cut::BetweenSamples);
    const struct {
        const char* what;
        std::int32_t kind;
        bool inOwnersArea;
        std::uint32_t pixel;
    } cases[] = {
        {"a transversal section", mpr::kSectionKindCprTransversal, true, 0xFFFF00},
        {"kind A", mpr::kSectionKindA, true, 0x9000F0},
        // A free section's line is not one of the reformation's.
        {"a free section", mpr::kSectionKindCprTransversal + 1, true, 0},
        {"a reformation view outside the owner's working area", mpr::kSectionKindCprTransversal, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        section.SetSectionKind(c.kind);
        cpr.SetPane(c.inOwnersArea ? pane : nullptr);
        drawertest::PixelTarget target(140, 130);
        Tracker()->Draw(target.dc, cpr);
        EXPECT_EQ(target.At(70, 49), c.pixel);
    }
    cpr.SetPane(pane);
}

TEST_F(SectionLineCprDrawing, AnOwnerWhosePaneHoldsItsUpdatesShowsNoLine)
{
    answers.data = Data(true);
    SetCut(Cut::Axial);
    pane->SetUpdatesOn(false);
    drawertest::PixelTarget target(140, 130);
    Draw(target);
    pane->SetUpdatesOn(true);
    EXPECT_EQ(target.CountOf(0), target.Width() * target.Height());
}

}
}
