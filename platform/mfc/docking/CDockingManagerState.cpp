// The docking manager's saved state: capturing the layout into an archive, loading it back and
// applying it to the frame's panes.
#include "platform/mfc/docking/CDockingManager.h"

#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/docking/CAutoHideDockSite.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"
#include "platform/mfc/core/CMemFile.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/DockLayout.h"

#include <algorithm>
#include <map>
#include <set>

// Turns the frame's dock sites, divider trees, auto-hidden panes and floating frames into a tree
// of DockLayout records and rebuilds them from such a tree. Saving runs from SaveState through
// Serialize and the Describe helpers into one binary profile value. Loading runs the other way but
// stops with the records in m_pLoadedLayout: the layout is applied only when SetDockState is
// called, and that call uses the records up. Records name panes by control id, so a pane is found
// again only while its id stays the same. The three flags here are shared by all frames of the
// process and are raised through StateFlagScope for the length of each operation.
BOOL CDockingManager::m_bSavingState = FALSE;
BOOL CDockingManager::m_bRestoringDockState = FALSE;
BOOL CDockingManager::m_bLoadingState = FALSE;

namespace {

// SaveState writes and LoadState reads under this one name; changing it makes layouts already
// stored unfindable.
constexpr LPCWSTR kLayoutValue = L"DockingPaneAndPaneDividers";
constexpr UINT kArchiveBuffer = 4096;

// The pane's own Serialize data as bytes.
std::vector<BYTE> PaneData(CObject* object)
{
    CMemFile file(256);
    CArchive archive(&file, CArchive::store, 256);
    object->Serialize(archive);
    return file.Detach();
}

// Loads the pane's own data back; damaged data leaves the pane as it is.
void ApplyPaneData(CObject* object, const std::vector<BYTE>& data)
{
    // Both exceptions end here so that one pane's bad data cannot stop SetDockState halfway, with
    // some panes already taken from their places and not yet docked again. Other exception types
    // pass through.
    try {
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        CArchive archive(&file, CArchive::load, 256);
        object->Serialize(archive);
    } catch (const CArchiveException&) {
    } catch (const CMemoryException&) {
    }
}

// The id is the key by which SetDockState finds the pane again. Both sides cast the int from
// GetDlgCtrlID to UINT, so a negative id still matches itself.
platform::DockLayoutPane DescribePane(CBasePane* pane)
{
    platform::DockLayoutPane record;
    record.id = static_cast<UINT>(pane->GetDlgCtrlID());
    record.visible = pane->IsVisible();
    record.data = PaneData(pane);
    return record;
}

// Declared ahead because the two functions call each other: a container describes its two sides,
// and a side may be a container again.
platform::DockLayoutNode DescribeSide(CDockablePane* pane, const CPaneContainer* container);

// Stores a split only when both sides hold something; otherwise the remaining side takes the
// container's place. With A beside a container of B and C, where B has no window, the inner call
// returns C and the result is a split of A and C with the outer size. If both sides are empty, the
// first test returns an empty node.
platform::DockLayoutNode DescribeContainer(const CPaneContainer& container)
{
    platform::DockLayoutNode first = DescribeSide(container.m_pBarLeft, container.m_pLeftContainer.get());
    platform::DockLayoutNode second = DescribeSide(container.m_pBarRight, container.m_pRightContainer.get());
    if (second.kind == platform::DockLayoutNode::Kind::Empty)
        return first;
    if (first.kind == platform::DockLayoutNode::Kind::Empty)
        return second;
    platform::DockLayoutNode split;
    split.kind = platform::DockLayoutNode::Kind::Split;
    split.vertical = container.m_bIsVertical;
    split.firstSize = container.m_nFirstSize;
    split.first = std::make_unique<platform::DockLayoutNode>(std::move(first));
    split.second = std::make_unique<platform::DockLayoutNode>(std::move(second));
    return split;
}

// A nested container takes precedence over the pane. A side with neither, or whose pane has no
// window, gives the untouched node, which DescribeContainer treats as empty and leaves out.
platform::DockLayoutNode DescribeSide(CDockablePane* pane, const CPaneContainer* container)
{
    platform::DockLayoutNode node;
    if (container != nullptr)
        return DescribeContainer(*container);
    if (pane == nullptr || pane->m_hWnd == nullptr)
        return node;
    // Tested before the plain case because a tab group is itself a dockable pane; it would
    // otherwise be stored under its own id and its tabs would be lost.
    if (auto* group = dynamic_cast<CBaseTabbedPane*>(pane)) {
        node.kind = platform::DockLayoutNode::Kind::Group;
        node.groupClass = group->GetRuntimeClass();
        for (CDockablePane* tab : group->GetTabbedPanes())
            node.tabs.push_back(DescribePane(tab));
        const CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
        // With no active tab the control's negative index becomes 0, because MakeGroup uses the
        // stored value directly as an index into the tabs.
        node.activeTab = tabs != nullptr ? std::max(0, tabs->GetActiveTab()) : 0;
        if (node.tabs.empty())
            node.kind = platform::DockLayoutNode::Kind::Empty;
        return node;
    }
    node.kind = platform::DockLayoutNode::Kind::Pane;
    node.pane = DescribePane(pane);
    return node;
}

platform::DockLayoutDivider DescribeDivider(CPaneDivider* divider)
{
    platform::DockLayoutDivider record;
    record.alignment = divider->GetCurrentAlignment();
    record.dockedSize = divider->GetDockedSize();
    record.autoHide = divider->IsAutoHideMode();
    // A divider without a root container keeps an empty root in its record, and Serialize then
    // leaves that record out.
    if (const CPaneContainer* root = divider->GetContainerManager()->GetRootContainer())
        record.root = DescribeContainer(*root);
    return record;
}

}

