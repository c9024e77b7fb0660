/*
 * Answers the frames' view questions from public fields and turns their commands into things a
 * test can compare afterwards. Getters mostly hand back a field as it stands. Commands follow one
 * of two patterns: some write the field their getter reads, so a later question sees the change,
 * while others leave only a trace in a list or counter and change no answer. Text traces go
 * through `Record`, which can also feed a list shared with other fakes, so the order across
 * several fakes can be checked. `FakeOf` leads back from the role the frames pass around to the
 * fields behind it.
 */
#pragma once
// The view of the frames' tests: it answers every question of the frames' view role from fields
// the test sets, and records what it was asked (in `calls`, one entry per call, and in the
// counters and lists below). It is a view of series objects (its own view context) unless the
// test says otherwise. A test that needs an answer the fields cannot give derives from it.
#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/Study_C.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace framestest {

// The plain pointer fields are borrowed: nothing here deletes them, so the test keeps the frame,
// pane, segment, window, host, context, provider and shared list alive while the view may answer
// with them. The series, image and study fields are counted pointers and hold their own reference.
class FakeView : public IFrameView, public CViewContext {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;

    // A view made this way has an empty `name` and, until fields are set, shows no series, is not
    // a 3D view and acts as its own view context.
    FakeView() = default;
    explicit FakeView(std::string viewName) : name(std::move(viewName)) {}

    // The test's name of the view, as the calls other fakes record name it.
    std::string name;

    // --- Where the view sits
    CGenericFrameWnd* frame = nullptr;
    IFramePane* framePane = nullptr;
    IFrameSegment* frameSegment = nullptr;
    CWnd* window = nullptr; // none: the view has no window
    IFrameView* host = nullptr;
    bool childPane = false;

    // --- What the view is and shows
    std::uint32_t kind = 0;
    // Read only while `context` is null; a context set there wins whatever this flag says.
    bool seriesView = true;          // a view of series objects: its own view context
    CViewContext* context = nullptr; // another view context to answer with
    bool rendering = false;          // a 3D view
    bool fusion = false;
    bool mammography = false;
    ImageData::ViewDataProvider* provider = nullptr;
    // `IsPinned` is worked out from this, so the two answers cannot disagree. `PinView` only
    // records the request; a test that wants the view pinned afterwards sets the state itself.
    PinState pinState = PinState::NotPinned;
    SeriesPtr series; // empty: the view shows nothing, unless `empty` says otherwise
    ImagePtr image;   // of `series`
    std::optional<bool> empty;
    int imageNumber = 0;
    odm::SeriesSubset selection;     // its image selection
    odm::SeriesSubset baseSelection; // the selection its derived image was made from
    int loadStatus = 0;
    bool contentUnavailable = false;
    std::uint64_t loaded = 0;
    std::uint64_t toLoad = 0;
    StudyPtr analysisStudy;
    StudyPtr waveformStudy;
    // Indexed directly by the layer passed to `GetFusedSeries`, so the layer must be 0 or 1.
    SeriesPtr fused[2];
    bool fusionFlag = true;
    ImagePtr cprReference;
    std::optional<zolib::Plane> plane;
    bool imagePlane = false;
    std::optional<zolib::Point2> viewPoint; // what ToViewCoordinates answers

    // --- Display
    COLORREF background = 0;
    int iconSize = 32;
    bool copies = false; // whether a copy to the clipboard succeeds
    int viewMode = 0;
    std::set<int> actions; // the mouse tools the view offers
    int cursorKind = 0;
    // Only the value `EndMeasuringMode` returns; that the call came at all is seen in
    // `measuringEnded`.
    bool measuringModeEnds = false;
    double zoom = 0;
    int zoomMode = 0;
    ImageData::ViewSettings settings;
    bool inverted = false;
    // The current preset as the test set it. Applying a preset adds to `applied` and leaves this
    // field alone, so `GetCurrentWindowLevel` goes on giving the old one.
    ImageData::WindowLevelPreset windowLevel;
    bool resolvesPresets = false;
    bool fusedWindowLevel = false;
    bool valueConversion = false;
    bool subtraction = false;
    bool anatomicBackground = false;
    std::uint32_t processingFlags = 0;
    std::int32_t strength = 0;
    std::vector<std::int32_t> colourMaps;
    bool slab = false;
    std::size_t cutLineSources = 0;
    bool autoCutLines = false;
    bool imageAllowsCutLines = false;
    std::uint32_t alignment = 0;
    bool shutter = false;
    std::set<int> cprMeasurementTypes;

