// The explorer's keys as a user presses them in its search page's list, inside the explorer's
// own modal loop: Escape closes the explorer; Enter searches again and leaves it open.
#include "browser/explorer/CStudiesExplorer.h"
#include "browser/explorer/CStudiesSearchDlg.h"
#include "browser/explorer/ShowStudiesExplorer.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/TestListOwner.h"
#include "tests/browser/explorer/ExplorerTestSupport.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using explorertest::AnsweringStore;
using explorertest::RunFromNextLoop;

class ExplorerKeys : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(browsertest::kBrowserTestHome);
        HeadlessDialogTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(m_services));
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    // What pressing a key in the list of the open explorer's search page, from inside the
    // explorer's modal loop, did once the key and any search it started were over; the explorer
    // is ended with IDCANCEL afterwards when it is still open.
    struct Seen {
        bool listFocused = false;
        bool stillOpen = false;
        bool searchedAgain = false;
    };
    Seen PressInList(UINT key)
    {
        Seen seen;
        AnsweringStore store({{true, 0}}, "");
        const auto listed = [] {
            return StudiesSourceRegistry::GetStudiesList(browsertest::DoeStudiesStore::LocalKey());
        };
        const auto before = listed();
        // Input goes before timers: this runs once the key has been handled, and again while
        // the search the key started runs behind its wait dialog.
        std::function<void()> afterKey = [&] {
            CStudiesExplorer* open = CStudiesExplorer::GetOpenExplorer();
            if (open == nullptr)
                return;
            if (open->GetSearchTab()->IsSearching()) {
                RunFromNextLoop(afterKey);
                return;
            }
            seen.stillOpen = true;
            seen.searchedAgain = listed() != before;
            open->EndDialog(IDCANCEL);
        };
        RunFromNextLoop([&] {
            CStudiesExplorer* explorer = CStudiesExplorer::GetOpenExplorer();
            ASSERT_NE(explorer, nullptr);
            CStudiesSearchDlg* page = explorer->GetSearchTab();
            ASSERT_NE(page, nullptr);
            ::SetFocus(page->GetList().GetSafeHwnd());
            seen.listFocused = ::GetFocus() == page->GetList().GetSafeHwnd();
            qvtest::QueueKey(platform::InputKind::KeyDown, key);
            qvtest::QueueKey(platform::InputKind::KeyUp, key);
            RunFromNextLoop(afterKey);
        });
        browser::ShowStudiesExplorer(nullptr, 0, 1, store);
        if (CStudiesExplorer::GetOpenExplorer() == nullptr && !seen.stillOpen)
            seen.searchedAgain = listed() != before;
        return seen;
    }

    browsertest::TestListServices m_services;
    browsertest::DoeStudiesStore m_doe;
};

TEST_F(ExplorerKeys, EscapeInTheListClosesTheExplorerAndEnterSearchesAgainKeepingItOpen)
{
    struct Case {
        const char* what;
        UINT key;
        bool stillOpen;
        bool searchedAgain;
    };
    const Case cases[] = {
        {"Escape: the explorer's Cancel", VK_ESCAPE, false, false},
        {"Enter: the explorer's OK, which the search page answers by searching", VK_RETURN, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::MessageBoxRecorder boxes;
        const Seen seen = PressInList(c.key);
        EXPECT_TRUE(seen.listFocused);
        EXPECT_EQ(seen.stillOpen, c.stillOpen);
        EXPECT_EQ(seen.searchedAgain, c.searchedAgain);
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), nullptr);
    }
}

}
