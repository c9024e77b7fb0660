#include "app/notify/NotificationCode.h"
#include "settings/GeneralTextSettings.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/layouts/SegmentTreeWalks.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace {

// The largest grid a stored pane may ask for; a larger or empty one is taken as 1 x 1.
constexpr std::int64_t kMaxAppliedGridSide = 32;
// The segment flags of a new pane of an embedded working area.
constexpr std::int32_t kEmbeddedPaneSegmentFlags = 1;

// A stored boundary outside the node would make cells of negative size.
double AppliedSplit(double split)
{
    return std::clamp(split, 0.0, 1.0);
}

// The child of a stored node at a position; null where the stored node has fewer children than
// cells.
Layouts::SEGMENT* AppliedChildAt(const Layouts::SEGMENT& node, std::int64_t index)
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= node.children.size())
        return nullptr;
    return node.children[static_cast<std::size_t>(index)].get();
}

// The pane grid the last view slot asks for, 1 x 1 for one that is empty or too large.
std::pair<std::int32_t, std::int32_t> AppliedGrid(const Layouts::VIEW& last)
{
    const std::int64_t columns = static_cast<std::int64_t>(last.column) + 1;
    const std::int64_t rows = static_cast<std::int64_t>(last.row) + 1;
    if (columns < 1 || rows < 1 || columns > kMaxAppliedGridSide || rows > kMaxAppliedGridSide)
        return {1, 1};
    return {static_cast<std::int32_t>(columns), static_cast<std::int32_t>(rows)};
}

// Whether a leaf of the tree being built already holds the pane. A stored node's pane id may be
// one written when the layout was shown in another working area, and name a pane this walk made
// for an earlier leaf; one pane in two leaves would leave a cell without a pane.
bool PaneHasLeaf(const std::map<std::int32_t, CWorkingAreaWnd::LayoutNode>& nodes, std::int32_t paneId)
{
    return std::any_of(nodes.begin(), nodes.end(),
                       [paneId](const auto& entry) { return entry.second.paneId == paneId; });
}

// The pane's cell order and its two scroll-step records from the stored node.
void ApplyPaneSettings(const Layouts::SEGMENT& node, CMultipleViewPane& pane)
{
    pane.SetColumnMajor(node.columnMajor != 0);
    pane.SetScrollStepRecord(true, CMultipleViewPane::ScrollStep{node.stepMode1, node.stepMultiplier1});
    pane.SetScrollStepRecord(false, CMultipleViewPane::ScrollStep{node.stepMode2, node.stepMultiplier2});
}

// The orientation for all views of the view's segment; a view without a segment keeps it itself.
void GiveOrientationToSegment(ISegmentView& view, std::int32_t orientation)
{
    if (CSegment* segment = view.GetSegment())
        segment->SetOrientation(orientation);
    else
        view.SetOrientation(orientation, false);
}

