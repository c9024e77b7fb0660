// The filter page over real image views: each new slider position asks the active view for its
// filter, to the view's scope; a double click asks for none; the slider and the three labels
// follow the view's processing description when the active view or a view's filter changes, and
// a palette image or no view leaves nothing to use. The panel makes the page under FILTER.
#include "tests/toolspanel/pages/FilterTabScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/controls/TrackbarMessages.h"
#include "tests/WindowScreenshot.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace filter_tab_tests {

using filtertest::AskedFilter;
using filtertest::Enabled;
using filtertest::FilterTabScene;
using filtertest::FilterView;
using P = CToolsFilterTab;

constexpr std::uint32_t kSoften = 8;
constexpr std::uint32_t kSharpen = 16;

class FilterTab : public FilterTabScene {};

TEST(FilterSetting, PositionsAndFiltersMapOntoEachOther)
{
    struct Case {
        int position;
        FilterSetting setting;
    };
    const Case cases[] = {
        {-1, {kSoften, 0}},  {1, {kSharpen, 0}}, {-10, {kSoften, 9}},
        {10, {kSharpen, 9}}, {0, {0, 0}},        {-4, {kSoften, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(FilterSettingAt(c.position), c.setting);
        EXPECT_EQ(FilterPositionOf(c.setting.kind, c.setting.level), c.position);
    }
    // A description with both filter bits or none gives its level as it stands.
    EXPECT_EQ(FilterPositionOf(kSoften | kSharpen, 3), 3);
    EXPECT_EQ(FilterPositionOf(0, 2), 2);
}

TEST_F(FilterTab, TheSliderRunsOverTheKernelTablesWithAThumbNearlyAsHighAsItself)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(Slider().GetRangeMin(), -10);
    EXPECT_EQ(Slider().GetRangeMax(), 10);
    EXPECT_NE(Slider().GetStyle() & TBS_FIXEDLENGTH, 0u);
    CRect client;
    Slider().GetClientRect(&client);
    EXPECT_EQ(Slider().GetThumbLength(), static_cast<int>(client.Height() * 0.9));
    EXPECT_EQ(m_page->GetName(), "Filter");
}

TEST_F(FilterTab, EachNewPositionAsksTheActiveViewForItsFilterToItsScope)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    m_page->UpdateFromView();
    ASSERT_EQ(Slider().GetPos(), 0);

    for (const int position : {-1, 1, -10, -10})
        ScrollTo(position);
    // The repeated position asks for nothing.
    EXPECT_EQ(shown->view.asked,
              (std::vector<AskedFilter>{{kSoften, 0, true}, {kSharpen, 0, true}, {kSoften, 9, true}}));
    EXPECT_EQ(m_page->GetFilterPosition(), -10);
    // Neither the scope nor a segment took it: the view has it.
    EXPECT_EQ(shown->Filter(), (std::pair<std::uint32_t, std::int32_t>{kSoften, 9}));
}

// The view announces no change it is not its pane's selected view for, nor do its scope and
// segment: the page shows what it applied when it applied it.
TEST_F(FilterTab, TheLabelsShowTheAppliedFilterWithoutANotification)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    ASSERT_FALSE(shown->view.IsSelectedInPane());
    Activate(shown);
    ASSERT_TRUE(MakePage());
    m_page->UpdateFromView();
    ASSERT_EQ(EnabledStates(), (Enabled{false, true, false, true}));
    const struct {
        int position;
        Enabled enabled;
    } cases[] = {
        {-4, {true, false, false, true}},
        {3, {false, false, true, true}},
        {0, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ScrollTo(c.position);
        EXPECT_EQ(EnabledStates(), c.enabled);
        EXPECT_EQ(Slider().GetPos(), c.position);
    }
}

TEST_F(FilterTab, TheSliderAndTheLabelsFollowTheViewsFilterAfterItsNotification)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    m_page->UpdateFromView();
    struct Case {
        const char* what;
        std::uint32_t kind;
        std::int32_t level;
        int position;
        Enabled enabled;
    };
    const Case cases[] = {
        {"soften level 2", kSoften, 2, -3, {true, false, false, true}},
        {"sharpen level 9", kSharpen, 9, 10, {false, false, true, true}},
        {"no filter", 0, 0, 0, {false, true, false, true}},
        {"sharpen level 0", kSharpen, 0, 1, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view's own description changes; the page learns of it by the notification alone.
        shown->view.SetProcessingFlags(c.kind, c.level, false);
        NotificationManagerHolder::Get().Send(NotificationCode::ViewFilterChanged);
        EXPECT_EQ(Slider().GetPos(), c.position);
        EXPECT_EQ(m_page->GetFilterPosition(), c.position);
        EXPECT_EQ(EnabledStates(), c.enabled);
    }
    shown->view.asked.clear();
    // Read back, the position is the applied one: the same scroll asks for nothing.
    ScrollTo(1);
    EXPECT_TRUE(shown->view.asked.empty());
}

TEST_F(FilterTab, ADoubleClickOnTheSliderTakesTheViewBackToTheUnfilteredImage)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    m_page->UpdateFromView();
    ScrollTo(-4);
    ASSERT_EQ(shown->Filter(), (std::pair<std::uint32_t, std::int32_t>{kSoften, 3}));
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "filter-page-softened.png");
    shown->view.asked.clear();

    // Two clicks on the middle of the thumb, as a user makes them: the first takes the thumb
    // without moving it, the second is the double click.
    CRect thumb;
    Slider().GetThumbRect(&thumb);
    CPoint middle = thumb.CenterPoint();
    Slider().ClientToScreen(&middle);
    qvtest::ClickOnScreen(middle);
    qvtest::ClickOnScreen(middle);

    EXPECT_EQ(shown->view.asked, (std::vector<AskedFilter>{{0, 0, true}}));
    EXPECT_EQ(shown->Filter(), (std::pair<std::uint32_t, std::int32_t>{0, 0}));
    EXPECT_EQ(Slider().GetPos(), 0);
    EXPECT_EQ(m_page->GetFilterPosition(), 0);
    EXPECT_EQ(EnabledStates(), (Enabled{false, true, false, true}));
}

TEST_F(FilterTab, APaletteImageOrNoViewLeavesTheSliderAndTheLabelsDisabled)
{
    FilterView* ct = ShowCtSmall();
    FilterView* palette = ShowPalette();
    ASSERT_TRUE(ct && palette);
    ASSERT_TRUE(palette->shown.image->GetFrameSource());
    struct Case {
        const char* what;
        FilterView* active;
        Enabled enabled;
    };
    const Case cases[] = {
        {"CT_small", ct, {false, true, false, true}},
        {"a PALETTE COLOR image", palette, {false, false, false, false}},
        {"no active view", nullptr, {false, false, false, false}},
        {"CT_small again", ct, {false, true, false, true}},
    };
    Activate(ct);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(c.active);
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        EXPECT_EQ(EnabledStates(), c.enabled);
    }
}

TEST_F(FilterTab, ThePanelMakesThePageUnderItsIdentifier)
{
    toolspanel::RegisterFilterTab();
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kFilterSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> made = maker(toolspanel::kFilterSubDialog);
    ASSERT_NE(dynamic_cast<CToolsFilterTab*>(made.get()), nullptr);
    EXPECT_EQ(made->GetIdentifier(), toolspanel::kFilterSubDialog);
    EXPECT_EQ(made->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_FILTER_TAB));
    toolspanel::UnregisterSubDialogMaker(toolspanel::kFilterSubDialog);
}

}
