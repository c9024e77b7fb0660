// The layouts sub-dialog over the layout store: a list button is enabled only while its list has
// layouts, and a long list breaks into columns of the monitor's height, each entry a preview
// entry of its layout.
#include "toolspanel/pages/CToolsLayoutTab.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/toolspanel/pages/LayoutPageScene.h"
#include "app/state/Global_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutPreviewMenuButton.h"
#include "ui/UiStartup.h"
#include "ui/menus/MenuPayloadTable.h"
#include "workspace/pickers/PreviewEntryFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace layout_tab_tests {

constexpr int kLayouts = 30;

// A layout of one main-frame screen whose pane has `columns` cells side by side.
std::unique_ptr<Layouts::LAYOUTINFO> SampleLayout(const std::wstring& name, std::int32_t columns)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->AssignNewUid();
    layout->name = name;
    layout->nameLength = static_cast<std::uint32_t>(name.size() + 1);
    auto root = std::make_unique<Layouts::SEGMENT>(layout->segmentIdCounter);
    for (std::int32_t column = 0; column < columns; ++column)
        root->views.push_back(std::make_unique<Layouts::VIEW>(column, 0, 0, 0, 0, 0));
    layout->screens.push_back(
        std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, std::move(root)));
    return layout;
}

class LayoutTabTest : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        toolstest::ClearSettings();
        // A state with a layout store of its own, made as at start-up.
        Global_C::Destroy();
        RegisterLayoutInfoManagerMaker();
        ASSERT_NE(CLayoutInfoManager::Get(), nullptr);
        frames::RegisterFrameServices();
        // The program's popup menus, which turn the preview entries into preview buttons.
        RegisterUserInterface();
        menus::MenuPayloadTable::DropAll();
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        if (m_page)
            m_page->DestroyWindow();
        m_page.reset();
        menus::MenuPayloadTable::DropAll();
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        Global_C::Destroy();
        state::MemberMaker<state::Layouts>::Register(nullptr);
        toolstest::ClearSettings();
    }

    bool LoadFrame(const CRect& placement)
    {
        m_frame = LoadMainFrame(kMainFrameResourceId);
        if (m_frame != nullptr)
            m_frame->MoveWindow(placement);
        return m_frame != nullptr;
    }
    CLayoutInfoManager& LayoutStore() { return *CLayoutInfoManager::Get(); }

    // `count` stored layouts "Layout 01" ... made the favourites, in that order.
    void MakeFavourites(int count)
    {
        CLayoutInfoManager& store = LayoutStore();
        ASSERT_EQ(store.GetListCount(CLayoutInfoManager::kFavouriteList), 0);
        std::vector<std::uint8_t> blobs;
        for (int index = 1; index <= count; ++index) {
            std::vector<std::uint8_t> blob;
            ASSERT_TRUE(SampleLayout(Name(index), 1 + index % 3)->AppendTo(blob));
            blobs.insert(blobs.end(), blob.begin(), blob.end());
        }
        ASSERT_TRUE(store.ImportLayouts(blobs, false, 0, false, false));
        for (int index = 1; index <= count; ++index) {
            const Layouts::LAYOUTINFO* layout = store.FindByName(Name(index));
            ASSERT_NE(layout, nullptr) << index;
            store.AddToList(CLayoutInfoManager::kFavouriteList, *layout);
        }
        ASSERT_EQ(store.GetListCount(CLayoutInfoManager::kFavouriteList), count);
    }
    static std::wstring Name(int index) { return (index < 10 ? L"Layout 0" : L"Layout ") + std::to_wstring(index); }
    CMainFrame* m_frame = nullptr;
    std::unique_ptr<CToolsLayoutTab> m_page;
};

TEST_F(LayoutTabTest, AnEmptyListLeavesItsButtonDisabledAndAClickOpensNothing)
{
    ASSERT_TRUE(LoadFrame(CRect(0, 0, 900, 700)));
    ASSERT_EQ(LayoutStore().GetListCount(CLayoutInfoManager::kRecentList), 0);
    m_page = layoutpagetest::ShowPage<CToolsLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);
    EXPECT_EQ(m_page->GetButton(CToolsLayoutTab::kRecentButton)->IsWindowEnabled(), FALSE);
    EXPECT_EQ(m_page->GetButton(CToolsLayoutTab::kFavouriteButton)->IsWindowEnabled(), FALSE);

    bool opened = false;
    qvtest::MenuScript script({[&opened](HWND) { opened = true; }});
    layoutpagetest::ClickButton(*m_page, CToolsLayoutTab::kRecentButton);
    qvtest::PumpWithPopups();
    EXPECT_FALSE(opened);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);

    // A layout applied from another list makes the recent list, and the list's notice enables it.
    ASSERT_NO_FATAL_FAILURE(MakeFavourites(1));
    LayoutStore().AddRecent(*LayoutStore().FindByName(Name(1)));
    NotificationManagerHolder::Get().Send(NotificationCode::LayoutListChanged, 0);
    qvtest::DrainQueue();
    EXPECT_NE(m_page->GetButton(CToolsLayoutTab::kRecentButton)->IsWindowEnabled(), FALSE);
}

