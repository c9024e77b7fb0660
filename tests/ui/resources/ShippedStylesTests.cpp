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

class EnglishPack {
public:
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
    EnglishPack(const EnglishPack&) = delete;
    EnglishPack& operator=(const EnglishPack&) = delete;
    HMODULE Get() const { return m_module; }

    Bytes Style(const wchar_t* name) const
    {
        HRSRC found = FindResourceW(m_module, name, L"STYLE");
        if (found == nullptr)
            return {};
        const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(m_module, found)));
        return bytes == nullptr ? Bytes{} : Bytes(bytes, bytes + SizeofResource(m_module, found));
    }

private:
    HMODULE m_module;
};

constexpr int kStateCount = 6;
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
        const int left = state * (kButtonWidth + kButtonGap);
        renderer.DrawState(&target.dc, CRect(left, 0, left + kButtonWidth, kButtonHeight), static_cast<UINT>(state),
                           true, true, true, true);
        std::vector<COLORREF>& pixels = states.emplace_back();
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
    const mfctest::CurrentResourceModule current(pack.Get());
    const SkinnedParameterSet surface{{WORD{0}, RGB(240, 240, 240)}};
    for (const wchar_t* name : {L"BUTTON_METRO_BLUE", L"BUTTON_METRO_BW", L"BUTTON_METRO_ORANGE"}) {
        for (const SkinnedParameterSet& parameters : {SkinnedParameterSet{}, surface}) {
            SCOPED_TRACE(testing::Message() << std::string(name, name + std::wcslen(name)) << " with "
                                            << parameters.size() << " parameters");
            CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name, parameters);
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
                EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) { return c != mfctest::kWhite; }),
                          kButtonWidth * kButtonHeight / 2);
                for (int other = 0; other < state; ++other) {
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
    return {styletest::StyleResource(L"BUTTON_METRO_BLUE", std::move(style)),
            styletest::StyleResource(L"SET_COLORS_BUTTON_METRO_BLUE", std::move(colors)),
            styletest::StyleResource(L"DRAW_BUTTON_METRO", std::move(drawing))};
}

bool LoadsFrom(std::vector<platform::PackResource> resources)
{
    const styletest::CurrentModule module(std::move(resources));
    CSkinnedControlRenderer renderer;
    return renderer.Load(L"BUTTON_METRO_BLUE", false) != FALSE;
}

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
    ASSERT_FALSE(style.empty());
    ASSERT_FALSE(colors.empty());
    ASSERT_FALSE(drawing.empty());
    ASSERT_TRUE(LoadsFrom(ButtonResources(style, colors, drawing)));

    for (std::size_t length = 0; length < style.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "style cut to " << length);
        const bool loaded = LoadsFrom(ButtonResources(Cut(style, length), colors, drawing));
        if (length <= 22) {
            EXPECT_FALSE(loaded);
        }
    }
    for (std::size_t length = 0; length < std::max(colors.size(), drawing.size()); ++length) {
        SCOPED_TRACE(testing::Message() << "sub-programs cut to " << length);
        static_cast<void>(LoadsFrom(ButtonResources(style, Cut(colors, length), Cut(drawing, length))));
    }
    // Random changes of one to four bytes anywhere in the three, from a fixed seed.
    std::mt19937 random(20261219);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "changed copy " << round);
        Bytes changed[3] = {style, colors, drawing};
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            Bytes& target = changed[random() % 3];
            target[random() % target.size()] = static_cast<std::uint8_t>(random());
        }
        static_cast<void>(LoadsFrom(ButtonResources(changed[0], changed[1], changed[2])));
    }
}

}
