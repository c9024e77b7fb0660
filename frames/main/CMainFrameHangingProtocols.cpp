// The main frame's hanging protocols: the choice of the studies a protocol is applied to,
// stepping to the next fitting protocol (and whether there is one), and applying one protocol.
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/HangingProtocols.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/Monitors.h"
#include "frames/neighbours/ProtocolViewport.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameScopeManager.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "settings/DicomSettings.h"
#include "studies/ComparePatientIDs.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Whether `other` belongs to the patient of `primary`; the patient IDs are compared with the
// clinic's rule for IDs written with or without a slash when it is switched on.
bool IsSamePatient(const Study_C& primary, const Study_C& other)
{
    if (&primary == &other)
        return false;
    return ComparePatientIDs(platform::WideToUtf8(primary.GetPatientID()), platform::WideToUtf8(other.GetPatientID()),
                             Settings::GetPatientIDIsRC());
}

// Whether stepping may apply the protocol to the studies: it is switched on and fits them.
bool IsSteppable(HangingProtocolServices& protocols, state::HangingProtocols& manager, CHangingProtocol* protocol,
                 const std::vector<CGenericFrameWnd::StudyPtr>& studies)
{
    return protocol != nullptr && protocols.IsEnabled(*protocol) && protocols.IsApplicable(manager, *protocol, studies);
}
}

bool CMainFrame::SelectProtocolStudies(std::vector<StudyPtr>& studies, const std::vector<ProtocolStudyFilter>* filters)
{
    studies.clear();
    // A study whose series all hold derived images has nothing a protocol could lay out.
    std::vector<ProtocolStudyFilter> tests{
        [](const StudyPtr& study) { return study->GetSeriesDict().GetSeriesCount(true) > 0; }};
    if (filters != nullptr)
        tests.insert(tests.end(), filters->begin(), filters->end());

    const StudiesContainer_C::SnapshotPtr snapshot = Global_C::Instance().GetOpenStudies().GetStudies();
    std::vector<StudyPtr> sorted(snapshot->begin(), snapshot->end());
    std::erase(sorted, nullptr);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StudyPtr& a, const StudyPtr& b) { return a->CompareDateTime(*b) > 0; });

    const auto primary = std::find_if(sorted.begin(), sorted.end(), [&tests](const StudyPtr& study) {
        return std::all_of(tests.begin(), tests.end(),
                           [&study](const ProtocolStudyFilter& test) { return test(study); });
    });
    if (primary == sorted.end())
        return false;
    studies.push_back(*primary);
    for (const StudyPtr& study : sorted) {
        if (IsSamePatient(*studies.front(), *study))
            studies.push_back(study);
    }
    return true;
}

std::size_t CMainFrame::FindRecentProtocol(const std::vector<CHangingProtocol*>& candidates, const Study_C& primary)
{
    std::string recent;
    const utility::intrusive_ptr<LocalStudies::Studies>& store = Global_C::Instance().GetLocalStudies();
    if (!store || !store->GetRecentHangingProtocol(primary.GetStudyInstanceUID(), recent))
        return candidates.size();
    HangingProtocolServices& protocols = GetHangingProtocolServices();
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](CHangingProtocol* protocol) {
        return protocol != nullptr && protocols.GetUID(*protocol) == recent;
    });
    return static_cast<std::size_t>(found - candidates.begin());
}

state::HangingProtocols* CMainFrame::ProtocolManagerForStepping(std::vector<StudyPtr>& studies)
{
    state::HangingProtocols* manager = GetHangingProtocolManager();
    if (manager == nullptr || !GetHangingProtocolServices().HasUserProtocols(*manager, true) ||
        !SelectProtocolStudies(studies, nullptr))
        return nullptr;
    return manager;
}

bool CMainFrame::CanStepHangingProtocol()
{
    std::vector<StudyPtr> studies;
    state::HangingProtocols* manager = ProtocolManagerForStepping(studies);
    if (manager == nullptr)
        return false;
    HangingProtocolServices& protocols = GetHangingProtocolServices();
    const std::lock_guard lock(manager->GetLock());
    const std::vector<CHangingProtocol*> candidates = protocols.GetProtocols(*manager);
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](CHangingProtocol* protocol) { return IsSteppable(protocols, *manager, protocol, studies); });
}

