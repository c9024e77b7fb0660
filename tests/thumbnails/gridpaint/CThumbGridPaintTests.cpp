// How the grid paints: the tint of selected cells, the ring that tells how a cell relates to the
// active image view, report cells without a visible ring, the display-items button in the first
// free cell and the background after the last cell, and an update outside every cell.
#include "tests/frames/fakes/FakeView.h"
#include "tests/thumbnails/ScreenInk.h"
#include "tests/views/framelabels/FrameLabelScene.h"
#include "tests/thumbnails/gridpaint/GridPaintScene.h"

#include "measurements/manager/MeasurementContainerMutex.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "presentation/keyobjects/CObjectSelectionImageSet.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "workspace/segments/IWaveformView.h"

#include <thread>
#include <utility>
#include <vector>

namespace gridpainttest {
namespace {

using itemstest::StandInObject;
using itemstest::StandInReport;

// The tint of one grey through its three channels, worked by hand from
// blue(i) = (int)((i / 1.5 + 85) / 256 * 255) and green(i) = red(i) = (int)(... * 128).
TEST(CThumbGridTint, MapsEachBrightnessToItsBlueOfTheTables)
{
    struct Case {
        const char* what;
        COLORREF before;
        COLORREF after;
    };
    const Case cases[] = {
        {"black", RGB(0, 0, 0), RGB(42, 42, 84)},
        {"white", RGB(255, 255, 255), RGB(127, 127, 254)},
        // (30 + 60 + 90) / 3 = 60: (40 + 85) / 256 gives 124 and 62.
        {"a colour by its average", RGB(30, 60, 90), RGB(62, 62, 124)},
        // (255 + 0 + 1) / 3 = 85: (56.67 + 85) / 256 gives 141 and 70.
        {"an average rounded down", RGB(255, 0, 1), RGB(70, 70, 141)},
    };
    gridtest::UnitScale scale;
    const gridtest::GridPtr grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    ProbeDC probe(8, 8);
    CDC& dc = probe.dc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dc.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 3));
        dc.FillSolidRect(2, 2, 4, 4, c.before);
        grid->TintCell(dc, RECT{2, 2, 6, 6});
        EXPECT_EQ(probe.Pixel(2, 2), c.after);
        EXPECT_EQ(probe.Pixel(5, 5), c.after);
        // Only the rectangle changes.
        EXPECT_EQ(probe.Pixel(1, 2), RGB(1, 2, 3));
        EXPECT_EQ(probe.Pixel(6, 5), RGB(1, 2, 3));
    }
}

using GridPaint = GridPaintScene;

// A pixel of the tint's curve: green equals red and blue is about twice green, within the
// tables' range; the caption drawn over the tint in white with a black shadow is left out.
bool IsTinted(COLORREF pixel)
{
    const int red = GetRValue(pixel);
    const int green = GetGValue(pixel);
    const int blue = GetBValue(pixel);
    return red == green && blue >= 84 && blue <= 254 && green >= 42 && green <= 127 && blue >= 2 * green - 1 &&
           blue <= 2 * green + 1;
}

bool IsCaptionInk(COLORREF pixel)
{
    return pixel == RGB(255, 255, 255) || pixel == RGB(0, 0, 0);
}

// Every interior pixel of a selected cell lies on the tint's curve, but for the caption.
TEST_F(GridPaint, ASelectedCellIsABlueMonochromePicture)
{
    MakeGrid(ImageItems());
    grid->ApplySelection(false, true);
    Paint();
    SavePng("gridpaint_selected.png");
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        int off = 0;
        int grey = 0;
        for (int y = 1; y < kCell - 1; ++y)
            for (int x = cell * kCell + 1; x < (cell + 1) * kCell - 1; ++x) {
                const COLORREF pixel = Pixel(x, y);
                if (IsCaptionInk(pixel))
                    continue;
                off += IsTinted(pixel) ? 0 : 1;
                grey += GetGValue(pixel) != 42 ? 1 : 0;
            }
        EXPECT_EQ(off, 0);
        // The picture shows through: not every pixel is the tint of black.
        EXPECT_GT(grey, 100);
    }
}

