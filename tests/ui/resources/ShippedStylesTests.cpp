// The shipped control styles as the renderer finds them in the English pack, the resource module
// after start-up: each loads with its header's geometry and paints, and cut or changed copies of
// them load or fail without reading outside a resource.
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds the English pack open for one test and serves two uses: Get supplies the module that is
// made current for the renderer, and Style copies single resources out so that a test can cut or
// change them. The handle belongs to this object and is freed with it, so whatever relies on the
// module has to be destroyed earlier.
class EnglishPack {
public:
    // Loading as a data file gives access to the resources without running any code of the module.
    // A failed load leaves a null handle, so each test asserts on Get() before it goes on.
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
    // A copy would free the same handle a second time.
    EnglishPack(const EnglishPack&) = delete;
    EnglishPack& operator=(const EnglishPack&) = delete;
    HMODULE Get() const { return m_module; }

    // Returns a copy, so the bytes stay valid after the pack is freed and may be altered. A name
    // that is not found gives an empty result, which the caller has to check.
    Bytes Style(const wchar_t* name) const
    {
        HRSRC found = FindResourceW(m_module, name, L"STYLE");
        if (found == nullptr)
            return {};
        // The locked pointer leads into the loaded module and needs no unlocking; it is valid
        // until FreeLibrary.
        const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(m_module, found)));
        return bytes == nullptr ? Bytes{} : Bytes(bytes, bytes + SizeofResource(m_module, found));
    }

private:
    HMODULE m_module;
};

constexpr int kStateCount = 6;
// Much wider than the style's own 5 pixels, so the states are compared as stretched buttons, while
// the height of 23 matches the style.
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 4;

// Every state drawn as a 40 x 23 button, side by side on a white surface (saved as `shot` when
// asked); for each, the colours of its pixels, so that states can be told apart.
std::vector<std::vector<COLORREF>> DrawnStates(CSkinnedControlRenderer& renderer, const std::string& shot)
{
    mfctest::SurfaceDC target(kStateCount * (kButtonWidth + kButtonGap), kButtonHeight);
    std::vector<std::vector<COLORREF>> states;
    for (int state = 0; state < kStateCount; ++state) {
        // Each state has a slot of 40 + 4 pixels, so state 3 starts at x = 132.
        const int left = state * (kButtonWidth + kButtonGap);
        renderer.DrawState(&target.dc, CRect(left, 0, left + kButtonWidth, kButtonHeight), static_cast<UINT>(state),
                           true, true, true, true);
        // The reference holds until the next emplace_back, which comes in the next round of the
        // loop.
        std::vector<COLORREF>& pixels = states.emplace_back();
        // Row by row, 40 * 23 = 920 pixels per state, in the same order for each state so that
        // whole vectors can be compared.
        for (int y = 0; y < kButtonHeight; ++y)
            for (int x = 0; x < kButtonWidth; ++x)
                pixels.push_back(target.surface.At(left + x, y));
    }
    mfctest::SaveWhenAsked(target, shot.c_str());
    return states;
}

TEST(ShippedStyles, TheMetroButtonsLoadFromTheEnglishPackAndPaint)
{
    const EnglishPack pack;
    ASSERT_NE(pack.Get(), nullptr);
    // Declared after the pack and therefore destroyed before it, so the pack is still loaded when
    // this object goes away.
    const mfctest::CurrentResourceModule current(pack.Get());
    // A single parameter: key 0 set to a light grey.
    const SkinnedParameterSet surface{{WORD{0}, RGB(240, 240, 240)}};
    for (const wchar_t* name : {L"BUTTON_METRO_BLUE", L"BUTTON_METRO_BW", L"BUTTON_METRO_ORANGE"}) {
        // Both passes matter: with an empty set the style falls back on its own values, and with
        // the surface colour all the states must differ.
        for (const SkinnedParameterSet& parameters : {SkinnedParameterSet{}, surface}) {
            SCOPED_TRACE(testing::Message() << std::string(name, name + std::wcslen(name)) << " with "
                                            << parameters.size() << " parameters");
            CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name, parameters);
            // The pointer is used below without further checks, so a null has to end the test
            // here.
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->GetImageCount(), 6u);
            EXPECT_EQ(renderer->GetImageSize(), CSize(5, 23));
            const CSkinnedControlRenderer::StyleHeader& header = renderer->Header();
            EXPECT_EQ(header.left, 2);
            EXPECT_EQ(header.top, 2);
            EXPECT_EQ(header.right, 2);
            EXPECT_EQ(header.bottom, 2);
            // Each state paints the button, and no two states look the same; without the surface
            // colour the normal and the disabled face both darken to black.
            const std::vector<std::vector<COLORREF>> states = DrawnStates(
                *renderer, std::string(name, name + std::wcslen(name)) + "-" + std::to_string(parameters.size()) + ".png");
            for (int state = 0; state < kStateCount; ++state) {
                SCOPED_TRACE(testing::Message() << "state " << state);
                const std::vector<COLORREF>& pixels = states[static_cast<std::size_t>(state)];
                // More than half of the button, over 460 of its 920 pixels, must differ from the
                // white it was drawn on.
                EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) { return c != mfctest::kWhite; }),
                          kButtonWidth * kButtonHeight / 2);
                // Looking back at earlier states compares each pair once, 15 pairs for six states.
                for (int other = 0; other < state; ++other) {
                    // Skips one pair, state 3 against state 0, and that only when no parameters
                    // were given.
                    if (!parameters.empty() || other != 0 || state != 3) {
                        EXPECT_NE(pixels, states[static_cast<std::size_t>(other)]) << "the same as state " << other;
                    }
                }
            }
        }
    }
}

