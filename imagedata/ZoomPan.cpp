/*
 * Resamples the input frame to the size at which a view shows it, and converts points between
 * view, image and normalized coordinates. The view state sits in m_state under m_stateLock:
 * setters such as SetZoom and SetPan change it there and call Invalidate once the lock is
 * released, while readers work on a Snapshot. ComputeFrame turns such a snapshot into a position
 * and size, resamples, and publishes the resulting offset and output size for the conversions to
 * use. The last resampling stays in m_history under a lock of its own, so that a pan can reuse its
 * pixels.
 */
#include "imagedata/ZoomPan.h"

#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Lut.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/SectionViewDataProvider.h"
#include "imagedata/StageId.h"
#include "imagedata/WindowLevel.h"
#include "imagedata/ZoomPanGeometry.h"
#include "platform/imaging/ImageAllocation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ImageData {
namespace {

// This bit is set in codes 2, 3, 6 and 7, exactly the cases below that exchange x and y, so
// testing it tells whether width and height trade places.
constexpr std::int32_t kQuarterTurn = 2;

// The conversion to double comes before the subtraction, so extreme edges cannot overflow. An
// inverted rectangle gives a negative extent, which the "not greater than 0" tests below reject
// like an empty one.
double ViewWidth(const DataProperties::Rect& r) { return static_cast<double>(r.right) - r.left; }
double ViewHeight(const DataProperties::Rect& r) { return static_cast<double>(r.bottom) - r.top; }

// Gives FreeImage the signature of the release callback that ComputeFrame hands to CreateToken.
void FreeKitImage(void* data) { FreeImage(data); }

}

// Takes a point of the stored image, in fractions of its extents, to the same point in the
// oriented image. Under code 2 the point (0.25, 0.1) becomes (0.9, 0.25). Code 0 and unknown codes
// leave the point alone.
DataProperties::Vector OrientNormalized(std::int32_t code, DataProperties::Vector p)
{
    switch (code) {
    case 1:
        return {p.x, 1 - p.y};
    case 2:
        return {1 - p.y, p.x};
    case 3:
        return {p.y, p.x};
    case 4:
        return {1 - p.x, 1 - p.y};
    case 5:
        return {1 - p.x, p.y};
    case 6:
        return {p.y, 1 - p.x};
    case 7:
        return {1 - p.y, 1 - p.x};
    default:
        return p;
    }
}

// Exact inverse of OrientNormalized; the two switches have to change together. Only codes 2 and 6
// differ between them, being each other's inverse, while the remaining codes undo themselves. Code
// 2 takes (0.9, 0.25) back to (0.25, 0.1).
DataProperties::Vector UnorientNormalized(std::int32_t code, DataProperties::Vector p)
{
    switch (code) {
    case 1:
        return {p.x, 1 - p.y};
    case 2:
        return {p.y, 1 - p.x};
    case 3:
        return {p.y, p.x};
    case 4:
        return {1 - p.x, 1 - p.y};
    case 5:
        return {1 - p.x, p.y};
    case 6:
        return {1 - p.y, p.x};
    case 7:
        return {1 - p.y, 1 - p.x};
    default:
        return p;
    }
}

// Returns per-axis factors that make pixels square by shrinking one axis; the larger factor is 1.
// Row spacing 0.5 with column spacing 0.25 means pixels twice as tall as wide and gives {0.5, 1}.
// The sign of a spacing is ignored.
ZoomPan::Vector ZoomPan::AspectFactors(double rowSpacing, double columnSpacing)
{
    const double r = std::fabs(rowSpacing);
    const double c = std::fabs(columnSpacing);
    // Missing or broken spacings show square pixels.
    if (!(r > 0) || !(c > 0) || !std::isfinite(r) || !std::isfinite(c))
        return {1, 1};
    if (c < r)
        return {c / r, 1};
    if (c > r)
        return {1, r / c};
    return {1, 1};
}

ZoomPan::ZoomPan(Graph* graph, ViewDataProvider& provider)
    : Processing(ManagedMemory::PoolReference::Processing, graph)
{
    m_stageType = static_cast<std::int32_t>(kZoomPanStage);
    State& s = m_state;
    std::int32_t width = 0, height = 0;
    provider.GetClientSize(width, height);
    s.viewRect = Rect{0, 0, width, height};
    s.alignment = provider.GetAlignment();
    s.alignFactor = AlignmentFactors(s.alignment);

    auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider);
    DisplayedImageDataProvider* image = bitmap != nullptr ? bitmap->GetDisplayedImage() : nullptr;
    const std::int32_t orientation = provider.GetProcessingType().orientation;
    if (bitmap != nullptr) {
        if (auto source = bitmap->GetSource()) {
            geometry = source->geometry;
            // The source's geometry is the unrotated one, while this stage receives the image
            // after rotation.
            if ((orientation & kQuarterTurn) != 0)
                std::swap(geometry.width, geometry.height);
        }
    }

    DataProperties& record = provider.GetDataProperties();
    s.scale = record.scale;
    // Values pending in the record win over what the provider stores, and clearing the flag makes
    // sure they are taken once.
    if (record.IsStageDirty(kStageZoomPan)) {
        s.zoom = record.zoom;
        s.pan = record.pan;
        // Zoom 0 stands for fit mode, where a pan is an offset in view pixels. It therefore moves
        // to fitPan, as pan itself is a fraction of the displayed size.
        if (s.zoom == 0) {
            s.fitPan = s.pan;
            s.pan = Vector{};
        }
        record.ClearStageDirty(kStageZoomPan);
    } else if (image != nullptr) {
        image->GetStoredZoomAndPan(s.zoom, s.pan.x, s.pan.y);
    } else if (bitmap != nullptr) {
        s.zoom = provider.GetZoom();
        bitmap->GetPan(s.pan.x, s.pan.y);
    }
    // Place divides by the scale, so zero, negative and NaN become 1.
    if (!(s.scale > 0))
        s.scale = 1;

    double rowSpacing = 1, columnSpacing = 1;
    if (auto* section = dynamic_cast<SectionViewDataProvider*>(&provider))
        section->GetSectionPixelSpacing(rowSpacing, columnSpacing);
    else if (image != nullptr) {
        rowSpacing = image->GetRowSpacing();
        columnSpacing = image->GetColumnSpacing();
    }
    // The factors follow the orientation: the stage sees the rotated image.
    InitSpacing(s, rowSpacing, columnSpacing, (orientation & kQuarterTurn) != 0);
    s.orientation = orientation;

    m_modality = image != nullptr ? image->GetModality() : std::string();
    GlobalSettingsProvider& settings = GetGlobalSettingsProvider();
    s.interpolationMode = settings.InterpolationMode(m_modality);
    s.supersampling = settings.Supersampling(m_modality);
    // Recorded before EnterFitMode, which reads these as its fallback size when no stage or input
    // is linked and then overwrites geometry.
    m_initialWidth = geometry.width;
    m_initialHeight = geometry.height;
    if (s.zoom == 0) {
        // EnterFitMode clears fitPan, so the value taken over above is carried across the call.
        const Vector fitPan = s.fitPan;
        EnterFitMode(s);
        s.fitPan = fitPan;
    } else {
        UnitZoomFor(s);
    }
}

