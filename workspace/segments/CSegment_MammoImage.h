#pragma once
// The segment of a mammography frame's panes: a 2D image segment that splits its image set (the
// whole set, which keeps every entry) into one set per mammogram or per tomosynthesis stack and
// shows one of them at a time. What is shown is read from the displayed split set; what changes
// content works on the whole set.
#include "workspace/segments/CSegment_Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CSegment_MammoImage : public CSegment_Image {
public:
    CSegment_MammoImage();
    ~CSegment_MammoImage() override;

    // The displayed set's index; 0 without split sets.
    std::uint64_t GetCurrentSetIndex() const;
    // The number of split sets, 1 without any.
    std::uint64_t GetSetCount() const;

    std::int32_t GetSegmentType() const override;
    CImageSet& GetCurrentImageSet() override;
    const CImageSet& GetCurrentImageSetConst() const override;
    // The whole set becomes a clone of `source` and is split anew; the first split set that holds
    // `object` is shown, and with `firstImage` its first image comes back instead of `object`.
    ImagePtr CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage) override;
    // The split sets go first; the new whole set is split when it is set, and the set of the image
    // to show is shown.
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override;
    // Both re-read the whole set, split it anew and stay on the set of the image shown first.
    void RebuildImageSet() override;
    void RefreshImageSet() override;

    // ------------------------------------------------------------------ view settings on the whole set and every split set
    void ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace) override;
    // `index` counts in the whole set; each split set changes its own entry of that image.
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

    // What the whole set holds, shown or not: images and studies that leave the open studies must
    // leave the sets that are not shown too, and a series refreshed or given new settings reaches
    // every set that holds it.
    bool ContainsSeries(const odm::Series* series) const override;
    bool ContainsImage(const ImagePtr& image) const override;
    bool ContainsStudy(const std::string& studyInstanceUid) const override;
    // The whole set and every other split set lose the image too; a split set left empty goes.
    bool OnImageRemoved(const ImagePtr& image) override;
    // Every split set loses the study's images; a split set left empty goes.
    bool OnStudyClosing(const std::string& studyInstanceUid) override;

private:
    // ------------------------------------------------------------------ the split sets
    // The whole set split anew; the first split set is shown.
    void RebuildSplitSets();
    // The whole set re-read and split anew; the set of the image shown first stays shown.
    void ResplitStayingOnShownSet();
    // The first split set that holds the image is shown; false (and nothing changes) when none
    // does.
    bool ShowSplitSetOf(const ImagePtr& image);
    // Split set `index` goes; the displayed set stays displayed, and when the displayed set went
    // the one after it is shown, the last one when there is none after it.
    void EraseSplitSet(std::size_t index);
    // The whole set, then every split set, takes one change.
    void ChangeEverySet(const std::function<void(CImageSet&)>& change);

    // The split sets, in the order they were built; currentSet indexes the displayed one.
    std::vector<std::unique_ptr<CImageSet>> m_splitSets;
    std::uint64_t m_currentSet = 0;
    // The image a new selection is to show, while the selection is put in: the new whole set is
    // split before the image is looked for, and the set that holds it is the one to look in.
    ImagePtr m_objectOfSelection;
};
