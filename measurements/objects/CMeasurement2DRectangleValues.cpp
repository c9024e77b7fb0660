// The values of a box measurement: the pixels the view lends for the box's image are handed to the
// kind's statistics, and the value label follows when the kind computed from pixels.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "imagedata/Data.h"
#include "imagedata/FrameData.h"
#include "measurements/MeasurementNeighbours.h"
#include "objectmodel/Image.h"
#include "studies/ViewLoadQueue.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

namespace {

// A frame lent by the view with what the statistics read it by.
struct LentPixels {
    ImageData::FrameData frame;
    std::int32_t pixelFormat = 0;
    std::int32_t rowLength = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // The frame's own size and layout as the node that lent it describes them; none when it has
    // no pixels.
    void TakeLayout()
    {
        if (!frame.IsValid() || frame.node == nullptr) {
            *this = LentPixels{};
            return;
        }
        const ImageData::FrameGeometry& geometry = frame.node->geometry;
        width = static_cast<std::int32_t>(geometry.width);
        height = static_cast<std::int32_t>(geometry.height);
        pixelFormat = frame.bitsPerPixel;
        rowLength =
            geometry.rowStride != 0 ? static_cast<std::int32_t>(geometry.rowStride) : width * (frame.bitsPerPixel / 8);
    }
    const void* GetPixels() const { return width > 0 && height > 0 ? frame.pixels : nullptr; }
};

bool IsViewDataLoaded(CBaseView& view)
{
    return view.GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
}

}

HRESULT CMeasurement2DRectangle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    // The kinds draw their outline first; the labels, a slab cell's own among them, are the base's.
    return CMeasurement::Draw(dc, view, flags);
}

void CMeasurement2DRectangle::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurement2DRectangle::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement::UpdateValues(view, force, flags);
    const MeasurementViewKind kind = ClassifyView(view);
    // Only bitmap views of the kinds below lend pixels; anything else leaves the values as they are.
    if (view == nullptr || kind == MeasurementViewKind::Other || kind == MeasurementViewKind::OtherBitmap)
        return false;
    LentPixels lent;
    if (kind == MeasurementViewKind::Transversal) {
        // A cross-section of a curved reformation is the measurement's only while it is its own.
        if (!IsBoundToView(view))
            return false;
        if (GetPixelDataForView(view, false, 0, lent.frame))
            lent.TakeLayout();
    } else if (kind == MeasurementViewKind::Image) {
        auto& imageView = static_cast<CImageView&>(*view);
        if (!imageView.GetCurrentImage())
            return false;
        if (!IsViewDataLoaded(*view)) {
            ClearNoPixelSource();
        } else {
            // A slab cell's forced update computes the measurement's own values: those of the slice
            // the box was drawn on, read from that image itself while it is loaded, not the slab.
            bool ownSlice = false;
            std::int32_t frame = imageView.GetCurrentFrame();
            std::int32_t labelPoint = 0;
            std::int32_t labelGroup = 0;
            if (force && view->GetSegment() != nullptr && HasValueLabel(view) &&
                GetLabelPoint(labelPoint, labelGroup)) {
                const utility::intrusive_ptr<odm::Image> image = GetGroupImage(labelGroup);
                ownSlice = image && image->GetOnDemandLoadStatus() == 0;
                if (ownSlice)
                    frame = GetGroupFrame(labelGroup);
            }
            if (GetPixelDataForView(view, ownSlice, frame, lent.frame))
                lent.TakeLayout();
        }
    } else if (!IsViewDataLoaded(*view)) {
        ClearNoPixelSource();
    } else {
        measurements::SectionServices& sections = measurements::GetSectionServices();
        CSection* section = sections.GetSectionOfView(*view);
        std::int32_t width = 0;
        std::int32_t height = 0;
        if (section != nullptr && sections.GetSectionSize(*section, width, height) &&
            GetPixelDataForView(view, false, 0, lent.frame)) {
            lent.TakeLayout();
            // A frame lent before the section was computed anew is not the section's image.
            if (lent.width != width || lent.height != height)
                lent = LentPixels{};
        }
    }
    if (ComputeStatistics(lent.GetPixels(), lent.pixelFormat, lent.rowLength, lent.width, lent.height, view, force,
                          flags))
        UpdateValueLabel(view, flags);
    return true;
}

bool CMeasurement2DRectangle::ComputeStatistics(const void* /*pixels*/, std::int32_t /*pixelFormat*/,
                                                std::int32_t /*rowLength*/, std::int32_t /*frameWidth*/,
                                                std::int32_t /*frameHeight*/, CBaseView* /*view*/, bool /*force*/,
                                                std::int32_t /*flags*/)
{
    return false;
}
