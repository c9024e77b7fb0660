// Toolbar images: strips loaded from the tests' resources, transparent and grey pixels, the
// process-wide collection with its command-to-image map, replacement at a larger size, bad
// toolbar resources, and drawing from two threads.
#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/resources/ResourceModule.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StripResources.h"
#include "tests/platform/mfc/ToolBarFixture.h"

#include <optional>
#include <thread>

namespace {

using namespace toolbartest;

// COLORREF keeps red in the lowest byte, while the pixels compared here keep alpha in the highest
// byte and blue in the lowest. RGB(255, 0, 0), stored as 0x000000FF, therefore becomes 0xFFFF0000.
// The alpha is always 255, so a match also proves that the pixel is fully opaque.
constexpr DWORD Opaque(COLORREF colour)
{
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

TEST(ToolBarImages, AStripLoadsCutToItsImageSizeWithTheMagentaPixelsTransparent)
{
    CMFCToolBarImages images;
    images.SetImageSize(CSize{16, 15});
    ASSERT_TRUE(images.Load(kBar));
    EXPECT_EQ(images.GetCount(), 5);
    EXPECT_EQ(images.GetImageSize(), CSize(16, 15));
    const struct {
        int index;
        COLORREF colour;
    } cases[] = {{0, RGB(255, 0, 0)}, {1, RGB(0, 255, 0)}, {2, RGB(0, 0, 255)}, {4, RGB(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Pixel (5, 7) lies well inside each image. The corner read next must be zero in all four
        // channels, not merely lack alpha.
        EXPECT_EQ(images.GetImagePixel(c.index, 5, 7), Opaque(c.colour));
        EXPECT_EQ(images.GetImagePixel(c.index, 0, 0), 0u);
    }
    // A taller image size set after loading reads and writes no row a strip does not have.
    CMFCToolBarImages taller;
    CMFCToolBarImages target;
    ASSERT_TRUE(taller.Load(kBar));
    ASSERT_TRUE(target.Load(kBar));
    // The cells now claim 40 rows although the loaded strips have 15. Replacing from index 1 puts
    // the source's first image, red, where green was; row 5 shows it, and row 30 lies below the
    // real pixels and must read as zero.
    taller.SetImageSize(CSize{16, 40});
    target.SetImageSize(CSize{16, 40});
    EXPECT_TRUE(target.ReplaceImages(1, taller));
    EXPECT_EQ(target.GetImagePixel(1, 5, 5), Opaque(RGB(255, 0, 0)));
    EXPECT_EQ(target.GetImagePixel(1, 5, 30), 0u);

    // Outside the strip there is nothing, and nothing is drawn.
    EXPECT_EQ(images.GetImagePixel(5, 1, 1), 0u);
    // The surface starts out white, so a white probe after the two refused draws shows that
    // neither painted anything. Five images make 4 the last valid index; 5 and -1 are the nearest
    // values outside.
    mfctest::SurfaceDC surface(20, 20);
    EXPECT_FALSE(images.Draw(&surface.dc, 0, 0, 5));
    EXPECT_FALSE(images.Draw(&surface.dc, 0, 0, -1));
    surface.ExpectProbes({{5, 5, mfctest::kWhite}});
}

TEST(ToolBarImages, AStripWithoutAlphaTakesItsTransparentColourAsTransparent)
{
    // A 24-bit picture of two images: the first magenta with a blue pixel, the second grey.
    const BITMAPINFO info = platform::DibInfo(32, -15, 24);
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(picture, nullptr);
    auto* bytes = static_cast<std::uint8_t*>(bits);
    // DIB rows are padded to a multiple of four bytes. For 32 pixels of three bytes this gives (96
    // + 3) / 4 * 4 = 96, so this width needs no padding.
    const int stride = (32 * 3 + 3) / 4 * 4;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* pixel = bytes + y * stride + x * 3;   // blue, green, red
            const bool blue = x == 4 && y == 4;
            // The left 16 columns get blue 255, green 0, red 255, which is magenta; at (4, 4) red
            // drops to 0 and leaves pure blue. The right 16 columns get 128 in every channel.
            pixel[0] = x < 16 ? 255 : 128;
            pixel[1] = x < 16 ? 0 : 128;
            pixel[2] = x < 16 && !blue ? 255 : (x < 16 ? 0 : 128);
        }
    CMFCToolBarImages images;
    images.SetImageSize(CSize{16, 15});
    // At 16 pixels an image, the 32-pixel picture must count as two. The picture is deleted right
    // after this call and the images are read later, so the collection must not depend on the
    // caller's bitmap.
    ASSERT_TRUE(images.AddBitmap(picture, FALSE));
    DeleteObject(picture);
    ASSERT_EQ(images.GetCount(), 2);
    EXPECT_EQ(images.GetImagePixel(0, 1, 1), 0u);
    EXPECT_EQ(images.GetImagePixel(0, 4, 4), Opaque(RGB(0, 0, 255)));
    EXPECT_EQ(images.GetImagePixel(1, 8, 8), Opaque(RGB(128, 128, 128)));

    // Another transparent colour set first leaves magenta opaque.
    CMFCToolBarImages grey;
    grey.SetTransparentColor(RGB(128, 128, 128));
    ASSERT_TRUE(grey.Load(kBar));
    EXPECT_EQ(grey.GetImagePixel(0, 0, 0), Opaque(RGB(255, 0, 255)));
}

TEST(ToolBarImages, TheGreyOfPureRedIsItsLuminanceHalfWayToWhite)
{
    // Luminance (299 * 255 + 500) / 1000 = 76; half way to white: 76 + (179 * 50 + 50) / 100 = 166.
    EXPECT_EQ(CMFCToolBarImages::GrayOf(RGB(255, 0, 0), 50), 166);
    // The two ends of the percentage: at 0 the luminance stays as it is, 76 + (0 + 50) / 100 = 76;
    // at 100 even black goes all the way to white, 0 + (25500 + 50) / 100 = 255.
    EXPECT_EQ(CMFCToolBarImages::GrayOf(RGB(255, 0, 0), 0), 76);
    EXPECT_EQ(CMFCToolBarImages::GrayOf(RGB(0, 0, 0), 100), 255);

    CMFCToolBarImages images;
    ASSERT_TRUE(images.Load(kBar));
    // On a black surface a transparent corner stays black, so it can be told apart from a corner
    // painted magenta, grey or white.
    mfctest::SurfaceDC surface(40, 20, mfctest::kBlack);
    // The last argument asks for the greyed drawing, which matches GrayOf at 50 percent. The plain
    // draw that follows must still give red, so greying while drawing may not alter the stored
    // image.
    ASSERT_TRUE(images.Draw(&surface.dc, 0, 0, 0, FALSE, TRUE));
    ASSERT_TRUE(images.Draw(&surface.dc, 20, 0, 0));
    surface.ExpectProbes({{5, 5, RGB(166, 166, 166)}, {0, 0, mfctest::kBlack}, {25, 5, mfctest::kRed},
                          {20, 0, mfctest::kBlack}});

    // Unlike the greyed draw, this changes the stored pixels. Transparent ones must be skipped: a
    // zero pixel treated as black would turn into grey (12750 + 50) / 100 = 128.
    ASSERT_TRUE(images.GrayImages(50));
    EXPECT_EQ(images.GetImagePixel(0, 5, 5), Opaque(RGB(166, 166, 166)));
    EXPECT_EQ(images.GetImagePixel(0, 0, 0), 0u);
}

TEST(ToolBarImages, AnImageBecomesAnIconOfItsSize)
{
    CMFCToolBarImages images;
    ASSERT_TRUE(images.Load(kBar));
    // An index past the five images gives a null icon rather than some neighbouring image.
    EXPECT_EQ(images.ExtractIcon(7), nullptr);
    const HICON icon = images.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);
    mfctest::SurfaceDC surface(20, 20);
    // Width and height of 0 without DI_DEFAULTSIZE make DrawIconEx use the icon's own size. The
    // probes rely on that: (15, 14) is the last pixel of a 16 x 15 icon, and (8, 16) lies below it
    // and stays white.
    ASSERT_TRUE(DrawIconEx(surface.dc.GetSafeHdc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    surface.ExpectProbes({{8, 8, mfctest::kGreen}, {15, 14, mfctest::kGreen}, {0, 0, mfctest::kWhite},
                          {8, 16, mfctest::kWhite}});
    // The icon returned by ExtractIcon belongs to the caller.
    DestroyIcon(icon);
}

TEST(ToolBarImages, AutomaticScalingScalesTheStripAndItsImageSize)
{
    // Scale and switch outlive this test, so both are saved first. They are put back before the
    // assertions on the load results, because a failing ASSERT leaves the function at once and
    // would pass the changed values on to later tests.
    const double scale = GetGlobalData().GetImageScale();
    const bool automatic = GetAutomaticImageScaling();
    SetAutomaticImageScaling(true);
    GetGlobalData().SetImageScale(2.0);
    CMFCToolBarImages images;
    const BOOL loaded = images.Load(kBar);
    GetGlobalData().SetImageScale(scale);
    SetAutomaticImageScaling(false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(images.GetImageSize(), CSize(32, 30));
    EXPECT_EQ(images.GetCount(), 5);
    // At twice the size the centre of an image moves from about (8, 7) to (16, 15), still inside
    // the blue area.
    EXPECT_EQ(images.GetImagePixel(2, 16, 15), Opaque(RGB(0, 0, 255)));

    // Without the switch the strip keeps its size.
    CMFCToolBarImages plain;
    GetGlobalData().SetImageScale(2.0);
    const BOOL plainLoaded = plain.Load(kBar);
    GetGlobalData().SetImageScale(scale);
    SetAutomaticImageScaling(automatic);
    ASSERT_TRUE(plainLoaded);
    EXPECT_EQ(plain.GetImageSize(), CSize(16, 15));
}

// The collection is static state of CMFCToolBar. It is emptied before and after each test, so the
// image numbers expected below can count from 0 whatever ran earlier.
class SharedCollection : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        CMFCToolBar::ResetAllImages();
        CMFCToolBar::SetSizes(CSize{22, 21}, CSize{16, 15});
    }
    void TearDown() override
    {
        CMFCToolBar::ResetAllImages();
        ToolBarTest::TearDown();
    }
};

TEST_F(SharedCollection, TheLaterRegistrationOfACommandWinsAndSetButtonsTakesTheMap)
{
    // The first bar's images take places 0 to 4 and the second's are appended as 5 and 6. kPrint
    // is in both: its entry moves from 2 to 5, while the old image keeps place 2, which is why the
    // strip counts seven images for six commands.
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar, 0, 0, 0, kBar));
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kOtherBar, 0, 0, 0, kOtherBar));
    const struct {
        UINT command;
        int image;
    } map[] = {{kOpen, 0}, {kSave, 1}, {kPrint, 5}, {kZoom, 3}, {kClose, 4}, {kSend, 6}, {40999, -1}};
    for (const auto& entry : map)
        EXPECT_EQ(CMFCToolBar::GetCmdImage(entry.command), entry.image) << entry.command;
    EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), 7);
    EXPECT_EQ(CMFCToolBar::GetImages()->GetImagePixel(5, 5, 5), Opaque(RGB(0, 255, 255)));
    // Each resource serves as its own disabled set, greyed.
    EXPECT_EQ(CMFCToolBar::GetDisabledImages()->GetImagePixel(0, 5, 5), Opaque(RGB(166, 166, 166)));

    MakeBar();
    const UINT ids[] = {kPrint, 0, kOpen, kSend};
    // With FALSE each button takes its image from the command map; the 0 entry is a separator and
    // has image -1.
    ASSERT_TRUE(bar.SetButtons(ids, 4, FALSE));
    const int expected[] = {5, -1, 0, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar.GetButton(i)->GetImage(), expected[i]) << i;
    // With TRUE the map is ignored and images are numbered along the list, separators not counted:
    // kPrint 0, kOpen 1, kSend 2.
    ASSERT_TRUE(bar.SetButtons(ids, 4, TRUE));
    EXPECT_EQ(bar.GetButton(3)->GetImage(), 2);

    CMFCToolBar::SetCmdImage(kSend, 1);
    EXPECT_EQ(CMFCToolBar::GetCommandImages().at(kSend), 1);
}

