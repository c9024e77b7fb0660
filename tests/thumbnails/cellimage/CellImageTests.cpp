// The picture of a cell by the item's type and load status, drawn into a memory picture and
// probed; image cells against their thumbnail graph's output, and the graph kept in the image.
#include "tests/thumbnails/cellimage/CellCanvas.h"
#include "tests/thumbnails/layout/BlockLayoutScene.h"
#include "tests/views/frames/FramePhantom.h"

#include "imagedata/DefaultSettingsProvider.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/Graph.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using blocklayouttest::GridPtr;
using cellimagetest::CellCanvas;
using itemstest::ImagePtr;
using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

constexpr int kCell = 66;
constexpr int kSide = kCell - 2;
constexpr COLORREF kBlack = RGB(0, 0, 0);

bool IsGrey(COLORREF c)
{
    return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}

class CellImage : public blocklayouttest::BlockLayoutScene {
protected:
    CellImage()
    {
        grid = SeriesGrid(0);
        grid->SetGridSize(1, 3, kCell);
    }

    // The item's picture in a canvas of the cell interior's size, the item being the grid's only one.
    void Draw(CellCanvas& canvas, CThumbItemInfo item)
    {
        std::vector<CThumbItemInfo> items{item};
        CThumbGrid::GroupEnds ends{0};
        grid->SetItems(items, ends);
        grid->SetGridSize(1, 3, kCell);
        ThumbObjectInfo info = grid->GetItem(0).GetObjectInfo();
        grid->DrawCellImage(canvas.dc, canvas.Area(), info, 0);
    }

    // Draws the grid's only item again, as a later paint does, and expects the picture to be the
    // output of the graph `image` now keeps; that graph, null when there is none.
    utility::intrusive_ptr<ImageData::Graph> RedrawAgainstKeptGraph(CellCanvas& canvas, const ImagePtr& image)
    {
        ThumbObjectInfo info = grid->GetItem(0).GetObjectInfo();
        grid->DrawCellImage(canvas.dc, canvas.Area(), info, 0);
        utility::intrusive_ptr<ImageData::Graph> graph = image->GetCachedGraph(image->GetRepresentativeFrame(), kCell);
        if (!graph)
            return nullptr;
        CellCanvas expected(kSide, kSide);
        cellimagetest::DrawExpectedCell(*graph, expected, expected.Area());
        EXPECT_EQ(canvas.Differences(expected, canvas.Area()), 0);
        return graph;
    }

    CThumbItemInfo Waveform(OnDemandLoadStatus status)
    {
        const ObjectPtr object(new itemstest::StandInObject(status));
        return CThumbItemInfo(utility::intrusive_ptr<IWaveform>(new itemstest::StandInWaveform(object, L"ECG")));
    }

    GridPtr grid;
};

// The page of a report: white inside its grey outline on the bar face, with grey lines of text.
TEST_F(CellImage, AReportShowsAWhitePageInAGreyOutlineOnTheBarFace)
{
    CellCanvas canvas(kSide, kSide);
    Draw(canvas, CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kReport>,
                                            utility::intrusive_ptr<IReport>(new itemstest::StandInReport(nullptr)))));
    canvas.Save("cellimage-report.png");
    const COLORREF face = GetGlobalData().clrBarFace;
    // w = 64: the page runs from x 8 to 56, its corner folded by 12; d = H / 7.
    const double s = GetGlobalData().GetInterfaceScale();
    const int top = static_cast<int>(1 + s);
    const int height = static_cast<int>(kSide - 2 - 2 * s);
    const int bottom = top + height;
    const int d = height / 7;
    EXPECT_EQ(canvas.At(2, kSide / 2), face) << "left of the page";
    EXPECT_EQ(canvas.At(kSide - 3, kSide / 2), face) << "right of the page";
    EXPECT_EQ(canvas.At(kSide - 4, top + 2), face) << "the folded corner is cut away";
    EXPECT_EQ(canvas.At(20, bottom - d - d / 2), RGB(255, 255, 255)) << "the sheet between two lines";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 32}, {32, bottom}, {56, 40}, {30, bottom - 2 * d}})
        EXPECT_EQ(canvas.At(x, y), RGB(0x90, 0x90, 0x90)) << "outline or line at " << x << ", " << y;
    // The fifth line stops a fold's width short of the others.
    EXPECT_EQ(canvas.At(56 - d - 6, bottom - 5 * d), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(56 - d - 6, bottom - 4 * d), RGB(0x90, 0x90, 0x90));
}

