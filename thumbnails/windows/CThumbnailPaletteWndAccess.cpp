#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThmbStudyInfo.h"

bool CThumbnailPaletteWnd::WriteState(Json::Value& state)
{
    state["vertical"] = m_vertical;
    Json::Value sortMode(Json::objectValue);
    sortMode["groupByPatientID"] = Settings::GetThumbnailsStudiesGroupByPatientID();
    sortMode["sortByStudyDate"] = Settings::GetThumbnailsStudiesSortingByDate();
    sortMode["reverse"] = Settings::GetThumbnailsStudiesReverseSorting();
    state["studySortMode"] = sortMode;
    return true;
}

int CThumbnailPaletteWnd::GetAccessibleChildCount()
{
    return m_blocks.empty() ? 0 : static_cast<int>(m_blocks.size()) + 1;
}

CAccessibleChild* CThumbnailPaletteWnd::GetAccessibleChild(int index)
{
    if (m_blocks.empty() || index < 0 || index > static_cast<int>(m_blocks.size()))
        return nullptr;
    if (index == 0)
        return &ActiveScrollBar().m_accessible;
    return static_cast<CAccessibleChildWnd*>(m_blocks[static_cast<std::size_t>(index) - 1]);
}
