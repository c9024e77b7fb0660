#pragma once
// What the views use of the quantitative analyses beyond what the frames use
// (frames/neighbours/QuantitativeAnalysis.h): the current analysis and the analyses linked to one,
// the regions of an analysis as a view draws, picks and drags them, the probe's selection of a
// region, the frame's working area for analyses, and the application's one editor of analysis
// regions. The stand-in answers until analysis/ registers its services: no analysis is current or
// takes a region, no region lies anywhere and the editor holds nothing.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Polygon.h"
#include "platform/base/Types.h"

#include <memory>

class CBaseView;
class CDC;
class CGenericFrameWnd;
class CQuantitativeAnalysis;
class CWorkingAreaWnd;

namespace odm {
class Image;
class Series;
}

namespace views {

class QuantitativeAnalysisServices {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;

    virtual ~QuantitativeAnalysisServices() = default;

    // The region kinds a view adds.
    static constexpr int kFreehandROI = 1;
    static constexpr int kRectangleROI = 2;
    static constexpr int kEllipseROI = 3;
    static constexpr int kProbeSquareROI = 4;
    // The editor's hit code where nothing of its region lies.
    static constexpr int kNothingHit = 9;
    // The hit code of a region's outline.
    static constexpr int kOutlineHit = 1;

    // --- The analyses ---------------------------------------------------------------------------
    // Whether there is an analysis under way.
    virtual bool HasCurrentAnalysis() = 0;
    // The analysis `other` is among the analyses linked to `shown` (both CQuantitativeAnalysis;
    // an analysis counts as linked to itself).
    virtual bool IsLinkedAnalysis(const void* shown, const void* other) = 0;
    // Whether the series takes part in the analysis; with `related` a series related to one of
    // the analysis' series counts too.
    virtual bool IsSeriesOfAnalysis(CQuantitativeAnalysis& analysis, odm::Series& series, bool related) = 0;
    // The frame's working area for analyses, prepared when needed; null when there is none.
    virtual CWorkingAreaWnd* GetAnalysisWorkingArea(CGenericFrameWnd& frame) = 0;

    // --- The regions of an analysis ---------------------------------------------------------------
    // A new region of the kind, its outline in the view transformation's image coordinates (0 to
    // 1 across the image: a freehand path, or two opposite corners), on the image; whether the
    // analysis took it.
    virtual bool AddROI(CQuantitativeAnalysis& analysis, int kind, const zolib::Polygon& outline,
                        const ImagePtr& image) = 0;
    // The outline, closed by repeating its first point, united with (`unite`) or cut out of the
    // region it overlaps on the image; whether that was done.
    virtual bool CombineWithROI(CQuantitativeAnalysis& analysis, const zolib::Polygon& outline, const ImagePtr& image,
                                bool unite) = 0;
    // The regions in the analysis' order: how many; whether one has an outline; whether it
    // applies to the image; the hit code of its outline at a client point of the view.
    virtual int GetROICount(CQuantitativeAnalysis& analysis) = 0;
    virtual bool HasOutline(CQuantitativeAnalysis& analysis, int index) = 0;
    virtual bool AppliesToImage(CQuantitativeAnalysis& analysis, int index, const ImagePtr& image) = 0;
    virtual int HitTestROI(CQuantitativeAnalysis& analysis, int index, CBaseView& view, const ImagePtr& image,
                           POINT point) = 0;
    // The current analysis selects the region inside the probe's square (two image corners); it
    // ends the probe's selection.
    virtual void SelectAnalysisROIInSquare(CBaseView& view, double left, double top, double right, double bottom) = 0;
    virtual void EndAnalysisProbeSelection() = 0;

