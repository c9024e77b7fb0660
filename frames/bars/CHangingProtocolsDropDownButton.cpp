/*
 * Fills the hanging protocols drop-down and sends the user's choice to the main frame.
 * CreatePopupMenu takes the open studies, asks the protocol services which protocols apply to them
 * and sorts the entries into an applicable and an other group. Choosing an entry sends the
 * protocol's name, not its pointer, so the popup does not depend on the protocol object staying
 * alive.
 */
#include "frames/bars/CHangingProtocolsDropDownButton.h"

#include "app/state/Global_C.h"
#include "frames/bars/CLayoutsPopupMenu.h"
#include "frames/neighbours/HangingProtocols.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageFunctions.h"
#include "settings/ThumbnailPaneSettings.h"
#include "settings/ViewToolSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

const CRuntimeClass CHangingProtocolsDropDownButton::kRuntimeClass =
    CreatableRuntimeClassFor<CHangingProtocolsDropDownButton, CPickerDropDownButton>("CHangingProtocolsDropDownButton");

namespace {

const bool g_hangingProtocolsDropDownButtonRegistered = AfxClassInit(&CHangingProtocolsDropDownButton::kRuntimeClass);

using PickerStudies = std::vector<utility::intrusive_ptr<Study_C>>;

// The open studies in the order the frames show them.
PickerStudies SortedOpenStudies()
{
    const StudiesContainer_C::SnapshotPtr snapshot = Global_C::Instance().GetOpenStudies().GetSortedStudies();
    PickerStudies studies;
    if (snapshot)
        studies.assign(snapshot->begin(), snapshot->end());
    // Null entries go here, so that the first study can be dereferenced without a further test.
    std::erase(studies, nullptr);
    return studies;
}

// The key of the protocol last applied to the study, as the local store recorded it; empty when
// it recorded none.
std::string RecordedProtocolOf(const Study_C& study)
{
    // A missing store and a failed lookup both give the empty key, which CreatePopupMenu reads as
    // no recorded protocol.
    std::string recorded;
    const utility::intrusive_ptr<LocalStudies::Studies>& store = Global_C::Instance().GetLocalStudies();
    if (!store || !store->GetRecentHangingProtocol(study.GetStudyInstanceUID(), recorded))
        return {};
    return recorded;
}

// The main frame applies the protocol of this name; the name lives through the send.
void SendApplyProtocol(const std::wstring& name)
{
    CWinApp* application = AfxGetApp();
    // The application's main window comes first and the framework's lookup is the fallback; with
    // neither, or with no window handle yet, the choice is dropped.
    CWnd* main =
        application != nullptr && application->m_pMainWnd != nullptr ? application->m_pMainWnd : AfxGetMainWnd();
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return;
    ::SendMessageW(main->GetSafeHwnd(), CHangingProtocolsDropDownButton::kApplyProtocolMessage,
                   reinterpret_cast<WPARAM>(name.c_str()), 0);
}

}

CHangingProtocolsDropDownButton::~CHangingProtocolsDropDownButton() = default;

CMFCPopupMenu* CHangingProtocolsDropDownButton::CreatePopupMenu()
{
    // Made before the first check, so a missing manager gives an empty popup and not null.
    auto* popup = new CLayoutsPopupMenu;
    state::HangingProtocols* manager = Global_C::Instance().GetHangingProtocols();
    if (manager == nullptr)
        return popup;
    const PickerStudies studies = SortedOpenStudies();
    HangingProtocolServices& protocols = GetHangingProtocolServices();
    // Held until the popup is filled: the list and the applicability tests belong together.
    const std::lock_guard hold(manager->GetLock());
    const std::vector<CHangingProtocol*> offered = protocols.GetProtocols(*manager);
    // Just the first study in sorted order is looked up, and just when the setting asks for it. An
    // empty key switches the reordering below off.
    const std::string recorded =
        Settings::GetMainHangingsLast() && !studies.empty() ? RecordedProtocolOf(*studies.front()) : std::string{};

    // Each entry pairs a protocol with whether it applies. A deque lets the recorded protocol go
    // to the front while the rest keep their order: A, B and C offered with C recorded and
    // applicable gives C, A, B.
    std::deque<std::pair<CHangingProtocol*, bool>> listed;
    for (CHangingProtocol* protocol : offered) {
        if (protocol == nullptr)
            continue;
        // A disabled protocol is not tested against the studies and lands in the other group, even
        // if it is the recorded one.
        const bool applicable = protocols.IsEnabled(*protocol) && protocols.IsApplicable(*manager, *protocol, studies);
        // The store records a protocol by its key.
        if (applicable && !recorded.empty() && protocols.GetUID(*protocol) == recorded)
            listed.emplace_front(protocol, true);
        else
            listed.emplace_back(protocol, applicable);
    }
    const bool anyApplicable =
        std::any_of(listed.begin(), listed.end(), [](const auto& entry) { return entry.second; });
    const bool anyOther = std::any_of(listed.begin(), listed.end(), [](const auto& entry) { return !entry.second; });
    // A group is added when at least one entry needs it, so -1 does not reach AddItem and no empty
    // heading appears.
    int applicableGroup = -1;
    int otherGroup = -1;
    if (anyApplicable)
        applicableGroup =
            popup->AddGroup(LoadStringText(IDS_HP_APPLICABLE), Settings::GetShowApplicableHangingProtocols(),
                            [](bool expanded) { Settings::SetShowApplicableHangingProtocols(expanded); });
    if (anyOther)
        otherGroup = popup->AddGroup(LoadStringText(IDS_HP_OTHERS), Settings::GetShowOtherHangingProtocols(),
                                     [](bool expanded) { Settings::SetShowOtherHangingProtocols(expanded); });
    for (const auto& [protocol, applicable] : listed) {
        const std::wstring name = platform::Utf8ToWide(protocols.GetName(*protocol));
        // The click handler holds its own copy of the name, because it runs after this loop and
        // the lock are gone.
        popup->AddItem(applicable ? applicableGroup : otherGroup, name,
                       protocols.CopyPreviewLayout(*manager, *protocol), [name] { SendApplyProtocol(name); });
    }
    return popup;
}
