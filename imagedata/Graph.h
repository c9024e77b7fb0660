#pragma once
// The chain of image-data nodes that turns one view's source into the frame the view draws. The
// graph owns its stages, keeps them in one fixed order, lends the output frame, invalidates
// exactly the stages after a change and forwards every display setting to the stage that owns
// it. Stages reach each other through it (the zoom/pan stage reads the rotate stage's
// orientation and the size of the stage before window/level).
//
// The graph has no lock: its holder must not change its structure (constructors, Rebuild,
// destruction) while another thread fetches frames. Setters touch per-stage state only.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "imagedata/Processing.h"
#include "imagedata/Source.h"
#include "imagedata/StageId.h"

#include "imagedata/ColorMap.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Histogram.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/base/BitmapInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <set>

namespace ImageData {
class FrameSelector;
class SubtractionMasksGroup;
class WindowLevel;
class ZoomPan;
class ViewDataProvider;

class Graph : public counted_base<Graph> {
public:
    // An empty chain; stages come through AppendStage.
    Graph();
    // Builds the chain a record describes over `source`.
    Graph(const DataProperties& properties, utility::intrusive_ptr<Source> source);
    // Builds the chain from a view.
    explicit Graph(ViewDataProvider& provider);
    // Shares `shareFrom`'s chain up to and including `shareFrom` (the magnifier shares its
    // view's decoded and processed frames) and adds its own stages after it as the record says.
    Graph(const DataProperties& properties, Processing* shareFrom);
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph() override;

    // The stage with this id, or null when absent or the id names no stage.
    Processing* GetStage(std::uint32_t id) const;
    FrameSelector* GetFrameSelector() const;
    // The last node of the chain, whose frame the view shows; null before any stage exists.
    Processing* GetOutput() const { return m_output; }
    // The first existing of rotate, filter, subtraction, sub-fusion, frame selector, thumbnail:
    // the node whose size the zoom/pan stage maps.
    Processing* GetPreWindowLevelStage() const;

    // Takes the stage into its slot (by its stage type), links it after the current output and
    // makes it the output. Stages are added in chain order.
    void AppendStage(std::unique_ptr<Processing> stage);

    // Brings the chain in line with the view: stages the view no longer wants are dropped,
    // missing ones created, the others updated; returns the output stage.
    Processing* Rebuild(ViewDataProvider& provider);
    // Selects frame `n` (an entry of the mask group while subtracting); true when anything
    // changed, after invalidating what follows the change.
    bool SetCurrentFrame(std::int32_t n);

    // Visits the stages from `stageId` on (kWholeChain, and any id outside 3 to 12, starts at the
    // frame selector).
    // With `force` that stage and every later one lose their results; without it only the
    // stages after the first one already out of date do.
    void Invalidate(std::int32_t stageId, bool force);
    // The output frame, accounted to the displayed pool while it is the view's output.
    FrameData GetOutputFrame();
    // Every stage from the output back to the first writes its parameters into the record.
    void SaveState(DataProperties& properties);
    // Above 0.8 of the library pools' common limit, every node before the output drops its
    // cached frame; the output keeps its frame.
    void ReleaseCachesUnderPressure();
    // Drops the caches of the stages from sub-fusion up to and including `stageId`.
    void ReleaseCachesUpTo(std::int32_t stageId);

    void RegisterSharingGraph(Graph* graph);
    void UnregisterSharingGraph(Graph* graph);

    // Output geometry; the output must exist.
    std::uint32_t GetOutputWidth() const;
    std::uint32_t GetOutputHeight() const;
    std::uint32_t GetOutputRowStride() const;
    std::int32_t GetOutputSamplesPerPixel() const;
    std::uint32_t GetOutputBitsAllocated() const;
    Data* GetOutputInput() const;

