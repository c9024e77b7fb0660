// The program's tooltip class as the tooltip managers make it: after the interface library's
// start-up, on the start-up thread and on a further GUI thread, and as an automation client
// reads it over the channel.
#include "ui/UiStartup.h"
#include "ui/controls/CQuenryToolTipCtrl.h"

#include "app/core/CGuiThread.h"
#include "app/core/ProgramTooltips.h"
#include "platform/access/AutomationJson.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWinThread.h"
#include "tests/app/automation/AutomationTestSupport.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace tooltipregistrationtests {
namespace {

// What a tip the calling thread's manager makes for button tips is; an empty text when it is
// the program's tooltip with the program's parameters.
std::string CheckButtonTip(CWnd& owner)
{
    // Stays null until the manager fills it in; the early return below therefore leaves nothing to
    // delete.
    CToolTipCtrl* made = nullptr;
    if (!CTooltipManager::CreateToolTip(made, &owner, AFX_TOOLTIP_TYPE_BUTTON))
        return "no tip made";
    std::string wrong;
    // The cast separates the program's class from whatever else the manager may have made. On a
    // mismatch the run-time class name goes into the text, so a failed expectation shows which
    // class came instead.
    const auto* tip = dynamic_cast<CQuenryToolTipCtrl*>(made);
    if (tip == nullptr) {
        wrong = std::string("a tip of class ") + made->GetRuntimeClass()->m_lpszClassName;
    } else {
        const CMFCToolTipInfo& has = tip->GetParams();
        const CMFCToolTipInfo expected = ProgramTooltipInfo();
        if (has.m_bBoldLabel != expected.m_bBoldLabel || has.m_bDrawDescription != expected.m_bDrawDescription ||
            has.m_bDrawIcon != expected.m_bDrawIcon || has.m_bRoundedCorners != expected.m_bRoundedCorners ||
            has.m_bDrawSeparator != expected.m_bDrawSeparator || has.m_bBalloonTooltip != expected.m_bBalloonTooltip ||
            has.m_bVislManagerTheme != expected.m_bVislManagerTheme ||
            has.m_nMaxDescrWidth != expected.m_nMaxDescrWidth)
            wrong = "other parameters";
    }
    // Both outcomes reach this line, so a tip of the wrong class is released too. The text in
    // `wrong` is a copy of its own and outlives the tip.
    CTooltipManager::DeleteToolTip(made);
    return wrong;
}

class ProgramTooltipRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture shares ownership of the screen for as long as the test runs; TearDown then
        // puts the standard display back.
        m_screen = qvtest::UseHeadlessScreen();
        static_cast<void>(apptest::TheApplication());
        RegisterUserInterface();
    }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(ProgramTooltipRegistration, TheClassIsMadeByItsName)
{
    // CreateObject hands over a new object that the caller must delete, hence the unique_ptr. No
    // window is created here, so the name and its flag must already be set by construction.
    const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CQuenryToolTipCtrl"));
    const auto* tip = dynamic_cast<CQuenryToolTipCtrl*>(made.get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetControlName(), L"ToolTip");
    EXPECT_TRUE(tip->GetControlNameFlag());
}

TEST_F(ProgramTooltipRegistration, TheStartUpThreadsManagerMakesTheProgramsTipForButtons)
{
    // The application's start-up step: a manager for the thread, then the program's tooltips.
    const bool ownManager = AfxGetTooltipManager() == nullptr;
    // A manager this thread already had is used and left in place; only one made here is deleted
    // at the end, after the owner window is gone.
    if (ownManager) {
        ASSERT_TRUE(AfxInitTooltipManager());
    }
    ApplyProgramTooltips();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(CheckButtonTip(owner), "");
    owner.DestroyWindow();
    if (ownManager)
        AfxDeleteTooltipManager();
    qvtest::DrainQueue();
}

TEST_F(ProgramTooltipRegistration, AFurtherGuiThreadsManagerMakesItToo)
{
    // Only an empty text passes, so a thread body that never stores its result fails with this
    // one.
    std::string found = "not run";
    std::thread([&found] {
        CGuiThread thread;
        // Unlike the start-up test, nothing here creates a manager or applies the program's
        // tooltips: the tip's class and parameters rest on what InitInstance set up for this
        // thread.
        if (!thread.InitInstance()) {
            found = "the thread did not start";
            return;
        }
        CWnd owner;
        if (owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr)) {
            found = CheckButtonTip(owner);
            owner.DestroyWindow();
        } else {
            found = "no owner window";
        }
        // The join that follows ends the thread before `found` is read, so the captured reference
        // needs no lock.
        static_cast<void>(thread.ExitInstance());
    }).join();
    EXPECT_EQ(found, "");
}

// The tip as a client of the automation channel reads it.
class ProgramTooltipOverTheChannel : public automationtest::ChannelTest {
protected:
    void TearDown() override
    {
        // A window can be destroyed only by the thread that created it, so this runs where the
        // test body made both, the tip before its owner.
        thread.RunVoid([this] {
            m_tip.DestroyWindow();
            m_owner.DestroyWindow();
        });
        client.Disconnect();
        server->Stop();
    }

    CWnd m_owner;
    CQuenryToolTipCtrl m_tip;
};

TEST_F(ProgramTooltipOverTheChannel, NameAndDescriptionReachTheClient)
{
    HWND tip = nullptr;
    // A failed ASSERT inside the lambda leaves only the lambda; `tip` then stays null and the
    // check after it ends the test.
    thread.RunVoid([&] {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(m_tip.Create(&m_owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
        ::SetWindowTextW(m_tip.GetSafeHwnd(), L"Window level");
        m_tip.SetDescription(L"Drag to change it");
        tip = m_tip.GetSafeHwnd();
    });
    ASSERT_NE(tip, nullptr);

    struct Case {
        const char* method;
        const char* text;
    };
    // The description combines two sources: the window text becomes the label, SetDescription's
    // text the description. The trailing newline is part of the expected answer.
    const Case cases[] = {
        {"get_accName", "ToolTip"},
        {"get_accDescription", "{\"description\":\"Drag to change it\",\"label\":\"Window level\"}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Json::Value args(Json::objectValue);
        // Child 0 is CHILDID_SELF, the tip itself.
        args["child"] = 0;
        Json::Value reply;
        // Two results are checked: the status says the channel carried the call, while `ok` and
        // `text` in the reply say what the accessibility method answered.
        ASSERT_EQ(client.Accessible(automationtest::Number(tip), OBJID_CLIENT, c.method, args, reply),
                  platform::AutomationCallStatus::Ok);
        EXPECT_TRUE(reply["ok"].asBool()) << platform::WriteJson(reply);
        EXPECT_EQ(reply["text"].asString(), c.text) << platform::WriteJson(reply);
    }

    // No other child: the call answers E_INVALIDARG.
    Json::Value args(Json::objectValue);
    args["child"] = 1;
    Json::Value reply;
    ASSERT_EQ(client.Accessible(automationtest::Number(tip), OBJID_CLIENT, "get_accDescription", args, reply),
              platform::AutomationCallStatus::Ok);
    // The status above is Ok even though the method failed; the failure travels in `hr`. The cast
    // makes 0x80070057 the negative 32-bit value -2147024809, which is what the signed read must
    // yield.
    EXPECT_EQ(reply["hr"].asInt64(), static_cast<HRESULT>(0x80070057)) << platform::WriteJson(reply);
}

}
}