std::wstring CDockingManager::GetStateSection(LPCWSTR profileName, UINT id)
{
    // The id is printed as a signed number, so the default of static_cast<UINT>(-1) gives a
    // section ending in "DockingManager--1". Saving and loading must pass the same id to meet in
    // the same section.
    return platform::ProfilePath(profileName) + L"DockingManager-" + std::to_wstring(static_cast<int>(id));
}

// Collects in three passes: listed panes and tabs, then panes in dock site rows, then panes behind
// auto-hide dividers. The order matters to SetDockState, which keeps the first pane it meets for
// an id.
std::vector<CPane*> CDockingManager::GetStatePanes() const
{
    std::vector<CPane*> panes;
    // A pane can be reached by more than one pass, so each is added once, at its first position.
    // The null test also covers listed objects that are not a CPane, for which the cast below
    // gives null.
    const auto add = [&panes](CPane* pane) {
        if (pane != nullptr && std::find(panes.begin(), panes.end(), pane) == panes.end())
            panes.push_back(pane);
    };
    for (CBasePane* listed : m_lstControlBars) {
        if (dynamic_cast<CDockSite*>(listed) != nullptr || dynamic_cast<CPaneDivider*>(listed) != nullptr ||
            dynamic_cast<CMFCAutoHideBar*>(listed) != nullptr)
            continue;
        if (auto* group = dynamic_cast<CBaseTabbedPane*>(listed)) {
            for (CDockablePane* tab : group->GetTabbedPanes())
                add(tab);
            continue;
        }
        add(dynamic_cast<CPane*>(listed));
    }
    for (CBasePane* listed : m_lstControlBars) {
        if (auto* site = dynamic_cast<CDockSite*>(listed)) {
            for (CPane* pane : site->GetPaneList())
                add(pane);
        }
    }
    for (CBasePane* listed : m_lstAutoHideBars) {
        // This list holds bars as well as dividers; only the dividers lead to panes, so the bars
        // are passed over.
        if (auto* divider = dynamic_cast<CPaneDivider*>(listed)) {
            for (CDockablePane* pane : divider->GetContainerManager()->GetPanes())
                add(pane);
        }
    }
    return panes;
}

