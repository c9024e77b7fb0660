// The widened view operations of the scope manager: each collects the segments the scope covers
// for the view and hands them the segment operation of the same meaning. The view's own segment
// takes the change for all its images; the others take it for the series or study of the scope.
#include "workspace/segments/CScopeManager.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/viewing/CZoomManager.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ITransversalController.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/ThreadSegmentManager.h"

namespace {

CGenericFrameWnd* ScopeOpsThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
}

// The image view side of the view when its current image is present and refers to no other
// images: orientation and zoom and pan spread only from such a view, since a referencing image
// shows its sources in another geometry.
const ISegmentImageView* ScopeOpsPlainImageView(const ISegmentView* view)
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    if (imageView == nullptr)
        return nullptr;
    const auto image = imageView->GetCurrentImage();
    return image && !image->HasSourceReferences() ? imageView : nullptr;
}

// The segments the scope covers for a view, the scope's filter and the view's own segment.
struct ScopeOpsReach {
    std::vector<CSegment*> segments;
    CScopeManager::ScopeFilter filter;
    CSegment* own = nullptr;

    bool Collect(const CScopeManager& manager, ISegmentView* view)
    {
        if (!manager.CollectScopeSegments(view, segments, filter))
            return false;
        own = view->GetSegment();
        return true;
    }

    // `apply(segment, series, study)` for the own segment with no filter (unless `skipOwn`) and,
    // unless the own segment is excluded from scopes, for every other segment not excluded, with
    // the scope's filter. True when another segment took it.
    template <typename Apply>
    bool Spread(bool skipOwn, Apply apply) const
    {
        if (!skipOwn && own != nullptr) {
            apply(*own, nullptr, nullptr);
            if (own->IsExcludedFromScope())
                return false;
        }
        bool othersReached = false;
        for (CSegment* segment : segments)
            if (segment != own && !segment->IsExcludedFromScope()) {
                apply(*segment, filter.series.get(), filter.study.get());
                othersReached = true;
            }
        return othersReached;
    }
};

// A preset that the scope carries to the series or study it is meant for.
struct ScopeOpsPreset {
    const ImageData::WindowLevelPreset* preset = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<odm::IStudy> study;
    bool InUse() const { return preset != nullptr; }
};

// The preset with the view's series and its study, unused when either is missing.
ScopeOpsPreset ScopeOpsPresetFor(const ImageData::WindowLevelPreset* preset,
                                 utility::intrusive_ptr<odm::SeriesBase_C> series)
{
    if (preset == nullptr || !series)
        return {};
    auto study = series->GetStudy();
    if (!study)
        return {};
    return {preset, std::move(series), std::move(study)};
}

}

bool CScopeManager::ApplyOrientationOperation(ISegmentView* view,
                                              ImageData::ImageProcessingType::OrientationOperation operation)
{
    if (!m_orientationEnabled || view == nullptr)
        return false;
    // The transversal views of a curved reformation turn together through their controller.
    if (frames::ToViewType(view->GetViewKind()) == frames::ViewType::CprTransversal) {
        ITransversalController* controller = view->GetTransversalController();
        if (controller == nullptr)
            return false;
        controller->OnSegmentChanged(view, static_cast<std::int32_t>(operation));
        return true;
    }
    if (ScopeOpsPlainImageView(view) == nullptr)
        return false;
    ScopeOpsReach reach;
    if (!reach.Collect(*this, view))
        return false;
    ImageData::ViewSettings bag;
    bag.ApplyOrientationOperation(operation);
    for (CSegment* segment : reach.segments)
        if (AcceptsScopedOperation(segment))
            segment->ApplyViewSettings(bag, true, false, reach.filter.series.get(), reach.filter.study.get());
    return true;
}