// A grid painted before its first layout has no cell side yet; the cells of a later layout are
// still composed in colour, not in the one-bit bitmap a fresh memory DC would make.
TEST_F(GridPaint, ACellBitmapMadeAfterTheFirstPaintKeepsItsColours)
{
    grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    ASSERT_TRUE(grid->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 300, 200}, &parent,
                             CThumbGrid::kControlId));
    grid->ShowGrid(SW_SHOW);
    Paint();
    gridtest::Fill(*grid, ImageItems(), gridtest::GroupsOf({3}));
    RECT strip{0, 0, 300, 0};
    grid->Layout(strip, true);
    grid->ApplySelection(false, true);
    Paint();
    int off = 0;
    for (int y = kCell / 2; y < kCell - 1; ++y)
        for (int x = 1; x < kCell - 1; ++x)
            off += IsTinted(Pixel(x, y)) ? 0 : 1;
    EXPECT_EQ(off, 0);
    EXPECT_EQ(Ring(0), SettingColour(&Settings::GetWindowFrameColor));
}

struct RingCase {
    const char* what;
    bool segment;       // the view stands in the test's segment
    bool maximised;     // the pane shows a view maximised
    bool showsSecond;   // the view shows the second image
    bool keyObjectGrid; // the grid is a key-object grid
    int expected[3];    // 0 window frame, 1 selected, 2 sequence
};

TEST_F(GridPaint, TheRingOfACellTellsHowItRelatesToTheActiveImageView)
{
    const RingCase cases[] = {
        {"the view's own image without a segment", false, false, true, false, {0, 1, 0}},
        {"a segment's shown slice and its sequence", true, false, true, false, {2, 1, 2}},
        {"a maximised view shows no sequence", true, true, true, false, {0, 1, 0}},
        {"a view that shows nothing", false, false, false, false, {0, 0, 0}},
        {"a key-object grid outside a key-object segment", true, false, true, true, {0, 0, 0}},
    };
    const COLORREF colours[] = {SettingColour(&Settings::GetWindowFrameColor),
                                SettingColour(&Settings::GetSelectedWindowFrameColor),
                                SettingColour(&Settings::GetSliceSequenceFrameColor)};
    ASSERT_EQ(colours[0], RGB(150, 150, 150));
    ASSERT_EQ(colours[1], RGB(0, 255, 0));
    ASSERT_EQ(colours[2], RGB(255, 32, 32));

    ReportingSegment segment;
    segment.shown = {
        {odm::VirtualSlice(images[0]), 2}, {odm::VirtualSlice(images[1]), 1}, {odm::VirtualSlice(images[2]), 2}};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowingView view;
        view.segment = c.segment ? &segment : nullptr;
        if (c.showsSecond)
            view.Show(images[1]);
        ShowInPane(view);
        pane.enlargedView = c.maximised ? &view : nullptr;
        MakeGrid(ImageItems(), CThumbGrid::kImageModeAll,
                 c.keyObjectGrid ? CThumbGridInfo::kKeyObjectGrid : CThumbGridInfo::kSeriesGrid);
        if (c.segment && c.showsSecond && !c.maximised && !c.keyObjectGrid)
            SavePng("gridpaint_rings.png");
        for (int cell = 0; cell < 3; ++cell) {
            SCOPED_TRACE(cell);
            EXPECT_EQ(Ring(cell), colours[c.expected[cell]]);
            // The whole ring, all four sides.
            EXPECT_EQ(Pixel(cell * kCell, kCell / 2), colours[c.expected[cell]]);
            EXPECT_EQ(Pixel(cell * kCell + kCell - 1, kCell - 1), colours[c.expected[cell]]);
        }
        grid->Close();
        grid.reset();
        frame.pane = nullptr;
    }
}

