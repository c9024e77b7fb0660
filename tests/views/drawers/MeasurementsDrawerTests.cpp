// The measurements drawer: which views it joins, that every paint hands the view and its DC to
// the measurement manager, and that hiding it lets the linked measurements and the value ratio
// go of the view before the flag changes, whether the drawer or the view's measurement switch
// hides it.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/MeasurementManager.h"
#include "settings/ViewKindSettings.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/workspace/AddressBridge.h"
#include "views/drawers/CMeasurementsDrawer.h"
#include "views/drawers/DrawerFactory.h"
#include "views/image/CExportedImageView.h"
#include "views/image/DPView.h"
#include "workspace/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drawertest {
namespace {

// What the measurements were told, in order, with whether the drawer showed at that moment.
struct Told {
    // Kept as a plain address for identity checks only.
    std::string what;
    const void* view = nullptr;
    bool drawerVisible = false;
};
std::vector<Told> g_told;
// The drawer whose flag Record reads. While it is null, every record says "not visible", so a test
// that checks the order must set it first.
const views::CDrawer* g_drawer = nullptr;

void Record(const char* what, const void* view)
{
    // The flag is read during the call, not afterwards. That is what lets a test tell a notice
    // given before the change from one given after it.
    g_told.push_back({what, view, g_drawer != nullptr && g_drawer->IsVisible()});
}

class LinkedMeasurements final : public workspacetest::RecordingMeasurements {
public:
    void ForEachLinkedMeasurement(CBaseView* view) override { Record("linked", view); }
};

class ValueRatio final : public workspace::MeasurementStandIn {
public:
    // The cast goes back to the CBaseView part, the same kind of address the "linked" record
    // holds. With several base classes the ISegmentView part may lie at another address, and as a
    // void pointer it would then not compare equal to the view.
    void ShowValueRatioOnView(ISegmentView& view) override { Record("value ratio", static_cast<CBaseView*>(&view)); }
};

// Only its address is used, as a recognisable manager pointer. No CMeasurementManager lies behind
// it, so nothing may call through that pointer.
int g_managerToken = 0;

class PaintingManager final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override
    {
        return reinterpret_cast<CMeasurementManager*>(&g_managerToken);
    }
    void DrawForView(CMeasurementManager& manager, IFrameView& view, CDC& dc) override
    {
        EXPECT_EQ(&manager, reinterpret_cast<CMeasurementManager*>(&g_managerToken));
        // One entry for each call, without merging repeats, so the size of the list is the number
        // of paints.
        painted.emplace_back(&view, &dc);
    }
    std::vector<std::pair<IFrameView*, CDC*>> painted;
};

// Reports a type code fixed at construction, so that a test can offer the drawer any kind of view
// without building the real class.
class TypedView final : public viewstest::BaseViewStandIn {
public:
    explicit TypedView(std::uint32_t type) : m_type(type) {}
    std::uint32_t GetViewType() override { return m_type; }

private:
    std::uint32_t m_type;
};

