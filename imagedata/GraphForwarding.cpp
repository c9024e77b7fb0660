// The graph's forwarding operations: each reads from or writes to the stage that owns the
// setting, answers a fallback when that stage is absent, and invalidates from the stage a change
// affects.
#include "imagedata/Graph.h"

#include "imagedata/FrameSelector.h"
#include "imagedata/Fusion.h"
#include "imagedata/HistogramStage.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/Rotate.h"
#include "imagedata/SubFusion.h"
#include "imagedata/Subtraction.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/Thumbnail.h"
#include "imagedata/ZoomPan.h"

#include <algorithm>

namespace ImageData {

namespace {

// The cast is unchecked and rests on the rule that a slot holds only the stage type of its id.
// Storing another type there would make the forwarding calls below act on the wrong class. An
// empty slot comes through as null.
template <class Stage>
Stage* StageAt(const std::array<Processing*, kStageSlots>& stages, std::uint32_t id)
{
    return static_cast<Stage*>(stages[id]);
}

}

ZoomPan* Graph::ZoomStage() const
{
    return StageAt<ZoomPan>(m_stages, kZoomPanStage);
}

// Both window/level slots are read through the common WindowLevel base, which lets one setter
// serve the two stages.
WindowLevel* Graph::PreWindowLevel() const
{
    return StageAt<WindowLevel>(m_stages, kPreZoomWindowLevelStage);
}

WindowLevel* Graph::PostWindowLevel() const
{
    return StageAt<WindowLevel>(m_stages, kPostZoomWindowLevelStage);
}

// The setter must return whether the stage changed. The body is defined in this source file, so a
// window/level setter built on it belongs here too; elsewhere the template could not be
// instantiated.
template <class Setter>
void Graph::ApplyToWindowLevels(Setter setter)
{
    WindowLevel* pre = PreWindowLevel();
    WindowLevel* post = PostWindowLevel();
    // Each stage's setter runs in its own statement. Joined by a short-circuiting ||, a change in
    // the pre-zoom stage would keep the new setting from the post-zoom stage.
    const bool preChanged = pre != nullptr && setter(*pre);
    const bool postChanged = post != nullptr && setter(*post);
    // One invalidation is enough: the post-zoom stage follows the pre-zoom stage in the chain, so
    // starting at the earlier one covers both.
    if (preChanged)
        Invalidate(kPreZoomWindowLevelStage, true);
    else if (postChanged)
        Invalidate(kPostZoomWindowLevelStage, true);
}

// ---- Frames and rescale ----

void Graph::PrepareZoomPan()
{
    if (ZoomPan* zoom = ZoomStage())
        zoom->ComputeUncached();
}

double Graph::GetRescaleSlope(std::int32_t selector) const
{
    // The fallbacks 1.0 here and 0.0 for the intercept form the identity rescale: a stored value
    // of 120 stays 120 when there is nothing to ask.
    if (selector == static_cast<std::int32_t>(kSubtractionStage)) {
        const Processing* subtraction = m_stages[kSubtractionStage];
        return subtraction != nullptr ? subtraction->GetRescaleSlope() : 1.0;
    }
    const Source* source = GetSource();
    return source != nullptr ? source->GetRescaleSlope() : 1.0;
}

double Graph::GetRescaleIntercept(std::int32_t selector) const
{
    if (selector == static_cast<std::int32_t>(kSubtractionStage)) {
        const auto* subtraction = StageAt<Subtraction>(m_stages, kSubtractionStage);
        return subtraction != nullptr ? subtraction->GetSubtractionIntercept() : 0.0;
    }
    const Source* source = GetSource();
    return source != nullptr ? source->GetRescaleIntercept() : 0.0;
}

double Graph::DivideByRescaleSlope(double x) const
{
    // Selector 0 is not the subtraction id, so the divisor is the source's slope even while
    // subtraction is on. A slope of 2 turns 10 into 5; without a source the divisor is 1.0 and x
    // comes back unchanged.
    return x / GetRescaleSlope(0);
}

// ---- Zoom and pan ----

Graph::Vector Graph::ImageToView(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    // The origin is also a valid result, so a caller that must tell it from a missing stage has to
    // look for the zoom/pan stage first. The same holds for the other conversions.
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->ImageToView(point, useInputSize, ignoreOrientation) : Vector{};
}

Graph::Vector Graph::ImageToNormalized(Vector point, bool useInputSize) const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->ImageToNormalized(point, useInputSize) : Vector{};
}