// Restores the state from a record such as SaveState writes. The orientation has to be read before
// InitSpacing, which needs it to decide whether the aspect factors are swapped.
ZoomPan::ZoomPan(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = static_cast<std::int32_t>(kZoomPanStage);
    State& s = m_state;
    s.scale = properties.scale > 0 ? properties.scale : 1;
    s.anchorShift = properties.anchorShift;
    s.frameOffset = properties.frameOffset;
    s.zoom = properties.zoom;
    s.pan = properties.pan;
    s.viewRect = properties.viewRect;
    s.interpolationMode = properties.interpolationMode;
    s.supersampling = properties.supersampling;
    s.orientation = properties.processing.orientation;
    s.lastInputSize = properties.lastInputSize;
    s.alignment = properties.alignment;
    s.alignFactor = AlignmentFactors(s.alignment);
    m_modality = properties.modality;
    InitSpacing(s, properties.pixelSpacing.row, properties.pixelSpacing.column,
                (s.orientation & kQuarterTurn) != 0);
    m_initialWidth = geometry.width;
    m_initialHeight = geometry.height;
    if (s.zoom == 0) {
        s.fitPan = s.pan;
        s.pan = Vector{};
        const Vector fitPan = s.fitPan;
        EnterFitMode(s);
        s.fitPan = fitPan;
    } else {
        UnitZoomFor(s);
    }
}

ZoomPan::~ZoomPan() { Unlink(); }

ZoomPan::ResampleHistory::~ResampleHistory() = default;

// pixelSpacing keeps the unswapped values and only the factors follow the turn. SetOrientation
// depends on this: it derives the unswapped factors again from pixelSpacing to see which way round
// the current ones are.
void ZoomPan::InitSpacing(State& state, double rowSpacing, double columnSpacing, bool swap)
{
    state.pixelSpacing = Vector{rowSpacing, columnSpacing};
    state.aspectScale = AspectFactors(rowSpacing, columnSpacing);
    if (swap)
        std::swap(state.aspectScale.x, state.aspectScale.y);
}

// Copies the state so that a calculation sees one consistent set of values without holding the
// lock. Code that already holds the lock works on m_state directly.
ZoomPan::State ZoomPan::Snapshot() const
{
    std::lock_guard lock(m_stateLock);
    return m_state;
}

// Gives the size that image coordinates refer to: the stage before window levelling if the graph
// has one, else the input, else the size known at construction. With useInputSize the graph is not
// asked.
void ZoomPan::ImageSize(bool useInputSize, double& width, double& height) const
{
    const Data* node = m_input;
    if (!useInputSize && m_graph != nullptr)
        if (const Processing* before = m_graph->GetPreWindowLevelStage())
            node = before;
    if (node != nullptr) {
        width = node->geometry.width;
        height = node->geometry.height;
    } else {
        width = m_initialWidth;
        height = m_initialHeight;
    }
}

// Gives the size that fit mode and unitZoom are based on, from the first of these that exists:
// rotate stage, frame selector stage, input, size at construction.
void ZoomPan::FitSourceSize(double& width, double& height) const
{
    const Data* node = m_graph != nullptr ? m_graph->GetStage(kRotateStage) : nullptr;
    if (node == nullptr && m_graph != nullptr)
        node = m_graph->GetStage(kFrameSelectorStage);
    if (node == nullptr)
        node = m_input;
    if (node != nullptr) {
        width = node->geometry.width;
        height = node->geometry.height;
    } else {
        width = m_initialWidth;
        height = m_initialHeight;
    }
}

// Squares the pixels by enlarging an axis instead of shrinking one, so a fitted frame loses no
// resolution. With factors {0.5, 1} a 100 x 100 image becomes 100 x 200, whereas multiplying by
// the factors gives 50 x 100; the proportions are the same.
ZoomPan::Vector ZoomPan::CorrectedSize(const State& state, double width, double height)
{
    const double ax = state.aspectScale.x;
    const double ay = state.aspectScale.y;
    if (ax > ay && ay > 0)
        return {width * ax / ay, height};
    if (ay > ax && ax > 0)
        return {width, height * ay / ax};
    return {width, height};
}

// Finds the zoom at which one aspect-corrected image pixel covers one view pixel, given that zoom
// 1 fits the image into the view. An empty image or view leaves the earlier value in place.
void ZoomPan::UnitZoomFor(State& state) const
{
    double width = 0, height = 0;
    FitSourceSize(width, height);
    const Vector size = CorrectedSize(state, width, height);
    const double vw = ViewWidth(state.viewRect);
    const double vh = ViewHeight(state.viewRect);
    if (!(size.x > 0) || !(size.y > 0) || !(vw > 0) || !(vh > 0))
        return;
    // The axis that limits the fit decides: a 1024 x 512 image in a 512 x 512 view is limited by
    // its width and gives 1024 / 512 = 2.
    state.unitZoom = size.x / size.y > vw / vh ? size.x / vw : size.y / vh;
}

