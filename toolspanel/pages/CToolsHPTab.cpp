/*
 * Offers the hanging protocols in two menus, split by whether a protocol fits the open studies and
 * is enabled, and passes the two automatic-application checks on to the main frame as commands.
 * UpdateFromView, run at initialisation and on protocol or study changes, enables a menu button
 * when its half has at least one protocol. ShowProtocolMenu collects the studies and makes the
 * same split again at the click, so the menu follows the current lists rather than those of the
 * last refresh. Both take the manager's lock before they read its protocols, after the studies
 * have been collected.
 */
#include "toolspanel/pages/CToolsHPTab.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "frames/neighbours/HangingProtocols.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ViewToolSettings.h"
#include "studies/Study_C.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/PreviewMenuColumns.h"
#include "workspace/pickers/PreviewEntryText.h"

#include <mutex>
#include <string>
#include <vector>

const CRuntimeClass CToolsHPTab::kRuntimeClass = RuntimeClassFor<CToolsHPTab, CToolsRollUpSubDialog>("CToolsHPTab");

namespace {

constexpr int kSeparator = 17957;

using ProtocolStudies = std::vector<CGenericFrameWnd::StudyPtr>;

// The open studies the protocols are chosen for; empty without a main frame.
ProtocolStudies CollectStudies(CMainFrame* frame)
{
    ProtocolStudies studies;
    if (frame != nullptr)
        frame->SelectProtocolStudies(studies, nullptr);
    return studies;
}

// A protocol counts as applicable when it fits the studies and is offered.
bool IsApplicableAndOffered(HangingProtocolServices& protocols, state::HangingProtocols& manager,
                            CHangingProtocol& protocol, const ProtocolStudies& studies)
{
    // Callers treat a false result as the other half, so a protocol that fits but is not enabled
    // appears in the other menu instead of in neither.
    return protocols.IsApplicable(manager, protocol, studies) && protocols.IsEnabled(protocol);
}

// The protocol the local store remembers for the first study, when it is among the listed ones,
// fits, is offered and is a mammography protocol; else null. The store records a protocol by its
// identifier, so it is looked up by that among the protocols listed.
CHangingProtocol* RememberedProtocol(HangingProtocolServices& protocols, state::HangingProtocols& manager,
                                     const std::vector<CHangingProtocol*>& listed, const ProtocolStudies& studies)
{
    if (studies.empty() || studies.front() == nullptr)
        return nullptr;
    const utility::intrusive_ptr<LocalStudies::Studies>& store = Global_C::Instance().GetLocalStudies();
    std::string key;
    // A missing store, a failed lookup and an empty key all mean that nothing is remembered;
    // testing the key keeps a protocol with an empty identifier from matching.
    if (!store || !store->GetRecentHangingProtocol(studies.front()->GetStudyInstanceUID(), key) || key.empty())
        return nullptr;
    for (CHangingProtocol* protocol : listed) {
        if (protocol == nullptr || protocols.GetUID(*protocol) != key)
            continue;
        if (IsApplicableAndOffered(protocols, manager, *protocol, studies) &&
            protocols.IsMammography(manager, *protocol, false))
            return protocol;
        // The first protocol with the key decides. If it does not fit, is not enabled or is no
        // mammography protocol, the search ends instead of trying later ones.
        return nullptr;
    }
    return nullptr;
}

}

CToolsHPTab::CToolsHPTab(CWnd* parent)
    : CToolsRollUpSubDialog(IDD_TOOLS_HP_TAB, toolspanel::kHangingProtocolSubDialog, parent)
{
}

CToolsHPTab::~CToolsHPTab() = default;

const NotificationMap& CToolsHPTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsHPTab::OnProtocolsChanged>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CToolsHPTab::OnProtocolsChanged>(NotificationCode::HangingProtocolsChanged),
        kEndOfNotificationMap,
    };
    // Built on the first call and shared by all instances; both codes above lead to the same
    // refresh.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

void CToolsHPTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kApplicableButton, m_applicableButton);
    DDX_Control(exchange, kOtherButton, m_otherButton);
    DDX_Control(exchange, kAutoApplyCheck, m_autoApplyCheck);
    DDX_Control(exchange, kLastUsedCheck, m_lastUsedCheck);
    DDX_Control(exchange, kSeparator, m_separator);
}

// Gives null for an unknown identifier and also for a known one whose control has no window, so a
// non-null result can be used without a further window test.
CButtonEx* CToolsHPTab::GetButton(int id)
{
    CButtonEx* button = nullptr;
    switch (id) {
    case kApplicableButton:
        button = &m_applicableButton;
        break;
    case kOtherButton:
        button = &m_otherButton;
        break;
    case kAutoApplyCheck:
        button = &m_autoApplyCheck;
        break;
    case kLastUsedCheck:
        button = &m_lastUsedCheck;
        break;
    default:
        return nullptr;
    }
    return button->GetSafeHwnd() != nullptr ? button : nullptr;
}

BOOL CToolsHPTab::OnInitDialog()
{
    // Runs first, because the steps below skip buttons that have no window and the controls are
    // bound in DoDataExchange.
    const BOOL result = CToolsRollUpSubDialog::OnInitDialog();
    pickers::RegisterPreviewMenuButtons();
    for (CButtonEx* button : {&m_applicableButton, &m_otherButton}) {
        if (button->GetSafeHwnd() == nullptr)
            continue;
        button->SetImageTextLayout(toolspanel::kImageLeftOfText);
        // The whole button drops its menu down, the arrow pointing right.
        button->SetDropDownArrow(true, false);
    }
    UpdateFromView();
    return result;
}

