// The drop-down of the page's DICOMDIR button: one item per recently used folder, a separator
// only after such items, then the browse item; a chosen item is remembered and a search keeping
// the search state is posted, a dismissed menu does nothing.
#include "tests/browser/search/SearchScene.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/Profile.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <optional>

namespace {

using namespace searchtest;

// An item as the popup shows it; separators carry command 0.
struct DropDownItem {
    UINT command;
    std::wstring text;
    bool separator;
    friend bool operator==(const DropDownItem&, const DropDownItem&) = default;
};

void PrintTo(const DropDownItem& item, std::ostream* out)
{
    *out << (item.separator ? std::string("separator") : std::to_string(item.command));
}

constexpr wchar_t kDicomKey[] = L"DICOM";
// The stored list: the default folder, then numbered ones; the list ends at the first empty one.
constexpr const wchar_t* kFolderValues[] = {L"DefaultDICOMDIRFolder", L"MRUDICOMDIRFolder1", L"MRUDICOMDIRFolder2",
                                            L"MRUDICOMDIRFolder3"};

class DicomdirMenu : public DoeSearchScene {
protected:
    void SetUp() override
    {
        DoeSearchScene::SetUp();
        StoreFolders({});
    }
    void TearDown() override
    {
        StoreFolders({});
        DoeSearchScene::TearDown();
    }

    static void StoreFolders(const std::vector<std::wstring>& folders)
    {
        for (std::size_t i = 0; i < std::size(kFolderValues); ++i) {
            if (i < folders.size())
                EXPECT_TRUE(Profile::WriteString(kDicomKey, kFolderValues[i], folders[i].c_str()));
            else
                Profile::DeleteValue(kDicomKey, kFolderValues[i]);
        }
    }

    // Sends the button's drop-down notification; once the menu waits for input, the item at
    // `choose` is clicked (none: the menu is dismissed with Escape). The items as shown.
    std::vector<DropDownItem> DropDown(std::optional<int> choose)
    {
        std::vector<DropDownItem> items;
        qvtest::MenuScript script({[&](HWND popupWindow) {
            auto* popup = dynamic_cast<CMFCPopupMenu*>(CWnd::FromHandlePermanent(popupWindow));
            ASSERT_NE(popup, nullptr);
            CMFCPopupMenuBar* bar = popup->GetMenuBar();
            for (int index = 0; index < bar->GetCount(); ++index) {
                const CMFCToolBarButton* button = bar->GetButton(index);
                items.push_back({button->m_nID, button->m_strText, button->IsSeparator() != FALSE});
            }
            if (choose)
                qvtest::InjectClick(qvtest::ItemCentreOf(popup, *choose));
            else
                qvtest::InjectKey(VK_ESCAPE);
        }});
        const HWND button = ::GetDlgItem(Page().GetSafeHwnd(), CStudiesSearchDlg::kDicomdirButtonId);
        EXPECT_NE(button, nullptr);
        NMBCDROPDOWN notice{};
        notice.hdr.hwndFrom = button;
        notice.hdr.idFrom = CStudiesSearchDlg::kDicomdirButtonId;
        notice.hdr.code = BCN_DROPDOWN;
        ::GetClientRect(button, &notice.rcButton);
        const LRESULT result = ::SendMessageW(Page().GetSafeHwnd(), WM_NOTIFY, CStudiesSearchDlg::kDicomdirButtonId,
                                              reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr) << "the menu is closed again";
        return items;
    }

    // The commands posted to the page since the last call, taken off the queue before they run
    // (a search forgets the chosen folder when it ends).
    std::vector<WPARAM> TakePostedCommands()
    {
        std::vector<WPARAM> commands;
        MSG message;
        while (::PeekMessageW(&message, Page().GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(message.wParam);
        return commands;
    }
};

TEST_F(DicomdirMenu, ListsTheRecentFoldersAndRemembersTheChosenOneForASearchKeepingItsState)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    ASSERT_EQ(List().m_rows.size(), 6u);
    const std::wstring browse = LoadResourceStringPart(IDS_BROWSE_FOR_DICOMDIR, -1);
    ASSERT_FALSE(browse.empty());
    const DropDownItem browseItem{CStudiesSearchDlg::kBrowseCommand, browse, false};
    const DropDownItem separator{0, L"", true};
    const UINT first = CStudiesSearchDlg::kFirstFolderCommand;

    struct Case {
        const char* what;
        std::vector<std::wstring> stored;
        std::optional<int> choose; // the item clicked; none: dismissed
        std::vector<DropDownItem> items;
        std::wstring choice; // remembered afterwards
        bool searches;
    };
    // In order: each case starts from the choice the one before left.
    const Case cases[] = {
        {"two folders, the second chosen",
         {L"/media/a", L"/media/b b"},
         1,
         {{first, L"/media/a", false}, {first + 1, L"/media/b b", false}, separator, browseItem},
         L"/media/b b",
         true},
        {"the stored folders are read up to the first empty one; browsing forgets the folder",
         {L"/media/a", L"", L"/media/c"},
         2,
         {{first, L"/media/a", false}, separator, browseItem},
         L"",
         true},
        {"a folder chosen again",
         {L"/media/d"},
         0,
         {{first, L"/media/d", false}, separator, browseItem},
         L"/media/d",
         true},
        {"no folders, dismissed", {}, std::nullopt, {browseItem}, L"/media/d", false},
        {"an empty first stored folder: none are read, dismissed",
         {L"", L"/media/e"},
         std::nullopt,
         {browseItem},
         L"/media/d",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFolders(c.stored);
        EXPECT_EQ(DropDown(c.choose), c.items);
        EXPECT_EQ(Page().GetDicomdirChoice(), c.choice);
        EXPECT_EQ(TakePostedCommands(),
                  c.searches ? std::vector<WPARAM>{CStudiesSearchDlg::kSearchKeepingCommand} : std::vector<WPARAM>{});
    }
    EXPECT_FALSE(Page().IsSearching());
}

TEST_F(DicomdirMenu, TheSearchItPostsForgetsTheChoiceOnceItEnds)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    StoreFolders({L"/media/a"});
    DropDown(0);
    ASSERT_EQ(Page().GetDicomdirChoice(), L"/media/a");
    const auto before = StudiesSourceRegistry::GetStudiesList(browsertest::DoeStudiesStore::LocalKey());
    qvtest::PumpDialogInput();
    EXPECT_NE(StudiesSourceRegistry::GetStudiesList(browsertest::DoeStudiesStore::LocalKey()), before)
        << "the posted command searched";
    EXPECT_EQ(List().m_rows.size(), 6u);
    EXPECT_EQ(Page().GetDicomdirChoice(), L"");
}

}
