#pragma once
// The stage that maps image points to view pixels. In fit mode it only corrects non-square
// pixels and leaves the fitting to the view's renderer; in zoom mode it resamples exactly the
// visible part of the image to view pixels. It answers every coordinate question of the view.
#include "core/events/intrusive_ptr.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Processing.h"
#include "imagedata/ResizeFrame.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace ImageDataLut {
class Lut;
}

namespace ImageData {

class ZoomPan final : public Processing {
public:
    using Vector = DataProperties::Vector;
    using Rect = DataProperties::Rect;

    ZoomPan(Graph* graph, ViewDataProvider& provider);
    ZoomPan(Graph* graph, const DataProperties& properties);
    ~ZoomPan() override;

    FrameData ComputeFrame() override;
    // Drops the cached frame and the resampling history.
    void Release() override;
    // When `pixels` is this stage's last frame and it was made taking samples from an earlier
    // frame: that frame's pixels and what was taken (a stage after this one can do likewise).
    [[nodiscard]] bool GetReuse(const void* pixels, const void*& earlier, ResizeReuse& reuse);
    // The stage follows explicit changes only.
    bool UpdateFromProvider(ViewDataProvider&) override { return false; }
    void SaveState(DataProperties& properties) override;

    // `fitPan` in fit mode, `pan` otherwise.
    Vector GetPan() const;
    // View pixel to corrected image position, the inverse of ImageToView without its half pixel.
    Vector ViewToImage(Vector point, bool useInputSize, bool ignoreOrientation) const;
    Vector ViewToImage(std::int32_t x, std::int32_t y, bool useInputSize, bool ignoreOrientation) const;
    // Corrected image position to view pixel; truncated to whole pixels in fit mode.
    Vector ImageToView(Vector point, bool useInputSize, bool ignoreOrientation) const;
    Vector ImageToNormalized(Vector point, bool useInputSize) const;
    Vector NormalizedToImage(Vector point, bool useInputSize) const;
    Vector ViewToNormalized(Vector point, bool useInputSize, bool ignoreOrientation) const;
    Vector NormalizedToView(Vector point, bool useInputSize, bool ignoreOrientation) const;
    // NormalizedToView of every point, in place, from one reading of the state: a drawer that maps
    // many points in one paint takes the stage's lock once.
    void NormalizedToViewAll(std::span<Vector> points, bool useInputSize, bool ignoreOrientation) const;
    // Input size times the aspect factors, truncated; the output size without input.
    void GetScaledImageSize(std::int32_t& width, std::int32_t& height) const;
    Vector GetAnchorShift() const;
    void GetZoomRange(double& minimum, double& maximum) const;

    // Setters: each returns whether the output changed (the caller then invalidates from here).
    bool SetZoom(double zoom);
    bool SetPan(double x, double y);
    bool SetScale(double scale);
    bool SetFitMode(bool on);
    bool SetAlignment(std::int32_t alignment);
    bool SetViewRect(const Rect& rect);
    bool SetInterpolation(std::int32_t mode, bool supersampling);
    bool SetOrientation(std::int32_t code);
    // Stores spacing and aspect factors as they are, without invalidating.
    void SetGeometryValues(double rowSpacing, double columnSpacing, double aspectX, double aspectY);

    double GetZoom() const;
    bool IsFitMode() const;
    double GetUnitZoom() const;
    Rect GetViewRect() const;
    Vector GetFitEquivalentPan();
    double GetScale() const;
    Vector GetFrameOffset() const;
    Vector GetFitPan() const;
    Vector GetAspectScale() const;
    Vector GetPixelSpacing() const;
    std::int32_t GetAlignment() const;
    std::int32_t GetOrientation() const;
    std::int32_t GetInterpolationMode() const;
    bool GetSupersampling() const;