void CToolsHPTab::UpdateFromView()
{
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    const ProtocolStudies studies = CollectStudies(frame);
    bool anyApplicable = false;
    bool anyOther = false;
    state::HangingProtocols* manager = Global_C::Instance().GetHangingProtocols();
    // If any of these conditions fails, both flags stay false and both menu buttons are disabled.
    if (manager != nullptr && CQuenryApp::HasOpenStudies(true) && !studies.empty()) {
        HangingProtocolServices& protocols = GetHangingProtocolServices();
        const std::lock_guard hold(manager->GetLock());
        for (CHangingProtocol* protocol : protocols.GetProtocols(*manager)) {
            if (protocol == nullptr)
                continue;
            if (IsApplicableAndOffered(protocols, *manager, *protocol, studies))
                anyApplicable = true;
            else
                anyOther = true;
            // Both answers are known, so the rest need no test: with a fitting protocol first and
            // an unfitting one second, the third is not looked at.
            if (anyApplicable && anyOther)
                break;
        }
    }
    // An empty optional differs from both true and false, so the first refresh writes the button
    // even when the answer is false; afterwards only a change does. The remembered value is
    // updated only together with the button, so a refresh without a window leaves the write
    // pending.
    if (m_applicableButton.GetSafeHwnd() != nullptr && m_applicableEnabled != anyApplicable) {
        m_applicableButton.EnableWindow(anyApplicable ? TRUE : FALSE);
        m_applicableEnabled = anyApplicable;
    }
    if (m_otherButton.GetSafeHwnd() != nullptr && m_otherEnabled != anyOther) {
        m_otherButton.EnableWindow(anyOther ? TRUE : FALSE);
        m_otherEnabled = anyOther;
    }
    if (m_autoApplyCheck.GetSafeHwnd() != nullptr)
        QueryMainFrameCommandUI(ID_AUTO_HANGING_PROTOCOL, &m_autoApplyCheck);
    if (m_lastUsedCheck.GetSafeHwnd() != nullptr)
        QueryMainFrameCommandUI(ID_LAST_HANGING_PROTOCOL, &m_lastUsedCheck);
}

BOOL CToolsHPTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks on the four identifiers below return TRUE even when a menu button has no window;
    // other commands go to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kApplicableButton:
            if (m_applicableButton.GetSafeHwnd() != nullptr)
                ShowProtocolMenu(true, m_applicableButton);
            return TRUE;
        case kOtherButton:
            if (m_otherButton.GetSafeHwnd() != nullptr)
                ShowProtocolMenu(false, m_otherButton);
            return TRUE;
        case kAutoApplyCheck:
            ForwardCommand(ID_AUTO_HANGING_PROTOCOL, GetButton(kAutoApplyCheck));
            return TRUE;
        case kLastUsedCheck:
            ForwardCommand(ID_LAST_HANGING_PROTOCOL, GetButton(kLastUsedCheck));
            return TRUE;
        default:
            break;
        }
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

void CToolsHPTab::ShowProtocolMenu(bool applicable, CButtonEx& button)
{
    const POINT point = toolspanel::PreviewMenuPoint(button);
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    state::HangingProtocols* manager = Global_C::Instance().GetHangingProtocols();
    if (frame == nullptr || manager == nullptr)
        return;
    const int rows = toolspanel::PreviewMenuRowsAt(point);
    const ProtocolStudies studies = CollectStudies(frame);
    HangingProtocolServices& protocols = GetHangingProtocolServices();

    // Held until the menu has closed: its entries point at the manager's protocols, and the
    // preview buttons read them while the menu shows.
    const std::lock_guard hold(manager->GetLock());
    const std::vector<CHangingProtocol*> listed = protocols.GetProtocols(*manager);
    CMenu menu;
    if (menu.CreatePopupMenu() == FALSE)
        return;
    CHangingProtocol* remembered = nullptr;
    // Only the applicable menu can lead with the remembered protocol, and only while the setting
    // asks for it; otherwise the entries keep the order of the manager's list.
    if (applicable && Settings::GetMainHangingsLast() && !studies.empty())
        remembered = RememberedProtocol(protocols, *manager, listed, studies);
    const std::string rememberedKey = remembered != nullptr ? protocols.GetUID(*remembered) : std::string{};

    // Counts appended entries, not protocols looked at, so identifiers and column breaks have no
    // gaps. The third entry appended gets ID_CHOICE_FIRST + 2, even if several protocols before it
    // were skipped.
    int index = 0;
    const auto append = [&](CHangingProtocol& protocol) {
        const std::wstring text =
            pickers::FormatHPPreviewEntryText(platform::Utf8ToWide(protocols.GetName(protocol)), &protocol);
        menu.AppendMenu(MF_STRING | toolspanel::PreviewColumnBreak(index, rows),
                        static_cast<UINT_PTR>(ID_CHOICE_FIRST + index), text.c_str());
        ++index;
    };
    if (remembered != nullptr)
        append(*remembered);
    for (CHangingProtocol* protocol : listed) {
        // The remembered protocol already stands first. It is recognised by identifier, so another
        // list item with the same identifier is left out as well.
        if (protocol == nullptr || (remembered != nullptr && protocols.GetUID(*protocol) == rememberedKey))
            continue;
        // Comparing with applicable lets one loop fill either menu: true keeps the fitting
        // protocols, false the remainder.
        if (IsApplicableAndOffered(protocols, *manager, *protocol, studies) == applicable)
            append(*protocol);
    }
    toolspanel::TrackPreviewMenu(menu, point, button);
}

INT_PTR CToolsHPTab::OnProtocolsChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
