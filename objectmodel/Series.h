#pragma once
// The counted base of every series: its information (the series lock lives there), its images,
// the state derived from them (volume, dimension tables, counters) and the event through which
// the series passes on its images' load-status changes. The concrete series derives from it,
// fills the image set and the key map, and overrides Clear.
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/ColorMap.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/SeriesBaseInfo_C.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace odm {

class Image;
class ImageList_C;
class Volume_C;

class Series : public counted_base<Series>, public SeriesBaseInfo_C, public events::emitter {
public:
    // The cached lists and volume of one group of a dimension (the images whose indexes agree
    // everywhere but in that dimension). The concrete series fills the slots lazily; each stamp
    // is the series stamp the slot's object was built or bound at.
    struct DimensionGroup {
        struct ListSlot {
            std::int32_t stamp = 0;
            utility::intrusive_ptr<ImageList_C> list;
        };
        ListSlot imageList;
        ListSlot geometricList;
        ListSlot sortedGeometricList;
        ListSlot volumeList;
        std::int32_t volumeStamp = -1; // stamp of the volume list the volume was last bound to
        utility::intrusive_ptr<Volume_C> volume;
        std::int64_t projectionStamp = -1; // image-set stamp of the projection test; -1: never asked
        bool projectionResult = false;
        std::int64_t valueRangeStamp = 0;
        std::optional<std::pair<double, double>> valueRange; // smallest and largest real value
    };
    // Per dimension: group key (the index with that dimension open) to the group.
    using DimensionGroupMap = std::map<std::vector<std::int32_t>, DimensionGroup, DimensionIndex::KeyLess>;

    Series();
    // Starts from a copy of the information.
    explicit Series(const SeriesBaseInfo_C& information);
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;
    ~Series() override;

    // Empties the image set and the key map and moves the clear and load counters; the
    // concrete series also drops what it derived from the images.
    virtual void Clear();

    // Called by an image of the series, on any thread, when its stored object's load status
    // changed: moves loadCount and raises OnDemandLoadStatusChanged with the image (outside the
    // series lock; each subscriber is called on its own thread).
    void NotifyImageLoadStatusChanged(const utility::intrusive_ptr<Image>& image);

    struct event_OnDemandLoadStatusChanged;
    events::event<event_OnDemandLoadStatusChanged, utility::intrusive_ptr<Image>> OnDemandLoadStatusChanged;

    // Dimension tables. AddDimensionPosition enters one image's index (an empty index counts as
    // the index (-1)); RebuildDimensionTables enters every image's and clears the dirty mark;
    // InvalidateDimensionTables marks them dirty and drops every group (the caller holds the
    // series lock). The value ranges are kept across an invalidation.
    void AddDimensionPosition(const std::vector<std::int32_t>& index);
    void RebuildDimensionTables();
    void InvalidateDimensionTables();

    // Whether any image of the series refers to other instances; cached until Clear.
    bool HasImageReferences() const;

    // Called by an image of the series when it got a source reference: the series now holds a
    // derived image. Takes the series lock; the caller holds no image lock.
    void NoteDerivedImage();
    // Moves whenever a series of the process got its first derived image since its last Clear,
    // so that lists filtered by the derived-images answer know when to be rebuilt.
    static std::uint64_t GetDerivedImageGeneration();

    // Whether the series holds changes not stored yet (set by the tools that change it).
    void SetUnsavedChanges(bool unsaved);
    bool HasUnsavedChanges() const;

    void SetMarked(bool marked);
    bool IsMarked() const;

    // Tells apart series that share one series number (1, 2, ...; -1 for none).
    void SetSubNumber(std::int32_t subNumber);
    std::int32_t GetSubNumber() const;

    // Every series has a process-wide serial number by which it can be found again while it
    // lives (-1 for none).
    static constexpr std::int32_t kNoSerial = -1;
    std::int32_t GetSerial() const { return m_serial; }
    // The living series with that serial number, or null (also when its last reference is gone).
    static utility::intrusive_ptr<Series> FindById(std::int32_t serial);

    // Biplane acquisitions store two series whose frames belong together. Set crosswise on
    // both when their images are paired; null forgets the partner.
    void SetLinkedSeries(const utility::intrusive_ptr<Series>& partner);
    // The recorded partner; when the partner was itself replaced, its replacement, which is
    // remembered as the new partner. Null when none is recorded or it no longer lives.
    utility::intrusive_ptr<Series> GetLinkedSeries();
    // Called on a series that `newer` takes the place of, so that links to it lead there.
    void LinkReplacement(const utility::intrusive_ptr<Series>& newer);

    std::int32_t GetClearCount() const;
    // The generation of load-dependent caches: moves with every clear and load-status change.
    std::int32_t GetLoadCount() const;
    std::int64_t GetChangeCount() const;

protected:
    // Gives the series a new empty volume and puts counters and cached values back to their
    // start values. Called by the constructors.
    void ResetDerivedState();

    // Everything below is guarded by the series lock (GetLock()).
    std::int32_t m_runningIndex = 0; // set by the concrete series; shown as "#%d"
    std::int32_t m_multiFrameImageCount = 0;
    utility::intrusive_ptr<Volume_C> m_volume;
    std::set<utility::intrusive_ptr<Image>> m_images; // ordered by address
    // SOP Instance UID to (frame index to image).
    std::map<std::string, std::map<std::int32_t, utility::intrusive_ptr<Image>>> m_imagesByKey;
    std::int32_t m_clearCount = 0;
    std::int32_t m_loadCount = 0;
    std::int64_t m_changeCount = 0; // moved by the concrete series when images are added
    bool m_dimensionTablesDirty = false;
    std::vector<DimensionGroupMap> m_dimensionGroups;
    // Smallest and largest index value seen per dimension; a new entry starts empty
    // (0x7FFFFFFF, 0x80000000).
    std::vector<std::pair<std::int32_t, std::int32_t>> m_dimensionRanges;
    mutable std::optional<bool> m_referencesCache;    // empty until asked
    mutable std::optional<bool> m_derivedImagesCache; // whether an image holds a source reference; empty until asked
    bool m_marked = false;
    bool m_unsavedChanges = false;
    std::int32_t m_subNumber = -1;

    // Cached values of the concrete series, with their start values.
    std::array<std::int64_t, 5> m_stackValues{0, 1, 0, 0, 0};
    std::array<double, 2> m_stackDisplayDefaults{5.0, 1.0};
    std::int32_t m_loadCountSnapshot = 0;
    bool m_loadCountSnapshotValid = false;
    ColorMaps::ColorMap m_modalityColorMap; // empty until first asked
    std::uint8_t m_modalityColorMapKind = 0;
    std::int32_t m_geometricImageCount = -1;      // -1: not yet computed
    std::int32_t m_geometricMultiFrameCount = -1; // -1: not yet computed
    std::int64_t m_virtualImagesAdded = 0;

private:
    // Enters the series into the registry under a new serial number; called by the constructors.
    void RegisterSerial();

    std::int32_t m_serial = kNoSerial;
    std::atomic<std::int32_t> m_linkedSerial{kNoSerial};
    std::atomic<std::int32_t> m_replacementSerial{kNoSerial};

    // The values that Clear and the destructor reset besides the images; the caller holds the
    // series lock.
    void ResetClearedValues();
};

}
