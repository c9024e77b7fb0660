// The close-study drop-down: the open studies below the fixed items, their labels shown as they
// are, and the chosen study still alive when its command arrives after the popup closed.
#include "app/state/Global_C.h"
#include "frames/bars/CCloseStudyDropDownButton.h"
#include "frames/bars/COpenStudyDropDownButton.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/studies/StudyTestSupport.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using StudyRef = StudiesContainer_C::StudyPtr;

// A frame that notes, when ID_CLOSE_PAT_STUDY arrives, the patient of the study in the slot.
class ClosingFrame final : public framestest::TestFrame {
public:
    // Gets one entry for each close command that arrives, so its size also shows whether a command
    // was lost or delivered twice.
    std::vector<std::wstring> closed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The command id is the low word of wParam. The high word holds a notification code and
        // has to be masked off before the comparison.
        if (message == WM_COMMAND && LOWORD(wParam) == ID_CLOSE_PAT_STUDY) {
            // Read through the slot: the sanitizer finds a study that was freed meanwhile.
            const auto* study = static_cast<const Study_C*>(*GetPointerChoiceSlot());
            // An empty slot is recorded as a readable text instead of being dereferenced, so a
            // lost pointer shows up as a wrong name and not as a crash.
            closed.push_back(study != nullptr ? study->GetPatientName() : L"<none>");
            return 0;
        }
        return framestest::TestFrame::WindowProc(message, wParam, lParam);
    }
};

class CloseStudyList : public framestest::FrameTest {
protected:
    // The shared state is dropped before anything else is built, because the item counts below
    // hold only if no study from an earlier test is still open.
    void SetUp() override
    {
        FrameTest::SetUp();
        Global_C::Destroy();
        m_frame = LoadFrameFrom<ClosingFrame>(128);
        ASSERT_NE(m_frame, nullptr);
        // The drop-down looks for its menu in the current resource module, so the handle must name
        // the English pack before a test opens the popup.
        AfxSetResourceHandle(m_texts);
        ASSERT_TRUE(
            m_bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 700));
        // This button is a local that ends with SetUp. The tests work on the bar's own button,
        // which Button() fetches again by its index.
        CCloseStudyDropDownButton button;
        button.m_nID = ID_CLOSE_PAT;
        button.m_strText = L"Close";
        ASSERT_EQ(m_bar.InsertButton(button), 0);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_bar, AFX_IDW_DOCKBAR_TOP));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }
    // The bar's window goes first, while its parent frame still exists. The choice slot and the
    // shared state outlive a test, so both are emptied here.
    void TearDown() override
    {
        if (::IsWindow(m_bar.GetSafeHwnd()) != FALSE)
            m_bar.DestroyWindow();
        *GetPointerChoiceSlot() = nullptr;
        // This goes through Instance() and therefore has to come before Destroy(), which ends the
        // state that holds the open studies.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        FrameTest::TearDown();
    }

    // Opens a study made from a test record and returns a share in it. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    StudyRef Open(const std::string& uid, const std::string& patient)
    {
        StudyRef study = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(uid, patient), false);
        EXPECT_TRUE(study);
        return study;
    }
    // Holds only after SetUp has inserted the button at index 0. With another type there, the cast
    // gives null and the dereference is undefined.
    CCloseStudyDropDownButton& Button() { return *dynamic_cast<CCloseStudyDropDownButton*>(m_bar.GetButton(0)); }

    ClosingFrame* m_frame = nullptr;
    CMFCToolBar m_bar;
};

