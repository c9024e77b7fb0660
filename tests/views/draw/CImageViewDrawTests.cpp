// What an image view made by the panes' factory paints: pydicom's CT_small.dcm pixel for pixel
// against its graph's output (on the headless screen and in the screenshot read back), MR_small.dcm
// against the toolkit's rendering of the file's own window, the background around the bitmap, the
// text of an empty view and the stored values under points at several zooms.
#include "tests/TestProgramPaths.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/draw/MemoryPicture.h"

#include "app/core/LanguagePacks.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/StageId.h"
#include "imagedata/ImageProcessingType.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceModule.h"
#include "views/drawers/CDrawer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace imageviewdrawtests {

using drawtest::ImageViewDrawScene;
using drawtest::MemoryPicture;
using drawtest::Picture;
using imageviewtest::ImagePtr;
using imageviewtest::PydicomFile;

// Paints views made by the panes' factory and checks the result from two sides: the pixels on the
// headless screen, in a memory bitmap or in a saved screenshot, and the record each drawing leaves
// in the view's JSON. Expected pictures come from the graph's output or from DCMTK, with this
// colour as the background. Since the record outlives a drawing, tests that draw again often
// remove its entry first. The global resource handle is put back before any check that could end
// the test.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The stored (data-set) values of the first frame of a 16-bit grey file, as the toolkit reads them.
std::vector<int> StoredValues(const std::string& path, int& width, int& height)
{
    DcmFileFormat file;
    std::vector<int> values;
    // A failure returns no values and leaves width and height as the caller set them, so callers
    // check the dimensions before indexing.
    if (file.loadFile(path.c_str()).bad())
        return values;
    DcmDataset* data = file.getDataset();
    Uint16 rows = 0, columns = 0, representation = 0;
    data->findAndGetUint16(DCM_Rows, rows);
    data->findAndGetUint16(DCM_Columns, columns);
    // The value stays 0 when the attribute is missing, and the samples are then taken as unsigned.
    data->findAndGetUint16(DCM_PixelRepresentation, representation);
    const Uint16* pixels = nullptr;
    unsigned long count = 0;
    // The product is formed in size_t, because two 16-bit numbers multiplied as int can overflow.
    // More samples than one frame needs are accepted, and the loop below takes the first frame
    // alone.
    if (data->findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() || count < std::size_t{rows} * columns)
        return values;
    width = columns;
    height = rows;
    // The values are copied out because the pixel pointer belongs to the data set, which goes away
    // with the file object on return. A signed sample 0xFFFF becomes -1, an unsigned one 65535.
    for (std::size_t i = 0; i < std::size_t{rows} * columns; ++i)
        values.push_back(representation != 0 ? int{static_cast<Sint16>(pixels[i])} : int{pixels[i]});
    return values;
}

class ImageViewDraw : public ImageViewDrawScene {};

TEST_F(ImageViewDraw, TheFactoryMakesAHiddenChildOfThePaneWithTheImageViewsControlId)
{
    CBaseView* made = CreateImageViewInPane(pane, nullptr);
    ASSERT_NE(made, nullptr);
    // The factory returns the base class, so the cast also checks that an image view was made.
    factoryView = dynamic_cast<CImageView*>(made);
    ASSERT_NE(factoryView, nullptr);
    EXPECT_EQ(factoryView->GetParent(), pane);
    EXPECT_EQ(factoryView->GetDlgCtrlID(), 99);
    const DWORD style = factoryView->GetStyle();
    EXPECT_NE(style & WS_CHILD, 0u);
    // The window is created hidden, so whoever places it has to show it.
    EXPECT_EQ(style & WS_VISIBLE, 0u);
    EXPECT_EQ(factoryView->GetPane(), pane);
    // Without a pane window nothing is made.
    EXPECT_EQ(CreateImageViewInPane(nullptr, nullptr), nullptr);
}