Graph::Vector Graph::ViewToNormalized(std::int32_t x, std::int32_t y, bool useInputSize, bool ignoreOrientation) const
{
    // The casts are required: int to double inside braces is a narrowing conversion and would not
    // compile. The pixel (3, 7) goes on as (3.0, 7.0).
    return ViewToNormalized(Vector{static_cast<double>(x), static_cast<double>(y)}, useInputSize, ignoreOrientation);
}

Graph::Vector Graph::ViewToNormalized(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->ViewToNormalized(point, useInputSize, ignoreOrientation) : Vector{};
}

Graph::Vector Graph::NormalizedToImage(Vector point, bool useInputSize) const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->NormalizedToImage(point, useInputSize) : Vector{};
}

Graph::Vector Graph::NormalizedToView(Vector point, bool useInputSize, bool ignoreOrientation) const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->NormalizedToView(point, useInputSize, ignoreOrientation) : Vector{};
}

void Graph::NormalizedToViewAll(std::span<Vector> points, bool useInputSize, bool ignoreOrientation) const
{
    // Without the stage the points are overwritten, not left as they came in, so that normalized
    // coordinates are not taken for view coordinates.
    if (const ZoomPan* zoom = ZoomStage())
        zoom->NormalizedToViewAll(points, useInputSize, ignoreOrientation);
    else
        std::fill(points.begin(), points.end(), Vector{});
}

double Graph::GetZoom() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetZoom() : 1.0;
}

// Both stages that scale the image get the value. The thumbnail stage comes earlier in the chain,
// so its invalidation reaches zoom/pan as well; the second one serves chains that have no
// thumbnail stage or whose thumbnail did not change.
void Graph::SetZoom(double value)
{
    if (auto* thumbnail = StageAt<Thumbnail>(m_stages, kThumbnailStage))
        if (thumbnail->SetZoom(value))
            Invalidate(kThumbnailStage, true);
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetZoom(value))
            Invalidate(kZoomPanStage, true);
}

void Graph::SetFitMode(bool on)
{
    // The setter stands before the test of `on`, so leaving fit mode still takes effect and only
    // the recomputation is spared.
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetFitMode(on) && on)
            Invalidate(kZoomPanStage, true);
}

bool Graph::IsFitMode() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr && zoom->IsFitMode();
}

void Graph::GetZoomRange(double& minimum, double& maximum) const
{
    // The range is written before the stage is asked, so both outputs hold 0.5 to 16 when there is
    // no stage.
    minimum = 0.5;
    maximum = 16.0;
    if (const ZoomPan* zoom = ZoomStage())
        zoom->GetZoomRange(minimum, maximum);
}

double Graph::GetUnitZoom() const
{
    const ZoomPan* zoom = ZoomStage();
    // The fallback here is 10.0, unlike the 1.0 of GetZoom and GetScale, so without the stage the
    // unit zoom and the zoom do not agree.
    return zoom != nullptr ? zoom->GetUnitZoom() : 10.0;
}

Graph::Rect Graph::GetViewRect() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetViewRect() : Rect{};
}

void Graph::SetViewRect(const Rect& rect)
{
    // Invalidation starts at the histogram id, the next one after the thumbnail in the chain
    // order, whereas SetZoom starts at the thumbnail itself. It works without a histogram stage
    // too, since Invalidate goes on to the next stage present.
    if (auto* thumbnail = StageAt<Thumbnail>(m_stages, kThumbnailStage))
        if (thumbnail->SetViewRect(rect))
            Invalidate(kHistogramStage, true);
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetViewRect(rect))
            Invalidate(kZoomPanStage, true);
}