// --- Serialisation -----------------------------------------------------------------------------------

void CDockingManager::Serialize(CArchive& archive)
{
    // The layout is read in full before the member is assigned. If LoadDockLayout throws, the
    // member keeps what it held before, which is why LoadState clears it first.
    if (archive.IsLoading()) {
        // Kept only once the whole layout was read.
        m_pLoadedLayout = std::make_unique<platform::DockLayout>(platform::LoadDockLayout(archive));
        return;
    }
    platform::DockLayout layout;
    for (CBasePane* listed : m_lstControlBars) {
        auto* site = dynamic_cast<CDockSite*>(listed);
        // Auto-hide sites are dock sites too, but auto-hidden panes are stored through their
        // dividers further down. SetDockState skips these sites in the same way when it looks for
        // a site by id.
        if (site == nullptr || dynamic_cast<CAutoHideDockSite*>(site) != nullptr)
            continue;
        platform::DockLayoutSite record;
        record.id = site->GetDockSiteID();
        for (const auto& row : site->GetDockSiteRowsList()) {
            platform::DockLayoutRow stored;
            for (CPane* pane : row->GetPaneList()) {
                if (pane->m_hWnd != nullptr)
                    stored.panes.push_back(DescribePane(pane));
            }
            // A row is stored even when none of its panes has a window; on loading, a row that
            // takes no pane does not use up a row number.
            record.rows.push_back(std::move(stored));
        }
        layout.sites.push_back(std::move(record));
    }
    // Dividers of docked panes come first and those of auto-hidden panes after them. SetDockState
    // makes the dividers again in this order.
    for (const std::vector<CBasePane*>* list : {&m_lstControlBars, &m_lstAutoHideBars}) {
        for (CBasePane* listed : *list) {
            auto* divider = dynamic_cast<CPaneDivider*>(listed);
            // Only default dividers get a record. The divider inside a split is implied by its
            // Split node, and TreeBuilder::Build makes a new one for it.
            if (divider == nullptr || !divider->IsDefault())
                continue;
            platform::DockLayoutDivider record = DescribeDivider(divider);
            if (record.root.kind != platform::DockLayoutNode::Kind::Empty)
                layout.dividers.push_back(std::move(record));
        }
    }
    for (CPaneFrameWnd* frame : m_lstMiniFrames) {
        if (frame->m_hWnd == nullptr || frame->GetPaneCount() == 0)
            continue;
        platform::DockLayoutFloating record;
        // The class is kept so that SetDockState can float the panes in a frame of the same kind.
        // The rectangle comes from GetWindowRect and so is in screen coordinates.
        record.frameClass = frame->GetRuntimeClass();
        frame->GetWindowRect(&record.rect);
        record.data = PaneData(frame);
        for (int index = 0; index < frame->GetPaneCount(); ++index) {
            CBasePane* pane = frame->GetPaneAt(index);
            if (pane != nullptr && pane->m_hWnd != nullptr)
                record.panes.push_back(DescribePane(pane));
        }
        layout.floating.push_back(std::move(record));
    }
    // The archive is first touched here, after the whole layout has been gathered.
    platform::StoreDockLayout(archive, layout);
}