TEST_F(CloseStudyList, StudiesFollowTheFixedItemsWithTheirLabelsAsTheyAre)
{
    // Both names contain an ampersand, which a menu text normally reads as a mnemonic mark:
    // "Smith&Jones" would lose the sign and underline the J.
    const StudyRef first = Open("1.2.826.0.1.3680043.2.1125.118.1", "Smith&Jones^Ann");
    const StudyRef second = Open("1.2.826.0.1.3680043.2.1125.118.2", "R & D^Bob");
    ASSERT_TRUE(Button().OpenPopupMenu(&m_bar));
    CMFCPopupMenu* popup = Button().GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* items = popup->GetMenuBar();
    // The three fixed items take indexes 0 to 2, so study i is found at index 3 + i in the loop
    // below.
    ASSERT_EQ(items->GetCount(), 5) << "three fixed items, then the two studies";
    EXPECT_EQ(items->GetItemID(0), static_cast<UINT>(ID_CLOSE_PAT));
    // The expected order is read from the container's sorted snapshot and not from the order of
    // opening, so this test does not depend on the sorting rule.
    const StudiesContainer_C::SnapshotPtr sorted = Global_C::Instance().GetOpenStudies().GetSortedStudies();
    const std::vector<StudyRef> studies(sorted->begin(), sorted->end());
    ASSERT_EQ(studies.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* item = dynamic_cast<CPointerChoicePopupMenuButton*>(items->GetButton(3 + i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_nID, static_cast<UINT>(ID_CLOSE_PAT_STUDY));
        const Study_C* study = studies[static_cast<std::size_t>(i)].get();
        // The same object is expected, not an equal one: the item carries the study's own pointer,
        // which later travels through the slot.
        EXPECT_EQ(item->GetObject(), study);
        const std::wstring label = Study_C::FormatPatientDateTime(study, L" (", L"  ", L")");
        // Without an ampersand in the label the two checks that follow would pass for any text, so
        // its presence is a precondition.
        ASSERT_NE(label.find(L'&'), std::wstring::npos);
        EXPECT_EQ(item->TextWithoutMnemonics(), label) << "the ampersand shows; no key is underlined";
        EXPECT_EQ(item->GetMnemonic(), 0);
    }
    // The popup is closed and the queue emptied within the test, so no message for it is left over
    // when TearDown destroys the bar.
    popup->CloseMenu();
    qvtest::DrainQueue();
}

TEST_F(CloseStudyList, TheChosenStudyIsAliveWhenItsCommandArrives)
{
    // The returned pointers are dropped, so the test holds no share in either study and cannot be
    // what keeps the chosen one alive.
    Open("1.2.826.0.1.3680043.2.1125.118.3", "First^One");
    Open("1.2.826.0.1.3680043.2.1125.118.4", "Second^Two");
    ASSERT_TRUE(Button().OpenPopupMenu(&m_bar));
    CMFCPopupMenu* popup = Button().GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* items = popup->GetMenuBar();
    ASSERT_EQ(items->GetCount(), 5);
    // Index 4 is the second study in the list: three fixed items, then studies at 3 and 4.
    auto* chosen = dynamic_cast<CPointerChoicePopupMenuButton*>(items->GetButton(4));
    ASSERT_NE(chosen, nullptr);
    // The name is copied into a string now, because the item and its study must not be touched
    // once the popup and the container have let go of them.
    const std::wstring patient = static_cast<const Study_C*>(chosen->GetObject())->GetPatientName();
    ASSERT_TRUE(items->OnSendCommand(chosen));
    // Every study closes before the posted command is handled; the button's copy keeps them.
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    qvtest::DrainQueue();
    // Exactly one command must have arrived. The name is then compared with the copy taken before
    // the studies were closed.
    ASSERT_EQ(m_frame->closed.size(), 1u);
    EXPECT_EQ(m_frame->closed.front(), patient);
    EXPECT_EQ(Button().GetPopupMenu(), nullptr);
}

// A pack whose menu 406 has only its first sub-menu: the close list opens nothing, the open
// drop-down owns that sub-menu.
TEST_F(CloseStudyList, AMenuWithoutTheCloseSubMenuOpensNothing)
{
    Open("1.2.826.0.1.3680043.2.1125.118.5", "Only^One");
    const std::filesystem::path path = qvtest::BesideThisProgram(QV_MAIN_TOOLBAR_TEST_PACK);
    // Loaded as a data file, the pack offers its resources without running any code of its own,
    // which is enough for reading menus.
    const HMODULE pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr) << path;
    const struct {
        const char* name;
        HINSTANCE module;
        bool opens;
        int openItems; // of the open drop-down; -1: it owns no menu
    } cases[] = {
        {"the English pack", m_texts, true, 1},
        {"a menu 406 without its second sub-menu", pack, false, 1},
        {"no menu 406", GetModuleHandleW(nullptr), false, -1},
    };
    // The three modules go from a complete menu to none at all. The test program itself serves as
    // the module without menu 406.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AfxSetResourceHandle(c.module);
        EXPECT_EQ(Button().OpenPopupMenu(&m_bar) != FALSE, c.opens);
        // The button has a popup only where the menu opened, so the other cases have nothing to
        // close.
        if (CMFCPopupMenu* popup = Button().GetPopupMenu(); popup != nullptr)
            popup->CloseMenu();
        qvtest::DrainQueue();
        // A new button for each case, so that a menu taken from the previous module cannot answer
        // for this one.
        COpenStudyDropDownButton open;
        // Declared after the button and therefore destroyed before it, so the popup never outlives
        // the button that made it.
        std::unique_ptr<CMFCPopupMenu> popup(open.CreatePopupMenu());
        // Without a menu there is neither a first item nor a popup to look at, so this case ends
        // before the checks that dereference them.
        if (c.openItems < 0) {
            EXPECT_EQ(open.GetMenu(), nullptr);
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(open.GetMenu(), nullptr);
        EXPECT_EQ(open.GetMenu()->GetMenuItemID(0), static_cast<UINT>(ID_OPEN_STUDY));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetMenuBar()->GetCount(), c.openItems);
    }
    // The handle goes back to the English pack before the library is freed. In the other order the
    // current resource handle would name an unloaded module.
    AfxSetResourceHandle(m_texts);
    FreeLibrary(pack);
}

}
