/*
 * Answers the workspace's requests about section views by casting its abstract view and pane
 * references to the concrete classes and forwarding to the view, its section object, the
 * section-line registry or the selected series. A view of another class is not an error: queries
 * then answer 0 or false, and setters return without effect. The class adds no fields of its own,
 * so nothing is remembered here between calls.
 */
#include "mpr/views/WorkspaceSectionServicesImpl.h"

#include "core/geometry/Point3.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewSelection.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <cstdint>
#include <memory>

namespace mpr {

namespace {

// The pointer form of dynamic_cast yields null for a view of another class, where the reference
// form would throw; callers must test the result.
CSectionView* AsSectionView(ISegmentView& view)
{
    return dynamic_cast<CSectionView*>(&view);
}

const CSectionView* AsSectionView(const ISegmentView& view)
{
    return dynamic_cast<const CSectionView*>(&view);
}

}

ISegmentView* WorkspaceSectionServicesImpl::CreateSectionView(ISegmentPane& pane, const ImageSelection& selection,
                                                              std::int32_t orientation)
{
    // A standard orientation is also the kind the view restores when it is reset; any other code
    // leaves the view of kind 0 in the plane it starts with.
    const bool standard = orientation >= kOrientationAxial && orientation <= kOrientationCoronal;
    // The leading :: is needed, since the plain name would find this method itself. A pane that is
    // not a CMultipleViewPane is passed on as null.
    CSectionView* view =
        ::CreateSectionView(dynamic_cast<CMultipleViewPane*>(&pane), selection, standard ? orientation : 0, nullptr);
    if (view != nullptr && standard)
        view->SetStandardOrientation(orientation, true);
    return view;
}

// Orientation and role are passed on as given, without the range test of CreateSectionView. The
// flags keep their bit pattern when made unsigned, so -1 becomes 0xFFFFFFFF.
ISegmentView* WorkspaceSectionServicesImpl::ReplaceWithSectionView(ISegmentView& view, const ImageSelection& selection,
                                                                   const ImageData::ViewSettings& settings,
                                                                   const std::shared_ptr<void>&,
                                                                   std::int32_t orientation, std::int32_t role,
                                                                   std::int32_t segmentFlags)
{
    // A curved-reformation path only concerns the transversal views of that subsystem.
    return ::ReplaceWithSectionView(dynamic_cast<CBaseView*>(&view), selection, &settings, nullptr, orientation, role,
                                    static_cast<std::uint32_t>(segmentFlags), nullptr);
}

// An answer of 0 is ambiguous: it stands for a view of another class and also for a section view
// of kind 0.
std::int32_t WorkspaceSectionServicesImpl::GetSectionOrthogonalRole(const ISegmentView& view)
{
    const CSectionView* section = AsSectionView(view);
    return section != nullptr ? section->GetSectionKind() : 0;
}

void WorkspaceSectionServicesImpl::SetSectionOrthogonalRole(ISegmentView& view, std::int32_t role)
{
    if (CSectionView* section = AsSectionView(view))
        section->SetSectionKind(role);
}

// Goes straight to the section object, whereas CreateSectionView goes through the view's own
// SetStandardOrientation.
void WorkspaceSectionServicesImpl::SetSectionOrientation(ISegmentView& view, std::int32_t orientation)
{
    if (CSectionView* section = AsSectionView(view))
        section->GetSectionObject().SetStandardOrientation(orientation);
}

bool WorkspaceSectionServicesImpl::GetSectionVolumeCenter(const ISegmentView& view, zolib::Point3& center)
{
    const CSectionView* section = AsSectionView(view);
    return section != nullptr && section->GetVolumeCentre(center);
}

bool WorkspaceSectionServicesImpl::GetSelectionVolumeCenter(const ImageSelection& selection, zolib::Point3& center)
{
    if (!selection.series)
        return false;
    const utility::intrusive_ptr<odm::Volume_C> volume = selection.series->GetVolumeAt(selection.key);
    // The bounds are tested before the centre is read; on either failure center keeps the caller's
    // value.
    if (!volume || !volume->HasBounds())
        return false;
    center = volume->GetCenter();
    return true;
}

void WorkspaceSectionServicesImpl::UpdateSection(ISectionView& view)
{
    if (auto* section = dynamic_cast<CSectionView*>(&view))
        GetSectionLineRegistry().SetSectionView(section, false);
}

void WorkspaceSectionServicesImpl::ResetSectionLineHandles(ISectionView& view)
{
    // The registry is handed the section object here, but the view itself in UpdateSection.
    if (auto* section = dynamic_cast<CSectionView*>(&view))
        GetSectionLineRegistry().ResetHandles(&section->GetSectionObject());
}

bool WorkspaceSectionServicesImpl::CanBuildVolumeFromSelection(std::int32_t viewKind, const ImageSelection& selection)
{
    return views::CanShowSelectionInViewMode(static_cast<std::uint32_t>(viewKind), selection);
}

// The projection view comes with the projections.
ISegmentView* WorkspaceSectionServicesImpl::OpenMIPViewInCell(ISegmentView&, const LayoutContent&)
{
    return nullptr;
}

}
