// What the image view displays and reports of it: the frame shown, the value ranges and the
// window of the shown image, and the small answers about the shown image.
#include "views/image/CImageView.h"

#include "frames/generic/ViewModes.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/MeasurementManager.h"
#include "imagedata/Combination.h"
#include "imagedata/DICOM.h"
#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "settings/ModalitySettings.h"
#include "settings/ViewKindSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// The graph's preset of the stage that applies it.
constexpr std::int32_t kCurrentStage = -1;
}

// --- The frame shown ---------------------------------------------------------------------------------

void CImageView::SetFrameIndex(std::int32_t index, bool /*flag*/, bool fromCine)
{
    // An index equal to the shown frame, negative or past the end skips the whole change and
    // reaches only the measurement cursor update at the end. With 10 frames, 0 to 9 are accepted;
    // -1 is turned away before the cast to unsigned could make it a huge number.
    const unsigned count = GetFrameCount();
    if (index != m_frameIndex && index >= 0 && static_cast<unsigned>(index) < count) {
        m_frameIndex = index;
        // Read once and used for the whole change: only the view selected in its pane updates the
        // working area, ends a measurement and sends the notification.
        const bool selected = IsSelectedInPane();
        if (selected && m_pane != nullptr)
            m_pane->UpdateWorkingArea();

        bool cineFrameOnScreen = false;
        {
            // The lock covers just the look at the handed-over frame and the copy of its window;
            // it is released before the graph work below.
            const std::lock_guard lock(m_cine.cineLock);
            cineFrameOnScreen = m_onScreenCineFrame != nullptr;
            if (cineFrameOnScreen && m_onScreenCineFrame->graph)
                m_windowLevel = m_onScreenCineFrame->graph->GetWindowLevelPreset(kCurrentStage);
        }
        // A frame handed over by cine brings its own result, which DrawBitmap paints, so the
        // view's graph and overlay tiles are left alone. Otherwise the frame must be set before
        // the rebuild, so that the graph is built for the new one.
        if (!cineFrameOnScreen && m_graph != nullptr) {
            m_graph->SetCurrentFrame(index);
            m_graph->Rebuild(*this);
        }

        // A measurement begun on an image without plane geometry belongs to that frame alone.
        const ImagePtr image = GetCurrentImage();
        if (selected && image && !image->HasPlaneGeometry())
            EndMeasurementInView();

        if (!cineFrameOnScreen)
            RebuildOverlayTiles(index);
        if (::IsWindow(m_hWnd) != FALSE)
            Invalidate(FALSE);
        // Cine is set up again only when the change came from elsewhere and cine stands on another
        // frame; a frame that cine itself brought must not restart its setup.
        if (!fromCine && index != GetCineFrame())
            SetupCine(false);
        // Sent after the index, window and graph have changed, so a receiver that asks the view
        // finds the new frame.
        if (selected && ::IsWindow(m_hWnd) != FALSE)
            NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        if (!IsCinePlaying()) {
            const int code = GetActionCode(0, POINT{0, 0});
            if (code == frames::VM_ACTIVE_PROBE || code == frames::VM_ACTIVE_MEASURE) {
                RefreshDrawState();
                if (code == frames::VM_ACTIVE_PROBE)
                    RefreshProbeDisplays(true, false);
            }
        }
        RefreshCursorOfViewUnderMouse();
    }

    // Outside the test above on purpose of order: it also runs for an unchanged or rejected index,
    // but not while cine plays.
    if (!IsCinePlaying()) {
        MeasurementManagerServices& measurements = GetMeasurementManagerServices();
        if (CMeasurementManager* manager = measurements.GetMeasurementManager())
            measurements.UpdateCursorState(*manager, *this);
    }
}

// --- Value ranges ------------------------------------------------------------------------------------

ImageData::Source* CImageView::GetSlabValueSource()
{
    // While the segment shows a slab the graph reads the source the segment built for the view.
    if (m_graph == nullptr || !ShowsSlab())
        return nullptr;
    // The four range getters below ask this first; a null answer sends them on to the shown
    // image's own values.
    return m_graph->GetSource();
}