    // --- What the view was asked
    std::vector<std::string> calls;
    // When set, every call recorded in `calls` goes there too (a test's record of several fakes).
    std::vector<std::string>* sharedCalls = nullptr;
    // Selections and invalidations are counted here and also entered in `calls`. Redraws, full
    // renders, cursor refreshes and cut-line toggles are only counted, so a comparison of `calls`
    // does not see them.
    int invalidations = 0;
    int redraws = 0;
    int fullRenders = 0;
    int selections = 0;
    int cursorRefreshes = 0;
    int cutLineToggles = 0;
    bool measuringEnded = false;
    std::vector<std::string> virtualSlices;                 // the shown image's or placeholder's SOP UID, then the item
    std::vector<ImageData::WindowLevelPreset> applied;      // through the window/level path
    std::vector<ImageData::WindowLevelPreset> appliedFused; // to the fused layer
    std::vector<int> changeMasksAsked;                      // which mask of each GetPendingChangeMask
    struct ModeTaken {
        int mode;
        bool reset;
    };
    std::vector<ModeTaken> modesTaken;

    // --- The frames' view role
    CWnd* GetWnd() const override { return window; }
    CGenericFrameWnd* GetFrame() override { return frame; }
    IFramePane* GetFramePane() override { return framePane; }
    IFrameSegment* GetFrameSegment() override { return frameSegment; }
    IFrameView* GetFrameHostView() override { return host; }
    bool HasChildPane() override { return childPane; }
    void Select() override
    {
        ++selections;
        Record("select");
    }

    std::uint32_t GetViewType() override { return kind; }
    // The result is this object's own address under another type, not a real `C3DView`, so it must
    // never be used as one. It is different for each live view, which lets `FakeThreeDViews` use
    // it as the key of its records; the same view must therefore not be destroyed and replaced
    // while its record matters.
    C3DView* As3DView() override { return rendering ? reinterpret_cast<C3DView*>(this) : nullptr; }
    CViewContext* GetViewContext() override
    {
        // The explicit context is tried first, so a test can redirect a view without clearing
        // `seriesView`. With no context and `seriesView` false the answer is null.
        if (context != nullptr)
            return context;
        return seriesView ? this : nullptr;
    }
    bool IsFusionView() override { return fusion; }
    bool IsMammographyView() override { return mammography; }
    ImageData::ViewDataProvider* GetDataProvider() override { return provider; }

    bool IsPinned() const override { return pinState != PinState::NotPinned; }
    PinState GetPinState() const override { return pinState; }
    void PinView(int pinKind, bool pin) override
    {
        Record(std::string(pin ? "pin " : "unpin ") + std::to_string(pinKind));
    }

    // An explicit `empty` overrides what `series` suggests. With a series set and `empty` unset
    // the answer is false; with `empty` set to true it is true although the series is there.
    bool IsEmpty() override { return empty.value_or(!series); }
    SeriesPtr GetCurrentSeriesBase() override { return series; }
    int GetImageNumber() override { return imageNumber; }
    odm::SeriesSubset GetViewImageSelection(bool base) override { return base ? baseSelection : selection; }
    void ShowVirtualSlice(const ImagePtr& shown, const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder,
                          int item) override
    {
        // A shown image is entered as the fixed word "image", not by its UID, and takes precedence
        // over a placeholder. Only a placeholder contributes its SOP instance UID; with neither,
        // item 3 gives "- 3".
        const std::string uid = shown ? std::string("image") : placeholder ? placeholder->GetSopInstanceUid() : "-";
        virtualSlices.push_back(uid + " " + std::to_string(item));
    }
    int GetLoadStatus() override { return loadStatus; }
    bool IsContentUnavailable() override { return contentUnavailable; }
    void GetLoadProgress(std::uint64_t& done, std::uint64_t& total) override
    {
        // Added to what the caller passed in, not assigned, so one pair of totals can run over
        // several views. With 3 of 10 loaded here, totals of 5 and 20 become 8 and 30. The caller
        // must start them at a known value.
        done += loaded;
        total += toLoad;
    }
    StudyPtr GetAnalysisViewStudy() override { return analysisStudy; }
    StudyPtr GetWaveformViewStudy() override { return waveformStudy; }
    SeriesPtr GetFusedSeries(int layer) override { return fused[layer]; }
    bool IsFusionFlagSet() override { return fusionFlag; }
    ImagePtr GetCprReferenceImage() override { return cprReference; }

