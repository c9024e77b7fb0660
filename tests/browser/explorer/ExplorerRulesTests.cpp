// The explorer's rules that need no search page: the store check before it opens, one explorer
// at a time, its control name, the commands it carries out, and the browser's registration.
#include "browser/BrowserRegistration.h"
#include "browser/explorer/CStudiesExplorer.h"
#include "browser/explorer/LocalStudiesToCheck.h"
#include "browser/explorer/ShowStudiesExplorer.h"
#include "app/core/LanguagePacks.h"
#include "frames/neighbours/StudyBrowser.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"
#include "studies/ExternalSenderDetector.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/browser/TestListOwner.h"
#include "tests/browser/explorer/ExplorerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using explorertest::AnsweringStore;
using explorertest::RunFromNextLoop;

// The top-level windows that are explorers.
int ExplorerWindowCount()
{
    // The callback captures nothing, since a capturing lambda can't convert to the plain function
    // pointer EnumWindows takes; the address of the count travels through LPARAM instead.
    int count = 0;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            // The permanent lookup makes no temporary wrapper for a foreign handle. A window
            // without a CWnd of its own gives null, which the cast passes on as null, so it isn't
            // counted.
            if (dynamic_cast<CStudiesExplorer*>(CWnd::FromHandlePermanent(window)) != nullptr)
                ++*reinterpret_cast<int*>(data);
            // FALSE would end the enumeration early and could miss a second explorer further down
            // the order.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The expected warnings come from the resources, so the cases compare with the language pack's
// texts and not with copies kept here.
std::wstring Text(UINT id)
{
    return LoadResourceStringPart(id, -1);
}

TEST(ExplorerStoreCheck, EachFailureStatusShowsItsWarningAndOnlyAReadyStoreOpens)
{
    ASSERT_TRUE(browsertest::kBrowserTestHome);
    // Longer than the 256 characters the warning is expected to quote, so the long-holder case
    // sees the cut.
    const std::string longHolder(300, 'x');
    struct Case {
        const char* what;
        std::vector<AnsweringStore::Answer> answers;
        std::string holder;
        bool opens;
        std::size_t tries;
        std::wstring warning; // empty: no box
    };
    // Only status 1 earns a second try: {false, 1} then {true, 0} opens after 2 tries, while
    // status 2 stops after 1. Status 5 names the holder in quotes, but falls back to the general
    // failure text when the holder is empty. The 0 beside a true answer is never handed over, as
    // the store writes a status only for a failed open.
    const Case cases[] = {
        {"opens at once", {{true, 0}}, "", true, 1, L""},
        {"not ready, then ready", {{false, 1}, {true, 0}}, "", true, 2, L""},
        {"not ready twice", {{false, 1}, {false, 1}}, "", false, 2, Text(IDS_LOAD_LOCAL_STUDIES_FAILED)},
        {"other failure", {{false, 2}}, "", false, 1, Text(IDS_LOAD_LOCAL_STUDIES_FAILED)},
        {"unreadable DICOMDIR", {{false, 3}}, "", false, 1, Text(IDS_NO_READ_DICOMDIR_FILE)},
        {"invalid DICOMDIR", {{false, 4}}, "", false, 1, Text(IDS_INVAL_FORMAT_DICOMDIR_FILE)},
        {"held by another",
         {{false, 5}},
         "ws7 / anna",
         false,
         1,
         Text(IDS_LOAD_LOCAL_STUDIES_OTHER_) + L"'ws7 / anna'"},
        {"held, no holder text", {{false, 5}}, "", false, 1, Text(IDS_LOAD_LOCAL_STUDIES_FAILED)},
        {"held, a long holder text",
         {{false, 5}},
         longHolder,
         false,
         1,
         Text(IDS_LOAD_LOCAL_STUDIES_OTHER_) + L"'" + std::wstring(256, L'x') + L"'"},
        {"an unknown status", {{false, 9}}, "", false, 1, Text(IDS_LOAD_LOCAL_STUDIES_FAILED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::MessageBoxRecorder boxes;
        // The store repeats its last answer, so one try too many shows up as a wrong count in
        // opens and doesn't run past the list.
        AnsweringStore store(c.answers, c.holder);
        EXPECT_EQ(CheckLocalStudies(store), c.opens);
        EXPECT_EQ(store.opens, c.tries);
        if (c.warning.empty()) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, c.warning);
            // The mask drops the button and other style bits, leaving only the icon to compare.
            EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        }
    }
    // An empty text would send its failure cases down the branch that expects no box.
    EXPECT_FALSE(Text(IDS_LOAD_LOCAL_STUDIES_FAILED).empty()) << "the English pack holds the texts";
}

class ExplorerWindow : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(browsertest::kBrowserTestHome);
        HeadlessDialogTest::SetUp();
    }
    void TearDown() override
    {
        // Messages a test left in the queue are handled before the base fixture is taken down.
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }
};