// A key-object grid rings the slices of a segment that shows its own key object selection; a
// segment showing another selection counts as no view, for a series grid too.
TEST_F(GridPaint, AKeyObjectSegmentRingsOnlyTheGridOfItsSelection)
{
    struct Case {
        const char* what;
        bool keyObjectGrid;
        bool ownSelection;
        int expected[3];
    };
    const Case cases[] = {
        {"the key-object grid of the segment's selection", true, true, {2, 1, 2}},
        {"the key-object grid of another selection", true, false, {0, 0, 0}},
        {"a series grid beside a key-object segment", false, false, {0, 0, 0}},
    };
    const COLORREF colours[] = {SettingColour(&Settings::GetWindowFrameColor),
                                SettingColour(&Settings::GetSelectedWindowFrameColor),
                                SettingColour(&Settings::GetSliceSequenceFrameColor)};
    const utility::intrusive_ptr<kos::ObjectSelection> shown(new itemstest::StandInSelection);
    const utility::intrusive_ptr<kos::ObjectSelection> other(new itemstest::StandInSelection);
    ReportingSegment segment;
    segment.Show(
        std::make_unique<presentation::CObjectSelectionImageSet>(shown, [](auto&, bool&, bool) { return true; }),
        series);
    segment.shown = {
        {odm::VirtualSlice(images[0]), 2}, {odm::VirtualSlice(images[1]), 1}, {odm::VirtualSlice(images[2]), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowingView view;
        view.segment = &segment;
        view.Show(images[1]);
        ShowInPane(view);
        grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll,
                                  c.keyObjectGrid ? CThumbGridInfo::kKeyObjectGrid : CThumbGridInfo::kSeriesGrid);
        if (c.keyObjectGrid)
            grid->GetGridInfo()->SetKeyObjectSelection(c.ownSelection ? shown : other);
        ASSERT_TRUE(grid->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 300, 200},
                                 &parent, CThumbGrid::kControlId));
        gridtest::Fill(*grid, ImageItems(), gridtest::GroupsOf({3}));
        RECT strip{0, 0, 300, 0};
        grid->Layout(strip, true);
        grid->ShowGrid(SW_SHOW);
        Paint();
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(Ring(cell), colours[c.expected[cell]]) << cell;
        grid->Close();
        grid.reset();
        frame.pane = nullptr;
    }
}

// A waveform view that shows the test's waveform.
class WaveformView final : public framestest::FakeView, public IWaveformView {
public:
    bool GetObjectStudyInstanceUid(std::string&) const override { return false; }
    utility::intrusive_ptr<IWaveform> GetWaveForm() const override { return shown; }
    utility::intrusive_ptr<IWaveform> shown;
};

// A waveform's cell takes the selected ring while the active view is a waveform view showing
// that waveform; the other waveform keeps the plain ring.
TEST_F(GridPaint, AWaveformShownInTheActiveWaveformViewGetsTheSelectedRing)
{
    const utility::intrusive_ptr<IWaveform> waveforms[] = {
        utility::intrusive_ptr<IWaveform>(
            new itemstest::StandInWaveform(itemstest::ObjectPtr(new StandInObject()), L"ECG 1")),
        utility::intrusive_ptr<IWaveform>(
            new itemstest::StandInWaveform(itemstest::ObjectPtr(new StandInObject()), L"ECG 2")),
    };
    WaveformView view;
    view.shown = waveforms[1];
    pane.views = {&view};
    pane.selected = 0;
    frame.pane = &pane;
    CThumbGrid::ItemList items;
    for (const auto& waveform : waveforms)
        items.emplace_back(waveform);
    MakeGrid(std::move(items), CThumbGrid::kImageModeAll, CThumbGridInfo::kWaveformsGrid);
    EXPECT_EQ(Ring(0), SettingColour(&Settings::GetWindowFrameColor));
    EXPECT_EQ(Ring(1), SettingColour(&Settings::GetSelectedWindowFrameColor));
    frame.pane = nullptr;
}

// A measurement that answers the point group of one view and notes, from another thread, whether
// the lock of its store was held while it was asked.
class GroupOfViewKind final : public grouptest::GroupOwner {
public:
    std::int32_t GetViewGroupIndex(CBaseView* view, std::int32_t flags) override
    {
        askedWith.push_back(flags);
        std::thread([this] {
            const bool free = GetContainerMutex()->try_lock();
            if (free)
                GetContainerMutex()->unlock();
            askedUnlocked = askedUnlocked || free;
        }).join();
        return view == shownIn ? group : -1;
    }