// Without the stage x and y keep what the caller put in them, so they must be initialised before
// the call. GetFitEquivalentPan and GetAnchorShift behave the same way, while GetZoomRange and
// GetScaledImageSize do write defaults.
void Graph::GetPan(double& x, double& y) const
{
    if (const ZoomPan* zoom = ZoomStage()) {
        const Vector pan = zoom->GetPan();
        x = pan.x;
        y = pan.y;
    }
}

void Graph::SetPan(double x, double y)
{
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetPan(x, y))
            Invalidate(kZoomPanStage, true);
}

void Graph::GetFitEquivalentPan(double& x, double& y) const
{
    if (ZoomPan* zoom = ZoomStage()) {
        const Vector pan = zoom->GetFitEquivalentPan();
        x = pan.x;
        y = pan.y;
    }
}

double Graph::GetScale() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetScale() : 1.0;
}

void Graph::SetScale(double scale)
{
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetScale(scale))
            Invalidate(kZoomPanStage, true);
}

void Graph::GetAnchorShift(double& x, double& y) const
{
    if (const ZoomPan* zoom = ZoomStage()) {
        const Vector shift = zoom->GetAnchorShift();
        x = shift.x;
        y = shift.y;
    }
}

double Graph::GetStageOffsetX(std::int32_t which) const
{
    const ZoomPan* zoom = ZoomStage();
    if (zoom == nullptr)
        return 0;
    // Any value other than 0 selects the fit pan, not just 1.
    return which == 0 ? zoom->GetFrameOffset().x : zoom->GetFitPan().x;
}

double Graph::GetStageOffsetY(std::int32_t which) const
{
    const ZoomPan* zoom = ZoomStage();
    if (zoom == nullptr)
        return 0;
    return which == 0 ? zoom->GetFrameOffset().y : zoom->GetFitPan().y;
}

double Graph::GetAspectScaleX() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetAspectScale().x : 1.0;
}

double Graph::GetAspectScaleY() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetAspectScale().y : 1.0;
}

// The stage keeps its spacing as (row, column).
double Graph::GetRowSpacing() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetPixelSpacing().x : 1.0;
}

double Graph::GetColumnSpacing() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetPixelSpacing().y : 1.0;
}

// Unlike the neighbouring setters, this one gets no change report and starts no invalidation
// through the graph. A caller that needs later stages recomputed has to call Invalidate.
void Graph::SetGeometryValues(double rowSpacing, double columnSpacing, double aspectScaleX, double aspectScaleY)
{
    if (ZoomPan* zoom = ZoomStage())
        zoom->SetGeometryValues(rowSpacing, columnSpacing, aspectScaleX, aspectScaleY);
}

void Graph::GetScaledImageSize(std::int32_t& width, std::int32_t& height) const
{
    // The size falls back to 1 by 1 rather than 0 by 0, so it can be used as a divisor.
    width = 1;
    height = 1;
    if (const ZoomPan* zoom = ZoomStage())
        zoom->GetScaledImageSize(width, height);
}

void Graph::SetAlignment(std::int32_t alignment)
{
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetAlignment(alignment))
            Invalidate(kZoomPanStage, true);
}

std::int32_t Graph::GetAlignment() const
{
    const ZoomPan* zoom = ZoomStage();
    return zoom != nullptr ? zoom->GetAlignment() : 0;
}

void Graph::SetInterpolation(std::int32_t mode, bool supersampling)
{
    if (ZoomPan* zoom = ZoomStage())
        if (zoom->SetInterpolation(mode, supersampling))
            Invalidate(kZoomPanStage, true);
}

// ---- Window/level ----

