#pragma once
// The views' answers to what the frames ask of a view (the view base and the image views). The
// answers come from the view objects themselves; what needs a later folder keeps the stand-in's
// neutral answer. Installed once at start-up by the views' registration.
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"

namespace views {

class FrameViewBaseServices : public ViewBaseStandIn {
public:
    // --- Image selections
    std::shared_ptr<CImageSelection> BuildImageSelection(
        int mode, const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    bool CanShowSelectionInViewMode(int mode, const CImageSelection& selection) override;
    odm::SeriesSubset GetViewImageSelection(CBaseView& view, bool base) override;
    odm::SeriesSubset BuildKeySelection(int viewType, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                        const std::vector<std::int32_t>& key) override;
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override;
    bool IsSameSelection(const CImageSelection& first, const CImageSelection& second) override;
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, CBaseView* view) override;

    // --- The view objects' own answers
    void RedrawView(CBaseView& view) override;
    CWnd* GetWindowOf(CBaseView& view) override;
    CGenericFrameWnd* GetFrameOf(CBaseView& view) override;
    IFramePane* GetPane(CBaseView& view) override;
    IFrameSegment* GetSegment(CBaseView& view) override;
    CViewContext* GetViewContext(CBaseView& view) override;
    bool IsPinned(CBaseView& view) override;
    int GetPinState(CBaseView& view) override;
    bool IsEmpty(CBaseView& view) override;
    void Invalidate(CBaseView& view, bool erase) override;
    std::uint32_t GetViewKind(CBaseView& view) override;
    void ActivateView(CBaseView& view) override;
    bool IsInverted(CBaseView& view) override;
    void SetInversion(CBaseView& view, bool inverted) override;
    bool IsSubtractionOn(CBaseView& view) override;
    bool ShowsAnatomicBackground(CBaseView& view) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CBaseView& view) override;
    int GetViewMode(CBaseView& view) override;
    // A patient point as a normalised point of the image the view shows, through its plane;
    // none without a valid plane.
    std::optional<zolib::Point2> ToViewCoordinates(CBaseView& view, const zolib::Point3& point) override;
    // The frame's copy command.
    bool CopyToClipboard(CBaseView& view) override;
    std::wstring FormatPixelValue(CBaseView& view, double value, bool asWidth) override;
    bool CanShowSlab(CBaseView& view) override;
    void ClearCutLineSources(CBaseView& view) override;
    // The frame's command handlers choose a tool for the view.
    void SetViewMode(CBaseView& view, int mode, bool reset) override;
    // The tool buttons are enabled for the tools the view offers.
    bool CanUseViewMode(CBaseView& view, int mode) override;
    void ShowVirtualSlice(CBaseView& view, const utility::intrusive_ptr<odm::Image>& image,
                          const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int item) override;
    void SetAutoCutLines(CBaseView& view, bool on) override;
    bool GetAutoCutLines(CBaseView& view) override;
    bool HasCutLineSources(CBaseView& view) override;
    void ApplyViewSettings(CBaseView& view, const ImageData::ViewSettings& settings) override;
    void GetViewSettings(CBaseView& view, ImageData::ViewSettings& settings) override;
    CBaseView* GetViewOfWindow(HWND window) override;
    double GetZoomFactor(CBaseView& view) override;
    void ShowMeasurements(CBaseView& view, bool show) override;
    std::uint32_t GetAlignment(CBaseView& view) override;
    void SetAlignment(CBaseView& view, std::uint32_t bits, bool segment) override;
    void GetLoadProgress(CBaseView& view, std::uint64_t& done, std::uint64_t& total) override;
    COLORREF GetBackgroundColour(CBaseView& view) override;
    void RefreshCursor(CBaseView& view) override;
    ImageData::ViewDataProvider* GetDataProvider(CBaseView& view) override;
    bool GetWindowLevelPreset(CBaseView& view, ImageData::WindowLevelPreset& preset) override;
    // The function-key presets that name a DICOM preset of the shown image ("%PRESET<n>").
    bool ResolveWindowLevelPreset(CBaseView& view, ImageData::WindowLevelPreset& preset, bool fused) override;
    void ResetWindowLevel(CBaseView& view) override;
    // The thread's view hooks, the view under a screen point and the cursor under the mouse, as
    // the views' input routing answers them.
    void InstallViewMouseHooks(bool install) override;
    CBaseView* FindViewAtScreenPoint(POINT point) override;
    BOOL RefreshCursorOfViewUnderMouse() override;
    // The magnifier: the view's own magnified picture into the magnifier's DC, and its cursor's
    // action code.
    bool DrawMagnifiedImage(CBaseView& view, HDC dc, CMagnifierInfo* info) override;
    int GetCursorKind(CBaseView& view) override;
    // After a display change the DirectDraw back-ends enumerate their displays again.
    void RefreshDisplayDevices() override;

