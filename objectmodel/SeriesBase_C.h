#pragma once
// The series of the viewer. It adds to the counted series base everything views, tools,
// thumbnails and projections ask of a series: its image lists in several orders, the geometric
// and volume lists, the stacks of multi-dimensional series with their lists, volumes and value
// ranges, the placeholders of objects not yet read, the display order and list text, the value
// histogram, the geometric split and the spacing statistics, and the series-wide display
// settings. Images enter a series only through the building operations (AddImage and its
// siblings).
//
// Locks: the series lock (recursive, from the series information) guards everything here and is
// taken before any image lock and before a placeholder's lock; no operation takes a series lock
// while it holds an image lock, and two series locks are held together only while biplane
// images are paired. Signature updates, events and notifications go out after the series lock
// has been released. Cached lists are never changed, only replaced, so a list handed out stays
// valid after the lock is released.
//
// The counters of the base serve here as the caches' stamps: the clear count is the image-set
// stamp (moved by every addition, replacement, removal, clear and change of the ordering code),
// the load count the content stamp (also moved by load-status changes), the change count the
// addition count.
#include "core/events/intrusive_ptr.h"
#include "imagedata/ColorMap.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/VirtualImage_C.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace odm {

class HistogramView;
class Image;
class ImageList_C;
class SeriesHistogram;
class Volume_C;

// The spacing of the slice stack of a series (millimetres); -1.0 (and stack dimension -1) when it
// cannot be determined.
struct SeriesSpacingStatistics {
    double sliceSpacing = -1.0;   // smallest distance between neighbouring slice planes
    double stackExtent = -1.0;    // distance between the outermost slice planes
    double minimumSpacing = -1.0; // working value; 0.0 in the series means "stale"
    std::int32_t stackDimension = -1;
};

// What a series remembers about the slabs shown of it (millimetres). A thickness of exactly 0.0
// means that none is chosen yet; a negative one that the series allows no slab.
struct SeriesSlabValues {
    std::int32_t slabMode = 0;           // 0 none, 1 maximum, 2 minimum, 3 average
    std::int32_t rememberedSlabMode = 0; // the last mode other than 0
    double minimumThickness = 0.0;
    double maximumThickness = 0.0;
    double thickness = 0.0;
    // The same pair for the section views pinned out of the series.
    std::int32_t sectionSlabMode = 0;
    double sectionThickness = 0.0;
};

class SeriesBase_C final : public utility::intrusive_ptr_downcastable<Series>, public Series {
public:
    using PositionKey = std::vector<std::int32_t>;

    // Image ordering codes (odd codes reverse the code below).
    static constexpr std::int32_t kOrderIdentity = 0;
    static constexpr std::int32_t kOrderCreation = 2;
    static constexpr std::int32_t kOrderInstance = 4;
    static constexpr std::int32_t kOrderAcquisition = 6;
    static constexpr std::int32_t kOrderSlicePosition = 8;
    static constexpr std::int32_t kOrderSlicePositionTolerant = 10;
    // The whole series as a dimension.
    static constexpr std::int32_t kWholeSeriesDimension = -2;
    // Geometry states: every image other than a localizer is a single-frame image with plane
    // geometry (the geometric list holds them all); no image qualifies; only some do.
    static constexpr std::int32_t kGeometryConsistent = 0;
    static constexpr std::int32_t kGeometryMissing = 1;
    static constexpr std::int32_t kGeometryIncomplete = 2;

    // `owner` may be null. The series takes a running index from the pool.
    explicit SeriesBase_C(utility::intrusive_ptr<IStudy> owner);
    SeriesBase_C(utility::intrusive_ptr<IStudy> owner, const SeriesBaseInfo_C& information);
    static utility::intrusive_ptr<SeriesBase_C> Create(utility::intrusive_ptr<IStudy> owner);
    static utility::intrusive_ptr<SeriesBase_C> Create(utility::intrusive_ptr<IStudy> owner,
                                                       const SeriesBaseInfo_C& information);
    ~SeriesBase_C() override;

    // ------------------------------------------------------------------ the series itself
    // Empties the images and the placeholders and drops everything derived from them.
    void Clear() override;
    void RemoveAllImages() { Clear(); }

    utility::intrusive_ptr<IStudy> GetStudy() const;
    std::int32_t GetRunningIndex() const;
    std::int64_t GetImageCount() const;
    // Every image the series lists: its images and the placeholders still waiting for theirs
    // (those the delegate answers for it when one is set).
    std::int64_t GetListedImageCount();
    // The image filed first by instance UID and frame, asked of the delegate when one is set;
    // null for a series without images.
    utility::intrusive_ptr<Image> GetFirstImage() const;