// Grid, pinning, orientations, content kinds, display modes and layout ids of the stored leaf's
// view slots; true when an unpinned slot gave its orientation to the pane's segment.
bool ApplyLeafViews(const Layouts::SEGMENT& node, CMultipleViewPane& pane, bool newPane,
                    CWorkingAreaWnd::ContentMap* contentMap, bool keepDisplayModes)
{
    if (node.views.empty() || !node.views.back())
        return false;
    const auto [columns, rows] = AppliedGrid(*node.views.back());
    if (!pane.SetGrid(columns, rows))
        return false;
    CSegmentManager* manager = pane.GetSegmentManager();
    bool orientationGiven = false;
    for (std::int32_t cell = 0; cell < columns * rows; ++cell) {
        const Layouts::VIEW* slot = static_cast<std::size_t>(cell) < node.views.size()
                                        ? node.views[static_cast<std::size_t>(cell)].get()
                                        : nullptr;
        ISegmentView* view = pane.GetView(cell);
        if (slot == nullptr || view == nullptr)
            continue;
        if (slot->pinned != 0) {
            if (manager != nullptr && !view->IsPinned())
                manager->PinView(view, PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment);
            // Pinning may have put another view into the cell.
            view = pane.GetView(cell);
            if (view == nullptr)
                continue;
            view->SetOrientation(slot->orientation, false);
        } else if (!orientationGiven) {
            // The pane's segment shows one orientation: the first unpinned slot's.
            GiveOrientationToSegment(*view, slot->orientation);
            orientationGiven = true;
        }
        if (contentMap != nullptr && slot->contentKind != 0)
            (*contentMap)[view] = CWorkingAreaWnd::CellContent{slot->contentKind, {}};
        std::optional<SegmentDisplayMode> displayMode;
        if (keepDisplayModes)
            displayMode = static_cast<SegmentDisplayMode>(slot->displayMode);
        else if (newPane)
            displayMode = static_cast<SegmentDisplayMode>(Settings::GetDefaultSegmentDisplayMode());
        const CSegment* segment = view->GetSegment();
        if (displayMode && manager != nullptr && segment != nullptr && segment->GetDisplayMode() != *displayMode)
            manager->SetDisplayMode(view, *displayMode);
        view->SetLayoutSegment(node.id, node.groupIndex);
    }
    return orientationGiven;
}

// After an exchange of panes an old pane holds the place the tree was built with: the screen's
// leaves and the group table would otherwise name the new pane, which is destroyed with the old
// ones, for the linking and uniting that follow.
void RepointExchangedPanes(Layouts::SCREEN& screen, Layouts::PaneGroupTable& table,
                           const std::map<CMultipleViewPane*, CMultipleViewPane*>& successors)
{
    if (successors.empty())
        return;
    const auto successorOf = [&successors](CMultipleViewPane* pane) {
        const auto entry = successors.find(pane);
        return entry != successors.end() ? entry->second : pane;
    };
    std::vector<Layouts::SEGMENT*> leaves;
    CollectLeafSegments(screen.root.get(), leaves);
    for (Layouts::SEGMENT* leaf : leaves)
        leaf->pane = successorOf(leaf->pane);
    for (std::vector<CMultipleViewPane*>& row : table) {
        for (CMultipleViewPane*& pane : row)
            pane = successorOf(pane);
    }
}
}

