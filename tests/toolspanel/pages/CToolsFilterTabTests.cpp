// The filter page over real image views: each new slider position asks the active view for its
// filter, to the view's scope; a double click asks for none; the slider and the three labels
// follow the view's processing description when the active view or a view's filter changes, and
// a palette image (shown, or the image a section or curved reformation view filters) or no view
// leaves nothing to use. The panel makes the page under FILTER.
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
using toolspanel::FilterPositionOf;
using toolspanel::FilterSetting;
using toolspanel::FilterSettingAt;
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
    // The template's slider runs from 16 to 30 dialog units down; the 8-point shell font's base
    // unit of 13 pixels makes that rows 26 to 49, 23 pixels, and 0.9 x 23 = 20.7 is 20.
    CRect client;
    Slider().GetClientRect(&client);
    ASSERT_EQ(client.Height(), 23);
    EXPECT_EQ(Slider().GetThumbLength(), 20);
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

// The view announces its new filter as its pane's selected view: the labels follow a slider move
// by that alone, and the slider stays where the user put it.
TEST_F(FilterTab, TheLabelsFollowASliderMoveThroughTheViewsNotification)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->view.IsSelectedInPane());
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

// While the thumb is dragged, the page does not read the view back into the slider: a view that
// has not (yet) taken the filter leaves the thumb under the pointer.
TEST_F(FilterTab, AScrollLeavesTheThumbWhereTheUserPutsIt)
{
    FilterView* shown = ShowCtSmall();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    m_page->UpdateFromView();
    shown->view.takes = false;
    for (const int position : {2, 5}) {
        SCOPED_TRACE(position);
        Slider().SetPos(position);
        m_page->SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBTRACK, static_cast<WORD>(position)),
                            reinterpret_cast<LPARAM>(Slider().GetSafeHwnd()));
        EXPECT_EQ(Slider().GetPos(), position);
        EXPECT_EQ(m_page->GetFilterPosition(), position);
    }
    EXPECT_EQ(shown->view.asked, (std::vector<AskedFilter>{{kSharpen, 1, true}, {kSharpen, 4, true}}));
    EXPECT_EQ(EnabledStates(), (Enabled{false, true, false, true})) << "the view is still unfiltered";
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

    // Two clicks on the middle of the thumb, as a user makes them, 120 ms apart on the slider's
    // clock: the first takes the thumb without moving it, the second is the double click.
    CRect thumb;
    Slider().GetThumbRect(&thumb);
    CPoint middle = thumb.CenterPoint();
    Slider().ClientToScreen(&middle);
    s_now = 50'000;
    qvtest::ClickOnScreen(middle);
    s_now = 50'120;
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

// Which image decides goes by the view's kind: a section view's (0x13) and a CPR transversal
// view's (0x1003) first slice of its section, a curved reformation view's (0x803) image of its
// computation, never the image it shows; other kinds filter nothing.
TEST_F(FilterTab, TheImageTheViewKindFiltersDecides)
{
    FilterView* ct = ShowCtSmall();
    FilterView* palette = ShowPalette();
    ASSERT_TRUE(ct && palette);
    const framestest::FakeView::ImagePtr grey = ct->shown.image;
    const framestest::FakeView::ImagePtr indices = palette->shown.image;
    constexpr std::uint32_t kSection = 0x13;
    constexpr std::uint32_t kCprTransversal = 0x1003;
    constexpr std::uint32_t kCurvedReformation = 0x803;
    constexpr std::uint32_t k3D = 0x5;
    const Enabled usable{false, true, false, true};
    const Enabled unusable{false, false, false, false};
    struct Case {
        const char* what;
        std::uint32_t kind;
        framestest::FakeView::ImagePtr shown; // the view's current image
        framestest::FakeView::ImagePtr other; // its section's first slice or computed image
        Enabled enabled;
    };
    const Case cases[] = {
        {"a section view of a grey series", kSection, indices, grey, usable},
        {"a section view of a palette series", kSection, grey, indices, unusable},
        {"a section view without a section", kSection, grey, nullptr, unusable},
        {"a CPR transversal view of a grey series", kCprTransversal, indices, grey, usable},
        {"a CPR transversal view of a palette series", kCprTransversal, grey, indices, unusable},
        {"a curved reformation of a grey series", kCurvedReformation, indices, grey, usable},
        {"a curved reformation of a palette series", kCurvedReformation, grey, indices, unusable},
        {"a curved reformation without a computed image", kCurvedReformation, grey, nullptr, unusable},
        {"a 3D view", k3D, grey, grey, unusable},
    };
    Activate(ct);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        framestest::FakeView view;
        view.kind = c.kind;
        view.image = c.shown;
        if (c.kind == kCurvedReformation) {
            m_sections.reformations.insert(&view);
            m_reformations.images[&view] = c.other;
        } else {
            m_sections.sections.insert(&view);
            m_sections.firstSlices[&view] = c.other;
        }
        Activate(&view);
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        EXPECT_EQ(EnabledStates(), c.enabled);
        Activate(static_cast<IFrameView*>(nullptr));
        m_sections.sections.clear();
        m_sections.firstSlices.clear();
        m_sections.reformations.clear();
        m_reformations.images.clear();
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
