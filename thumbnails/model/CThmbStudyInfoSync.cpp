// The block brought in line with its study's series, and the signature filter that puts it into
// signature mode and out of it.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "frames/main/CMainFrame.h"
#include "platform/controls/TabMessages.h"
#include "studies/StudyContainers.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <algorithm>
#include <set>

namespace {

using GridPtr = CThmbStudyInfo::GridPtr;

// Whether the base grid's object has left the study: a series not among `series`, waveforms of a
// study that has none, a key object selection the study no longer holds.
bool HasLeftStudy(const GridPtr& grid, Study_C& study, const SeriesDict_C::SeriesList& series)
{
    const utility::intrusive_ptr<CThumbGridInfo>& record = grid->GetGridInfo();
    switch (record->GetKind()) {
    case CThumbGridInfo::kSeriesGrid: {
        const CThmbStudyInfo::SeriesPtr shown = record->GetSeries();
        return std::find(series.begin(), series.end(), shown) == series.end();
    }
    case CThumbGridInfo::kWaveformsGrid:
        return study.GetWaveforms().GetWaveFormList(false).empty();
    case CThumbGridInfo::kKeyObjectGrid: {
        const Study_C::SelectionList selections = study.GetObjectSelections();
        return std::find(selections.begin(), selections.end(), record->GetKeyObjectSelection()) == selections.end();
    }
    default:
        return false;
    }
}

}

bool CThmbStudyInfo::SyncWithSeries(const SeriesDict_C::SeriesList& series)
{
    // Without a study nothing can have left it.
    if (m_study == nullptr)
        return CountShownGrids() == 0;

    // Signature mode shows no base grid tabs; refreshing them there would bring them back.
    const bool baseTabsShown = GetSeriesDisplayMode() != kSignatureMode;
    std::set<GridPtr> gone;
    for (const GridPtr& grid : BaseGrids()) {
        if (HasLeftStudy(grid, *m_study, series)) {
            if (m_tabs.GetSafeHwnd() != nullptr)
                m_tabs.RemoveGrid(grid->GetGridInfo());
            gone.insert(grid);
        } else if (baseTabsShown) {
            m_tabs.UpdateGrid(grid->GetGridInfo());
        }
    }
    for (const GridPtr& grid : gone)
        grid->Close();
    RemoveClosedGrids();

    if (CountShownGrids() == 1 && !m_singleSeries) {
        m_singleSeries = true;
        RebuildGridItems(nullptr);
    }
    return CountShownGrids() == 0;
}

CThmbStudyInfo::GridPtr CThmbStudyInfo::SetSignatureFilter(utility::intrusive_ptr<sig::Signature> signature)
{
    // Signature mode belongs to the main frame; a block without a study has nothing signed.
    if (m_study == nullptr || m_palette == nullptr || dynamic_cast<CMainFrame*>(m_palette->m_frame) == nullptr)
        signature = nullptr;

    if (signature == nullptr) {
        if (m_signatureFilter == nullptr)
            return nullptr;
        m_tabs.RemoveAll();
        m_signatureFilter = nullptr;
        const GridList base = BaseGrids();
        for (const GridPtr& grid : base)
            AddGridTab(grid->GetGridInfo());
        if (!base.empty())
            m_tabs.SelectGridTab(base.front());
        for (const GridPtr& grid : SignatureGrids())
            grid->Close();
        RemoveClosedGrids();
        m_lastSignatureState = 0;
        m_lastSignature = nullptr;
        return base.empty() ? nullptr : base.back();
    }

    // Entering signature mode: the base grids keep their place without tabs.
    if (m_signatureFilter == nullptr)
        m_tabs.RemoveAll();
    m_signatureFilter = signature;
    const auto [objects, revision] =
        m_study->GetSignatureObjects(sig::GetSignatureIndex().GetSignatureRegistry(signature));
    const auto state = static_cast<std::int32_t>(revision);

    if (signature == m_lastSignature && state == m_lastSignatureState) {
        const GridList grids = SignatureGrids();
        for (const GridPtr& grid : grids)
            AddGridTab(grid->GetGridInfo());
        if (grids.empty())
            return nullptr;
        m_tabs.SelectGridTab(grids.front());
        return grids.back();
    }

    m_lastSignatureState = state;
    m_lastSignature = signature;
    GridPtr shown;
    BuildSignatureGrids(shown, m_study, &objects);
    return shown;
}
