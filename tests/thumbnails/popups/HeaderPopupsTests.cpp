// The popups of a block header: the study's reports popup opened at the reports row's top right
// corner, and the signatures menu, which shows the waiting picture while an on-demand signature's
// source is still to come, is shown again with the finished signatures once the waiter ended,
// stops the waiter when it is closed first, and opens plainly when no waiter can start; both
// follow the row when the palette is scrolled, and a palette destroyed under the waiting menu
// leaves the animation.
#include "tests/MenuScript.h"
#include "tests/thumbnails/SignatureDoubles.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CMenu.h"
#include "thumbnails/neighbours/Reports.h"
#include "thumbnails/neighbours/Signatures.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/dialogs/animate/Timer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace paletteblockstest {
namespace {

using namespace std::chrono_literals;
using SignaturePtr = CThumbnailPaletteWnd::SignaturePtr;

using thumbnailstest::OnDemandSignature;
using thumbnailstest::SourceWait;
using thumbnailstest::StudySignatures;

// One entry per signature: "Waiting" for one whose source is still to come when a waiting
// picture is given, else "Signature"; the filter's entry checked.
class ListingMenus final : public sig::SignatureMenus {
public:
    HMENU BuildSignaturesMenu(const sig::SignatureList& signatures, const SignaturePtr& shownFilter,
                              Animate::CWaiting* waiting) override
    {
        builds.push_back({waiting != nullptr, shownFilter});
        if (signatures.empty())
            return nullptr;
        CMenu menu;
        EXPECT_TRUE(menu.CreatePopupMenu());
        for (const SignaturePtr& signature : signatures) {
            const bool pending = sig::IsAnySourcePending({signature});
            const UINT checked = signature == shownFilter ? MF_CHECKED : 0;
            menu.AppendMenu(MF_STRING | checked, kEntry, waiting != nullptr && pending ? L"Waiting" : L"Signature");
        }
        return menu.Detach();
    }
    SignaturePtr GetSignatureFilter(CMainFrame&) override { return filter; }
    void VerifySignature(const utility::intrusive_ptr<sig::SignatureFromOnDemand>& signature) override
    {
        // The waiter's thread: the test reads it after the waiter ended.
        std::lock_guard lock(verifiedLock);
        verified.push_back(signature.get());
    }