// Expresses the fit mode position as a pan for zoom unitZoom, so unitZoom must be up to date. It
// overwrites state.pan as well as fitEquivalentPan.
void ZoomPan::ComputeFitEquivalentPan(State& state) const
{
    double width = 0, height = 0;
    FitSourceSize(width, height);
    const Vector size = CorrectedSize(state, width, height);
    const double vw = ViewWidth(state.viewRect);
    const double vh = ViewHeight(state.viewRect);
    if (!(size.x > 0) || !(size.y > 0) || !(vw > 0) || !(vh > 0) || state.unitZoom == 0)
        return;
    const Vector extents = GetNormalizedExtents(size.x, size.y, state.viewRect);
    const double limiting = size.x / size.y > vw / vh ? vw : vh;
    const double u = state.unitZoom;
    // This solves the origin formula in Place for the pan. A 1024 x 1024 image centred in a 512 x
    // 512 view has u = 2; with extent 1, align factor 0.5 and no fitPan the pan is 0.5 * 0.5 =
    // 0.25. Place then puts the origin at -1024 * 0.25 = -256, the same as (512 - 1024) * 0.5 in
    // fit mode.
    state.fitEquivalentPan.x = (1 - 1 / u) * extents.x * state.alignFactor.x - state.fitPan.x / (u * limiting);
    state.fitEquivalentPan.y = (1 - 1 / u) * extents.y * state.alignFactor.y - state.fitPan.y / (u * limiting);
    state.pan = state.fitEquivalentPan;
}

// Computes where the whole image lies in view pixels outside fit mode; origins may be negative and
// sizes may exceed the view. Only the proportions of the corrected size matter, as the image is
// first fitted to the view and then magnified.
ZoomPan::Placement ZoomPan::Place(const State& state, double correctedWidth, double correctedHeight)
{
    Placement p;
    const double vw = ViewWidth(state.viewRect);
    const double vh = ViewHeight(state.viewRect);
    if (!(correctedWidth > 0) || !(correctedHeight > 0) || !(vw > 0) || !(vh > 0))
        return p;
    const bool widthLimited = vh / correctedHeight > vw / correctedWidth;
    const double limiting = widthLimited ? vw : vh;
    const double fittedWidth = widthLimited ? vw : correctedWidth * vh / correctedHeight;
    const double fittedHeight = widthLimited ? correctedHeight * vw / correctedWidth : vh;
    const double magnification = state.scale * state.zoom;
    p.displayedWidth = fittedWidth * magnification;
    p.displayedHeight = fittedHeight * magnification;
    p.limitingExtent = limiting * magnification;
    // The pan counts in fractions of limitingExtent, and a positive one moves the image left or
    // up. A 400 x 400 image in an 800 x 600 view is fitted to 600 x 600; at zoom 2, centred, with
    // pan.x = 0.25, the origin is 200 * 0.5 - 1200 * 0.25 = -200.
    p.originX = (vw - fittedWidth) * state.alignFactor.x -
                p.limitingExtent * (state.pan.x / state.scale + state.anchorShift.x);
    p.originY = (vh - fittedHeight) * state.alignFactor.y -
                p.limitingExtent * (state.pan.y / state.scale + state.anchorShift.y);
    return p;
}

// Builds the shift from zero for the step from scale 1 to the current scale, so repeated scale
// changes do not add up. Fit mode ignores the scale and has no shift.
void ZoomPan::RecomputeAnchorShift(State& state, double width, double height) const
{
    state.anchorShift = Vector{};
    if (!state.fitMode)
        ShiftPanForZoomChange(1.0, state.scale, state.anchorShift, state.viewRect, width, height, state.alignment);
}

// Sets the stage's geometry to the aspect-corrected source size and clears fitPan; callers that
// want to keep fitPan save it first. state.zoom is left as it was, so fitMode and not the zoom
// tells which mode is active. When state is m_state of a stage in use, the caller holds
// m_stateLock.
void ZoomPan::EnterFitMode(State& state)
{
    state.fitPan = Vector{};
    double width = 0, height = 0;
    FitSourceSize(width, height);
    const Vector size = CorrectedSize(state, width, height);
    geometry.width = static_cast<std::uint32_t>(size.x + 0.5);
    geometry.height = static_cast<std::uint32_t>(size.y + 0.5);
    // Bytes per row without padding: 16 bits, one sample and width 512 give 1024. ComputeFrame
    // replaces it with the stride of the resampled buffer.
    geometry.rowStride = geometry.bitsAllocated / 8 * static_cast<std::uint32_t>(std::max(geometry.samplesPerPixel, 1)) *
                         geometry.width;
    state.outputWidth = geometry.width;
    state.outputHeight = geometry.height;
    state.anchorShift = Vector{};
    state.fitMode = true;
    UnitZoomFor(state);
}

