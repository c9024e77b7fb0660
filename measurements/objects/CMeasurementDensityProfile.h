#pragma once
// The density profile (type 8, stored as "PROFILE"): a line of two points on one image whose result
// is a curve, the pixel values along the line as modality values (SUV for PET). The curve and its
// minimum, maximum, mean and deviation are shown in small graph windows, one per view on which the
// profile was completed or opened; each window shows the curve sampled on its own view, so that a
// view showing a thick slab gives the slab's values, and a curve computed on one view goes to every
// window whose view shows the same slab mode and thickness. The ends are labelled "S" and "E".
#include "measurements/objects/CMeasurement2DLine.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMeasurementDensityProfileWnd;

class CMeasurementDensityProfile : public CMeasurement2DLine {
public:
    // A sample outside the image.
    static constexpr double kOutsideSample = 1.7976931348623157e308;
    // The statistics of a curve without samples.
    static constexpr double kNoMinimum = 1e10;
    static constexpr double kNoMaximum = -1e10;
    static constexpr double kNoMean = 1e10;
    static constexpr double kNoDeviation = 1e10;
    // The graph window's client size in the view's pixels, and its distance from the line's end
    // in pixels of the interface scale 1.
    static constexpr int kGraphWidth = 200;
    static constexpr int kGraphHeight = 145;
    static constexpr int kGraphOffset = 9;
    // A line whose extent along its major axis exceeds this many times the image's larger side
    // gives no samples: stored points far outside the image are no curve to read.
    static constexpr int kMaximumExtentInImageSides = 4;

    // One graph window and the view whose curve it shows.
    struct GraphWindowEntry {
        // Not owned. The view's window is owned by the view's pane, so it goes with the pane and
        // the view; the profile drops every entry whose window is gone before it touches a view.
        CBaseView* view = nullptr;
        std::unique_ptr<CMeasurementDensityProfileWnd> window;
        std::uint8_t dirty = 0; // the curve is to be computed again for this view
    };

    explicit CMeasurementDensityProfile(utility::intrusive_ptr<Study_C> owner);
    // The base's copy with no graph windows: windows are never copied.
    CMeasurementDensityProfile(const CMeasurementDensityProfile& other);
    // Each window still open is destroyed on the interface thread that owns it.
    ~CMeasurementDensityProfile() override;

    // --- Overrides, in slot order.
    // Both ends at the press point, the end grabbed.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // The second press ends the creation and opens the graph window on that view.
    std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    // Wide while the view's graph window has the focus or the profile is highlighted.
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override;
    // The view's graph windows close (all of them without a view).
    void OnLinkedViewUpdate(CBaseView* view, std::intptr_t argument) override;
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    // A profile has no value to list: the empty text, true.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // Point 0 gives (P0, P1), point 1 (P1, P0); only with one group.
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // From "MeasurementLineStyleDensityProfile".
    std::int32_t GetLineEndType() override;

    // --- Added operation, after the base's last.
    // Samples the line over a frame of stored pixels (null: none, every window gets an empty
    // curve) of format 1 or 8 (8-bit), 2 or 16 (16-bit) or 24 (three bytes, their integer mean),
    // `rowLength` bytes per row, read signed or not; hands the curve and its statistics to the
    // dirty windows of views with the same slab as `view`. False without points or image size.
    virtual bool ComputeProfile(const void* pixels, std::int32_t format, std::int32_t rowLength, bool isSigned,
                                CBaseView* view, std::int32_t flags);

    // --- Graph windows.
    // Opens a window for the view beside the line's end and fills it; a window the view has already
    // is closed first. E_FAIL without both points on the view, for a view without a transformation,
    // for ends that are no place on the view (not finite, or far outside it) and when the window
    // cannot be made.
    HRESULT OpenGraphWindow(CBaseView* view, std::int32_t flags);
    // The view's pixels handed to ComputeProfile; its answer.
    bool ComputeProfileForView(CBaseView* view, std::int32_t argument, std::int32_t flags);
    bool HasProfileForView(CBaseView* view) const;
    CMeasurementDensityProfileWnd* FindGraphWindow(CBaseView* view) const;
    // Whether an entry holds the window (a working copy holds none).
    bool HoldsGraphWindow(const CMeasurementDensityProfileWnd* window) const;
    // The view's windows (all without a view), last first, each destroyed and deleted.
    void CloseGraphWindows(CBaseView* view);
    // The entries of a window that closes itself leave the list; the window is handed back to it
    // (null when no entry held it).
    std::unique_ptr<CMeasurementDensityProfileWnd> RemoveGraphWindow(CMeasurementDensityProfileWnd* window);
    // The view's entries, or all of them, go to the other profile, their windows pointing at it.
    void MoveGraphWindowsOfView(CMeasurementDensityProfile& other, CBaseView* view);
    void MoveAllGraphWindows(CMeasurementDensityProfile& other);
    // Entries of the old view now belong to the new one.
    void ReplaceView(CBaseView* oldView, CBaseView* newView);
    // Repaints the view whose entry holds the window.
    void RedrawViewOfWindow(CMeasurementDensityProfileWnd* window);
    // The view's curve computed again while the profile is shown there and the view's graph window
    // is visible; otherwise its window closes.
    void RefreshView(CBaseView* view, std::int32_t flags);

    const std::vector<GraphWindowEntry>& GetGraphWindows() const { return m_graphWindows; }
    // An entry whose window is gone without its profile's word (its owner pane went, and the view
    // with it) holds a view that may be freed: only a live entry's view may be asked anything.
    static bool IsEntryLive(const GraphWindowEntry& entry);

protected:
    // Every entry is to receive the next computed curve.
    void MarkGraphWindowsDirty();

private:
    // The curve of one computation with its statistics over the samples inside the image.
    struct Curve;
    // The curve goes to every dirty entry whose view shows the computing view's slab.
    void DistributeCurve(Curve& curve, CBaseView* view);
    // Recomputes the view's entry (marked dirty first) from that view.
    bool RecomputeEntryOfView(CBaseView* view, std::int32_t flags);
    // Destroys each window of the removed entries and deletes it.
    static void DestroyEntries(std::vector<GraphWindowEntry>& removed);
    // Entries whose window is gone (with its owner pane) leave the list.
    void DropClosedEntries();

    std::vector<GraphWindowEntry> m_graphWindows;
    // The size of the frame ComputeProfileForView lent, which bounds every read of it whatever
    // size the point group keeps for its image; none (negative) for a caller's own buffer.
    std::int32_t m_lentWidth = -1;
    std::int32_t m_lentHeight = -1;
};
