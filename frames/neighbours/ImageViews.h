#pragma once
// What the frames use of the image views: whether a view is one, and its cine playback, which the
// frame's commands suspend while they change the view. Until views/ registers the subsystem's
// services at start-up, no view is an image view.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <memory>
#include <optional>

class CBaseView;
class CBitmapView;
class CImageView;

namespace odm {
class Image;
}

namespace ImageData {
class WindowLevelPreset;
}

class ImageViewServices {
public:
    virtual ~ImageViewServices() = default;

    // The view as an image view, or null when it is none.
    [[nodiscard]] virtual CImageView* AsImageView(CBaseView& view) = 0;
    // Whether the view's cine state is other than stopped (read under the view lock).
    [[nodiscard]] virtual bool IsCinePlaying(CImageView& view) = 0;
    // The view's cine-running flag, read under the view lock.
    [[nodiscard]] virtual bool IsCineRunning(CImageView& view) = 0;
    // Suspends the view's cine; with `resetTiming` its clock starts again when it resumes.
    virtual void SuspendCine(CImageView& view, bool resetTiming) = 0;
    virtual void ResumeCine(CImageView& view) = 0;

    // --- Linked views -----------------------------------------------------------------------------
    // The image view as a view (every image view is one).
    [[nodiscard]] virtual CBaseView* AsBaseView(CImageView& view) = 0;
    // Suspends cine, sets the stopped state and, when asked, returns the segment to its start.
    virtual void StopCine(CImageView& view, bool returnToStart) = 0;
    // The frame number of the current object the view shows.
    [[nodiscard]] virtual int GetCurrentFrame(CImageView& view) = 0;
    // Moves the view to the frame number; a number outside the object's frame range, or the
    // current one, is ignored.
    virtual void SetCurrentFrame(CImageView& view, int frameNumber) = 0;
    // Copies the cine speed, parameters, timing and flags of `source` to `target` under both
    // views' locks, taken in the order of their addresses.
    virtual void CopyCineState(CImageView& target, CImageView& source) = 0;
    // Lets the cine threads play the view.
    virtual void RegisterWithCineThreads(CImageView& view) = 0;

    // --- The generic commands and notifications ----------------------------------------------------
    // Copies preset `number` of the view's current image (those of its DICOM object and its
    // presentation states); false when the image has no such preset.
    [[nodiscard]] virtual bool GetImageWindowLevelPreset(CImageView& view, std::uint32_t number,
                                                         ImageData::WindowLevelPreset& preset) = 0;
    // Whether the view's current image has the value conversion that SUV presets need.
    [[nodiscard]] virtual bool HasSuvConversion(CImageView& view) = 0;
    // Applies the preset through the view's window/level path, to its scope and its segment, and
    // redraws the view.
    virtual void ApplyWindowLevelPreset(CImageView& view, const ImageData::WindowLevelPreset& preset) = 0;
    // The frame count of the view's current object, read under the view lock.
    [[nodiscard]] virtual int GetCineFrameCount(CImageView& view) = 0;

    // --- Projection parameters ------------------------------------------------------------------
    // The image the view's data source yields, or null.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Image> GetDataSourceImage(CImageView& view) = 0;

