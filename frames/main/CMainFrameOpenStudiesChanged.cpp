// The main frame's reaction to changed open studies: title, protocols or layouts, tool pages,
// waveforms and analyses, then the generic refresh.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "app/tools/ExternalToolMessage.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/HangingProtocols.h"
#include "frames/neighbours/Layouts.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewToolSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

void CMainFrame::OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred)
{
    UpdateTitle(true);
    if (state::HangingProtocols* manager = GetHangingProtocolManager(); manager != nullptr)
        manager->InvalidateApplicability();
    ShowPagesForOpenObjects(change.newStructure != 0);

    // A waveform that came alone is what the user opened; one that came with series only opens
    // by itself when the user asked for that.
    if (!deferred && change.newWaveform != 0 && (change.newSeries == 0 || Settings::GetAutoOpenWaveforms()))
        OpenWaveform(nullptr);

    ProtocolReaction outcome = ProtocolReaction::NotTried;
    if (!deferred && Settings::GetMainHangingsAuto())
        outcome = ApplyAutomaticProtocol(change.firstLoaded != 0);
    if (outcome == ProtocolReaction::Declined)
        return;

    if (change.newAnalysis != 0)
        ShowNewAnalysesInTab(deferred);

    if (!deferred && outcome == ProtocolReaction::NotTried && change.firstLoaded != 0) {
        // A single study that came with analyses is shown with them; the filling that follows
        // puts its series into the layout's image panes.
        const StudiesContainer_C::SnapshotPtr studies = Global_C::Instance().GetOpenStudies().GetStudies();
        if (change.newAnalysis != 0 && studies && studies->size() == 1)
            ApplyAnalysisLayout();
        GetLayoutServices().FillWithOpenSeries(false);
    }

    CGenericFrameWnd::OnOpenStudiesChanged(change, deferred);
}

CMainFrame::ProtocolReaction CMainFrame::ApplyAutomaticProtocol(bool studiesAppeared)
{
    std::vector<StudyPtr> studies;
    if (!SelectProtocolStudies(studies, nullptr))
        return ProtocolReaction::NotTried;
    state::HangingProtocols* manager = GetHangingProtocolManager();
    if (manager == nullptr)
        return ProtocolReaction::NotTried;

    HangingProtocolServices& protocols = GetHangingProtocolServices();
    // Held across the question and the application: the protocol list must not be reloaded
    // under the walk. The question box still serves calls sent to this thread meanwhile.
    const std::lock_guard lock(manager->GetLock());
    std::vector<CHangingProtocol*> candidates = protocols.GetProtocols(*manager);
    std::erase(candidates, nullptr);
    if (candidates.empty())
        return ProtocolReaction::NotTried;

    if (Settings::GetMainHangingsLast()) {
        // The recent protocol moves to the front; when it does not fit now, the walk goes on
        // through the others in list order.
        if (const std::size_t recent = FindRecentProtocol(candidates, *studies.front()); recent < candidates.size()) {
            const auto at = candidates.begin() + static_cast<std::ptrdiff_t>(recent);
            std::rotate(candidates.begin(), at, at + 1);
        }
    }

    for (CHangingProtocol* protocol : candidates) {
        if (!protocols.IsApplicable(*manager, *protocol, studies) || !protocols.IsEnabled(*protocol))
            continue;
        if (!studiesAppeared) {
            // Studies were added to those on screen: replacing the arrangement is the user's call.
            const std::wstring text =
                FillTextArgument(LoadStringText(IDS_HP_APPLY_FMT), platform::Utf8ToWide(protocols.GetName(*protocol)));
            if (MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return ProtocolReaction::Declined;
        }
        ApplyHangingProtocol(protocol, studies);
        return ProtocolReaction::Tried;
    }
    return ProtocolReaction::NotTried;
}

auto CMainFrame::SnapshotSeriesImageCounts() const -> std::map<SeriesPtr, std::uint32_t>
{
    std::map<SeriesPtr, std::uint32_t> counts;
    const StudiesContainer_C::SnapshotPtr studies = Global_C::Instance().GetOpenStudies().GetStudies();
    if (!studies)
        return counts;
    for (const StudyPtr& study : *studies) {
        if (!study)
            continue;
        for (const SeriesPtr& series : study->GetSeriesList(true)) {
            // The counter wraps like the 32-bit counter it is compared with; only a change counts.
            if (series)
                counts.emplace(series, static_cast<std::uint32_t>(series->GetChangeCount()));
        }
    }
    return counts;
}
