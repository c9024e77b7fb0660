#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/viewing/CZoomManager.h"
#include "objectmodel/Image.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/OrientationTexts.h"
#include "views/drawers/ResourceText.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

// Spacings at or below this are no pixel size.
constexpr double kSmallestPixelSize = 1e-6;

// The pixel size in micrometres when both values are at most this many millimetres.
constexpr double kLargestMicrometreSize = 0.5;

// A pixel size as the corner text writes it: one value when the two are equal, micrometres or
// millimetres by the size of the image's own pixels.
std::wstring PixelSizeValueText(const zolib::Point2& value, bool equal, bool micrometres)
{
    if (equal && micrometres)
        return resourcetext::FormatText(L"%.0f \u00B5m", {value.x * 1000});
    if (equal)
        return resourcetext::FormatText(L"%.3f mm", {value.x});
    if (micrometres)
        return resourcetext::FormatText(L"%.0f x %.0f \u00B5m", {value.x * 1000, value.y * 1000});
    return resourcetext::FormatText(L"%.3f x %.3f mm", {value.x, value.y});
}

// A magnification: one value when both are the same.
std::wstring MagnificationValueText(const zolib::Point2& value)
{
    if (value.x != value.y)
        return resourcetext::FormatText(L"%.2f x %.2f", {value.x, value.y});
    return resourcetext::FormatText(L"%.2f", {value.x});
}

bool IsZero(const zolib::Point2& value)
{
    return value.x == 0 && value.y == 0;
}

// The view draws for an export or into a bitmap of its own, where no screen pixel is shown.
bool IsRenderingOffscreen(CBitmapView& view)
{
    return view.IsRenderingToDib() || view.IsExportView();
}

}

std::wstring ZoomText(CBaseView* view)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(view);
    auto* context = dynamic_cast<CViewContext*>(view);
    if (bitmapView == nullptr || context == nullptr)
        return {};
    if (!context->GetCurrentImage() && !bitmapView->HasPlaneGeometry() && !bitmapView->HasFramePlaneGeometry())
        return {};
    const double zoom = bitmapView->GetZoom();
    const int mode = bitmapView->GetZoomMode();
    const bool modeShown = mode == CZoomManager::kTrueSize || mode == CZoomManager::kRightSize;
    if (zoom == 1.0 && !modeShown)
        return {};
    std::wstring text;
    if (zoom != 0)
        text = resourcetext::FormatMessage(IDS_INFO_BITMAP_ZOOM, {resourcetext::FormatText(L"%.0lf", {zoom * 100})});
    else
        text = resourcetext::FormatMessage(IDS_INFO_BITMAP_ZOOM_1_1, {});
    if (modeShown)
        text += L" (" +
                resourcetext::LoadString(mode == CZoomManager::kTrueSize ? ID_TRUESIZE_ZOOM : ID_RIGHTSIZE_ZOOM) +
                L")";
    return text;
}

std::wstring PixelSizeText(CBaseView* view)
{
    auto* context = dynamic_cast<CViewContext*>(view);
    if (context == nullptr || !context->GetShownObject(false))
        return {};
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    if (!image)
        return {};
    // In the order the file stores them: between rows, then between columns.
    double a = 0;
    double b = 0;
    {
        const std::lock_guard lock(image->GetLock());
        a = image->GetVerticalSpacing();
        b = image->GetHorizontalSpacing();
    }
    if (!(a > kSmallestPixelSize) || !(b > kSmallestPixelSize))
        return {};
    if (std::fabs(a - b) > kSmallestPixelSize)
        return resourcetext::Format(IDS_PIXEL_SIZE_X_X_MM, {a, b});
    return resourcetext::Format(IDS_PIXEL_SIZE_X_MM, {a});
}

std::wstring PixelSizeOriginalDisplayedText(CBaseView* view)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(view);
    if (bitmapView == nullptr)
        return {};
    zolib::Point2 original;
    zolib::Point2 displayed;
    if (!bitmapView->GetPixelSizes(&original, &displayed, nullptr, nullptr)) {
        original = zolib::Point2{};
        displayed = zolib::Point2{};
    }
    if (IsZero(original))
        return {};
    // The displayed size is written in the form of the original one, so that both read alike.
    const bool equal = original.x == original.y;
    const bool micrometres = std::max(original.x, original.y) <= kLargestMicrometreSize;
    std::wstring text =
        resourcetext::LoadString(IDS_PIXEL_SIZE_ORIGINAL_X) + PixelSizeValueText(original, equal, micrometres);
    const bool printCell = frames::HasViewTypeBits(bitmapView->GetViewType(), frames::ViewType::Print);
    if (!IsRenderingOffscreen(*bitmapView) && !printCell && !IsZero(displayed))
        text += L", " + resourcetext::LoadString(IDS_PIXEL_SIZE_DISPLAYED_X) +
                PixelSizeValueText(displayed, equal, micrometres);
    return text;
}

std::wstring PixelSizeMagnificationText(CBaseView* view)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(view);
    zolib::Point2 magnification;
    if (bitmapView == nullptr || !bitmapView->GetPixelSizes(nullptr, nullptr, &magnification, nullptr))
        return {};
    return resourcetext::LoadString(IDS_PIXEL_SIZE_MAGNIFICATION_X) + MagnificationValueText(magnification);
}

std::wstring TrueSizeMagnificationText(CBaseView* view)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(view);
    zolib::Point2 magnification;
    if (bitmapView == nullptr || !bitmapView->GetPixelSizes(nullptr, nullptr, nullptr, &magnification))
        return {};
    return resourcetext::LoadString(IDS_TRUE_SIZE_MAGNIFICATION_X) + MagnificationValueText(magnification);
}

}
