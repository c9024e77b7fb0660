#pragma once
// The model behind one pane of a working area: which panes show it and where each of its views
// stands in its view grid, which series (or stack of it) it shows, how the images of its image
// set are laid out in a two-dimensional position table, the scroll position of the grid over
// that table, the display mode, the slab, its synchronisation links and two colour-map choices.
//
// A segment lives on the interface thread that made it and takes no lock of its own; image sets,
// series and images are read under their own locks. It never owns its views or panes. The kinds
// hold the image set and provide the operations declared here without a body.
#include "app/state/Global_C.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "frames/roles/IFrameSegment.h"
#include "imagedata/ColorMap.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/VirtualSlice.h"
#include "workspace/Forward.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/segments/PointDistance.h"
#include "workspace/segments/PositionCell.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SCROLLINFO;
class FusionRegion;
class FusionSettings;

namespace ImageData {
class Source;
class SubtractionMasksGroup;
}

namespace odm {
class IStudy;
class Image;
class Series;
class SeriesBase_C;
}

// The cine of the views a segment moves, suspended while the segment moves and resumed when the
// list goes, on every path.
class CinePause {
public:
    CinePause() = default;
    CinePause(const CinePause&) = delete;
    CinePause& operator=(const CinePause&) = delete;
    CinePause(CinePause&& other) noexcept : m_views(std::move(other.m_views)) {}
    CinePause& operator=(CinePause&&) = delete;
    ~CinePause();

    void Add(ISegmentImageView& view) { m_views.push_back(&view); }
    std::size_t size() const { return m_views.size(); }

private:
    std::vector<ISegmentImageView*> m_views; // The views outlive the segment operation.
};

class CSegment : public events::handler_pack, public IFrameSegment {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

    // Raised when the slab-on-each-slice setting changed; each segment hears it on the thread
    // that made it.
    struct SlabOnEachSliceTag;
    inline static events::event<SlabOnEachSliceTag> event_SlabOnEachSlice;
    // Turns the setting over and tells every segment.
    static void ToggleSlabOnEachSlice();

    CSegment(const CSegment&) = delete;
    CSegment& operator=(const CSegment&) = delete;
    ~CSegment() override;