// Switches to the explicit zoom and pan that match the fitted picture. The order is fixed: the pan
// is derived from unitZoom, and Place needs both of them.
void ZoomPan::LeaveFitMode(State& state)
{
    state.fitMode = false;
    UnitZoomFor(state);
    ComputeFitEquivalentPan(state);
    state.zoom = state.unitZoom;
    state.pan = state.fitEquivalentPan;
    // Snap the origin to whole view pixels so that the first zoomed frame does not shift by a
    // fraction of a pixel against the fitted one.
    double width = 0, height = 0;
    ImageSize(false, width, height);
    const Placement p = Place(state, width * state.aspectScale.x, height * state.aspectScale.y);
    if (p.limitingExtent == 0)
        return;
    // Solves the origin formula of Place for the pan that puts the origin on a whole pixel: origin
    // -100.4 moves to -100. Only an image that starts outside the view is moved, and fractions
    // within 0.1 of a whole pixel are left alone.
    auto snap = [&](double origin, double fitted, double view, double factor, double shift, double& pan) {
        const double negative = -origin;
        const double fraction = negative - std::floor(negative);
        if (negative > 0 && fraction > 0.1 && fraction < 0.9) {
            const double target = -std::round(negative);
            pan = (((view - fitted) * factor - target) / p.limitingExtent - shift) * state.scale;
        }
    };
    // Dividing the displayed size by the magnification gives back the fitted size that Place used.
    // It cannot be zero here, since limitingExtent is not.
    const double magnification = state.scale * state.zoom;
    snap(p.originX, p.displayedWidth / magnification, ViewWidth(state.viewRect), state.alignFactor.x,
         state.anchorShift.x, state.pan.x);
    snap(p.originY, p.displayedHeight / magnification, ViewHeight(state.viewRect), state.alignFactor.y,
         state.anchorShift.y, state.pan.y);
}

// The orientation counts only while the graph has a rotate stage; without one, the conversions
// work with code 0.
bool ZoomPan::UsesOrientation(bool ignoreOrientation) const
{
    return !ignoreOrientation && m_graph != nullptr && m_graph->GetStage(kRotateStage) != nullptr;
}

bool ZoomPan::NarrowPreZoomWindow() const
{
    auto* level = m_graph != nullptr ? dynamic_cast<WindowLevel*>(m_graph->GetStage(kPreZoomWindowLevelStage)) : nullptr;
    return level != nullptr && level->GetStoredWindowWidth() < 256;
}

