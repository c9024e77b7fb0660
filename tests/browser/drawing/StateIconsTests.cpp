// The studies list's state and expander icons, cut from bitmap 491 of the language pack at the
// whole part of the interface image scale, and the width of column 0 that they give: one icon,
// or two beside each other, plus 3 pixels. A missing or unusable strip leaves the icon size at 0.
#include "tests/browser/drawing/DrawingScene.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace drawingtest {
namespace {

constexpr WORD kStripBitmap = 491;

// Bitmap 491 of a module of the test's own, the current resource module while the object lives.
class StripModule {
public:
    explicit StripModule(std::vector<platform::PackResource> resources)
        : m_module(std::move(resources)), m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(m_module.Module());
    }
    ~StripModule() { AfxSetResourceHandle(m_previous); }
    StripModule(const StripModule&) = delete;
    StripModule& operator=(const StripModule&) = delete;

    static platform::PackResource Bitmap(WORD number, std::vector<std::uint8_t> data)
    {
        return {platform::ResourceKey::Number(2), platform::ResourceKey::Number(number), std::move(data)};
    }

private:
    striptest::ModuleOfResources m_module;
    HMODULE m_previous;
};

// Every pixel of the strip opaque, its colour telling the pixel's place: x in red, y in green.
std::uint32_t PlacePixel(int x, int y)
{
    return 0xFF000000u | static_cast<std::uint32_t>(x + 1) << 16 | static_cast<std::uint32_t>(y + 1) << 8 | 0x40u;
}

void ForgetIcons(CStudiesListCtrl& list)
{
    list.m_stateIcons.DeleteImageList();
    list.m_iconWidth = 0;
    list.m_iconHeight = 0;
}

using StateIcons = DrawingScene;

TEST_F(StateIcons, TheShippedStripGivesTwentyFourSquareIconsAsTheListsSmallImages)
{
    list->LoadStateIcons();

    EXPECT_EQ(list->m_iconWidth, kIconSide);
    EXPECT_EQ(list->m_iconHeight, kIconSide);
    ASSERT_NE(list->m_stateIcons.GetSafeHandle(), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list->m_stateIcons.GetSafeHandle()), 24);
    ASSERT_NE(list->GetImageList(LVSIL_SMALL), nullptr);
    EXPECT_EQ(list->GetImageList(LVSIL_SMALL)->GetSafeHandle(), list->m_stateIcons.GetSafeHandle());
    const std::set<int> drawn = {8, 18, 19, 20, 21, 22, 23};
    const RECT whole{0, 0, kIconSide, kIconSide};
    for (int index = 0; index < 24; ++index) {
        SCOPED_TRACE(index);
        const Picture icon = IconOver(*list, {index}, kWhite);
        const int inked = kIconSide * kIconSide - icon.Count(whole, kWhite);
        if (drawn.count(index) != 0)
            EXPECT_GT(inked, 20);
        else
            EXPECT_EQ(inked, 0) << "a blank index";
        // Black is the strip's transparent colour: no icon keeps a black pixel.
        EXPECT_EQ(icon.Count(whole, kBlack), 0);
    }
    // The expanders' middle pixel is the sign's, where the tree lines meet the box; the plus
    // goes on above it, the minus does not.
    const Picture collapsed = IconOver(*list, {18}, kWhite);
    const Picture expanded = IconOver(*list, {19}, kWhite);
    EXPECT_EQ(collapsed.At(8, 8), kSignInk);
    EXPECT_EQ(expanded.At(8, 8), kSignInk);
    EXPECT_EQ(collapsed.At(8, 6), kSignInk);
    EXPECT_EQ(expanded.At(8, 6), kWhite);
}

// The strip is enlarged by the whole part of the scale, each pixel a square block; the icons
// stay as they were made once loaded.
TEST_F(StateIcons, AreEnlargedByTheWholePartOfTheImageScale)
{
    const std::vector<std::uint8_t> strip = striptest::PngOf(8, 4, PlacePixel); // two 4 x 4 pictures
    StripModule module({StripModule::Bitmap(kStripBitmap, strip)});
    struct Case {
        double scale;
        int side;
    };
    for (const Case c : {Case{1.0, 4}, Case{1.9, 4}, Case{2.0, 8}, Case{2.99, 8}, Case{3.0, 12}}) {
        SCOPED_TRACE(c.scale);
        ForgetIcons(*list);
        const qvtest::ImageScaleScope scale(c.scale);
        list->LoadStateIcons();
        ASSERT_EQ(list->m_iconWidth, c.side);
        EXPECT_EQ(list->m_iconHeight, c.side);
        EXPECT_EQ(ImageList_GetImageCount(list->m_stateIcons.GetSafeHandle()), 2);
        const int factor = c.side / 4;
        const Picture second = IconOver(*list, {1}, kWhite);
        bool same = true;
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) {
                const std::uint32_t source = PlacePixel(4 + x / factor, y / factor);
                same = same && second.At(x, y) == RGB((source >> 16) & 0xFF, (source >> 8) & 0xFF, source & 0xFF);
            }
        EXPECT_TRUE(same) << "pixel blocks of " << factor;
    }
    const qvtest::ImageScaleScope larger(3.0);
    list->LoadStateIcons();
    EXPECT_EQ(list->m_iconWidth, 12) << "loaded once, kept";
}