    // --- Window/level
    // A bitmap view's preset, absolute, to its scope when the caller asks; other views take none.
    void ApplyWindowLevelPreset(CBaseView& view, const ImageData::WindowLevelPreset& preset, bool toScope) override;
};

class FrameImageViewServices : public ImageViewStandIn {
public:
    // --- Cine playback
    void StopCine(CImageView& view, bool returnToStart) override;
    void CopyCineState(CImageView& target, CImageView& source) override;
    void RegisterWithCineThreads(CImageView& view) override;
    void PlayCineForward(CImageView& view) override;
    void PlayCineBackward(CImageView& view) override;
    void ToggleCine(CImageView& view) override;
    int GetCineMode(CImageView& view) override;
    void SetCineMode(CImageView& view, int mode) override;
    int GetCineInterval(CImageView& view) override;
    void SetCineSpeed(CImageView& view, int interval) override;

    // --- Zoom and pan
    // The zoom and pan of the view's zoom/pan stage (in native-size display the zoom and pan
    // that show the same picture); 1 and (0, 0) without a graph.
    void GetRoamingZoomPan(CBitmapView& view, double& zoom, double& panX, double& panY) override;
    bool GetImageSizeInMillimetres(CBitmapView& view, double& width, double& height) override;
    void GetReanchoringShift(CBitmapView& view, double fromZoom, double toZoom, double& x, double& y) override;

    // --- Window/level
    // The view's preset, absolute, to its scope and segment.
    void ApplyWindowLevelPreset(CImageView& view, const ImageData::WindowLevelPreset& preset) override;

    // --- The image view's own answers
    CImageView* AsImageView(CBaseView& view) override;
    bool IsCinePlaying(CImageView& view) override;
    bool IsCineRunning(CImageView& view) override;
    void SuspendCine(CImageView& view, bool resetTiming) override;
    void ResumeCine(CImageView& view) override;
    CBaseView* AsBaseView(CImageView& view) override;
    int GetCurrentFrame(CImageView& view) override;
    void SetCurrentFrame(CImageView& view, int frameNumber) override;
    int GetCineFrameCount(CImageView& view) override;
    utility::intrusive_ptr<odm::Image> GetDataSourceImage(CImageView& view) override;
    void GetValueRange(CImageView& view, std::int32_t& minimum, std::int32_t& maximum) override;
    CBitmapView* AsBitmapView(CBaseView& view) override;
    bool IsExportView(CBitmapView& view) override;
    bool HasImageGraph(CBitmapView& view) override;
    int GetZoomMode(CBitmapView& view) override;
    void SetZoomMode(CBitmapView& view, int mode, bool reset) override;
    double GetZoomFactor(CBitmapView& view) override;
    void SetZoomFactor(CBitmapView& view, double factor) override;
    void GetDisplayZoomPan(CBitmapView& view, double& zoom, double& panX, double& panY) override;
    void SetDisplayZoomPan(CBitmapView& view, double zoom, double panX, double panY) override;
    void GetPanOffset(CBitmapView& view, double& x, double& y) override;
    void SetPanOffset(CBitmapView& view, double x, double y) override;
};

// Installs both sets of answers.
void RegisterFrameViewServices();

}
