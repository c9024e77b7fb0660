// Opening a registration working area over the working area that holds the active view.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/resources/WaitCursor.h"

#include <memory>

namespace {

// The selection mode of a registration's series.
constexpr int kRegistrationSelection = 19;
// The correlation kinds that open a registration, and the embedded areas they open.
constexpr std::int32_t kManualCorrelation = 6;
constexpr std::int32_t kMultimodalCorrelation = 8;
constexpr int kManualRegistrationArea = 2;
constexpr int kMultimodalRegistrationArea = 3;
// The view mode in which the user moves one series over the other.
constexpr int kManualRegistrationCombine = 18;
}

IFrameWorkingArea* CGenericFrameWnd::OpenRegistrationWorkingArea(const RegistrationRequest* request)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || request == nullptr)
        return nullptr;
    const platform::WaitCursor wait;
    ViewBaseServices& views = GetViewBaseServices();
    WorkingAreaServices& areas = GetWorkingAreaServices();
    IFramePane* pane = view->GetFramePane();
    CEmbeddedWorkingAreaGenericOwner* owner = pane != nullptr ? pane->GetEmbeddedWorkingAreaOwner() : nullptr;
    if (owner == nullptr)
        return nullptr;

    const std::shared_ptr<CImageSelection> selection =
        views.BuildImageSelection(kRegistrationSelection, request->series);
    const std::int32_t kind = request->correlation ? request->correlation->GetKind() : 0;
    const int areaKind = kind == kMultimodalCorrelation ? kMultimodalRegistrationArea
                         : kind == kManualCorrelation   ? kManualRegistrationArea
                                                        : 0;
    CEmbeddedWorkingAreaWnd* opened = areaKind != 0 ? areas.OpenRegistrationArea(*owner, areaKind, selection) : nullptr;
    if (opened == nullptr)
        return nullptr;
    if (kind == kManualCorrelation)
        SetViewMode(GetActiveView(), kManualRegistrationCombine);
    return areas.GetInnerWorkingArea(*opened);
}