WindowLevelPreset Graph::GetWindowLevelPreset(std::int32_t kind) const
{
    // Only this kind reads the pre-zoom stage, and it does so without a null check. Every other
    // number, not only the post-zoom id, is answered by the post-zoom stage or by a default
    // preset.
    if (kind == static_cast<std::int32_t>(kPreZoomWindowLevelStage))
        return PreWindowLevel()->GetPreset();
    const WindowLevel* post = PostWindowLevel();
    return post != nullptr ? post->GetPreset() : WindowLevelPreset{};
}

// The provider may be null: the constructor that builds from a record passes none when it hands
// over the sub-fusion's preset.
void Graph::SetWindowLevelPreset(const WindowLevelPreset& preset, ViewDataProvider* provider)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetPreset(preset, provider); });
}

ColorMaps::ColorMap Graph::GetDisplayColorMap() const
{
    // The post-zoom stage is asked first because it comes later in the chain, so its colours are
    // the ones nearer to the output.
    if (const WindowLevel* post = PostWindowLevel())
        return post->GetDisplayColorMap();
    if (const WindowLevel* pre = PreWindowLevel())
        return pre->GetDisplayColorMap();
    return {};
}

const BITMAPINFO256* Graph::GetDisplayBitmapInfo(bool useFusion)
{
    // With a fused graph set, just one combination falls through to the post-zoom stage: not
    // additive, display type 1 and level 0. Display type 1 with level 30 takes the fusion stage's
    // header, and so does additive mode at level 0.
    if (useFusion)
        if (auto* fusion = StageAt<Fusion>(m_stages, kFusionStage))
            if (fusion->GetFusedGraph() != nullptr &&
                (fusion->IsAdditive() || fusion->GetDisplayType() != 1 || fusion->GetLevel() != 0))
                return fusion->GetBitmapInfo();
    // There is no fallback to the pre-zoom stage as in GetDisplayColorMap, so callers must be
    // ready for null when the post-zoom stage is missing.
    WindowLevel* post = PostWindowLevel();
    return post != nullptr ? post->GetBitmapInfo() : nullptr;
}

void Graph::SetInverted(bool inverted)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetInverted(inverted); });
}

bool Graph::IsInverted() const
{
    // Setters reach both stages, so the post-zoom stage can answer for the pair. In a chain with
    // only a pre-zoom stage the answer is false even after inversion was switched on there. The
    // air suppression, smart invert and automatic window queries follow the same rule.
    const WindowLevel* post = PostWindowLevel();
    return post != nullptr && post->IsInverted();
}

void Graph::SetAirSuppression(bool on)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetAirSuppression(on); });
}

void Graph::SetSmartInvert(bool on)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetSmartInvert(on); });
}

bool Graph::IsAirSuppressionOn() const
{
    const WindowLevel* post = PostWindowLevel();
    return post != nullptr && post->GetAirSuppression();
}

bool Graph::IsSmartInvertOn() const
{
    const WindowLevel* post = PostWindowLevel();
    return post != nullptr && post->GetSmartInvert();
}

void Graph::SetAutomaticWindow(bool on, ViewDataProvider* provider)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetAutomatic(on, provider); });
}

bool Graph::IsAutomaticWindow() const
{
    const WindowLevel* post = PostWindowLevel();
    return post != nullptr && post->IsAutomatic();
}

// Does not go through ApplyToWindowLevels, because no change report is consulted here: the results
// are invalidated whenever either stage exists, from the earlier one present.
void Graph::ResetAutomaticWindow()
{
    WindowLevel* pre = PreWindowLevel();
    WindowLevel* post = PostWindowLevel();
    if (pre != nullptr)
        pre->ResetAutomatic();
    if (post != nullptr)
        post->ResetAutomatic();
    if (pre != nullptr || post != nullptr)
        Invalidate(pre != nullptr ? kPreZoomWindowLevelStage : kPostZoomWindowLevelStage, true);
}