// Works on a snapshot and writes back only the values derived here, so a setter that runs
// meanwhile does not lose its change. An empty view passes the input on without resizing; failures
// return an empty frame.
FrameData ZoomPan::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    State s = Snapshot();
    const double vw = ViewWidth(s.viewRect);
    const double vh = ViewHeight(s.viewRect);
    // A stage before zooming that maps 16-bit values to 8 bits hands its table over instead of a
    // mapped frame: the resampling reads the values it needs through the table, and no mapped
    // copy of the whole frame is made.
    FrameData input;
    FrameGeometry sourceFormat;
    utility::intrusive_ptr<ImageDataLut::Lut> lut;
    const std::uint8_t* table = nullptr;
    auto* pre = dynamic_cast<PreZoomWindowLevel*>(m_input);
    // The table is taken over only when resampling will happen, because with an empty view the
    // input is returned as it is and has to be mapped already.
    if (vw > 0 && vh > 0 && pre != nullptr && pre->TakeMappingForResize(input, sourceFormat, lut, table))
        CopyGeometry(m_input);
    else
        GetInputFrame(input, *m_input);
    // Copied because geometry is overwritten with the output size further down.
    const FrameGeometry in = geometry;
    // With a table, the pixels are those from before the mapping and keep their own stride;
    // without one, the source layout is that of the input.
    if (table == nullptr)
        sourceFormat = in;
    if (!(vw > 0) || !(vh > 0)) {
        if (input.IsValid())
            m_computed = true;
        return input;
    }
    // Clears the published size and offset along with the geometry, so that in fit mode
    // ViewToNormalized finds a zero size and does not divide by a stale one. m_computed stays
    // unset.
    auto empty = [this]() {
        geometry.width = 0;
        geometry.height = 0;
        geometry.rowStride = 0;
        std::lock_guard lock(m_stateLock);
        m_state.frameOffset = Vector{};
        m_state.outputWidth = 0;
        m_state.outputHeight = 0;
        return FrameData{};
    };
    if (!input.IsValid() || in.width == 0 || in.height == 0)
        return empty();

    std::uint32_t channels = 0;
    if (in.photometric == 0 || in.photometric == 1)
        channels = in.samplesPerPixel == 4 ? 4 : 1;
    else
        channels = in.samplesPerPixel == 3 ? 3 : 4;
    const std::uint32_t bytes = in.bitsAllocated / 8;
    const std::uint32_t format = PixelFormatCode(channels, bytes);
    if (format != 0x11 && format != 0x12 && format != 0x31 && format != 0x32 && format != 0x41 && format != 0x42)
        return empty();
    ZoomInterpolation interpolation = ZoomInterpolation::Nearest;
    // The range test guards the cast; any other stored mode means nearest.
    if (s.interpolationMode >= 1 && s.interpolationMode <= 3)
        interpolation = static_cast<ZoomInterpolation>(s.interpolationMode);

    double factorX = 1, factorY = 1, shiftX = 0, shiftY = 0, targetWidth = 0, targetHeight = 0;
    Placement placement;
    if (s.fitMode) {
        // The frame is resampled whole, with no shift, and is positioned later through
        // frameOffset. With factors {0.5, 1} a 100 x 100 input gets the target 100 x 200, that is
        // factorX 1 and factorY 2.
        const Vector size = CorrectedSize(s, in.width, in.height);
        targetWidth = size.x;
        targetHeight = size.y;
        factorX = targetWidth / in.width;
        factorY = targetHeight / in.height;
    } else {
        const double correctedWidth = in.width * s.aspectScale.x;
        const double correctedHeight = in.height * s.aspectScale.y;
        // Derived again for the size that really came in, as the shift stored by a setter may rest
        // on a different one.
        RecomputeAnchorShift(s, correctedWidth, correctedHeight);
        s.lastInputSize = DataProperties::Size{static_cast<std::int32_t>(in.width), static_cast<std::int32_t>(in.height)};
        placement = Place(s, correctedWidth, correctedHeight);
        // Only the part inside the view is produced. Origin -200 and displayed width 1200 in a
        // view 800 wide give min(1000, 800) - max(-200, 0) = 800.
        const double visibleWidth = std::min(placement.originX + placement.displayedWidth, vw) - std::max(placement.originX, 0.0);
        const double visibleHeight = std::min(placement.originY + placement.displayedHeight, vh) - std::max(placement.originY, 0.0);
        if (!(visibleWidth > 0) || !(visibleHeight > 0) || !(placement.displayedWidth > 0) || !(placement.displayedHeight > 0))
            return empty();
        // Counts the source pixels behind the visible part: 800 / 1200 of 400 columns is 267. If
        // there are more source than view pixels on both axes, the image is being reduced and
        // supersampling decides the method in place of the configured mode.
        const auto coveredWidth = static_cast<std::int64_t>(visibleWidth / placement.displayedWidth * in.width + 0.5);
        const auto coveredHeight = static_cast<std::int64_t>(visibleHeight / placement.displayedHeight * in.height + 0.5);
        if (visibleWidth < static_cast<double>(coveredWidth) && visibleHeight < static_cast<double>(coveredHeight))
            interpolation = s.supersampling ? ZoomInterpolation::Cubic : ZoomInterpolation::Nearest;
        factorX = placement.displayedWidth / in.width;
        factorY = placement.displayedHeight / in.height;
        shiftX = placement.originX;
        shiftY = placement.originY;
        targetWidth = visibleWidth;
        targetHeight = visibleHeight;
    }
    if (interpolation == ZoomInterpolation::Linear && bytes == 2 && NarrowPreZoomWindow())
        interpolation = ZoomInterpolation::Cubic;

    // A pan keeps what the earlier frame shows of the same input: only what came into view is
    // resampled.
    std::unique_ptr<ResampleHistory> previous = TakeHistory();
    auto current = std::make_unique<ResampleHistory>();
    ResizedFrame resized;
    if (!current->resize.Prepare(ResizeSource{input.pixels, in.width, in.height, sourceFormat.rowStride, table}, format,
                                 factorX, factorY, shiftX, shiftY, targetWidth, targetHeight, interpolation,
                                 s.supersampling))
        return empty();
    const bool resampled = previous
                               ? current->resize.RunReusing(previous->resize, previous->frame, resized, current->reuse)
                               : current->resize.Run(resized);
    // Set only when columns were kept; GetReuse reads a null reusedFrom as "nothing reused".
    if (previous && !current->reuse.columnKept.empty())
        current->reusedFrom = previous->output.pixels;
    if (!resampled)
        return empty();
    // Widened before the multiplication, so the size of a large frame cannot wrap at 32 bits.
    const std::uint64_t size = std::uint64_t{resized.rowStride} * resized.height;
    ManagedMemory::Token token = CreateToken(size, resized.buffer, &FreeKitImage);
    // An empty token has not taken over the buffer, so it is freed here. Otherwise the token owns
    // it and passes into the release object given to LendFrame.
    if (token.IsEmpty()) {
        FreeImage(resized.buffer);
        return empty();
    }
    geometry.width = resized.width;
    geometry.height = resized.height;
    geometry.rowStride = resized.rowStride;
    FrameData out;
    LendFrame(out, new ImageFrameRelease_Token(std::move(token)));
    if (out.IsValid()) {
        // Prepare was given plain pointers to the pixels and the table, so the history keeps the
        // input frame and the LUT next to the resize object. The input is moved away only now,
        // after its last use.
        current->input = std::move(input);
        current->output = out;
        current->frame = resized;
        current->lut = std::move(lut);
        std::lock_guard lock(m_historyLock);
        // Swapping hands any history stored in the meantime to current, which is destroyed on
        // return, after the lock has been released.
        std::swap(m_history, current);
    }
    {
        std::lock_guard lock(m_stateLock);
        if (s.fitMode) {
            // The free space is split by the alignment and the pan is added in pixels: a 400 wide
            // frame centred in an 800 wide view starts at 200 plus fitPan.x.
            m_state.frameOffset = Vector{(vw - resized.width) * s.alignFactor.x + s.fitPan.x,
                                         (vh - resized.height) * s.alignFactor.y + s.fitPan.y};
        } else {
            m_state.anchorShift = s.anchorShift;
            m_state.lastInputSize = s.lastInputSize;
            // The frame holds only the visible part, so an image whose origin is -200 has its
            // frame at 0.
            m_state.frameOffset = Vector{std::max(placement.originX, 0.0), std::max(placement.originY, 0.0)};
        }
        m_state.outputWidth = resized.width;
        m_state.outputHeight = resized.height;
    }
    if (out.IsValid())
        m_computed = true;
    return out;
}

// Writes the state to a record from which the second constructor can build an equal stage. Fit
// mode itself is not saved: the record gets the explicit zoom and pan that show the same picture.
void ZoomPan::SaveState(DataProperties& properties)
{
    State s;
    {
        std::lock_guard lock(m_stateLock);
        if (m_state.fitMode)
            ComputeFitEquivalentPan(m_state);
        s = m_state;
    }
    properties.lastInputSize = s.lastInputSize;
    if (s.fitMode) {
        properties.SetPan(s.fitEquivalentPan.x, s.fitEquivalentPan.y, MarkDirty::Yes);
        properties.SetZoom(s.unitZoom, MarkDirty::Yes);
    } else {
        properties.SetPan(s.pan.x, s.pan.y, MarkDirty::Yes);
        properties.SetZoom(s.zoom, MarkDirty::Yes);
    }
    properties.alignment = s.alignment;
    // The spacing goes out unswapped; the restoring constructor applies the quarter turn itself.
    properties.SetPixelSpacing(s.pixelSpacing.x, s.pixelSpacing.y);
    properties.interpolationMode = s.interpolationMode;
    properties.supersampling = s.supersampling;
    properties.viewRect = s.viewRect;
    properties.SetOrientation(s.orientation);
    properties.scale = s.scale;
    properties.anchorShift = s.anchorShift;
    properties.EnableStage(kStageZoomPan);
}

