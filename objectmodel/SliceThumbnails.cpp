// The thumbnails of the concrete image: when they are made, at which size, and how one frame is
// rendered into one through a graph of its own.
#include "objectmodel/Slice_C.h"

#include "dicom/DicomThumbnail.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "imagedata/IntensityCurve.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "settings/ThumbnailPaneSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

namespace {

using LocalStudies::DicomThumbnail;

// Projection radiography: CR, digital X-ray for presentation and processing, and digital
// mammography for presentation and processing.
bool IsProjectionRadiographyClass(const std::string& sopClassUid)
{
    static const char* const kClasses[] = {
        "1.2.840.10008.5.1.4.1.1.1",     "1.2.840.10008.5.1.4.1.1.1.1", "1.2.840.10008.5.1.4.1.1.1.1.1",
        "1.2.840.10008.5.1.4.1.1.1.2",   "1.2.840.10008.5.1.4.1.1.1.2.1",
    };
    for (const char* uid : kClasses)
        if (sopClassUid == uid)
            return true;
    return false;
}

// A mask shift as the stored description keeps it: towards zero, and the lowest value for one
// that does not fit.
std::int32_t StoredShift(double shift)
{
    const double truncated = std::trunc(shift);
    if (std::isnan(truncated) || truncated < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

void DescribeMask(const ImageData::SubtractionMask& mask, DicomThumbnail& thumbnail)
{
    // The operation is kept so that a thumbnail of a time-interval mask is recognised as one
    // when a view compares it with its group's entry; average subtraction stores 0.
    thumbnail.maskOperation = mask.operation;
    thumbnail.liveFrame = mask.liveFrame;
    thumbnail.columnShift = StoredShift(mask.columnShift);
    thumbnail.rowShift = StoredShift(mask.rowShift);
    thumbnail.tidOffset = mask.tidOffset;
    thumbnail.maskFrames = mask.maskFrames;
    thumbnail.maskAveraging = mask.averagingFrames;
}

// Values outside the range of any stored value, so that the first real range replaces them.
constexpr double kNoRangeStart = 2147483647.0;
constexpr double kNoRangeEnd = -2147483648.0;

constexpr std::int32_t kRadiographyEdge = 128;
constexpr std::int32_t kOtherEdge = 64;

}

void Slice_C::EnsureThumbnails(std::int32_t frameIndex)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = GetDicomObject();
    if (!object)
        return;
    // The series lock is taken (for the modality) before any image lock below.
    const bool radiography = IsProjectionRadiographyClass(object->GetSOPClassUID()) || GetModality() == "MG";
    const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource();
    const bool supersampling = radiography && source && source->geometry.paddingValue == -1 && !HasVoiLutPreset();
    const std::int32_t edge =
        Settings::GetThumbnailsSize() > kOtherEdge ? kRadiographyEdge : (radiography ? kRadiographyEdge : kOtherEdge);

    // The store numbers thumbnails by the object's frames; an image of one frame of a
    // multi-frame object starts at that frame.
    const std::int32_t objectFrame = frameIndex + (source ? source->GetFirstFrame() : 0);
    const auto ensure = [&](std::int32_t kind) {
        if (object->FindThumbnail(objectFrame, kind))
            return;
        if (utility::intrusive_ptr<DicomThumbnail> thumbnail = BuildThumbnail(frameIndex, kind, edge, supersampling))
            object->AddThumbnail(objectFrame, kind, std::move(thumbnail));
    };
    ensure(DicomThumbnail::kPlain);
    bool hasMasks = false;
    {
        std::lock_guard guard(GetLock());
        hasMasks = GetSubtractionMasks() != nullptr;
    }
    if (hasMasks) {
        ensure(DicomThumbnail::kSubtracted);
        ensure(DicomThumbnail::kSubtractedWithBackground);
    }
}

utility::intrusive_ptr<LocalStudies::DicomThumbnail> Slice_C::BuildThumbnail(std::int32_t frameIndex, std::int32_t kind,
                                                                           std::int32_t edge, bool supersampling)
{
    const bool subtracted = kind == DicomThumbnail::kSubtracted || kind == DicomThumbnail::kSubtractedWithBackground;
    const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource();
    if (!source || edge <= 0 || frameIndex < 0)
        return nullptr;

    ImageData::DataProperties properties(source.get());
    // The graph copies the mask group and the curves; copies taken under the image lock keep
    // them consistent while another thread replaces the image's.
    std::unique_ptr<ImageData::SubtractionMasksGroup> masks;
    if (subtracted) {
        std::lock_guard guard(GetLock());
        const ImageData::SubtractionMasksGroup* working = GetSubtractionMasks();
        if (working == nullptr)
            return nullptr;
        masks = std::make_unique<ImageData::SubtractionMasksGroup>(*working);
        if (const ImageData::IntensityCurve* curve = GetFirstIntensityCurve())
            properties.forwardCurve = *curve;
        if (const ImageData::IntensityCurve* curve = GetSecondIntensityCurve())
            properties.inverseCurve = *curve;
    }
    if (subtracted) {
        properties.EnableStage(ImageData::kStageSubtraction);
        properties.subtractionMasks = masks.get();
        properties.frameIndex = frameIndex;
        properties.anatomicBackground = kind == DicomThumbnail::kSubtractedWithBackground;
    }
    // Zoom mode at zoom 1 fits the image into the edge x edge view along its limiting axis.
    // Without a window/level stage the output keeps the unwindowed values.
    properties.supersampling = supersampling;
    properties.EnableStage(ImageData::kStageZoomPan);
    properties.lastInputSize = {static_cast<std::int32_t>(source->geometry.width),
                                static_cast<std::int32_t>(source->geometry.height)};
    properties.viewRect = {0, 0, edge, edge};
    properties.zoom = 1.0;
    properties.scale = 1.0;
    properties.pan = {};
    properties.SetPixelSpacing(1.0, 1.0);

    const utility::intrusive_ptr<ImageData::Graph> graph(new ImageData::Graph(properties, source));
    utility::intrusive_ptr<DicomThumbnail> thumbnail(new DicomThumbnail(-1, kNoRangeStart, kNoRangeEnd));
    if (subtracted) {
        const ImageData::SubtractionMasksGroup* group = graph->GetSubtractionMasks();
        const ImageData::SubtractionMask* mask =
            group != nullptr ? group->GetMask(static_cast<std::size_t>(frameIndex)) : nullptr;
        if (mask == nullptr)
            return nullptr;
        DescribeMask(*mask, *thumbnail);
    }

    graph->SetCurrentFrame(frameIndex);
    const ImageData::FrameData frame = graph->GetOutputFrame();
    if (!frame.IsValid() || graph->GetOutputWidth() == 0 || graph->GetOutputHeight() == 0)
        return nullptr;

    double smallest = 0;
    double largest = 0;
    if (subtracted) {
        const double slope = graph->GetRescaleSlope(ImageData::kStageSubtraction);
        const double intercept = graph->GetRescaleIntercept(ImageData::kStageSubtraction);
        smallest = slope * graph->GetSubtractionMinimum() + intercept;
        largest = slope * graph->GetSubtractionMaximum() + intercept;
    } else {
        if (source->GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum ||
            source->GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum)
            source->ScanStoredRange();
        smallest = ToModalityValue(source->GetStoredMinimum());
        largest = ToModalityValue(source->GetStoredMaximum());
    }

    const auto bitsPerPixel =
        static_cast<std::int32_t>(graph->GetOutputBitsAllocated()) * graph->GetOutputSamplesPerPixel();
    if (!thumbnail->Fill(kind, static_cast<std::int32_t>(graph->GetOutputWidth()),
                         static_cast<std::int32_t>(graph->GetOutputHeight()), bitsPerPixel, 0, 0, 1.0, smallest,
                         largest, frame.pixels, graph->GetOutputRowStride()))
        return nullptr;
    return thumbnail;
}
