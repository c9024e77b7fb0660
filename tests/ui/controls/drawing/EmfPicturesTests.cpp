// The picture pool: placing a picture in a target, the taller and full-width flags, the dark
// look's grey, pictures that are missing or damaged, the table of named pictures, and drawing
// from two threads at once. The pictures come from a pack of the tests' own, written by the
// metafile writer: picture 200 (and 203) is a black block of 2:1 that fills exactly the part
// that is drawn, so where it lands is black and the rest of the surface stays white.
#include "ui/controls/drawing/CEMF.h"
#include "ui/controls/drawing/EmfPictures.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/ui/controls/drawing/TestPicturePack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>

namespace emf_pictures_tests {

using gditest::MemorySurface;

constexpr UINT kBlock = 200;
constexpr UINT kDamaged = 201;
constexpr UINT kFlat = 202;
constexpr UINT kBlockOnlyInTestPack = 203;
constexpr UINT kMissing = 300;
constexpr UINT kOverview = 10148;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class EmfPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pictures.Use();
        ASSERT_TRUE(m_pictures.Loaded());
        m_pack = m_pictures.Pack();
        m_previous = m_pictures.Previous();
    }
    void TearDown() override { m_pictures.GiveBack(); }

    uitest::TestPicturePack m_pictures;
    HMODULE m_pack = nullptr;
    HMODULE m_previous = nullptr;
};

void ExpectRect(const Gdiplus::RectF& actual, const Gdiplus::RectF& expected)
{
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Width, expected.Width);
    EXPECT_FLOAT_EQ(actual.Height, expected.Height);
}

TEST_F(EmfPictures, FitsTheTargetKeepingTheAspectRatio)
{
    const struct {
        const char* what;
        UINT id;
        Gdiplus::RectF target;
        Gdiplus::RectF expected;
    } cases[] = {
        // 2:1 into 4:1: full height, centred across.
        {"wide target", kBlock, {0, 0, 200, 50}, {50, 0, 100, 50}},
        // 2:1 into 1:2: full width, centred down.
        {"tall target", kBlock, {10, 20, 100, 200}, {10, 95, 100, 50}},
        {"same ratio", kBlock, {5, 5, 40, 20}, {5, 5, 40, 20}},
        {"identifier beyond 16 bits", 65536, {0, 0, 100, 100}, {0, 0, 0, 0}},
        {"picture without area", kFlat, {0, 0, 100, 100}, {0, 0, 0, 0}},
        {"target without width", kBlock, {0, 0, 0, 100}, {0, 0, 0, 0}},
        {"target without height", kBlock, {0, 0, 100, 1e-8f}, {0, 0, 0, 0}},
        {"missing picture", kMissing, {0, 0, 100, 100}, {0, 0, 0, 0}},
        {"damaged picture", kDamaged, {0, 0, 100, 100}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(emf_utils::FitPicture(c.id, c.target), c.expected);
    }
}

TEST_F(EmfPictures, FlagsGrowAShortDestinationAndWidenANarrowOne)
{
    // Probes on one column or row, away from the block's anti-aliased edges.
    const struct {
        const char* what;
        Gdiplus::RectF target;
        UINT flags;
        POINT probe;
        COLORREF expected;
    } cases[] = {
        // 100 x 100: the block lands on rows 25 to 75; taller grows it by a third to 16.7-83.3.
        {"plain, above the block", {0, 0, 100, 100}, 0, {50, 20}, kWhite},
        {"plain, inside", {0, 0, 100, 100}, 0, {50, 30}, kBlack},
        {"taller, above the plain block", {0, 0, 100, 100}, emf_utils::kPictureTaller, {50, 20}, kBlack},
        {"taller, below the grown block", {0, 0, 100, 100}, emf_utils::kPictureTaller, {50, 86}, kWhite},
        {"taller, above the grown block", {0, 0, 100, 100}, emf_utils::kPictureTaller, {50, 13}, kWhite},
        // 100 x 25: the block lands on columns 25 to 75; full width stretches it over 0-100.
        {"plain, left margin", {0, 0, 100, 25}, 0, {10, 12}, kWhite},
        {"full width, left margin", {0, 0, 100, 25}, emf_utils::kPictureFullWidth, {10, 12}, kBlack},
        {"full width, right margin", {0, 0, 100, 25}, emf_utils::kPictureFullWidth, {95, 12}, kBlack},
        // A target no taller than one and a half destinations does not grow.
        {"taller, short target", {0, 0, 100, 25}, emf_utils::kPictureTaller, {50, 2}, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySurface surface(100, 100);
        EXPECT_TRUE(emf_utils::DrawPicture(kBlock, surface.Dc(), c.target, c.flags, false));
        EXPECT_EQ(surface.At(c.probe.x, c.probe.y), c.expected);
    }
}

TEST_F(EmfPictures, DarkFlagTurnsBlackGreyOnlyInTheDarkMammographyLook)
{
    const struct {
        const wchar_t* look;
        bool darkFlag;
        COLORREF expected;
    } cases[] = {
        {L"Dark", true, RGB(0xC8, 0xC8, 0xC8)},
        {L"Office2007Dark", true, RGB(0xC8, 0xC8, 0xC8)},
        {L"Blue", true, kBlack},
        {L"Silver", true, kBlack},
        {L"Dark", false, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.look)));
        ASSERT_TRUE(Profile::WriteString(L"Settings", L"MammoLook", c.look));
        Settings::ResetCache();
        MemorySurface surface(100, 100);
        EXPECT_TRUE(emf_utils::DrawPicture(kBlock, surface.Dc(), {0, 0, 100, 100}, 0, c.darkFlag));
        EXPECT_EQ(surface.At(50, 50), c.expected);
        EXPECT_EQ(surface.At(50, 10), kWhite);
    }
    Profile::WriteString(L"Settings", L"MammoLook", nullptr);
    Settings::ResetCache();
}