// The unit depends on the mode: view pixels in fit mode, otherwise a fraction of the displayed
// extent along the limiting axis. SetPan takes the same units.
ZoomPan::Vector ZoomPan::GetPan() const
{
    const State s = Snapshot();
    return s.fitMode ? s.fitPan : s.pan;
}

// Takes a position in aspect-corrected pixels of the stored image to view pixels, by way of
// fractions of its extents. An image without extent gives the zero point.
ZoomPan::Vector ZoomPan::ImageToView(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    double width = 0, height = 0;
    ImageSize(useInputSize, width, height);
    const State s = Snapshot();
    const double correctedWidth = width * s.aspectScale.x;
    const double correctedHeight = height * s.aspectScale.y;
    const std::int32_t code = UsesOrientation(ignoreOrientation) ? s.orientation : 0;
    // Image points are positions in the image as stored: a quarter turn swaps its extents.
    const bool quarter = (code & kQuarterTurn) != 0;
    // An oriented size of 400 x 300 under a quarter turn means a stored image of 300 x 400, so the
    // point (150, 100) becomes (0.5, 0.25).
    const double extentX = quarter ? correctedHeight : correctedWidth;
    const double extentY = quarter ? correctedWidth : correctedHeight;
    if (!(extentX > 0) || !(extentY > 0))
        return {};
    return NormalizedToViewWith(s, code, Vector{point.x / extentX, point.y / extentY}, correctedWidth, correctedHeight);
}

// Fit mode relies on the output size and offset that EnterFitMode and ComputeFrame publish, and
// yields whole pixels. Otherwise the position comes from Place and keeps its fraction, with half a
// pixel added so that truncating a non-negative result rounds to nearest.
ZoomPan::Vector ZoomPan::NormalizedToViewWith(const State& s, std::int32_t code, Vector normalized,
                                              double correctedWidth, double correctedHeight)
{
    const Vector uv = OrientNormalized(code, normalized);
    if (s.fitMode)
        return {std::trunc(uv.x * s.outputWidth + s.frameOffset.x + 0.5),
                std::trunc(uv.y * s.outputHeight + s.frameOffset.y + 0.5)};
    const Placement p = Place(s, correctedWidth, correctedHeight);
    return {p.originX + uv.x * p.displayedWidth + 0.5, p.originY + uv.y * p.displayedHeight + 0.5};
}

// Goes back from view pixels to fractions of the stored image. Points beside the image give values
// outside 0 to 1, which are not clipped. With origin -200 and displayed width 1200, view x 400
// gives 600 / 1200 = 0.5. With nothing displayed the result is the zero point.
ZoomPan::Vector ZoomPan::ViewToNormalized(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    double width = 0, height = 0;
    ImageSize(useInputSize, width, height);
    const State s = Snapshot();
    const std::int32_t code = UsesOrientation(ignoreOrientation) ? s.orientation : 0;
    Vector uv;
    if (s.fitMode) {
        if (s.outputWidth == 0 || s.outputHeight == 0)
            return {};
        uv = Vector{(point.x - s.frameOffset.x) / s.outputWidth, (point.y - s.frameOffset.y) / s.outputHeight};
    } else {
        const Placement p = Place(s, width * s.aspectScale.x, height * s.aspectScale.y);
        if (!(p.displayedWidth > 0) || !(p.displayedHeight > 0))
            return {};
        uv = Vector{(point.x - p.originX) / p.displayedWidth, (point.y - p.originY) / p.displayedHeight};
    }
    return UnorientNormalized(code, uv);
}

// Both steps must agree on whether the orientation applies: if the point is turned back to the
// stored image, the extents have to be swapped back as well.
ZoomPan::Vector ZoomPan::ViewToImage(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    const Vector normalized = ViewToNormalized(point, useInputSize, ignoreOrientation);
    return NormalizedToImageWith(normalized, useInputSize, UsesOrientation(ignoreOrientation));
}

ZoomPan::Vector ZoomPan::ViewToImage(std::int32_t x, std::int32_t y, bool useInputSize, bool ignoreOrientation) const
{
    return ViewToImage(Vector{static_cast<double>(x), static_cast<double>(y)}, useInputSize, ignoreOrientation);
}

// ImageSize reports the image as it stands after rotation, so a quarter turn is undone here to
// obtain the extents of the stored image.
void ZoomPan::StoredExtents(bool useInputSize, bool oriented, double& extentX, double& extentY) const
{
    double width = 0, height = 0;
    ImageSize(useInputSize, width, height);
    const State s = Snapshot();
    extentX = width * s.aspectScale.x;
    extentY = height * s.aspectScale.y;
    if (oriented && (s.orientation & kQuarterTurn) != 0)
        std::swap(extentX, extentY);
}

ZoomPan::Vector ZoomPan::NormalizedToImageWith(Vector point, bool useInputSize, bool oriented) const
{
    double extentX = 0, extentY = 0;
    StoredExtents(useInputSize, oriented, extentX, extentY);
    return {point.x * extentX, point.y * extentY};
}

// Fractions refer to the stored image, so the point itself is not turned; the orientation only
// decides which extent belongs to which axis.
ZoomPan::Vector ZoomPan::ImageToNormalized(Vector point, bool useInputSize) const
{
    double extentX = 0, extentY = 0;
    StoredExtents(useInputSize, UsesOrientation(false), extentX, extentY);
    if (!(extentX > 0) || !(extentY > 0))
        return {};
    return {point.x / extentX, point.y / extentY};
}

ZoomPan::Vector ZoomPan::NormalizedToImage(Vector point, bool useInputSize) const
{
    return NormalizedToImageWith(point, useInputSize, UsesOrientation(false));
}

ZoomPan::Vector ZoomPan::NormalizedToView(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    double width = 0, height = 0;
    ImageSize(useInputSize, width, height);
    const State s = Snapshot();
    const std::int32_t code = UsesOrientation(ignoreOrientation) ? s.orientation : 0;
    return NormalizedToViewWith(s, code, point, width * s.aspectScale.x, height * s.aspectScale.y);
}

