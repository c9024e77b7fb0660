// The panel's sub-dialogs as the registered makers give them: identifiers without a maker, or
// whose maker gives a sub-dialog under another identifier, left out, pages without one not made; the sub-dialogs of the shown page refreshed and receiving
// notifications while those of hidden pages are not; the idle pass for the visible cine pages.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using paneltest::P;

// Drives the registry of makers and a panel built from it. The first test asks the registry alone;
// the others register makers first, call MakePanel, and then read the result through Page,
// SubDialog and Strip. The registry is reached through free functions and outlives a panel, so a
// test that loops destroys the panel each round while its makers stay registered. The sub-dialogs
// made for the tests count their refreshes, view notifications and idle updates, and those counts
// run on through a test, so later expectations are totals and not differences.
class ToolsPanelSubDialogs : public paneltest::PanelScene {};

TEST(SubDialogMakers, OnlyIdentifiersThePanelMakesTakeAMaker)
{
    // A maker that gives a null pointer is enough here: registration is judged by the identifier
    // and by whether there is a maker at all, not by what it would make.
    const toolspanel::SubDialogMaker maker = [](int) { return std::unique_ptr<CToolsRollUpSubDialog>(); };
    struct Case {
        int identifier;
        bool taken;
    };
    const Case cases[] = {
        {0x10001, true},  {0x20000001, true}, {0x800002, true},                      // WL, CPR, CINE2
        {0, false},       {0x40003, false},   {0x400002, false}, {0x8000001, false}, // names without a page
        {0x10006, false}, {0x100001, false},  {-1, false},                           // outside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.identifier);
        EXPECT_EQ(toolspanel::RegisterSubDialogMaker(c.identifier, maker), c.taken);
        // A refused registration must leave nothing behind, so the lookup has to agree with the
        // returned value in both directions.
        EXPECT_EQ(static_cast<bool>(toolspanel::FindSubDialogMaker(c.identifier)), c.taken);
        // Runs for refused identifiers too, so removing one that was never registered has to be
        // harmless.
        toolspanel::UnregisterSubDialogMaker(c.identifier);
        EXPECT_FALSE(toolspanel::FindSubDialogMaker(c.identifier));
    }
    // 0x10001 was accepted in the loop above, so only the empty maker can be the reason for this
    // refusal.
    EXPECT_FALSE(toolspanel::RegisterSubDialogMaker(0x10001, toolspanel::SubDialogMaker{})) << "an empty maker";
}

TEST_F(ToolsPanelSubDialogs, IdentifiersWithoutAMakerAreLeftOutAndPagesWithoutOneAreNotMade)
{
    ASSERT_NO_FATAL_FAILURE(RegisterMakers({0x10001, 0x10005, 0x20002}));
    ASSERT_TRUE(MakePanel());

    for (const int page : {P::kMeasurementsPage, P::kSectionsPage, P::kFusionPage, P::kThreeDPage, P::kDsaPage,
                           P::kRoiPage, P::kAutoRoiPage, P::kAnalysesPage, P::kCprPage}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(m_panel->GetPage(page), nullptr);
        EXPECT_FALSE(Strip().HasTab(page));
    }
    // The page order holds Thumbnails, which needs no maker, while the list of tabbed pages below
    // lacks it: a page can exist without a tab.
    std::vector<int> order;
    Strip().GetPageOrder(order);
    EXPECT_EQ(order, (std::vector<int>{P::kThumbnailsPage, P::kToolsPage, P::kLayoutPage}));
    EXPECT_EQ(paneltest::TabbedPages(Strip()), (std::vector<int>{P::kToolsPage, P::kLayoutPage}));

    CToolsRollupCtrl* tools = Page(P::kToolsPage);
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->GetEntryCount(), 2);
    EXPECT_EQ(tools->GetSubDialog(0), SubDialog(0x10001));
    EXPECT_EQ(tools->GetSubDialog(1), SubDialog(0x10005));
    // Positions count only what was made. With 0x10002 to 0x10004 left out, 0x10005 moves up to 1;
    // with all five Tools makers it sits at 4.
    EXPECT_EQ(SubDialog(0x10005)->GetCreationIndex(), 1);
    EXPECT_EQ(m_panel->GetIndexInPage(*SubDialog(0x10005)), 1);
    EXPECT_EQ(m_panel->FindSubDialog(0x10002), nullptr);

    LONG count = 0;
    ASSERT_EQ(toolstest::ClientObjectOf(m_panel->GetSafeHwnd())->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 4) << "Tools, Layout, Thumbnails and the strip";
}