namespace {

// The largest value of `bits` bits, for a slab source that is no combination.
double FullRangeOf(const ImageData::Source& source)
{
    // 12 bits give 4095 and 16 give 65535. The cap at 31 makes 32 bits give 2147483647, which
    // still fits a signed 32-bit value.
    const std::uint32_t bits = std::min<std::uint32_t>(source.geometry.bitsAllocated, 31);
    return static_cast<double>((std::int64_t{1} << bits) - 1);
}

}

// A slab source that is no combination starts at 0, matching FullRangeOf as its upper end.
double CImageView::GetMinPixelValue()
{
    if (ImageData::Source* slab = GetSlabValueSource()) {
        auto* combination = dynamic_cast<ImageData::Combination*>(slab);
        return combination != nullptr ? combination->GetMinimumValue() : 0;
    }
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetMinStoredValue(true) : 0;
}

double CImageView::GetMaxPixelValue()
{
    if (ImageData::Source* slab = GetSlabValueSource()) {
        auto* combination = dynamic_cast<ImageData::Combination*>(slab);
        return combination != nullptr ? combination->GetMaximumValue() : FullRangeOf(*slab);
    }
    const ImagePtr image = GetCurrentImage();
    // Without an image the two getters together answer 0 to 65535, so the range is not empty.
    return image ? image->GetMaxStoredValue(true) : 0xFFFF;
}

namespace {

// The DICOM source's stored extremes, in the form the view's display conversions take, scanned
// once when they are not known yet.
void StoredExtremes(ImageData::DICOM& source, std::int32_t& minimum, std::int32_t& maximum)
{
    // One unknown extreme is enough to scan, and both are read again afterwards.
    if (source.GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum ||
        source.GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum)
        source.ScanStoredRange();
    minimum = source.GetStoredMinimum();
    maximum = source.GetStoredMaximum();
}

}

// Slab first, then subtraction, then the image's source: a slab's range is therefore not changed
// by subtraction. The image's own minimum serves only when it has no DICOM source.
double CImageView::GetScannedMinValue()
{
    if (ImageData::Source* slab = GetSlabValueSource()) {
        auto* combination = dynamic_cast<ImageData::Combination*>(slab);
        return combination != nullptr ? combination->GetMinimumValue() : 0;
    }
    const ImagePtr image = GetCurrentImage();
    // A subtracted display starts at no difference.
    if (!image || IsSubtractionOn())
        return 0;
    ImageData::DICOM* source = image->GetDataSource();
    if (source == nullptr)
        return image->GetMinStoredValue(false);
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    StoredExtremes(*source, minimum, maximum);
    return minimum;
}

double CImageView::GetScannedMaxValue()
{
    if (ImageData::Source* slab = GetSlabValueSource()) {
        auto* combination = dynamic_cast<ImageData::Combination*>(slab);
        return combination != nullptr ? combination->GetMaximumValue() : FullRangeOf(*slab);
    }
    const ImagePtr image = GetCurrentImage();
    // Unlike GetMaxPixelValue, an empty view answers 0 here, so both scanned ends are 0.
    if (!image)
        return 0;
    ImageData::DICOM* source = image->GetDataSource();
    if (source == nullptr)
        return IsSubtractionOn() ? image->GetMaxStoredValue(false) - image->GetMinStoredValue(false)
                                 : image->GetMaxStoredValue(false);
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    // Stored values from -1000 to 3000 are reported as 0 to 4000 with subtraction on, and
    // unchanged with it off. Both ends become double before the difference is taken, which could
    // overflow 32 bits.
    StoredExtremes(*source, minimum, maximum);
    // The differences of a subtracted display reach the stored range.
    return IsSubtractionOn() ? double(maximum) - double(minimum) : double(maximum);
}

// --- The window ----------------------------------------------------------------------------------------

double CImageView::GetWindowCenter()
{
    // Once a graph exists its preset wins over the image's default.
    if (m_graph != nullptr)
        return m_graph->GetWindowLevelPreset(kCurrentStage).centre;
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetDefaultWindowLevelPreset(IsSubtractionOn()).centre : 0;
}

double CImageView::GetWindowWidth()
{
    // Follows the same choice as the centre, so the two belong to one preset. With neither graph
    // nor image the width is 0, which a caller that divides by it must allow for.
    if (m_graph != nullptr)
        return m_graph->GetWindowLevelPreset(kCurrentStage).width;
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetDefaultWindowLevelPreset(IsSubtractionOn()).width : 0;
}

