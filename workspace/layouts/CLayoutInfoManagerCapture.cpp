#include "workspace/layouts/CLayoutInfoManager.h"

#include "frames/main/CMainFrame.h"
#include "platform/window/WindowGeometry.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <algorithm>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace {

CMainFrame* FindCaptureMainFrame()
{
    return FindApplicationMainFrame();
}

// Captures one frame's working area from the frame's placement and window rectangle. The
// rectangle is taken by value: the capture clips its copy, and the caller keeps the frame's own
// for the callback.
std::unique_ptr<Layouts::SCREEN> CaptureFrameScreen(const CWorkingAreaWnd& area, const WINDOWPLACEMENT& placement,
                                                    RECT frameRect, Layouts::LAYOUTINFO& layout, bool linkViews)
{
    std::unique_ptr<Layouts::SCREEN> screen;
    const bool maximised = placement.showCmd == static_cast<UINT>(SW_SHOWMAXIMIZED);
    area.CaptureScreen(screen, frameRect, layout.segmentIdCounter, maximised, false, linkViews);
    return screen;
}

// The leaves of every captured tree and, per screen segment, the node id of the last node that
// shows it.
struct CaptureSyncNodes {
    std::vector<Layouts::SEGMENT*> leaves;
    std::map<const CSegment*, std::int32_t> nodeOfSegment;
};

void CollectCaptureSyncNodes(Layouts::LAYOUTINFO& layout, CaptureSyncNodes& nodes)
{
    for (const std::unique_ptr<Layouts::SCREEN>& screen : layout.screens) {
        if (!screen || screen->kind == Layouts::SCREEN::kNoWorkingAreaKind || !screen->root)
            continue;
        std::vector<Layouts::SEGMENT*> stack{screen->root.get()};
        while (!stack.empty()) {
            Layouts::SEGMENT* node = stack.back();
            stack.pop_back();
            if (node->children.empty())
                nodes.leaves.push_back(node);
            if (node->segment != nullptr)
                nodes.nodeOfSegment[node->segment] = node->id;
            for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
                if (*child)
                    stack.push_back(child->get());
            }
        }
    }
}

// Every captured pane whose segment follows a leader that another captured pane shows names the
// leader's node in `groupExtra`, so that applying the layout links the two again.
void LinkSynchronisedLeaves(CSegmentManager& segmentManager, Layouts::LAYOUTINFO& layout)
{
    CaptureSyncNodes nodes;
    CollectCaptureSyncNodes(layout, nodes);
    std::vector<CSegmentManager::AutomaticSynchronisation> groups;
    segmentManager.GetAutomaticSynchronisations(groups);
    for (const CSegmentManager::AutomaticSynchronisation& group : groups) {
        const auto leader = nodes.nodeOfSegment.find(group.primary);
        if (leader == nodes.nodeOfSegment.end())
            continue;
        for (const CSegment* follower : group.secondaries) {
            const auto followerNode = nodes.nodeOfSegment.find(follower);
            if (followerNode == nodes.nodeOfSegment.end())
                continue;
            for (Layouts::SEGMENT* leaf : nodes.leaves) {
                if (leaf->id == followerNode->second)
                    leaf->groupExtra = leader->second;
            }
        }
    }
}

}

std::unique_ptr<::Layouts::LAYOUTINFO> CLayoutInfoManager::CaptureLayout(const std::wstring& name, bool asStarting,
                                                                         bool linkViews,
                                                                         const CaptureCallback& callback)
{
    CMainFrame* mainFrame = FindCaptureMainFrame();
    if (mainFrame == nullptr)
        return nullptr;

    auto layout = std::make_unique<::Layouts::LAYOUTINFO>();
    layout->AssignNewUid();
    layout->name = asStarting ? std::wstring(L"Starting_layout") : name;
    layout->nameLength = static_cast<std::uint32_t>(layout->name.size() + 1);

    CWorkingAreaWnd* mainArea = ToWorkingAreaWnd(mainFrame->GetWorkingArea());
    if (mainArea != nullptr) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(mainFrame->GetSafeHwnd(), &placement);
        RECT frameRect{};
        mainFrame->GetWindowRect(&frameRect);
        if (auto screen = CaptureFrameScreen(*mainArea, placement, frameRect, *layout, linkViews)) {
            if (callback)
                callback(frameRect, 0);
            layout->screens.push_back(std::move(screen));
        }
    }

    // A copy: nothing here should change the list, but a frame going away must not break the walk.
    const std::list<CWorkingAreaFrameWnd*> extraFrames = mainFrame->GetExtraScreenFrames();
    for (CWorkingAreaFrameWnd* frame : extraFrames) {
        CWorkingAreaWnd* area = frame != nullptr ? frame->GetWorkingArea() : nullptr;
        if (area == nullptr || area == mainArea || area->IsQAWorkingArea())
            continue;
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        RECT frameRect{};
        if (frame->GetFullScreenState().IsFullScreen()) {
            // Full screen covers the monitor; the frame belongs where it was before.
            frame->GetFullScreenState().GetSavedPlacement(placement);
            frameRect = frame->GetFullScreenState().GetSavedWindowRect();
        } else {
            GetWindowPlacement(frame->GetSafeHwnd(), &placement);
            frame->GetWindowRect(&frameRect);
        }
        auto screen = CaptureFrameScreen(*area, placement, frameRect, *layout, linkViews);
        if (!screen)
            continue;
        screen->kind = ::Layouts::SCREEN::kExtraFrameKind;
        const auto index = static_cast<std::int32_t>(layout->screens.size());
        layout->screens.push_back(std::move(screen));
        if (callback)
            callback(frameRect, index);
    }

    // Stable, with a strict order: screens on one monitor keep their capture order.
    std::stable_sort(layout->screens.begin(), layout->screens.end(),
                     [](const std::unique_ptr<::Layouts::SCREEN>& a, const std::unique_ptr<::Layouts::SCREEN>& b) {
                         if (a->monitorRect.top != b->monitorRect.top)
                             return a->monitorRect.top < b->monitorRect.top;
                         return a->monitorRect.left < b->monitorRect.left;
                     });

    NumberScreensByMonitor(*layout);

    CMonitorScreensConfig assignment;
    BuildScreenAssignment(*layout, assignment, nullptr);
    if (!asStarting)
        assignment.AlignScreensToMainFrame(false);
    layout->AddMonitorConfig(assignment);

    if (CSegmentManager* segmentManager = AsSegmentManager(mainFrame->GetSegmentManager()))
        LinkSynchronisedLeaves(*segmentManager, *layout);
    return layout;
}