    static constexpr UINT kEntry = 33001;
    struct Build {
        bool waiting;
        SignaturePtr filter;
    };
    std::vector<Build> builds;
    SignaturePtr filter;
    std::mutex verifiedLock;
    std::vector<const void*> verified;
};

// Writes down the popup it was asked for and answers a window of the test.
class RecordingReports final : public reports::ReportsPopupMenus {
public:
    HWND CreateReportsPopupMenu(const utility::intrusive_ptr<Study_C>& of, CWnd& owner, POINT screen) override
    {
        study = of;
        ownerWindow = owner.m_hWnd;
        at = screen;
        return answer;
    }
    utility::intrusive_ptr<Study_C> study;
    HWND ownerWindow = nullptr;
    POINT at{};
    HWND answer = nullptr;
};

// The texts of the shown popup's entries.
std::vector<std::wstring> ShownEntries()
{
    std::vector<std::wstring> entries;
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    if (popup == nullptr || popup->GetMenuBar() == nullptr)
        return entries;
    for (int index = 0; index < popup->GetMenuBar()->GetCount(); ++index)
        entries.push_back(popup->GetMenuBar()->GetButtonText(index));
    return entries;
}

// The user closes the shown popup (the palette's window has no keyboard focus to send a key to).
void CloseShownMenu()
{
    if (CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu())
        popup->CloseMenu(TRUE);
}

// A block of a loaded study with a reports row and, under the main frame, a signatures row, in a
// palette whose parent lies off the screen's origin.
class HeaderPopups : public PaletteBlocksScene {
protected:
    void SetUp() override
    {
        PaletteBlocksScene::SetUp();
        parent.SetWindowPos(nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        const StudyPtr study = LoadedStudy("1");
        AddSeries(study, 1, 2);
        index.study = study->GetStudyInstanceUID();
        index.signatures = {signature};
        palette->m_frame = &mainFrame;
        palette->SyncBlocks(Listed({study}), false);
        block = palette->FindBlock(study);
        ASSERT_NE(block, nullptr);
        block->m_reportsCount = 2;
        palette->RecalcLayout();
        ASSERT_TRUE(block->HasReportsRow());
        ASSERT_TRUE(block->HasSignaturesRow());
        // The waiter's end, told by the thread that ran it. A held waiter starts its work only once the test lets it, so that the animation's
        // own clock cannot see its end before the menu is up.
        palette->m_startSignatureWaiter = [this](std::function<void()> waiter) {
            waiterStarted = true;
            std::thread([waiter = std::move(waiter), ended = waiterEnded, gate = m_gateOpen] {
                gate.wait();
                waiter();
                ended->set_value();
            }).detach();
        };
        HoldNextWaiter();
        ReleaseWaiter();
    }
    void TearDown() override
    {
        // A waiter still running would outlive the test's answers.
        if (waiterStarted) {
            EXPECT_EQ(WaiterEnd().wait_for(10s), std::future_status::ready);
        }
        palette->RemoveStudy();
        palette->DestroyWindow();
        palette->m_frame = nullptr;
    }

    // The next waiter's end is told anew.
    void NewWaiter()
    {
        waiterEnded = std::make_shared<std::promise<void>>();
        m_ended = {};
        waiterStarted = false;
    }
    // The next waiter waits for `ReleaseWaiter` before it starts.
    void HoldNextWaiter()
    {
        m_gate = std::promise<void>();
        m_gateOpen = m_gate.get_future().share();
    }
    void ReleaseWaiter() { m_gate.set_value(); }
    std::shared_future<void>& WaiterEnd()
    {
        if (!m_ended.valid())
            m_ended = waiterEnded->get_future().share();
        return m_ended;
    }
    // The screen point of the top right corner of a header row as it is seen: `row` in block
    // coordinates with the header shift, moved by the block's origin and the scroll position.
    POINT TopRight(const RECT& row) const
    {
        CRect screen(row);
        screen.OffsetRect(block->m_origin.x, block->m_origin.y - palette->m_scrollPos);
        palette->ClientToScreen(&screen);
        return POINT{screen.right, screen.top};
    }
    // The plain signatures menu of finished signatures, opened and closed: the top left corner of
    // its window on the screen.
    POINT ShowFinishedSignaturesMenu()
    {
        signature->status = 2;
        POINT shownAt{};
        qvtest::MenuScript script({[&](HWND popup) {
            RECT rect{};
            ::GetWindowRect(popup, &rect);
            shownAt = POINT{rect.left, rect.top};
            CloseShownMenu();
        }});
        palette->OpenSignaturesPopup(block);
        return shownAt;
    }
    // The timer of the thread's animations ticks once.
    static void TickAnimations()
    {
        const HWND timer = Animate::Timer::ForThisThread().GetWindowHandle();
        ASSERT_NE(timer, nullptr);
        ::SendMessageW(timer, WM_TIMER, Animate::Timer::kTimerId, 0);
    }

    CMainFrame mainFrame;
    StudySignatures index;
    const app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
    ListingMenus menus;
    const app::ServiceOverride<sig::SignatureMenus> signatureMenus = sig::OverrideSignatureMenus(menus);
    const utility::intrusive_ptr<OnDemandSignature> signature{new OnDemandSignature};
    CThmbStudyInfo* block = nullptr;
    std::shared_ptr<std::promise<void>> waiterEnded = std::make_shared<std::promise<void>>();
    bool waiterStarted = false;

private:
    std::shared_future<void> m_ended;
    std::promise<void> m_gate;
    std::shared_future<void> m_gateOpen;
};

TEST_F(HeaderPopups, TheReportsPopupOpensAtTheRowsTopRightAndIsRemembered)
{
    RecordingReports reports;
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"Reports", WS_POPUP, RECT{0, 0, 10, 10}, palette.get(), 0));
    reports.answer = popup.m_hWnd;
    {
        const app::ServiceOverride<reports::ReportsPopupMenus> answers = reports::OverrideReportsPopupMenus(reports);
        palette->OpenReportsPopup(block);
    }
    EXPECT_EQ(reports.study, block->m_study);
    EXPECT_EQ(reports.ownerWindow, palette->m_hWnd);
    const POINT expected = TopRight(block->GetReportsRowRect());
    EXPECT_EQ(reports.at.x, expected.x);
    EXPECT_EQ(reports.at.y, expected.y);
    EXPECT_EQ(palette->m_popupMenuWnd, popup.m_hWnd);
    EXPECT_EQ(palette->m_lastClickedBlock, block);