TEST_F(ImageViewDraw, CtSmallEqualsTheGraphOutputThroughItsPaletteOnScreenAndInTheScreenshot)
{
    ImageData::Graph* graph = ShowCtSmall();
    ASSERT_NE(graph, nullptr);
    CImageView* view = factoryView;

    const RECT place = BitmapRectOf(*graph);
    // CT_small's square frame fitted to the square cell.
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right, kCellSize);
    EXPECT_EQ(place.bottom, kCellSize);
    // The expected picture covers the whole cell: the graph's output inside the rectangle and the
    // background colour elsewhere.
    const Picture picture = PictureOf(*graph, place, kWhite, kCellSize, kCellSize);
    // The image's own window spreads it over many grey levels, so that the comparison means
    // something.
    std::vector<COLORREF> colours = picture.pixels;
    // The colours are sorted in a copy, since unique removes equal neighbours only and the picture
    // itself is still needed in its own order.
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 100);
    std::string first;
    EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
    const std::filesystem::path file = qvtest::BesideThisProgram("views-image-view-ct-small.png");
    std::string error;
    // The second comparison goes through the file on disk, so it covers the screenshot's writing
    // and reading as well as the painting.
    ASSERT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
    EXPECT_EQ(CountDifferences(file, picture, error), 0) << error;

    const Json::Value& context = DrawContextOf(*view);
    struct Corner {
        const char* name;
        double x;
        double y;
    };
    // Three corners fix an upright rectangle; the fourth follows from them.
    const Corner corners[] = {{"TopLeft", 0, 0}, {"TopRight", 512, 0}, {"BottomRight", 512, 512}};
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        // A missing member of a constant JSON value reads as null, and null converts to 0. Without
        // this check an absent TopLeft would pass as the point 0, 0.
        ASSERT_TRUE(context["bitmapPosition"].isMember(corner.name));
        EXPECT_NEAR(context["bitmapPosition"][corner.name]["x"].asDouble(), corner.x, 0.5);
        EXPECT_NEAR(context["bitmapPosition"][corner.name]["y"].asDouble(), corner.y, 0.5);
    }
    EXPECT_EQ(context["selectedFrame"].asInt(), 0);
    EXPECT_EQ(context["backgroundColor"].asUInt(), kWhite);
    EXPECT_FALSE(context.isMember("videoPlayButton"));
    EXPECT_FALSE(context.isMember("noImageText"));
}

TEST_F(ImageViewDraw, MrSmallAtNativeSizeEqualsTheToolkitsRenderingOfItsFirstWindow)
{
    const ImagePtr image = ImportFile("MR_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = MakeFactoryView();
    ASSERT_NE(view, nullptr);
    view->ShowObject(At(image), 0, false, false);
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    // One view pixel per image pixel.
    graph->SetZoom(graph->GetUnitZoom());
    Paint(*view);
    const RECT place = BitmapRectOf(*graph);
    // The loops and the index y * 64 + x below rely on exactly 64 x 64 view pixels.
    ASSERT_EQ(place.right - place.left, 64);
    ASSERT_EQ(place.bottom - place.top, 64);

    DicomImage reference(PydicomFile("MR_small.dcm").c_str());
    ASSERT_EQ(reference.getStatus(), EIS_Normal);
    // Selects the first window stored in the file, so that the toolkit and the view render the
    // same grey range.
    ASSERT_TRUE(reference.setWindow(0));
    // The 8-bit buffer belongs to the DicomImage, which therefore has to live until the comparison
    // is done.
    const auto* expected = static_cast<const std::uint8_t*>(reference.getOutputData(8));
    ASSERT_NE(expected, nullptr);
    int largest = 0;
    std::vector<bool> seen(256, false);
    int distinct = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            COLORREF shown = CLR_INVALID;
            ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{place.left + x, place.top + y}, shown));
            // Extended grey may lift one channel by a step to show levels between the greys.
            const int grey = GetRValue(shown);
            // All three channels are compared with the one grey value, so a colour cast would be
            // found as well as a wrong brightness.
            for (const int channel : {int{GetRValue(shown)}, int{GetGValue(shown)}, int{GetBValue(shown)}})
                largest = std::max(largest, std::abs(channel - int{expected[y * 64 + x]}));
            // Distinct levels are counted by the red channel. The count keeps a nearly uniform
            // picture from passing on the small tolerance alone.
            if (!seen[std::size_t(grey)]) {
                seen[std::size_t(grey)] = true;
                ++distinct;
            }
        }
    EXPECT_LE(largest, 1);
    EXPECT_GT(distinct, 50);
}

