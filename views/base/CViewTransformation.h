#pragma once
// How drawers, measurements and tools convert points between a view's client pixels, the image
// coordinates of the shown frame (in the units of the graph's zoom/pan stage) and normalised frame
// coordinates (0 to 1 across the frame), and ask for the plane geometry of what the view shows.
// The defaults answer as a view without graph: (0, 0), no point and no geometry.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

#include <optional>

class ImagePlaneGeometry;

class CViewTransformation {
public:
    virtual ~CViewTransformation() = default;

    // The plane geometry of the shown image; null when there is none.
    virtual const ImagePlaneGeometry* GetPlaneGeometry() { return nullptr; }
    virtual bool HasPlaneGeometry() { return false; }
    // The plane geometry of the current frame; null when there is none.
    virtual const ImagePlaneGeometry* GetFramePlaneGeometry() { return nullptr; }
    virtual bool HasFramePlaneGeometry() { return false; }
    // Two queries kept for the shape of the interface; no view changes their answers.
    virtual bool HasReservedGeometry() { return false; }
    virtual int GetReservedGeometryCode() { return 0; }

    // Image point divided by the frame's extent, and back.
    virtual zolib::Point2 ImageToNormalized(const zolib::Point2& point);
    virtual zolib::Point2 NormalizedToImage(const zolib::Point2& point);
    // Both corners of the rectangle from image to view coordinates, in place.
    virtual void ImageRectToView(RECT& rect);
    // The image-to-view mapping truncated to integers; no point without graph.
    virtual std::optional<POINT> ImageToViewPoint(const zolib::Point2& point, int flag);
    // `flag` chooses which frame extent the zoom/pan stage uses.
    virtual zolib::Point2 ImageToView(const zolib::Point2& point, int flag);
    // A view point to a normalised point.
    virtual zolib::Point2 ViewToImage(const zolib::Point2& point);
    virtual POINT NormalizedToViewPoint(const zolib::Point2& point);
    virtual zolib::Point2 NormalizedToView(const zolib::Point2& point, int flag);
    // The same two mappings as the view places the image before turning and flipping it by its
    // orientation; a view that does not turn its image answers as the mappings above.
    virtual zolib::Point2 NormalizedToUnturnedView(const zolib::Point2& point);
    virtual zolib::Point2 UnturnedViewToNormalized(const zolib::Point2& point);

    // `ViewToImage` of an integer view point.
    zolib::Point2 ToImagePoint(POINT point);
    // `NormalizedToViewPoint` by value.
    POINT ToViewPoint(const zolib::Point2& point);

protected:
    CViewTransformation() = default;
    CViewTransformation(const CViewTransformation&) = default;
    CViewTransformation& operator=(const CViewTransformation&) = default;
};
