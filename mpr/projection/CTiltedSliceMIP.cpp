/*
 * Places the slices of a tilted stack in one frame large enough for all of them. Prepare lets the
 * inner source fill the info, measures where each image's first pixel falls in the first image's
 * plane, and turns the spread into whole-pixel offsets and an enlarged size. It then replaces the
 * source size and output width in the info and recomputes the geometry for the enlarged bounds.
 * GetSlice only reads those offsets, so Prepare must have finished before slices are requested;
 * samples are never moved or copied here.
 */
#include "mpr/projection/CSourceMIP.h"

#include "core/geometry/Point2.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionMessages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

CTiltedSliceMIP::CTiltedSliceMIP(std::unique_ptr<CSourceMIP> source) : CSourceSourceMIP(std::move(source)) {}

CTiltedSliceMIP::~CTiltedSliceMIP() = default;

bool CTiltedSliceMIP::Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages)
{
    if (!m_source->Prepare(info, progress, messages))
        return false;
    TakeSampleFormat(info);
    const std::vector<utility::intrusive_ptr<odm::Image>>* images = m_source->GetImages();
    // The first image's plane is the reference for all offsets, so without a valid one the stack
    // is refused.
    const ImagePlaneGeometry* firstPlane =
        images && !images->empty() && images->front() ? images->front()->GetPlaneGeometry() : nullptr;
    if (!firstPlane || !firstPlane->IsValid()) {
        if (messages == StackMessages::Show)
            ShowProjectionError(IDS_MIP_IMPROPERSLICES);
        return false;
    }
    // Kept as the size of a single image, because the info's own size is overwritten with the
    // enlarged one below.
    const std::int32_t columns = info.sourceColumns;
    const std::int32_t rows = info.sourceRows;
    const double columnSpacing = info.columnSpacing;
    const double rowSpacing = info.rowSpacing;

    // Each image's first pixel in the first image's plane, normalized and in millimetres.
    std::vector<zolib::Point2> normalized;
    std::vector<zolib::Point2> millimetres;
    for (const utility::intrusive_ptr<odm::Image>& image : *images) {
        // An image with neither a position nor a plane cannot be placed in the common frame.
        const ImagePlaneGeometry* plane = image ? image->GetPlaneGeometry() : nullptr;
        if (!image || (!image->GetImagePosition().present && !plane)) {
            if (messages == StackMessages::Show)
                ShowProjectionError(IDS_MIP_IMPROPERSLICES);
            return false;
        }
        // The stored position is preferred; otherwise the plane's normalized origin stands in for
        // it.
        const zolib::Point3 position = image->GetImagePosition().present
                                           ? image->GetImagePosition().value
                                           : plane->ImageToPatient(zolib::Point2{0.0, 0.0});
        const zolib::Point2 point = firstPlane->PatientToImage(position);
        normalized.push_back(point);
        // Normalized coordinates span the whole image, so they are scaled by its size: y = 0.25 on
        // 512 rows of 0.5 mm is 64 mm.
        millimetres.emplace_back(point.x * columns * columnSpacing, point.y * rows * rowSpacing);
    }
    double smallestX = millimetres.front().x;
    double largestX = smallestX;
    double smallestY = millimetres.front().y;
    double largestY = smallestY;
    for (const zolib::Point2& point : millimetres) {
        smallestX = std::min(smallestX, point.x);
        largestX = std::max(largestX, point.x);
        smallestY = std::min(smallestY, point.y);
        largestY = std::max(largestY, point.y);
    }
    // The spread in whole pixels is added to the size of one image. If the first pixels spread
    // over 30 mm along the columns with 0.5 mm rows, 512 rows become 572.
    m_enlargedColumns = static_cast<std::int32_t>((largestX - smallestX) / columnSpacing + 0.5) + columns;
    m_enlargedRows = static_cast<std::int32_t>((largestY - smallestY) / rowSpacing + 0.5) + rows;
    info.sourceColumns = m_enlargedColumns;
    info.sourceRows = m_enlargedRows;
    m_imageOffsets.clear();
    // Subtracting the smallest coordinate keeps the offsets at zero or above, which also lets
    // adding 0.5 and truncating round correctly. With y from -30 to 0 mm and 0.5 mm rows, the
    // image at 0 gets row offset 60 and the one at -30 gets 0. The largest offset plus one image's
    // size equals the enlarged size.
    for (const zolib::Point2& point : millimetres)
        m_imageOffsets.emplace_back(static_cast<std::int32_t>((point.x - smallestX) / columnSpacing + 0.5),
                                    static_cast<std::int32_t>((point.y - smallestY) / rowSpacing + 0.5));

    info.outputPixelSize = std::min(columnSpacing, rowSpacing);
    const double along = rowSpacing * m_enlargedRows;
    const double across = columnSpacing * m_enlargedColumns;
    // The diagonal now covers the enlarged frame and is cut to whole pixels: 512 x 572 pixels of
    // 0.5 mm give 767.7, stored as 767.
    info.outputWidth = static_cast<std::int32_t>(std::sqrt(along * along + across * across) / info.outputPixelSize);

    const ImagePlaneGeometry* lastPlane = images->back() ? images->back()->GetPlaneGeometry() : nullptr;
    // Without a valid last plane the geometry is not recomputed here, yet Prepare still succeeds.
    if (lastPlane && lastPlane->IsValid()) {
        // The union of every slice's rectangle, in the first image's normalized coordinates.
        double x0 = 0.0;
        double x1 = 1.0;
        double y0 = 0.0;
        double y1 = 1.0;
        // The bounds start as the first image's own square from 0 to 1 and grow with each
        // displacement. An image displaced by -0.12 in y gives bounds from -0.12 to 1, moving the
        // centre to 0.44.
        for (const zolib::Point2& point : normalized) {
            const double dx = point.x - normalized.front().x;
            const double dy = point.y - normalized.front().y;
            x0 = std::min(x0, dx);
            x1 = std::max(x1, dx + 1.0);
            y0 = std::min(y0, dy);
            y1 = std::max(y1, dy + 1.0);
        }
        // Runs after the output width is final, since the start point depends on it. The outcome
        // is reported through info.geometryValid, not through this method's result.
        ComputeGeometry(info, x0, y0, x1, y1, *firstPlane, *lastPlane);
    }
    return true;
}