TEST_F(SharedCollection, RegisteringAResourceAgainReusesItsPlaces)
{
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kOtherBar));
    // Reloaded after a change of look: the strip keeps its length and the later registration
    // still wins for the shared command.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
        ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kOtherBar));
    }
    EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), 7);
    EXPECT_EQ(CMFCToolBar::GetCmdImage(kPrint), 5);
    // Registered last and alone, the first bar wins kPrint back. Its entry returns to place 2, the
    // one it had from the start, and nothing is appended.
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
    EXPECT_EQ(CMFCToolBar::GetCmdImage(kPrint), 2);
    EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), 7);
}

TEST_F(SharedCollection, ReplacingWithTheLargerStripGivesImagesOfItsSize)
{
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kOtherBar));
    CMFCToolBarImages large;
    large.SetImageSize(CSize{32, 30});
    ASSERT_TRUE(large.Load(kLargeStrip));
    // Replacement starts at the image of kOpen, place 0, and covers the first bar's five images.
    // The incoming images are larger, so the whole strip changes to 32 x 30 cells.
    ASSERT_TRUE(CMFCToolBar::GetImages()->ReplaceImages(CMFCToolBar::GetCmdImage(kOpen), large));
    CMFCToolBarImages* shared = CMFCToolBar::GetImages();
    EXPECT_EQ(shared->GetImageSize(), CSize(32, 30));
    EXPECT_EQ(shared->GetCount(), 7);
    // (20, 20) exists only in a 32 x 30 image, and (31, 29) in the next check is the last pixel of
    // such a cell, so both fail if the cells kept their old size.
    EXPECT_EQ(shared->GetImagePixel(0, 20, 20), Opaque(RGB(128, 0, 0)));
    EXPECT_EQ(shared->GetImagePixel(4, 31, 29), Opaque(RGB(128, 128, 128)));
    // The images of the other bar were scaled with the strip, not lost.
    EXPECT_EQ(shared->GetImagePixel(6, 16, 15), Opaque(RGB(40, 40, 40)));
    // Seven images are present, so a start at 8 is refused.
    EXPECT_FALSE(shared->ReplaceImages(8, large));

    // Reloaded from the small resource, the collection keeps its larger size.
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
    EXPECT_EQ(shared->GetImageSize(), CSize(32, 30));
    EXPECT_EQ(shared->GetCount(), 7);
    EXPECT_EQ(shared->GetImagePixel(0, 20, 20), Opaque(RGB(255, 0, 0)));
    EXPECT_EQ(shared->GetImagePixel(6, 16, 15), Opaque(RGB(40, 40, 40)));
}