// Capacity and answer are in bytes, two to a unit. The full name has 20 units, so the answer is 40
// whatever was copied, even with no buffer; a capacity of 11 holds 11 / 2 = 5 units.
TEST_F(ExplorerWindow, AnswersItsControlNameInWholeUnitsWithTheFullLength)
{
    CStudiesExplorer explorer(nullptr, 0, 0);
    ASSERT_TRUE(explorer.Create(CStudiesExplorer::kTemplateId, nullptr));
    const UINT message = GetControlNameMessage();
    struct Case {
        WPARAM capacity;
        bool buffer;
        std::u16string copied;
    };
    const Case cases[] = {
        {10, true, u"STUDI"}, {11, true, u"STUDI"}, // an odd capacity copies whole units only
        {1, true, u""},       {64, true, u"STUDIESSELECT_WINDOW"},
        {64, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        // 40 units are 80 bytes, more than the largest capacity of 64, and the '#' filling shows
        // which units were written.
        std::vector<char16_t> buffer(40, u'#');
        const LRESULT answer = ::SendMessageW(explorer.GetSafeHwnd(), message, c.capacity,
                                              c.buffer ? reinterpret_cast<LPARAM>(buffer.data()) : 0);
        EXPECT_EQ(answer, 40);
        const std::u16string seen(buffer.begin(), buffer.end());
        EXPECT_EQ(seen.substr(0, c.copied.size()), c.copied);
        // With capacity 64 this looks at unit 20, so a terminating zero after the name would fail
        // too.
        EXPECT_EQ(seen[c.copied.size()], u'#') << "nothing beyond the copied units";
    }
    explorer.DestroyWindow();
}

TEST_F(ExplorerWindow, CommandsThatOpenNothingAnswer4096)
{
    // No window is created; the answers come from the object alone.
    CStudiesExplorer explorer(nullptr, 0, 0);
    for (const UINT command : {0u, 1u, 2u, 32988u, 33013u})
        EXPECT_EQ(explorer.CarryOutCommand(command), CStudiesExplorer::kNotAnOpenCommand) << command;
}

TEST_F(ExplorerWindow, TheProcessKnowsTheOneOpenExplorerWhileItLives)
{
    EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), nullptr);
    {
        // Construction alone makes the explorer known, without Create, and the end of this block
        // destroys it.
        CStudiesExplorer explorer(nullptr, 0, 0);
        EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), &explorer);
    }
    EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), nullptr);
}

// Counts the top-level explorers on the screen while the first one's modal loop runs, having a
// second call posted into that loop, then closes the first.
TEST_F(ExplorerWindow, ASecondCallFromInsideTheModalLoopOpensNoSecondExplorer)
{
    qvtest::MessageBoxRecorder boxes;
    AnsweringStore store({{true, 0}}, "");
    // Neither count can be -1, so a callback that never ran can't pass for a result.
    int explorersDuringNestedCall = -1;
    int checksBeforeNested = -1;
    bool nestedReturned = false;
    // Runs inside the first explorer's modal loop.
    const auto nested = [&] {
        CStudiesExplorer* open = CStudiesExplorer::GetOpenExplorer();
        ASSERT_NE(open, nullptr);
        // Read after the first call's own check, so that only a check by the nested call can
        // change the number compared at the end.
        checksBeforeNested = static_cast<int>(store.opens);
        browser::ShowStudiesExplorer(nullptr, 0, 0, store);
        nestedReturned = true;
        // Counted before the first explorer is told to close, while a second one would still stand
        // beside it.
        explorersDuringNestedCall = ExplorerWindowCount();
        // Ends the modal loop; without it the outer call would not return.
        open->EndDialog(IDCANCEL);
    };
    // Must come before the outer call, which blocks until its explorer closes. The lambda's
    // references stay valid because it runs within that call.
    RunFromNextLoop(nested);
    browser::ShowStudiesExplorer(nullptr, 0, 0, store);
    EXPECT_TRUE(nestedReturned);
    EXPECT_EQ(explorersDuringNestedCall, 1);
    EXPECT_EQ(store.opens, static_cast<std::size_t>(checksBeforeNested)) << "the nested call checks no store";
    EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(BrowserRegistration, TheFramesOpenTheExplorerThroughTheBrowser)
{
    // Casting the address gives null for another type, where casting the reference would throw.
    EXPECT_NE(dynamic_cast<StudyBrowserStandIn*>(&GetStudyBrowserServices()), nullptr);
    browser::RegisterStudyBrowser();
    EXPECT_EQ(dynamic_cast<StudyBrowserStandIn*>(&GetStudyBrowserServices()), nullptr);
    // The registrations belong to the process and would outlast this test; they are cleared so
    // that later tests don't meet the real browser.
    SetStudyBrowserServices(nullptr);
    ExternalSenderDetector::Register(nullptr);
}

}
