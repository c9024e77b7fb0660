// Entering and leaving fusion: a 2D or mammography segment becomes a fusion segment and back in
// place, and a pinned segment's view is replaced by a view of the other class.
#include "workspace/segments/SegmentShowing.h"

#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/SectionPlanes.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <memory>

namespace segmentshowing {

namespace {

// Both ends of a linked pair's section line, which are carried with its plane; none for any other
// segment.
struct SectionLine {
    SectionLine(const CSegment& segment, const ISectionView& section) : linked(segment.IsLinkedPair())
    {
        if (linked)
            section.GetLinePoints(start, end);
    }
    zolib::Point3* Start() { return linked ? &start : nullptr; }
    zolib::Point3* End() { return linked ? &end : nullptr; }

    bool linked;
    zolib::Point3 start;
    zolib::Point3 end;
};

// The replacement takes the old view's cell; the segment then applies the settings to it.
bool PutViewInCell(FusionChange& change, ISegmentView* replacement, const ImageData::ViewSettings& settings)
{
    if (!replacement)
        return false;
    ISegmentPane* pane = change.view->GetPane();
    if (!pane || !pane->ReplaceView(pane->GetCellIndex(change.view), replacement, true, true))
        return false;
    change.segment->ApplyViewSettings(settings, true, true, nullptr, nullptr);
    change.view = replacement;
    return true;
}

// A pinned segment's image or section view becomes a fusion view of the same content.
ISegmentView* MakeFusionView(FusionChange& change, ISegmentPane& pane, const ImageData::ViewSettings& settings)
{
    workspace::FusionServices& services = workspace::GetFusionServices();
    if (change.image)
        return services.CreateFusionImageView(pane, change.settings, settings);
    const auto* section = dynamic_cast<const ISectionView*>(change.view);
    if (!section)
        return nullptr;
    SectionLine line(*change.segment, *section);
    return services.CreateFusionSectionView(pane, section->GetSectionPlane(), change.settings, settings,
                                            section->GetSectionOrientation(), line.Start(), line.End());
}

// A fusion section view becomes a section view of the base selection in the old view's plane,
// carried into the base series' space when the old view showed another series.
ISegmentView* MakeSectionViewOfBase(FusionChange& change, ISegmentPane& pane)
{
    workspace::SectionServices& sections = workspace::GetSectionServices();
    const auto* oldSection = dynamic_cast<const ISectionView*>(change.view);
    if (!oldSection || !sections.CanBuildVolumeFromSelection(frames::ToKind(frames::ViewType::Section), change.base))
        return nullptr;
    ISegmentView* replacement = sections.CreateSectionView(pane, change.base, oldSection->GetSectionOrientation());
    auto* newSection = dynamic_cast<ISectionView*>(replacement);
    if (!newSection)
        return replacement;
    zolib::Plane plane = oldSection->GetSectionPlane();
    SectionLine line(*change.segment, *oldSection);
    zolib::Point3* start = line.Start();
    zolib::Point3* end = line.End();
    const auto oldSeries = workspace::GetViewServices().GetViewSeriesObject(*change.view, false);
    if (const auto correlation = FindSegmentCorrelation(oldSeries.get(), change.base.series.get())) {
        TransformSectionPlane(correlation, plane, start, end);
        newSection->SetPlane(plane, true, start, end);
    } else if (oldSeries && oldSeries == change.base.series) {
        newSection->SetPlane(plane, true, start, end);
    } else {
        newSection->ResetOrientation();
    }
    return replacement;
}

// A pinned segment's view is replaced by one of the other class (fusion or plain) in its cell,
// with the segment's settings for no particular cell.
bool ReplaceViewOfPinnedSegment(FusionChange& change, bool enteringFusion)
{
    ImageData::ViewSettings settings;
    change.segment->GetViewSettingsAt(settings, PackedPosition::None(), false);
    ISegmentPane* pane = change.view->GetPane();
    if (!pane)
        return false;
    ISegmentView* replacement = nullptr;
    if (enteringFusion)
        replacement = MakeFusionView(change, *pane, settings);
    else if (frames::ToViewType(change.view->GetViewKind()) == frames::ViewType::FusionSection)
        replacement = MakeSectionViewOfBase(change, *pane);
    else if (change.image)
        replacement = workspace::GetViewServices().CreateImageViewInPane(*pane, &settings);
    return PutViewInCell(change, replacement, settings);
}

}

FusionSettings::ImageSelection ToFusionSelection(const ImageSelection& selection)
{
    FusionSettings::ImageSelection result{selection.series, {}};
    if (selection.series && !selection.key.empty())
        if (const auto list = selection.GetImageList())
            result.images = list->GetImages();
    return result;
}

ImageSelection FromFusionSelection(const FusionSettings::ImageSelection& selection)
{
    if (selection.images.empty() || !selection.images.front())
        return ImageSelection(selection.series, {});
    if (selection.images.size() == 1)
        return ImageSelection(selection.series, selection.images.front()->GetDimensionIndexValues());
    ImageSelection stack = odm::SeriesSubset::FromImagePair(selection.images.front(), selection.images.back());
    return stack.series == selection.series ? stack : ImageSelection(selection.series, {});
}

bool SameSeries(const ImageSelection& first, const ImageSelection& second)
{
    return first.series == second.series;
}

bool SameSelection(const ImageSelection& first, const ImageSelection& second)
{
    return first.series == second.series && first.key == second.key;
}

bool IsSectionView(const ISegmentView* view)
{
    return dynamic_cast<const ISectionView*>(view) != nullptr;
}

bool IsImageOfSeries(const ImagePtr& image, const ImageSelection& selection)
{
    return image && selection.series &&
           image->GetSeries().get() == static_cast<const odm::Series*>(selection.series.get());
}

bool CanFuseWithSeries(const ImageSelection& base, const ImageSelection& selection)
{
    return workspace::GetFusionServices().CanFuseWithSeries(base, selection);
}

bool CanFuseSelections(const ImageSelection& first, const ImageSelection& second)
{
    return workspace::GetFusionServices().CanFuseSelections(first, second);
}

bool HasCorrelationWithImage(const ISegmentView& view, const ImagePtr& image)
{
    return workspace::GetViewServices().HasCorrelationWithImage(view, image);
}

bool KeepsItsClass(const ISegmentView& view)
{
    return frames::ToViewType(view.GetViewKind()) == frames::ViewType::ThreeD || !ShowsSegmentImages(&view);
}

Replacement ReplaceByKind(CSegmentManager& manager, CSegment*& segment, std::int32_t kind, bool clearOld)
{
    return ReplaceWith(manager, segment, CSegmentManager::CreateSegment(kind), clearOld);
}

Replacement ReplaceWith(CSegmentManager& manager, CSegment*& segment, std::unique_ptr<CSegment> made, bool clearOld)
{
    if (!made)
        return Replacement::NoKind;
    CSegment* successor = made.get();
    // The analysis view must not keep the segment that goes away.
    if (ISegmentView* analysis = manager.FindQuantitativeAnalysisView(segment))
        manager.SetQuantitativeAnalysisView(analysis, nullptr);
    successor->CopyFrom(*segment, false);
    const std::vector<ISegmentPane*> panes = segment->GetPanes();
    if (clearOld)
        segment->Clear();
    manager.AssignPanes(successor, panes);
    if (!manager.ReplaceSegment(segment, made)) {
        // Taking the panes, the new segment put views of its own class into their cells and the
        // panes let the old views go: the old segment, which stays where it was, takes the panes
        // again as any segment takes panes, so that its view map holds only the views its panes
        // hold now.
        for (ISegmentPane* pane : panes)
            if (pane)
                pane->SetSegment(segment);
        // Copying the old segment, the new one took over its MPR segments: they go back.
        manager.HandOverMprSegments(successor, segment);
        made.reset();
        manager.AssignPanes(segment, panes);
        return Replacement::Refused;
    }
    segment = successor;
    return Replacement::Done;
}

bool EnterFusion(FusionChange& change)
{
    const std::int32_t slabMode = change.segment->GetSlabMode();
    const double thickness = change.segment->GetSlabThickness();
    switch (change.segment->GetSegmentType()) {
    case CSegmentManager::kImageSegment:
    case CSegmentManager::kMammoSegment:
        // The views the old segment clears are the panes' views, which the fusion segment takes.
        if (ReplaceByKind(change.manager, change.segment, CSegmentManager::kFusionSegment, true) ==
            Replacement::Refused)
            return false;
        break;
    case CSegmentManager::kPinnedSegment:
        if (!ReplaceViewOfPinnedSegment(change, true))
            return false;
        break;
    default:
        // A fusion segment without a valid fusion takes none this way.
        return false;
    }
    change.segment->SetImageSelection(change.base, true, change.image, change.gridPosition, &change.settings, true,
                                      slabMode, thickness, false);
    return true;
}

bool LeaveFusion(FusionChange& change)
{
    const std::int32_t slabMode = change.segment->GetSlabMode();
    const double thickness = change.segment->GetSlabThickness();
    switch (change.segment->GetSegmentType()) {
    case CSegmentManager::kFusionSegment: {
        const Replacement replaced =
            ReplaceByKind(change.manager, change.segment, CSegmentManager::GetDefaultSegmentKind(), false);
        if (replaced == Replacement::Refused)
            return false;
        if (replaced == Replacement::Done)
            change.view = change.segment->FindView(change.gridPosition);
        if (!IsImageOfSeries(change.image, change.base))
            change.image.reset();
        break;
    }
    case CSegmentManager::kPinnedSegment:
        if (!ReplaceViewOfPinnedSegment(change, false))
            return false;
        break;
    default:
        break;
    }
    change.segment->SetImageSelection(change.base, true, change.image, change.gridPosition, &change.settings, true,
                                      slabMode, thickness, false);
    return true;
}

}
