#include "views/drawers/CMIPGuidericDrawer.h"

#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CWnd.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/neighbours/ThreeDViews.h"

namespace views {

namespace {

// A cell this small or smaller shows no figure.
constexpr int kSmallestSide = 15;

// The current frame's own plane geometry when the view has one and it is valid; else null.
const ImagePlaneGeometry* ValidFramePlaneGeometry(CViewTransformation* transformation)
{
    if (transformation == nullptr || !transformation->HasFramePlaneGeometry())
        return nullptr;
    const ImagePlaneGeometry* geometry = transformation->GetFramePlaneGeometry();
    return geometry != nullptr && geometry->IsValid() ? geometry : nullptr;
}

Json::Value PointJson(const zolib::Point3& point)
{
    Json::Value value(Json::objectValue);
    value["X"] = point.x;
    value["Y"] = point.y;
    value["Z"] = point.z;
    return value;
}

}

CMIPGuidericDrawer::CMIPGuidericDrawer() = default;

CMIPGuidericDrawer::~CMIPGuidericDrawer()
{
    ReleaseResources();
}

void CMIPGuidericDrawer::GetSize(RECT& size, CDC*)
{
    if (ValidFramePlaneGeometry(dynamic_cast<CViewTransformation*>(m_view)) != nullptr)
        size = RECT{0, 0, -1, -1};
    else
        size = RECT{0, 0, 0, 0};
}

void CMIPGuidericDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (!IsVisible() || dc == nullptr || rect.right - rect.left <= kSmallestSide ||
        rect.bottom - rect.top <= kSmallestSide || !IsWindowOfViewTypes(m_view, {frames::ViewType::Bitmap}))
        return;
    auto* transformation = dynamic_cast<CViewTransformation*>(m_view);
    const ImagePlaneGeometry* geometry = ValidFramePlaneGeometry(transformation);
    // Without the 3D views' figure there is nothing to show, and no reason to make a context.
    if (geometry == nullptr || !GetThreeDViewServices().HasGuidericFigure())
        return;
    if ((!m_hiddenWindow || !m_context) && !CreateResources())
        return;
    CheckMonitor();

    // The view's screen axes in patient space, through three corners of its client area.
    RECT client{0, 0, 0, 0};
    m_view->GetClientRect(&client);
    const auto toPatient = [&](LONG x, LONG y) {
        return geometry->ImageToPatient(transformation->ToImagePoint(POINT{x, y}));
    };
    const zolib::Point3 bottomRight = toPatient(client.right, client.bottom);
    const zolib::Point3 topLeft = toPatient(client.left, client.top);
    const zolib::Point3 bottomLeft = toPatient(client.left, client.bottom);
    const zolib::Point3 xAxis = PatientToSceneAxes((bottomRight - bottomLeft).Normalized());
    const zolib::Point3 up = PatientToSceneAxes((topLeft - bottomLeft).Normalized());
    // The figure is seen from in front of the screen: the eye lies along the screen's normal.
    SetCamera(zolib::Point3::Cross(xAxis, up), zolib::Point3(0, 0, 0), up);
    RenderToDC(dc, rect);
    ::GdiFlush();
}

bool CMIPGuidericDrawer::WriteJson(Json::Value& object)
{
    object["For3DView"] = false;
    object["Eye"] = PointJson(m_cameraEye - m_cameraCentre);
    object["Up"] = PointJson(m_cameraUp);
    return CInformationDrawer::WriteJson(object);
}

void CMIPGuidericDrawer::SetCamera(const zolib::Point3& eye, const zolib::Point3& centre, const zolib::Point3& up)
{
    m_cameraEye = eye;
    m_cameraCentre = centre;
    m_cameraUp = up;
}

}