    // ------------------------------------------------------------------ virtual operations
    virtual void SubscribeEvents();
    std::int32_t GetSegmentType() const override = 0;
    virtual PackedPosition GetViewGridPosition(const ISegmentView* view) const;
    virtual ISegmentView* CreateView(ISegmentPane& pane, std::int32_t cell) = 0;
    virtual PackedPosition GetViewPosition(const ISegmentView* view) const;
    virtual PackedPosition GetPositionOfImage(const ImagePtr& image) const = 0;
    virtual std::int32_t GetImageCount() const = 0;
    virtual std::int32_t GetColumnLength(std::int32_t column) const;
    virtual bool HasImages() const;
    virtual bool HasMultiFrameImages();
    // Whether no image of the displayed set lies closer to the point than the image's plane; the
    // distance goes to `distance`. False for no image or one without plane geometry.
    virtual bool IsClosestImageToPoint(const zolib::Point3& point, const ImagePtr& image, double& distance) const;
    virtual PackedPosition FindPosition(const Global_C::PointSelection& selection) const;
    [[nodiscard]] virtual bool GetImagePlaneAtPosition(PackedPosition position, zolib::Plane& plane) const = 0;
    [[nodiscard]] virtual bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const = 0;
    virtual void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                   PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                   std::int32_t slabMode, double thickness, bool flag);
    virtual SeriesPtr GetSeries() const;
    virtual utility::intrusive_ptr<odm::IStudy> GetCommonStudy() const;
    virtual CImageSet& GetImageSet() = 0;
    virtual const CImageSet& GetImageSetConst() const = 0;
    virtual CImageSet& GetCurrentImageSet() = 0;
    virtual const CImageSet& GetCurrentImageSetConst() const = 0;
    // 0: the displayed selection; any other value: an empty one (fusion kinds answer 1 and 2).
    virtual ImageSelection GetImageSelection(std::int32_t which = 0) const;
    virtual bool ContainsSeries(const odm::Series* series) const;
    bool ContainsStudy(const std::string& studyInstanceUid) const override;
    virtual bool ContainsImage(const ImagePtr& image) const;
    virtual ImagePtr GetImageAtPosition(PackedPosition position) const = 0;
    // Shows a clone of `set` (null or empty: clears the segment); `image` is handed to the set's copy
    // and comes back as the object to show.
    virtual void SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image, std::int32_t slabMode,
                             double thickness, bool firstImage);
    virtual void UpdateView(ISegmentView& view, bool forceImage);
    virtual void UpdateAllViews(bool forceImage, bool resetRenderer);
    virtual void GetScrollInfo(SCROLLINFO& horizontal, SCROLLINFO& vertical) const;
    virtual bool CanScroll(const ISegmentView* view, bool backward) const;
    // False for a frame view the segments do not know.
    bool CanScroll(IFrameView& view, bool backward) const override;
    virtual void ResetViewSettingsOf(const odm::Series* series, const odm::IStudy* study);
    virtual void ResetViewSettings();
    // A study wins over a series; neither: every image.
    void ResetWindowLevel(const odm::Series* series, const odm::IStudy* study) override;
    virtual void ResetWindowLevelAndInvert();
    virtual void ResetZoomAndPan(bool forwardToPrimary);
    virtual void SetZoomAndPan(ISegmentView* view, double zoom, double panX, double panY, bool forwardToPrimary,
                               bool applyToViews, const odm::Series* series, const odm::IStudy* study);
    // A frame view's zoom and pan, forwarded to the primary and applied to the views; nothing for
    // a frame view the segments do not know.
    void SetZoomAndPan(IFrameView& view, double zoom, double panX, double panY) override;
    virtual void SetInverted(bool inverted);
    // Each preset (null: none) goes to its study, else its series, else every image.
    virtual void ApplyWindowLevelPresets(const ImageData::WindowLevelPreset* first, const odm::Series* firstSeries,
                                         const odm::IStudy* firstStudy, const ImageData::WindowLevelPreset* second,
                                         const odm::Series* secondSeries, const odm::IStudy* secondStudy);
    virtual void SetWindowLevelPreset(const ImageData::WindowLevelPreset& preset);
    virtual void SetFusionParameters(const ImageData::ViewSettings::Fusion& parameters);
    virtual void SetThirdWindowLevelPreset(const ImageData::WindowLevelPreset& preset);
    virtual void SetOrientation(std::int32_t code);
    virtual void ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation operation);
    virtual void SetImageFilter(std::uint32_t kind, std::int32_t level);
    virtual void SetSubtraction(bool on, const bool* extraFlag);
    virtual void SetSubtractionFlag(bool on);
    virtual void OnViewZoomFactor(ISegmentView* view, double zoom, double first, double second);
    virtual void GetViewSettingsAt(ImageData::ViewSettings& settings, PackedPosition position,
                                   bool withImageDefaults) const;
    virtual void GetViewSettingsOfView(ImageData::ViewSettings& settings, const ISegmentView* view,
                                       bool withImageDefaults) const;
    virtual void ApplyViewSettings(const ImageData::ViewSettings& settings, bool reapply, bool replace,
                                   const odm::Series* series, const odm::IStudy* study);
    [[nodiscard]] virtual bool GetImageViewSettings(const ImagePtr& image, ImageData::ViewSettings& settings) const;
    virtual void ResetViewSettingParts(std::uint32_t flags);
    [[nodiscard]] virtual bool SetFusedSeriesFrom(const FusionSettings& settings);
    [[nodiscard]] virtual bool SetThirdSeriesFrom(const FusionSettings& settings);
    virtual void SetFusionTranslucency(std::int32_t percent);
    virtual void SetFusionRegion(double left, double top, double right, double bottom);
    virtual void SetFusionRegionOption(std::int32_t option);
    virtual void SetFusionDisplayType(std::int32_t type, const FusionRegion& region, std::int32_t option);
    virtual void SetFusionTrackerOption(std::uint8_t option);
    virtual void SetFusionMode(std::int32_t mode);
    virtual void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum);
    virtual void SetBaseValueRange(std::int32_t minimum, std::int32_t maximum);
    // A kind without fusion answers the default record.
    virtual FusionSettings GetFusionSettings() const;
    virtual bool IsExcludedFromScope() const;
    // Units: 0 image, 1 frame, 2 column, 3 mouse wheel, 4 Shift+wheel. Step kinds: 0 single,
    // 1 line, 2 page.
    virtual void Scroll(std::int32_t delta, std::int32_t unit, std::int32_t stepKind);
    void ScrollToEnd() override;
    void ScrollToStart() override;
    virtual std::int32_t GetScrollStep(const ISegmentView* view, std::int32_t unit, std::int32_t kind) const;
    bool CanScrollBack() const override;
    bool CanScrollForward() const override;
    virtual ImagePtr CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage) = 0;
    virtual void AdoptView(ISegmentView* view);
    virtual void SetPanes(const std::vector<ISegmentPane*>& panes);
    virtual void OnViewPinnedAway(ISegmentView* view);
    virtual void RemovePane(ISegmentPane* pane, bool releaseWhenEmpty);
    virtual void ClearIfNoViews();
    virtual void CopyFrom(const CSegment& other, bool rereadSlab);
    // False when the old view is not in the grid, the new one is null or they are in different
    // panes.
    virtual bool ReplaceView(ISegmentView* oldView, ISegmentView* newView, bool show);
    virtual bool IsViewEmpty(const ISegmentView* view) const;
    virtual bool IsViewShowingLocalizer(const ISegmentView* view) const;
    virtual ImageData::ViewSettings GetDefaultViewSettings() const;
    virtual void ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace);
    virtual void ApplyViewSettingsToImage(std::uint32_t index, const ImageData::ViewSettings& settings, bool replace);
    virtual void ApplyViewSettingsToSeries(const ImageData::ViewSettings& settings, const odm::Series* series,
                                           bool replace);
    virtual void ApplyViewSettingsToStudy(const ImageData::ViewSettings& settings, const odm::IStudy* study,
                                          bool replace);
    virtual void SetOrientationOfAll(std::int32_t operation);
    virtual void ResetAllViewSettings(std::int32_t state);
    virtual void ResetThirdPresetOfAll(std::int32_t state);
    virtual void ResetWindowLevelOfAll(bool includeThird, std::int32_t state);
    virtual void ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state);
    virtual void ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state);
    virtual void ResetInvertOfAll(std::int32_t state);
    virtual void ResetZoomAndPanOfAll(std::int32_t state);
    virtual void ClearSubtractionOfAll();
    virtual void GoToSelectedPoint();
    // Whether the image is now shown; a negative frame leaves the view's frame.
    virtual bool ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t frame, bool keep,
                                 bool frameFlag);
    virtual void Clear();
    virtual bool OnImageRemoved(const ImagePtr& image);
    virtual bool OnStudyClosing(const std::string& studyInstanceUid);
    virtual std::int32_t RemoveImageFromSet(const ImagePtr& image);
    virtual std::int32_t RemoveStudyFromSet(const std::string& studyInstanceUid);
    virtual void RebuildImageSet();
    virtual void RefreshImageSet();
    virtual bool OnCorrelationsChanged(bool quiet);
    virtual void Unlink();
    virtual void UpdateSliceOrder() = 0;
    virtual ImagePtr FindSliceNearPlane(const zolib::Plane& plane, std::vector<ImagePtr>* slabImages) const;
    virtual void SetPaneGrid(std::int32_t pane, std::int32_t columns, std::int32_t rows);
    virtual bool RefusesSynchronisation(std::int32_t syncType) const;
    virtual std::vector<CSegment*> GetMprSegments() const;
    virtual void AddMprSegment(CSegment* segment);
    virtual void RemoveMprSegment(CSegment* segment);
    virtual bool HasMprSegment(const CSegment* segment) const;
    virtual void SetDisplayMode(SegmentDisplayMode mode);
    virtual bool DetectMultiFrameImages() const;
    virtual void SetSlabMode(std::int32_t mode);
    virtual void SetDefaultSlabMode(std::int32_t mode);
    std::int32_t GetDefaultSlabMode() const override;
    void SetSlab(std::int32_t mode, double thickness, bool flag) override;
    virtual double GetMinSlabThickness() const;
    double GetMaxSlabThickness() const override;
    double GetSeriesSlabThickness() const override;
    virtual void SetSeriesSlabThickness(double thickness);
    virtual void RefreshSlabPosition();
    virtual std::uint8_t GetGroupFlag() const;
    virtual PointDistance GetPointDistanceInView(const ISegmentView* view, const zolib::Point3& point) const;
    virtual bool IsPointInCellRange(const ISegmentView* view, const zolib::Point3& point) const;
    virtual MeasurementCellState* GetMeasurementViewState(const ISegmentView* view, const void* measurement,
                                                          bool create);
    virtual PackedPosition ApplySlab(std::int32_t mode, double thickness, std::int32_t imageIndex);
    virtual void RebuildViewMap(bool restorePosition);
    // The slices the views show: 1 the given view's (or its running cine's), 2 another view's,
    // 4 inside the given view's slab. Empty without a given view.
    virtual std::map<odm::VirtualSlice, std::uint32_t> GetShownSlices(const ISegmentView* view) const;

    // ------------------------------------------------------------------ views and panes
    ISegmentView* FindView(PackedPosition gridPosition) const;
    bool HasView(const ISegmentView* view) const;
    bool HasPane(const ISegmentPane* pane) const;
    std::int32_t GetPaneIndex(const ISegmentPane* pane) const;
    PackedPosition GetPaneCellOfView(const ISegmentView* view) const;
    ISegmentView* GetViewByPaneCell(PackedPosition paneCell) const;
    std::vector<ISegmentView*> GetPaneViews(std::int32_t paneIndex) const;
    bool AllPanesAllowGrid() const;
    ISegmentView* GetSelectedView(PackedPosition* gridPosition, bool useSynchronisation) const;
    ISegmentView* GetActiveView(bool skipEmpty, PackedPosition* gridPosition) const;
    ISegmentView* GetViewAtOrAfter(bool skipEmpty, PackedPosition* gridPosition) const;
    CinePause PauseCine() const;
    void UpdateValueRatio() const;
    ISegmentView* FindViewShowingImage(const ImagePtr& image) const;
    static void AdjustKeyToImage(std::vector<std::int32_t>& key, const SeriesPtr& series,
                                 const std::vector<std::int32_t>& index);
    IObjectSelectionImageSet* GetObjectSelectionImageSet();
    double GetSlabThickness() const;
    // One column of every non-pinned view in pane and cell order.
    void BuildStackViewGrid();
    // The views placed opposite the primary's; those facing pinned views go below the grid.
    void BuildFollowerViewGrid();

    // ------------------------------------------------------------------ synchronisation
    bool IsSynchronised() const;
    // Leads a group or holds a link to a primary (synchronised or not).
    bool IsPrimaryOrSecondary() const { return m_syncGroup != nullptr || m_primarySegment != nullptr; }
    CSegment* GetPrimarySegment() const { return m_primarySegment; }
    CSegmentSyncGroup* GetSyncGroup() const { return m_syncGroup.get(); }
    // Makes this segment lead a group (kept until the segment dies or the group is released).
    CSegmentSyncGroup& LeadSyncGroup();

    // ------------------------------------------------------------------ the position table
    // The cell that shows entry `imageIndex`, (-1, -1) when none does.
    PackedPosition RebuildPositionTable(std::int32_t imageIndex, bool followPrimary);
    // True when the segment follows a primary (the cell was handled).
    bool FillLinkedCell(PackedPosition position);
    utility::intrusive_ptr<ImageData::Source> GetCellSource(PositionCell& cell) const;
    void ForEachCellImage(std::function<void(const ImagePtr&)> function) const;
    void SetScrollOffset(PackedPosition tablePosition, PackedPosition gridPosition);
    void InvalidateChangedViews();
    void NotifyThumbnailPalettes();

    // ------------------------------------------------------------------ positions and scrolling
    std::int32_t GetImageIndexAt(PackedPosition position) const;
    std::int32_t GetImageIndexOfView(const ISegmentView* view) const;
    ImagePtr GetImageOfView(const ISegmentView* view) const;
    [[nodiscard]] static bool GetImagePlane(const ImagePtr& image, zolib::Plane& plane);
    PositionCell* GetCellOfView(const ISegmentView* view);
    utility::intrusive_ptr<ImageData::Source> GetCellSourceOfView(const ISegmentView* view);
    std::vector<ImagePtr> GetImageEntryOfView(const ISegmentView* view);
    PackedPosition ClampScrollPosition(PackedPosition tablePosition, PackedPosition gridPosition) const;
    [[nodiscard]] bool GetColumnEndImages(const ISegmentView* view, ImagePtr& first, ImagePtr& last) const;
    void FindFilledRow(PackedPosition gridPosition, std::int32_t direction, PackedPosition& position) const;
    std::int32_t FindColumnOfSelection() const;
    PackedPosition FindCellOfSlabImage(const ImagePtr& image) const;

    // ------------------------------------------------------------------ plain state
    SegmentDisplayMode GetDisplayMode() const override { return m_displayMode; }
    std::int32_t GetSlabMode() const override { return m_slabMode; }
    PackedPosition GetScrollPosition() const { return m_scrollPosition; }
    PackedPosition GetGridSize() const { return m_gridSize; }
    std::int32_t GetTableColumns() const { return m_tableColumns; }
    std::int32_t GetTableRows() const { return m_tableRows; }
    const std::vector<std::int32_t>& GetColumnLengths() const { return m_columnLengths; }
    const PositionTable& GetPositionTable() const { return m_positionTable; }
    const std::vector<ISegmentPane*>& GetPanes() const { return m_panes; }
    const std::map<ISegmentView*, PackedPosition>& GetViewGrid() const { return m_viewGrid; }

    // ------------------------------------------------------------------ view grid and refresh
    // Only while a view of the grid is visible: each working area that holds a view of the grid
    // shows its scroll bars anew.
    void UpdateWorkingAreaScrollBars();
    // The views of this segment show the reference lines of `sourceView` (another segment's
    // view) with `show`, and drop them without.
    void UpdateReferenceLines(ISegmentView* sourceView, bool show);
    // A bitmap view's zoom or pan changed: the images of the segment take it.
    void OnViewZoomPanChanged(ISegmentView* view);
    // The same for a frame view the segments know; nothing for any other.
    void OnViewZoomPanChanged(IFrameView& view) override;
    // The selection becomes the one series of the image set (empty key), or none when the set
    // holds images of several series; nothing for an empty set.
    void AdoptCommonSeries();
    // Stack mode: the column of the selection's key (at least 0), row 0; otherwise (0, 0).
    PackedPosition GetDefaultStartPosition() const;
    // Every view of the grid that still has a window.
    void InvalidateViews(bool erase);
    void RemoveViewFromGrid(const ISegmentView* view);
    bool IsInsideGrid(PackedPosition gridPosition) const;
    // Whether the view is of the kind this segment shows; never for no view.
    bool AcceptsView(const ISegmentView* view) const;
    // The link flags: bit 0 a pair member, bits 0 and 1 a linked pair, bits 0 to 2 a CPR pair.
    bool IsPairMember() const;
    bool IsLinkedPair() const;
    bool IsCprPair() const;
    bool IsOtherLinkedPair() const;
    // Synchronisation steps of a display-mode change; without a group they do nothing.
    void MarkUnsynced();
    bool Resynchronise(PackedPosition gridPosition, PackedPosition cell);

    // ------------------------------------------------------------------ putting a selection into the segment
    // A new image set from the selection's series (empty without one); with `keepEntries` the
    // images still in the series keep their entries and view settings.
    void InitImageSetFromCurrentSeries(bool keepEntries);
    // The selection's key follows the first image of the scroll column.
    void UpdateSelectionKeyFromColumn();
    bool HasSelectedView() const;
    // Both colour-map choices dropped; with `reapply` every view (and `view`) takes its maps anew.
    void ClearColorMaps(ISegmentView* view, bool reapply);
    void ReapplyColorMaps(ISegmentView* view);
    // The view decides where the choice goes: the shared map, the settings of its fusion's
    // modalities, or the segment's base map (and that of every segment of its update group).
    void SetColorMap(ISegmentView* view, const ColorMaps::ColorMap& choice);
    // The fused map is emptied; a fusion view that keeps maps of its own writes the choice to the
    // settings of its modalities.
    void SetFusionColorMap(ISegmentView* view, const ColorMaps::ColorMap& choice);
    // The application's shared colour map becomes the choice; the fusion views that follow it
    // refresh.
    static void SetSharedColorMap(const ColorMaps::ColorMap& choice);
    ColorMaps::ColorMap GetBaseColorMap() const { return m_baseColorMap; }
    ColorMaps::ColorMap GetFusedColorMap() const { return m_fusedColorMap; }
    // ------------------------------------------------------------------ shared view state
    // Every other view takes the view's cut-line state and is redrawn.
    void ShareCutLineState(ISegmentView* view);
    void ShareCutLineState(IFrameView& view) override;
    // After the manager rebuilt the segment: the view map anew, then every view.
    void RebuildViewsAndMap();
    // A secondary takes the lead of its group at that grid position and cell; false for a
    // segment that is no secondary.
    bool BecomePrimary(PackedPosition gridPosition, PackedPosition cell);
    // ------------------------------------------------------------------ update group and hand-over
    // The update-group number; -1 while the segment belongs to no group.
    std::int32_t GetGroupIndex() const { return m_groupIndex; }
    // The manager numbers update groups and sets their flags; the code that opens linked pairs
    // sets the link flags.
    void SetGroupIndex(std::int32_t index) { m_groupIndex = index; }
    void SetGroupFlag(std::uint8_t flag) { m_groupFlag = flag; }
    std::int32_t GetLinkFlags() const { return m_linkFlags; }
    void SetLinkFlags(std::int32_t flags) { m_linkFlags = flags; }
    // Linked by the first link bit alone.
    bool IsLinked() const { return (m_linkFlags & 1) != 0; }
    // The number the segments linked together share; -1 while the segment is linked to none.
    std::int32_t GetLinkNumber() const { return m_linkNumber; }
    void SetLinkNumber(std::int32_t number) { m_linkNumber = number; }

    // ------------------------------------------------------------------ view settings of one image
    // The image's entry takes the mask group and a bag with the subtraction; no view is redrawn.
    virtual void SetImageSubtraction(const ImagePtr& image, bool on, const ImageData::SubtractionMasksGroup* group,
                                     const bool* extraOption);
    // Whether the image set holds initial settings for the image's entry.
    bool HasImageViewSettings(const ImagePtr& image) const;

    // ------------------------------------------------------------------ navigation
    // A secondary of a pair whose view shows no cell: the grid position becomes (0, n), n the
    // view's place among the cells whose counterparts in the primary are not pinned.
    void GetPairedViewRow(PackedPosition& gridPosition) const;
    // Gives this segment's place in its synchronisation (as primary or as secondary) to
    // `segment`, which must take part in none; false when it cannot.
    [[nodiscard]] virtual bool HandOverSynchronisation(CSegment* segment);

    // ------------------------------------------------------------------ synchronisation membership
    // Makes the segment a secondary of this one (or of this one's primary); true when it is now or
    // already linked, and also when it was left out but this segment's group keeps other links.
    bool LinkSecondary(std::int32_t syncType, CSegment* segment);
    // A primary releases its group, a secondary leaves its primary's; with `redraw` the views
    // are invalidated.
    void StopSynchronisation(bool redraw);
    void RemoveSecondary(CSegment* segment, bool redraw);
    void RemoveSecondariesOfType(std::int32_t syncType);
    // True without change for a segment that is no secondary; false for a view outside the view
    // map.
    bool BecomePrimaryFromView(const ISegmentView* view);
    void CopyPaneGridsFromPrimary();
    // The image of this secondary that matches the primary's image through the link; null for
    // none, a localizer or an image without plane geometry.
    ImagePtr FindMatchingImage(const ImagePtr& primaryImage, std::vector<ImagePtr>* slabImages) const;
    bool IsPrimaryOf(const CSegment* segment) const;
    // The sync type of this segment's link; 0 for a segment that is no secondary.
    std::int32_t GetSyncType() const;
    // In link order; empty for a segment that leads no group.
    std::vector<CSegment*> GetSecondaries() const;
    // The MPR kind, and the plain pinned kind (kind 5 that is no MPR segment).
    bool IsMprSegment() const { return m_isMprKind; }
    bool IsPlainPinnedSegment() const { return GetSegmentType() == 5 && !m_isMprKind; }

    // ------------------------------------------------------------------ synchronised scrolling
    PackedPosition GetSynchronisedScrollPosition(PackedPosition gridPosition) const;

    // ------------------------------------------------------------------ pinning views: the group set aside
    // The group this segment leads, taken out while its views change hands (the segment then
    // leads none; its secondaries keep it as their primary), and put back afterwards.
    std::unique_ptr<CSegmentSyncGroup> SetSyncGroupAside();
    void PutSyncGroupBack(std::unique_ptr<CSegmentSyncGroup> group);

