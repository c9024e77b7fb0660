// The section lines over a curved-reformation view: a straight stand-in path of 100 samples
// through the middle of the CT fixture, along the patient's x axis with the vector across it
// along z, 0.8 mm apart, so that the reformation's image is the coronal plane through the path.
// Every expected pixel below is worked out by hand from where the planes cut that path.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "platform/gdiplus/Gdiplus.h"
#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "settings/SectionLineSettings.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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

// A curved-reformation view as far as the lines ask: its type (0x803, which tells the tracker to
// draw along the centre line), and the pane it lies in.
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
    std::shared_ptr<const mpr::CprViewData> GetCprViewData(CBaseView& view) override
    {
        return &view == cprView ? data : nullptr;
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
    std::shared_ptr<const mpr::CprViewData> data;
};

// Which plane the section takes, all through the fixture's middle point m:
// - the axial plane through m, 8 mm (10 pixels) on the + side across the path;
// - the sagittal plane through m, between samples 49 and 50;
// - a plane through the y axis that the path's image meets along "across = 4 x (along - 50.5)"
//   in pixels: it crosses samples 41 (-38) to 60 (+38) and leaves over both borders between
//   samples, at along 40.5 over the - border and about 60.56 over the + border;
// - a shallow one along "across = along - 50.25": it crosses samples 11 (-39.25) to 90 (+39.75);
// - a plane that holds the path's direction and all but holds the vectors across (its normal
//   leans 1e-7 towards them), 16 mm (20 pixels) on the + side of the path: every sample's stretch
//   is cut there, though a line along the stretch counts as parallel to it.
enum class Cut { Axial, BetweenSamples, Oblique, Shallow, NearlyAlongTheStretches };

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
        path.reserve(static_cast<std::size_t>(samples));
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
        case Cut::Shallow:
            // Through the path at sample 50.25, rising 1 across for 1 along.
            section.SetPlane(zolib::Plane(m + zolib::Point3{0.75 * kSpacing, 0.0, -10.0 * kSpacing}, {1.0, 0.0, -1.0}));
            break;
        case Cut::NearlyAlongTheStretches:
            section.SetPlane(zolib::Plane(m + zolib::Point3{0.0, 0.0, 10.0 * kSpacing}, {0.0, 1.0, 1e-7}));
            break;
        }
        Tracker()->SetSection(&section, axial, 0.0, false);
    }
    void Draw(drawertest::PixelTarget& target) { line->DrawInCPRView(target.dc, cpr); }
    void Show(std::optional<mpr::CprViewData> data)
    {
        answers.data = data ? std::make_shared<const mpr::CprViewData>(std::move(*data)) : nullptr;
    }

    static bool IsColour(std::uint32_t pixel, std::uint32_t colour, int tolerance = 12)
    {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((pixel >> shift) & 0xFF);
            const int b = static_cast<int>((colour >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance)
                return false;
        }
        return true;
    }

    gdiplustest::Running gdiplus;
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
        // 20 pixels across: rows 69 and 70, nothing on the path itself (rows 49 and 50).
        {"a plane nearly along the stretches, path along the columns",
         true,
         Cut::NearlyAlongTheStretches,
         {{20, 69}, {20, 70}, {70, 69}, {70, 70}, {119, 69}, {119, 70}},
         {{70, 49}, {70, 50}, {70, 67}, {70, 72}}},
        // Columns 59.5 - 20: 39 and 40.
        {"a plane nearly along the stretches, path down the rows",
         false,
         Cut::NearlyAlongTheStretches,
         {{39, 10}, {40, 10}, {39, 60}, {40, 60}, {39, 109}, {40, 109}},
         {{49, 60}, {50, 60}, {37, 60}, {42, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(Data(c.alongColumns));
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
        Show(Data(c.alongColumns));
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

TEST_F(SectionLineCprDrawing, TheBorderPointsLieWhereTheStepsAcrossPutThem)
{
    // Each curve is drawn beside the polyline worked out by hand, in the same pen: the crossings
    // of the samples it cuts, and before and after them the points where it meets the borders.
    // Entry, from the step across before the first cut sample k (the previous crossing taken onto
    // sample k's stretch): k - (pixels from k's crossing to the border) / (pixels across per
    // sample). Exit, after the last cut sample j: the step from j's crossing to the changed end
    // E of sample j + 1, against the step to j + 1's crossing taken onto that line:
    // j + |E - X_j|^2 / ((E - X_j) . (X_j+1 - X_j)). In pixels (along and across alike):
    // - steep, 4 across per sample, k = 41 at -38: 41 - 2 / 4 = 40.5; j = 60 at +38, E - X_j =
    //   (1, 2), X_j+1 - X_j = (1, 4): 60 + 5 / 9;
    // - shallow, 1 across per sample, k = 11 at -39.25: 11 - 0.75 = 10.25; j = 90 at +39.75,
    //   E - X_j = (1, 0.25), X_j+1 - X_j = (1, 1): 90 + 1.0625 / 1.25 = 90.85.
    // A border point half a pixel off changes the picture by far more than the tolerance.
    const struct {
        const char* what;
        bool alongColumns;
        Cut cut;
        int firstCut;
        int lastCut;
        std::function<double(int)> across;
        double entry;
        double exit;
        const char* picture;
    } cases[] = {
        {"steep, path along the columns", true, Cut::Oblique, 41, 60, [](int i) { return 4.0 * (i - 50.5); }, 40.5,
         60.0 + 5.0 / 9.0, "cpr-section-line-steep-columns.png"},
        {"steep, path down the rows", false, Cut::Oblique, 41, 60, [](int i) { return 4.0 * (i - 50.5); }, 40.5,
         60.0 + 5.0 / 9.0, "cpr-section-line-steep-rows.png"},
        {"shallow, path along the columns", true, Cut::Shallow, 11, 90, [](int i) { return i - 50.25; }, 10.25, 90.85,
         "cpr-section-line-shallow-columns.png"},
        {"shallow, path down the rows", false, Cut::Shallow, 11, 90, [](int i) { return i - 50.25; }, 10.25, 90.85,
         "cpr-section-line-shallow-rows.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(Data(c.alongColumns));
        SetCut(c.cut);
        drawertest::PixelTarget drawn(140, 130);
        Draw(drawn);
        drawertest::SaveWhenAsked(drawn, c.picture);

        // The hand-worked points, in pixels along and across, through the view's mapping.
        std::vector<Gdiplus::PointF> points;
        const auto add = [&](double along, double across) {
            const zolib::Point2 window = answers.MapToWindow(cpr, {along * kSpacing, across * kSpacing});
            points.emplace_back(static_cast<Gdiplus::REAL>(window.x - 0.5), static_cast<Gdiplus::REAL>(window.y - 0.5));
        };
        add(c.entry, -kAcross / 2.0);
        for (int i = c.firstCut; i <= c.lastCut; ++i)
            add(i, c.across(i));
        add(c.exit, kAcross / 2.0);
        drawertest::PixelTarget expected(140, 130);
        {
            Gdiplus::Graphics graphics(expected.dc.GetSafeHdc());
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::Pen pen(Gdiplus::Color(255, 255, 255, 0), 2.0f);
            pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapRound);
            graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
        }
        int differing = 0;
        for (int y = 0; y < drawn.Height(); ++y)
            for (int x = 0; x < drawn.Width(); ++x)
                if (!IsColour(drawn.At(x, y), expected.At(x, y), 3)) {
                    if (differing++ < 5)
                        ADD_FAILURE() << "(" << x << ", " << y << ") holds " << std::hex << drawn.At(x, y)
                                      << ", the hand-worked curve " << expected.At(x, y);
                }
        EXPECT_EQ(differing, 0);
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
    Show(data);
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

// A colour setting of "Settings" changed while the scope lives, then set back.
class ChangedColour {
public:
    ChangedColour(Settings::Colour (*get)(), void (*set)(Settings::Colour), Settings::Colour value)
        : m_set(set), m_before(get())
    {
        m_set(value);
    }
    ~ChangedColour() { m_set(m_before); }
    ChangedColour(const ChangedColour&) = delete;
    ChangedColour& operator=(const ChangedColour&) = delete;

private:
    void (*m_set)(Settings::Colour);
    Settings::Colour m_before;
};

TEST_F(SectionLineCprDrawing, TheLineTakesTheFrameColourOfItsSectionsKind)
{
    Show(Data(true));
    SetCut(Cut::BetweenSamples);
    // The colours as the target holds them: red and blue change places.
    const struct {
        std::int32_t kind;
        std::uint32_t pixel;
        // A colour setting given another value first, or none.
        Settings::Colour (*get)() = nullptr;
        void (*set)(Settings::Colour) = nullptr;
        Settings::Colour value = 0;
    } cases[] = {
        {mpr::kSectionKindA, 0x9000F0},                  // "FrameMPRColor_A" 0xF00090
        {mpr::kSectionKindC, 0xF0A000},                  // "FrameMPRColor_C" 0x00A0F0
        {mpr::kSectionKindB, 0x0080F0},                  // "FrameMPRColor_B" 0xF08000
        {mpr::kSectionKindCprTransversal, 0xFFFF00},     // "CPRTransversalIntersection" 0x00FFFF
        {mpr::kSectionKindCprTransversal + 1, 0x00FF80}, // "SectionColor" 0x80FF00
        {0, 0x00FF80},
        {mpr::kSectionKindA, 0x563412, Settings::GetFrameMPRColorA, Settings::SetFrameMPRColorA, 0x123456},
        {mpr::kSectionKindCprTransversal, 0xC04020, Settings::GetCPRTransversalIntersection,
         Settings::SetCPRTransversalIntersection, 0x2040C0},
        {mpr::kSectionKindCprTransversal + 1, 0x0A0B0C, Settings::GetSectionColor, Settings::SetSectionColor, 0x0C0B0A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << std::hex << ", setting 0x" << c.value);
        std::optional<ChangedColour> changed;
        if (c.set != nullptr)
            changed.emplace(c.get, c.set, c.value);
        section.SetSectionKind(c.kind);
        drawertest::PixelTarget target(140, 130);
        Draw(target);
        EXPECT_EQ(target.At(70, 49), c.pixel);
    }
    // Set back: the defaults again.
    section.SetSectionKind(mpr::kSectionKindCprTransversal);
    drawertest::PixelTarget target(140, 130);
    Draw(target);
    EXPECT_EQ(target.At(70, 49), kTransversalPixel);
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
    const auto ofSeries = [&](const importtest::SeriesPtr& reformatted) {
        mpr::CprViewData data = Data(true);
        data.series = reformatted;
        return data;
    };
    const importtest::SeriesPtr another = ImportCT2();
    ASSERT_TRUE(another);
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
        {"view data of no series", ofSeries(nullptr), false},
        {"view data of another series", ofSeries(another), false},
        {"the straightened path shown, only the stretched one there", stretchedOnly(false), false},
        {"no image data", withoutImage(), false},
        // One crossing is a point, no line.
        {"a path of one sample", Data(true, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.data);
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
    Show(Data(true));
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
    Show(Data(true));
    SetCut(Cut::Axial);
    pane->SetUpdatesOn(false);
    drawertest::PixelTarget target(140, 130);
    Draw(target);
    pane->SetUpdatesOn(true);
    EXPECT_EQ(target.CountOf(0), target.Width() * target.Height());
}

}
}