    // Until the report windows answer, no popup opens.
    palette->OpenReportsPopup(block);
    EXPECT_EQ(palette->m_popupMenuWnd, nullptr);
    popup.DestroyWindow();
}

// A signature whose source is being fetched, or not yet asked for (which the waiter hands to the
// verification): the menu shows the waiting picture; once the waiter ended the next frame of the
// waiting picture closes it, and it opens again with the signatures as they are then.
TEST_F(HeaderPopups, TheSignaturesMenuWaitsThenOpensAgainWithTheFinishedList)
{
    struct Case {
        const char* name;
        int status;
        bool verified;
    };
    for (const Case c : {Case{"being fetched", sig::SignatureFromOnDemand::kSourceBeingFetched, false},
                         Case{"not asked for", sig::SignatureFromOnDemand::kSourceNotRequested, true}}) {
        SCOPED_TRACE(c.name);
        NewWaiter();
        HoldNextWaiter();
        menus.builds.clear();
        signature->status = c.status;
        menus.filter = signature;
        std::vector<std::vector<std::wstring>> shown;
        std::vector<bool> clientWhileShown;
        qvtest::MenuScript script({
            [&](HWND) {
                shown.push_back(ShownEntries());
                clientWhileShown.push_back(palette->m_signatureWaitClient != nullptr);
                // The fetched source arrives; a source not asked for is handed to the
                // verification, which the waiter does not wait for. Then the waiter ends.
                ReleaseWaiter();
                if (c.status == sig::SignatureFromOnDemand::kSourceBeingFetched) {
                    signature->status = 2;
                    signature->wait->End();
                }
                ASSERT_EQ(WaiterEnd().wait_for(10s), std::future_status::ready);
                signature->status = 2;
                TickAnimations();
            },
            [&](HWND) {
                shown.push_back(ShownEntries());
                clientWhileShown.push_back(palette->m_signatureWaitClient != nullptr);
                CloseShownMenu();
            },
        });
        palette->OpenSignaturesPopup(block);
        EXPECT_EQ(shown, (std::vector<std::vector<std::wstring>>{{L"Waiting"}, {L"Signature"}}));
        EXPECT_EQ(clientWhileShown, (std::vector<bool>{true, false}));
        ASSERT_EQ(menus.builds.size(), 2u);
        EXPECT_TRUE(menus.builds[0].waiting);
        EXPECT_FALSE(menus.builds[1].waiting);
        EXPECT_EQ(menus.builds[1].filter, signature) << "the main frame's filter";
        EXPECT_EQ(palette->m_signatureWaitDone, nullptr);
        EXPECT_EQ(palette->m_signatureWaitClient, nullptr);
        EXPECT_EQ(palette->m_lastClickedBlock, block);
        EXPECT_EQ(menus.verified, c.verified ? std::vector<const void*>{signature.get()} : std::vector<const void*>{});
        signature->wait = std::make_shared<SourceWait>();
    }
}

TEST_F(HeaderPopups, ClosingTheWaitingMenuFirstLetsTheWaiterEnd)
{
    qvtest::MenuScript script({[&](HWND) { CloseShownMenu(); }});
    palette->OpenSignaturesPopup(block);
    EXPECT_EQ(menus.builds.size(), 1u) << "not opened again";
    EXPECT_EQ(palette->m_signatureWaitDone, nullptr) << "the waiter was let go";
    EXPECT_EQ(palette->m_signatureWaitClient, nullptr);
    ASSERT_NE(palette->m_signatureWaitAnimation, nullptr);
    EXPECT_FALSE(palette->m_signatureWaitAnimation->HasClients());
    // The source never arrives: the waiter ends because the palette let go of the flag.
    EXPECT_EQ(WaiterEnd().wait_for(10s), std::future_status::ready);
}

TEST_F(HeaderPopups, WithoutAWaiterThreadTheMenuOpensPlainly)
{
    palette->m_startSignatureWaiter = [](std::function<void()>) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    std::vector<std::vector<std::wstring>> shown;
    qvtest::MenuScript script({[&](HWND) {
        shown.push_back(ShownEntries());
        CloseShownMenu();
    }});
    palette->OpenSignaturesPopup(block);
    EXPECT_EQ(shown, (std::vector<std::vector<std::wstring>>{{L"Signature"}}));
    EXPECT_EQ(palette->m_signatureWaitDone, nullptr);
    EXPECT_EQ(palette->m_signatureWaitClient, nullptr);
    ASSERT_NE(palette->m_signatureWaitAnimation, nullptr);
    EXPECT_FALSE(palette->m_signatureWaitAnimation->HasClients()) << "no waiting picture turns";
}