// "DCM" and "?" in grey on black, centred both ways; "?" is twice as tall a font.
TEST_F(CellImage, MarksOfObjectsWithoutAPictureAreGreyAndCentredOnBlack)
{
    const ObjectPtr object(new itemstest::StandInObject());
    struct Case {
        const char* name;
        CThumbItemInfo item;
        bool question;
    } cases[] = {
        {"other", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kOtherObject>, object)), false},
        {"other-without-object", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kOtherObject>, nullptr)),
         true},
        {"missing",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMissingObjects>, ThumbMissingObjects{4})), true},
        {"key-object", CThumbItemInfo(itemstest::SelectionPtr(new itemstest::StandInSelection()), nullptr), true},
    };
    int dcmHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellCanvas canvas(kSide, kSide);
        Draw(canvas, c.item);
        canvas.Save(std::string("cellimage-") + c.name + ".png");
        EXPECT_EQ(canvas.At(0, 0), kBlack);
        EXPECT_EQ(canvas.At(kSide - 1, kSide - 1), kBlack);
        const auto ink = [](COLORREF p) { return p != kBlack; };
        EXPECT_EQ(canvas.Count(canvas.Area(), [](COLORREF p) { return p != kBlack && !IsGrey(p); }), 0);
        EXPECT_EQ(canvas.Count(canvas.Area(), [](COLORREF p) { return GetRValue(p) > 0x80; }), 0) << "no lighter ink";
        EXPECT_GT(canvas.Count(canvas.Area(), [](COLORREF p) { return p == RGB(0x80, 0x80, 0x80); }), 10);
        const RECT box = canvas.InkBox(ink);
        ASSERT_LT(box.left, box.right);
        EXPECT_LE(std::abs((box.left + box.right) - kSide), 4) << box.left << ".." << box.right;
        EXPECT_LE(std::abs((box.top + box.bottom) - kSide), 6) << box.top << ".." << box.bottom;
        if (!c.question) {
            dcmHeight = box.bottom - box.top;
            EXPECT_GT(box.right - box.left, 2 * dcmHeight) << "three letters side by side";
        } else {
            EXPECT_GT(box.bottom - box.top, 3 * dcmHeight / 2) << "a font of two thirds of the cell, not one third";
        }
    }
}

// The light waveform background with the trace in the wave colour; a failed waveform shows the
// failed bitmap on that background instead, not on black.
TEST_F(CellImage, AWaveformShowsItsTraceAndAFailedOneTheFailedBitmapOnTheLightBackground)
{
    const COLORREF background = Settings::GetWaveformBackgroundHiColor();
    const COLORREF wave = Settings::GetWaveformWaveColor();
    ASSERT_NE(background, wave);
    CellCanvas trace(kSide, kSide);
    Draw(trace, Waveform(OnDemandLoadStatus::Loaded));
    trace.Save("cellimage-waveform.png");
    EXPECT_EQ(trace.At(1, 1), background);
    EXPECT_EQ(trace.At(1, 32), background) << "the trace starts at 5 % of the width";
    // The flat part at half the height (y = 0.5 * 0.8 * 64 + 6.4 = 32) and the beat's peak at
    // x = 32 (y = 0.2 * 0.8 * 64 + 6.4 = 16.6).
    EXPECT_EQ(trace.At(12, 32), wave);
    EXPECT_EQ(trace.At(12, 26), background);
    const RECT ink = trace.InkBox([wave](COLORREF p) { return p == wave; });
    EXPECT_NEAR(ink.top, 16, 2);
    // The beat's trough at y = 0.8 * 0.8 * 64 + 6.4 = 47.4; the pen's mitred joins reach further.
    EXPECT_GE(ink.bottom, 48);
    EXPECT_LE(ink.bottom, 53);
    EXPECT_NEAR(ink.left, 3, 2);
    EXPECT_NEAR(ink.right, 61, 2);

    CellCanvas failed(kSide, kSide);
    Draw(failed, Waveform(OnDemandLoadStatus::Failed));
    failed.Save("cellimage-waveform-failed.png");
    CellCanvas expected(kSide, kSide);
    const RECT area = expected.Area();
    expected.dc.FillSolidRect(&area, background);
    utility::intrusive_ptr<Animate::CFailed>(new Animate::CFailed())->Draw(&expected.dc, CRect(area));
    EXPECT_EQ(failed.Differences(expected, area), 0);
    EXPECT_GT(failed.Count(area, [background](COLORREF p) { return p != background; }), 0) << "the bitmap shows";
}

