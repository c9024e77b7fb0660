#pragma once
// The fusion segment: a 2D image segment whose views blend a second, fused series (and
// optionally a third, fused to the second) over the base series through a registration. One
// fusion record describes the fusion for all its views; every change of a fusion parameter goes
// through the segment, which keeps the record and hands the change to each fusion view.
#include "objectmodel/FusionSettings.h"
#include "workspace/segments/CSegment_Image.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IFusionView;

class CSegment_Fusion_Image : public CSegment_Image {
public:
    CSegment_Fusion_Image();
    ~CSegment_Fusion_Image() override;

    std::int32_t GetSegmentType() const override;
    FusionSettings GetFusionSettings() const override;

    // ------------------------------------------------------------------ views and content
    // A fusion image view made from the record and the segment's settings for no particular
    // cell; null when none can be made.
    ISegmentView* CreateView(ISegmentPane& pane, std::int32_t cell) override;
    // 1: the fused series with its images, 2: the third; any other value the displayed base.
    ImageSelection GetImageSelection(std::int32_t which = 0) const override;
    // One of the record's three series; the image set is not asked.
    bool ContainsSeries(const odm::Series* series) const override;
    bool ContainsStudy(const std::string& studyInstanceUid) const override;
    // A selection without fusion settings is ignored.
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override;
    void CopyFrom(const CSegment& other, bool rereadSlab) override;
    void UpdateAllViews(bool forceImage, bool resetRenderer) override;
    void UpdateView(ISegmentView& view, bool forceImage) override;
    bool OnImageRemoved(const ImagePtr& image) override;
    bool OnStudyClosing(const std::string& studyInstanceUid) override;
    // False while the record has no valid registration or the registrations no longer relate
    // the base and fused series; the views then stay as they are.
    bool OnCorrelationsChanged(bool onlyFusedShown) override;

    // ------------------------------------------------------------------ series of the fusion
    [[nodiscard]] bool SetFusedSeriesFrom(const FusionSettings& settings) override;
    [[nodiscard]] bool SetThirdSeriesFrom(const FusionSettings& settings) override;

    // ------------------------------------------------------------------ fusion parameters
    // Each goes into the record and to every fusion view of the view map.
    void SetFusionTranslucency(std::int32_t percent) override;
    // A degenerate region stands for the default of the display type.
    void SetFusionRegion(double left, double top, double right, double bottom) override;
    void SetFusionRegionOption(std::int32_t option) override;
    // Type 0 takes the type of the series' modalities; the whole view (4) has no tracker.
    void SetFusionDisplayType(std::int32_t type, const FusionRegion& region, std::int32_t option) override;
    void SetFusionTrackerOption(std::uint8_t option) override;
    void SetFusionMode(std::int32_t mode) override;
    void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum) override;
    void SetBaseValueRange(std::int32_t minimum, std::int32_t maximum) override;

protected:
    // The fusion image views of the view map (views with a fusion and an image side), each with
    // its fusion side, in map order.
    std::vector<std::pair<ISegmentView*, IFusionView*>> GetFusionViews() const;
    // Before an image or a study leaves: a third series that can no longer be fused with the
    // fused one is dropped, and one the removal concerns is shown again.
    void RenewThirdSeries(bool concerned);

    FusionSettings m_fusionSettings;
};
