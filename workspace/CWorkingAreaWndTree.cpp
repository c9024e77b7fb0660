/*
 * Keeps the layout tree as nodes found by number in m_nodes. Lookups read that map, while the
 * setters hand back the id they were given and leave the map alone. The size and rectangle
 * calculations give empty lists.
 */
#include "workspace/CWorkingAreaWnd.h"

std::int32_t CWorkingAreaWnd::NewNodeId()
{
    // Raised before use, so the counter holds the last id given: from 7 it becomes 8 and 8 is
    // returned.
    return ++m_nextNodeId;
}

bool CWorkingAreaWnd::HasNode(std::int32_t id) const
{
    return m_nodes.contains(id);
}

const CWorkingAreaWnd::LayoutNode& CWorkingAreaWnd::GetNode(std::int32_t id) const
{
    // The method returns a reference, so the fallback must outlive the call. All unknown ids share
    // this one empty node; use HasNode to tell a missing node from an empty one.
    static const LayoutNode empty;
    const auto found = m_nodes.find(id);
    return found != m_nodes.end() ? found->second : empty;
}

// The id is returned unchanged, so a caller that passes 3 gets 3 back whether or not node 3
// exists.
std::int32_t CWorkingAreaWnd::SetEmptyNode(std::int32_t id)
{
    return id;
}

std::int32_t CWorkingAreaWnd::SetLeafNode(std::int32_t, std::int32_t id)
{
    return id;
}

std::int32_t CWorkingAreaWnd::AttachLeafNode(std::int32_t, std::int32_t id)
{
    return id;
}

std::int32_t CWorkingAreaWnd::SetSplitNode(const std::vector<double>&, const std::vector<double>&, std::int32_t id)
{
    return id;
}

std::int32_t CWorkingAreaWnd::SetEvenSplitNode(std::int32_t, std::int32_t, std::int32_t id)
{
    return id;
}

void CWorkingAreaWnd::RemoveSubtree(std::int32_t, bool) {}

void CWorkingAreaWnd::RemoveNodes(std::vector<std::int32_t>& stack, bool)
{
    // The caller's stack is used up by the call and comes back empty.
    stack.clear();
}

std::vector<std::int32_t> CWorkingAreaWnd::ComputeCellSizes(const std::vector<double>&, std::int32_t) const
{
    return {};
}

// The result has no entry per child, so callers must check its size before indexing.
std::vector<CWorkingAreaWnd::ChildRect> CWorkingAreaWnd::ComputeChildRects(const LayoutNode&, const RECT&) const
{
    return {};
}

double CWorkingAreaWnd::GetSplitterWidth() const
{
    return 4.0;
}