    // The frame of the first existing of thumbnail, filter, subtraction, sub-fusion, frame
    // selector; empty when none.
    FrameData GetPreWindowLevelFrame();
    // The stage whose frame GetPreWindowLevelFrame lends (its geometry describes that frame);
    // null when none.
    Processing* GetPreWindowLevelFrameStage() const;
    // The frame of the sub-fusion stage, else the frame selector, else the thumbnail stage.
    FrameData GetSourceSideFrame();
    // The frame selector's source, or null.
    Source* GetSource() const;

    // The frame of the zoom/pan stage computed once and dropped: every earlier stage's frame is
    // cached on the way and the stage's geometry is brought up to date.
    void PrepareZoomPan();
    // Selector 4 asks the subtraction stage (1.0 and 0.0 without it); any other selector the
    // frame selector's source (1.0 and 0.0 without it).
    double GetRescaleSlope(std::int32_t selector) const;
    double GetRescaleIntercept(std::int32_t selector) const;
    double DivideByRescaleSlope(double x) const;

    // Zoom and pan. Conversions give the origin without the zoom/pan stage; `useInputSize`
    // measures the stage's own input rather than the node before window/level.
    using Vector = DataProperties::Vector;
    using Rect = DataProperties::Rect;
    Vector ImageToView(Vector point, bool useInputSize, bool ignoreOrientation) const;
    Vector ImageToNormalized(Vector point, bool useInputSize) const;
    Vector ViewToNormalized(std::int32_t x, std::int32_t y, bool useInputSize, bool ignoreOrientation) const;
    Vector ViewToNormalized(Vector point, bool useInputSize, bool ignoreOrientation) const;
    Vector NormalizedToImage(Vector point, bool useInputSize) const;
    Vector NormalizedToView(Vector point, bool useInputSize, bool ignoreOrientation) const;
    // Every point in place; zero points without a zoom stage.
    void NormalizedToViewAll(std::span<Vector> points, bool useInputSize, bool ignoreOrientation) const;
    double GetZoom() const;
    // 0 asks for fit mode.
    void SetZoom(double zoom);
    // Leaving fit mode keeps the picture (the stage turns the fit into an equal zoom and pan).
    void SetFitMode(bool on);
    bool IsFitMode() const;
    void GetZoomRange(double& minimum, double& maximum) const;
    double GetUnitZoom() const;
    Rect GetViewRect() const;
    void SetViewRect(const Rect& rect);
    void GetPan(double& x, double& y) const;
    void SetPan(double x, double y);
    void GetFitEquivalentPan(double& x, double& y) const;
    double GetScale() const;
    void SetScale(double scale);
    void GetAnchorShift(double& x, double& y) const;
    // `which` 0: the frame offset; 1: the fit pan.
    double GetStageOffsetX(std::int32_t which) const;
    double GetStageOffsetY(std::int32_t which) const;
    double GetAspectScaleX() const;
    double GetAspectScaleY() const;
    double GetRowSpacing() const;
    double GetColumnSpacing() const;
    void SetGeometryValues(double rowSpacing, double columnSpacing, double aspectScaleX, double aspectScaleY);
    void GetScaledImageSize(std::int32_t& width, std::int32_t& height) const;
    void SetAlignment(std::int32_t alignment);
    std::int32_t GetAlignment() const;
    void SetInterpolation(std::int32_t mode, bool supersampling);

    // Window/level: setters apply to the pre-zoom stage, then the post-zoom stage, and
    // invalidate from the first that changed.
    // Kind 9: the pre-zoom stage's preset, which must exist; otherwise the post-zoom stage's.
    WindowLevelPreset GetWindowLevelPreset(std::int32_t kind) const;
    void SetWindowLevelPreset(const WindowLevelPreset& preset, ViewDataProvider* provider);
    ColorMaps::ColorMap GetDisplayColorMap() const;
    // The header and palette that describe the output frame for drawing; with `useFusion` the
    // fusion stage's when it shows a fused image.
    const BITMAPINFO256* GetDisplayBitmapInfo(bool useFusion);
    void SetInverted(bool inverted);
    bool IsInverted() const;
    void SetAirSuppression(bool on);
    void SetSmartInvert(bool on);
    bool IsAirSuppressionOn() const;
    bool IsSmartInvertOn() const;
    void SetAutomaticWindow(bool on, ViewDataProvider* provider);
    bool IsAutomaticWindow() const;
    void ResetAutomaticWindow();
    void SetColorMap(const ColorMaps::ColorMap& map, bool extendedGrey);
    void SetColorMapOnly(const ColorMaps::ColorMap& map);
    // Bits per sample of the display bitmap; 0: those of the frame.
    void SetOutputBits(std::int32_t bits);
    bool TakeAutoWindowChanged(bool reset);
    // Whether a preset setter changed the window of either window/level stage since the last
    // take. Both stages are cleared: a preset reaches both, and one change reports once.
    bool TakeWindowLevelChanged();
    void ReleaseDisplayBitmapInfo();