    // --- The application's region editor (the editing state of Global_C's state::RoiEditor) -----
    // Whether it holds a region (being edited or kept for the next press), and that region's
    // index in its analysis (-1 when none).
    virtual bool IsHoldingROI() = 0;
    virtual int GetEditedROI() = 0;
    // Takes the region of the analysis for editing in the view on the image.
    virtual void BeginEdit(CBaseView& view, const ImagePtr& image, CQuantitativeAnalysis& analysis, int index) = 0;
    // The part of the edited region at a client point of the view (kNothingHit for none); the
    // editor keeps it as its hover state.
    virtual int HitTest(CBaseView& view, POINT point) = 0;
    // Records the press point of a drag; moves the hit part from the press point to the point;
    // puts that move into the analysis.
    virtual void BeginDrag(POINT point) = 0;
    virtual void Drag(CBaseView& view, POINT pressPoint, POINT point) = 0;
    virtual void CommitDrag(CBaseView& view, POINT pressPoint, POINT point, CQuantitativeAnalysis& analysis) = 0;
    // The editor's cursor at a client point of the view; null when it offers none.
    virtual HCURSOR GetCursor(CBaseView& view, POINT point) = 0;
    // Whether the editor has something to draw on the view; it draws it there.
    virtual bool HasRoiEditorContent(CBaseView& view) = 0;
    virtual void DrawRoiEditor(CBaseView& view, CDC& dc) = 0;
    // The editor ends its edit.
    virtual void EndRoiEdit() = 0;
    // The editor takes note of a changed region; the id of the region it edits, as the removal of
    // a region names it (false when it edits none).
    virtual void OnAnalysisRoiChanged(const void* roi) = 0;
    [[nodiscard]] virtual bool GetEditedAnalysisRoiId(UINT_PTR& id) = 0;
    // The editor holds a region: the editor is reset, its value window closed and the region
    // removed from the analyses of the open studies; false when it held none.
    virtual bool RemoveEditedAnalysisRoi() = 0;
};

class QuantitativeAnalysisStandIn : public QuantitativeAnalysisServices {
public:
    // The analyses.
    bool HasCurrentAnalysis() override { return false; }
    bool IsLinkedAnalysis(const void* shown, const void* other) override { return other == shown; }
    bool IsSeriesOfAnalysis(CQuantitativeAnalysis&, odm::Series&, bool) override { return false; }
    CWorkingAreaWnd* GetAnalysisWorkingArea(CGenericFrameWnd&) override { return nullptr; }
    // The regions of an analysis.
    bool AddROI(CQuantitativeAnalysis&, int, const zolib::Polygon&, const ImagePtr&) override { return false; }
    bool CombineWithROI(CQuantitativeAnalysis&, const zolib::Polygon&, const ImagePtr&, bool) override { return false; }
    int GetROICount(CQuantitativeAnalysis&) override { return 0; }
    bool HasOutline(CQuantitativeAnalysis&, int) override { return false; }
    bool AppliesToImage(CQuantitativeAnalysis&, int, const ImagePtr&) override { return false; }
    int HitTestROI(CQuantitativeAnalysis&, int, CBaseView&, const ImagePtr&, POINT) override { return 0; }
    void SelectAnalysisROIInSquare(CBaseView&, double, double, double, double) override {}
    void EndAnalysisProbeSelection() override {}
    // The application's region editor.
    bool IsHoldingROI() override { return false; }
    int GetEditedROI() override { return -1; }
    void BeginEdit(CBaseView&, const ImagePtr&, CQuantitativeAnalysis&, int) override {}
    int HitTest(CBaseView&, POINT) override { return kNothingHit; }
    void BeginDrag(POINT) override {}
    void Drag(CBaseView&, POINT, POINT) override {}
    void CommitDrag(CBaseView&, POINT, POINT, CQuantitativeAnalysis&) override {}
    HCURSOR GetCursor(CBaseView&, POINT) override { return nullptr; }
    bool HasRoiEditorContent(CBaseView&) override { return false; }
    void DrawRoiEditor(CBaseView&, CDC&) override {}
    void EndRoiEdit() override {}
    void OnAnalysisRoiChanged(const void*) override {}
    bool GetEditedAnalysisRoiId(UINT_PTR&) override { return false; }
    bool RemoveEditedAnalysisRoi() override { return false; }
};

// Null returns to the stand-in.
void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services);
QuantitativeAnalysisServices& GetQuantitativeAnalysisServices();
// A test's answers while the override lives.
app::ServiceOverride<QuantitativeAnalysisServices> OverrideQuantitativeAnalysisServices(
    QuantitativeAnalysisServices& services);
}