// The program state with the recording measurements, the value ratio and the manager's answers.
class MeasurementsDrawerScene : public ::testing::Test {
protected:
    MeasurementsDrawerScene()
    {
        g_told.clear();
        g_drawer = nullptr;
        // The maker is registered before the program state is destroyed and made anew, so that the
        // measurements of the new state come from it and not from an earlier test.
        state::MemberMaker<state::Measurements>::Register([] { return std::make_unique<LinkedMeasurements>(); });
        Global_C::Destroy();
        Global_C::Instance();
        m_valueRatio.emplace(workspace::OverrideMeasurementServices(valueRatio));
        m_manager.emplace(OverrideMeasurementManagerServices(manager));
        m_screen = qvtest::UseHeadlessScreen();
    }
    ~MeasurementsDrawerScene() override
    {
        // Cleared before the views go: a drawer of the test's body no longer exists here, and
        // Record would read through the stale pointer if closing a view reported anything.
        g_drawer = nullptr;
        // The views go while the service overrides and the program state still stand; those are
        // then undone in the reverse order of their setup.
        m_views.clear();
        m_manager.reset();
        m_valueRatio.reset();
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // A view of the type code, with its window unless told.
    TypedView& MakeView(std::uint32_t type, bool window = true)
    {
        // Held by pointer, so that a reference returned earlier stays valid when the vector grows.
        m_views.push_back(std::make_unique<TypedView>(type));
        TypedView& view = *m_views.back();
        if (window) {
            EXPECT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
        }
        return view;
    }

    ValueRatio valueRatio;
    PaintingManager manager;

private:
    std::optional<app::ServiceOverride<workspace::MeasurementServices>> m_valueRatio;
    std::optional<app::ServiceOverride<MeasurementManagerServices>> m_manager;
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    std::vector<std::unique_ptr<TypedView>> m_views;
};

TEST_F(MeasurementsDrawerScene, OnlyViewsThatShowMeasurementsTakeTheDrawer)
{
    struct Case {
        std::uint32_t type;
        bool window;
        bool attaches;
    };
    // The low two bits alone do not decide: 0x3 and 0x203 have both set and are refused, while 0xb
    // and 0x13 have them too and are taken. The 0xb code appears with and without a window, so
    // only the window differs there.
    const Case cases[] = {
        {0x5, true, false},    // 3D
        {0x203, true, false},  // reprojection
        {0x401, true, false},  // quantitative analysis
        {0x2001, true, false}, // waveform
        {0x3, true, false},    // a bitmap view of no image class
        {0xb, false, false},   // an image view without its window
        {0xb, true, true},     {0x2b, true, true}, {0x10b, true, true}, {0x4b, true, true},
        {0x13, true, true},    {0x93, true, true}, {0x803, true, true}, {0x1003, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "type 0x" << c.type << " window " << c.window);
        TypedView& view = MakeView(c.type, c.window);
        views::CMeasurementsDrawer drawer;
        EXPECT_EQ(drawer.Attach(&view), c.attaches);
        // A refused Attach must also leave the drawer without a view, not just return false.
        EXPECT_EQ(drawer.GetView(), c.attaches ? &view : nullptr);
        EXPECT_EQ(drawer.GetDrawerClass(), views::DrawerClass::Measurements);
        EXPECT_EQ(drawer.GetTypeName(), L"MeasurementDrawer");
    }
}

TEST_F(MeasurementsDrawerScene, EveryPaintHandsTheViewAndItsDcToTheManagerOnceWhileShown)
{
    TypedView& view = MakeView(0xb);
    views::CMeasurementsDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&view));
    ASSERT_TRUE(drawer.IsVisible());
    PixelTarget target(8, 8);
    drawer.Draw(&target.dc);
    drawer.Draw(&target.dc);
    ASSERT_EQ(manager.painted.size(), 2u);
    for (const auto& [painted, dc] : manager.painted) {
        EXPECT_EQ(painted, static_cast<IFrameView*>(&view));
        EXPECT_EQ(dc, &target.dc);
    }
    drawer.SetVisible(false);
    drawer.Draw(&target.dc);
    // Still the two paints from before: the hidden drawer did not reach the manager. Showing it
    // again brings the third.
    EXPECT_EQ(manager.painted.size(), 2u);
    drawer.SetVisible(true);
    drawer.Draw(&target.dc);
    EXPECT_EQ(manager.painted.size(), 3u);
    EXPECT_TRUE(drawer.Detach());
}

TEST_F(MeasurementsDrawerScene, StartsHiddenWhenTheMeasurementsSettingIsOffAndThenPaintsNothing)
{
    TypedView& view = MakeView(0xb);
    // The setting outlives the test, so the old value is kept and put back right after Attach. The
    // check of the result waits until then, because a failing ASSERT returns at once and would
    // leave the setting off for later tests.
    const bool previous = Settings::GetMeasurementsVisibile(view.GetFrame(), Settings::TouchMode::OwnKeys);
    Settings::SetMeasurementsVisibile(false, view.GetFrame(), Settings::TouchMode::OwnKeys);
    views::CMeasurementsDrawer drawer;
    const bool attached = drawer.Attach(&view);
    Settings::SetMeasurementsVisibile(previous, view.GetFrame(), Settings::TouchMode::OwnKeys);
    ASSERT_TRUE(attached);
    // The setting is on or off as before by now, so the flag was settled during Attach and does
    // not follow later changes.
    EXPECT_FALSE(drawer.IsVisible());
    PixelTarget target(8, 8);
    drawer.Draw(&target.dc);
    EXPECT_TRUE(manager.painted.empty());
    // Starting hidden is not hiding: nobody was told to let go of the view.
    EXPECT_TRUE(g_told.empty());
    EXPECT_TRUE(drawer.Detach());
}