    // --- View-tool commands of the main frame: the display shutter of a bitmap view (an image or
    //     section view); any other view has none.
    // Whether the view's shutter kind is 1 (rectangle) or 2 (ellipse).
    [[nodiscard]] virtual bool HasShutter(CBaseView& view) = 0;
    // Removes the view's shutter, ends the high shutter mode when it is current and repaints.
    virtual void DeleteShutter(CBaseView& view) = 0;
    // --- Editing measurements -------------------------------------------------------------------
    // A bitmap view opens the in-place label editor of its active measurement (an editable
    // drop-down list at the label, filled with the label history, showing the current label);
    // other views do nothing.
    virtual void EditMeasurementLabel(CBaseView& view) = 0;
    // --- The zoom manager: the zoom state of bitmap views (image and section views) ----------------
    // Zoom modes: 0 fit to view, 1 true size, 2 right size, 3 one to one, 4 image roaming, 5
    // right-size image roaming. The zoom factor is relative to the fitted size (1 shows the whole
    // image fitted into the view); the display zoom and pan are those of the view's data provider.
    // The view as a bitmap view, or null when it is none.
    [[nodiscard]] virtual CBitmapView* AsBitmapView(CBaseView& view) = 0;
    // Whether the view is the off-screen export view (a CExportedImageView).
    [[nodiscard]] virtual bool IsExportView(CBitmapView& view) = 0;
    [[nodiscard]] virtual bool HasImageGraph(CBitmapView& view) = 0;
    [[nodiscard]] virtual int GetZoomMode(CBitmapView& view) = 0;
    virtual void SetZoomMode(CBitmapView& view, int mode, bool reset) = 0;
    [[nodiscard]] virtual double GetZoomFactor(CBitmapView& view) = 0;
    // Stored and handed to the graph's zoom/pan stage; the view repaints.
    virtual void SetZoomFactor(CBitmapView& view, double factor) = 0;
    virtual void GetDisplayZoomPan(CBitmapView& view, double& zoom, double& panX, double& panY) = 0;
    virtual void SetDisplayZoomPan(CBitmapView& view, double zoom, double panX, double panY) = 0;
    // The zoom and pan held by the zoom/pan stage of the view's graph.
    virtual void GetRoamingZoomPan(CBitmapView& view, double& zoom, double& panX, double& panY) = 0;
    virtual void GetImageOrigin(CBitmapView& view, double& x, double& y) = 0;
    // The image's pixels times its pixel spacing; false without an image or when either spacing
    // is 0 or less.
    [[nodiscard]] virtual bool GetImageSizeInMillimetres(CBitmapView& view, double& width, double& height) = 0;
    // How far the pan moves so that the image keeps its anchor (the centre or the aligned edge)
    // when the zoom goes from `fromZoom` to `toZoom`, for the view's image, client rectangle and
    // alignment.
    virtual void GetReanchoringShift(CBitmapView& view, double fromZoom, double toZoom, double& x, double& y) = 0;
    // Computes the roaming layout (mode 4) or the right-size roaming layout (mode 5); the view
    // reports its counts to the frame's zoom manager and reads the common maxima back.
    virtual void ComputeRoamingLayout(CBitmapView& view, bool rightSize) = 0;
    // The view positions itself anew for roaming.
    virtual void PositionForRoaming(CBitmapView& view) = 0;
    // --- Cine and subtraction commands of the main frame ------------------------------------------
    // Play in that direction unless the view already does: from the stopped state the cine clock
    // and start position are re-based first, a running cine is suspended, then the direction
    // code (2 forward, 0 backward) is set under the view lock and cine starts.
    virtual void PlayCineForward(CImageView& view) = 0;
    virtual void PlayCineBackward(CImageView& view) = 0;
    // Stops a playing cine with the segment returned to its start, else plays forward.
    virtual void ToggleCine(CImageView& view) = 0;
    // 0 looping, 1 sweeping; setting restarts a running cine.
    [[nodiscard]] virtual int GetCineMode(CImageView& view) = 0;
    virtual void SetCineMode(CImageView& view, int mode) = 0;
    // The series' default subtraction mask group when the data of the view's current object has
    // mask groups; none otherwise.
    [[nodiscard]] virtual std::optional<std::int32_t> GetDefaultMaskGroup(CImageView& view) = 0;
    // Switches subtraction of the view (or of its segment) on with the mask group, or off; the
    // view refreshes.
    virtual void SetSubtraction(CImageView& view, bool on, std::int32_t maskGroup, bool anatomicBackground,
                                bool forSegment) = 0;
    // Shows or hides the anatomic background of the subtraction.
    virtual void SetAnatomicBackground(CImageView& view, bool on, bool forSegment) = 0;
    // --- The main frame's ROI and contour commands
    // Ends the bolus-point collection of the structure handler when one is in progress; the
    // view mode becomes 0 and the view repaints.
    virtual void StopBolusPoints(CBaseView& view) = 0;
    // --- The touch panel's cine page
    // The view's cine interval in milliseconds, read under the view lock; -1 when none is set.
    [[nodiscard]] virtual int GetCineInterval(CImageView& view) = 0;
    // Sets the cine interval in milliseconds (0 becomes 1; -1: none).
    virtual void SetCineSpeed(CImageView& view, int interval) = 0;
    // --- The touch panel's window/level and zoom pages
    // The smallest and largest value of the data the view shows.
    virtual void GetValueRange(CImageView& view, std::int32_t& minimum, std::int32_t& maximum) = 0;
    // The view's conversions between the touch controls' values and the window width and centre.
    [[nodiscard]] virtual double ControlToWindowWidth(CImageView& view, double control) = 0;
    [[nodiscard]] virtual double ControlToWindowCentre(CImageView& view, double control) = 0;
    [[nodiscard]] virtual double WindowWidthToControl(CImageView& view, double width) = 0;
    [[nodiscard]] virtual double WindowCentreToControl(CImageView& view, double centre) = 0;
    // The view's pan offset, in the units of its zoom/pan stage; setting it repaints the view.
    virtual void GetPanOffset(CBitmapView& view, double& x, double& y) = 0;
    virtual void SetPanOffset(CBitmapView& view, double x, double y) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class ImageViewStandIn : public ImageViewServices {
public:
    CImageView* AsImageView(CBaseView&) override { return nullptr; }
    bool IsCinePlaying(CImageView&) override { return false; }
    bool IsCineRunning(CImageView&) override { return false; }
    void SuspendCine(CImageView&, bool) override {}
    void ResumeCine(CImageView&) override {}

    CBaseView* AsBaseView(CImageView&) override { return nullptr; }
    void StopCine(CImageView&, bool) override {}
    int GetCurrentFrame(CImageView&) override { return 0; }
    void SetCurrentFrame(CImageView&, int) override {}
    void CopyCineState(CImageView&, CImageView&) override {}
    void RegisterWithCineThreads(CImageView&) override {}

    bool GetImageWindowLevelPreset(CImageView&, std::uint32_t, ImageData::WindowLevelPreset&) override { return false; }
    bool HasSuvConversion(CImageView&) override { return false; }
    void ApplyWindowLevelPreset(CImageView&, const ImageData::WindowLevelPreset&) override {}
    int GetCineFrameCount(CImageView&) override { return 0; }

    // Projection parameters.
    utility::intrusive_ptr<odm::Image> GetDataSourceImage(CImageView&) override;

    // View-tool commands of the main frame.
    bool HasShutter(CBaseView&) override { return false; }
    void DeleteShutter(CBaseView&) override {}
    // Editing measurements.
    void EditMeasurementLabel(CBaseView&) override {}
    // The zoom manager: no bitmap view exists.
    CBitmapView* AsBitmapView(CBaseView&) override { return nullptr; }
    bool IsExportView(CBitmapView&) override { return false; }
    bool HasImageGraph(CBitmapView&) override { return false; }
    int GetZoomMode(CBitmapView&) override { return 0; }
    void SetZoomMode(CBitmapView&, int, bool) override {}
    double GetZoomFactor(CBitmapView&) override { return 1; }
    void SetZoomFactor(CBitmapView&, double) override {}
    void GetDisplayZoomPan(CBitmapView&, double& zoom, double& panX, double& panY) override
    {
        zoom = 1;
        panX = 0;
        panY = 0;
    }
    void SetDisplayZoomPan(CBitmapView&, double, double, double) override {}
    void GetRoamingZoomPan(CBitmapView&, double& zoom, double& panX, double& panY) override
    {
        zoom = 1;
        panX = 0;
        panY = 0;
    }
    void GetImageOrigin(CBitmapView&, double& x, double& y) override
    {
        x = 0;
        y = 0;
    }
    bool GetImageSizeInMillimetres(CBitmapView&, double&, double&) override { return false; }
    void GetReanchoringShift(CBitmapView&, double, double, double& x, double& y) override
    {
        x = 0;
        y = 0;
    }
    void ComputeRoamingLayout(CBitmapView&, bool) override {}
    void PositionForRoaming(CBitmapView&) override {}
    // Cine and subtraction commands of the main frame.
    void PlayCineForward(CImageView&) override {}
    void PlayCineBackward(CImageView&) override {}
    void ToggleCine(CImageView&) override {}
    int GetCineMode(CImageView&) override { return 0; }
    void SetCineMode(CImageView&, int) override {}
    std::optional<std::int32_t> GetDefaultMaskGroup(CImageView&) override { return std::nullopt; }
    void SetSubtraction(CImageView&, bool, std::int32_t, bool, bool) override {}
    void SetAnatomicBackground(CImageView&, bool, bool) override {}
    // The main frame's ROI and contour commands.
    void StopBolusPoints(CBaseView&) override {}
    // The touch panel's cine page.
    int GetCineInterval(CImageView&) override { return -1; }
    void SetCineSpeed(CImageView&, int) override {}
    // The touch panel's window/level and zoom pages.
    void GetValueRange(CImageView&, std::int32_t& minimum, std::int32_t& maximum) override
    {
        minimum = 0;
        maximum = 0;
    }
    double ControlToWindowWidth(CImageView&, double control) override { return control; }
    double ControlToWindowCentre(CImageView&, double control) override { return control; }
    double WindowWidthToControl(CImageView&, double width) override { return width; }
    double WindowCentreToControl(CImageView&, double centre) override { return centre; }
    void GetPanOffset(CBitmapView&, double& x, double& y) override
    {
        x = 0;
        y = 0;
    }
    void SetPanOffset(CBitmapView&, double, double) override {}
};

// Null returns to the stand-in.
void SetImageViewServices(std::unique_ptr<ImageViewServices> services);
[[nodiscard]] ImageViewServices& GetImageViewServices();

namespace frames {

// Resumes the cine of the view it keeps when it goes; an empty holder does nothing.
class ResumeCineOnExit {
public:
    ResumeCineOnExit() = default;
    explicit ResumeCineOnExit(CImageView* view) : m_view(view) {}
    ResumeCineOnExit(ResumeCineOnExit&& other) noexcept : m_view(other.m_view) { other.m_view = nullptr; }
    ResumeCineOnExit& operator=(ResumeCineOnExit&& other) noexcept;
    ResumeCineOnExit(const ResumeCineOnExit&) = delete;
    ResumeCineOnExit& operator=(const ResumeCineOnExit&) = delete;
    ~ResumeCineOnExit() { Resume(); }

    [[nodiscard]] CImageView* GetView() const { return m_view; }
    // Resumes now; the holder is empty afterwards.
    void Resume();

private:
    CImageView* m_view = nullptr;
};

}
