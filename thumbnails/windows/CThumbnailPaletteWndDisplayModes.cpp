// The display settings every palette of a frame follows: image and series display modes, the
// images sort mode of a study, and the orders of the studies and of their series.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/LessStudyBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

// UIDs as the notifications carry them: equal lengths first, then equal bytes.
bool SameUid(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// Each block loses its selection, takes the change and rebuilds the items of all its grids.
template <typename Change>
void RedoBlocksWith(const CThumbnailPaletteWnd::BlockList& blocks, Change change)
{
    for (CThmbStudyInfo* block : blocks) {
        block->ApplySelection(false, false, nullptr);
        change(*block);
        block->RebuildGridItems(nullptr);
    }
}

}

void CThumbnailPaletteWnd::SetImagesMode(int mode)
{
    RedoBlocksWith(m_blocks, [mode](CThmbStudyInfo& block) { block.SetImageMode(mode); });
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CThumbnailPaletteWnd::SetDisplayMode(int mode)
{
    RedoBlocksWith(m_blocks, [mode](CThmbStudyInfo& block) { block.SetDisplayMode(mode); });
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CThumbnailPaletteWnd::SetImagesSortMode(const std::string& studyInstanceUid, int mode)
{
    const auto found = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const CThmbStudyInfo* block) {
        // The study's UID is copied under its lock.
        return block->m_study != nullptr && SameUid(block->m_study->GetStudyInstanceUID(), studyInstanceUid);
    });
    if (found == m_blocks.end())
        return;
    // The grids repaint themselves once their items are rebuilt.
    (*found)->m_imagesSortMode = mode;
    (*found)->RebuildGridItems(nullptr);
}

void CThumbnailPaletteWnd::SortStudies()
{
    // Stable: blocks the order holds equal keep their places.
    std::stable_sort(m_blocks.begin(), m_blocks.end(), thumbnails::LessStudyBlocks);
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CThumbnailPaletteWnd::ResortSeries()
{
    for (CThmbStudyInfo* block : m_blocks)
        block->ResortGrids();
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}
