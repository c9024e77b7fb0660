#pragma once
// The segment of one pinned view: the view left its pane's segment but keeps its cell, and this
// segment (a copy of the pane's segment when the view was pinned) holds exactly that view in a
// one-by-one grid, with its own image set, selection and slab. The view may be of any class
// (image, section, curved reformation, 3D, reprojection, fusion, analysis or waveform view);
// most operations first ask which class it is and then keep the 2D behaviour, talk to the view
// directly, or do nothing.
#include "core/geometry/Plane.h"
#include "workspace/segments/CSegmentWithImageSet.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/MeasurementCellState.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class CSegment_Pinned : public CSegmentWithImageSet {
public:
    // A measurement state follows a measurement across section planes whose four values differ
    // by no more than this.
    static constexpr double kPlaneMeasurementTolerance = 0.05;

    // The plane of a section and the measurement a state belongs to.
    struct PlaneMeasurementKey {
        zolib::Plane plane;
        const void* measurement = nullptr;
        // Same measurement, and each plane value within the tolerance of the other's.
        bool Matches(const PlaneMeasurementKey& other) const;
    };
    struct PlaneMeasurementState {
        PlaneMeasurementKey key;
        MeasurementCellState state;
    };

    CSegment_Pinned();
    ~CSegment_Pinned() override;

    // ------------------------------------------------------------------ identity, views and panes
    std::int32_t GetSegmentType() const override;
    ISegmentView* CreateView(ISegmentPane& pane, std::int32_t cell) override;
    void AdoptView(ISegmentView* view) override;
    void OnViewPinnedAway(ISegmentView* view) override;
    void SetPanes(const std::vector<ISegmentPane*>& panes) override;
    void RemovePane(ISegmentPane* pane, bool releaseWhenEmpty) override;
    void ClearIfNoViews() override;
    void RebuildViewMap(bool restorePosition) override;
    bool ReplaceView(ISegmentView* oldView, ISegmentView* newView, bool show) override;
    void Clear() override;
    void UpdateSliceOrder() override;
    void SetPaneGrid(std::int32_t pane, std::int32_t columns, std::int32_t rows) override;
    void AddMprSegment(CSegment* segment) override;
    void RemoveMprSegment(CSegment* segment) override;
    ImagePtr FindSliceNearPlane(const zolib::Plane& plane, std::vector<ImagePtr>* slabImages) const override;
    bool RefusesSynchronisation(std::int32_t syncType) const override;
    bool IsExcludedFromScope() const override;

    // ------------------------------------------------------------------ image set and positions
    std::int32_t GetImageCount() const override;
    std::int32_t GetColumnLength(std::int32_t column) const override;
    PackedPosition GetViewPosition(const ISegmentView* view) const override;
    ImagePtr GetImageAtPosition(PackedPosition position) const override;
    ImageSelection GetImageSelection(std::int32_t which = 0) const override;
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override;
    void SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image, std::int32_t slabMode,
                     double thickness, bool firstImage) override;
    bool ContainsStudy(const std::string& studyInstanceUid) const override;
    bool ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t frame, bool keep,
                         bool frameFlag) override;
    void UpdateView(ISegmentView& view, bool forceImage) override;
    void SetDisplayMode(SegmentDisplayMode mode) override;
    bool OnImageRemoved(const ImagePtr& image) override;
    bool OnStudyClosing(const std::string& studyInstanceUid) override;
    bool IsViewShowingLocalizer(const ISegmentView* view) const override;
    MeasurementCellState* GetMeasurementViewState(const ISegmentView* view, const void* measurement,
                                                  bool create) override;
    [[nodiscard]] bool GetImagePlaneAtPosition(PackedPosition position, zolib::Plane& plane) const override;
    [[nodiscard]] bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const override;

    // ------------------------------------------------------------------ fusion (the view's own settings)
    FusionSettings GetFusionSettings() const override;
    [[nodiscard]] bool SetFusedSeriesFrom(const FusionSettings& settings) override;
    [[nodiscard]] bool SetThirdSeriesFrom(const FusionSettings& settings) override;
    void SetFusionTranslucency(std::int32_t percent) override;
    void SetFusionMode(std::int32_t mode) override;
    void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum) override;
    void SetBaseValueRange(std::int32_t minimum, std::int32_t maximum) override;
    void SetFusionRegionOption(std::int32_t option) override;
    void SetFusionRegion(double left, double top, double right, double bottom) override;
    void SetFusionDisplayType(std::int32_t type, const FusionRegion& region, std::int32_t option) override;
    void SetFusionTrackerOption(std::uint8_t option) override;
    bool OnCorrelationsChanged(bool onlyFusedShown) override;

    // ------------------------------------------------------------------ navigation
    bool CanScroll(const ISegmentView* view, bool backward) const override;
    bool CanScrollBack() const override;
    bool CanScrollForward() const override;
    void Scroll(std::int32_t delta, std::int32_t unit, std::int32_t stepKind) override;
    void ScrollToStart() override;
    void ScrollToEnd() override;
    void GoToSelectedPoint() override;
    // Called before the pinned view moves; the plain pinned segment does nothing.
    virtual void OnBeforeMove(bool flag);

    // ------------------------------------------------------------------ slab
    void SetSlabMode(std::int32_t mode) override;
    void SetSlab(std::int32_t mode, double thickness, bool flag) override;
    PackedPosition ApplySlab(std::int32_t mode, double thickness, std::int32_t imageIndex) override;
    void SetDefaultSlabMode(std::int32_t mode) override;
    std::int32_t GetDefaultSlabMode() const override;
    double GetMinSlabThickness() const override;
    double GetMaxSlabThickness() const override;
    double GetSeriesSlabThickness() const override;
    void SetSeriesSlabThickness(double thickness) override;
    std::uint8_t GetGroupFlag() const override;

    // ------------------------------------------------------------------ the view and its classes
    // The segment's view: the first of the view grid; null when it has none.
    ISegmentView* GetPinnedView() const;
    // The view as one of its capability interfaces; null for no view or another class.
    template <class Capability>
    Capability* PinnedViewAs() const
    {
        return dynamic_cast<Capability*>(GetPinnedView());
    }
    // A 2D image view (image, exported image or fusion image view).
    bool HasImageView() const;
    // The view reports view kind 11 or 43.
    bool HasPlainImageViewKind() const;
    // The states of every measurement together.
    std::size_t GetPlaneMeasurementStateCount() const;

protected:
    // Every state dropped (the section slab changed, a new selection came in, or the states were
    // marked stale).
    void ClearPlaneMeasurementStates() { m_planeMeasurementStates.clear(); }

    // The states of one measurement in insertion order, with the plane it was last asked for and
    // the state that answered. Every paint asks again for the plane it asked before, and gets the
    // state without a walk: states are only ever appended, so the first match of a plane never
    // changes until the states are dropped.
    struct MeasurementPlaneStates {
        std::list<PlaneMeasurementState> states;
        zolib::Plane lastPlane;
        MeasurementCellState* last = nullptr;
    };

    // Per measurement; a look-up takes the first state whose key matches. An ordered map of the
    // keys themselves cannot hold them: "within the tolerance" is no strict weak order. Grouping
    // by measurement keeps a look-up to the states of its own measurement.
    std::map<const void*, MeasurementPlaneStates> m_planeMeasurementStates;
};