TEST_F(SharedCollection, ALockedBarKeepsItsImagesOutOfTheCollection)
{
    MakeBar();
    // The last argument locks the bar: it keeps a private strip, and the shared map still has no
    // entry for kOpen.
    ASSERT_TRUE(bar.LoadToolBar(kBar, 0, 0, TRUE));
    EXPECT_EQ(CMFCToolBar::GetCmdImage(kOpen), -1);
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));
    EXPECT_EQ(bar.GetButtonSize(), CSize(22, 21));
    const UINT ids[] = {kOpen, kSave, 0, kPrint, kZoom, kClose};
    const int images[] = {0, 1, -1, 2, 3, 4};
    ASSERT_EQ(bar.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.GetItemID(i), ids[i]);
        EXPECT_EQ(bar.GetButton(i)->GetImage(), images[i]);
        EXPECT_EQ(bar.GetButton(i)->IsSeparator(), ids[i] == 0 ? TRUE : FALSE);
    }
    // GetImagesFor returns the whole strip a button draws from, not its single image, so index 2
    // of the result for button 0 is the blue image of kPrint.
    EXPECT_EQ(bar.GetImagesFor(bar.GetButton(0))->GetImagePixel(2, 5, 5), Opaque(RGB(0, 0, 255)));

    // Not locked, the commands join the collection and the buttons take its images.
    CMFCToolBar other;
    ASSERT_TRUE(other.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 501));
    // The locked bar added nothing, so the collection is still empty here: kPrint takes place 0
    // and kSend place 1.
    ASSERT_TRUE(other.LoadToolBar(kOtherBar));
    EXPECT_EQ(CMFCToolBar::GetCmdImage(kSend), 1);
    EXPECT_EQ(other.GetButton(1)->GetImage(), 1);
}

