#pragma once
// The ordered images a segment shows, each with the view settings chosen for it in that segment,
// and a bag of common settings that stands for the whole set. A filler, when the set has one,
// rebuilds the entries from their source on Refresh.
//
// Images can be superseded by a successor after an entry was made: no read hands out a
// superseded image, every read first moves the entry to the successor.
//
// Locks: one recursive lock guards everything and is held for the whole of each operation, the
// filler call included. Inside it only image and series locks are taken; nothing calls out to a
// segment or a view.
#include "core/events/intrusive_ptr.h"
#include "imagedata/ViewSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ImageData {
class SubtractionMasksGroup;
}

namespace odm {
class Image;
class IStudy;
class SeriesBase_C;
class Series;
}

class CImageSet {
public:
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    struct ITEM {
        ITEM() = default;
        // An entry with the image's own defaults (alignment, processing, zoom 1 and no pan).
        explicit ITEM(utility::intrusive_ptr<odm::Image> image);
        // An entry whose two bags are copies of `settings`.
        ITEM(utility::intrusive_ptr<odm::Image> image, const ImageData::ViewSettings& settings,
             std::uint32_t sectionOrientation, bool cutLinesOff, std::uint8_t rotationSteps);
        ITEM(const ITEM& other);
        ITEM(ITEM&& other) noexcept;
        ITEM& operator=(const ITEM& other);
        ITEM& operator=(ITEM&& other) noexcept;
        ~ITEM();

        // Moves the entry to its image's successor when the image was superseded (the successor
        // may be gone: the entry then holds no image and keeps its settings).
        void Refresh();
        bool HasBothBags() const { return initial && current; }

        utility::intrusive_ptr<odm::Image> image;
        std::unique_ptr<ImageData::ViewSettings> initial;
        std::unique_ptr<ImageData::ViewSettings> current;
        std::uint32_t sectionOrientation = 0; // 2 and 3 select those section orientations, else 1
        bool cutLinesOff = false;
        std::uint8_t rotationSteps = 0;
    };

    // Rebuilds the entries: (entries, single-series flag, refresh) → whether it filled them.
    using Filler = std::function<bool(std::vector<ITEM>&, bool&, bool)>;

    CImageSet();
    explicit CImageSet(const std::vector<utility::intrusive_ptr<odm::Image>>& images);
    explicit CImageSet(const std::vector<ITEM>& entries);
    // Each element turned into an entry by `convert`.
    template <class Range, class Convert>
    CImageSet(const Range& range, Convert convert)
    {
        std::lock_guard guard(m_lock);
        for (const auto& element : range)
            AppendLocked(convert(element));
    }
    // Runs the filler once (refresh false).
    explicit CImageSet(Filler filler);
    // Runs the filler (refresh true) over copies of `previous`'s entries, under its lock.
    CImageSet(Filler filler, const CImageSet& previous);
    CImageSet(const CImageSet&) = delete;
    CImageSet& operator=(const CImageSet&) = delete;
    virtual ~CImageSet();

    // A private copy with entries, counters, common settings and filler; an empty load cache.
    virtual std::unique_ptr<CImageSet> Clone() const;
    virtual bool ContainsSeries(const odm::Series* series) const;

    // For code outside the set that reads or reorders the entries: hold this while using
    // EntriesLocked.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_lock); }
    std::vector<ITEM>& EntriesLocked() const { return m_entries; }

    // --- Reads; each refreshes the entries it looks at.
    std::uint32_t GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }
    std::int32_t GetMultiFrameCount() const;
    bool IsSingleSeries() const;
    utility::intrusive_ptr<odm::Image> GetImage(std::uint32_t index) const;
    std::uint32_t IndexOf(utility::intrusive_ptr<odm::Image> image) const;
    bool ContainsImage(utility::intrusive_ptr<odm::Image> image) const;
    bool ContainsStudy(const std::string& studyInstanceUid) const;
    void GetImages(std::vector<utility::intrusive_ptr<odm::Image>>& images) const;
    utility::intrusive_ptr<odm::Series> GetSeriesAt(std::uint32_t index) const;
    utility::intrusive_ptr<odm::IStudy> GetStudyAt(std::uint32_t index) const;
    // The combined load state: 0 all loaded, 3 some image has no stored object; empty while an
    // image still loads. A determined state is kept until Refresh.
    std::optional<std::int32_t> GetLoadState() const;
    [[nodiscard]] bool GetInitialViewSettings(utility::intrusive_ptr<odm::Image> image,
                                              ImageData::ViewSettings& out) const;
    void GetImageViewSettings(ImageData::ViewSettings& out, std::uint32_t index, bool withImageDefaults) const;
    ImageData::ViewSettings GetCommonSettings() const;

    // --- Changes of the entries.
    std::uint32_t RemoveImage(utility::intrusive_ptr<odm::Image> image);
    std::uint32_t RemoveStudy(const std::string& studyInstanceUid);
    void Refresh();
    void UpdateSingleSeries(bool check);

    // --- Settings. A state argument is one of ViewSettings' kAbsent, kReset or kSet.
    void ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace);
    void ApplyViewSettingsToImage(std::uint32_t index, const ImageData::ViewSettings& settings, bool replace);
    void ApplyViewSettingsToSeries(const ImageData::ViewSettings& settings, const odm::Series* series, bool replace);
    void ApplyViewSettingsToStudy(const ImageData::ViewSettings& settings, const odm::IStudy* study, bool replace);
    void ResetAllViewSettings(std::int32_t state);
    void ResetImageViewSettings(std::uint32_t index);
    void ResetWindowLevelOfAll(bool includeThird, std::int32_t state);
    void ResetImageWindowLevel(std::uint32_t index, std::int32_t state);
    void ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state);
    void ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state);
    void ResetThirdPresetOfAll(std::int32_t state);
    void ResetInvertOfAll(std::int32_t state);
    void ResetZoomAndPanOfAll(std::int32_t state);
    void SetOrientationOfAll(std::int32_t operation);
    void ClearSubtractionOfAll();
    void SetImageSubtractionMasks(std::uint32_t index, const ImageData::SubtractionMasksGroup* group);

protected:
    // For a derived set's Clone: copies entries, counters, common settings and filler.
    void CopyFrom(const CImageSet& other);

private:
    void AppendLocked(ITEM entry);
    void CountMultiFrameLocked();
    [[nodiscard]] bool ApplyToMatchingLocked(const ImageData::ViewSettings& settings, bool replace,
                                             const std::function<bool(const ITEM&)>& matches);
    [[nodiscard]] bool ResetWindowLevelOfMatchingLocked(std::int32_t state,
                                                        const std::function<bool(const ITEM&)>& matches);

    mutable std::recursive_mutex m_lock; // Guards every member below.
    // Mutable: reads move entries to their images' successors.
    mutable std::vector<ITEM> m_entries;
    std::int32_t m_multiFrameCount = 0;
    bool m_singleSeries = false;
    ImageData::ViewSettings m_commonSettings;
    mutable std::optional<std::int32_t> m_loadStateCache;
    Filler m_filler;
};

// Whether the image counts as multi-frame: its frame source reports several frames or video.
bool IsMultiFrameImage(const odm::Image* image);
// The owning series of the image as the concrete series, or null.
utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfImage(const odm::Image* image);
// Whether the image is of the series, or refers to images of it (it then goes with that series).
bool ImageBelongsToSeries(odm::Image* image, const odm::Series* series);
// Whether the image's own series is of the study.
bool ImageBelongsToStudy(const odm::Image* image, const odm::IStudy* study);