TEST_F(EmfPictures, UnusablePicturesDrawNothingAndAreNotLookedForAgain)
{
    const struct {
        const char* what;
        UINT id;
        Gdiplus::RectF target;
    } cases[] = {
        {"missing", kMissing, {0, 0, 100, 100}},
        {"damaged", kDamaged, {0, 0, 100, 100}},
        {"without area", kFlat, {0, 0, 100, 100}},
        {"identifier beyond 16 bits", 65536 + kBlock, {0, 0, 100, 100}},
        {"target without area", kBlock, {0, 0, 100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int attempt = 0; attempt < 2; ++attempt) {
            MemorySurface surface(100, 100);
            EXPECT_FALSE(emf_utils::DrawPicture(c.id, surface.Dc(), c.target, 0, false));
            EXPECT_EQ(surface.Count(kWhite), 100 * 100);
        }
    }

    // Looked for while the resource module lacks it, the picture stays missing after a module
    // that holds it becomes current: the pool remembers the failure instead of looking again.
    AfxSetResourceHandle(m_previous);
    MemorySurface surface(100, 100);
    EXPECT_FALSE(emf_utils::DrawPicture(kBlockOnlyInTestPack, surface.Dc(), {0, 0, 100, 100}, 0, false));
    AfxSetResourceHandle(m_pack);
    EXPECT_FALSE(emf_utils::DrawPicture(kBlockOnlyInTestPack, surface.Dc(), {0, 0, 100, 100}, 0, false));
    EXPECT_TRUE(emf_utils::DrawPicture(kBlock, surface.Dc(), {0, 0, 100, 100}, 0, false));
}

TEST_F(EmfPictures, APictureIsLoadedOnlyByItsWholeIdentifier)
{
    const struct {
        UINT id;
        bool loaded;
    } cases[] = {{kBlock, true}, {0, false}, {65536 + kBlock, false}, {0xFFFFFFFF, false}, {kMissing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(emf_utils::CEMF(c.id, 0).HasPicture(), c.loaded);
    }
}

TEST_F(EmfPictures, TableOfNamedPictures)
{
    const struct {
        const wchar_t* name;
        int id;
    } names[] = {{L"IDR_MG_OVERVIEW", 10148}, {L"idr_mg_overview", -1}, {L"IDR_MG_MLO_CC", -1}, {L"", -1}};
    for (const auto& c : names) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(emf_utils::GetPictureId(c.name), c.id);
    }
    EXPECT_EQ(emf_utils::GetPictureName(kOverview), L"IDR_MG_OVERVIEW");
    EXPECT_EQ(emf_utils::GetPictureName(kBlock), L"");
    EXPECT_EQ(emf_utils::GetPictureGroup(0), std::set<UINT>{kOverview});
    EXPECT_TRUE(emf_utils::GetPictureGroup(0x20000).empty());
    EXPECT_FALSE(emf_utils::RemovePictureRenderer(kOverview));
}

TEST(EmfPictureGroups, KeyFromKindAndVariant)
{
    const struct {
        int kind;
        BYTE variant;
        DWORD key;
    } cases[] = {
        {1, 0, 0x20000},    {3, 2, 0x220000}, {2, 1, 0x140000}, {4, 0, 0x40000},      {7, 0, 0x40000},
        {10, 15, 0xF40000}, {5, 0, 0x10000},  {6, 3, 0x310000}, {11, 255, 0xFF10000}, {-1, 5, 0x80000},
        {0, 3, 0},          {8, 0, 0x40000},  {9, 1, 0x140000}, {12, 1, 0},           {-2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << int{c.variant});
        EXPECT_EQ(emf_utils::MakePictureGroupKey(c.kind, c.variant), c.key);
    }
}

TEST_F(EmfPictures, TwoThreadsDrawAtOnce)
{
    constexpr int kRounds = 40;
    std::latch start(2);
    auto draw = [&](bool* allDrawn) {
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            MemorySurface surface(60, 60);
            // The block's middle, and the overview's upper left view, inside the breast.
            const UINT id = round % 2 == 0 ? kBlock : kOverview;
            const POINT probe = id == kBlock ? POINT{30, 30} : POINT{24, 15};
            if (!emf_utils::DrawPicture(id, surface.Dc(), {0, 0, 60, 60}, 0, false) ||
                surface.At(probe.x, probe.y) != kBlack)
                *allDrawn = false;
        }
    };
    bool firstDrawn = true;
    bool secondDrawn = true;
    {
        std::jthread first(draw, &firstDrawn);
        std::jthread second(draw, &secondDrawn);
    }
    EXPECT_TRUE(firstDrawn);
    EXPECT_TRUE(secondDrawn);
}