TEST_F(SharedCollection, SizesSetBeforeLoadingScaleTheLockedImages)
{
    MakeBar();
    // The sizes must be set before the load, which scales the 16 x 15 images to them. The button
    // stays six pixels larger than its image each way, as with 22 x 21 around 16 x 15.
    ASSERT_TRUE(bar.SetLockedSizes(CSize{38, 36}, CSize{32, 30}));
    ASSERT_TRUE(bar.LoadToolBar(kBar, 0, 0, TRUE));
    CMFCToolBarImages* images = bar.GetImagesFor(bar.GetButton(0));
    EXPECT_EQ(images->GetImageSize(), CSize(32, 30));
    EXPECT_EQ(images->GetCount(), 5);
    EXPECT_EQ(images->GetImagePixel(2, 16, 15), Opaque(RGB(0, 0, 255)));
    EXPECT_EQ(bar.GetButtonSize(), CSize(38, 36));
}

// Toolbar resources from a language pack that cannot be trusted.
std::vector<std::uint8_t> Words(std::initializer_list<unsigned> words)
{
    std::vector<std::uint8_t> bytes;
    // Each value becomes two bytes, low byte first: 40001 is 0x9C41 and is stored as 0x41, 0x9C.
    // Bits above the sixteenth are dropped, so values must fit in a word.
    for (const unsigned word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return bytes;
}

class BadResources : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        using platform::PackResource;
        using platform::ResourceKey;
        const auto toolbar = [](WORD id, std::vector<std::uint8_t> data) {
            return PackResource{ResourceKey::Number(241), ResourceKey::Number(id), std::move(data)};
        };
        // The words are version, width, height, count, then the commands. Resources 1 to 5 each
        // break one rule of that layout; 6 is well formed, but the bitmap with the same number
        // holds one image for its three commands.
        std::vector<PackResource> resources = {
            toolbar(1, Words({2, 16, 15, 1, kOpen})),            // another version
            toolbar(2, Words({1, 16, 15, 4, kOpen, kSave})),     // a count beyond the data
            toolbar(3, Words({1, 0, 15, 1, kOpen})),             // no width
            toolbar(4, Words({1, 16, 0, 1, kOpen})),             // no height
            toolbar(5, Words({1, 16})),                          // cut short
            toolbar(6, Words({1, 16, 15, 3, kOpen, kSave, kPrint})),   // a strip of one image
            PackResource{ResourceKey::Number(2), ResourceKey::Number(6),
                         striptest::PngOf(16, 15, [](int, int) { return 0xFF00FF00u; })},
        };
        m_module = std::make_unique<striptest::ModuleOfResources>(std::move(resources));
        m_current.emplace(m_module->Module());
    }
    void TearDown() override
    {
        // The current-module setting refers to m_module, so it must be undone before the module is
        // destroyed. SetUp builds them in the opposite order.
        m_current.reset();
        m_module.reset();
        ToolBarTest::TearDown();
    }
    std::unique_ptr<striptest::ModuleOfResources> m_module;
    std::optional<mfctest::CurrentResourceModule> m_current;   // m_module, while it lives
};