    // The series' own volume, bound to the current geometric list (never replaced).
    utility::intrusive_ptr<Volume_C> GetVolume();
    std::int32_t GetGeometricImageCount();
    // The image's own colour map (with its kind) when it has one, else the modality's default.
    std::pair<ColorMaps::ColorMap, std::uint8_t> GetColorMap(const utility::intrusive_ptr<Image>& image);
    // For a series whose images refer to other images: the series or stack the first image
    // refers to. The out-parameters, when given, receive the first and the referenced image.
    SeriesSubset GetReferencedSelection(utility::intrusive_ptr<Image>* firstImage = nullptr,
                                        utility::intrusive_ptr<Image>* referencedImage = nullptr);
    // For a series of derived images (projections the program stored): its first image, the first
    // source image of that image present now, and the selection the source forms: the source's
    // whole series when its object is multi-frame, else the stack of the source's series that the
    // present source images span. Each output is empty when it cannot be found (all of them for a
    // series without derived images).
    void GetDerivationSource(SeriesSubset& selection, utility::intrusive_ptr<Image>& firstImage,
                             utility::intrusive_ptr<Image>& sourceImage);

    // Another series that answers the placeholder queries of this one (set by the study's
    // series dictionary); null normally.
    void SetDelegate(utility::intrusive_ptr<SeriesBase_C> delegate);
    utility::intrusive_ptr<SeriesBase_C> GetDelegate() const;

    // The display label: flag 1 modality and separator, flag 2 series number (flag 8 with
    // ".sub-number"), flag 4 "#index" when the number is absent; "???" without a series.
    static std::wstring FormatLabel(const SeriesBase_C* series, std::uint32_t flags, const std::wstring& separator);

    // ------------------------------------------------------------------ image lists
    std::int32_t GetOrdering() const;
    utility::intrusive_ptr<ImageList_C> GetOrderedImageList(std::int32_t ordering);
    utility::intrusive_ptr<ImageList_C> GetImageList();
    // Single-frame, non-localizer images with plane geometry in the current order; `resorted`
    // gives the copy sorted by slice position.
    utility::intrusive_ptr<ImageList_C> GetGeometricImageList(bool resorted = false);
    // The geometry state (kGeometry...) found while the geometric list was built, building it
    // first when needed.
    std::int32_t GetGeometryStatus();
    // The images of the geometric list that form one consistent volume.
    utility::intrusive_ptr<ImageList_C> GetVolumeImageList();
    // A list of the image set (object identity order without a sort); the caller holds the lock.
    utility::intrusive_ptr<ImageList_C> MakeImageSetListLocked(std::int32_t ordering) const;

    // ------------------------------------------------------------------ dimensions and stacks
    std::vector<std::int32_t> GetSplittingDimensions();
    bool IsSplittingDimension(std::int32_t dimension);
    std::int32_t GetNextSplittingDimension(std::int32_t current);
    PositionKey GetDimensionPosition(std::int32_t dimension, const PositionKey* partialKey);
    PositionKey GetFirstPosition();
    PositionKey GetDefaultPosition();
    void GetDimensionPositions(std::int32_t dimension, std::vector<PositionKey>& keys, bool volumesOnly);
    utility::intrusive_ptr<ImageList_C> GetPositionImageList(const PositionKey& key);
    utility::intrusive_ptr<ImageList_C> GetPositionGeometricImageList(const PositionKey& key, bool resorted);
    utility::intrusive_ptr<ImageList_C> GetPositionVolumeImageList(const PositionKey& key);
    utility::intrusive_ptr<Volume_C> GetVolumeAt(const PositionKey& key);
    // Smallest and largest real pixel value of the stack once all its images are loaded.
    std::optional<std::pair<double, double>> GetPositionValueRange(const PositionKey& key);
    // Smallest and largest modality value of the images `selection` names (all the series'
    // images when it names no series); none when it names another series, selects no image or
    // any selected image lacks pixel data.
    std::optional<std::pair<double, double>> GetValueRange(const SeriesSubset& selection);
    // The selection a caller takes when it is given none: the series' current image list, else the
    // first stack of its splitting dimensions that holds images, else an empty selection.
    SeriesSubset GetDefaultImageSelection();

