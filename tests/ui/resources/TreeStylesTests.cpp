// The skinned tree's shipped styles as the renderer finds them in the English pack: the item
// backgrounds mark items as the list's do, and each expand glyph is a box with a plus while
// collapsed and a minus while expanded, in the accent while hot, centred in its square.
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "ui/controls/CSkinnedControlRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace treestyletest {
namespace {

// Owns the pack's module handle for the length of a test. Both tests declare it before the
// CurrentResourceModule that uses the handle; locals are destroyed in reverse order, so the module
// is freed last.
class EnglishPack {
public:
    // Loaded as a data file, the pack only serves resources and none of its code runs. A failed
    // load just leaves the handle null, so each test asserts Get() before going on.
    EnglishPack()
        : m_module(LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~EnglishPack()
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    EnglishPack(const EnglishPack&) = delete;
    EnglishPack& operator=(const EnglishPack&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

using mfctest::kWhite;
// At rest the box and the sign have different greys, so a probe can tell them apart; while hot
// both take the accent.
constexpr COLORREF kOutline = RGB(166, 166, 166);
constexpr COLORREF kSign = RGB(89, 89, 89);
constexpr COLORREF kAccent = RGB(28, 151, 234);

// The pixels of `state` drawn at `width` x `height` on white.
std::vector<COLORREF> Drawn(CSkinnedControlRenderer& renderer, UINT state, int width, int height)
{
    mfctest::SurfaceDC target(width, height);
    renderer.DrawState(&target.dc, CRect(0, 0, width, height), state, true, true, true, true);
    std::vector<COLORREF> pixels;
    // Row by row from the top: pixel (x, y) lands at index y * width + x, so two results of the
    // same size compare pixel for pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(target.surface.At(x, y));
    return pixels;
}

TEST(TreeStyles, ItemBackgroundsMarkItemsAsTheListDoes)
{
    const EnglishPack pack;
    ASSERT_NE(pack.Get(), nullptr);
    const mfctest::CurrentResourceModule current(pack.Get());
    struct Case {
        const wchar_t* tree;
        const wchar_t* list;
    };
    const Case cases[] = {{L"TREE_ITEM_BACKGROUND_METRO", L"LIST_ITEM_BACKGROUND_METRO"},
                          {L"TREE_ITEM_BACKGROUND_METRO_BW", L"LIST_ITEM_BACKGROUND_METRO_BW"}};
    for (const Case& c : cases) {
        // The trace shows the name's length, 26 or 29, which is enough to tell the two cases
        // apart.
        SCOPED_TRACE(std::wstring(c.tree).size());
        CSkinnedControlRenderer tree;
        CSkinnedControlRenderer list;
        ASSERT_TRUE(tree.Load(c.tree, false));
        ASSERT_TRUE(list.Load(c.list, false));
        EXPECT_EQ(tree.GetImageCount(), 5u);
        EXPECT_EQ(tree.GetImageSize(), CSize(5, 5));
        for (UINT state = 0; state < 5; ++state) {
            SCOPED_TRACE(state);
            // Drawing the 5 x 5 images into 30 x 12 also compares how both renderers fill a larger
            // area.
            EXPECT_EQ(Drawn(tree, state, 30, 12), Drawn(list, state, 30, 12));
        }
    }
}

TEST(TreeStyles, GlyphsAreABoxWithAPlusOrMinus)
{
    const EnglishPack pack;
    ASSERT_NE(pack.Get(), nullptr);
    const mfctest::CurrentResourceModule current(pack.Get());
    // By hand: the box's first pixel, the centre and the half length of the sign's bars.
    struct Case {
        const wchar_t* name;
        int side;
        int box;
        int centre;
        int arm;
    };
    const Case cases[] = {
        {L"TREE_GLYPH_METRO_15X15", 15, 3, 7, 2},
        {L"TREE_GLYPH_METRO_19X19", 19, 4, 9, 3},
        {L"TREE_GLYPH_METRO_23X23", 23, 5, 11, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CSkinnedControlRenderer glyph;
        ASSERT_TRUE(glyph.Load(c.name, false));
        EXPECT_EQ(glyph.GetImageCount(), 4u);
        EXPECT_EQ(glyph.GetImageSize(), CSize(c.side, c.side));
        // The box's last pixel, mirrored from its first: for side 15 it is 15 - 1 - 3 = 11, so the
        // box spans 3 to 11 around centre 7.
        const int far = c.side - 1 - c.box;
        for (UINT state = 0; state < 4; ++state) {
            SCOPED_TRACE(state);
            // The images run collapsed, collapsed hot, expanded, expanded hot: bit 0 is hot, and 2
            // and 3 are expanded.
            const bool hot = (state & 1) != 0;
            const bool expanded = state >= 2;
            mfctest::SurfaceDC target(c.side, c.side);
            glyph.Draw(&target.dc, CRect(0, 0, c.side, c.side), state);
            const COLORREF outline = hot ? kAccent : kOutline;
            const COLORREF sign = hot ? kAccent : kSign;
            // Probes sit on both sides of the edges, so a shift or a wrong length fails. For side
            // 15 the bar covers x 5 to 9 and x 4 must be white; (4, 4) being white keeps the
            // outline one pixel thick. Only the upright bar's ends depend on the expanded state.
            target.ExpectProbes({
                {0, 0, kWhite},
                {c.box - 1, c.centre, kWhite},
                {c.box, c.box, outline},
                {far, far, outline},
                {c.box, c.centre, outline},
                {far + 1, c.centre, kWhite},
                {c.box + 1, c.box + 1, kWhite},
                {c.centre, c.centre, sign},
                {c.centre - c.arm, c.centre, sign},
                {c.centre + c.arm, c.centre, sign},
                {c.centre - c.arm - 1, c.centre, kWhite},
                {c.centre, c.centre - c.arm, expanded ? kWhite : sign},
                {c.centre, c.centre + c.arm, expanded ? kWhite : sign},
                {c.centre, c.centre - c.arm - 1, kWhite},
            });
            // The side and state keep the names distinct, such as tree-glyph-15-0.png.
            mfctest::SaveWhenAsked(
                target,
                (std::string("tree-glyph-") + std::to_string(c.side) + "-" + std::to_string(state) + ".png").c_str());
        }
    }
}

}
}
