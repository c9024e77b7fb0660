// The block's loading state as the palette sets it, and the calls of the block's later concerns
// (counted loading progress, signature filter, tooltips), which change nothing yet.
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

void CThmbStudyInfo::SyncWithSeries(const SeriesDict_C::SeriesList&) {}

void CThmbStudyInfo::SetSignatureFilter(utility::intrusive_ptr<sig::Signature>) {}

void CThmbStudyInfo::UpdateTooltip(POINT) {}
