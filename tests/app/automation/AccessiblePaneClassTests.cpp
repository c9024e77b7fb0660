// The accessible panes of the class library in a frame: their facts come from the pane itself.
#include "app/automation/CAccessibleDockablePane.h"
#include "app/automation/CAccessiblePaneDialog.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/MessageFunctions.h"

#include "tests/app/automation/TakenText.h"

#include <gtest/gtest.h>

namespace {

// Empties the calling thread's message queue. The null window filter takes messages for any window
// of the thread, and the loop ends as soon as none is waiting.
void Drain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

class AccessiblePaneClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes are registered before the frame is created and docking is enabled, so they
        // are in place for whatever those steps build.
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        // Held by a plain pointer and not deleted in TearDown: a frame window of this library
        // deletes itself once its window is destroyed.
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(m_pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        // The object is requested from the window handle, as a client would do it, and not taken
        // from `m_pane` directly. The tests therefore also cover the way from window to object.
        ASSERT_EQ(AccessibleObjectFromWindow(m_pane.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(m_object.Out())),
                  S_OK);
    }
    void TearDown() override
    {
        // The reference goes first, while the pane's window still exists. Destroying the frame can
        // leave messages in the queue, and draining them keeps them from reaching the next test.
        m_object.Reset();
        m_frame->DestroyWindow();
        Drain();
    }

    std::wstring Description()
    {
        BSTR text = nullptr;
        // Child 0 is the pane itself. The check is an EXPECT because a fatal assertion cannot be
        // used in a function that returns a value.
        EXPECT_EQ(m_object->get_accDescription(platform::VariantOfLong(0), &text), S_OK);
        return automationtest::TakeText(text);
    }

    CFrameWndEx* m_frame = nullptr;
    // A member of the fixture, so it outlives its window: TearDown destroys the frame, and the
    // pane docked in it, before the fixture's members are destroyed.
    CAccessibleDockablePane m_pane;
    platform::ComRef<IAccessible> m_object;
};

TEST_F(AccessiblePaneClasses, ADockedPaneListsItsAccessibleButtonsAndDescribesItsPlace)
{
    // The hiding and sliding entries are absent because the pane is not in auto-hide mode. The
    // trailing newline is part of the text.
    EXPECT_EQ(Description(), L"{\"alignment\":\"Left\",\"autohide\":false,\"floating\":false,\"visible\":true}\n");
    const auto& buttons = m_pane.GetCaptionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->m_nHit, AFX_HTCLOSE);
    EXPECT_EQ(buttons[1]->m_nHit, AFX_HTPIN);
    EXPECT_EQ(buttons[2]->m_nHit, AFX_HTMENU);
    LONG count = 0;
    ASSERT_EQ(m_object->get_accChildCount(&count), S_OK);
    // Counting starts at 1 for the caption bar, which is an element of its own. With all three
    // buttons shown the result is 4, with one hidden it is 3.
    LONG shown = 1;
    for (const auto& button : buttons)
        shown += button->m_bHidden ? 0 : 1;
    EXPECT_EQ(count, shown);
    BSTR name = nullptr;
    EXPECT_EQ(m_object->get_accName(platform::VariantOfLong(1), &name), S_OK);
    EXPECT_EQ(automationtest::TakeText(name), L"CaptionBar");
    // The caption bar lies along the top of the pane's window.
    RECT window;
    m_pane.GetWindowRect(&window);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(m_object->accLocation(&left, &top, &width, &height, platform::VariantOfLong(1)), S_OK);
    EXPECT_EQ(left, window.left);
    EXPECT_EQ(top, window.top);
    EXPECT_EQ(width, window.right - window.left);
    EXPECT_EQ(height, m_pane.GetCaptionHeight());
}

TEST_F(AccessiblePaneClasses, AFloatingPaneSaysSoAndIsLocatedOnItsFrame)
{
    ASSERT_TRUE(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT));
    CPaneFrameWnd* frame = m_pane.GetParentMiniFrame(TRUE);
    ASSERT_NE(frame, nullptr);
    // `m_object` was obtained while the pane was docked. That it now reports floating shows that
    // the facts are read at each call.
    EXPECT_NE(Description().find(L"\"floating\":true"), std::wstring::npos);
    VARIANT state;
    VariantInit(&state);
    ASSERT_EQ(m_object->get_accState(platform::VariantOfLong(0), &state), S_OK);
    // Only the floating bit is compared, since a pane may carry other state bits at the same time.
    EXPECT_EQ(state.lVal & STATE_SYSTEM_FLOATING, STATE_SYSTEM_FLOATING);
    CRect framed;
    frame->GetWindowRect(&framed);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(m_object->accLocation(&left, &top, &width, &height, platform::VariantOfLong(0)), S_OK);
    // accLocation gives a width and a height, so the right and bottom edges are rebuilt by
    // addition before the comparison. The rectangle is the mini frame's, not that of the pane
    // inside it.
    EXPECT_TRUE(framed == (RECT{left, top, left + width, top + height}));
}

TEST(AccessiblePaneDialogClass, IsMadeByItsName)
{
    // Creation by name goes through the runtime class list, so it yields null if the class is not
    // registered under exactly this spelling.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CAccessiblePaneDialog"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RuntimeClassOf<CPaneDialog>()));
    // IsKindOf asks the library's own runtime class chain, while dynamic_cast checks the real C++
    // type. Together they show that the derived class was built and not just its base.
    EXPECT_NE(dynamic_cast<CAccessiblePaneDialog*>(made.get()), nullptr);
}

}