TEST(ImageViewBackground, FillsTheBandsAroundTheBitmapAndNeverTheBitmap)
{
    // The picture starts in the marker colour, so a pixel that was never painted can be told from
    // one painted with the background.
    constexpr COLORREF kMarker = RGB(255, 0, 0);
    constexpr COLORREF kBackground = RGB(0, 0, 255);
    struct Case {
        const char* what;
        RECT client;
        RECT bitmap;
    };
    // In the centred case the bands are 30 pixels wide at left and right and 20 high above and
    // below. The last case has a client smaller than the picture, so painting beyond the client
    // would show.
    const Case cases[] = {
        {"no bitmap: the whole client", {0, 0, 100, 80}, {0, 0, 0, 0}},
        {"a bitmap covering the client exactly: nothing", {0, 0, 100, 80}, {0, 0, 100, 80}},
        {"a bitmap larger than the client: nothing", {0, 0, 100, 80}, {-10, -10, 120, 90}},
        {"centred: four bands", {0, 0, 100, 80}, {30, 20, 70, 60}},
        {"panned right: left, top and bottom bands", {0, 0, 100, 80}, {60, 20, 100, 60}},
        {"panned past the right edge", {0, 0, 100, 80}, {70, 10, 130, 70}},
        {"a clipped client", {10, 10, 60, 50}, {30, 20, 70, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPicture picture(100, 80, kMarker);
        CImageView::FillBackground(&picture.dc, c.client, c.bitmap, kBackground);
        CRect inside;
        // An empty bitmap rectangle intersects nothing, so the whole client then counts as
        // background. For a bitmap past the right edge the intersection ends at the client: {70,
        // 10, 130, 70} becomes {70, 10, 100, 70}.
        const bool hasBitmap = inside.IntersectRect(&c.client, &c.bitmap) != FALSE;
        // Inside the bitmap nothing is painted; the rest of the client is the background; beyond
        // the client nothing is painted.
        if (hasBitmap) {
            EXPECT_TRUE(picture.All(inside, kMarker));
        }
        for (LONG y = c.client.top; y < c.client.bottom; ++y)
            for (LONG x = c.client.left; x < c.client.right; ++x) {
                const bool inBitmap =
                    hasBitmap && x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
                if (!inBitmap && picture.At(x, y) != kBackground) {
                    ADD_FAILURE() << "not filled at (" << x << ", " << y << ")";
                    // Moving y to the end stops the outer loop too, so a case reports its first
                    // unfilled pixel rather than thousands.
                    y = c.client.bottom;
                    break;
                }
            }
        // A client as large as the 100 x 80 picture has nothing outside it, so the second
        // condition accepts that case whatever AllOutside answers.
        EXPECT_TRUE(picture.AllOutside(c.client, kMarker) ||
                    (c.client.left == 0 && c.client.right == 100 && c.client.top == 0 && c.client.bottom == 80));
    }
}

TEST_F(ImageViewDraw, APannedBitmapKeepsItsPixelsAndTheBandsShowTheBackground)
{
    ImageData::Graph* graph = ShowCtSmall();
    ASSERT_NE(graph, nullptr);
    CImageView* view = factoryView;
    // One view pixel per image pixel: the 128 x 128 frame in the middle of the cell, then moved
    // to the right.
    graph->SetZoom(graph->GetUnitZoom());
    Paint(*view);
    const RECT centred = BitmapRectOf(*graph);
    // The 128 pixels are centred in 512: (512 - 128) / 2 = 192 on both axes.
    EXPECT_EQ(centred.left, 192);
    EXPECT_EQ(centred.top, 192);
    double panX = 0, panY = 0;
    // The pan is read first so that the vertical part stays as it is. Subtracting from the
    // horizontal part moves the bitmap to the right.
    graph->GetPan(panX, panY);
    graph->SetPan(panX - 0.5, panY);
    Paint(*view);
    const RECT place = BitmapRectOf(*graph);
    // The bitmap must have moved and still end before the cell's right edge, or there would be no
    // right band to probe.
    ASSERT_GT(place.left, 192) << place.left << " " << place.top << " " << place.right << " " << place.bottom;
    ASSERT_LT(place.right, kCellSize);
    const Picture picture = PictureOf(*graph, place, kWhite, kCellSize, kCellSize);
    std::string first;
    EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
    // Probes of each band and of the bitmap's corners.
    struct Probe {
        POINT point;
        bool background;
    };
    // The probes sit directly next to the bitmap's edges and at the far ends of the bands, where a
    // band that is one pixel short or overlaps wrongly would show.
    const Probe probes[] = {
        {{place.left - 1, place.top + 10}, true}, // left band, beside the bitmap
        {{0, place.top}, true},                   // left band at the bitmap's top row
        {{10, place.top - 1}, true},              // top band at the left edge
        {{kCellSize - 1, 0}, true},               // top band at the right edge
        {{place.right, place.bottom - 1}, true},  // right band
        {{kCellSize - 1, place.bottom}, true},    // bottom band
    };
    for (const Probe& probe : probes) {
        COLORREF shown = CLR_INVALID;
        ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, probe.point, shown));
        EXPECT_EQ(shown == kWhite, probe.background) << probe.point.x << ", " << probe.point.y;
    }
}

