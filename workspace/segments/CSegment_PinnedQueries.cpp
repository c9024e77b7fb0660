// What a pinned segment answers about its content and its view, how it takes a new view, and
// what it keeps when an image or a study leaves.
#include "workspace/segments/CSegment_Pinned.h"

#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/IReprojectionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ITransversalController.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/IWaveformView.h"
#include "workspace/segments/SegmentShowing.h"

#include <memory>

namespace {

// The selection a view shows, told by its class; no series for a view that shows none.
ImageSelection PinnedQuerySelectionOf(const ISegmentView& view)
{
    if (const auto* section = dynamic_cast<const ISectionView*>(&view))
        return ImageSelection(section->GetSeriesObject(), section->GetDimensionKey());
    if (dynamic_cast<const I3DView*>(&view)) {
        const auto* fusion = dynamic_cast<const IFusionView*>(&view);
        return fusion ? segmentshowing::FromFusionSelection(fusion->GetFusionSettings().GetBaseSeries())
                      : ImageSelection();
    }
    if (const auto* reprojection = dynamic_cast<const IReprojectionView*>(&view))
        return ImageSelection(reprojection->GetSeries(), reprojection->GetDimensionKey());
    if (const auto* cpr = dynamic_cast<const ICPRView*>(&view))
        return ImageSelection(cpr->GetSeries());
    if (const auto* context = dynamic_cast<const IViewContext*>(&view)) {
        const utility::intrusive_ptr<odm::SeriesBase_C> series = context->GetSeriesObject();
        ImageSelection selection = workspace::GetViewServices().BuildImageSelection(view.GetViewKind(), series, {});
        // The stack of the image the view shows.
        if (const utility::intrusive_ptr<odm::Image> current = context->GetCurrentImage())
            selection.key = current->GetDimensionIndexValues();
        return selection;
    }
    return {};
}

// The study of a fusion record's series, read under the series' lock; empty without a series.
std::string PinnedQueryStudyOf(const FusionSettings::SeriesPtr& series)
{
    return series ? series->GetStudyInstanceUID() : std::string();
}

// Before content leaves a fusion view: a third series that no longer fuses with the fused series
// is dropped, and one the leaving content `touches` is set anew.
template <class Touches>
void RefreshThirdSeries(CSegment_Pinned& segment, const IFusionView& fusion, Touches touches)
{
    FusionSettings record = fusion.GetFusionSettings();
    if (!segmentshowing::CanFuseSelections(segmentshowing::FromFusionSelection(record.GetFusedSeries()),
                                           segmentshowing::FromFusionSelection(record.GetThirdSeries()))) {
        record.SetThirdSeries({});
        segment.SetThirdSeriesFrom(record);
    } else if (const FusionSettings::SeriesPtr third = record.GetThirdSeries().series; third && touches(third)) {
        segment.SetThirdSeriesFrom(record);
    }
}

}

bool CSegment_Pinned::ContainsStudy(const std::string& studyInstanceUid) const
{
    if (CSegmentWithImageSet::ContainsStudy(studyInstanceUid))
        return true;
    // Views that show no image of the set still belong to a study.
    if (const auto* analysisView = PinnedViewAs<IQuantitativeAnalysisView>())
        if (const IQuantitativeAnalysis* analysis = analysisView->GetAnalysis();
            analysis && analysis->GetStudyInstanceUid() == studyInstanceUid)
            return true;
    if (const auto* waveform = PinnedViewAs<IWaveformView>()) {
        std::string uid;
        if (waveform->GetObjectStudyInstanceUid(uid) && uid == studyInstanceUid)
            return true;
    }
    return false;
}

bool CSegment_Pinned::IsExcludedFromScope() const
{
    // A projection, and an image that shows other images, lie in no geometry a scope shares.
    if (PinnedViewAs<IReprojectionView>())
        return true;
    if (const auto* context = PinnedViewAs<IViewContext>())
        if (const utility::intrusive_ptr<odm::Image> current = context->GetCurrentImage())
            return current->HasSourceReferences();
    return false;
}

bool CSegment_Pinned::IsViewShowingLocalizer(const ISegmentView* view) const
{
    const auto* context = dynamic_cast<const IViewContext*>(view);
    const utility::intrusive_ptr<odm::Image> current = context ? context->GetCurrentImage() : nullptr;
    return current && current->IsLocalizer();
}

bool CSegment_Pinned::ReplaceView(ISegmentView* oldView, ISegmentView* newView, bool show)
{
    if (!CSegmentWithImageSet::ReplaceView(oldView, newView, show))
        return false;
    const ImageSelection selection = PinnedQuerySelectionOf(*newView);
    if (selection.series)
        SetImageSelection(selection, false, nullptr, PackedPosition::None(), nullptr, false, 0, -1.0, false);

    auto* oldSection = dynamic_cast<ISectionView*>(oldView);
    auto* newSection = dynamic_cast<ISectionView*>(newView);
    if (oldSection && newSection && oldSection->IsCPRTransversalView() && newSection->IsCPRTransversalView())
        if (ITransversalController* controller = oldView->GetTransversalController())
            controller->AttachView(oldView, newView);
    if (oldSection && newSection)
        if (COrthogonaler* group = oldSection->GetOrthogonalGroup())
            group->ReplaceView(*oldSection, *newSection);
    return true;
}

bool CSegment_Pinned::OnImageRemoved(const ImagePtr& image)
{
    if (!ContainsImage(image))
        return true;
    if (const IFusionView* fusion = PinnedViewAs<IFusionView>())
        RefreshThirdSeries(*this, *fusion, [&image](const FusionSettings::SeriesPtr& third) {
            return image->GetSeries().get() == static_cast<const odm::Series*>(third.get());
        });
    if (RemoveImageFromSet(image) != -1)
        UpdateAllViews(false, false);
    return HasImages();
}

bool CSegment_Pinned::OnStudyClosing(const std::string& studyInstanceUid)
{
    if (const IFusionView* fusion = PinnedViewAs<IFusionView>())
        RefreshThirdSeries(*this, *fusion, [&studyInstanceUid](const FusionSettings::SeriesPtr& third) {
            return PinnedQueryStudyOf(third) == studyInstanceUid;
        });
    const std::int32_t remaining = RemoveStudyFromSet(studyInstanceUid);
    if (remaining != 0)
        UpdateAllViews(false, false);
    return remaining != 0;
}