// Panes and floating frames write their own states before the layout is stored. Their results are
// not looked at: the return value speaks only for the layout value, so FALSE can come back after
// the panes have already saved.
BOOL CDockingManager::SaveState(LPCWSTR profileName, UINT id)
{
    // The scope object puts the old value back on every return, and also when a pane's SaveState
    // throws, since those calls lie outside the try block.
    const StateFlagScope saving(m_bSavingState);
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return FALSE;
    const std::wstring profile = platform::ProfilePath(profileName);
    for (CPane* pane : GetStatePanes())
        pane->SaveState(profile.c_str());
    for (CPaneFrameWnd* frame : m_lstMiniFrames)
        frame->SaveState(profile.c_str());
    try {
        CMemFile file(1024);
        {
            // The inner block ends the archive's life before Detach is called. Closing the archive
            // moves what is still in its 4096-byte buffer into the file; without that the end of
            // the layout would be missing from the bytes.
            CArchive archive(&file, CArchive::store, kArchiveBuffer);
            Serialize(archive);
        }
        const std::vector<BYTE> bytes = file.Detach();
        const std::wstring section = GetStateSection(profile.c_str(), id);
        return application->WriteProfileBinary(section.c_str(), kLayoutValue, bytes.data(),
                                               static_cast<UINT>(bytes.size()));
    } catch (const CMemoryException&) {
        return FALSE;
    } catch (const CArchiveException&) {
        return FALSE;
    }
}

// The panes and floating frames load their own states first, so those are in effect even when
// FALSE is returned for the layout. When no layout value is stored, the function returns before
// the reset below, and a layout loaded earlier still waits for SetDockState.
BOOL CDockingManager::LoadState(LPCWSTR profileName, UINT id)
{
    const StateFlagScope loading(m_bLoadingState);
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return FALSE;
    const std::wstring profile = platform::ProfilePath(profileName);
    for (CPane* pane : GetStatePanes())
        pane->LoadState(profile.c_str());
    // Walks a copy, because a frame that joins or leaves m_lstMiniFrames while loading would
    // invalidate iterators into the list itself.
    for (CPaneFrameWnd* frame : std::vector<CPaneFrameWnd*>(m_lstMiniFrames))
        frame->LoadState(profile.c_str());
    std::vector<BYTE> bytes;
    const std::wstring section = GetStateSection(profile.c_str(), id);
    if (!application->GetProfileBinary(section.c_str(), kLayoutValue, bytes))
        return FALSE;
    // Cleared before reading, so a failed load cannot leave an older layout to be applied in its
    // place.
    m_pLoadedLayout.reset();
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load, kArchiveBuffer);
        Serialize(archive);
    } catch (const CMemoryException&) {
        m_pLoadedLayout.reset();
        // Running out of memory says nothing about the stored data, so restoring is switched off
        // until a later load succeeds. A damaged layout does not touch the mark.
        m_bDisableRestoreDockState = TRUE;
        return FALSE;
    } catch (const CArchiveException&) {
        m_pLoadedLayout.reset();
        return FALSE;
    }
    m_bDisableRestoreDockState = FALSE;
    return m_pLoadedLayout != nullptr ? TRUE : FALSE;
}

// --- Applying the loaded layout -----------------------------------------------------------------------

namespace {

// Builds what is left of a divider's tree with the panes that exist; the panes it uses are
// handed to `place`.
struct TreeBuilder {
    CDockingManager& manager;
    CPaneDivider* divider;
    // A reference to SetDockState's own map, not a copy: a pane taken for one divider is gone when
    // the next divider's tree is built.
    std::map<UINT, CDockablePane*>& dockable;
    // The record pointers lead into the loaded layout, which therefore has to outlive this list
    // and the lists in SetDockState filled from it.
    std::vector<std::pair<CDockablePane*, const platform::DockLayoutPane*>> placed;

    // Gives null for an id that no available pane has. If two dividers name pane 100, the first
    // gets it and the second finds nothing, so that side of its tree is dropped.
    CDockablePane* Take(const platform::DockLayoutPane& record)
    {
        const auto found = dockable.find(record.id);
        if (found == dockable.end())
            return nullptr;
        CDockablePane* pane = found->second;
        dockable.erase(found);   // a pane named twice is used once
        placed.emplace_back(pane, &record);
        return pane;
    }