    CBaseView* shownIn = nullptr;
    std::int32_t group = -1;
    std::vector<std::int32_t> askedWith;
    bool askedUnlocked = false;
};

CThumbItemInfo MprItem(itemstest::MeasurementPtr measurement)
{
    return CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, std::move(measurement)));
}

// An MPR cell takes the selected ring while the active view shows one of its measurement's point
// groups: the measurement on the shown image, and the one that answers a group of the view, group
// 1 as well as 0, asked under its store's lock.
TEST_F(GridPaint, AnMprItemShownInTheActiveViewGetsTheSelectedRing)
{
    const COLORREF plain = SettingColour(&Settings::GetWindowFrameColor);
    const COLORREF selected = SettingColour(&Settings::GetSelectedWindowFrameColor);
    ShowingView view;
    ShowingView otherView;
    view.Show(images[1]);
    otherView.Show(images[2]);
    const utility::intrusive_ptr<GroupOfViewKind> answering(new GroupOfViewKind());
    answering->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
    answering->SetContainerMutex(
        utility::intrusive_ptr<Measurement::MeasurementContainerMutex>(new Measurement::MeasurementContainerMutex()));
    const zolib::Plane plane(0.0, 0.0, 1.0, 0.0);

    struct Case {
        const char* what;
        CImageView* active;
        CBaseView* answeredFor; // the view the answering measurement shows a group in
        std::int32_t group;
        COLORREF rings[3]; // on images[1], on images[2], the answering one
    };
    const Case cases[] = {
        {"group 1 shown in the active view", &view, &view, 1, {selected, plain, selected}},
        {"group 0 shown in the active view", &view, &view, 0, {selected, plain, selected}},
        {"a group shown in a view that is not the active one", &otherView, &view, 0, {plain, selected, plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answering->shownIn = c.answeredFor;
        answering->group = c.group;
        answering->askedWith.clear();
        ShowInPane(*c.active);
        CThumbGrid::ItemList items;
        items.push_back(MprItem(MakeSectionMeasurement(plane, images[1])));
        items.push_back(MprItem(MakeSectionMeasurement(plane, images[2])));
        items.push_back(MprItem(answering));
        MakeGrid(std::move(items));
        if (c.group == 1)
            SavePng("gridpaint_mpr.png");
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(Ring(cell), c.rings[cell]) << cell;
        ASSERT_FALSE(answering->askedWith.empty());
        EXPECT_EQ(answering->askedWith.front(), 0);
        EXPECT_FALSE(answering->askedUnlocked);
        grid->Close();
        grid.reset();
        frame.pane = nullptr;
    }
}

// An image that holds a video carries the video mark, 16 pixels square about the middle of its
// cell (whose picture stays black: nothing decodes the made-up stream here).
TEST_F(GridPaint, AVideoCarriesTheVideoMarkInTheMiddleOfItsCell)
{
    const std::string path = store.Raw().File("video.dcm");
    ASSERT_TRUE(framelabelstest::WriteVideoObject(path, 3));
    const itemstest::ObjectPtr object(store.Raw().Add(path).get());
    ASSERT_TRUE(object);
    const ImagePtr video = studytest::SampleStore::AddImage(series, object);
    ASSERT_TRUE(video);
    ASSERT_TRUE(video->IsVideoEncoded());
    MakeGrid({gridtest::ImageItem(images[0]), gridtest::ImageItem(video)});
    SavePng("gridpaint_video.png");
    // The mark's corner in the interior is ((64 - 15) / 2, (64 - 15) / 2), one pixel in from the cell.
    constexpr int kMarkAt = 1 + (kCell - 2 - 15) / 2;
    const auto notBlack = [](COLORREF pixel) { return pixel != RGB(0, 0, 0); };
    const RECT mark{kCell + kMarkAt, kMarkAt, kCell + kMarkAt + 16, kMarkAt + 16};
    const thumbnailstest::InkBox ink = thumbnailstest::InkWhere(grid->m_hWnd, mark, notBlack);
    EXPECT_GT(ink.count, 16);
    // Nothing of it beyond its square, below the caption's lines.
    const RECT belowMark{kCell + 1, kMarkAt + 16, 2 * kCell - 1, kCell - 1};
    EXPECT_EQ(thumbnailstest::InkWhere(grid->m_hWnd, belowMark, notBlack).count, 0);
}

// A report's ring is the background colour, so the page stands without a border.
TEST_F(GridPaint, AReportCellHasTheBarFaceRing)
{
    CThumbGrid::ItemList items = ImageItems();
    items.emplace_back(
        ThumbObject(utility::intrusive_ptr<IReport>(new StandInReport(itemstest::ObjectPtr(new StandInObject())))));
    MakeGrid(std::move(items));
    SavePng("gridpaint_report.png");
    EXPECT_EQ(Ring(3), GetGlobalData().clrBarFace);
    EXPECT_EQ(Pixel(3 * kCell, kCell / 2), GetGlobalData().clrBarFace);
    EXPECT_EQ(Ring(2), SettingColour(&Settings::GetWindowFrameColor));
}

// Two groups in the mode "first" give two cells; the button to the other items takes the
// third, with the arrow in the bar text colour, and the background fills the rest.
TEST_F(GridPaint, TheDisplayItemsButtonTakesTheFirstFreeCell)
{
    CThumbGrid::ItemList items = ImageItems();
    items.push_back(gridtest::ImageItem(AddImage()));
    MakeGrid(std::move(items), CThumbGrid::kImageModeFirst, CThumbGridInfo::kSeriesGrid, gridtest::GroupsOf({2, 2}));
    SavePng("gridpaint_button.png");
    ASSERT_EQ(grid->GetShownCount(), 2);
    RECT button{};
    grid->GetDisplayItemsButtonRect(button);
    ASSERT_EQ(button.left, 2 * kCell);
    ASSERT_GE(button.top, 0);
    ASSERT_LE(button.bottom, kCell);
    const COLORREF face = GetGlobalData().clrBarFace;
    const COLORREF text = GetGlobalData().clrBarText;
    ASSERT_NE(face, text);
    const thumbnailstest::InkBox arrow =
        thumbnailstest::InkWhere(grid->m_hWnd, button, [&](COLORREF pixel) { return pixel == text; });
    EXPECT_GT(arrow.count, 4);
    // The glyph starts two pixels in and stands about the button's middle line.
    EXPECT_GE(arrow.box.left, button.left + 2);
    EXPECT_LT(arrow.box.top, (button.top + button.bottom) / 2);
    EXPECT_GT(arrow.box.bottom, (button.top + button.bottom) / 2);
    // The background after the button's cell and below the row.
    EXPECT_EQ(Pixel(3 * kCell + 10, 10), face);
    EXPECT_EQ(Pixel(10, kCell + 10), face);
    EXPECT_EQ(Pixel(299, 199), face);
}

// The plain look, with the bars' colours it gives, once the test that switched looks ends, even
// when it ends early.
class PlainLookAfterwards {
public:
    PlainLookAfterwards() = default;
    ~PlainLookAfterwards()
    {
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::CleanStyle();
    }
    PlainLookAfterwards(const PlainLookAfterwards&) = delete;
    PlainLookAfterwards& operator=(const PlainLookAfterwards&) = delete;
};

// The face and border are the look's page button, kept inside the button; a look of the Office
// 2007 family fills a face a quarter of the button's height taller each way (of odd height), of
// which the button shows its own part. The arrow starts two pixels in.
TEST(CThumbGridButton, TheLooksPageButtonWithTheArrowStaysInsideTheButton)
{
    struct Case {
        const char* what;
        const CRuntimeClass* look;
        RECT face; // the face the look fills, worked out for the button below
    };
    const RECT button{4, 8, 20, 24};
    const Case cases[] = {
        {"the plain look", nullptr, button},
        {"a look that fills a taller face", &CMFCVisualManagerOffice2007::kRuntimeClass, RECT{4, 4, 20, 29}},
    };
    constexpr COLORREF kAround = RGB(255, 0, 255);
    const gridtest::GridPtr grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    {
        const PlainLookAfterwards restore;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CMFCVisualManager::SetDefaultManager(c.look);
            ProbeDC drawn(24, 32);
            drawn.dc.FillSolidRect(0, 0, 24, 32, kAround);
            grid->DrawDisplayItemsButton(drawn.dc, button, false, false);

            // The look's own face and border on the face rectangle, seen through the button.
            ProbeDC expected(24, 32);
            expected.dc.FillSolidRect(0, 0, 24, 32, kAround);
            COLORREF text = 0;
            expected.dc.IntersectClipRect(&button);
            CMFCVisualManager::GetInstance()->OnFillOutlookPageButton(&expected.dc, CRect(c.face), FALSE, FALSE, text);
            CRect border(button);
            CMFCVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(&expected.dc, border, FALSE, FALSE);

            int arrow = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 24; ++x) {
                    const bool inside = x >= button.left && x < button.right && y >= button.top && y < button.bottom;
                    if (drawn.Pixel(x, y) == expected.Pixel(x, y))
                        continue;
                    EXPECT_TRUE(inside) << x << ", " << y;
                    EXPECT_GE(x, button.left + 2) << x << ", " << y;
                    ++arrow;
                }
            EXPECT_GT(arrow, 4);
        }
    }
    // Nothing for an empty button.
    ProbeDC probe(8, 8);
    probe.dc.FillSolidRect(0, 0, 8, 8, kAround);
    grid->DrawDisplayItemsButton(probe.dc, RECT{2, 2, 2, 6}, false, false);
    EXPECT_EQ(probe.Pixel(2, 3), kAround);
}

