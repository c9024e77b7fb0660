// Where a colour-map choice made for a view goes: the shared map, the settings of the view's
// modalities, or the base map of its segment and update group.
#include "workspace/segments/CSegment.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/FusionSettings.h"
#include "settings/ModalitySettings.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/FrameColorMaps.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ThreadSegmentManager.h"

#include <string>

namespace {

// The fusion side of a fusion view; a 3D view carries one too but is no fusion view.
const IFusionView* FusionViewOf(ISegmentView* view)
{
    // A cast from null gives null, so a missing view counts as no fusion view and callers need no
    // check of their own.
    const auto* fusion = dynamic_cast<const IFusionView*>(view);
    return fusion != nullptr && fusion->IsFusionView() ? fusion : nullptr;
}

// The three series of a view's fusion settings.
struct FusionSeries {
    // Base and fused decide which setting a choice is written to; the third only adds its modality
    // to that of the pair.
    FusionSettings::SeriesPtr base;
    FusionSettings::SeriesPtr fused;
    FusionSettings::SeriesPtr third;
};

FusionSeries SeriesOf(const IFusionView& fusion)
{
    const FusionSettings& settings = fusion.GetFusionSettings();
    return {settings.GetBaseSeries().series, settings.GetFusedSeries().series, settings.GetThirdSeries().series};
}

// Null gives false, so a true answer also means the view can be used.
bool IsCurvedReformationView(const ISegmentView* view)
{
    return view != nullptr && (frames::ToViewType(view->GetViewKind()) == frames::ViewType::CurvedReformation ||
                               frames::ToViewType(view->GetViewKind()) == frames::ViewType::CprTransversal);
}

}

// Routes the choice by view kind, and the first match ends the call: a fusion view, then a 3D
// view, then a view of any other kind. When the choice goes to the settings or to the shared map,
// the segment's own base map is emptied; otherwise it is kept in m_baseColorMap.
void CSegment::SetColorMap(ISegmentView* view, const ColorMaps::ColorMap& choice)
{
    if (const IFusionView* fusion = FusionViewOf(view)) {
        if (fusion->FollowsSharedColorMap()) {
            m_baseColorMap = {};
            m_fusedColorMap = {};
            SetSharedColorMap(choice);
            return;
        }
        m_baseColorMap = {};
        // With base and fused both present, the choice is stored for the combination of
        // modalities; with the base alone, for that one modality; without a base, nothing is
        // stored.
        const FusionSeries series = SeriesOf(*fusion);
        if (series.base && series.fused)
            Settings::SetFusionBaseColorMap(
                FusionSettings::ModalityOf(series.base), FusionSettings::ModalityOf(series.fused),
                FusionSettings::ModalityOf(series.third), ColorMaps::ToSettingsColorMap(choice));
        else if (series.base)
            Settings::SetModalityBaseColorMap(FusionSettings::ModalityOf(series.base),
                                              ColorMaps::ToSettingsColorMap(choice));
        // Has to follow the write above, so that the frames read the new setting.
        RefreshFrameColorMaps(FrameColorMapViews::PairMap);
        return;
    }

    if (const auto* view3D = dynamic_cast<const I3DView*>(view)) {
        // Without fusion the choice stays with this segment, even when it belongs to an update
        // group, because the group loop below is not reached.
        if (!view3D->IsFusionAvailable()) {
            m_baseColorMap = choice;
            ReapplyColorMaps(view);
            return;
        }
        // A 3D view's two series are named by its fusion side.
        if (const auto* fusion = dynamic_cast<const IFusionView*>(view)) {
            const FusionSeries series = SeriesOf(*fusion);
            if (series.base && series.fused)
                Settings::SetFusionBaseColorMap(FusionSettings::ModalityOf(series.base),
                                                FusionSettings::ModalityOf(series.fused), std::string(),
                                                ColorMaps::ToSettingsColorMap(choice));
        }
        m_baseColorMap = {};
        RefreshFrameColorMaps(FrameColorMapViews::PairMap);
        return;
    }

    // A group index of -1 means the segment is in no update group, so it alone takes the map.
    if (m_groupIndex == -1) {
        m_baseColorMap = choice;
        ReapplyColorMaps(view);
        return;
    }
    CSegmentManager* manager = GetThreadSegmentManager();
    if (manager == nullptr)
        return;
    const std::int32_t group = m_groupIndex;
    // The loop goes over the manager's list, which may hold null entries; this segment gets its
    // map here too, as one of the group.
    for (CSegment* segment : manager->GetSegments()) {
        if (segment == nullptr || segment->m_groupIndex != group)
            continue;
        segment->m_baseColorMap = choice;
        // ReapplyColorMaps also refreshes a passed view that is outside the segment's grid.
        // Handing the view to each of three group members would refresh it again for the two that
        // don't hold it, so only its own segment gets it.
        segment->ReapplyColorMaps(segment == this ? view : nullptr);
    }
    // In the loop this view was refreshed at its own segment's turn, when segments later in the
    // list still had their old map; this second refresh comes after the whole group has changed.
    if (IsCurvedReformationView(view))
        view->RefreshColorMaps();
}

// Stores the map of the fused side in the settings. For a view that is no fusion view, or one that
// follows the shared map, only the segment's own fused map is dropped.
void CSegment::SetFusionColorMap(ISegmentView* view, const ColorMaps::ColorMap& choice)
{
    m_fusedColorMap = {};
    const IFusionView* fusion = FusionViewOf(view);
    if (fusion == nullptr || fusion->FollowsSharedColorMap())
        return;
    const FusionSeries series = SeriesOf(*fusion);
    // Mirrors SetColorMap: the pair comes first, then the fused modality alone; a base without a
    // fused series stores nothing.
    if (series.base && series.fused)
        Settings::SetFusionFusionColorMap(
            FusionSettings::ModalityOf(series.base), FusionSettings::ModalityOf(series.fused),
            FusionSettings::ModalityOf(series.third), ColorMaps::ToSettingsColorMap(choice));
    else if (series.fused)
        Settings::SetModalityFusionColorMap(FusionSettings::ModalityOf(series.fused),
                                            ColorMaps::ToSettingsColorMap(choice));
    RefreshFrameColorMaps(FrameColorMapViews::PairMap);
}

// The map is held once for the whole application, not per segment, and must be stored before the
// frames that follow it are refreshed.
void CSegment::SetSharedColorMap(const ColorMaps::ColorMap& choice)
{
    Global_C::Instance().SetSharedColorMap(choice);
    RefreshFrameColorMaps(FrameColorMapViews::SharedMap);
}