// A maker that gives a sub-dialog under another identifier than the one asked for: its
// sub-dialog is left out, as if the maker were missing, and the others stay.
TEST_F(ToolsPanelSubDialogs, ASubDialogMadeUnderAnotherIdentifierIsLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(RegisterMakers({0x10001, 0x20002}));
    struct Case {
        const char* name;
        int asked;
        int made;
    };
    const Case cases[] = {
        {"an identifier of the same page", 0x10005, 0x10002},
        {"an identifier of another page", 0x10005, 0x20002},
        {"an identifier outside the table", 0x10005, 0x10006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int made = c.made;
        // The maker ignores the identifier it is asked for and captures its own by value, since
        // the registry keeps it beyond this round. From the second round on, 0x10005 still has the
        // previous round's maker, so registering over an existing one must succeed as well.
        ASSERT_TRUE(toolspanel::RegisterSubDialogMaker(c.asked, [made](int) {
            toolstest::TestSubDialogShape shape;
            shape.identifier = made;
            shape.name = "Stranger";
            return std::make_unique<paneltest::PanelSubDialog>(shape);
        }));
        // This maker does not go through RegisterMakers, so its identifier is added to the
        // fixture's list by hand.
        m_registered.push_back(c.asked);
        ASSERT_TRUE(MakePanel());

        EXPECT_EQ(m_panel->FindSubDialog(c.asked), nullptr);
        // 0x20002 has a proper maker of its own and is rightly found; that the stranger did not
        // join it shows in the Layout page's single entry and the total of two below.
        if (c.made != 0x20002) {
            EXPECT_EQ(m_panel->FindSubDialog(c.made), nullptr);
        }
        CToolsRollupCtrl* tools = Page(P::kToolsPage);
        ASSERT_NE(tools, nullptr);
        ASSERT_EQ(tools->GetEntryCount(), 1);
        EXPECT_EQ(tools->GetSubDialog(0), SubDialog(0x10001));
        ASSERT_NE(Page(P::kLayoutPage), nullptr);
        EXPECT_EQ(Page(P::kLayoutPage)->GetEntryCount(), 1);
        EXPECT_EQ(m_panel->GetSubDialogs().size(), 2u);
        DestroyPanel();
    }
}

TEST_F(ToolsPanelSubDialogs, WithoutAToolsPageTheFirstTabbedPageIsSelected)
{
    ASSERT_NO_FATAL_FAILURE(RegisterMakers({0x40001, 0x20002}));
    for (const wchar_t* stored : {L"", L"Tools", L"AutoROI"}) {
        SCOPED_TRACE(platform::WideToUtf8(stored));
        toolstest::ClearSettings();
        // Stored before MakePanel, so the choice is already there when the panel is made; clearing
        // first removes whatever an earlier round left.
        Settings::SetToolBoxSelectedTab(stored);
        ASSERT_TRUE(MakePanel());
        EXPECT_EQ(m_panel->GetPage(P::kToolsPage), nullptr);
        EXPECT_EQ(Strip().GetSelectedPage(), P::kLayoutPage);
        EXPECT_NE(Page(P::kLayoutPage)->IsWindowVisible(), FALSE);
        DestroyPanel();
    }
}

// Only the sub-dialogs of the page that shows catch up with the view and hear the notifications;
// a page that comes to the front brings its own along.
TEST_F(ToolsPanelSubDialogs, TheShownPageRefreshesItsSubDialogsAndTheyHearTheNotifications)
{
    ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
    ASSERT_TRUE(MakePanel());
    // The queue is drained after sending so that work posted in response is done before the counts
    // are read.
    const auto tell = [] {
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        qvtest::DrainQueue();
    };
    const std::vector<int> tools{0x10001, 0x10002, 0x10003, 0x10004, 0x10005};
    const std::vector<int> layout{0x20001, 0x20002, 0x20004};
    tell();
    for (const int identifier : tools) {
        SCOPED_TRACE(paneltest::KeyNameOf(identifier));
        // Making the panel and the first notification together must come to one refresh, not two.
        EXPECT_EQ(SubDialog(identifier)->updates, 1);
        EXPECT_EQ(SubDialog(identifier)->viewNotifications, 1);
    }
    for (const int identifier : layout) {
        SCOPED_TRACE(paneltest::KeyNameOf(identifier));
        EXPECT_EQ(SubDialog(identifier)->updates, 0);
        EXPECT_EQ(SubDialog(identifier)->viewNotifications, 0);
    }

    Strip().ShowPage(P::kLayoutPage, true);
    tell();
    for (const int identifier : layout) {
        SCOPED_TRACE(paneltest::KeyNameOf(identifier));
        EXPECT_EQ(SubDialog(identifier)->updates, 1);
        EXPECT_EQ(SubDialog(identifier)->viewNotifications, 1);
    }
    for (const int identifier : tools) {
        SCOPED_TRACE(paneltest::KeyNameOf(identifier));
        // The 1 is left from the first notification; hearing the second one while hidden would
        // make it 2.
        EXPECT_EQ(SubDialog(identifier)->viewNotifications, 1) << "a hidden page's sub-dialogs hear nothing";
    }
}

// The idle pass reaches the cine pages only, and only the one that can be seen.
TEST_F(ToolsPanelSubDialogs, TheIdlePassReachesTheVisibleCinePageOnly)
{
    ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
    ASSERT_TRUE(MakePanel());
    // The steps build on each other, so their order matters, and cine1 and cine2 are running
    // totals: the first pass gives 1 and 0, the second adds one for the DSA page, and the last two
    // add nothing.
    struct Step {
        const char* what;
        std::function<void()> setUp;
        int cine1;
        int cine2;
    };
    const Step steps[] = {
        {"Tools shown", [] {}, 1, 0},
        {"DSA shown", [&] { Strip().ShowPage(P::kDsaPage, true); }, 1, 1},
        {"Tools shown with its cine group collapsed",
         [&] {
             Strip().ShowPage(P::kToolsPage, true);
             // Entry 4 is 0x10005, the fifth Tools group counted from zero. Its page shows, but
             // the collapsed group keeps it out of sight, so its total stays 1.
             Page(P::kToolsPage)->SetExpanded(4, false, false);
         },
         1, 1},
        {"the panel hidden",
         [&] {
             // Expanded again first, so that the hidden host window is the only thing left to keep
             // the pass away.
             Page(P::kToolsPage)->SetExpanded(4, true, false);
             m_hostWindow.ShowWindow(SW_HIDE);
         },
         1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.setUp();
        m_panel->IdleUpdateSubDialogs();
        EXPECT_EQ(SubDialog(0x10005)->idleUpdates, step.cine1);
        EXPECT_EQ(SubDialog(0x800002)->idleUpdates, step.cine2);
    }
    for (const int identifier : paneltest::AllPageIdentifiers()) {
        if (identifier != 0x10005 && identifier != 0x800002) {
            EXPECT_EQ(SubDialog(identifier)->idleUpdates, 0) << paneltest::KeyNameOf(identifier);
        }
    }
}

}