TEST_F(BadResources, AMalformedResourceLoadsNothingAndTheBarKeepsItsButtons)
{
    MakeBar();
    const UINT ids[] = {kZoom, kClose};
    // These two buttons are the witness: a load that cleared or filled the bar before it had
    // checked the resource would change them. Number 99 in the list below is not in the pack at
    // all.
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    for (const UINT id : {1u, 2u, 3u, 4u, 5u, 99u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(platform::ReadToolBarResource(nullptr, id).has_value());
        EXPECT_FALSE(bar.LoadToolBar(id, 0, 0, TRUE));
        ASSERT_EQ(bar.GetCount(), 2);
        EXPECT_EQ(bar.GetItemID(0), kZoom);
    }
}

TEST_F(BadResources, AStripNarrowerThanTheButtonsLeavesTheirImagesEmpty)
{
    MakeBar();
    ASSERT_TRUE(bar.LoadToolBar(6, 0, 0, TRUE));
    ASSERT_EQ(bar.GetCount(), 3);
    CMFCToolBarImages* images = bar.GetImagesFor(bar.GetButton(0));
    EXPECT_EQ(images->GetCount(), 1);
    mfctest::SurfaceDC surface(40, 20);
    EXPECT_TRUE(images->Draw(&surface.dc, 0, 0, bar.GetButton(0)->GetImage()));
    // The third button keeps image number 2 though the strip ends at 0. Drawing it must report
    // failure and leave the surface white.
    EXPECT_FALSE(images->Draw(&surface.dc, 20, 0, bar.GetButton(2)->GetImage()));
    surface.ExpectProbes({{5, 5, mfctest::kGreen}, {25, 5, mfctest::kWhite}});
}

TEST_F(ToolBarTest, ANullListMakesSeparatorsAndAnIndexBeyondTheCountAppends)
{
    MakeBar();
    ASSERT_TRUE(bar.SetButtons(nullptr, 3));
    ASSERT_EQ(bar.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bar.GetButton(i)->IsSeparator());
    // A null list with a count of 0 is the way to empty the bar.
    ASSERT_TRUE(bar.SetButtons(nullptr, 0));
    EXPECT_EQ(bar.GetCount(), 0);

    const UINT ids[] = {kOpen, kSave};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    // The calls return the index actually used: 40 is past the end and becomes 2. Starting from
    // kOpen, kSave, the list grows to kOpen, kSave, kPrint; then kZoom goes in front, and the
    // separator follows it at 1.
    EXPECT_EQ(bar.InsertButton(CMFCToolBarButton(kPrint, 2), 40), 2);
    EXPECT_EQ(bar.InsertButton(CMFCToolBarButton(kZoom, 3), 0), 0);
    EXPECT_EQ(bar.InsertSeparator(1), 1);
    const UINT order[] = {kZoom, 0, kOpen, kSave, kPrint};
    ASSERT_EQ(bar.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetItemID(i), order[i]) << i;
    EXPECT_TRUE(bar.RemoveButton(1));
    EXPECT_FALSE(bar.RemoveButton(7));
    // With the separator gone, four buttons remain and kPrint has moved from 4 to 3.
    EXPECT_EQ(bar.CommandToIndex(kPrint), 3);
}

// Two interface threads paint bars from the shared images at once: every bar shows the pixels one
// thread alone paints.
TEST_F(SharedCollection, TwoThreadsPaintTheSharedImagesAsOneThreadDoes)
{
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
    // Switched on before either thread starts and off only after both have ended, so the setting
    // does not change while they paint.
    SetMultiThreadedToolbarImages(true);
    // Each call creates its own windows, because a window belongs to the thread that created it;
    // only the images are shared. If creation fails, the vector stays empty and the comparison at
    // the end reports it.
    const auto paint = [](std::vector<std::uint32_t>& pixels, int rounds) {
        CWnd owner;
        CMFCToolBar painted;
        if (!owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 300, 60, nullptr, nullptr) ||
            !painted.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 1))
            return;
        const UINT ids[] = {kOpen, kSave, 0, kPrint, kZoom, kClose};
        painted.SetButtons(ids, 6, FALSE);
        painted.MoveWindow(0, 0, 200, 30);
        painted.AdjustLocations();
        mfctest::SurfaceDC surface(200, 30);
        // Many rounds make the two threads overlap. The result is still compared with a single
        // round, so repainting over an already painted bar must change no pixel.
        for (int round = 0; round < rounds; ++round)
            painted.DoPaint(&surface.dc);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(surface.surface.At(x, y));
        // DestroyWindow works only on the thread that created the window, so this has to happen
        // here, before the thread ends.
        painted.DestroyWindow();
        owner.DestroyWindow();
    };
    std::vector<std::uint32_t> alone;
    paint(alone, 1);
    // 200 x 30 pixels. Without this check three failed paints would leave three empty vectors,
    // which compare equal.
    ASSERT_EQ(alone.size(), 6000u);
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    std::thread one([&] { paint(first, 200); });
    std::thread two([&] { paint(second, 200); });
    // Both threads write to vectors that live in this function, so they must be joined before
    // those are read or go out of scope.
    one.join();
    two.join();
    SetMultiThreadedToolbarImages(false);
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

}