// The shipped button's three resources with some of them replaced.
std::vector<platform::PackResource> ButtonResources(Bytes style, Bytes colors, Bytes drawing)
{
    // The resource names must stay those that the style and its two calls use, whatever bytes are
    // put under them.
    return {styletest::StyleResource(L"BUTTON_METRO_BLUE", std::move(style)),
            styletest::StyleResource(L"SET_COLORS_BUTTON_METRO_BLUE", std::move(colors)),
            styletest::StyleResource(L"DRAW_BUTTON_METRO", std::move(drawing))};
}

// Builds a module and a renderer of its own for each attempt, so no result of an earlier copy is
// reused. The renderer is declared last and so is destroyed before the module it loaded from.
bool LoadsFrom(std::vector<platform::PackResource> resources)
{
    const styletest::CurrentModule module(std::move(resources));
    CSkinnedControlRenderer renderer;
    return renderer.Load(L"BUTTON_METRO_BLUE", false) != FALSE;
}

// A length beyond the end gives the whole resource. The loop over both sub-programs needs this,
// since it runs to the longer of the two.
Bytes Cut(const Bytes& bytes, std::size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
}

TEST(ShippedStyles, CutAndChangedCopiesOfTheMetroButtonLoadOrFail)
{
    const EnglishPack pack;
    ASSERT_NE(pack.Get(), nullptr);
    const Bytes style = pack.Style(L"BUTTON_METRO_BLUE");
    const Bytes colors = pack.Style(L"SET_COLORS_BUTTON_METRO_BLUE");
    const Bytes drawing = pack.Style(L"DRAW_BUTTON_METRO");
    // An empty resource would leave the cutting loops with nothing to do and make the random index
    // below divide by zero.
    ASSERT_FALSE(style.empty());
    ASSERT_FALSE(colors.empty());
    ASSERT_FALSE(drawing.empty());
    // The unchanged copies must load first; otherwise a failure further down would say nothing
    // about the cut.
    ASSERT_TRUE(LoadsFrom(ButtonResources(style, colors, drawing)));

    for (std::size_t length = 0; length < style.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "style cut to " << length);
        const bool loaded = LoadsFrom(ButtonResources(Cut(style, length), colors, drawing));
        // The header fills 22 bytes, so a cut to 22 or less leaves no program and must be refused.
        // Longer cuts may load or fail, since the program has at least begun.
        if (length <= 22) {
            EXPECT_FALSE(loaded);
        }
    }
    for (std::size_t length = 0; length < std::max(colors.size(), drawing.size()); ++length) {
        SCOPED_TRACE(testing::Message() << "sub-programs cut to " << length);
        // Either result is accepted, so it is dropped. What counts is that the attempt returns,
        // for every length and with both sub-programs cut at the same place.
        static_cast<void>(LoadsFrom(ButtonResources(style, Cut(colors, length), Cut(drawing, length))));
    }
    // Random changes of one to four bytes anywhere in the three, from a fixed seed.
    std::mt19937 random(20261219);
    // The sequence of mt19937 is fixed by the standard, and plain remainders are used instead of
    // library distributions, whose results may differ. The round number in a trace therefore
    // identifies the same copy everywhere.
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "changed copy " << round);
        // Fresh copies in each round keep the changes from piling up, so a copy differs from the
        // shipped bytes in at most four places.
        Bytes changed[3] = {style, colors, drawing};
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            Bytes& target = changed[random() % 3];
            // The new value may equal the old one, and a later change may hit the same byte, so a
            // copy can come out unchanged. That is one reason why no result is asserted.
            target[random() % target.size()] = static_cast<std::uint8_t>(random());
        }
        static_cast<void>(LoadsFrom(ButtonResources(changed[0], changed[1], changed[2])));
    }
}