TEST_F(ImageViewDraw, AnImageSizedViewIsAllBitmap)
{
    // The view is as large as the image, so no background band remains and a shift of one pixel
    // would already differ.
    ImageData::Graph* graph = ShowCtSmall(128, 128);
    ASSERT_NE(graph, nullptr);
    const RECT place = BitmapRectOf(*graph);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    const Picture picture = PictureOf(*graph, place, kWhite, 128, 128);
    std::string first;
    EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
}

TEST_F(ImageViewDraw, WithoutADcTheViewDrawsIntoItsOwnWindow)
{
    ImageData::Graph* graph = ShowCtSmall();
    ASSERT_NE(graph, nullptr);
    CImageView* view = factoryView;
    const Picture picture = PictureOf(*graph, BitmapRectOf(*graph), kWhite, kCellSize, kCellSize);
    // Another picture over it, then the view's own drawing without a DC brings the image back.
    {
        // The block ends the life of this DC before the view is asked to draw through one of its
        // own.
        CClientDC dc(view);
        const RECT all{0, 0, kCellSize, kCellSize};
        dc.FillSolidRect(&all, RGB(255, 0, 0));
    }
    // The record of the first painting is removed, so the member found below must come from the
    // drawing without a DC.
    view->GetViewJson().removeMember("drawContext");
    EXPECT_EQ(view->DrawContent(nullptr, views::kDrawStateReady), S_OK);
    EXPECT_TRUE(DrawContextOf(*view).isMember("bitmapPosition"));
    std::string first;
    // The window was filled with red in between, so a match shows that the picture was really
    // painted again.
    EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
}

