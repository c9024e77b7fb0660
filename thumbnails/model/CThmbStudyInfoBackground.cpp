// The block's loading state and the work the palette's timer has it do in the background: the
// image counts, the grids of updated series moved into place, the loading job's progress.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceIdentifiers.h"

void CThmbStudyInfo::SetWaiting(bool on)
{
    if (!m_loading && on) {
        m_progressText = LoadResourceStringPart(IDS_WAITING_FOR_LOAD, -1);
        m_progressLow = m_progressHigh = m_progressPos = 0;
    }
    m_loading = on;
}

void CThmbStudyInfo::SetProgressFlag(bool on)
{
    m_showLoadProgress = on;
}

std::pair<bool, bool> CThmbStudyInfo::CheckLoadingCounts(bool)
{
    return {false, false};
}

void CThmbStudyInfo::ProcessPendingSeries() {}

bool CThmbStudyInfo::UpdateProgress(const utility::intrusive_ptr<CJob>&)
{
    return false;
}

bool CThmbStudyInfo::StudyTransferChanged()
{
    return false;
}

std::pair<std::int32_t, std::int32_t> CThmbStudyInfo::GetLoadingCounts()
{
    return m_imageCounts.value_or(std::pair<std::int32_t, std::int32_t>{0, 0});
}
