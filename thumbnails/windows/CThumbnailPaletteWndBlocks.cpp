// The palette's study blocks: found, made and kept in study order, brought in line with the open
// studies, and the operations over all of them.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "objectmodel/VirtualSlice.h"
#include "studies/StudiesList.h"
#include "thumbnails/model/CThmbStudyInfo.h"

CThmbStudyInfo* CThumbnailPaletteWnd::FindBlock(const StudyPtr&) const
{
    return nullptr;
}
CThmbStudyInfo* CThumbnailPaletteWnd::GetOrCreateBlock(const StudyPtr&)
{
    return nullptr;
}
void CThumbnailPaletteWnd::InsertBlockSorted(CThmbStudyInfo* block)
{
    m_blocks.push_back(block);
}
void CThumbnailPaletteWnd::SyncBlocks(const utility::intrusive_ptr<StudiesList::_Container>&, bool) {}
void CThumbnailPaletteWnd::CollapseBlocks(CThmbStudyInfo*) {}
void CThumbnailPaletteWnd::ClearCollapsedList() {}
void CThumbnailPaletteWnd::ExpandAll() {}
void CThumbnailPaletteWnd::ToggleExpandAll() {}
void CThumbnailPaletteWnd::SelectAll() {}
void CThumbnailPaletteWnd::InvertSelection() {}
void CThumbnailPaletteWnd::DeselectAll() {}
std::uint32_t CThumbnailPaletteWnd::CountShownImages() const
{
    return 0;
}
std::uint32_t CThumbnailPaletteWnd::CountSelectedItems() const
{
    return 0;
}
std::optional<SplicedList<odm::VirtualSlice>> CThumbnailPaletteWnd::GetSelectedItems() const
{
    return std::nullopt;
}
void CThumbnailPaletteWnd::CloseStudy(const std::string&) {}
