// The thumbnail graph of an item's image at the grid's cell size, built once and kept in the image.
#include "thumbnails/windows/CThumbGrid.h"

#include "imagedata/DICOM.h"
#include "imagedata/DataProperties.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/Graph.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "measurements/manager/MeasurementContainer.h"
#include "objectmodel/ImageList_C.h"
#include "thumbnails/model/ThumbObject.h"
#include "thumbnails/windows/ThumbnailImage.h"

#include <memory>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using GraphPtr = utility::intrusive_ptr<ImageData::Graph>;

// The frame a thumbnail shows: a subtracted image its subtraction frame, any other its
// representative frame.
std::int32_t ShownFrameOf(odm::Image& image)
{
    return image.IsSubtractionActive() ? image.GetSubtractionMaskIndex() : image.GetRepresentativeFrame();
}

// A graph over `source` that shows the image as its own display parameters give it, fitted into
// a square of `side` pixels at zoom 1 without pan.
GraphPtr BuildThumbnailGraph(odm::Image& image, const utility::intrusive_ptr<ImageData::DICOM>& source,
                             std::int32_t side)
{
    ImageData::GlobalSettingsProvider& settings = ImageData::GetGlobalSettingsProvider();
    ImageData::DataProperties properties(source.get());
    image.GetProcessingType(properties.processing);
    properties.object = image.GetDicomObject();
    properties.modality = image.GetModality();
    properties.airSuppression = settings.AirSuppression(properties.modality);
    properties.smartInvert = settings.SmartInvert(properties.modality);

    // The graph copies the mask group and the curves; copies taken under the image lock keep them
    // consistent while another thread replaces the image's.
    bool subtracted = false;
    std::int32_t maskIndex = 0;
    std::unique_ptr<ImageData::SubtractionMasksGroup> masks;
    {
        // Whether the image is subtracted is read with the rest, so the copy is of one state.
        std::lock_guard guard(image.GetLock());
        subtracted = image.IsSubtractionActive();
        if (subtracted) {
            maskIndex = image.GetSubtractionMaskIndex();
            if (const ImageData::SubtractionMasksGroup* working = image.GetSubtractionMasks())
                masks = std::make_unique<ImageData::SubtractionMasksGroup>(*working);
            if (const ImageData::IntensityCurve* curve = image.GetFirstIntensityCurve())
                properties.forwardCurve = *curve;
            if (const ImageData::IntensityCurve* curve = image.GetSecondIntensityCurve())
                properties.inverseCurve = *curve;
        }
    }
    if (masks) {
        properties.EnableStage(ImageData::kStageSubtraction);
        properties.subtractionMasks = masks.get();
        properties.frameIndex = maskIndex;
        properties.anatomicBackground = settings.AnatomicBackgroundInDSA();
    }
    properties.SetWindowLevelPreset(image.GetCurrentWindowLevelPreset(subtracted), ImageData::MarkDirty::No);

    properties.EnableStage(ImageData::kStagePostZoomWindowLevel);
    properties.EnableStage(ImageData::kStageZoomPan);
    properties.EnableStage(ImageData::kStagePreZoomWindowLevel);
    properties.EnableStage(ImageData::kStageThumbnail);
    if ((properties.processing.flags & ImageData::ImageProcessingType::kOriented) != 0)
        properties.EnableStage(ImageData::kStageRotate);
    properties.lastInputSize = {static_cast<std::int32_t>(source->geometry.width),
                                static_cast<std::int32_t>(source->geometry.height)};
    properties.viewRect = {0, 0, side, side};
    properties.zoom = 1.0;
    properties.scale = 1.0;
    properties.pan = {};

    GraphPtr graph(new ImageData::Graph(properties, source));
    graph->SetCurrentFrame(image.GetRepresentativeFrame());
    return graph;
}
}

utility::intrusive_ptr<ImageData::Graph> CThumbGrid::GetThumbnailGraph(const ThumbObjectInfo& info, bool first)
{
    const ImagePtr image = Thumbs::ThumbnailImageOf(info);
    if (!image || !KeepThumbnailGraph(*image, first))
        return {};
    return image->GetCachedGraph(ShownFrameOf(*image), m_cellSize);
}

bool CThumbGrid::KeepThumbnailGraph(odm::Image& image, bool first)
{
    const std::int32_t key = m_cellSize;
    // A kept graph can also have gone with the image's frame source; the cell then builds it again
    // rather than staying black until its drawn flag is cleared.
    if (!first && !image.IsCachedGraphStale(key) && image.UseCachedGraph(key, [](ImageData::Graph&) {}))
        return true;
    // A graph over a source the image let go meanwhile is not kept: the kept graph, if any, stays,
    // and a cell without one builds again at its next paint.
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    if (source && m_cellSize - 2 > 0)
        (void)image.SetCachedGraph(BuildThumbnailGraph(image, source, m_cellSize - 2), key, *source);
    return image.UseCachedGraph(key, [](ImageData::Graph&) {});
}

namespace Thumbs {

utility::intrusive_ptr<odm::Image> ThumbnailImageOf(const ThumbObjectInfo& info)
{
    if (info.image || info.type != ThumbObjectType::MPR || !info.mprObject)
        return info.image;
    return Measurement::WithMeasurementLocked(*info.mprObject, [](CMeasurement& locked) -> ImagePtr {
        const CMeasurement::GroupImageRef reference = locked.GetFirstGroupImageRef();
        if (!reference.series)
            return nullptr;
        const utility::intrusive_ptr<odm::ImageList_C> images = reference.series->GetImageList();
        return images ? images->GetMiddle() : nullptr;
    });
}

}
