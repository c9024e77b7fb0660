/*
 * Builds a popup entry for a hanging protocol from its item text and applies that protocol when
 * the entry is chosen. CopyFrom splits the text into a name and a number, finds the protocol by
 * the number and loads its layout for the preview. OnBeforeSendCommand later passes the protocol's
 * name, not its pointer, to the main frame.
 */
#include "workspace/pickers/CHPPreviewMenuButton.h"

#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/HangingProtocols.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "workspace/layouts/CLayoutInfo.h"
#include "workspace/pickers/PreviewEntryText.h"

#include <mutex>
#include <string>

const CRuntimeClass CHPPreviewMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CHPPreviewMenuButton, CLayoutPreviewMenuButton>("CHPPreviewMenuButton");

namespace {

const bool g_hpPreviewButtonRegistered = AfxClassInit(&CHPPreviewMenuButton::kRuntimeClass);

}

CHPPreviewMenuButton::CHPPreviewMenuButton() = default;

CHPPreviewMenuButton::~CHPPreviewMenuButton() = default;

void CHPPreviewMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    // A source of the same type already has its protocol and layout; once parsed, its text no
    // longer carries the marker and number, so it is not read again.
    if (const auto* entry = dynamic_cast<const CHPPreviewMenuButton*>(&source)) {
        SetLayout(entry->GetLayout());
        m_protocol = entry->m_protocol;
        return;
    }
    pickers::PreviewEntryText text = pickers::ReadPreviewEntryText(m_strText, pickers::kHPPreviewMarker);
    m_strText = std::move(text.name);
    // Cleared first, so that the early returns below leave no preview; without a manager the
    // protocol stays set and can still be applied.
    SetLayout(nullptr);
    m_protocol = pickers::FindPreviewProtocol(text.number);
    if (m_protocol == nullptr)
        return;
    Global_C* state = Global_C::Existing();
    state::HangingProtocols* manager = state != nullptr ? state->GetHangingProtocols() : nullptr;
    if (manager == nullptr)
        return;
    HangingProtocolServices& protocols = GetHangingProtocolServices();
    // Held until the copy is complete: another thread may replace the protocol's layout.
    const std::lock_guard hold(manager->GetLock());
    if (CLayoutInfo* layout = protocols.GetProtocolLayout(*manager, *m_protocol))
        SetLayout(&AsLayoutRecord(*layout));
}

BOOL CHPPreviewMenuButton::OnBeforeSendCommand()
{
    CHangingProtocol* protocol = m_protocol;
    if (protocol == nullptr)
        return FALSE;
    // The name is read before the menus close: closing them may take this entry with them.
    const std::wstring name = platform::Utf8ToWide(GetHangingProtocolServices().GetName(*protocol));
    CloseMenus();
    // From here on this entry may be gone, so only locals are used. SendMessage returns after the
    // frame has handled the message, which keeps the name's pointer valid throughout.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    frame->SendMessage(frames::WM_APPLY_HANGING_PROTOCOL, reinterpret_cast<WPARAM>(name.c_str()), 0);
    return TRUE;
}