// Like GetColumns and GetRows, this describes the enlarged frame and is 0 until Prepare has
// measured the stack.
std::int32_t CTiltedSliceMIP::GetMaxDimension()
{
    return std::max(m_enlargedColumns, m_enlargedRows);
}

std::int32_t CTiltedSliceMIP::GetColumns()
{
    return m_enlargedColumns;
}

std::int32_t CTiltedSliceMIP::GetRows()
{
    return m_enlargedRows;
}

// The slice keeps the columns and rows of its own image; only its offsets place it in the enlarged
// frame.
SourceSlice CTiltedSliceMIP::GetSlice(std::int32_t sliceIndex)
{
    SourceSlice slice = m_source->GetSlice(sliceIndex);
    if (!slice.samples)
        return slice;
    const std::vector<std::int32_t>* table = m_source->GetSliceIndexTable();
    // Offsets are stored per image, not per slice, so the table translates the index. A missing
    // table or an index outside it counts as a gap, -1.
    const std::int32_t imageIndex = table && sliceIndex >= 0 && static_cast<std::size_t>(sliceIndex) < table->size()
                                        ? (*table)[static_cast<std::size_t>(sliceIndex)]
                                        : -1;
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= m_imageOffsets.size()) {
        // The inner source has already lent this slice, but the caller receives an empty one, so
        // the loan is ended here.
        m_source->ReleaseSlice(sliceIndex);
        return {};
    }
    slice.columnOffset = m_imageOffsets[static_cast<std::size_t>(imageIndex)].first;
    slice.rowOffset = m_imageOffsets[static_cast<std::size_t>(imageIndex)].second;
    return slice;
}