// Converts the points in place from one snapshot, so all of them match the same state even if a
// setter runs meanwhile. The results have to equal those of NormalizedToView, so the formula in
// the second loop must follow NormalizedToViewWith.
void ZoomPan::NormalizedToViewAll(std::span<Vector> points, bool useInputSize, bool ignoreOrientation) const
{
    double width = 0, height = 0;
    ImageSize(useInputSize, width, height);
    const State s = Snapshot();
    const std::int32_t code = UsesOrientation(ignoreOrientation) ? s.orientation : 0;
    if (s.fitMode) {
        for (Vector& point : points)
            point = NormalizedToViewWith(s, code, point, width * s.aspectScale.x, height * s.aspectScale.y);
        return;
    }
    // Outside fit mode the placement is the same for every point.
    const Placement p = Place(s, width * s.aspectScale.x, height * s.aspectScale.y);
    for (Vector& point : points) {
        const Vector uv = OrientNormalized(code, point);
        point = {p.originX + uv.x * p.displayedWidth + 0.5, p.originY + uv.y * p.displayedHeight + 0.5};
    }
}

// Reports the input size with square pixels, cut to whole numbers; zoom and scale play no part.
// Without a usable input it gives the size of the last output.
void ZoomPan::GetScaledImageSize(std::int32_t& width, std::int32_t& height) const
{
    const State s = Snapshot();
    if (m_input != nullptr && m_input->geometry.width > 0) {
        width = static_cast<std::int32_t>(m_input->geometry.width * s.aspectScale.x);
        height = static_cast<std::int32_t>(m_input->geometry.height * s.aspectScale.y);
    } else {
        width = static_cast<std::int32_t>(s.outputWidth);
        height = static_cast<std::int32_t>(s.outputHeight);
    }
}

ZoomPan::Vector ZoomPan::GetAnchorShift() const
{
    const State s = Snapshot();
    return s.fitMode ? Vector{} : s.anchorShift;
}

// The usual range of 0.5 to 16 is widened where needed so that unitZoom can be reached: a unitZoom
// of 20 gives 0.5 to 20, and 0.3 gives 0.3 to 16.
void ZoomPan::GetZoomRange(double& minimum, double& maximum) const
{
    const State s = Snapshot();
    minimum = std::min(0.5, s.unitZoom);
    maximum = std::max(16.0, s.unitZoom);
}

// Shrinks an axis where CorrectedSize enlarges one. The state is a parameter because callers
// already hold m_stateLock.
void ZoomPan::CorrectedImageSize(const State& state, double& width, double& height) const
{
    ImageSize(false, width, height);
    width *= state.aspectScale.x;
    height *= state.aspectScale.y;
}

// Zoom 0 asks for fit mode; negative, infinite and NaN values are refused. The result tells
// whether the picture changed and was invalidated.
bool ZoomPan::SetZoom(double zoom)
{
    if (!std::isfinite(zoom) || zoom < 0)
        return false;
    bool changed = false;
    {
        std::lock_guard lock(m_stateLock);
        State& s = m_state;
        if (zoom == 0 && !s.fitMode) {
            EnterFitMode(s);
            changed = true;
        } else {
            if (zoom > 0 && s.fitMode) {
                // Leaving fit mode starts from the zoom and pan equal to the fitted picture, so
                // the step to the new zoom continues from what is on screen. The second condition
                // below keeps 0 from being stored as a zoom when fit mode is already on.
                s.fitMode = false;
                UnitZoomFor(s);
                ComputeFitEquivalentPan(s);
                s.zoom = s.unitZoom;
                s.pan = s.fitEquivalentPan;
            }
            if (zoom != s.zoom && !(zoom == 0 && s.fitMode)) {
                double width = 0, height = 0;
                CorrectedImageSize(s, width, height);
                // The shift depends on both the old and the new zoom, so s.zoom may be replaced
                // only after it.
                ShiftPanForZoomChange(s.zoom, zoom, s.pan, s.viewRect, width, height, s.alignment);
                s.zoom = zoom;
                changed = true;
            }
        }
    }
    if (changed)
        Invalidate();
    return changed;
}

// Moves the image in the unit of the current mode, as GetPan reports it. Setting the same pan
// again returns false and keeps the frame.
bool ZoomPan::SetPan(double x, double y)
{
    {
        std::lock_guard lock(m_stateLock);
        Vector& target = m_state.fitMode ? m_state.fitPan : m_state.pan;
        if (target.x == x && target.y == y)
            return false;
        target = Vector{x, y};
    }
    // The frame now shown stays as the history the next resampling takes from.
    std::unique_ptr<ResampleHistory> kept = TakeHistory();
    Invalidate();
    {
        std::lock_guard lock(m_historyLock);
        if (!m_history)
            std::swap(m_history, kept);
    }
    return true;
}

// The history is destroyed when the local goes out of scope, outside m_historyLock.
void ZoomPan::Release()
{
    Processing::Release();
    std::unique_ptr<ResampleHistory> dropped = TakeHistory();
}

// Tells which earlier frame the frame at this pixel address took parts from, and which parts. Only
// the latest frame is known; for any other address it returns false and leaves the outputs
// untouched.
bool ZoomPan::GetReuse(const void* pixels, const void*& earlier, ResizeReuse& reuse)
{
    std::lock_guard lock(m_historyLock);
    if (!m_history || pixels == nullptr || m_history->output.pixels != pixels || m_history->reusedFrom == nullptr)
        return false;
    earlier = m_history->reusedFrom;
    reuse = m_history->reuse;
    return true;
}

std::unique_ptr<ZoomPan::ResampleHistory> ZoomPan::TakeHistory()
{
    std::lock_guard lock(m_historyLock);
    return std::move(m_history);
}