// A strip that is missing, no picture, or narrower than it is tall gives no icons: the size
// stays 0 (the count of pictures is never divided by it), column 0 is 3 pixels wide, and the
// list paints its rows without icons and without the bracket of a series list.
TEST_F(StateIcons, AMissingOrUnusableStripLeavesTheIconSizeAtZero)
{
    const std::vector<std::uint8_t> narrow = striptest::PngOf(8, 16, PlacePixel);
    const std::vector<std::uint8_t> noPicture = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};
    const std::vector<std::uint8_t> other = striptest::PngOf(32, 16, PlacePixel);
    struct Case {
        const char* what;
        std::vector<platform::PackResource> resources;
    };
    Case cases[] = {
        {"missing", {StripModule::Bitmap(kStripBitmap + 1, other)}},
        {"not a picture", {StripModule::Bitmap(kStripBitmap, noPicture)}},
        {"narrower than tall", {StripModule::Bitmap(kStripBitmap, narrow)}},
    };
    list->InsertColumn(0, L"", LVCFMT_LEFT, 20);
    list->InsertColumn(1, L"Name", LVCFMT_LEFT, 100);
    list->m_visibleToColumn = {browser::kStateColumn, browser::kPatientNameColumn};
    STUDY record = studytest::MakeRecord("1.2.3", "Doe^Peter");
    record.locked = true;
    const ListPtr studies = browsertest::MakeStudiesList({record});
    zodcm::StudiesSource source;
    source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
    list->m_sourceKey = source.key;
    ShowStudies(studies, source);
    ExpandSeriesByHand(0, {});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetIcons(*list);
        StripModule module(std::move(c.resources));
        list->UpdateExpanderColumnWidth();
        EXPECT_EQ(list->m_iconWidth, 0);
        EXPECT_EQ(list->m_iconHeight, 0);
        EXPECT_EQ(list->m_stateIcons.GetSafeHandle(), nullptr);
        EXPECT_TRUE(list->m_twoIconColumn) << "a locked study of the local store";
        EXPECT_EQ(list->GetColumnWidth(0), 3);
        Paint();
        EXPECT_EQ(list->m_expanderColumnWidth, 3) << "read from the header as the list painted";
        DrawTarget target(kListWidth, kListHeight, ListWindow());
        NMLVCUSTOMDRAW drawn{};
        EXPECT_EQ(SendStage(target.Dc(), CDDS_ITEMPREPAINT, 1, 0, Bounds(1), drawn), CDRF_SKIPDEFAULT);
        EXPECT_TRUE(target.Read().AllOf(RECT{0, 0, kListWidth, kListHeight}, kWhite)) << "no series bracket";
    }
}

TEST_F(StateIcons, ColumnZeroHoldsTwoIconsForLockedOrOnDemandStudiesOfTheStoreAndForTheWorklist)
{
    list->InsertColumn(0, L"", LVCFMT_LEFT, 20);
    const auto flagged = [](void (*set)(STUDY&)) {
        STUDY record = studytest::MakeRecord("1.2.3");
        if (set != nullptr)
            set(record);
        return browsertest::MakeStudiesList({studytest::MakeRecord("1.2.2"), record});
    };
    struct Case {
        const char* what;
        std::int32_t sourceKind;
        ListPtr studies;
        bool twoIcons;
    };
    const Case cases[] = {
        {"a locked study of the store", zodcm::StudiesSourceKey::kLocalStudies,
         flagged([](STUDY& r) { r.locked = true; }), true},
        {"an on-demand study of the store", zodcm::StudiesSourceKey::kLocalStudies,
         flagged([](STUDY& r) { r.onDemand = true; }), true},
        {"an encrypted study of the store", zodcm::StudiesSourceKey::kLocalStudies,
         flagged([](STUDY& r) { r.encrypted = true; }), true},
        {"plain studies of the store", zodcm::StudiesSourceKey::kLocalStudies, flagged(nullptr), false},
        {"an offline study of the store", zodcm::StudiesSourceKey::kLocalStudies,
         flagged([](STUDY& r) { r.offline = true; }), false},
        {"the worklist", zodcm::StudiesSourceKey::kWorklist, flagged(nullptr), true},
        {"a locked study of a DICOMDIR", zodcm::StudiesSourceKey::kDicomDir, flagged([](STUDY& r) { r.locked = true; }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->m_sourceKey = zodcm::StudiesSourceKey(c.sourceKind);
        list->m_studies = c.studies;
        list->UpdateExpanderColumnWidth();
        EXPECT_EQ(list->m_twoIconColumn, c.twoIcons);
        EXPECT_EQ(list->GetColumnWidth(0), c.twoIcons ? 35 : 19);
    }
}

}
}
