// The popups of a block header: the study's reports, and its signatures (waiting, when needed,
// for the signatures still being fetched).
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/neighbours/Reports.h"
#include "thumbnails/neighbours/Signatures.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <system_error>
#include <thread>

void CThumbnailPaletteWnd::OpenReportsPopup(CThmbStudyInfo* block)
{
    if (block == nullptr)
        return;
    const RECT row = block->GetReportsRowInPalette(true, true);
    m_popupMenuWnd =
        reports::GetReportsPopupMenus().CreateReportsPopupMenu(block->m_study, *this, POINT{row.right, row.top});
    m_lastClickedBlock = block;
}

void CThumbnailPaletteWnd::OpenSignaturesPopup(CThmbStudyInfo* block)
{
    if (block == nullptr || block->m_study == nullptr)
        return;
    const RECT row = block->GetSignaturesRowInPalette(true, true);
    const POINT at{row.right, row.top};
    const std::string studyInstanceUid = block->m_study->GetStudyInstanceUID();
    sig::SignatureList signatures = sig::GetSignatureIndex().GetStudySignatures(studyInstanceUid);
    m_lastClickedBlock = block;
    if (sig::IsAnySourcePending(signatures)) {
        switch (ShowSignaturesMenuWhileWaiting(signatures, at)) {
        case SignatureWaitEnd::NoMenu:
        case SignatureWaitEnd::Closed:
            return;
        case SignatureWaitEnd::Finished:
            // The menu opens again with the signatures as they are now.
            signatures = sig::GetSignatureIndex().GetStudySignatures(studyInstanceUid);
            break;
        case SignatureWaitEnd::NotStarted:
            break;
        }
    }
    if (const HMENU menu = BuildSignaturesMenu(signatures, nullptr)) {
        TrackSignaturesMenu(menu, at);
        ::DestroyMenu(menu);
    }
}

CThumbnailPaletteWnd::SignatureWaitEnd CThumbnailPaletteWnd::ShowSignaturesMenuWhileWaiting(
    const sig::SignatureList& signatures, POINT at)
{
    if (m_signatureWaitAnimation == nullptr)
        m_signatureWaitAnimation = utility::intrusive_ptr<Animate::Animation>(new Animate::Animation());
    if (m_signatureWaitClient == nullptr) {
        m_signatureWaitClient =
            utility::intrusive_ptr<Animate::CWaiting>(new Animate::CWaiting([this] { OnSignatureVerificationDone(); }));
        m_signatureWaitAnimation->AddClient(m_signatureWaitClient);
    }
    const HMENU menu = BuildSignaturesMenu(signatures, m_signatureWaitClient.get());
    if (menu == nullptr) {
        DropSignatureWait();
        return SignatureWaitEnd::NoMenu;
    }
    m_signatureWaitDone = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> waiter = [signatures, done = std::weak_ptr<std::atomic<bool>>(m_signatureWaitDone)] {
        sig::WaitForOnDemandSignatures(signatures, done);
    };
    try {
        if (m_startSignatureWaiter)
            m_startSignatureWaiter(std::move(waiter));
        else
            std::thread(std::move(waiter)).detach();
    } catch (const std::system_error&) {
        // Without a waiter nothing would end the wait: the menu opens without it.
        DropSignatureWait();
        ::DestroyMenu(menu);
        return SignatureWaitEnd::NotStarted;
    }
    TrackSignaturesMenu(menu, at);
    ::DestroyMenu(menu);
    // The end of the work takes the client away (and closes the menu); while it is still there
    // the menu was closed first, and letting go of the flag stops the waiter. A palette whose
    // window went while the menu was open has dropped the client itself and opens nothing again.
    if (m_signatureWaitClient != nullptr || m_hWnd == nullptr) {
        DropSignatureWait();
        return SignatureWaitEnd::Closed;
    }
    return SignatureWaitEnd::Finished;
}

void CThumbnailPaletteWnd::DropSignatureWait()
{
    if (m_signatureWaitAnimation != nullptr && m_signatureWaitClient != nullptr)
        m_signatureWaitAnimation->RemoveClient(*m_signatureWaitClient);
    m_signatureWaitClient = nullptr;
    m_signatureWaitDone = nullptr;
}

HMENU CThumbnailPaletteWnd::BuildSignaturesMenu(const sig::SignatureList& signatures, Animate::CWaiting* waiting)
{
    sig::SignatureMenus& menus = sig::GetSignatureMenus();
    SignaturePtr filter;
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(m_frame))
        filter = menus.GetSignatureFilter(*mainFrame);
    return menus.BuildSignaturesMenu(signatures, filter, waiting);
}

void CThumbnailPaletteWnd::TrackSignaturesMenu(HMENU menu, POINT at)
{
    // The menu only lists the signatures: what is chosen in it does nothing.
    (void)TrackPopupMenuOfApplication(menu, at.x, at.y, this);
}