    // ------------------------------------------------------------------ placeholders
    // The pending placeholders without a real image of the same UID, in UID order; the caller
    // holds the series lock. May be null.
    utility::intrusive_ptr<VirtualImageList> GetVirtualImagesUnlocked();
    // With `follow` and a delegate, the delegate's list.
    utility::intrusive_ptr<VirtualImageList> GetVirtualImages(bool follow);
    bool HasVirtualImages();
    utility::intrusive_ptr<VirtualImage_C> GetFirstVirtualImage();
    utility::intrusive_ptr<VirtualImage_C> FindVirtualImage(const std::string& sopInstanceUid);
    std::int64_t GetVirtualImagesAddedCount();

    // ------------------------------------------------------------------ order, text, histogram
    // Positive when this series is shown before `other`, negative after, 0 for the same series.
    std::int32_t Compare(const utility::intrusive_ptr<SeriesBase_C>& other) const;
    // Sorts series into display order. Compare is not a strict weak order once series with and
    // without images meet, so the sort must be one that stays in bounds for any predicate: every
    // caller sorts series through this function.
    static void SortByDisplayOrder(std::vector<utility::intrusive_ptr<SeriesBase_C>>& series);
    // The order of the thumbnail grid, by the thumbnail sorting setting; false when either is
    // null or both are the same series.
    static bool LessForThumbnails(const utility::intrusive_ptr<SeriesBase_C>& a,
                                  const utility::intrusive_ptr<SeriesBase_C>& b);
    // Sorts series into the thumbnail order; like SortByDisplayOrder it stays in bounds whatever
    // the series' values, so every caller sorts series for thumbnails through it.
    static void SortForThumbnails(std::vector<utility::intrusive_ptr<SeriesBase_C>>& series);
    std::wstring GetListText(bool withoutDescription);
    // The histogram of the images the view's section shows, computed once all are loaded and
    // then kept; null before. The object lives as long as the series.
    const SeriesHistogram* GetHistogram(const HistogramView* view);

    // ------------------------------------------------------------------ geometric split, spacing
    bool SplitByPlanePosition();
    // Re-evaluates how the images group into dimensions: the dimension tables are read again from
    // the images' index values and the geometric split looks at the images added since it last
    // looked. Nothing while splitting is disabled or placeholders remain; whether the split ran.
    bool SplitByDimensions();
    void ComputeSliceSpacing();
    // The statistics, computed first when stale.
    SeriesSpacingStatistics GetSpacingStatistics();
    bool IsProjectable(const PositionKey& key);
    // The first position key, searched in `preferredDimension` first and then in the others in
    // ascending order, whose images form a valid projection stack; empty when none does.
    PositionKey FindProjectionStackKey(std::int32_t preferredDimension);
    bool HasMultiDimensionalSplit();
    // The dimension along which the series' slices stack (-1 when none).
    std::int32_t GetPositionDimension();
    // (first, last) value of every dimension of the image indexes; a dimension no image has a
    // value for reads (INT32_MAX, INT32_MIN).
    std::vector<std::pair<std::int32_t, std::int32_t>> GetDimensionRanges();

    // ------------------------------------------------------------------ slab values
    // Computes the limits from the spacing statistics: the smallest slice spacing (at least 0.1)
    // as the minimum, the stack extent (at most 999.9) as the maximum, or -1 for both and the
    // thickness when the images form no consistent stack. A thickness not chosen yet (0.0, or -1
    // while there was no stack) becomes the minimum.
    void ComputeSlabLimits();
    // The values, the limits computed first when needed.
    SeriesSlabValues GetSlabValues();
    void SetSlabMode(std::int32_t mode);
    void SetRememberedSlabMode(std::int32_t mode);
    void SetSlabThickness(double thickness);
    void SetSectionSlab(std::int32_t mode, double thickness);
    bool HasSplittingDimension();
    bool HasValidPlaneTransform();
    std::int32_t GetGeometricMultiFrameCount();