// In a grid laid out column by column the background starts below the last cell of its column
// and goes on at the top of the next column. (Below the grid's two rows lies no part of the grid:
// its window is as tall as the strip the layout gives it.)
TEST_F(GridPaint, TheBackgroundFollowsTheLastCellInColumnOrderToo)
{
    grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    ASSERT_TRUE(grid->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 300, 200}, &parent,
                             CThumbGrid::kControlId));
    gridtest::Fill(*grid, ImageItems(), gridtest::GroupsOf({3}));
    RECT strip{0, 0, 0, 140};
    grid->Layout(strip, false);
    grid->SetColumnMajor(true);
    grid->ShowGrid(SW_SHOW);
    Paint();
    SavePng("gridpaint_columns.png");
    ASSERT_EQ(grid->GetRows(), 2);
    // Cells 0 and 1 fill the first column, cell 2 heads the second.
    RECT third{};
    ASSERT_TRUE(grid->GetItemRect(2, third));
    ASSERT_EQ(third.left, kCell);
    ASSERT_EQ(third.top, 0);
    const COLORREF face = GetGlobalData().clrBarFace;
    const COLORREF ring = SettingColour(&Settings::GetWindowFrameColor);
    EXPECT_EQ(Pixel(kCell + kCell / 2, kCell - 1), ring);
    EXPECT_EQ(Pixel(kCell + kCell / 2, kCell + 10), face);
    EXPECT_EQ(Pixel(2 * kCell + 10, 10), face);
    EXPECT_EQ(Pixel(299, 199), face);
}

