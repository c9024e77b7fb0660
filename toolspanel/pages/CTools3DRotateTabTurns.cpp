// The 3D rotate page's turns of the camera and its view directions.
#include "toolspanel/pages/CTools3DRotateTab.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/PaintFunctions.h"
#include "toolspanel/base/ActiveFrameView.h"

#include <cstddef>
#include <optional>

namespace {

// A turn of a rotate button: its axis in the camera's terms and the sign of the step.
enum class TurnAxis { ViewingDirection, Right, Up, PatientX, PatientY, PatientZ };
struct TurnOfButton {
    TurnAxis axis;
    int sign; // +1: by the step, -1: against it
};

// The turn of rotate button `index` (0 to 5) in the axis frame (0 screen, 1 patient).
TurnOfButton TurnOf(int index, int axisFrame)
{
    // Opposite buttons turn about the same axis the opposite ways.
    static constexpr TurnOfButton kScreen[CTools3DRotateTab::kTurnButtons] = {
        {TurnAxis::ViewingDirection, +1},
        {TurnAxis::Right, +1},
        {TurnAxis::ViewingDirection, -1},
        {TurnAxis::Up, +1},
        {TurnAxis::Up, -1},
        {TurnAxis::Right, -1},
    };
    static constexpr TurnOfButton kPatient[CTools3DRotateTab::kTurnButtons] = {
        {TurnAxis::PatientY, -1}, {TurnAxis::PatientX, -1}, {TurnAxis::PatientY, +1},
        {TurnAxis::PatientZ, +1}, {TurnAxis::PatientZ, -1}, {TurnAxis::PatientX, +1},
    };
    const std::size_t row = static_cast<std::size_t>(index);
    return axisFrame == 1 ? kPatient[row] : kScreen[row];
}

// The standard direction of a view-direction command (1 left, 2 right, 3 head, 4 feet, 5
// anterior, 6 posterior); 0 for ID_VIEWDIRECTION_DEFAULT and for any other command.
int StandardDirectionOf(UINT command)
{
    switch (command) {
    case ID_VIEWDIRECTION_LEFT:
        return 1;
    case ID_VIEWDIRECTION_RIGHT:
        return 2;
    case ID_VIEWDIRECTION_HEAD:
        return 3;
    case ID_VIEWDIRECTION_FEET:
        return 4;
    case ID_VIEWDIRECTION_ANTERIOR:
        return 5;
    case ID_VIEWDIRECTION_POSTERIOR:
        return 6;
    default:
        return 0;
    }
}

// Shorter than this (mm, or as a cross product of a unit vector) an axis has no direction.
constexpr double kNoDirection = 1e-9;

// The unit axis of a turn for the camera where it stands now; none when the camera gives it no
// direction: an eye on the target has no viewing direction, and an up vector along the viewing
// direction (or none at all) no right and no up. A turn about a zero axis would spoil the camera.
std::optional<zolib::Point3> AxisOf(TurnAxis axis, const CameraPose& pose)
{
    const zolib::Point3 towards = pose.target - pose.eye;
    const auto unit = [](const zolib::Point3& vector) -> std::optional<zolib::Point3> {
        const double length = vector.Length();
        if (!(length > kNoDirection))
            return std::nullopt;
        return vector / length;
    };
    switch (axis) {
    case TurnAxis::ViewingDirection:
        return unit(towards);
    case TurnAxis::Right: {
        const std::optional<zolib::Point3> viewing = unit(towards);
        if (!viewing)
            return std::nullopt;
        return unit(zolib::Point3::Cross(*viewing, pose.up));
    }
    case TurnAxis::Up:
        return unit(pose.up);
    case TurnAxis::PatientX:
        return zolib::Point3(1.0, 0.0, 0.0);
    case TurnAxis::PatientY:
        return zolib::Point3(0.0, 1.0, 0.0);
    case TurnAxis::PatientZ:
        return zolib::Point3(0.0, 0.0, 1.0);
    }
    return std::nullopt;
}

}

void CTools3DRotateTab::Turn(int index)
{
    CButtonEx& button = m_turns[static_cast<std::size_t>(index)];
    // The button reports each step with the value it reached; a click without a step (its
    // release, or a click by the keyboard) finds the value taken back to 0 and turns nothing.
    if (button.GetNumericValue() == 0.0)
        return;
    button.SetNumericValue(0.0);
    button.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);

    IFrameView* view = FindLoaded3DView();
    if (view == nullptr)
        return;
    C3DView& rendering = *view->As3DView();
    ThreeDViewServices& views = GetThreeDViewServices();
    C3DCamera* camera = views.GetCamera(rendering);
    if (camera == nullptr)
        return;
    const TurnOfButton turn = TurnOf(index, m_axisFrame);
    const std::optional<zolib::Point3> axis = AxisOf(turn.axis, views.GetCameraPose(*camera));
    if (!axis)
        return;
    views.Rotate(*camera, *axis, turn.sign * kRotationStep);
    views.ApplyCamera(rendering, true);
}

void CTools3DRotateTab::ApplyViewDirection(UINT command)
{
    const int direction = StandardDirectionOf(command);
    if (direction == 0 && command != ID_VIEWDIRECTION_DEFAULT)
        return;
    IFrameView* view = FindLoaded3DView();
    if (view == nullptr)
        return;
    C3DView& rendering = *view->As3DView();
    ThreeDViewServices& views = GetThreeDViewServices();
    if (direction == 0) {
        views.ResetCamera(rendering);
    } else {
        C3DCamera* camera = views.GetCamera(rendering);
        if (camera == nullptr)
            return;
        views.SetStandardDirection(*camera, direction);
    }
    views.ApplyCamera(rendering, true);
}

void CTools3DRotateTab::DropViewDirectionMenu()
{
    if (m_viewDirection.GetSafeHwnd() == nullptr)
        return;
    CRect button;
    m_viewDirection.GetWindowRect(&button);
    const HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kViewDirectionMenu));
    if (menu == nullptr)
        return;
    UINT chosen = 0;
    if (const HMENU directions = ::GetSubMenu(menu, 0)) {
        m_forcedCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        if (toolspanel::ActiveMainFrame() != nullptr)
            chosen = TrackPopupMenuOfApplication(directions, button.right, button.top, this, FALSE);
        m_forcedCursor = nullptr;
    }
    ::DestroyMenu(menu);
    ApplyViewDirection(chosen);
}
