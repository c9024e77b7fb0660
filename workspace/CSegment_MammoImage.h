#pragma once
// The segment of a mammography frame's panes: a 2D image segment that splits its image set (the
// whole set, which keeps every entry) into one set per mammogram or per tomosynthesis stack and
// shows one of them at a time. What is shown is read from the displayed split set; what changes
// content works on the whole set.
#include "workspace/CSegment_Image.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSegment_MammoImage : public CSegment_Image {
public:
    CSegment_MammoImage();
    ~CSegment_MammoImage() override;

    // The displayed set's index; 0 without split sets.
    [[nodiscard]] std::uint64_t GetCurrentSetIndex() const;
    // The number of split sets, 1 without any.
    [[nodiscard]] std::uint64_t GetSetCount() const;

    [[nodiscard]] std::int32_t GetSegmentType() const override;
    [[nodiscard]] CImageSet& GetCurrentImageSet() override;
    [[nodiscard]] const CImageSet& GetCurrentImageSetConst() const override;
    ImagePtr CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage) override;
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override;
    void SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image, std::int32_t slabMode,
                     double thickness, bool firstImage) override;
    void RebuildImageSet() override;
    void RefreshImageSet() override;
    [[nodiscard]] ImageData::ViewSettings GetDefaultViewSettings() const override;

    // ------------------------------------------------------------------ view settings on the whole set and every split set
    void ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace) override;
    void ApplyViewSettingsToImage(std::uint32_t index, const ImageData::ViewSettings& settings, bool replace) override;
    void ApplyViewSettingsToSeries(const ImageData::ViewSettings& settings, const odm::Series* series,
                                   bool replace) override;
    void ApplyViewSettingsToStudy(const ImageData::ViewSettings& settings, const odm::IStudy* study,
                                  bool replace) override;
    void SetOrientationOfAll(std::int32_t operation) override;
    void ResetAllViewSettings(std::int32_t state) override;
    void ResetThirdPresetOfAll(std::int32_t state) override;
    void ResetWindowLevelOfAll(bool includeThird, std::int32_t state) override;
    void ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state) override;
    void ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state) override;
    void ResetInvertOfAll(std::int32_t state) override;
    void ResetZoomAndPanOfAll(std::int32_t state) override;
    void ClearSubtractionOfAll() override;

    [[nodiscard]] bool OnImageRemoved(const ImagePtr& image) override;
    [[nodiscard]] bool OnStudyClosing(const std::string& studyInstanceUid) override;

private:
    // The split sets, in the order they were built; currentSet indexes the displayed one.
    std::vector<std::unique_ptr<CImageSet>> m_splitSets;
    std::uint64_t m_currentSet = 0;
};