    // ------------------------------------------------------------------ building
    bool AcceptsImage(const utility::intrusive_ptr<Image>& image);
    // The image count minus one after the addition, or -1 when the image was not added.
    std::int32_t AddImage(const utility::intrusive_ptr<Image>& image, bool replace);
    void AddVirtualImage(const utility::intrusive_ptr<VirtualImage_C>& virtualImage);
    bool ReplaceVirtualImageByImage(const utility::intrusive_ptr<Image>& image);
    bool ReplaceVirtualImageByObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object);
    void AddUnavailableImage(const utility::intrusive_ptr<VirtualImage_C>& virtualImage);
    bool AdoptSeriesInformation(const utility::intrusive_ptr<SeriesBase_C>& other);
    // Puts a new image of the same stored object, instance key and frame in the image's place
    // after marking the object failed (load status 3); the new image, or null when the image has
    // no object or could not be placed.
    utility::intrusive_ptr<Image> RebuildImage(const utility::intrusive_ptr<Image>& image);
    // The image filed under that instance UID and frame number (-1: the whole object), or null.
    utility::intrusive_ptr<Image> FindImage(const std::string& uid, std::int32_t frame) const;
    // Whether an image of the series holds a source reference (a derived image). The answer is
    // kept until Clear; adding a source reference sets it.
    bool HasDerivedImages() const;
    // Whether an image of the series holds entries in its table of source references (class UID,
    // instance UID, frame) that the import fills. That table is what makes an image derived, so
    // this is the derived-images answer, kept in the series under its lock in the same way.
    bool HasImageTableEntries() const { return HasDerivedImages(); }
    void SetOrdering(std::int32_t ordering);
    std::int64_t GetUnavailableImageCount() const;
    // Images being added to the series right now: whoever adds a batch raises the count before
    // and lowers it after, and readers that need every image (a computed projection through the
    // whole stack) treat a non-zero count as images not loaded yet. Under the series lock.
    // Batches hold a PendingImagesGuard rather than calling this in pairs.
    void ChangePendingImageCount(std::int32_t delta);
    std::int32_t GetPendingImageCount() const;

    // ------------------------------------------------------------------ series-wide display settings
    // Each walks the current-order list once; an operation with a localizer flag changes only the
    // images whose localizer flag equals it.
    void StoreViewState(double zoom, double panX, double panY, bool localizers);
    void StoreViewState(bool inverted, bool localizers);
    void ApplySubtractionFromView(bool preset, bool anatomicBackground, bool localizers);
    void ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& preset, bool localizers);
    void ApplyRelativeWindowLevel(double widthFactor, double centreShift, const ImageData::WindowLevelPreset& reference,
                                  const ImageData::WindowLevelPreset& viewPreset, bool localizers);
    void ResetDefaultWindowLevel(bool localizers);
    void ResetNativeWindowLevel(bool localizers);
    bool ResetDisplaySettings(std::uint32_t flags, bool localizers);
    void MarkDisplayGraphsStale();
    void ResetValueConversion();
    void SetModalityColorMap(const ColorMaps::ColorMap& map, std::uint8_t kind);
    // Every image of the series (localizers too) announces that its display settings changed:
    // its display graphs go stale and ImageDisplayChanged is raised with it, outside the series
    // lock.
    void NotifyImagesChanged();
    struct event_ImageDisplayChanged;
    events::event<event_ImageDisplayChanged, utility::intrusive_ptr<Image>> ImageDisplayChanged;

private:
    void Init();
    // The current stamps (see the header comment).
    std::int32_t ImageSetStampLocked() const { return m_clearCount; }
    std::int32_t ContentStampLocked() const { return m_loadCount; }
    // Rebuilds the dimension tables when they are marked dirty; the caller holds the lock.
    void EnsureDimensionTablesLocked();
    // The stack record of `key` in its free dimension, or null for a key without a free
    // dimension or naming no stack; the caller holds the lock.
    DimensionGroup* FindPositionLocked(const PositionKey& key);
    // Drops the four cached lists, moves the image-set and content stamps and unbinds the volume;
    // the caller holds the lock.
    void DropImageListsLocked();

    utility::intrusive_ptr<IStudy> m_study;
    utility::intrusive_ptr<ImageList_C> m_geometricList;
    utility::intrusive_ptr<ImageList_C> m_sortedGeometricList;
    utility::intrusive_ptr<ImageList_C> m_volumeList;
    utility::intrusive_ptr<ImageList_C> m_currentList;
    std::int32_t m_geometryStatus = kGeometryMissing; // with m_geometricList
    std::int32_t m_ordering = kOrderInstance;
    std::unique_ptr<SeriesHistogram> m_histogram;
    // SOP Instance UID (byte order) to placeholder.
    std::map<std::string, utility::intrusive_ptr<VirtualImage_C>> m_virtualImages;
    utility::intrusive_ptr<VirtualImageList> m_virtualImageList; // null: stale
    utility::intrusive_ptr<SeriesBase_C> m_delegate;
    std::int64_t m_unavailableImageCount = 0;
    std::int32_t m_pendingImageCount = 0;

    // Spacing statistics; a minimum spacing of 0.0 means stale (every addition sets it).
    SeriesSpacingStatistics m_spacing{-1.0, -1.0, 0.0, -1};
    SeriesSlabValues m_slab;
    // The addition count the last split saw (-1: none yet).
    std::int64_t m_additionCountSeenBySplit = -1;
    // The whole-series projection test: the image-set stamp it was answered at (-1: never).
    std::int64_t m_projectionStamp = -1;
    bool m_projectionResult = false;
};

}