void Graph::SetColorMap(const ColorMaps::ColorMap& map, bool extendedGrey)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetColorMap(map, extendedGrey); });
}

void Graph::SetColorMapOnly(const ColorMaps::ColorMap& map)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetColorMapOnly(map); });
}

void Graph::SetOutputBits(std::int32_t bits)
{
    ApplyToWindowLevels([&](WindowLevel& stage) { return stage.SetDisplayBits(bits); });
}

bool Graph::TakeAutoWindowChanged(bool reset)
{
    // When the pre-zoom stage reports a change, the post-zoom stage is not asked in this call and
    // a flag it holds waits for the next one. TakeWindowLevelChanged differs by taking both at
    // once.
    if (WindowLevel* pre = PreWindowLevel(); pre != nullptr && pre->TakeAutoWindowChanged(reset))
        return true;
    WindowLevel* post = PostWindowLevel();
    return post != nullptr && post->TakeAutoWindowChanged(reset);
}

bool Graph::TakeWindowLevelChanged()
{
    // The post-zoom stage first, but the pre-zoom stage's flag is taken as well: left set, the
    // same change would be reported again by the next take.
    WindowLevel* post = PostWindowLevel();
    WindowLevel* pre = PreWindowLevel();
    // Both flags are read into locals before they are combined, since || on the calls themselves
    // would skip the second one when the first is true.
    const bool postChanged = post != nullptr && post->TakeWindowChanged();
    const bool preChanged = pre != nullptr && pre->TakeWindowChanged();
    return postChanged || preChanged;
}

// Fetch the header again through GetDisplayBitmapInfo after this instead of keeping an earlier
// pointer. No frame is invalidated here; Rebuild does that separately through
// ResetAutomaticWindow.
void Graph::ReleaseDisplayBitmapInfo()
{
    if (WindowLevel* pre = PreWindowLevel())
        pre->ReleaseBitmapInfo();
    if (WindowLevel* post = PostWindowLevel())
        post->ReleaseBitmapInfo();
}

// ---- Subtraction ----

const SubtractionMasksGroup* Graph::GetSubtractionMasks() const
{
    const auto* subtraction = StageAt<Subtraction>(m_stages, kSubtractionStage);
    return subtraction != nullptr ? subtraction->GetMasksGroup() : nullptr;
}

std::uint32_t Graph::GetSubtractionSourceFrame(std::int32_t entry) const
{
    const auto* subtraction = StageAt<Subtraction>(m_stages, kSubtractionStage);
    // The fallback 0 is also a valid frame number, so it does not show that subtraction is off.
    // GetMaskIndexOfFrame has the same ambiguity; GetSubtractionMasks, which can return null, is
    // the better test.
    return subtraction != nullptr ? subtraction->GetLiveFrame(entry) : 0;
}

std::size_t Graph::GetMaskIndexOfFrame(std::int32_t frame) const
{
    const SubtractionMasksGroup* group = GetSubtractionMasks();
    return group != nullptr ? group->GetMaskIndexOfFrame(frame) : 0;
}

bool Graph::IsAnatomicBackgroundOn() const
{
    const auto* subtraction = StageAt<Subtraction>(m_stages, kSubtractionStage);
    return subtraction != nullptr && subtraction->GetAnatomicBackground();
}

std::int32_t Graph::GetSubtractionMinimum() const
{
    const auto* subtraction = StageAt<Subtraction>(m_stages, kSubtractionStage);
    return subtraction != nullptr ? subtraction->GetMinValue() : 0;
}

std::int32_t Graph::GetSubtractionMaximum()
{
    auto* subtraction = StageAt<Subtraction>(m_stages, kSubtractionStage);
    return subtraction != nullptr ? subtraction->GetMaxValue() : 0;
}

// ---- Other stages ----