    // Builds the group around its first tab that still exists; missing tabs are skipped and the
    // others keep their order. Even one remaining tab gets a group. node.activeTab must be a valid
    // index into node.tabs.
    CDockablePane* MakeGroup(const platform::DockLayoutNode& node)
    {
        std::vector<std::pair<CDockablePane*, const platform::DockLayoutPane*>> tabs;
        for (const platform::DockLayoutPane& record : node.tabs) {
            if (CDockablePane* pane = Take(record))
                tabs.emplace_back(pane, &record);
        }
        if (tabs.empty())
            return nullptr;
        CDockablePane* first = tabs.front().first;
        const CRuntimeClass* before = first->GetTabbedPaneRTC();
        // CreateTabbedPane takes the group's class from the pane, so the stored class is set just
        // for this call and the pane's own setting is put back at once, whether or not a group was
        // made.
        first->SetTabbedPaneRTC(node.groupClass);
        CBaseTabbedPane* group = first->CreateTabbedPane();
        first->SetTabbedPaneRTC(before);
        if (group == nullptr)
            return first;   // the tabs' first pane stands alone
        int active = 0;
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            group->AddTab(tabs[index].first, tabs[index].second->visible, FALSE, TRUE);
            // Compares record addresses because positions shift when tabs are missing. With tabs
            // A, B, C, activeTab 2 and B gone, C is now at index 1 and that becomes active. If the
            // active tab itself is gone, index 0 is used.
            if (tabs[index].second == &node.tabs[static_cast<std::size_t>(node.activeTab)])
                active = static_cast<int>(index);
        }
        group->GetUnderlyingWindow()->SetActiveTab(active);
        // The group stands for its tabs; they are no longer listed themselves.
        for (const auto& tab : tabs)
            manager.RemovePaneFromDockManager(tab.first, FALSE, FALSE);
        return group;
    }