bool CWorkingAreaWnd::ApplySegmentNode(Layouts::SEGMENT* node, std::int32_t nodeId, Layouts::PaneGroupTable& table,
                                       std::vector<CMultipleViewPane*>& keptPanes, ContentMap* contentMap,
                                       bool keepDisplayModes)
{
    if (node == nullptr)
        return true;
    if (node->columns != 1 || node->rows != 1) {
        // The column boundaries are the right edges of the first row's children, the row
        // boundaries the bottom edges of each row's first child; a child the stored node lacks
        // has the default edge and leaves its cell empty.
        // The stored rows are as long as the stored column count says (at least one cell); the
        // tree takes no more than the largest pane grid of columns and rows.
        const std::int64_t storedColumns = std::max<std::int64_t>(node->columns, 1);
        const std::int64_t columnSplitCount = std::min(storedColumns, kMaxAppliedGridSide) - 1;
        const std::int64_t rowSplitCount = std::clamp<std::int64_t>(node->rows, 1, kMaxAppliedGridSide) - 1;
        std::vector<double> columnSplits;
        std::vector<double> rowSplits;
        for (std::int64_t column = 0; column < columnSplitCount; ++column) {
            const Layouts::SEGMENT* child = AppliedChildAt(*node, column);
            columnSplits.push_back(AppliedSplit(child != nullptr ? child->splitX : Layouts::SEGMENT{}.splitX));
        }
        for (std::int64_t row = 0; row < rowSplitCount; ++row) {
            const Layouts::SEGMENT* child = AppliedChildAt(*node, row * storedColumns);
            rowSplits.push_back(AppliedSplit(child != nullptr ? child->splitY : Layouts::SEGMENT{}.splitY));
        }
        SetSplitNode(columnSplits, rowSplits, nodeId);
        // A copy: building the children changes the node map.
        const std::vector<std::vector<std::int32_t>> cells = GetNode(nodeId).cells;
        for (std::size_t row = 0; row < cells.size(); ++row) {
            for (std::size_t column = 0; column < cells[row].size(); ++column) {
                const std::int32_t childId = cells[row][column];
                Layouts::SEGMENT* child = AppliedChildAt(*node, static_cast<std::int64_t>(column) +
                                                                    storedColumns * static_cast<std::int64_t>(row));
                if (child != nullptr && HasNode(childId))
                    ApplySegmentNode(child, childId, table, keptPanes, contentMap, keepDisplayModes);
            }
        }
        return true;
    }

    CMultipleViewPane* pane =
        node->paneId >= 0 && !PaneHasLeaf(GetNodes(), node->paneId) ? FindPane(node->paneId) : nullptr;
    const bool newPane = pane == nullptr;
    if (pane != nullptr) {
        // A pane of the former screen in the same place: it leaves its segment group and its
        // synchronisation and takes this leaf.
        if (CSegmentManager* manager = pane->GetSegmentManager()) {
            manager->RemovePaneFromSegment(pane, false, true);
            manager->RemovePaneFromSynchronisation(pane, false);
        }
        keptPanes.push_back(pane);
        AttachLeafNode(node->paneId, nodeId);
    } else {
        const std::int32_t paneId = CreatePane(pane);
        node->paneId = paneId;
        if (pane == nullptr) {
            // The rest of the tree is built; this leaf stays without a pane, and drops the one an
            // earlier application left in the record: that pane may be gone.
            node->pane = nullptr;
            SetEmptyNode(nodeId);
            return true;
        }
        SetLeafNode(paneId, nodeId);
    }
    if (m_hostMode == kEmbeddedHostMode) {
        if (CSegment* segment = pane->GetSegment())
            segment->SetLinkFlags(kEmbeddedPaneSegmentFlags);
    }
    ApplyLeafViews(*node, *pane, newPane, contentMap, keepDisplayModes);
    ApplyPaneSettings(*node, *pane);
    node->RegisterPane(table, pane);
    node->pane = pane;
    return true;
}

bool CWorkingAreaWnd::ApplyScreen(Layouts::SCREEN* screen, Layouts::PaneGroupTable& table, const LayoutContent* content)
{
    if (m_splitterHandler.IsDragging()) {
        m_splitterHandler.SetState(CSplitterHandler::State::Idle);
        m_splitterHit = SplitterHit{};
    }
    workspace::GetMeasurementServices().EndCurrentMeasurement(nullptr);

    RemoveSubtree(-1, false);
    m_rootNodeId = SetEmptyNode(-1);

    // The former panes and their palettes leave the area: the new tree takes new panes, and the
    // content may still move views out of the old ones.
    ApplyScreenRecords records;
    for (auto& [id, pane] : m_panes) {
        if (!pane)
            continue;
        if (auto palette = m_colorPalettes.extract(pane.get()); !palette.empty())
            records.oldPalettes.insert(std::move(palette));
        records.oldPanes.push_back(std::move(pane));
    }
    m_panes.clear();
    for (auto& [pane, palette] : m_colorPalettes)
        records.oldPalettes[pane] = std::move(palette);
    m_colorPalettes.clear();
    m_maximizedPaneId = -1;

    std::vector<CMultipleViewPane*> keptPanes;
    if (screen != nullptr && screen->root)
        ApplySegmentNode(screen->root.get(), m_rootNodeId, table, keptPanes, &records.contentMap, false);

    std::map<std::int32_t, CMultipleViewPane*> built;
    for (const auto& [id, pane] : m_panes)
        built[id] = pane.get();
    ChooseCellContent(records, content);
    std::map<CMultipleViewPane*, CMultipleViewPane*> successors;
    for (const auto& [id, pane] : m_panes) {
        if (const auto entry = built.find(id); entry != built.end() && entry->second != pane.get())
            successors[entry->second] = pane.get();
    }
    if (screen != nullptr)
        RepointExchangedPanes(*screen, table, successors);

    bool selectionGiven = false;
    for (const auto& [id, pane] : m_panes) {
        if (!pane || pane->GetView(0) == nullptr)
            continue;
        pane->SelectView(selectionGiven ? -1 : 0);
        selectionGiven = true;
    }

    for (auto& [pane, palette] : records.oldPalettes) {
        if (palette && palette->GetWnd().GetSafeHwnd() != nullptr)
            palette->GetWnd().DestroyWindow();
        palette.reset();
    }
    records.oldPalettes.clear();
    for (std::unique_ptr<CMultipleViewPane>& pane : records.oldPanes) {
        if (pane && pane->GetSafeHwnd() != nullptr)
            pane->DestroyWindow();
        pane.reset();
    }
    records.oldPanes.clear();

    RecalcLayout(false, false, true);
    UpdateScrollBars();
    SendSegmentNotification(NotificationCode::WorkingAreasChanged);
    return true;
}