bool Graph::GetOrientation(std::int32_t& code) const
{
    const auto* rotate = StageAt<Rotate>(m_stages, kRotateStage);
    // On false the output keeps its old value. The separate result matters because code 0 is also
    // what Rebuild gives zoom/pan when there is no rotate stage.
    if (rotate == nullptr)
        return false;
    code = rotate->GetOrientation();
    return true;
}

utility::intrusive_ptr<Histogram::ValueCounts::Instance> Graph::GetValueCounts()
{
    auto* histogram = StageAt<HistogramStage>(m_stages, kHistogramStage);
    // A chain built wholly from a record lacks this stage only when the record has neither the
    // histogram bit nor a window/level bit, because RecordWants adds it for those.
    return histogram != nullptr ? histogram->GetValueCounts() : nullptr;
}

WindowLevelPreset Graph::GetSubFusionPreset() const
{
    auto* subFusion = StageAt<SubFusion>(m_stages, kSubFusionStage);
    return subFusion != nullptr ? subFusion->GetPreset() : WindowLevelPreset{};
}

// Passes the pair on without invalidating through the graph, and does nothing when the chain has
// no sub-fusion stage.
void Graph::SetSubFusionFirstPair(std::int32_t a, std::int32_t b)
{
    if (auto* subFusion = StageAt<SubFusion>(m_stages, kSubFusionStage))
        subFusion->SetMainRange(a, b);
}

void Graph::SetSubFusionSecondPair(std::int32_t a, std::int32_t b)
{
    if (auto* subFusion = StageAt<SubFusion>(m_stages, kSubFusionStage))
        subFusion->SetSecondRange(a, b);
}

Graph* Graph::GetFusedGraph() const
{
    const auto* fusion = StageAt<Fusion>(m_stages, kFusionStage);
    // Null has two meanings here, no fusion stage or no fused graph set, and callers cannot tell
    // them apart from the result.
    return fusion != nullptr ? fusion->GetFusedGraph() : nullptr;
}

// The graph set here is also moved by SetCurrentFrame on this one, so both follow the same frame
// number, and its presence lets GetDisplayBitmapInfo choose the fusion stage's header.
void Graph::SetFusedGraph(Graph* graph)
{
    if (auto* fusion = StageAt<Fusion>(m_stages, kFusionStage))
        fusion->SetFusedGraph(graph);
}

void Graph::SetFusionLinkedStage(Processing* stage)
{
    if (auto* fusion = StageAt<Fusion>(m_stages, kFusionStage))
        fusion->SetLinkedStage(stage);
}

bool Graph::HasFusionLinkedStage() const
{
    const auto* fusion = StageAt<Fusion>(m_stages, kFusionStage);
    return fusion != nullptr && fusion->HasLinkedStage();
}

bool Graph::IsFusionAdditive() const
{
    const auto* fusion = StageAt<Fusion>(m_stages, kFusionStage);
    return fusion != nullptr && fusion->IsAdditive();
}

void Graph::SetFusionAdditive(bool on)
{
    auto* fusion = StageAt<Fusion>(m_stages, kFusionStage);
    // Setting the mode that is already in force ends here, so the cached frames survive repeated
    // calls.
    if (fusion == nullptr || !fusion->SetAdditive(on))
        return;
    // The additive mode changes what the window/level stages write (no extended grey).
    if (WindowLevel* pre = PreWindowLevel())
        pre->Invalidate();
    else
        Invalidate(kWholeChain, true);
}

// The level also affects which header is used for drawing: in display type 1 without additive
// mode, going from 0 to another level moves GetDisplayBitmapInfo from the post-zoom stage to the
// fusion stage. Fetch the header again after a change.
void Graph::SetFusionLevel(std::int32_t level)
{
    if (auto* fusion = StageAt<Fusion>(m_stages, kFusionStage))
        fusion->SetLevel(level);
}

void Graph::SetFusionDisplayType(std::int32_t type)
{
    if (auto* fusion = StageAt<Fusion>(m_stages, kFusionStage))
        fusion->SetDisplayType(type);
}

}
