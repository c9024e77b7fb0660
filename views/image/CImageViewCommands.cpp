// The small decisions of an image view: which context menu a right click opens, whether an
// analysis region may be drawn on the shown image, and ending a polygon being edited.
#include "views/image/CImageView.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/MeasurementManager.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "workspace/segments/CSegment.h"

namespace {

// The image view's own context menu; the view base's measurement menu runs on a hot measurement.
constexpr UINT kImageViewMenu = 236;
}

UINT CImageView::GetContextCommand()
{
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = services.GetMeasurementManager()) {
        if (services.GetActiveMeasurementOf(*manager, *this) != nullptr) {
            const int code = GetActionCode(0, m_lastMousePoint);
            if (code == 0 || code == 20)
                return kMeasurementMenu;
        }
    }
    return kImageViewMenu;
}

bool CImageView::CheckQuantitativeAnalysisAllowed()
{
    const ImagePtr image = GetCurrentImage();
    CSegment* segment = GetSegment();
    auto* series = dynamic_cast<odm::SeriesBase_C*>(m_shownSeries.get());
    if (!image || segment == nullptr || series == nullptr)
        return true;
    // An object read frame by frame, shown frame by frame (the all mode shows the frames of one
    // object as its images), in a series whose images split into groups: a region drawn here
    // could belong to more than one group's curve.
    if (image->IsEnhanced() && segment->GetDisplayMode() == SegmentDisplayMode::All &&
        !series->GetSplittingDimensions().empty()) {
        AfxMessageBox(IDS_QA_CANNOT_DRAW, MB_OK);
        return false;
    }
    return true;
}

void CImageView::CancelPolygonEdit()
{
    const bool hadPoints = m_qaOutline.GetSize() > 0;
    m_qaOutline.Clear();
    if (Global_C* state = Global_C::Existing()) {
        if (state::RoiEditor* editor = state->GetRoiEditor(); editor != nullptr && editor->IsEditing())
            editor->EndEdit();
    }
    if (hadPoints && GetSafeHwnd() != nullptr)
        Invalidate();
}