    // The side for `node`: a pane, or a container (`container`); both null for nothing.
    void Build(const platform::DockLayoutNode& node, CDockablePane*& pane, std::unique_ptr<CPaneContainer>& container)
    {
        // Both results are cleared first; whichever way the function returns, at most one of them
        // is set.
        pane = nullptr;
        container.reset();
        switch (node.kind) {
        case platform::DockLayoutNode::Kind::Empty: return;
        case platform::DockLayoutNode::Kind::Pane: pane = Take(node.pane); return;
        case platform::DockLayoutNode::Kind::Group: pane = MakeGroup(node); return;
        case platform::DockLayoutNode::Kind::Split: break;
        }
        CDockablePane* firstPane = nullptr;
        CDockablePane* secondPane = nullptr;
        std::unique_ptr<CPaneContainer> firstContainer;
        std::unique_ptr<CPaneContainer> secondContainer;
        Build(*node.first, firstPane, firstContainer);
        Build(*node.second, secondPane, secondContainer);
        const bool hasFirst = firstPane != nullptr || firstContainer != nullptr;
        const bool hasSecond = secondPane != nullptr || secondContainer != nullptr;
        // With A beside a split of B and C, and B gone, the inner call hands back C alone and the
        // outer split becomes A beside C, with no container left for the inner split. If neither
        // side exists, both results end up null and the caller drops this node too.
        if (!hasFirst || !hasSecond) {
            // A side that no longer exists: the other one takes the whole place.
            pane = hasFirst ? firstPane : secondPane;
            container = hasFirst ? std::move(firstContainer) : std::move(secondContainer);
            return;
        }
        // Every container of the tree is given the same default divider; the divider between its
        // own two sides is the separate one made below.
        container = std::make_unique<CPaneContainer>(divider, node.vertical);
        container->m_pBarLeft = firstPane;
        container->m_pLeftContainer = std::move(firstContainer);
        container->m_pBarRight = secondPane;
        container->m_pRightContainer = std::move(secondContainer);
        container->m_nFirstSize = node.firstSize;
        CPaneDivider* inner = manager.CreatePaneDivider(node.vertical ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
        container->m_pInnerDivider = inner;
        // The inner divider keeps a raw pointer to the container. It stays valid while the tree is
        // put together, because moving the unique_ptr into a parent does not move the container.
        if (inner != nullptr)
            inner->SetSplitContainer(container.get());
    }
};

// Takes a dockable pane out of wherever it lies now, back to a plain child of the frame.
void ReleasePane(CDockablePane* pane, CWnd* frame)
{
    // The steps go from the outermost state inwards: auto-hide mode, tab group, floating frame,
    // and at last the docked place. Each is skipped when it does not apply, except the final
    // undocking.
    if (pane->IsAutoHideMode())
        pane->SetAutoHideMode(FALSE, pane->GetCurrentAlignment());
    if (CBaseTabbedPane* group = pane->GetParentTabbedPane()) {
        CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
        tabs->RemoveTab(tabs->GetTabFromHwnd(pane->m_hWnd));
        // The window must become a child of the frame again before SetDockState destroys the
        // emptied group, since Windows destroys child windows with their parent. SWP_FRAMECHANGED
        // then has the non-client area computed anew without moving or sizing the pane.
        pane->SetParent(frame);
        pane->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    if (CPaneFrameWnd* floating = pane->GetParentMiniFrame(TRUE)) {
        floating->RemovePane(pane);
        pane->SetParent(frame);
        pane->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The window is tested as well as the count, because the frame may already have lost it by
        // the time the pane is out.
        if (floating->m_hWnd != nullptr && floating->GetPaneCount() == 0)
            floating->DestroyWindow();
    }
    pane->UndockPane(TRUE);
}

}

// Works in a fixed order: free the dockable panes the layout places, fill the dock site rows,
// rebuild the divider trees, float the rest, then apply data and visibility, auto-hide, and lay
// out once. Later steps rely on the maps and lists the earlier ones leave behind.
void CDockingManager::SetDockState()
{
    if (m_pLoadedLayout == nullptr || m_bDisableRestoreDockState || m_pParentWnd == nullptr ||
        m_pParentWnd->m_hWnd == nullptr)
        return;
    const StateFlagScope restoring(m_bRestoringDockState);
    // Moving the layout out makes a second call do nothing until another load. The local must live
    // to the end of the function, because the lists below hold pointers to its records.
    const std::unique_ptr<platform::DockLayout> layout = std::move(m_pLoadedLayout);

    std::map<UINT, CPane*> panes;
    std::map<UINT, CDockablePane*> dockable;
    for (CPane* pane : GetStatePanes()) {
        if (pane->m_hWnd == nullptr)
            continue;
        const auto id = static_cast<UINT>(pane->GetDlgCtrlID());
        // emplace keeps the first entry, so when two panes share an id only the first in
        // GetStatePanes order can be matched; the other stays where it is. Dockable panes are
        // entered in both maps.
        panes.emplace(id, pane);
        if (auto* docking = dynamic_cast<CDockablePane*>(pane))
            dockable.emplace(id, docking);
    }
    std::vector<std::pair<CBasePane*, const platform::DockLayoutPane*>> applied;

    // Every dockable pane the layout places leaves its present place first; groups left
    // empty go.
    std::set<UINT> named;
    // Gathers ids with its own stack instead of recursion. The order of the visit does not matter,
    // as the ids go into a set.
    const auto nameNode = [&named](const platform::DockLayoutNode& root) {
        std::vector<const platform::DockLayoutNode*> stack{&root};
        while (!stack.empty()) {
            const platform::DockLayoutNode* node = stack.back();
            stack.pop_back();
            if (node->kind == platform::DockLayoutNode::Kind::Pane)
                named.insert(node->pane.id);
            for (const platform::DockLayoutPane& tab : node->tabs)
                named.insert(tab.id);
            if (node->first)
                stack.push_back(node->first.get());
            if (node->second)
                stack.push_back(node->second.get());
        }
    };
    for (const platform::DockLayoutDivider& divider : layout->dividers)
        nameNode(divider.root);
    for (const platform::DockLayoutFloating& frame : layout->floating) {
        for (const platform::DockLayoutPane& pane : frame.panes)
            named.insert(pane.id);
    }
    for (auto it = dockable.begin(); it != dockable.end();) {
        // A dockable pane that neither a divider nor a floating frame names leaves the map here
        // without being released, and so keeps its present place.
        if (named.count(it->first) == 0) {
            it = dockable.erase(it);
            continue;
        }
        ReleasePane(it->second, m_pParentWnd);
        // Lists the pane again, as a tab was represented in the list by its group. For a pane
        // already listed, AddPane refuses and nothing is doubled.
        AddPane(it->second);
        ++it;
    }
    // A copy is walked because removing a group changes m_lstControlBars. These are the groups
    // whose tabs ReleasePane has just taken out.
    for (CBasePane* listed : std::vector<CBasePane*>(m_lstControlBars)) {
        auto* group = dynamic_cast<CBaseTabbedPane*>(listed);
        if (group != nullptr && group->GetTabbedPanes().empty()) {
            group->UndockPane(TRUE);
            RemovePaneFromDockManager(group, TRUE, FALSE);
        }
    }

    // Bars in their dock sites' rows.
    for (const platform::DockLayoutSite& site : layout->sites) {
        CDockSite* target = nullptr;
        for (CBasePane* listed : m_lstControlBars) {
            auto* candidate = dynamic_cast<CDockSite*>(listed);
            if (candidate != nullptr && dynamic_cast<CAutoHideDockSite*>(candidate) == nullptr &&
                candidate->GetDockSiteID() == site.id) {
                target = candidate;
                break;
            }
        }
        // The frame no longer has this site, so the bars stored in it are not moved.
        if (target == nullptr)
            continue;
        // Rows are numbered as stored, skipping those left empty by missing panes.
        std::size_t rowIndex = 0;
        for (const platform::DockLayoutRow& row : site.rows) {
            bool used = false;
            for (const platform::DockLayoutPane& record : row.panes) {
                const auto found = panes.find(record.id);
                // Dockable panes are left to the dividers and floating frames; only plain bars are
                // docked in rows.
                if (found == panes.end() || dynamic_cast<CDockablePane*>(found->second) != nullptr)
                    continue;
                CPane* pane = found->second;
                panes.erase(found);
                if (pane->GetParentMiniFrame(TRUE) != nullptr)
                    continue;
                if (target->DockPaneInRow(pane, rowIndex)) {
                    used = true;
                    applied.emplace_back(pane, &record);
                }
            }
            // If stored rows 0, 1 and 2 are read and no bar of row 1 exists, the bars of row 2 are
            // docked at index 1, so no empty row is left between them.
            if (used)
                ++rowIndex;
        }
    }

    // The docked dockable panes, divider by divider in their stored order.
    std::vector<std::pair<CDockablePane*, DWORD>> toAutoHide;
    for (const platform::DockLayoutDivider& record : layout->dividers) {
        CPaneDivider* divider = CreatePaneDivider(record.alignment);
        if (divider == nullptr)
            continue;
        // Needed for the next save as well: Serialize passes over dividers that are not default.
        divider->SetDefault(TRUE);
        divider->SetDockedSize(record.dockedSize);
        TreeBuilder builder{*this, divider, dockable, {}};
        CDockablePane* single = nullptr;
        std::unique_ptr<CPaneContainer> tree;
        builder.Build(record.root, single, tree);
        // None of the panes in this tree exists any more, so the divider just made is removed
        // before it is listed anywhere.
        if (single == nullptr && tree == nullptr) {
            divider->DestroyWindow();
            continue;
        }
        if (single != nullptr)
            divider->GetContainerManager()->AddPane(single);
        else
            divider->GetContainerManager()->SetRootContainer(std::move(tree));
        AddPane(divider);
        // Ties each pane to the new divider and its edge, and lists it. Groups made by MakeGroup
        // are first listed here, standing for the tabs that were unlisted there.
        for (CDockablePane* pane : divider->GetContainerManager()->GetPanes()) {
            pane->SetDefaultPaneDivider(divider);
            pane->SetPaneAlignment(record.alignment);
            AddPane(pane);
        }
        for (const auto& [pane, stored] : builder.placed) {
            // A pane standing alone waits in applied, to get its data and be shown once everything
            // is placed. A tab gets only its data, since its visibility was already passed to
            // AddTab.
            if (!pane->IsTabbed())
                applied.emplace_back(pane, stored);
            else
                ApplyPaneData(pane, stored->data);
        }
        // Only a single pane or one tab group goes back to auto-hide; a record whose tree is still
        // a split comes back docked.
        if (record.autoHide && single != nullptr)
            toAutoHide.emplace_back(single, record.alignment);
    }

    // Floating frames of their stored classes: the first pane floats in a new one, the others
    // join it when it takes them.
    for (const platform::DockLayoutFloating& record : layout->floating) {
        CPaneFrameWnd* made = nullptr;
        for (const platform::DockLayoutPane& stored : record.panes) {
            CPane* pane = nullptr;
            if (const auto found = dockable.find(stored.id); found != dockable.end()) {
                pane = found->second;
                dockable.erase(found);
            } else if (const auto plain = panes.find(stored.id); plain != panes.end()) {
                pane = plain->second;
                panes.erase(plain);
            }
            if (pane == nullptr || !pane->CanFloat())
                continue;
            // Later panes join the frame made last if it still has a window and accepts them. A
            // refused pane is floated by itself, and the frame it gets is the one the following
            // panes try.
            if (made != nullptr && made->m_hWnd != nullptr && made->CanAcceptPane(pane)) {
                if (auto* docking = dynamic_cast<CDockablePane*>(pane))
                    ReleasePane(docking, m_pParentWnd);
                made->AddPane(pane);
            } else {
                const CRuntimeClass* before = pane->m_pMiniFrameRTC;
                // Lent to the pane for this one FloatPane call, so that the new frame has the
                // stored class; the pane's own class is back before the result is tested.
                pane->m_pMiniFrameRTC = record.frameClass;
                const BOOL floated = pane->FloatPane(record.rect, DM_SHOW, stored.visible != FALSE);
                pane->m_pMiniFrameRTC = before;
                if (!floated)
                    continue;
                made = pane->GetParentMiniFrame(TRUE);
            }
            ApplyPaneData(pane, stored.data);
            pane->ShowWindow(stored.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
        if (made != nullptr && made->m_hWnd != nullptr) {
            ApplyPaneData(made, record.data);
            // Placed after the panes have joined and the frame's data is applied, as either may
            // have changed its size. The frame is shown only when at least one of its panes is
            // visible.
            made->MoveWindow(record.rect);
            made->ShowWindow(made->GetVisiblePaneCount() > 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
    }

    // Runs after all panes are in their places. SW_SHOWNOACTIVATE shows them without taking the
    // activation from the current window.
    for (const auto& [pane, stored] : applied) {
        ApplyPaneData(pane, stored->data);
        pane->ShowWindow(stored->visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // Comes after the loop above because auto-hiding works on a docked pane with its default
    // divider, and because showing the pane afterwards could bring it back into view.
    for (const auto& [pane, alignment] : toAutoHide)
        pane->SetAutoHideMode(TRUE, alignment);

    // Panes restored from their own saved state that the layout left alone take it now.
    for (CPane* pane : GetStatePanes()) {
        // The list is fetched again because docking has changed it. Only plain bars that loaded a
        // state of their own and were not docked from the layout are handed back to it.
        if (pane->IsRestoredFromRegistry() && dynamic_cast<CDockablePane*>(pane) == nullptr &&
            std::none_of(applied.begin(), applied.end(), [pane](const auto& entry) { return entry.first == pane; }))
            pane->SetDockState(this);
    }
    // One pass for the whole restore, while m_bRestoringDockState is still set; the flag returns
    // to its old value only when the function ends.
    RecalcLayout(TRUE);
}