    // Aspect factors of a pixel spacing: the axis with the larger spacing keeps 1.
    static Vector AspectFactors(double rowSpacing, double columnSpacing);

private:
    // The last resampling: the input it read (held, so that its buffer's address names it), the
    // table it read through, its output and how it was made. A pan keeps it for the next one.
    struct ResampleHistory {
        ~ResampleHistory();
        FrameData input;
        utility::intrusive_ptr<ImageDataLut::Lut> lut;
        FrameData output;
        ResizedFrame frame;   // the output's buffer
        FrameResize resize;
        const void* reusedFrom = nullptr;   // the earlier output the resampling took from
        ResizeReuse reuse;
    };
    std::unique_ptr<ResampleHistory> TakeHistory();

    // A copy of the fields the mappings read, taken under the state lock.
    struct State {
        double scale = 1;
        Vector anchorShift;
        Vector frameOffset;
        Vector fitPan;
        double zoom = 1;
        Vector pan;
        Vector pixelSpacing{1, 1};
        Vector aspectScale{1, 1};
        Rect viewRect;
        std::int32_t interpolationMode = 0;
        bool supersampling = false;
        std::int32_t orientation = 0;
        DataProperties::Size lastInputSize;
        bool fitMode = false;
        double unitZoom = 0.5;
        Vector fitEquivalentPan;
        std::int32_t alignment = kAlignCentred;
        Vector alignFactor{0.5, 0.5};
        std::uint32_t outputWidth = 0;
        std::uint32_t outputHeight = 0;
    };
    // Where the image lies in the view in zoom mode: its origin and displayed size in view
    // pixels.
    struct Placement {
        double originX = 0, originY = 0;
        double displayedWidth = 0, displayedHeight = 0;
        double limitingExtent = 0;   // D: the limiting extent of the view at this zoom
    };

    State Snapshot() const;
    // Width and height of the image the mappings use: the node before window/level, or with
    // `useInputSize` this stage's own input.
    void ImageSize(bool useInputSize, double& width, double& height) const;
    static Placement Place(const State& state, double correctedWidth, double correctedHeight);
    // The corrected size of the fitted frame: the axis of the larger factor enlarged.
    static Vector CorrectedSize(const State& state, double width, double height);
    // The size of the rotate stage's output, or of the first node when there is none.
    void FitSourceSize(double& width, double& height) const;
    // The stage's own input, or the rotate stage's output before linking.
    void UnitZoomFor(State& state) const;
    void ComputeFitEquivalentPan(State& state) const;
    void EnterFitMode(State& state);
    void LeaveFitMode(State& state);
    void RecomputeAnchorShift(State& state, double width, double height) const;
    bool UsesOrientation(bool ignoreOrientation) const;
    // Whether linear resampling of 16-bit data should become cubic: the pre-zoom window/level
    // stage maps a window narrower than 256 stored values.
    bool NarrowPreZoomWindow() const;
    void InitSpacing(State& state, double rowSpacing, double columnSpacing, bool swap);
    // The view position of a normalised point of the stored image under orientation `code`.
    static Vector NormalizedToViewWith(const State& state, std::int32_t code, Vector normalized, double correctedWidth,
                                       double correctedHeight);
    // The corrected extents of the image as stored (swapped back from a quarter turn when
    // `oriented`).
    void StoredExtents(bool useInputSize, bool oriented, double& extentX, double& extentY) const;
    Vector NormalizedToImageWith(Vector point, bool useInputSize, bool oriented) const;
    // The mapped image size times the aspect factors.
    void CorrectedImageSize(const State& state, double& width, double& height) const;

    mutable std::mutex m_stateLock;   // Guards m_state; never held while another node is called.
    // Guards m_history only; its frames are released after it is left.
    std::mutex m_historyLock;
    std::unique_ptr<ResampleHistory> m_history;
    State m_state;
    std::string m_modality;
    // The size the stage was made with, used until it is linked to an input.
    std::uint32_t m_initialWidth = 0;
    std::uint32_t m_initialHeight = 0;
};

// (U, V) of a normalised point (u, v) under orientation code `code`, and its inverse.
DataProperties::Vector OrientNormalized(std::int32_t code, DataProperties::Vector point);
DataProperties::Vector UnorientNormalized(std::int32_t code, DataProperties::Vector point);
}