bool CScopeManager::ResetViewSettings(ISegmentView* view)
{
    if (!m_resetEnabled || view == nullptr)
        return false;
    ScopeOpsReach reach;
    if (!reach.Collect(*this, view))
        return false;
    CSegment* own = reach.own;
    if (own != nullptr)
        own->ResetViewSettings();
    if (own == nullptr || !own->IsExcludedFromScope()) {
        const bool filtered = reach.filter.series || reach.filter.study;
        for (CSegment* segment : reach.segments) {
            if (segment == own || segment->IsExcludedFromScope())
                continue;
            // A segment without one series of its own shows images of several; only those of
            // the scope go back.
            if (filtered && !segment->GetSeries()) {
                segment->ResetViewSettingsOf(reach.filter.series.get(), reach.filter.study.get());
                continue;
            }
            segment->ResetViewSettings();
            if (auto* section = dynamic_cast<ISectionView*>(view))
                section->ResetOrientation();
        }
    }
    // The zoom manager's modes place every view anew after a reset.
    const std::int32_t zoomMode = view->GetZoomMode();
    if (zoomMode == CZoomManager::kRoaming || zoomMode == CZoomManager::kRightSizeRoaming)
        if (CGenericFrameWnd* frame = ScopeOpsThreadFrame())
            if (CZoomManager* zoom = frame->GetZoomManager())
                zoom->RestartRoaming();
    return true;
}

bool CScopeManager::ResetWindowLevel(ISegmentView* view)
{
    if (!m_windowLevelEnabled || view == nullptr)
        return false;
    ScopeOpsReach reach;
    if (!reach.Collect(*this, view))
        return false;
    reach.Spread(false, [](CSegment& segment, const odm::Series* series, const odm::IStudy* study) {
        segment.ResetWindowLevel(series, study);
    });
    return true;
}

bool CScopeManager::SetSubtraction(ISegmentView* view, bool on, const bool* extraOption)
{
    if (!m_subtractionEnabled)
        return false;
    ImageData::ViewSettings bag;
    bag.SetSubtraction(on, nullptr, extraOption);
    return MergeViewSettings(view, &bag, false);
}

bool CScopeManager::SetSubtractionFlag(ISegmentView* view, bool flag)
{
    if (!m_subtractionEnabled)
        return false;
    ImageData::ViewSettings bag;
    bag.SetAnatomicBackground(flag);
    return MergeViewSettings(view, &bag, false);
}

bool CScopeManager::SetImageFilter(ISegmentView* view, std::uint32_t kind, std::int32_t level)
{
    if (!m_filterEnabled)
        return false;
    ImageData::ViewSettings bag;
    bag.SetFilter(kind, level);
    return MergeViewSettings(view, &bag, false);
}

bool CScopeManager::SetInverted(ISegmentView* view, bool inverted)
{
    if (!m_invertEnabled)
        return false;
    ImageData::ViewSettings bag;
    bag.SetInverted(inverted);
    return MergeViewSettings(view, &bag, false);
}

bool CScopeManager::SetFusionParameters(ISegmentView* view, const ImageData::ViewSettings::Fusion& parameters)
{
    if (!m_windowLevelEnabled || view == nullptr)
        return false;
    if (const CSegment* own = view->GetSegment(); own != nullptr && own->IsExcludedFromScope())
        return false;
    ImageData::ViewSettings bag;
    bag.SetFusionSettings(parameters);
    // A mammography frame's fusion window/level does not start with the view's own segment.
    return MergeViewSettings(view, &bag, m_mammographyMode);
}