int CImageView::GetWindowShape()
{
    const ImagePtr image = GetCurrentImage();
    int shape = 0;
    if (m_graph != nullptr) {
        shape = m_graph->GetWindowLevelPreset(kCurrentStage).shapeValue;
    } else if (image) {
        // The image's lock is held only while its default preset is read, and is free again before
        // the settings are asked below.
        const std::lock_guard lock(image->GetLock());
        shape = image->GetDefaultWindowLevelPreset(IsSubtractionOn()).shapeValue;
    } else {
        return 0;
    }
    // The magnitude is tested, so negative shapes below the limit pass through unchanged. A graph
    // may exist without an image; the modality is then an empty string.
    if (std::abs(shape) >= ImageData::WindowLevelPreset::kFirstInvalidShapeValue) {
        return Settings::GetModalityDefaultShapeVal(image ? image->GetModality() : std::string());
    }
    return shape;
}

void CImageView::ResetWindowLevel()
{
    // With no shown object the current window stays as it is.
    if (!GetCurrentImage())
        return;
    // What the segment keeps for the shown object stands over the object's own default.
    WindowLevelPreset preset;
    ApplyWindowLevelPreset(GetSegmentWindowLevelPreset(preset, IsSubtractionOn()), false, true);
}

// --- Small answers -----------------------------------------------------------------------------------------

bool CImageView::IsEmpty()
{
    return GetCurrentImage() == nullptr;
}

int CImageView::GetImageProviderFlag()
{
    const ImagePtr image = GetCurrentImage();
    return image && image->IsInverted() ? 1 : 0;
}

int CImageView::GetWindowLevelSign()
{
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetPixelIntensitySign() : -1;
}

const odm::SuvConverter* CImageView::GetSuvConverter()
{
    const ImagePtr image = GetCurrentImage();
    // The caller gets a pointer to the converter the image hands out, while this method's hold on
    // the image ends on return; it should not be kept beyond the shown image.
    return image ? &image->GetSuvConverter() : nullptr;
}

bool CImageView::HasPlaneGeometry()
{
    const ImagePtr image = GetCurrentImage();
    return image && image->HasPlaneGeometry();
}

bool CImageView::HasOneOrThreeSamples()
{
    const ImagePtr image = GetCurrentImage();
    return image && image->HasDisplayableSamples();
}

bool CImageView::HasGreyOrEightBitColour()
{
    const ImagePtr image = GetCurrentImage();
    return image && image->HasDisplayableSamples8();
}

bool CImageView::IsSlabAvailable()
{
    CSegment* segment = GetSegment();
    if (segment == nullptr)
        return false;
    const double minimum = segment->GetMinSlabThickness();
    // Limits 1 and 10 make a slab available; 5 and 5, or a minimum of -1, do not. A NaN maximum
    // passes, while a NaN minimum already fails the first comparison.
    const double maximum = segment->GetMaxSlabThickness();
    // A NaN on either side counts as different.
    return minimum >= 0 && !(minimum == maximum);
}

void CImageView::OnSegmentChanged()
{
    CBitmapView::OnSegmentChanged();
    // Both flags are read afresh from the settings, replacing what the view held for the previous
    // segment.
    m_curvesShown = Settings::GetCurvesVisibile(nullptr, Settings::TouchMode::OwnKeys);
    m_shuttersShown = Settings::GetShuttersVisible(nullptr, Settings::TouchMode::OwnKeys);
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

void CImageView::SetZoom(double zoom)
{
    // The base takes the zoom first, so the tooltip is refreshed against the new value.
    CBitmapView::SetZoom(zoom);
    RefreshTooltip();
}

void CImageView::ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset)
{
    bool running = false;
    {
        // Only the flag is copied under the lock; cine is suspended and resumed outside it.
        const std::lock_guard lock(m_cine.cineLock);
        running = m_cine.running;
    }
    // The cine schedule keeps its timing: the frames due meanwhile are skipped on resume.
    if (running)
        SuspendCine(false);
    CBitmapView::ApplyViewSettings(settings, resetUnset);
    RefreshTooltip();
    // Tied to the state on entry: a cine that was not running is not started by applying settings.
    if (running)
        ResumeCine();
}