bool CMainFrame::StepHangingProtocol(bool previous)
{
    std::vector<StudyPtr> studies;
    state::HangingProtocols* manager = ProtocolManagerForStepping(studies);
    if (manager == nullptr)
        return false;

    HangingProtocolServices& protocols = GetHangingProtocolServices();
    const std::lock_guard lock(manager->GetLock());
    std::vector<CHangingProtocol*> candidates = protocols.GetProtocols(*manager);
    std::erase(candidates, nullptr);
    if (candidates.empty())
        return false;
    // With the first protocol kept in front and the rest reversed, walking on from a protocol
    // visits the ones stored before it, wrapping at the start.
    if (previous)
        std::reverse(candidates.begin() + 1, candidates.end());

    const std::size_t recent = FindRecentProtocol(candidates, *studies.front());
    const std::size_t start = recent < candidates.size() ? recent + 1 : 0;

    for (std::size_t step = 0; step < candidates.size(); ++step) {
        CHangingProtocol* protocol = candidates[(start + step) % candidates.size()];
        if (IsSteppable(protocols, *manager, protocol, studies) && ApplyHangingProtocol(protocol, studies))
            return true;
    }
    return false;
}

bool CMainFrame::ApplyHangingProtocol(CHangingProtocol* protocol, const std::vector<StudyPtr>& studies)
{
    state::HangingProtocols* manager = protocol != nullptr ? GetHangingProtocolManager() : nullptr;
    if (manager == nullptr)
        return false;
    HangingProtocolServices& protocols = GetHangingProtocolServices();
    LayoutServices& layouts = GetLayoutServices();
    MonitorServices& monitors = GetMonitorServices();
    if (IFrameSegmentManager* segmentManager = GetSegmentManager(); segmentManager != nullptr)
        segmentManager->StopSynchronisation();

    std::shared_ptr<CMonitorScreensConfig> config;
    std::shared_ptr<CLayoutInfo> layout;
    {
        // The question below is asked with the lock held: other threads that need the manager
        // wait for the answer. Messages sent to this thread are still served by the box's loop,
        // so a loader's call into the frame completes meanwhile.
        const std::lock_guard lock(manager->GetLock());
        CLayoutInfo* protocolLayout = protocols.GetProtocolLayout(*manager, *protocol);
        if (protocolLayout == nullptr)
            return false;
        config = layouts.GetLayoutScreensConfig(*protocolLayout, {});
        bool matched = false;
        if (config) {
            for (const std::shared_ptr<CMonitorScreensConfig>& own : protocols.GetScreenConfigs(*protocol)) {
                if (own && monitors.IsSameMonitorSet(*own, *config)) {
                    monitors.CopyScreenAssignment(*config, *own);
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) {
            bool cancelled = false;
            const HWND owner = GetSafeHwnd();
            config = layouts.GetLayoutScreensConfig(*protocolLayout, [owner, &cancelled] {
                const std::wstring text = LoadStringText(IDS_LAYOUT_WRNG_1);
                const int answer = MessageBoxW(owner, text.c_str(), nullptr, MB_YESNOCANCEL | MB_ICONQUESTION);
                cancelled = answer == IDCANCEL;
                return answer == IDNO;
            });
            if (cancelled)
                return false;
        }
        // Copied while the manager still guards its map, which a reload may replace.
        layout = layouts.CopyLayout(*protocolLayout);
    }
    if (!config || !layout || !layouts.ApplyLayoutWithConfig(*layout, *config))
        return false;

    CNotificationManager& notifications = NotificationManagerHolder::Get();
    IFrameScopeManager* scopeManager = GetScopeManager();
    ScopeType rememberedScope = ScopeType::Segment;
    if (scopeManager != nullptr) {
        rememberedScope = scopeManager->GetScopeType();
        scopeManager->SetScopeType(ScopeType::Segment);
        notifications.Send(NotificationCode::ScopeChanged);
    }

    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    const HCURSOR previousCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    IFramePane* selected = nullptr;
    {
        const std::lock_guard lock(manager->GetLock());
        selected = protocols.ApplyToPane(
            *manager, *protocol, studies, areas, *config,
            [this](CImageSet& set, std::int32_t start, ProtocolViewport& viewport) {
                ShowProtocolImageSet(set, start, viewport);
            },
            [this](CImageSet& set, std::int32_t orderingType) { return OrderProtocolImageSet(set, orderingType); });
    }

    notifications.Send(NotificationCode::ActiveViewChanged);
    if (selected != nullptr) {
        selected->SelectView(0);
        if (IFrameView* view = selected->GetSelectedCellView(); view != nullptr) {
            if (CWnd* window = view->GetWnd(); window != nullptr)
                window->SetFocus();
        }
    }

    if (!studies.empty() && studies.front()) {
        if (const utility::intrusive_ptr<LocalStudies::Studies>& store = Global_C::Instance().GetLocalStudies(); store)
            store->SetRecentHangingProtocol(studies.front()->GetStudyInstanceUID(), protocols.GetUID(*protocol));
    }

    ::SetCursor(previousCursor);
    if (scopeManager != nullptr) {
        scopeManager->SetScopeType(rememberedScope);
        notifications.Send(NotificationCode::ScopeChanged);
    }
    SetProtocolName(protocols.GetName(*protocol));
    return true;
}