TEST_F(LayoutTabTest, ThirtyLayoutsBreakIntoColumnsOfTheMonitorsHeightEachAnEntryOfItsLayout)
{
    UseScreen({{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true}});
    ASSERT_TRUE(LoadFrame(CRect(0, 0, 1024, 768)));
    ASSERT_NO_FATAL_FAILURE(MakeFavourites(kLayouts));
    m_page = layoutpagetest::ShowPage<CToolsLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);
    ASSERT_NE(m_page->GetButton(CToolsLayoutTab::kFavouriteButton)->IsWindowEnabled(), FALSE);

    // An entry is 84 pixels high: the preview's 64, a name line of 10 (4/3 of the small font's 8
    // pixels, the margin being no taller) and the margin of 10. (768 - 10) / 84 = 9 rows.
    ASSERT_EQ(pickers::GetPreviewEntryHeight(true), 84) << "the test's font and margin changed";
    std::vector<LONG> lefts;
    std::vector<std::wstring> texts;
    std::vector<std::wstring> layouts;
    qvtest::MenuScript script({[&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        for (int index = 0; index < bar->GetCount(); ++index) {
            lefts.push_back(qvtest::ItemRectOf(popup, index).left);
            texts.push_back(bar->GetButton(index)->m_strText);
            // Choosing the entry is the preview entry's own: it applies its layout.
            const auto* entry = dynamic_cast<CLayoutPreviewMenuButton*>(bar->GetButton(index));
            layouts.push_back(entry != nullptr && entry->GetLayout() != nullptr ? entry->GetLayout()->name : L"<none>");
        }
        EndMenu();
    }});
    layoutpagetest::ClickButton(*m_page, CToolsLayoutTab::kFavouriteButton);
    qvtest::PumpWithPopups();
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);

    ASSERT_EQ(lefts.size(), static_cast<std::size_t>(kLayouts));
    EXPECT_EQ(texts.front(), Name(1));
    // The first column holds 8 entries (rows - 1), each further one 9.
    std::vector<int> columnStarts{0};
    for (int index = 1; index < kLayouts; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(texts[static_cast<std::size_t>(index)], Name(index + 1));
        EXPECT_EQ(layouts[static_cast<std::size_t>(index)], Name(index + 1));
        const LONG left = lefts[static_cast<std::size_t>(index)];
        const LONG before = lefts[static_cast<std::size_t>(index - 1)];
        if (left != before) {
            EXPECT_GT(left, before) << "columns go rightwards";
            columnStarts.push_back(index);
        }
    }
    EXPECT_EQ(columnStarts, (std::vector<int>{0, 8, 17, 26}));
}

// A favourite whose layout went from the store keeps its place in the list but gets no entry: the
// entries that remain are numbered without a gap. Choosing one hands its layout to the store, which
// keeps it as the most recent. The frames' fake working areas of this program cannot take a real
// apply, so the choice is made while the store finds no main frame: it applies nothing then and
// still records the layout.
TEST_F(LayoutTabTest, AGoneLayoutHasNoEntryAndTheChosenEntryGoesToTheLayoutStore)
{
    ASSERT_TRUE(LoadFrame(CRect(0, 0, 900, 700)));
    ASSERT_NO_FATAL_FAILURE(MakeFavourites(5));
    ASSERT_TRUE(LayoutStore().RemoveLayout(Name(3), false, false, false));
    ASSERT_EQ(LayoutStore().GetListCount(CLayoutInfoManager::kFavouriteList), 5) << "the name stays listed";
    ASSERT_EQ(LayoutStore().GetListCount(CLayoutInfoManager::kRecentList), 0);
    m_page = layoutpagetest::ShowPage<CToolsLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);

    std::vector<std::wstring> texts;
    std::vector<UINT> commands;
    qvtest::MenuScript script({[&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        for (int index = 0; index < bar->GetCount(); ++index) {
            texts.push_back(bar->GetButton(index)->m_strText);
            commands.push_back(bar->GetButton(index)->m_nID);
        }
        ASSERT_EQ(bar->GetCount(), 4);
        m_application.m_pMainWnd = nullptr;
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 2));
    }});
    layoutpagetest::ClickButton(*m_page, CToolsLayoutTab::kFavouriteButton);
    qvtest::PumpWithPopups();
    m_application.m_pMainWnd = m_frame;
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);

    EXPECT_EQ(texts, (std::vector<std::wstring>{Name(1), Name(2), Name(4), Name(5)}));
    EXPECT_EQ(commands,
              (std::vector<UINT>{ID_CHOICE_FIRST, ID_CHOICE_FIRST + 1, ID_CHOICE_FIRST + 2, ID_CHOICE_FIRST + 3}));
    ASSERT_EQ(LayoutStore().GetListCount(CLayoutInfoManager::kRecentList), 1);
    const Layouts::LAYOUTINFO* applied = LayoutStore().GetListLayout(CLayoutInfoManager::kRecentList, 0);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->name, Name(4));
}
}