// An image cell is its thumbnail graph's output at the graph's offset, black around it: for
// pydicom's MR_small and for a phantom of four flat quadrants whose window maps them to 0, 85,
// 170 and 255.
TEST_F(CellImage, AnImageCellIsItsGraphsOutput)
{
    framestest::PhantomSpec spec;
    spec.frames = 1;
    spec.columns = 64;
    spec.rows = 48;
    spec.value = [](int, int x, int y) {
        return static_cast<std::uint16_t>(1000 * ((x >= 32 ? 1 : 0) + (y >= 24 ? 2 : 0)));
    };
    spec.windowCentre = "1500.5";
    spec.windowWidth = "3001";
    const std::string path = framestest::WritePhantom(store.Raw(), "quadrants.dcm", spec);
    ASSERT_FALSE(path.empty());
    const framestest::PhantomImage phantom = framestest::EnterIntoSeries(store.Raw(), path);
    ASSERT_TRUE(phantom.image);
    // The image's own window (not the data set's) is what the thumbnail shows: one that maps the
    // quadrants' values 0, 1000, 2000 and 3000 to the greys 0, 85, 170 and 255.
    ImageData::WindowLevelPreset window = phantom.image->GetCurrentWindowLevelPreset(false);
    window.width = 3001;
    window.centre = 1500.5;
    static_cast<Slice_C&>(*phantom.image).SetCurrentWindowLevelPreset(window);

    struct Case {
        const char* name;
        ImagePtr image;
    } cases[] = {{"mr", seriesList[1]->GetImageList()->GetFirst()}, {"quadrants", phantom.image}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.image);
        CellCanvas cell(kSide, kSide);
        Draw(cell, CThumbItemInfo(c.image));
        cell.Save(std::string("cellimage-") + c.name + ".png");
        EXPECT_TRUE(grid->IsDrawn(0));
        const utility::intrusive_ptr<ImageData::Graph> graph =
            c.image->GetCachedGraph(c.image->GetRepresentativeFrame(), kCell);
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->GetOutputWidth(), 64u);
        CellCanvas expected(kSide, kSide);
        cellimagetest::DrawExpectedCell(*graph, expected, expected.Area());
        EXPECT_EQ(cell.Differences(expected, cell.Area()), 0);
        EXPECT_GT(cell.Count(cell.Area(), [](COLORREF p) { return p != kBlack; }), 1000) << "not black";
    }

    // The phantom fills 64 x 48 centred: rows 8 to 55, each quadrant one grey.
    CellCanvas quadrants(kSide, kSide);
    Draw(quadrants, CThumbItemInfo(phantom.image));
    EXPECT_EQ(quadrants.At(32, 3), kBlack) << "above the picture";
    const struct {
        int x, y, grey;
    } probes[] = {{16, 20, 0}, {48, 20, 85}, {16, 44, 170}, {48, 44, 255}};
    for (const auto& probe : probes) {
        const COLORREF p = quadrants.At(probe.x, probe.y);
        // The extended grey scale may move a channel by one level.
        EXPECT_NEAR(GetRValue(p), probe.grey, 1) << probe.x << ", " << probe.y;
        EXPECT_NEAR(GetGValue(p), probe.grey, 1) << probe.x << ", " << probe.y;
        EXPECT_NEAR(GetBValue(p), probe.grey, 1) << probe.x << ", " << probe.y;
    }
}

