/*
 * Answers as a pane without cells: grid changes return false, and lookups give null or an empty
 * list.
 */
#include "workspace/CMultipleViewPane.h"

bool CMultipleViewPane::SetGrid(std::int32_t, std::int32_t)
{
    return false;
}

bool CMultipleViewPane::SetGridWithType(std::int32_t, std::int32_t)
{
    return false;
}

bool CMultipleViewPane::BuildGrid(std::int32_t, std::int32_t, std::int32_t)
{
    return false;
}

ISegmentView* CMultipleViewPane::GetView(std::int32_t) const
{
    return nullptr;
}

ISegmentView* CMultipleViewPane::GetSelectedView() const
{
    return nullptr;
}

std::int32_t CMultipleViewPane::FindView(const ISegmentView*) const
{
    // -1 means not found, so test it before using the result as an index.
    return -1;
}

std::vector<ISegmentView*> CMultipleViewPane::GetViews(bool, bool) const
{
    return {};
}

bool CMultipleViewPane::IsEmpty() const
{
    return true;
}

std::int32_t CMultipleViewPane::GetScrollStep(bool) const
{
    // One, not zero, whatever the flag.
    return 1;
}