    void RedrawView() override { ++redraws; }
    void Invalidate(BOOL erase) override
    {
        ++invalidations;
        // Compared with FALSE because BOOL is an integer: each nonzero value counts as erasing.
        Record(erase != FALSE ? "invalidate, erasing" : "invalidate");
    }
    void MarkForFullRender() override { ++fullRenders; }
    void RefreshDisplay(bool full) override { Record(full ? "refresh display, full" : "refresh display"); }
    void SetPrintMode(int mode) override { Record("print mode " + std::to_string(mode)); }
    COLORREF GetBackgroundColor() override { return background; }
    int GetIconSize() override { return iconSize; }
    bool CopyViewToClipboard() override
    {
        Record("copy to the clipboard");
        return copies;
    }

    int GetViewMode() override { return viewMode; }
    // As a view takes a mode: its frame's last mode is cleared with `reset`, then the frame takes
    // the mode.
    void SetViewMode(int mode, bool reset) override
    {
        // Noted before the frame is looked at, so a view without a frame still shows which modes
        // it was given. `viewMode` is not touched, and `GetViewMode` keeps its earlier answer.
        modesTaken.push_back({mode, reset});
        if (frame == nullptr)
            return;
        // The clearing has to come before the new mode is handed over; the other way round, the
        // frame's last mode would be wiped after the frame had already taken the new one.
        if (reset)
            frame->SetLastViewMode(0);
        frame->SetFrameViewMode(mode);
    }
    bool IsActionAvailable(int code) override { return actions.count(code) != 0; }
    int GetCursorActionCode() override { return cursorKind; }
    void RefreshCursor() override { ++cursorRefreshes; }
    void OnModalStateBegins() override { Record("modal state begins"); }
    bool EndMeasuringMode() override
    {
        measuringEnded = true;
        Record("leave measuring mode");
        return measuringModeEnds;
    }
    bool DrawMagnifiedImage(HDC, CMagnifierInfo*) override { return false; }

    double GetZoom() override { return zoom; }
    void SetZoom(double factor) override { zoom = factor; }
    int GetZoomMode() const override { return zoomMode; }
    void ApplyViewSettings(const ImageData::ViewSettings* given, bool resetUnset) override
    {
        // Null leaves the stored settings as they were, and the call is recorded all the same.
        // `resetUnset` changes only the wording of the entry; no setting is reset by it.
        if (given != nullptr)
            settings = *given;
        Record(resetUnset ? "apply view settings, resetting" : "apply view settings");
    }
    void CopyViewSettingsTo(ImageData::ViewSettings& copy) override { copy = settings; }
    bool ApplyDisplaySettingsToImage(std::uint32_t groups) override
    {
        // Reports false whatever groups are asked for, so a caller sees that nothing was applied;
        // the entry in `calls` shows the request.
        Record("apply to image " + std::to_string(groups));
        return false;
    }
    void ClearImageChanges(std::uint32_t groups) override { Record("clear image changes " + std::to_string(groups)); }
    void ClearAllChanges(std::uint32_t groups) override { Record("clear all changes " + std::to_string(groups)); }
    WPARAM GetPendingChangeMask(int which) override
    {
        changeMasksAsked.push_back(which);
        return 0;
    }
    void ResetViewInScope(bool toScope) override { Record(toScope ? "reset view in scope" : "reset view"); }

