#include "workspace/panes/CMultipleViewPane.h"

#include "app/state/StateMembers.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/ViewMeasurements.h"

#include <memory>

namespace {

// Whether the series, or the study it belongs to, carries the UID: the frame lets go of data by
// study and by series, while the views know the series they show.
template <typename SeriesPointer>
bool SeriesCarriesUid(const SeriesPointer& series, const std::string& uid)
{
    if (!series)
        return false;
    return series->GetSeriesUID() == uid || series->GetStudyInstanceUID() == uid;
}

// The series the view's own context shows (its series object, else the series of its current
// image) carries the UID.
bool ContextCarriesUid(const ISegmentView& view, const std::string& uid)
{
    const auto* context = dynamic_cast<const IViewContext*>(&view);
    if (context == nullptr)
        return false;
    if (const auto series = context->GetSeriesObject())
        return SeriesCarriesUid(series, uid);
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    return image && SeriesCarriesUid(image->GetSeries(), uid);
}

bool ShowsDataWithUid(const ISegmentView& view, const std::string& uid)
{
    if (ContextCarriesUid(view, uid))
        return true;
    const auto* fusion = dynamic_cast<const IFusionView*>(&view);
    if (fusion == nullptr)
        return false;
    const FusionSettings& settings = fusion->GetFusionSettings();
    return SeriesCarriesUid(settings.GetFusedSeries().series, uid) ||
           SeriesCarriesUid(settings.GetThirdSeries().series, uid);
}

}

ISegmentView* CMultipleViewPane::ReplaceWithNewImageView(std::int32_t cell)
{
    ISegmentView* replacement = workspace::GetViewServices().CreateImageViewInPane(*this, nullptr);
    if (replacement == nullptr)
        return nullptr;
    if (!ReplaceView(cell, replacement, true, true)) {
        // The cell keeps its view; the view made for it goes again.
        DestroyCellView(replacement);
        return nullptr;
    }
    return replacement;
}

bool CMultipleViewPane::ClearView(std::int32_t cell)
{
    const std::int32_t count = m_columns * m_rows;
    if (cell < 0 || cell >= count || cell >= static_cast<std::int32_t>(m_cells.size()))
        return false;
    ISegmentView* view = m_cells[cell].view;
    if (view == nullptr)
        return false;

    if (const ViewMeasurements told = ViewMeasurements::Of(*view))
        told.measurements->ForEachLinkedMeasurement(told.view);
    workspace::GetMeasurementServices().ShowValueRatioOnView(*view);
    view->EndZoomMode();

    CSegmentManager* manager = GetSegmentManager();
    if (manager != nullptr && m_segment != nullptr) {
        if (ISegmentView* analysis = manager->FindQuantitativeAnalysisView(m_segment))
            manager->SetQuantitativeAnalysisView(analysis, nullptr);
        return manager->ClearView(view);
    }

    if (ReplaceWithNewImageView(cell) == nullptr)
        return false;
    if (cell == m_selectedCell)
        UpdateWorkingArea();
    return true;
}

bool CMultipleViewPane::ClearSelectedView()
{
    return ClearView(m_selectedCell);
}

void CMultipleViewPane::ClearAllViews()
{
    // The two segments of a linked pair are only cleared together, by whoever opened the pair.
    if (m_segment != nullptr && m_segment->IsLinkedPair())
        return;

    const auto last = static_cast<std::int32_t>(m_cells.size()) - 1;
    if (CSegmentManager* manager = GetSegmentManager()) {
        for (std::int32_t cell = last; cell >= 0; --cell) {
            const ISegmentView* view = m_cells[cell].view;
            if (view != nullptr && view->IsPinned())
                manager->ClearSegment(view->GetSegment());
        }
        if (m_segment != nullptr)
            manager->ClearSegment(m_segment);
        return;
    }

    for (std::int32_t cell = last; cell >= 0; --cell)
        ClearView(cell);
    // With the first cell selected its own clearing has updated the working area already.
    if (m_selectedCell != 0)
        UpdateWorkingArea();
}

void CMultipleViewPane::ClearViewsForUID(const std::optional<std::string>& uid)
{
    bool clearedSelected = false;
    for (auto cell = static_cast<std::int32_t>(m_cells.size()) - 1; cell >= 0; --cell) {
        const ISegmentView* view = m_cells[cell].view;
        if (view == nullptr || (uid && !ShowsDataWithUid(*view, *uid)))
            continue;
        const bool selected = cell == m_selectedCell;
        if (ClearView(cell) && selected)
            clearedSelected = true;
    }
    if (clearedSelected)
        UpdateWorkingArea();
}