// A drawer that notes its turn and marks one pixel of the view.
class MarkingDrawer final : public views::CDrawer {
public:
    MarkingDrawer(std::vector<int>& turns, int id, POINT pixel, COLORREF colour)
        : m_turns(turns), m_id(id), m_pixel(pixel), m_colour(colour)
    {
    }
    void Draw(CDC* dc) override
    {
        // The list belongs to the test and is shared by the drawers, so it shows the order across
        // them and not just within one.
        m_turns.push_back(m_id);
        dc->SetPixel(m_pixel.x, m_pixel.y, m_colour);
    }
    std::wstring GetTypeName() const override { return L"TestDrawer"; }

private:
    std::vector<int>& m_turns;
    int m_id;
    POINT m_pixel;
    COLORREF m_colour;
};

TEST_F(ImageViewDraw, DrawersPaintOverTheBitmapInTheirListOrder)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = MakeFactoryView();
    ASSERT_NE(view, nullptr);
    view->ShowObject(At(image), 0, false, false);
    std::vector<int> turns;
    // Both mark the same pixel: the later one's colour stays.
    ASSERT_TRUE(view->AddDrawer(std::make_unique<MarkingDrawer>(turns, 1, POINT{100, 100}, RGB(255, 0, 0))));
    // The view takes ownership of each drawer; the test keeps nothing but the list of turns.
    ASSERT_TRUE(view->AddDrawer(std::make_unique<MarkingDrawer>(turns, 2, POINT{100, 100}, RGB(0, 255, 0))));
    // One painting is enough and must stay one: each adds both turns, so a second would give 1, 2,
    // 1, 2.
    Paint(*view);
    EXPECT_EQ(turns, (std::vector<int>{1, 2}));
    COLORREF shown = CLR_INVALID;
    ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{100, 100}, shown));
    EXPECT_EQ(shown, RGB(0, 255, 0));
}

TEST_F(ImageViewDraw, TheViewStateNamesTheFrameAndNoProjectionOrSubtraction)
{
    ImageData::Graph* graph = ShowCtSmall();
    ASSERT_NE(graph, nullptr);
    Json::Value state(Json::objectValue);
    factoryView->BuildViewStateJson(state);
    // Whole JSON values are compared, type included. A missing member would be null, which does
    // not equal 0 here although it would convert to it.
    EXPECT_EQ(state["selectedFrame"], Json::Value(0));
    EXPECT_EQ(state["IsMIPinView"], Json::Value(false));
    EXPECT_FALSE(state.isMember("dsa"));
}

// With subtraction on, the draw context and the view state both name the frame subtracted from
// the shown entry and whether the anatomic background shows.
TEST_F(ImageViewDraw, WithSubtractionTheDrawContextAndTheViewStateNameTheSubtractedFrame)
{
    studytest::CopySpec spec;
    spec.frames = 4;
    spec.sopUid = "1.2.826.0.1.3680043.8.498.8.3";
    const auto object = store.Add(spec);
    ASSERT_TRUE(object);
    const std::vector<imageviewtest::ImagePtr> images =
        Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    ASSERT_EQ(images.size(), 1u);
    CImageView* view = MakeFactoryView();
    ASSERT_NE(view, nullptr);
    view->ShowObject(At(images[0]), 0, false, false);
    // Frame number 1 is the mask of frame numbers 2 to 4: entry 1 shows frame index 2.
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(4);
    group->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, 1, 4);
    // The image takes the group over, and the local pointer is empty from here on.
    images[0]->SetSubtractionMasks(std::move(group));
    view->SetSubtraction(ImageData::ImageProcessingType::kSubtractImageMasks, nullptr, false);
    // The graph that showed the plain image is dropped after subtraction is switched on, so that
    // the next request builds one with a subtraction stage.
    view->ReleaseGraph();
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetStage(ImageData::kSubtractionStage), nullptr);
    graph->GetOutputFrame();
    // The index counts entries of the mask group, not frames. Entry 0 stands for frame number 2
    // and entry 1 for frame number 3, whose index is 2; GetFrameIndex(true) answers with that
    // frame index.
    view->SetFrameIndex(1, false, false);
    ASSERT_EQ(view->GetFrameIndex(true), 2u);

    MemoryPicture picture(kCellSize, kCellSize, kWhite);
    // Drawing into a memory picture is enough to write the draw context; the window is not
    // involved.
    ASSERT_EQ(view->DrawBitmap(&picture.dc, views::kDrawStateReady), S_OK);
    const Json::Value& drawn = DrawContextOf(*view)["dsa"];
    Json::Value state(Json::objectValue);
    view->BuildViewStateJson(state);
    const Json::Value& stated = state["dsa"];
    for (const Json::Value* dsa : {&drawn, &stated}) {
        // This catches a missing entry, which would otherwise be read as null and convert to 0 and
        // false.
        ASSERT_TRUE(dsa->isObject());
        EXPECT_EQ((*dsa)["applicableFrame"].asInt(), 2);
        EXPECT_EQ((*dsa)["anatomicBackground"].asBool(), graph->IsAnatomicBackgroundOn());
    }
}

