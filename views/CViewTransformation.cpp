// Owner: paint. The defaults of a view without graph.
#include "views/CViewTransformation.h"

zolib::Point2 CViewTransformation::ImageToNormalized(const zolib::Point2&)
{
    return {};
}

zolib::Point2 CViewTransformation::NormalizedToImage(const zolib::Point2&)
{
    return {};
}

void CViewTransformation::ImageRectToView(RECT&) {}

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

POINT CViewTransformation::NormalizedToViewPoint(const zolib::Point2&)
{
    return POINT{0, 0};
}

zolib::Point2 CViewTransformation::NormalizedToView(const zolib::Point2&, int)
{
    return {};
}

zolib::Point2 CViewTransformation::ToImagePoint(POINT point)
{
    return ViewToImage(zolib::Point2(point));
}

POINT CViewTransformation::ToViewPoint(const zolib::Point2& point)
{
    return NormalizedToViewPoint(point);
}