// Signatures that need nothing fetched open the menu at once at the row's top right corner,
// without the waiting picture and without a waiter.
TEST_F(HeaderPopups, FinishedSignaturesOpenThePlainMenuAtTheRowsTopRight)
{
    const POINT shownAt = ShowFinishedSignaturesMenu();
    ASSERT_EQ(menus.builds.size(), 1u);
    EXPECT_FALSE(menus.builds[0].waiting);
    EXPECT_EQ(palette->m_signatureWaitAnimation, nullptr);
    const POINT expected = TopRight(block->GetSignaturesRowRect());
    EXPECT_EQ(shownAt.x, expected.x);
    EXPECT_EQ(shownAt.y, expected.y);
}

// Scrolled so that the block's start lies above the view, the header band moves down to stay in
// view: both popups open at the top right corner of the row as it is seen.
TEST_F(HeaderPopups, ScrolledThePopupsOpenAtTheShiftedRowsTopRight)
{
    // A block longer than the view, holding the reports and the signatures.
    const StudyPtr longer = LoadedStudy("2");
    AddSeries(longer, 1, 40);
    index.study = longer->GetStudyInstanceUID();
    palette->SyncBlocks(Listed({block->m_study, longer}), false);
    block = palette->FindBlock(longer);
    ASSERT_NE(block, nullptr);
    block->m_reportsCount = 2;
    palette->m_anchorStudy = nullptr;
    palette->m_scrollPos = block->m_origin.y + 30;
    palette->RecalcLayout();
    ASSERT_EQ(palette->m_scrollPos, block->m_origin.y + 30) << "the scroll range allows the position";
    ASSERT_TRUE(block->HasReportsRow());
    ASSERT_TRUE(block->HasSignaturesRow());
    ASSERT_GT(block->GetHeaderShift().y, 0) << "the header band is shifted";
    RecordingReports reports;
    {
        const app::ServiceOverride<reports::ReportsPopupMenus> answers = reports::OverrideReportsPopupMenus(reports);
        palette->OpenReportsPopup(block);
    }
    const POINT reportsAt = TopRight(block->GetReportsRowRect());
    EXPECT_EQ(reports.at.x, reportsAt.x);
    EXPECT_EQ(reports.at.y, reportsAt.y);

    const POINT shownAt = ShowFinishedSignaturesMenu();
    ASSERT_EQ(menus.builds.size(), 1u);
    const POINT signaturesAt = TopRight(block->GetSignaturesRowRect());
    EXPECT_EQ(shownAt.x, signaturesAt.x);
    EXPECT_EQ(shownAt.y, signaturesAt.y);
}

// The palette's window goes while the waiting menu is open: the waiting picture leaves the
// animation, so that the clock's next tick calls nothing of the palette, the waiter is let go, and
// no menu opens again for a palette without a window.
TEST_F(HeaderPopups, DestroyedUnderTheWaitingMenuThePaletteLeavesTheAnimation)
{
    utility::intrusive_ptr<Animate::CWaiting> client;
    int frameAfterTick = 0;
    qvtest::MenuScript script({[&](HWND) {
        client = palette->m_signatureWaitClient;
        ASSERT_NE(client, nullptr);
        ASSERT_TRUE(client->IsAnimated());
        palette->DestroyWindow();
        // The source arrives; the waiter, had it not been let go, would now tell the end.
        signature->status = 2;
        signature->wait->End();
        ASSERT_EQ(WaiterEnd().wait_for(10s), std::future_status::ready);
        client->SetFrame(-1);
        TickAnimations();
        frameAfterTick = client->GetFrame();
        CloseShownMenu();
    }});
    palette->OpenSignaturesPopup(block);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(frameAfterTick, -1) << "the tick did not reach the waiting picture";
    EXPECT_FALSE(client->IsAnimated());
    ASSERT_NE(palette->m_signatureWaitAnimation, nullptr);
    EXPECT_FALSE(palette->m_signatureWaitAnimation->HasClients());
    EXPECT_EQ(palette->m_signatureWaitClient, nullptr);
    EXPECT_EQ(palette->m_signatureWaitDone, nullptr) << "the waiter was let go";
    EXPECT_EQ(menus.builds.size(), 1u) << "not opened again";
}
}
}
