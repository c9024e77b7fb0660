#pragma once
// What the image views use of the quantitative analyses beyond what the frames use
// (frames/neighbours/QuantitativeAnalysis.h): the regions of an analysis as a view draws, picks and
// drags them, and the application's one editor of analysis regions. The analyses' folder registers
// its answers at start-up; until then no analysis takes a region, no region lies anywhere and the
// editor holds nothing.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Polygon.h"
#include "platform/base/Types.h"

#include <memory>

class CBaseView;
class CGenericFrameWnd;
class CQuantitativeAnalysis;
class CWorkingAreaWnd;

namespace odm {
class Image;
class Series;
}

namespace views {

class AnalysisROIServices {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;

    virtual ~AnalysisROIServices() = default;

    // The region kinds a view adds.
    static constexpr int kFreehandROI = 1;
    static constexpr int kRectangleROI = 2;
    static constexpr int kEllipseROI = 3;
    static constexpr int kProbeSquareROI = 4;
    // The editor's hit code where nothing of its region lies.
    static constexpr int kNothingHit = 9;
    // The hit code of a region's outline.
    static constexpr int kOutlineHit = 1;

    // --- The analysis and its regions
    // Whether the series takes part in the analysis; with `related` a series related to one of
    // the analysis' series counts too.
    [[nodiscard]] virtual bool IsSeriesOfAnalysis(CQuantitativeAnalysis& /*analysis*/, odm::Series& /*series*/,
                                                  bool /*related*/)
    {
        return false;
    }
    // A new region of the kind, its outline in the view transformation's image coordinates (0 to
    // 1 across the image: a freehand path, or two opposite corners), on the image; whether the
    // analysis took it.
    virtual bool AddROI(CQuantitativeAnalysis& /*analysis*/, int /*kind*/, const zolib::Polygon& /*outline*/,
                        const ImagePtr& /*image*/)
    {
        return false;
    }
    // The outline, closed by repeating its first point, united with (`unite`) or cut out of the
    // region it overlaps on the image; whether that was done.
    virtual bool CombineWithROI(CQuantitativeAnalysis& /*analysis*/, const zolib::Polygon& /*outline*/,
                                const ImagePtr& /*image*/, bool /*unite*/)
    {
        return false;
    }
    // The regions in the analysis' order: how many; whether one has an outline; whether it
    // applies to the image; the hit code of its outline at a client point of the view.
    [[nodiscard]] virtual int GetROICount(CQuantitativeAnalysis& /*analysis*/) { return 0; }
    [[nodiscard]] virtual bool HasOutline(CQuantitativeAnalysis& /*analysis*/, int /*index*/) { return false; }
    [[nodiscard]] virtual bool AppliesToImage(CQuantitativeAnalysis& /*analysis*/, int /*index*/,
                                              const ImagePtr& /*image*/)
    {
        return false;
    }
    [[nodiscard]] virtual int HitTestROI(CQuantitativeAnalysis& /*analysis*/, int /*index*/, CBaseView& /*view*/,
                                         const ImagePtr& /*image*/, POINT /*point*/)
    {
        return 0;
    }

    // --- The application's region editor (whether it edits and dropping its region: Global_C's
    // state::RoiEditor)
    // Whether it holds a region (being edited or kept for the next press), and that region's
    // index in its analysis (-1 when none).
    [[nodiscard]] virtual bool IsHoldingROI() { return false; }
    [[nodiscard]] virtual int GetEditedROI() { return -1; }
    // Takes the region of the analysis for editing in the view on the image.
    virtual void BeginEdit(CBaseView& /*view*/, const ImagePtr& /*image*/, CQuantitativeAnalysis& /*analysis*/,
                           int /*index*/)
    {
    }
    // The part of the edited region at a client point of the view (kNothingHit for none); the
    // editor keeps it as its hover state.
    [[nodiscard]] virtual int HitTest(CBaseView& /*view*/, POINT /*point*/) { return kNothingHit; }
    // Records the press point of a drag; moves the hit part from the press point to the point;
    // puts that move into the analysis.
    virtual void BeginDrag(POINT /*point*/) {}
    virtual void Drag(CBaseView& /*view*/, POINT /*pressPoint*/, POINT /*point*/) {}
    virtual void CommitDrag(CBaseView& /*view*/, POINT /*pressPoint*/, POINT /*point*/,
                            CQuantitativeAnalysis& /*analysis*/)
    {
    }
    // The editor's cursor at a client point of the view; null when it offers none.
    [[nodiscard]] virtual HCURSOR GetCursor(CBaseView& /*view*/, POINT /*point*/) { return nullptr; }

    // --- The frame
    // The frame's working area for analyses, prepared when needed; null when there is none.
    [[nodiscard]] virtual CWorkingAreaWnd* GetAnalysisWorkingArea(CGenericFrameWnd& /*frame*/) { return nullptr; }
};

// Null returns to the answers of "none".
void SetAnalysisROIServices(std::unique_ptr<AnalysisROIServices> services);
[[nodiscard]] AnalysisROIServices& GetAnalysisROIServices();

}