// The graph is built at the first drawing and kept in the image for the cell size; a drawn cell
// takes it unchanged until the image marks it out of date or the cell is drawn afresh.
TEST_F(CellImage, TheGraphIsBuiltOnceAndKeptUntilItIsOutOfDate)
{
    const ImagePtr image = seriesList[1]->GetImageList()->GetFirst();
    const ThumbObjectInfo info = CThumbItemInfo(image).GetObjectInfo();
    const auto kept = [&] { return image->GetCachedGraph(image->GetRepresentativeFrame(), kCell); };

    const utility::intrusive_ptr<ImageData::Graph> first = grid->GetThumbnailGraph(info, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(kept(), first);
    EXPECT_EQ(grid->GetThumbnailGraph(info, false), first) << "kept while not out of date";
    EXPECT_EQ(grid->GetThumbnailGraph(info, false), first);

    image->MarkCachedGraphsStale();
    const utility::intrusive_ptr<ImageData::Graph> rebuilt = grid->GetThumbnailGraph(info, false);
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, first) << "an out-of-date graph is built again";
    EXPECT_FALSE(image->IsCachedGraphStale(kCell));
    EXPECT_EQ(grid->GetThumbnailGraph(info, false), rebuilt);

    const utility::intrusive_ptr<ImageData::Graph> fresh = grid->GetThumbnailGraph(info, true);
    EXPECT_NE(fresh, rebuilt) << "a first drawing builds anew";
    EXPECT_EQ(kept(), fresh);

    // Another cell size has a graph of its own, the first one stays.
    grid->SetGridSize(1, 3, 34);
    const utility::intrusive_ptr<ImageData::Graph> small = grid->GetThumbnailGraph(info, false);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetOutputWidth(), 32u);
    EXPECT_EQ(kept(), fresh);

    // A drawn cell reuses the kept graph, a cell drawn for the first time does not.
    CellCanvas canvas(kSide, kSide);
    Draw(canvas, CThumbItemInfo(image));
    const utility::intrusive_ptr<ImageData::Graph> drawn = kept();
    EXPECT_NE(drawn, fresh);
    ThumbObjectInfo again = grid->GetItem(0).GetObjectInfo();
    grid->DrawCellImage(canvas.dc, canvas.Area(), again, 0);
    EXPECT_EQ(kept(), drawn);
}

// A drawn cell whose image has a new frame source (which lets the kept graphs go) builds its graph
// again rather than staying black until its drawn flag is cleared.
TEST_F(CellImage, ADrawnCellWhoseImageGotANewSourceBuildsItsGraphAgain)
{
    const ImagePtr image = seriesList[1]->GetImageList()->GetFirst();
    CellCanvas canvas(kSide, kSide);
    Draw(canvas, CThumbItemInfo(image));
    ASSERT_TRUE(grid->IsDrawn(0));
    const auto input = qvtest::DescribeStoredObject(*image->GetDicomObject());
    ASSERT_TRUE(input);
    image->SetFrameSource(qvtest::CreateSource(*image->GetDicomObject(), *input));
    ASSERT_FALSE(image->GetCachedGraph(image->GetRepresentativeFrame(), kCell)) << "the kept graph went";

    CellCanvas again(kSide, kSide);
    ASSERT_TRUE(RedrawAgainstKeptGraph(again, image));
    EXPECT_EQ(again.Differences(canvas, again.Area()), 0) << "the same picture as before";
}

// Process-wide options with the built-in answers, which run `duringBuild` once when a graph asks
// for the modality's air suppression: a point between reading the image's frame source and
// keeping the graph built over it.
class SourceSwitchingSettings final : public ImageData::GlobalSettingsProvider {
public:
    SourceSwitchingSettings() { ImageData::SetGlobalSettingsProvider(this); }
    ~SourceSwitchingSettings() override { ImageData::SetGlobalSettingsProvider(&Defaults()); }
    SourceSwitchingSettings(const SourceSwitchingSettings&) = delete;
    SourceSwitchingSettings& operator=(const SourceSwitchingSettings&) = delete;