// --- The text of an empty view ---------------------------------------------------------------------

// The extent of the no-image text in the interface font at the height.
SIZE TextExtentAt(CDC& dc, const std::wstring& text, int height)
{
    LOGFONTW description{};
    GetGlobalData().fontRegular.GetLogFont(&description);
    // Everything but the height comes from the interface font, so the measured text has the same
    // face and weight.
    description.lfHeight = height;
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&description));
    // The former font is kept and selected again below, because a GDI font must not be deleted
    // while a DC still has it selected.
    const HFONT previous = dc.SelectObject(&font);
    RECT extent{0, 0, 0, 0};
    // With DT_CALCRECT the text is measured and nothing is drawn. DT_NOPREFIX keeps an ampersand
    // as a character instead of an underline mark.
    dc.DrawText(text, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previous);
    return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

int CountNonBackground(const platform::DisplayHeadless& screen, HWND window, int width, int height)
{
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF shown = CLR_INVALID;
            // A pixel that cannot be read counts as painted, so a failed read cannot make a check
            // for an empty view pass.
            if (!screen.ReadWindowPixel(window, POINT{x, y}, shown) || shown != kWhite)
                ++count;
        }
    return count;
}

TEST_F(ImageViewDraw, AnEmptyViewWritesTheNoImageTextAtAThirdOfItsCell)
{
    const std::wstring text = LoadResourceStringPart(13026, -1);
    ASSERT_FALSE(text.empty());
    CImageView* view = MakeFactoryView(400, 300);
    ASSERT_NE(view, nullptr);
    Paint(*view);
    const Json::Value& record = DrawContextOf(*view)["noImageText"];
    ASSERT_TRUE(record.isObject());
    EXPECT_EQ(record["text"].asString(), "No image");
    const int height = record["height"].asInt();
    // A negative font height asks for the character height without the internal leading, so the
    // sign matters when the value is passed on to the font.
    ASSERT_LT(height, 0);

    // The DC serves for measuring text only, so its small size does not limit the result.
    MemoryPicture scratch(10, 10, kWhite);
    struct Cell {
        int width;
        int height;
    };
    // A third of the cell's height or of its width, whichever the text reaches first.
    const auto check = [&](const Cell& cell, int fontHeight) {
        const SIZE extent = TextExtentAt(scratch.dc, text, fontHeight);
        // The larger of the two shares decides. In a 400 x 300 cell a text of 130 x 34 reaches 130
        // / 133.3 of the width share but 34 / 100 of the height share, so the answer is 0.975.
        const double share = std::max(extent.cy / (cell.height / 3.0), extent.cx / (cell.width / 3.0));
        // Font heights are whole numbers, so the text can meet the third only roughly; the
        // tolerance allows for that.
        EXPECT_NEAR(share, 1.0, 0.12) << cell.width << " x " << cell.height << ": " << extent.cx << " x " << extent.cy;
    };
    check({400, 300}, height);
    // The record alone does not show that anything was painted, so the window's pixels are checked
    // too.
    EXPECT_GT(CountNonBackground(*screen, host.window.m_hWnd, 400, 300), 0);

    // Another size computes the font again.
    view->MoveWindow(0, 0, 500, 120, FALSE);
    Paint(*view);
    const int resized = DrawContextOf(*view)["noImageText"]["height"].asInt();
    // An unchanged height would mean that the font computed for 400 x 300 was used for the new
    // size.
    EXPECT_NE(resized, height);
    check({500, 120}, resized);
}