bool CScopeManager::ApplyViewSettings(ISegmentView* view, const ImageData::WindowLevelPreset* preset,
                                      const ImageData::WindowLevelPreset* fusionPreset)
{
    if (!m_windowLevelEnabled || view == nullptr || (preset == nullptr && fusionPreset == nullptr))
        return false;
    const auto* context = dynamic_cast<const IViewContext*>(view);
    ScopeOpsPreset first = ScopeOpsPresetFor(preset, context != nullptr ? context->GetSeriesObject() : nullptr);
    const auto* fusionView = dynamic_cast<const IFusionView*>(view);
    ScopeOpsPreset second = ScopeOpsPresetFor(
        fusionPreset, fusionView != nullptr ? fusionView->GetFusionSettings().GetFusedSeries().series : nullptr);
    if (!first.InUse() && !second.InUse())
        return false;

    CSegment* own = view->GetSegment();
    if (m_scopeType == ScopeType::Series || m_scopeType == ScopeType::Study || m_scopeType == ScopeType::All) {
        // Series scope carries each preset to its series, study scope to its study, the all
        // scope to every segment.
        if (m_scopeType != ScopeType::Series) {
            first.series.reset();
            second.series.reset();
        }
        if (m_scopeType != ScopeType::Study) {
            first.study.reset();
            second.study.reset();
        }
        // A fusion preset meant for the same segments as the preset would overwrite it there.
        if (first.InUse() && second.InUse() && first.series == second.series && first.study == second.study)
            second = {};
        CSegmentManager* manager = GetThreadSegmentManager();
        if (manager == nullptr)
            return false;
        manager->ApplyWindowLevelPresetsInScope(first.preset, first.series.get(), first.study.get(), second.preset,
                                                second.series.get(), second.study.get(), own);
        return true;
    }

    // Segment scope: the view's segment, or its linked pair's whole update group.
    ImageData::ViewSettings bag;
    if (first.InUse())
        bag.SetWindowLevelPreset(*first.preset);
    if (second.InUse())
        bag.SetThirdPreset(*second.preset);
    if (bag.IsEmpty())
        return true;
    if (own == nullptr) {
        view->ApplySegmentSettings(bag, false);
        return true;
    }
    if (!own->IsPairMember() || own->GetGroupIndex() == -1) {
        own->ApplyViewSettings(bag, true, false, nullptr, nullptr);
        return true;
    }
    CSegmentManager* manager = GetThreadSegmentManager();
    if (manager == nullptr)
        return false;
    const std::int32_t group = own->GetGroupIndex();
    for (CSegment* segment : manager->GetSegments())
        if (segment != nullptr && segment->GetGroupIndex() == group)
            segment->ApplyViewSettings(bag, true, false, nullptr, nullptr);
    return true;
}

bool CScopeManager::ApplyZoomAndPan(ISegmentView* view, double zoom, double panX, double panY)
{
    if (!m_zoomPanEnabled || view == nullptr)
        return false;
    // The transversal views of a curved reformation pan together through their controller.
    if (frames::ToViewType(view->GetViewKind()) == frames::ViewType::CprTransversal) {
        ITransversalController* controller = view->GetTransversalController();
        if (controller == nullptr)
            return false;
        controller->OnPan(view, zoom, panX, panY);
        return true;
    }
    const ISegmentImageView* imageView = ScopeOpsPlainImageView(view);
    if (imageView == nullptr)
        return false;
    ScopeOpsReach reach;
    if (!reach.Collect(*this, view))
        return false;
    CSegment* own = reach.own;
    if (own != nullptr)
        own->SetZoomAndPan(view, zoom, panX, panY, true, true, nullptr, nullptr);
    // The other segments' views differ in size: they take the pan apart from the view's own
    // centring.
    double relativeX = panX;
    double relativeY = panY;
    imageView->MakePanRelative(zoom, relativeX, relativeY);
    for (CSegment* segment : reach.segments)
        if (segment != own && AcceptsScopedOperation(segment))
            segment->SetZoomAndPan(nullptr, zoom, relativeX, relativeY, true, true, reach.filter.series.get(),
                                   reach.filter.study.get());
    return true;
}

bool CScopeManager::ApplyViewZoomAndPan(ISegmentView* view)
{
    if (!m_zoomPanEnabled || view == nullptr)
        return false;
    double zoom = 0.0;
    double panX = 0.0;
    double panY = 0.0;
    if (!view->GetZoomAndPan(zoom, panX, panY))
        return false;
    return ApplyZoomAndPan(view, zoom, panX, panY);
}

bool CScopeManager::MergeViewSettings(ISegmentView* view, const ImageData::ViewSettings* bag, bool skipOwn)
{
    if (view == nullptr || bag == nullptr)
        return false;
    ScopeOpsReach reach;
    if (!reach.Collect(*this, view))
        return false;
    const bool othersReached =
        reach.Spread(skipOwn, [bag](CSegment& segment, const odm::Series* series, const odm::IStudy* study) {
            segment.ApplyViewSettings(*bag, true, false, series, study);
        });
    // A change that leaves out the own segment and finds no other one would be lost: the
    // caller then hands it to its own segment.
    return !skipOwn || othersReached;
}