// Fit mode has no scale, so any scale other than 1 leaves it first, and that step still runs with
// the old scale. The anchor shift is rebuilt afterwards because it depends on the new one.
bool ZoomPan::SetScale(double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return false;
    {
        std::lock_guard lock(m_stateLock);
        State& s = m_state;
        if (scale != 1 && s.fitMode)
            LeaveFitMode(s);
        s.scale = scale;
        double width = 0, height = 0;
        CorrectedImageSize(s, width, height);
        RecomputeAnchorShift(s, width, height);
    }
    Invalidate();
    return true;
}

// Returns the mode now in force, not whether anything changed.
bool ZoomPan::SetFitMode(bool on)
{
    if (on) {
        {
            std::lock_guard lock(m_stateLock);
            EnterFitMode(m_state);
        }
        Invalidate();
        return true;
    }
    std::lock_guard lock(m_stateLock);
    if (m_state.fitMode)
        LeaveFitMode(m_state);
    return false;
}

// The pan is measured from the aligned position, so a new alignment makes the old value
// meaningless and it restarts at zero. In fit mode EnterFitMode clears fitPan in the same way.
bool ZoomPan::SetAlignment(std::int32_t alignment)
{
    {
        std::lock_guard lock(m_stateLock);
        State& s = m_state;
        s.alignment = alignment;
        s.alignFactor = AlignmentFactors(alignment);
        s.pan = Vector{};
        s.anchorShift = Vector{};
        double width = 0, height = 0;
        CorrectedImageSize(s, width, height);
        RecomputeAnchorShift(s, width, height);
        if (s.fitMode)
            EnterFitMode(s);
    }
    Invalidate();
    return true;
}

// Only unitZoom has to follow the new view: the pan is a fraction of the displayed size and the
// fitted size does not depend on the view.
bool ZoomPan::SetViewRect(const Rect& rect)
{
    {
        std::lock_guard lock(m_stateLock);
        const Rect& old = m_state.viewRect;
        // old refers into m_state, so the comparison must come before the assignment.
        if (old.left == rect.left && old.top == rect.top && old.right == rect.right && old.bottom == rect.bottom)
            return false;
        m_state.viewRect = rect;
        UnitZoomFor(m_state);
    }
    Invalidate();
    return true;
}

// The mode is stored unchecked; ComputeFrame treats values outside 1 to 3 as nearest.
bool ZoomPan::SetInterpolation(std::int32_t mode, bool supersampling)
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_state.interpolationMode == mode && m_state.supersampling == supersampling)
            return false;
        m_state.interpolationMode = mode;
        m_state.supersampling = supersampling;
    }
    Invalidate();
    return true;
}

bool ZoomPan::SetOrientation(std::int32_t code)
{
    {
        std::lock_guard lock(m_stateLock);
        State& s = m_state;
        if (code == s.orientation)
            return false;
        // The axes trade places only if the quarter-turn bit changes: going from code 2 to 6 does
        // not touch the factors, going from 0 to 2 does.
        if (((code ^ s.orientation) & kQuarterTurn) != 0) {
            const Vector natural = AspectFactors(s.pixelSpacing.x, s.pixelSpacing.y);
            const bool isNatural = s.aspectScale.x == natural.x && s.aspectScale.y == natural.y;
            // When turning to a quarter turn, factors that already differ from the unswapped ones
            // are left alone, so they are not swapped twice. When turning back they are always
            // swapped.
            if (isNatural || (code & kQuarterTurn) == 0)
                std::swap(s.aspectScale.x, s.aspectScale.y);
            if (s.fitMode)
                EnterFitMode(s);
        }
        s.orientation = code;
    }
    Invalidate();
    return true;
}

// Takes the aspect factors as given instead of deriving them from the spacing, so they must
// already suit the orientation. unitZoom and the fitted size are not recomputed and nothing is
// invalidated.
void ZoomPan::SetGeometryValues(double rowSpacing, double columnSpacing, double aspectX, double aspectY)
{
    std::lock_guard lock(m_stateLock);
    m_state.pixelSpacing = Vector{rowSpacing, columnSpacing};
    m_state.aspectScale = Vector{aspectX, aspectY};
}

// In fit mode this is still the last explicit zoom, since EnterFitMode does not change it;
// IsFitMode tells whether it applies.
double ZoomPan::GetZoom() const { return Snapshot().zoom; }
bool ZoomPan::IsFitMode() const { return Snapshot().fitMode; }
double ZoomPan::GetUnitZoom() const { return Snapshot().unitZoom; }
ZoomPan::Rect ZoomPan::GetViewRect() const { return Snapshot().viewRect; }
// Reports 1 in fit mode, where the stored scale has no effect on the frame.
double ZoomPan::GetScale() const
{
    const State s = Snapshot();
    return s.fitMode ? 1.0 : s.scale;
}
ZoomPan::Vector ZoomPan::GetFrameOffset() const { return Snapshot().frameOffset; }
ZoomPan::Vector ZoomPan::GetFitPan() const { return Snapshot().fitPan; }
ZoomPan::Vector ZoomPan::GetAspectScale() const { return Snapshot().aspectScale; }
ZoomPan::Vector ZoomPan::GetPixelSpacing() const { return Snapshot().pixelSpacing; }
std::int32_t ZoomPan::GetAlignment() const { return Snapshot().alignment; }
std::int32_t ZoomPan::GetOrientation() const { return Snapshot().orientation; }
std::int32_t ZoomPan::GetInterpolationMode() const { return Snapshot().interpolationMode; }
bool ZoomPan::GetSupersampling() const { return Snapshot().supersampling; }

// Not a plain read like the getters above: ComputeFitEquivalentPan also stores its result in
// m_state.pan, which is why this takes the lock and is not const.
ZoomPan::Vector ZoomPan::GetFitEquivalentPan()
{
    std::lock_guard lock(m_stateLock);
    ComputeFitEquivalentPan(m_state);
    return m_state.fitEquivalentPan;
}

}