TEST_F(ImageViewDraw, NoTextWhenSwitchedOffLoadingFailedOrMissing)
{
    CImageView* view = MakeFactoryView(400, 300);
    ASSERT_NE(view, nullptr);
    {
        // The setting object lives in this block alone, so the cases below run without it.
        bitmapviewtest::StoredSetting off(L"EnableNoImageText", 0);
        Paint(*view);
        EXPECT_FALSE(DrawContextOf(*view).isMember("noImageText"));
        EXPECT_EQ(CountNonBackground(*screen, host.window.m_hWnd, 400, 300), 0);
    }
    for (const int state : {views::kDrawStateFailed, views::kDrawStateLoading}) {
        SCOPED_TRACE(state);
        // The picture starts red, so finding it white throughout shows that the background is
        // painted in both states even though no text is written.
        MemoryPicture picture(400, 300, RGB(255, 0, 0));
        DrawContextOf(*view).removeMember("noImageText");
        ASSERT_EQ(view->DrawBitmap(&picture.dc, state), S_OK);
        EXPECT_FALSE(DrawContextOf(*view).isMember("noImageText"));
        EXPECT_TRUE(picture.All(RECT{0, 0, 400, 300}, kWhite));
    }
    {
        // A language module without the text: nothing is written, and nothing fails.
        const HINSTANCE english = AfxGetResourceHandle();
        // The resource handle is global to the program. With null the text cannot be found, which
        // the call after it confirms.
        AfxSetResourceHandle(nullptr);
        const bool missing = LoadResourceStringPart(13026, -1).empty();
        // The width changes from 400 to 410, so the text has to be worked out for a new cell
        // instead of being taken from an earlier painting.
        view->MoveWindow(0, 0, 410, 300, FALSE);
        Paint(*view);
        // The handle is restored ahead of the assertion, because a failing assertion leaves the
        // test at once and later tests would run without their resources.
        AfxSetResourceHandle(english);
        ASSERT_TRUE(missing);
        EXPECT_FALSE(DrawContextOf(*view).isMember("noImageText"));
        EXPECT_EQ(CountNonBackground(*screen, host.window.m_hWnd, 410, 300), 0);
    }
}

// --- The play button -------------------------------------------------------------------------------