    // Subtraction.
    const SubtractionMasksGroup* GetSubtractionMasks() const;
    std::uint32_t GetSubtractionSourceFrame(std::int32_t entry) const;
    std::size_t GetMaskIndexOfFrame(std::int32_t frame) const;
    bool IsAnatomicBackgroundOn() const;
    std::int32_t GetSubtractionMinimum() const;
    std::int32_t GetSubtractionMaximum();

    // Other stages.
    // The rotate stage's orientation code; false without the stage.
    [[nodiscard]] bool GetOrientation(std::int32_t& code) const;
    utility::intrusive_ptr<Histogram::ValueCounts::Instance> GetValueCounts();
    WindowLevelPreset GetSubFusionPreset() const;
    void SetSubFusionFirstPair(std::int32_t a, std::int32_t b);
    void SetSubFusionSecondPair(std::int32_t a, std::int32_t b);
    Graph* GetFusedGraph() const;
    void SetFusedGraph(Graph* graph);
    void SetFusionLinkedStage(Processing* stage);
    bool HasFusionLinkedStage() const;
    bool IsFusionAdditive() const;
    void SetFusionAdditive(bool on);
    void SetFusionLevel(std::int32_t level);
    void SetFusionDisplayType(std::int32_t type);

protected:
    ZoomPan* ZoomStage() const;
    WindowLevel* PreWindowLevel() const;
    WindowLevel* PostWindowLevel() const;
    // Applies a setter to the pre-zoom stage, then the post-zoom stage, and invalidates from 9
    // when the pre-zoom stage changed, else from 11 when the post-zoom stage did.
    template <class Setter>
    void ApplyToWindowLevels(Setter setter);
    void DeleteOwnStages();
    // Keeps `stage` in its slot as one of this graph's own and returns it.
    Processing* Own(std::uint32_t id, std::unique_ptr<Processing> stage);
    // Creates the stages ids 3 to 12 the record enables, after the current output, with the
    // hand-overs between subtraction, frame selector, zoom/pan and rotate. Stages already
    // present (adopted from a shared chain) are re-linked instead.
    void BuildFromRecord(const DataProperties& properties);
    // Removes the stage from its slot and the chain and deletes it; the caller re-links.
    void DropStage(std::uint32_t id);
    // Links `stage` after the current output and makes it the output.
    void Chain(Processing* stage);
    // Every graph sharing this one's chain lets go of it (see DetachFromSharedChain); called
    // before any of this graph's stages goes.
    void DetachSharingGraphs();
    // The shared stages are about to go: their slots empty, this graph's own stages no longer
    // read them and the output is empty, so that the graph draws nothing until it is made again.
    void DetachFromSharedChain();

    // The stages this graph made or was given, by stage id; the slots of stages shared with
    // another graph stay empty.
    std::array<std::unique_ptr<Processing>, kStageSlots> m_ownStages;
    // Every stage of the chain by id, own and shared; the shared ones belong to the graph that
    // shares them, which detaches this one before they go.
    std::array<Processing*, kStageSlots> m_stages{};
    Processing* m_output = nullptr;
    // The last node shared with another graph (the magnifier shares a view's chain); null when
    // this graph owns its whole chain.
    Processing* m_sharedFrom = nullptr;
    std::set<Graph*> m_sharingGraphs;
};

}
