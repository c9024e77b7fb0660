// How a pane reacts to the application's notifications about what its views may show and how
// they render: a removed object, accepted options, a modality's rendering or enhancement
// settings, and changed references between series.
#include "workspace/panes/CMultipleViewPane.h"

#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using NotifiedSeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

NotifiedSeriesPtr NotifiedViewSeries(const ISegmentView* view)
{
    const auto* context = dynamic_cast<const IViewContext*>(view);
    return context != nullptr ? context->GetSeriesObject() : NotifiedSeriesPtr();
}

// All images of the series are there: none of its list is still loading.
bool NotifiedSeriesComplete(odm::SeriesBase_C& series)
{
    const utility::intrusive_ptr<odm::ImageList_C> images = series.GetImageList();
    return !images || images->GetLoadState().first;
}

// The series the image's references lead to, found in the image's study now; null when none of
// them is present any more.
bool NotifiedReferencesResolve(const odm::Image& image)
{
    for (const utility::intrusive_ptr<odm::Image>& referenced : image.GetPresentReferencedImages()) {
        if (dynamic_cast<odm::SeriesBase_C*>(referenced->GetSeries().get()) != nullptr)
            return true;
    }
    return false;
}

// The modality code a notification carries as narrow text; empty for none.
std::string NotifiedModality(UINT_PTR payload)
{
    const auto* text = reinterpret_cast<const char*>(payload);
    return text != nullptr ? std::string(text) : std::string();
}

// The series shows that modality; the series information reads it under the series lock.
bool NotifiedSeriesHasModality(const odm::SeriesBase_C& series, const std::string& modality)
{
    return series.GetModality() == modality;
}

// Hands the graphs of the cells' bitmap views that show the modality to `change`, each while
// the view's cine is held: the view's own graph, and a fusion view's fused graph, after which the
// whole fusion graph is computed anew.
void ChangeNotifiedModalityGraphs(const std::vector<ISegmentView*>& views, const std::string& modality,
                                  const std::function<void(ImageData::Graph&)>& change)
{
    for (ISegmentView* view : views) {
        ImageData::Graph* graph = view != nullptr ? view->GetImageGraph() : nullptr;
        const NotifiedSeriesPtr series = NotifiedViewSeries(view);
        if (graph == nullptr || !series)
            continue;
        auto* imageView = dynamic_cast<ISegmentImageView*>(view);
        const bool holdCine = imageView != nullptr && imageView->IsCinePlaying() && imageView->IsCineRunning();
        if (holdCine)
            imageView->SuspendCine(false);
        if (NotifiedSeriesHasModality(*series, modality))
            change(*graph);
        if (ISegmentView* fused = view->GetFusedView()) {
            ImageData::Graph* fusedGraph = fused->GetImageGraph();
            const NotifiedSeriesPtr fusedSeries = NotifiedViewSeries(fused);
            if (fusedGraph != nullptr && fusedSeries && NotifiedSeriesHasModality(*fusedSeries, modality)) {
                change(*fusedGraph);
                graph->Invalidate(-1, true);
            }
        }
        if (holdCine)
            imageView->ResumeCine();
    }
}

}

std::vector<ISegmentView*> CMultipleViewPane::CellViews() const
{
    std::vector<ISegmentView*> views;
    views.reserve(m_cells.size());
    for (const Cell& cell : m_cells)
        views.push_back(cell.view);
    return views;
}

INT_PTR CMultipleViewPane::OnObjectRemoved(UINT_PTR, UINT_PTR image)
{
    // Held while the segments and views let it go.
    const utility::intrusive_ptr<odm::Image> removed(reinterpret_cast<odm::Image*>(image));
    if (!removed)
        return 0;
    // A segment that lost its series keeps it until the segments' series stepping moves it on.
    if (CSegmentManager* manager = GetSegmentManager())
        manager->OnImageRemoved(removed);
    const utility::intrusive_ptr<odm::Series> removedSeries = removed->GetSeries();
    for (std::int32_t cell = static_cast<std::int32_t>(m_cells.size()) - 1; cell >= 0; --cell) {
        ISegmentView* view = GetView(cell);
        const auto* context = dynamic_cast<const IViewContext*>(view);
        if (context == nullptr)
            continue;
        const NotifiedSeriesPtr series = context->GetSeriesObject();
        const bool sameSeries =
            series && removedSeries && static_cast<odm::Series*>(series.get()) == removedSeries.get();
        const bool incomplete = sameSeries && !NotifiedSeriesComplete(*series);
        bool clear = false;
        if (dynamic_cast<const ISegmentImageView*>(view) != nullptr) {
            clear = context->GetCurrentImage() == removed || incomplete;
        } else if (dynamic_cast<const ISectionView*>(view) != nullptr ||
                   dynamic_cast<const I3DView*>(view) != nullptr) {
            clear = sameSeries && !view->CanShowSelection(workspace::GetViewServices().GetViewImageSelection(*view));
        } else {
            clear = incomplete;
        }
        if (clear)
            ClearView(cell);
    }
    return 0;
}

INT_PTR CMultipleViewPane::OnOptionsChanged(UINT_PTR, UINT_PTR)
{
    // Only the pane shown beside a maximised one refreshes the views it keeps out of sight.
    if (m_workingArea == nullptr || !m_workingArea->IsPaneMaximized() || m_workingArea->FindPaneWithSelection() != this)
        return 0;
    const ISegmentView* selected = GetSelectedView();
    for (ISegmentView* view : CellViews()) {
        if (view != nullptr && view != selected)
            view->OnSettingsChanged();
    }
    return 0;
}

INT_PTR CMultipleViewPane::OnModalityRenderingChanged(UINT_PTR, UINT_PTR modality)
{
    if (modality == 0)
        return 0;
    const std::string code = NotifiedModality(modality);
    const int interpolation = Settings::GetModalityInterpolationMode(code);
    const bool supersampling = Settings::GetModalitySupersampling(code);
    ChangeNotifiedModalityGraphs(
        CellViews(), code, [&](ImageData::Graph& graph) { graph.SetInterpolation(interpolation, supersampling); });
    return 0;
}

INT_PTR CMultipleViewPane::OnModalityEnhancementChanged(UINT_PTR, UINT_PTR modality)
{
    if (modality == 0)
        return 0;
    const std::string code = NotifiedModality(modality);
    const bool airSuppression = Settings::GetModalityAirSuppression(code);
    const bool smartInvert = Settings::GetModalitySmartInvert(code);
    ChangeNotifiedModalityGraphs(CellViews(), code, [&](ImageData::Graph& graph) {
        graph.SetAirSuppression(airSuppression);
        graph.SetSmartInvert(smartInvert);
    });
    return 0;
}

INT_PTR CMultipleViewPane::OnReferencesChanged(UINT_PTR, UINT_PTR)
{
    for (std::int32_t cell = static_cast<std::int32_t>(m_cells.size()) - 1; cell >= 0; --cell) {
        const auto* context = dynamic_cast<const IViewContext*>(GetView(cell));
        if (context == nullptr)
            continue;
        const utility::intrusive_ptr<odm::Image> current = context->GetCurrentImage();
        if (current && current->HasSourceReferences() && !NotifiedReferencesResolve(*current))
            ClearView(cell);
    }
    return 0;
}
