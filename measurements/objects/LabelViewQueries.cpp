/*
 * Answers the label boxes' questions about a view, mostly by a dynamic cast or a test of the
 * view's type bits before the view or a service is asked. A null or unsuitable view gives a
 * neutral answer such as None, 0, -1, false or an empty result, so callers need no check of their
 * own. The cursor queries also depend on per-thread state: a PressPointScope stores a press point,
 * and GetCursorInClient returns it in place of the live cursor for that view.
 */
#include "measurements/objects/LabelViewQueries.h"

#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ImageProcessingType.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/CSegment.h"

namespace LabelView {

// The order of the tests decides: a positive view index wins over the view's class and type, so a
// numbered image view counts as NumberedBitmap and not as Image. A view with section bits that is
// not a bitmap view has no context.
Context GetContext(CBaseView* view)
{
    if (AsBitmapView(view) == nullptr)
        return Context::None;
    if (GetViewIndex(view) > 0)
        return Context::NumberedBitmap;
    if (dynamic_cast<CImageView*>(view) != nullptr)
        return Context::Image;
    if (IsSectionView(view))
        return Context::Section;
    return Context::None;
}

CBitmapView* AsBitmapView(CBaseView* view)
{
    return dynamic_cast<CBitmapView*>(view);
}

bool IsSectionView(CBaseView* view)
{
    return view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Section);
}

bool IsPrintCell(CBaseView* view)
{
    return view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Print);
}

std::int32_t GetViewIndex(CBaseView* view)
{
    return view != nullptr ? view->GetViewValue() : 0;
}

bool GetSectionPlane(CBaseView* view, zolib::Plane& plane)
{
    if (!IsSectionView(view))
        return false;
    double a = 0, b = 0, c = 0, d = 0;
    if (!views::GetSectionServices().GetSectionPlane(*view, a, b, c, d))
        return false;
    // Three zero coefficients give no normal and so no plane. The caller's plane is written only
    // after this test and stays unchanged on every false return.
    if (a == 0 && b == 0 && c == 0)
        return false;
    plane = zolib::Plane(a, b, c, d);
    return true;
}

utility::intrusive_ptr<odm::Image> GetShownImage(CBaseView* view)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    return imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
}

std::int32_t GetShownFrame(CBaseView* view)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    if (imageView == nullptr)
        return -1;
    const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage();
    if (!image || image->GetFrameCount(false) <= 1)
        return -1;
    // Through the const pointer only a const GetCurrentFrame can be chosen.
    return static_cast<const CImageView*>(imageView)->GetCurrentFrame();
}

double GetShownSlabThickness(CBaseView* view)
{
    const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return 0.0;
    const double thickness = segment->GetSlabThickness();
    // Strictly above the minimum: with a minimum of 1, a thickness of 1 gives 0 and a thickness of
    // 3 gives 3.
    return thickness > segment->GetMinSlabThickness() ? thickness : 0.0;
}

std::vector<utility::intrusive_ptr<odm::Image>> GetSlabImages(CBaseView* view)
{
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    // The limit here is the series' slab thickness, not the segment minimum that
    // GetShownSlabThickness uses, so the two can disagree about the same view. The negated
    // comparison also sends a thickness that is not a number to the empty result.
    if (segment == nullptr || segment->GetSlabMode() <= 0 ||
        !(segment->GetSlabThickness() > segment->GetSeriesSlabThickness()))
        return {};
    return segment->GetImageEntryOfView(view);
}

int GetOrientationCode(CBaseView* view)
{
    if (view == nullptr)
        return 0;
    const int code = view->GetProcessingType().orientation;
    return code >= 0 && code <= 7 ? code : 0;
}

int GetCurvedProjectionMode(CBaseView* view)
{
    if (view == nullptr || !frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::CurvedReformation))
        return 0;
    return views::GetCurvedReformationServices().GetCprProjectionMode(*view).value_or(0);
}

bool GetZoom(CBaseView* view, double& zoom)
{
    // Views without a label context are refused even if they have a zoom of their own, and the
    // caller's value is then left as it was.
    if (GetContext(view) == Context::None)
        return false;
    zoom = view->GetZoom();
    return true;
}

RECT GetClientRect(CBaseView* view)
{
    // Without a window the rectangle stays empty, so IsInsideClient is false there for every
    // point.
    RECT client{0, 0, 0, 0};
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->GetClientRect(&client);
    return client;
}

bool IsInsideClient(CBaseView* view, POINT point)
{
    return CRect(GetClientRect(view)).PtInRect(point);
}

namespace {
// The press the calling thread handles, and the view it was made on.
thread_local CBaseView* t_pressView = nullptr;
// Meaningful only while t_pressView is not null.
thread_local POINT t_pressPoint{0, 0};
}

// The previous press is saved in the initialisers, before the body overwrites it. The destructor
// puts it back, so nested scopes must end in the reverse order of their creation, as local
// variables do. The view pointer is only compared, never followed.
PressPointScope::PressPointScope(CBaseView* view, POINT client)
    : m_previousView(t_pressView), m_previousPoint(t_pressPoint)
{
    t_pressView = view;
    t_pressPoint = client;
}

PressPointScope::~PressPointScope()
{
    t_pressView = m_previousView;
    t_pressPoint = m_previousPoint;
}

bool GetCursorInClient(CBaseView* view, POINT& cursor)
{
    // The null test must come before the comparison with t_pressView, which is null outside a
    // press: a null view would otherwise match and receive the stored point.
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return false;
    if (view == t_pressView) {
        cursor = t_pressPoint;
        return true;
    }
    // Also reached during a press on a different view. The position goes into a local first, so a
    // failed call leaves the caller's cursor unchanged.
    POINT position{0, 0};
    if (::GetCursorPos(&position) == FALSE || ::ScreenToClient(view->GetSafeHwnd(), &position) == FALSE)
        return false;
    cursor = position;
    return true;
}

bool IsCursorOverView(CBaseView* view)
{
    POINT cursor{0, 0};
    return GetCursorInClient(view, cursor) && IsInsideClient(view, cursor);
}

bool IsLabelEntryOpen(CBaseView* view)
{
    const CBitmapView* bitmap = AsBitmapView(view);
    return bitmap != nullptr && bitmap->IsLabelEntryOpen();
}

bool IsScrolling(CBaseView* view)
{
    return view != nullptr && view->GetActionCode(0, POINT{0, 0}) == measurements::kScrollActionCode;
}

zolib::Point2 ClientToImage(CBaseView* view, const zolib::Point2& client)
{
    CBitmapView* bitmap = AsBitmapView(view);
    return bitmap != nullptr ? bitmap->ViewToImage(client) : zolib::Point2{};
}

zolib::Point2 ImageToClient(CBaseView* view, const zolib::Point2& image)
{
    CBitmapView* bitmap = AsBitmapView(view);
    return bitmap != nullptr ? bitmap->NormalizedToView(image, 0) : zolib::Point2{};
}

// Subtracting the image of the origin removes the shift between the two coordinate systems and
// leaves scale and rotation. If client x maps to (x - 100) / 400, a vector of 40 gives -0.15 -
// (-0.25) = 0.1. On a view that is not a bitmap view both terms are zero, and so is the result.
zolib::Point2 ClientVectorToImage(CBaseView* view, const zolib::Point2& vector)
{
    return ClientToImage(view, vector) - ClientToImage(view, zolib::Point2{});
}

zolib::Point2 ImageVectorToClient(CBaseView* view, const zolib::Point2& vector)
{
    return ImageToClient(view, vector) - ImageToClient(view, zolib::Point2{});
}

}