protected:
    CSegment();

    // The slab-cell builds of one column; run with the image set's lock held.
    struct SlabBuild;
    PackedPosition BuildSlabColumnByKey(SlabBuild& build);
    PackedPosition BuildSlabColumn(SlabBuild& build);
    PackedPosition BuildSlabColumnWith(SlabBuild& build, bool byKey);
    PackedPosition BuildMatrixSlabs(SlabBuild& build, std::int32_t freeDimension);
    // Lays the selection out as one column (also the fallback for a table too large to build).
    PackedPosition BuildSingleColumn(std::int32_t imageIndex, std::uint32_t count);
    void EmptyTable();
    bool TableContains(PackedPosition position) const;

    // ------------------------------------------------------------------ putting a selection into the segment
    // Tells the application that the segment's images changed (the segment is the sender).
    void SendImagesChanged() const;
    // The end of taking images out: synchronised again, views updated, cine resumed and re-timed,
    // the change told.
    void FinishRemovalFromSet(CinePause&& paused);

    std::vector<ISegmentPane*> m_panes; // The panes outlive the segment's use of them.
    ImageSelection m_selection;
    SegmentDisplayMode m_displayMode = SegmentDisplayMode::Stack;
    CSegment* m_primarySegment = nullptr; // Its group clears this before either dies.
    std::unique_ptr<CSegmentSyncGroup> m_syncGroup;
    mutable std::int32_t m_multiFrameState = -1;
    events::handler<decltype(event_SlabOnEachSlice)> m_slabOnEachSliceHandler;
    std::int32_t m_slabMode = 0;
    double m_slabThickness = -1.0;
    std::int32_t m_groupIndex = -1;
    std::uint8_t m_groupFlag = 0;
    std::uint8_t m_measurementStatesStale = 0;
    PositionTable m_positionTable;
    std::int32_t m_tableColumns = 0;
    std::int32_t m_tableRows = 0;
    std::vector<std::int32_t> m_columnLengths;
    std::vector<std::pair<ImagePtr, ImagePtr>> m_columnEndImages;
    std::map<ISegmentView*, PackedPosition> m_viewGrid; // ordered by address
    PackedPosition m_scrollPosition{0, 0};
    PackedPosition m_gridSize{0, 0};
    ColorMaps::ColorMap m_baseColorMap;
    ColorMaps::ColorMap m_fusedColorMap;
    std::int32_t m_linkFlags = 0;
    std::int32_t m_linkNumber = -1;
    // Set by the MPR kind: its views stand apart in a follower's grid.
    bool m_isMprKind = false;

    // ------------------------------------------------------------------ view grid
    // The cells of the panes side by side, each pane's columns after the earlier panes'.
    void BuildMatrixViewGrid();
    // The scroll position again from what the views of the new grid show.
    void RestoreScrollPositionFromViews();

    // ------------------------------------------------------------------ after the window over the table moved
    // The panes prepare their views, the views are laid out and brought up to date, a change of
    // the selected view is announced and the frame's reference lines follow.
    void OnScrollPositionChanged();
    // What every move of the window ends with: the measurements of the selected image view
    // (`view`, may be null) learn its new image, the synchronisation group follows, then
    // `OnScrollPositionChanged`. The caller holds the views' cine paused.
    void FollowScrollMove(ISegmentView* view);

    // ------------------------------------------------------------------ jumps to the ends of the stack
    // The scroll row to the first position (0) or to the last one that still fills the grid, then
    // the views and the group follow; the cine of the views rests meanwhile.
    void JumpToScrollEnd(bool toEnd);

private:
    friend class CSegmentSyncGroup;

    // ------------------------------------------------------------------ one scroll step
    // What a step noted when it began and what it chose; the stepping kinds work on it.
    struct ScrollStep;
    void ScrollDimensionKey(std::int32_t target, std::int32_t delta);
    // False when the step moves nothing.
    bool ScrollColumns(ScrollStep& step);
    void ScrollImages(ScrollStep& step);
    void ScrollFrames(ScrollStep& step) const;
    void ScrollImagesAndFrames(ScrollStep& step);
    void FinishScroll(const ScrollStep& step);
};