TEST_F(ImageViewDraw, ThePlayButtonIsCentredByItsBoxAndLookedUpAgainByEveryNewView)
{
    CImageView* view = MakeFactoryView(400, 300);
    ASSERT_NE(view, nullptr);
    {
        MemoryPicture picture(400, 300, kWhite);
        // The button is drawn by a direct call on an empty view, so no video is needed.
        view->DrawVideoPlayButton(&picture.dc);
        const Json::Value& record = DrawContextOf(*view)["videoPlayButton"];
        ASSERT_TRUE(record.isObject());
        // Centred by a 74 x 51 box, drawn 96 x 96 from the box's top-left corner.
        EXPECT_EQ(record["left"].asInt(), 163);
        // The box is centred with whole numbers: (400 - 74) / 2 = 163 and (300 - 51) / 2 = 124,
        // the half being dropped. Right and bottom add 74 and 51 to these.
        EXPECT_EQ(record["top"].asInt(), 124);
        EXPECT_EQ(record["right"].asInt(), 237);
        EXPECT_EQ(record["bottom"].asInt(), 175);
        // The icon's area is larger than the recorded box: 163 + 96 = 259 and 124 + 96 = 220.
        // Something must be painted inside it and nothing beyond it.
        EXPECT_FALSE(picture.All(RECT{163, 124, 259, 220}, kWhite));
        EXPECT_TRUE(picture.AllOutside(RECT{163, 124, 259, 220}, kWhite));
    }
    // A resource module without the icon: the handle the views kept is dropped by the next view
    // made, and the button is then missing rather than drawn from the former module.
    const HINSTANCE english = AfxGetResourceHandle();
    AfxSetResourceHandle(nullptr);
    {
        // Making a view is what matters here; it is destroyed at once. The existing view is
        // affected as well, since the views share the kept handle.
        const CImageView another;
    }
    MemoryPicture picture(400, 300, kWhite);
    // The entry left by the first drawing is removed, otherwise it would look as if the button had
    // been drawn again.
    DrawContextOf(*view).removeMember("videoPlayButton");
    view->DrawVideoPlayButton(&picture.dc);
    AfxSetResourceHandle(english);
    EXPECT_FALSE(DrawContextOf(*view).isMember("videoPlayButton"));
    EXPECT_TRUE(picture.All(RECT{0, 0, 400, 300}, kWhite));
    // With the module back the next view finds the icon again.
    {
        // Another view is needed here too, because restoring the module does not by itself renew
        // the handle the views share.
        const CImageView another;
    }
    view->DrawVideoPlayButton(&picture.dc);
    EXPECT_TRUE(DrawContextOf(*view).isMember("videoPlayButton"));
}

// --- The stored value under a point ----------------------------------------------------------------

TEST_F(ImageViewDraw, PixelValuesAreTheStoredValuesAtEveryZoomAndFalseOutside)
{
    int width = 0, height = 0;
    const std::vector<int> stored = StoredValues(PydicomFile("CT_small.dcm"), width, height);
    ASSERT_EQ(width, 128);
    ASSERT_EQ(height, 128);
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = MakeFactoryView();
    ASSERT_NE(view, nullptr);
    int value = 0;
    // Before an image is shown the answer is false, even for a point that would lie in the middle
    // of one.
    EXPECT_FALSE(view->GetPixelValueAt(zolib::Point2{0.5, 0.5}, value));
    view->ShowObject(At(image), 0, false, false);
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The points are fractions of the image and not view positions, so both zooms must give the
    // same stored values.
    for (const double zoom : {0.25, 4.0}) {
        SCOPED_TRACE(zoom);
        graph->SetZoom(zoom);
        Paint(*view);
        struct Case {
            double x;
            double y;
            bool inside;
        };
        // The valid range includes 0 and excludes 1, since 1.0 * 128 would name column 128 and the
        // last is 127. The point 0.999 still falls into column 127, and NaN counts as outside.
        const Case cases[] = {
            {0.0, 0.0, true},  {0.5, 0.5, true},    {0.999, 0.999, true}, {0.3, 0.7, true},
            {0.9, 0.1, true},  {-0.01, 0.5, false}, {1.0, 0.5, false},    {0.5, 1.0, false},
            {0.5, 1.2, false}, {nan, 0.5, false},   {0.5, -3, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
            // The starting value lies outside the 16-bit range, so a call that answers true
            // without writing a value is noticed.
            int answer = -99999;
            ASSERT_EQ(view->GetPixelValueAt(zolib::Point2{c.x, c.y}, answer), c.inside);
            if (!c.inside)
                continue;
            // The expected pixel is found by rounding down: 0.3 and 0.7 give column 38 and row 89,
            // which is element 89 * 128 + 38 = 11430. The value is compared without slope or
            // intercept.
            const int column = static_cast<int>(std::floor(c.x * width));
            const int row = static_cast<int>(std::floor(c.y * height));
            EXPECT_EQ(answer, stored[std::size_t(row) * std::size_t(width) + std::size_t(column)]);
        }
    }
}

}