// The skinned tree's styles: the item backgrounds mark items as the list's do, and each expand
// glyph is a box with a plus while collapsed and a minus while expanded, in the accent while hot,
// centred in its square.

constexpr COLORREF kOutline = RGB(166, 166, 166);
constexpr COLORREF kSign = RGB(89, 89, 89);
constexpr COLORREF kAccent = RGB(28, 151, 234);

// The pixels of `state` drawn at `width` x `height` on white.
std::vector<COLORREF> Drawn(CSkinnedControlRenderer& renderer, UINT state, int width, int height)
{
    // The target is exactly the size of the drawing, so the vector holds the whole picture, row by
    // row, and two drawings of equal size compare directly.
    mfctest::SurfaceDC target(width, height);
    renderer.DrawState(&target.dc, CRect(0, 0, width, height), state, true, true, true, true);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(target.surface.At(x, y));
    return pixels;
}

TEST(ShippedTreeStyles, ItemBackgroundsMarkItemsAsTheListDoes)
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
        // The trace shows the length of the name, 26 or 29, which is enough to tell the two cases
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
            // At 30 x 12 the 5 x 5 image is stretched both ways, so the comparison covers the
            // enlarged picture that an item shows, pixel for pixel.
            EXPECT_EQ(Drawn(tree, state, 30, 12), Drawn(list, state, 30, 12));
        }
    }
}

TEST(ShippedTreeStyles, GlyphsAreABoxWithAPlusOrMinus)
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
        // The box's last pixel, mirrored from its first. For side 15 that is 15 - 1 - 3 = 11, so
        // the box spans 3 to 11 around the centre 7.
        const int far = c.side - 1 - c.box;
        for (UINT state = 0; state < 4; ++state) {
            SCOPED_TRACE(state);
            // The lowest bit of the state means hot and the upper two states mean expanded: 0
            // collapsed, 1 collapsed and hot, 2 expanded, 3 expanded and hot.
            const bool hot = (state & 1) != 0;
            const bool expanded = state >= 2;
            mfctest::SurfaceDC target(c.side, c.side);
            // Drawn at its own size, so the probe coordinates are those of the image without any
            // stretching.
            glyph.Draw(&target.dc, CRect(0, 0, c.side, c.side), state);
            const COLORREF outline = hot ? kAccent : kOutline;
            const COLORREF sign = hot ? kAccent : kSign;
            // For side 15 the horizontal bar runs from 5 to 9, with a white pixel at 4 between it
            // and the box edge at 3. The ends of the vertical bar, at y 5 and 9, carry the sign's
            // colour while collapsed and are white while expanded, which tells plus from minus.
            target.ExpectProbes({
                {0, 0, mfctest::kWhite},
                {c.box - 1, c.centre, mfctest::kWhite},
                {c.box, c.box, outline},
                {far, far, outline},
                {c.box, c.centre, outline},
                {far + 1, c.centre, mfctest::kWhite},
                {c.box + 1, c.box + 1, mfctest::kWhite},
                {c.centre, c.centre, sign},
                {c.centre - c.arm, c.centre, sign},
                {c.centre + c.arm, c.centre, sign},
                {c.centre - c.arm - 1, c.centre, mfctest::kWhite},
                {c.centre, c.centre - c.arm, expanded ? mfctest::kWhite : sign},
                {c.centre, c.centre + c.arm, expanded ? mfctest::kWhite : sign},
                {c.centre, c.centre - c.arm - 1, mfctest::kWhite},
            });
            mfctest::SaveWhenAsked(
                target,
                (std::string("tree-glyph-") + std::to_string(c.side) + "-" + std::to_string(state) + ".png").c_str());
        }
    }
}
}
