#include "views/base/CViewTransformation.h"

// The defaults answer as a view without graph: every mapping lands on (0, 0) and no integer view
// point exists. A view that has a graph overrides the mappings; the composed operations below
// then follow its answers.

zolib::Point2 CViewTransformation::ImageToNormalized(const zolib::Point2&)
{
    return {};
}

zolib::Point2 CViewTransformation::NormalizedToImage(const zolib::Point2&)
{
    return {};
}

void CViewTransformation::ImageRectToView(RECT& rect)
{
    const POINT origin{0, 0};
    const POINT topLeft = ImageToViewPoint(zolib::Point2(rect.left, rect.top), 0).value_or(origin);
    const POINT bottomRight = ImageToViewPoint(zolib::Point2(rect.right, rect.bottom), 0).value_or(origin);
    rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::optional<POINT> CViewTransformation::ImageToViewPoint(const zolib::Point2&, int)
{
    return std::nullopt;
}

zolib::Point2 CViewTransformation::ImageToView(const zolib::Point2&, int)
{
    return {};
}

zolib::Point2 CViewTransformation::ViewToImage(const zolib::Point2&)
{
    return {};
}

POINT CViewTransformation::NormalizedToViewPoint(const zolib::Point2& point)
{
    // Truncated, not rounded: drawers place marks on the pixel the point falls into.
    return NormalizedToView(point, 0).ToPOINT();
}

zolib::Point2 CViewTransformation::NormalizedToView(const zolib::Point2&, int)
{
    return {};
}

zolib::Point2 CViewTransformation::NormalizedToUnturnedView(const zolib::Point2& point)
{
    return NormalizedToView(point, 0);
}

zolib::Point2 CViewTransformation::UnturnedViewToNormalized(const zolib::Point2& point)
{
    return ViewToImage(point);
}

zolib::Point2 CViewTransformation::ToImagePoint(POINT point)
{
    return ViewToImage(zolib::Point2(point));
}

POINT CViewTransformation::ToViewPoint(const zolib::Point2& point)
{
    return NormalizedToViewPoint(point);
}