void CWorkingAreaWnd::ApplyScreenInFrame(Layouts::SCREEN* screen, Layouts::SCREEN* previous,
                                         Layouts::PaneGroupTable& table, std::vector<CMultipleViewPane*>& keptPanes,
                                         const std::map<std::int32_t, std::int32_t>& /*segmentsPerGroup*/,
                                         bool keepDisplayModes)
{
    if (screen != nullptr && screen->kind == Layouts::SCREEN::kNoWorkingAreaKind) {
        screen->workingArea = nullptr;
        return;
    }
    if (screen == nullptr || !screen->root)
        return;
    if (m_splitterHandler.IsDragging()) {
        m_splitterHandler.SetState(CSplitterHandler::State::Idle);
        m_splitterHit = SplitterHit{};
    }
    screen->workingArea = this;
    Layouts::SEGMENT& root = *screen->root;
    const bool withPrevious = previous != nullptr && previous->root;

    if (root.children.empty()) {
        CMultipleViewPane* kept = nullptr;
        std::int32_t keptId = -1;
        std::vector<std::int32_t> removals;
        if (withPrevious) {
            std::vector<Layouts::SEGMENT*> leaves;
            const bool matched = MatchSegments(previous->root.get(), &root);
            if (matched)
                CollectLeafSegments(&root, leaves);
            for (const auto& [id, pane] : m_panes) {
                const bool fits =
                    matched ? std::any_of(leaves.begin(), leaves.end(),
                                          [id = id](const Layouts::SEGMENT* leaf) { return leaf->paneId == id; })
                            : pane && !pane->IsEmpty();
                if (kept == nullptr && pane && fits) {
                    kept = pane.get();
                    keptId = id;
                } else {
                    removals.push_back(id);
                }
            }
        }
        if (kept != nullptr) {
            RemoveSubtree(-1, false);
        } else {
            RemoveSubtree(-1, true);
            CMultipleViewPane* created = nullptr;
            keptId = CreatePane(created);
        }
        CMultipleViewPane* const pane = FindPane(keptId);
        m_rootNodeId = SetLeafNode(pane != nullptr ? keptId : -1, -1);
        for (const std::int32_t id : removals) {
            if (id != keptId)
                DestroyPaneById(id);
        }
        // Without a pane the record drops the one an earlier application left in it.
        root.pane = pane;
        root.paneId = pane != nullptr ? keptId : -1;
        if (pane != nullptr) {
            if (kept != nullptr)
                keptPanes.push_back(pane);
            root.RegisterPane(table, pane);
            ApplyPaneSettings(root, *pane);
            const bool orientationGiven = ApplyLeafViews(root, *pane, kept == nullptr, nullptr, keepDisplayModes);
            // A pane whose slots are all pinned still shows the screen's orientation.
            if (!root.views.empty() && !orientationGiven) {
                if (CSegment* segment = pane->GetSegment())
                    segment->SetOrientation(root.orientation);
            }
        }
    } else {
        const bool matched = withPrevious && MatchSegments(previous->root.get(), &root);
        RemoveSubtree(-1, !matched);
        m_rootNodeId = SetEmptyNode(-1);
        std::vector<std::pair<std::int32_t, CMultipleViewPane*>> listed;
        for (const auto& [id, pane] : m_panes)
            listed.emplace_back(id, pane.get());
        ApplySegmentNode(&root, m_rootNodeId, table, keptPanes, nullptr, keepDisplayModes);
        for (const auto& [id, pane] : listed) {
            if (std::find(keptPanes.begin(), keptPanes.end(), pane) == keptPanes.end())
                DestroyPaneById(id);
        }
    }

    RecalcLayout(false, false, true);
    SendSegmentNotification(NotificationCode::WorkingAreasChanged);
}