    bool IsInverted() override { return inverted; }
    void SetInvert(bool invert, bool toScope) override
    {
        inverted = invert;
        Record(std::string(invert ? "invert" : "no inversion") + (toScope ? " in scope" : ""));
    }
    const ImageData::WindowLevelPreset& GetCurrentWindowLevel() const override { return windowLevel; }
    void ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& preset, bool, bool) override
    {
        applied.push_back(preset);
    }
    // The preset passed in is left unchanged even when the answer is true.
    bool ResolvePresetPlaceholder(ImageData::WindowLevelPreset&, bool) override { return resolvesPresets; }
    void ResetWindowLevel() override { Record("reset window/level"); }
    bool IsFusedWindowLevelOn() override { return fusedWindowLevel; }
    void ApplyFusedWindowLevelPreset(const ImageData::WindowLevelPreset& preset) override
    {
        appliedFused.push_back(preset);
    }
    std::wstring FormatPixelValue(double, bool, int, bool, bool) override { return {}; }
    bool HasValueConversion() override { return valueConversion; }

    bool IsSubtractionOn() override { return subtraction; }
    bool ShowsAnatomicBackground() override { return anatomicBackground; }
    void GetProcessingFlags(std::uint32_t& flags, std::int32_t& filterStrength) override
    {
        flags = processingFlags;
        filterStrength = strength;
    }
    void SetProcessingFlags(std::uint32_t flags, std::int32_t filterStrength, bool toScope) override
    {
        // Flags 5 with strength 2 in scope give "processing 5 2 in scope". The fields behind
        // `GetProcessingFlags` keep their values.
        Record("processing " + std::to_string(flags) + " " + std::to_string(filterStrength) +
               (toScope ? " in scope" : ""));
    }
    void ChangeOrientation(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope) override
    {
        Record("orientation " + std::to_string(static_cast<int>(operation)) + (toScope ? " in scope" : ""));
    }
    void ResetImageProcessing() override { Record("reset processing"); }
    std::vector<std::int32_t> GetColourMapNumbers() override { return colourMaps; }
    bool IsSlabAvailable() override { return slab; }

    void ClearCutLineSources() override
    {
        cutLineSources = 0;
        Record("clear cut-line sources");
    }
    std::size_t GetCutLineSourceCount() const override { return cutLineSources; }
    bool GetAutoCutLines() const override { return autoCutLines; }
    void SetAutoCutLines(bool on) override
    {
        autoCutLines = on;
        Record(on ? "auto cut lines on" : "auto cut lines off");
    }
    void ToggleCutLines() override { ++cutLineToggles; }
    bool CurrentImageAllowsCutLines() override { return imageAllowsCutLines; }
    std::uint32_t GetAlignmentCode() const override { return alignment; }
    void SetOrientationBits(std::uint32_t bits, bool toSegment) override
    {
        // Stored as given, so `GetAlignmentCode` returns these very bits next; `toSegment` shows
        // only in the entry.
        alignment = bits;
        Record("alignment " + std::to_string(bits) + (toSegment ? " to the segment" : ""));
    }
    void InsertMenuItems(HMENU, UINT position) override { Record("menu items at " + std::to_string(position)); }
    void BuildCutLineMenuItems(HMENU) override { Record("cut-line menu items"); }

    void ShowMeasurements(bool on) override { Record(on ? "show measurements" : "hide measurements"); }
    bool CprSupportsMeasurementType(int type) override { return cprMeasurementTypes.count(type) != 0; }
    void EditMeasurementLabel() override { Record("edit measurement label"); }
    bool HasShutter() override { return shutter; }
    void DeleteShutter() override
    {
        // Cleared so that `HasShutter` answers false from here on; a second call is still
        // recorded.
        shutter = false;
        Record("delete shutter");
    }
    void StopBolusPoints() override { Record("stop bolus points"); }

    std::optional<zolib::Plane> GetTransformationPlane() override { return plane; }
    bool ShowsImagePlane() override { return imagePlane; }
    std::optional<zolib::Point2> ToViewCoordinates(const zolib::Point3&) override { return viewPoint; }

    // --- The view context
    ImagePtr GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return series; }

protected:
    // Takes the text by value so that it can be kept without a further copy.
    void Record(std::string call)
    {
        // The shared list gets its copy first, because the move below leaves `call` without a
        // dependable text. Both lists then hold the same words, with no view name added.
        if (sharedCalls != nullptr)
            sharedCalls->push_back(call);
        calls.push_back(std::move(call));
    }
};

// The fake behind a view the frames pass on (every view of these tests is one).
inline FakeView& FakeOf(IFrameView& view)
{
    // The cast is unchecked: it is valid only when the object really is a `FakeView` or derives
    // from one.
    return static_cast<FakeView&>(view);
}

inline FakeView* FakeOf(IFrameView* view)
{
    // A null view comes back as null, so callers can test the result instead of checking
    // beforehand.
    return static_cast<FakeView*>(view);
}

}
