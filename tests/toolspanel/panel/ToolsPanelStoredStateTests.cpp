// The panel made again from what the last run stored under "Settings\ToolBox": the selected page
// by its exact name, the tab order, a sub-dialog that floated, and order numbers that collide.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/base/Utf8.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using paneltest::P;

class ToolsPanelStoredState : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
    }

    // Stores `key` as floating in a frame-sized window at `corner`, as the last run left it.
    static void StoreFloatingAt(const wchar_t* key, CPoint corner)
    {
        CWnd stand;
        ASSERT_TRUE(stand.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_CAPTION, corner.x,
                                   corner.y, 200, 86, nullptr, nullptr));
        Settings::SetToolBoxPosition(key, stand.GetSafeHwnd());
        Settings::SetToolBoxDockState(key, false);
        stand.DestroyWindow();
    }
};

TEST_F(ToolsPanelStoredState, TheStoredPageAndOrderComeBackAndOtherNamesGiveWay)
{
    struct Case {
        const wchar_t* selectedTab;
        const wchar_t* tabsOrder;
        int selected;
        std::vector<int> tabbed;
        std::vector<int> orderStart; // the strip's whole order begins with these
    };
    const std::vector<int> firstStart{P::kToolsPage, P::kLayoutPage, P::kMeasurementsPage};
    const std::vector<int> creationOrder{P::kThumbnailsPage, P::kToolsPage, P::kLayoutPage,  P::kMeasurementsPage,
                                         P::kSectionsPage,   P::kCprPage,   P::kFusionPage,  P::kThreeDPage,
                                         P::kDsaPage,        P::kRoiPage,   P::kAutoRoiPage, P::kAnalysesPage};
    const Case cases[] = {
        // Pages only a command of the main frame opens, and names that are no page, give Tools.
        {L"AutoROI", L"", P::kToolsPage, firstStart, creationOrder},
        {L"Analyses", L"", P::kToolsPage, firstStart, creationOrder},
        {L"CPR", L"", P::kToolsPage, firstStart, creationOrder},
        {L"Nonsense", L"", P::kToolsPage, firstStart, creationOrder},
        {L"layout", L"", P::kToolsPage, firstStart, creationOrder},
        {L"Layout", L"", P::kLayoutPage, firstStart, creationOrder},
        {L"Thumbnails",
         L"",
         P::kThumbnailsPage,
         {P::kThumbnailsPage, P::kToolsPage, P::kLayoutPage, P::kMeasurementsPage},
         creationOrder},
        // A context page with nothing floating loses its tab again at the end; the selection goes
        // to the first tab, not to the strip's neighbour of the page.
        {L"Sections", L"", P::kToolsPage, firstStart, creationOrder},
        {L"Sections",
         L"Layout|Tools",
         P::kLayoutPage,
         {P::kLayoutPage, P::kToolsPage, P::kMeasurementsPage},
         {P::kLayoutPage, P::kToolsPage, P::kThumbnailsPage}},
        // Unknown names drop out; a name given twice keeps its first place, and the place of the
        // repeat keeps the page that stands there (Thumbnails), so Layout stays behind it.
        {L"",
         L"Layout|Tools|Nonsense",
         P::kToolsPage,
         {P::kLayoutPage, P::kToolsPage, P::kMeasurementsPage},
         {P::kLayoutPage, P::kToolsPage, P::kThumbnailsPage, P::kMeasurementsPage}},
        {L"",
         L"Measurements|Tools|Measurements|Layout",
         P::kToolsPage,
         {P::kMeasurementsPage, P::kToolsPage, P::kLayoutPage},
         {P::kMeasurementsPage, P::kToolsPage, P::kThumbnailsPage, P::kLayoutPage, P::kSectionsPage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "SelectedTab \"" << platform::WideToUtf8(c.selectedTab)
                                          << "\", TabsOrder \"" << platform::WideToUtf8(c.tabsOrder) << "\"");
        toolstest::ClearSettings();
        Settings::SetToolBoxSelectedTab(c.selectedTab);
        std::vector<std::wstring> order;
        for (std::wstring rest = c.tabsOrder; !rest.empty();) {
            const std::size_t bar = rest.find(L'|');
            order.push_back(rest.substr(0, bar));
            rest = bar == std::wstring::npos ? L"" : rest.substr(bar + 1);
        }
        Settings::SetToolBoxTabsOrder(order);
        Settings::ResetCache();
        ASSERT_TRUE(MakePanel());

        EXPECT_EQ(Strip().GetSelectedPage(), c.selected);
        EXPECT_EQ(paneltest::TabbedPages(Strip()), c.tabbed);
        std::vector<int> whole;
        Strip().GetPageOrder(whole);
        EXPECT_EQ(whole.size(), creationOrder.size()) << "every page keeps its place in the strip";
        whole.resize(std::min(whole.size(), c.orderStart.size()));
        EXPECT_EQ(whole, c.orderStart);
        EXPECT_NE(m_panel->GetPage(c.selected)->IsWindowVisible(), FALSE);
        DestroyPanel();
    }
}

// A sub-dialog that floated when the program closed floats again at its stored corner, and its
// page keeps its tab although it is a context page; the selection stays where it was.
TEST_F(ToolsPanelStoredState, AFloatingSubDialogKeepsItsPageTabAndFloatsAtItsCorner)
{
    ASSERT_NO_FATAL_FAILURE(StoreFloatingAt(L"Fusion", CPoint(620, 340)));
    Settings::ResetCache();
    ASSERT_TRUE(MakePanel());

    paneltest::PanelSubDialog* fusion = SubDialog(0x200001);
    ASSERT_NE(fusion, nullptr);
    ASSERT_TRUE(fusion->IsFloating());
    const CRect frame = paneltest::ScreenRectOf(*fusion->GetFloatingFrame());
    EXPECT_EQ(frame.TopLeft(), CPoint(620, 340));
    EXPECT_NE(fusion->GetFloatingFrame()->IsWindowVisible(), FALSE);
    EXPECT_TRUE(Strip().HasTab(P::kFusionPage));
    EXPECT_FALSE(m_panel->IsPageHidden(P::kFusionPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
    EXPECT_EQ(m_panel->FindPageOf(*fusion), Page(P::kFusionPage)) << "a floating one stays in its page's record";
    EXPECT_FALSE(m_panel->IsSubDialogDocked(0x200001));
    EXPECT_TRUE(m_panel->IsSubDialogDocked(0x200002));
    EXPECT_EQ(m_panel->GetFloatingFrames(), (std::vector<CToolsRollUpSubDialogFrame*>{fusion->GetFloatingFrame()}));
    EXPECT_EQ(Page(P::kFusionPage)->IndexOf(fusion), -1);

    // Shown in its frame, it has caught up with the view and hears the notifications.
    EXPECT_EQ(fusion->updates, 1);
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    qvtest::DrainQueue();
    EXPECT_EQ(fusion->viewNotifications, 1);
    EXPECT_EQ(SubDialog(0x200002)->viewNotifications, 0) << "its docked neighbour's page is hidden";
}

// Sub-dialogs of a page stored with the same order number: the first keeps it, the second goes
// to the end of the page with the first spare number, 100. A stored number that is a spare one
// already (the settings may say anything) sends the collision further on instead of losing a
// sub-dialog.
TEST_F(ToolsPanelStoredState, ASubDialogWithATakenOrderNumberGoesLastUnderTheNextFreeSpareNumber)
{
    struct Stored {
        const wchar_t* key;
        int number;
    };
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        std::vector<int> shown;   // the Tools page's identifiers in order
        std::vector<int> numbers; // the order numbers they stand under
    };
    const Case cases[] = {
        {"two at 0",
         {{L"WL", 0}, {L"Zoom", 0}, {L"Rotate", 1}, {L"Filter", 2}, {L"Cine1", 3}},
         {0x10001, 0x10003, 0x10004, 0x10005, 0x10002},
         {0, 1, 2, 3, 100}},
        {"a spare number stored",
         {{L"WL", 100}, {L"Zoom", 0}, {L"Rotate", 0}},
         {0x10002, 0x10004, 0x10005, 0x10001, 0x10003},
         {0, 3, 4, 100, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolstest::ClearSettings();
        for (const Stored& s : c.stored)
            Settings::SetToolBoxOrderNumber(s.key, s.number);
        Settings::ResetCache();
        ASSERT_TRUE(MakePanel());

        CToolsRollupCtrl* tools = Page(P::kToolsPage);
        ASSERT_NE(tools, nullptr);
        std::vector<int> shown;
        shown.reserve(static_cast<std::size_t>(tools->GetEntryCount()));
        for (int i = 0; i < tools->GetEntryCount(); ++i)
            shown.push_back(tools->GetSubDialog(i)->GetIdentifier());
        EXPECT_EQ(shown, c.shown);
        const ToolsPageRecord* record = m_panel->FindRecord(P::kToolsPage);
        ASSERT_NE(record, nullptr);
        std::vector<int> identifiers;
        std::vector<int> numbers;
        for (const auto& [number, entry] : record->m_subDialogs) {
            identifiers.push_back(entry.subDialog->GetIdentifier());
            numbers.push_back(number);
        }
        EXPECT_EQ(identifiers, c.shown) << "the page shows its record's order";
        EXPECT_EQ(numbers, c.numbers);
        const int last = c.shown.back();
        EXPECT_EQ(m_panel->GetIndexInPage(*SubDialog(last)), static_cast<int>(c.shown.size()) - 1);
        EXPECT_EQ(SubDialog(last)->GetCreationIndex(), static_cast<int>(c.shown.size()) - 1);
        DestroyPanel();
    }
}
}