// The shipped pack, which is the tests' resource module: it carries the overview picture, whose
// drawn part is the square inside its margin.
TEST(EnglishPackPictures, HoldsTheOverviewPictureAndItDraws)
{
    DWORD size = 0;
    EXPECT_NE(LoadResourceBlob(MAKEINTRESOURCEW(kOverview), L"EMF", AfxGetResourceHandle(), &size), nullptr);
    EXPECT_GT(size, 0u);

    const emf_utils::CEMF picture(kOverview, 0);
    ASSERT_TRUE(picture.HasPicture());
    const RECT& source = picture.GetSourceRect();
    EXPECT_EQ(source.left, 250);
    EXPECT_EQ(source.top, 250);
    EXPECT_EQ(source.right, 1250);
    EXPECT_EQ(source.bottom, 1250);

    // A wide target: the square lands in its middle, the margins stay white.
    MemorySurface surface(200, 100);
    ASSERT_TRUE(emf_utils::DrawPicture(kOverview, surface.Dc(), {0, 0, 200, 100}, 0, false));
    EXPECT_GT(surface.Count(kBlack, RECT{50, 0, 150, 100}), 1000);
    EXPECT_EQ(surface.Count(kWhite, RECT{0, 0, 48, 100}), 48 * 100);
    EXPECT_EQ(surface.Count(kWhite, RECT{152, 0, 200, 100}), 48 * 100);
}

}