    bool ExtendiGray() override { return Defaults().ExtendiGray(); }
    bool AirSuppression(const std::string& modality) override
    {
        if (const std::function<void()> once = std::exchange(duringBuild, nullptr))
            once();
        return Defaults().AirSuppression(modality);
    }
    bool SmartInvert(const std::string& modality) override { return Defaults().SmartInvert(modality); }
    int DefaultShapeVal(const std::string& modality) override { return Defaults().DefaultShapeVal(modality); }
    std::string TypeGrayScale(const std::string& modality) override { return Defaults().TypeGrayScale(modality); }
    int InterpolationMode(const std::string& modality) override { return Defaults().InterpolationMode(modality); }
    bool Supersampling(const std::string& modality) override { return Defaults().Supersampling(modality); }
    bool AnatomicBackgroundInDSA() override { return Defaults().AnatomicBackgroundInDSA(); }

    std::function<void()> duringBuild;

private:
    static ImageData::DefaultSettingsProvider& Defaults()
    {
        static ImageData::DefaultSettingsProvider defaults;
        return defaults;
    }
};

// Another thread gives the image a new frame source while the cell builds its graph over the old
// one: that graph is not kept as fresh, the cell stays black and not drawn, and its next paint
// builds over the new source.
TEST_F(CellImage, AGraphBuiltOverASourceReplacedMeanwhileIsNotKept)
{
    const ImagePtr image = seriesList[1]->GetImageList()->GetFirst();
    const auto input = qvtest::DescribeStoredObject(*image->GetDicomObject());
    ASSERT_TRUE(input);
    const utility::intrusive_ptr<ImageData::DICOM> replacement = qvtest::CreateSource(*image->GetDicomObject(), *input);
    ASSERT_TRUE(replacement);
    SourceSwitchingSettings settings;
    settings.duringBuild = [&] { image->SetFrameSource(replacement); };
    CellCanvas canvas(kSide, kSide);
    Draw(canvas, CThumbItemInfo(image));
    ASSERT_FALSE(settings.duringBuild) << "the source was replaced during the build";
    EXPECT_FALSE(image->GetCachedGraph(image->GetRepresentativeFrame(), kCell)) << "no graph over the old source";
    EXPECT_EQ(canvas.Count(canvas.Area(), [](COLORREF p) { return p != kBlack; }), 0);
    EXPECT_FALSE(grid->IsDrawn(0));

    CellCanvas again(kSide, kSide);
    const utility::intrusive_ptr<ImageData::Graph> graph = RedrawAgainstKeptGraph(again, image);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->GetSource(), static_cast<ImageData::Source*>(replacement.get()));
    EXPECT_GT(again.Count(again.Area(), [](COLORREF p) { return p != kBlack; }), 1000);
    EXPECT_TRUE(grid->IsDrawn(0));
}

// Without a frame source the graph cannot be built: the cell stays black and counts as not drawn;
// an MPR item shows the middle image of its series.
TEST_F(CellImage, AnImageWithoutASourceStaysBlackAndAnMprItemShowsTheMiddleImage)
{
    const ImagePtr image = AddImage("CT_small.dcm");
    ASSERT_TRUE(image);
    image->ReleaseFrameSource();
    CellCanvas canvas(kSide, kSide);
    Draw(canvas, CThumbItemInfo(image));
    EXPECT_EQ(canvas.Count(canvas.Area(), [](COLORREF p) { return p != kBlack; }), 0);
    EXPECT_FALSE(grid->IsDrawn(0));

    const itemstest::SeriesPtr mr = seriesList[1];
    const itemstest::MeasurementPtr section = MakeSectionMeasurement(zolib::Plane(0.0, 0.0, 1.0, 0.0), nullptr, mr);
    CellCanvas mpr(kSide, kSide);
    Draw(mpr, CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, section)));
    mpr.Save("cellimage-mpr.png");
    const ImagePtr middle = mr->GetImageList()->GetMiddle();
    const utility::intrusive_ptr<ImageData::Graph> graph = middle->GetCachedGraph(0, kCell);
    ASSERT_TRUE(graph);
    CellCanvas expected(kSide, kSide);
    cellimagetest::DrawExpectedCell(*graph, expected, expected.Area());
    EXPECT_EQ(mpr.Differences(expected, mpr.Area()), 0);
    EXPECT_TRUE(grid->IsDrawn(0));
}

}