void CWorkingAreaWnd::ExportNodeToSegment(Layouts::SEGMENT* out, std::int32_t nodeId, std::int32_t& idCounter,
                                          bool linkViews) const
{
    if (out == nullptr)
        return;
    // A copy: the node map may not hold the id, and the shared empty node is only borrowed.
    const LayoutNode node = GetNode(nodeId);
    const std::size_t columns = node.columnSplits.size() + 1;
    const std::size_t rows = node.rowSplits.size() + 1;
    out->columns = static_cast<std::int32_t>(columns);
    out->rows = static_cast<std::int32_t>(rows);
    if (out->id == 0)
        out->id = ++idCounter;

    if (node.cells.empty()) {
        out->paneId = node.paneId;
        CMultipleViewPane* pane = FindPane(node.paneId);
        if (pane == nullptr)
            return;
        const std::int32_t paneColumns = pane->GetColumns();
        const std::int32_t paneRows = pane->GetRows();
        for (std::int32_t row = 0; row < paneRows; ++row) {
            for (std::int32_t column = 0; column < paneColumns; ++column) {
                ISegmentView* view = pane->GetView(row * paneColumns + column);
                const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
                const std::int32_t pinned = view != nullptr && view->GetPinState() == PinState::ByUser ? 1 : 0;
                auto slot = std::make_unique<Layouts::VIEW>(
                    column, row, pinned, view != nullptr ? view->GetOrientation() : 0, 0,
                    segment != nullptr ? static_cast<std::int32_t>(segment->GetDisplayMode())
                                       : Settings::GetDefaultSegmentDisplayMode());
                if (linkViews)
                    slot->view = view;
                out->views.push_back(std::move(slot));
            }
        }
        if (CSegmentManager* manager = pane->GetSegmentManager()) {
            std::int32_t groupIndex = -1;
            std::int32_t groupPart = -1;
            if (manager->GetPaneLocation(pane, &groupIndex, &groupPart)) {
                out->groupIndex = groupIndex;
                out->groupPart = groupPart;
            }
        }
        out->segment = pane->GetSegment();
        out->columnMajor = pane->IsColumnMajor() ? 1 : 0;
        const CMultipleViewPane::ScrollStep& first = pane->GetScrollStepRecord(true);
        const CMultipleViewPane::ScrollStep& second = pane->GetScrollStepRecord(false);
        out->stepMode1 = first.stepMode;
        out->stepMultiplier1 = first.stepMultiplier;
        out->stepMode2 = second.stepMode;
        out->stepMultiplier2 = second.stepMultiplier;
        return;
    }

    std::vector<double> columnBounds = node.columnSplits;
    columnBounds.push_back(1.0);
    std::vector<double> rowBounds = node.rowSplits;
    rowBounds.push_back(1.0);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            auto child = std::make_unique<Layouts::SEGMENT>(idCounter);
            child->splitX = columnBounds[column];
            child->splitY = rowBounds[row];
            out->children.push_back(std::move(child));
        }
    }
    for (std::size_t row = 0; row < rows && row < node.cells.size(); ++row) {
        for (std::size_t column = 0; column < columns && column < node.cells[row].size(); ++column)
            ExportNodeToSegment(out->children[column + columns * row].get(), node.cells[row][column], idCounter,
                                linkViews);
    }
}