TEST_F(MeasurementsDrawerScene, HidingTellsTheMeasurementsAndTheValueRatioFirstAndShowingTellsNobody)
{
    TypedView& view = MakeView(0x13);
    views::CMeasurementsDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&view));
    // Set before hiding; without it Record would note false and the order check below would fail.
    g_drawer = &drawer;

    drawer.SetVisible(false);
    ASSERT_EQ(g_told.size(), 2u);
    EXPECT_EQ(g_told[0].what, "linked");
    EXPECT_EQ(g_told[1].what, "value ratio");
    for (const Told& told : g_told) {
        EXPECT_EQ(told.view, &view) << told.what;
        // True here means the flag had not changed yet when this listener was called.
        EXPECT_TRUE(told.drawerVisible) << told.what << " heard after the flag changed";
    }
    EXPECT_FALSE(drawer.IsVisible());

    // Emptied so that anything recorded by showing the drawer would stand out.
    g_told.clear();
    drawer.SetVisible(true);
    EXPECT_TRUE(g_told.empty());
    EXPECT_TRUE(drawer.IsVisible());
    EXPECT_TRUE(drawer.Detach());
}

TEST_F(MeasurementsDrawerScene, TheViewsMeasurementSwitchReachesTheDrawer)
{
    TypedView& view = MakeView(0xb);
    auto made = views::MakeDrawerOfKind(views::DrawerKind::Measurements, view);
    ASSERT_NE(dynamic_cast<views::CMeasurementsDrawer*>(made.get()), nullptr);
    // Taken before the move, which leaves `made` empty. The view owns the drawer from then on, so
    // this pointer is good until RemoveAllDrawers.
    g_drawer = made.get();
    ASSERT_TRUE(view.AddDrawer(std::move(made)));

    view.ShowMeasurements(false);
    EXPECT_FALSE(g_drawer->IsVisible());
    ASSERT_EQ(g_told.size(), 2u);
    EXPECT_EQ(g_told[0].view, &view);
    view.ShowMeasurements(true);
    EXPECT_TRUE(g_drawer->IsVisible());
    // The count stays at the two notices from hiding; showing through the view adds none.
    EXPECT_EQ(g_told.size(), 2u);
    view.RemoveAllDrawers();
}

// A real image view of the views' own factory has the drawer, which paints its measurements.
class ImageViewMeasurements : public bridgetest::BridgeScene {
protected:
    ImageViewMeasurements() : m_manager(OverrideMeasurementManagerServices(manager)) {}
    // Declared before the override that takes it, since members are built in this order.
    PaintingManager manager;

private:
    app::ServiceOverride<MeasurementManagerServices> m_manager;
};

// Reaches the view's protected list. Naming the member through the derived class grants the
// access, and the resulting member pointer works on any CBaseView, so no DrawerList object is ever
// made.
class DrawerList : public CBaseView {
public:
    static const std::vector<std::unique_ptr<views::CDrawer>>& Of(CBaseView& view)
    {
        return view.*(&DrawerList::m_drawers);
    }
};

// The measurements drawer among the view's drawers; null when it has none.
views::CDrawer* MeasurementsDrawerOf(CBaseView& view)
{
    for (const auto& drawer : DrawerList::Of(view))
        if (dynamic_cast<views::CMeasurementsDrawer*>(drawer.get()) != nullptr)
            return drawer.get();
    return nullptr;
}

TEST_F(ImageViewMeasurements, APrintCellAndAnExportViewWithTheOptionKeepTheDrawer)
{
    DPView cell;
    ASSERT_TRUE(cell.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 128, 128}, &host->window, 1));
    EXPECT_NE(MeasurementsDrawerOf(cell), nullptr);
    // The window is closed while the cell is still a whole object, before its destructor runs at
    // the end of the scope.
    cell.DestroyWindow();

    CExportedImageView::Options options{};
    // Set before construction, because the view receives its options through the constructor.
    options[CExportedImageView::kMeasurementsOption] = 1;
    CExportedImageView exported(options);
    ASSERT_TRUE(exported.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 128, 128}, &host->window, 2));
    EXPECT_NE(MeasurementsDrawerOf(exported), nullptr);
    exported.DestroyWindow();
}

TEST_F(ImageViewMeasurements, TheImageViewMakesTheDrawerAndItPaintsThatView)
{
    CMultipleViewPane* pane = MakePane();
    ASSERT_NE(pane, nullptr);
    CImageView* view = ImageViewOfCell(*pane, 0);
    ASSERT_NE(view, nullptr);
    views::CDrawer* found = MeasurementsDrawerOf(*view);
    ASSERT_NE(found, nullptr);
    // The view's own paints go through it too; this one is the test's.
    manager.painted.clear();
    PixelTarget target(8, 8);
    found->Draw(&target.dc);
    // With the list just emptied, this one entry can only come from the Draw above.
    ASSERT_EQ(manager.painted.size(), 1u);
    EXPECT_EQ(manager.painted[0].first, static_cast<IFrameView*>(view));
}

}
}
