// The frames a pane draws around its cells, probed pixel by pixel on a white surface: two-pixel
// frames with the default settings, the state colours that win over the selected one, the
// section style of an embedded area's inner working area, the pinned frame of a grid of one
// cell, and the spacing bands; a framed 2 x 2 pane saved as a PNG for a look at it.
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/areapaint/AreaPaintScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using areapainttest::MarkedView;
using areapainttest::PaneScene;
using areapainttest::StandardSectionView;
using gditest::kBlack;
using gditest::kWhite;

constexpr COLORREF kNormalGrey = RGB(150, 150, 150);
constexpr COLORREF kSelectedGreen = RGB(0, 255, 0);
constexpr COLORREF kPinnedRed = RGB(150, 0, 0);
constexpr COLORREF kQaColour = RGB(255, 128, 128);
constexpr COLORREF kCropColour = RGB(0, 128, 255);
constexpr COLORREF kSectionBlue = RGB(0, 0, 255);

std::string BoxOf(const CWnd& window)
{
    RECT r{};
    window.GetWindowRect(&r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(PaneFrames, DefaultSettingsGiveTwoPixelFramesWithTheViewsInside)
{
    // A 2 x 2 grid of 200 x 100: cells of 100 x 50, cell 0 selected.
    PaneScene scene(200, 100);
    ASSERT_TRUE(scene.created);
    CMultipleViewPane& pane = *scene.pane;
    ASSERT_TRUE(pane.BuildGrid(2, 2, CMultipleViewPane::REGULAR));
    ASSERT_TRUE(pane.SelectView(0));
    const auto surface = scene.PaintFrame();
    const gditest::Probe probes[] = {
        {0, 20, kBlack},          {1, 20, kSelectedGreen}, {2, 20, kWhite},        {97, 20, kWhite},
        {98, 20, kSelectedGreen}, {99, 20, kBlack},        {100, 20, kBlack},      {101, 20, kNormalGrey},
        {102, 20, kWhite},        {198, 20, kNormalGrey},  {199, 20, kBlack},      {50, 49, kBlack},
        {50, 48, kSelectedGreen}, {150, 50, kBlack},       {150, 51, kNormalGrey}, {150, 98, kNormalGrey},
        {150, 99, kBlack},        {150, 75, kWhite},
    };
    for (const gditest::Probe& probe : probes)
        EXPECT_EQ(surface->At(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
    // The views lie 2 pixels inside their cells.
    EXPECT_EQ(BoxOf(*pane.GetView(0)->GetWnd()), "2,2,98,48");
    EXPECT_EQ(BoxOf(*pane.GetView(3)->GetWnd()), "102,52,198,98");

    scene.Repaint();
    EXPECT_EQ(scene.ScreenAt(1, 20), kSelectedGreen);
    EXPECT_EQ(scene.ScreenAt(101, 20), kNormalGrey);
    scene.SavePicture("areapaint-framed-2x2-pane.png");
}

TEST(PaneFrames, TheMarksAndThePinnedStateChooseTheFrameColour)
{
    struct MarkCase {
        const char* what;
        bool qa, section, crop;
        PinState pinState;
        std::int32_t columns;
        bool selected;
        COLORREF inner;
    };
    const MarkCase cases[] = {
        {"a selected quantitative-analysis view", true, false, false, PinState::NotPinned, 2, true, kQaColour},
        {"a section view", false, true, false, PinState::NotPinned, 2, false, kSectionBlue},
        {"a selected 3D crop view", false, false, true, PinState::NotPinned, 2, true, kCropColour},
        {"pinned by the user", false, false, false, PinState::ByUser, 1, false, kPinnedRed},
        {"pinned by another view in a grid of two", false, false, false, PinState::ByOtherView, 2, false, kPinnedRed},
        {"pinned by another view in a grid of one", false, false, false, PinState::ByOtherView, 1, false, kNormalGrey},
        {"selected and pinned", false, false, false, PinState::ByUser, 2, true, kSelectedGreen},
    };
    for (const MarkCase& test : cases) {
        SCOPED_TRACE(test.what);
        PaneScene scene(200, 100);
        ASSERT_TRUE(scene.created);
        CMultipleViewPane& pane = *scene.pane;
        ASSERT_TRUE(pane.BuildGrid(test.columns, 1, CMultipleViewPane::REGULAR));
        MarkedView* view = scene.PutView<MarkedView>(0);
        ASSERT_NE(view, nullptr);
        view->qa = test.qa;
        view->section = test.section;
        view->crop = test.crop;
        view->pinState = test.pinState;
        ASSERT_TRUE(pane.SelectView(test.selected ? 0 : -1));
        const auto surface = scene.PaintFrame();
        EXPECT_EQ(surface->At(0, 50), kBlack);
        EXPECT_EQ(surface->At(1, 50), test.inner);
        EXPECT_EQ(surface->At(2, 50), kWhite);
    }
}

TEST(PaneFrames, ASectionViewOfAnInnerWorkingAreaIsFramedInTheSectionsOwnStyleOrNotAtAll)
{
    PaneScene scene(200, 100);
    ASSERT_TRUE(scene.created);
    CMultipleViewPane& pane = *scene.pane;
    ASSERT_TRUE(pane.BuildGrid(2, 1, CMultipleViewPane::REGULAR));
    StandardSectionView* section = scene.PutView<StandardSectionView>(0);
    ASSERT_NE(section, nullptr);
    CWorkingAreaWnd inner(1, 0);
    inner.SetHostMode(2);
    pane.SetWorkingArea(&inner);

    // Marked as a section view: no frame at all, while its neighbour keeps its own.
    auto surface = scene.PaintFrame();
    EXPECT_EQ(surface->At(0, 50), kWhite);
    EXPECT_EQ(surface->At(1, 50), kWhite);
    EXPECT_EQ(surface->At(101, 50), kNormalGrey);

    // Unmarked and selected: the section's style, here the default section colour of width 1.
    section->section = false;
    ASSERT_TRUE(pane.SelectView(0));
    surface = scene.PaintFrame();
    EXPECT_EQ(surface->At(0, 50), kBlack);
    EXPECT_EQ(surface->At(1, 50), kSectionBlue);

    // The same view in an ordinary working area is framed as selected.
    inner.SetHostMode(0);
    surface = scene.PaintFrame();
    EXPECT_EQ(surface->At(1, 50), kSelectedGreen);
    pane.SetWorkingArea(nullptr);
}

TEST(PaneFrames, SpacingBandsAndWiderStateRingsFollowTheSettings)
{
    const workspacetest::PaneIntSettingScope spacing(L"WindowFrameSpaceWidth", 2);
    const workspacetest::PaneIntSettingScope selectedWidth(L"SelectedWindowFrameWidth", 3);
    const areapainttest::ColourSettingScope spacingColour(L"WindowFrameSpaceColor", RGB(0, 0, 200));
    // 2 x 1 on 202 x 60 with a spacing of 2: cells (2, 2, 102, 60) and (102, 2, 202, 60);
    // frame width 3 (the selected width), the normal ring the innermost of the three.
    PaneScene scene(202, 60);
    ASSERT_TRUE(scene.created);
    CMultipleViewPane& pane = *scene.pane;
    ASSERT_TRUE(pane.BuildGrid(2, 1, CMultipleViewPane::REGULAR));
    ASSERT_TRUE(pane.SelectView(0));
    const auto surface = scene.PaintFrame();
    constexpr COLORREF kSpacing = RGB(0, 0, 200);
    const gditest::Probe probes[] = {
        {30, 0, kSpacing},        {30, 1, kSpacing},       {0, 30, kSpacing},   {1, 30, kSpacing},
        {2, 30, kSelectedGreen},  {4, 30, kSelectedGreen}, {5, 30, kWhite},     {97, 30, kSelectedGreen},
        {99, 30, kSelectedGreen}, {100, 30, kSpacing},     {101, 30, kSpacing}, {102, 30, kSpacing},
        {103, 30, kSpacing},      {104, 30, kNormalGrey},  {105, 30, kWhite},   {150, 58, kSpacing},
        {150, 57, kSpacing},      {150, 55, kNormalGrey},
    };
    for (const gditest::Probe& probe : probes)
        EXPECT_EQ(surface->At(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
}

}
