// Which of a measurement's point groups a view shows, by the visibility rules of its kind of view.
#include "measurements/objects/CMeasurement.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/SectionGroupMatch.h"
#include "views/base/CBaseView.h"

std::int32_t CMeasurement::GetViewGroupIndex(CBaseView* view, std::int32_t flags)
{
    // The visible points already answer whether the view shows the measurement at all, on every
    // kind of view; only a section view can show a group other than the first.
    if (m_groups.empty() || GetVisiblePoints(view, flags) < 1)
        return -1;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
    case MeasurementViewKind::Image:
        return 0;
    case MeasurementViewKind::Section: {
        const ISection* section = measurements::GetSectionServices().GetSectionOfView(*view);
        if (section == nullptr)
            return -1;
        const measurements::SectionGroupMatch match(*this, *section, LabelView::GetShownSlabThickness(view));
        for (std::size_t index = 0; index < m_groups.size(); ++index)
            if (match.Shows(*m_groups[index]))
                return static_cast<std::int32_t>(index);
        return -1;
    }
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    return -1;
}