// An update whose top-left corner lies outside every cell composes no cell (no caption reaches
// the cache) but clears its part of the background and draws the button.
TEST_F(GridPaint, AnUpdateOutsideEveryCellPaintsOnlyTheBackgroundAndTheButton)
{
    CThumbGrid::ItemList items = ImageItems();
    items.push_back(gridtest::ImageItem(AddImage()));
    MakeGrid(std::move(items), CThumbGrid::kImageModeFirst, CThumbGridInfo::kSeriesGrid, gridtest::GroupsOf({2, 2}));
    ASSERT_GT(cache.GetCount(), 0u);
    cache.Clear();
    const RECT update{2 * kCell, 0, 300, 200};
    Paint(&update);
    EXPECT_EQ(cache.GetCount(), 0u);
    RECT button{};
    grid->GetDisplayItemsButtonRect(button);
    const COLORREF text = GetGlobalData().clrBarText;
    EXPECT_GT(thumbnailstest::InkWhere(grid->m_hWnd, button, [&](COLORREF pixel) { return pixel == text; }).count, 4);
    EXPECT_EQ(Pixel(299, 199), GetGlobalData().clrBarFace);
    EXPECT_EQ(Pixel(3 * kCell, 10), GetGlobalData().clrBarFace);
}

}
}
