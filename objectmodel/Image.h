#pragma once
// One displayable image: a single-frame DICOM object or one frame of a multi-frame object.
// Views, tools, thumbnails and lists hold images through counted references. An image knows its
// stored object, its series, the attributes the importer copied into it, its pixel-frame source,
// its window/level presets, plane geometry, shutter, subtraction masks and PET values, and it
// answers the image pipeline as a displayed-image provider. The concrete image class adds the
// presentation-state links and the six provider operations left open here.
//
// Every image has a process-wide serial number by which it can be found again as long as it
// lives; an image replaced by a newer one in its series stays alive while referenced and
// points to its replacement by serial number.
//
// Locks: the series lock comes before the image lock; the image lock may be held while the
// registry lock is taken; two image locks are taken in ascending address order. The tag lock is
// taken alone; the graph lock is innermost and held only to read or swap pointers.
#include "core/events/counted_base.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/ByteRangeRecord.h"
#include "imagedata/ColorMap.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/FrameData.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/ImageAttributes.h"
#include "objectmodel/OnDemandLoader.h"
#include "objectmodel/PatientOrientation.h"
#include "objectmodel/SourceReference.h"
#include "objectmodel/SuvConverter.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class DcmElement;
class DcmItem;
class ImagePlaneGeometry;

namespace LocalStudies {
class IDataset;
}

namespace zolib {
class Bitmap;
struct Point3;
}

namespace ImageData {
class DICOM;
class Graph;
class IntensityCurve;
class SubtractionMasksGroup;
}

namespace odm {

class CDcmTagEx;
class COverlayForEmbeddedImages;
class SeriesBase_C;
class CShutter;
class Curve_C;
class Series;

// True exactly for the five multi-frame SOP classes whose frames are read as images of their
// own (whole-text comparison).
bool IsEnhancedSOPClass(const std::string& sopClassUid);

// The slice described by its corner points (patient coordinates), when the object gives them.
class DicomSliceData_C {
public:
    virtual ~DicomSliceData_C() = default;
    bool valid = false;
    double points[3][3] = {};
};

class Image : public counted_base<Image>,
              public ImageData::DisplayedImageDataProvider,
              public events::handler_pack,
              public ImageAttributes {
public:
    // Serial numbers: -1 means "not registered".
    static constexpr std::int32_t kNoSerial = -1;
    // Load status without a stored object.
    static constexpr std::int32_t kNoObject = 3;

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // --- Identity and registry.
    // The living image with that serial number, or null (also when its last reference is gone).
    static utility::intrusive_ptr<Image> FindById(std::int32_t serial);
    // The image's serial number; -1 for a null image.
    static std::int32_t GetSerial(const Image* image);
    static std::int32_t GetSerial(const utility::intrusive_ptr<Image>& image) { return GetSerial(image.get()); }

    utility::intrusive_ptr<Series> GetSeries() const;
    // Stores the series (the old one is released) and recomputes the series-derived flags.
    void SetSeries(utility::intrusive_ptr<Series> series);
    // Whether `series` is the image's series (both null counts), answered without the image lock
    // and without counting the series. The pointer is only compared, never followed, so the read
    // needs no ordering with anything else.
    bool IsInSeries(const Series* series) const { return m_seriesIdentity.load(std::memory_order_relaxed) == series; }
    const std::string& GetSopClassUid() const { return m_sopClassUid; }
    // The number the image is shown by: its In-Stack Position Number, else its Instance Number,
    // each as "%d"; an image the data set numbers in neither way is "#" and its 1-based place in
    // its series' image list, and without such a place it has no number text.
    std::wstring GetNumberText() const;
    bool IsEnhanced() const { return m_enhanced; }
    // The importer also marks objects it reads per frame.
    void SetEnhanced(bool value) { m_enhanced = value; }
    // Whether the object's SOP class is one of the enhanced multi-frame classes, as the image was
    // made; the frames of such an object differ by their plane geometry. Unlike IsEnhanced the
    // importer never changes it.
    bool IsEnhancedMultiFrame() const { return m_enhancedMultiFrame; }

    // --- Links between images.
    // Called on the image that `newImage` replaces in its series.
    void LinkReplacement(const utility::intrusive_ptr<Image>& newImage);
    bool HasLinkedImage() const { return m_replacementSerial.load() != kNoSerial; }
    // Whether the image replaced another (LinkReplacement was called with it); once true it stays.
    bool HasReplacedImage() const { return m_replacesImage.load(); }
    // The image that replaced this one, or null when there is none or it no longer exists.
    utility::intrusive_ptr<Image> GetLinkedImage() const;
    utility::intrusive_ptr<Image> GetReplacedImageOrSelf();
    bool IsSameOrReplacement(const Image* other) const;
    // Set crosswise on both planes by the series when it pairs a biplane acquisition.
    void SetBiplaneCounterpartSerial(std::int32_t serial) { m_counterpartSerial.store(serial); }
    utility::intrusive_ptr<Image> GetBiplaneCounterpart();
    // A second object shown together with this image, held by serial number so that two images
    // never keep each other alive; null (or an unregistered image) removes it. Whether one is
    // stored is read without a lock.
    void SetSecondObject(const Image* image) { m_secondObjectSerial.store(GetSerial(image)); }
    bool HasSecondObject() const { return m_secondObjectSerial.load() != kNoSerial; }
    // The second object, or null when none is stored or it no longer exists.
    utility::intrusive_ptr<Image> GetSecondObject() const { return FindById(m_secondObjectSerial.load()); }

    // --- Presentation states: the version of the image's presentation-state container the image
    // was last brought up to date with (0 at construction). Read without a lock; the exchange
    // lets a reader see either the old or the new version, never a torn one.
    std::int32_t GetAppliedPresentationStateVersion() const { return m_appliedPresentationStateVersion.load(); }
    std::int32_t ExchangeAppliedPresentationStateVersion(std::int32_t version)
    {
        return m_appliedPresentationStateVersion.exchange(version);
    }

    // --- Load state.
    // 0 loaded (every byte range the image needs is present), 1 loading, 2 pixel data to come,
    // 3 no stored object.
    std::int32_t GetOnDemandLoadStatus();
    // The byte ranges this image needs that its object has not loaded yet; the caller holds the
    // image lock.
    const std::vector<LocalStudies::ByteRangeRecord>& GetMissingRanges();
    // The state the local study store records for the stored object (its on-demand status,
    // 3 when the load failed), read under the object's lock; 3 without an object.
    std::int32_t GetStoredObjectState() const;
    // The load request queued for the image's object. It is pending until the object has
    // loaded: from then on, and when none was kept, the answer is empty. Under the image lock.
    void SetLoadRequest(OnDemandLoad::RequestHandle request);
    OnDemandLoad::RequestHandle GetLoadRequest() const;
    // The frames of the image whose bytes are still to come while its object loads (of the
    // image that replaced it, when it has one), counted under the image lock. An object that
    // waits for its replacement has every frame pending; a failed or replaced one none.
    bool HasPendingFrames();
    std::int32_t GetPendingFrameCount();
    // Whether the image refers to slices of other series: its referenced instances.
    bool HasSliceReferences() const { return HasReferencedInstances(); }

    // --- Display graphs kept with the image (thumbnail grid).
    void SetCachedGraph(utility::intrusive_ptr<ImageData::Graph> graph, std::int32_t key);
    // Keeps `graph`, built over `builtOn`, only while that is still the image's frame source:
    // false, and the graph is dropped, when another thread replaced or released the source.
    bool SetCachedGraph(utility::intrusive_ptr<ImageData::Graph> graph, std::int32_t key,
                        const ImageData::DICOM& builtOn);
    utility::intrusive_ptr<ImageData::Graph> GetCachedGraph(std::int32_t frameIndex, std::int32_t key);
    // Runs `use` on the graph kept for `key` while no other caller drives the kept graphs, so that
    // it can select a frame, compute it and copy out what it needs; false when none is kept.
    bool UseCachedGraph(std::int32_t key, const std::function<void(ImageData::Graph&)>& use);
    bool IsCachedGraphStale(std::int32_t key) const;
    void MarkCachedGraphsStale();
    // What the image shows has changed: its kept graphs are built again when next used.
    void MarkDisplayChanged() { MarkCachedGraphsStale(); }
    // Gives each kept graph the colour map, with the image's representative frame selected.
    void ApplyColorMapToCachedGraphs(const ColorMaps::ColorMap& map);

    // --- Frame source.
    void SetFrameSource(utility::intrusive_ptr<ImageData::DICOM> source);
    // Drops the source's cached frames and lets it go.
    void ReleaseFrameSource();
    utility::intrusive_ptr<ImageData::DICOM> GetFrameSource() const;
    // Whether the source object holds more than one frame or video-encoded frames; false without
    // a source.
    bool IsMultiFrameObject() const;

    // --- Tag values.
    // The value of `tag` in `dataset`, or in the object's data set when null; owned by the
    // image's cache; null when absent.
    DcmElement* GetTagValue(const CDcmTagEx& tag, const utility::intrusive_ptr<LocalStudies::IDataset>& dataset);

    // --- Export.
    [[nodiscard]] bool SaveObjectToFile(const std::filesystem::path& path);

    // --- The image lock (presets, links, dimension index, missing ranges, shutter, palette).
    std::recursive_mutex& GetLock() const { return m_lock; }

    // --- Dimension index values, under the image lock.
    std::vector<std::int32_t> GetDimensionIndexValues() const;
    bool HasDimensionIndexValues() const;
    void SetDimensionIndexValues(const std::vector<std::int32_t>& values);
    // An index the series gives the image (its own split, or the index of the image it
    // replaces): the values are stored and no longer count as read from the data set.
    void AssignSeriesDimensionIndex(const std::vector<std::int32_t>& values);

    // --- Stored values and conversions.
    void SetStoredBits(std::uint32_t bits);
    void SetStoredRange(std::int32_t minimum, std::int32_t maximum);
    double ToModalityValue(double x) const;
    double FromModalityValue(double x) const;
    double RescaleValue(double x, bool withSlope, bool withIntercept) const;
    double ScaleStoredValue(std::int32_t value) const;
    double ApplySlope(double x) const;
    double RemoveSlope(double x) const;
    double GetRescaleSlope() const;
    double GetRescaleIntercept() const;
    double GetStoredRescaleSlope() const;
    double GetStoredRescaleIntercept() const;
    std::int32_t GetMinStoredValue(bool fullRange) const;
    std::int32_t GetMaxStoredValue(bool fullRange) const;
    std::int32_t GetValueCount(bool fullRange) const;

    // --- Frames.
    std::int32_t GetFrameCount(bool processed) const;
    std::int32_t GetFrameCountFor(bool processed, const ImageData::ImageProcessingType& processing) const;
    // Whether the pixel data is video-encoded (MPEG-2 or the MPEG-4 family). The frame counts
    // above count such an image as one frame, since only its player delivers the frames.
    bool IsVideoEncoded() const;
    // The frames of the stored video as its data set counts them (at least 1); 0 when the pixel
    // data is no video or there is none.
    std::int64_t GetVideoFrameCount() const;
    // Stores the index in the image and in the frame source.
    void SetRepresentativeFrame(std::int32_t index);
    std::int32_t GetRepresentativeFrame() const;
    std::int32_t GetProcessedRepresentativeFrame() const { return m_processedRepresentativeFrame.load(); }
    ImageData::FrameData GetFrameData(std::int32_t frameIndex) const;
    bool HasDisplayableSamples() const;
    bool HasDisplayableSamples8() const;
    // Whether the pixels are grey values (one sample) or colour samples (three) as stored, which
    // the sharpen and soften filters work on: false for a palette image, whose single samples
    // are indices into its palette, for any other sample count and without pixel data.
    bool HasGreyOrRgbPixels() const;
    // Null: the frame source gives no video description.
    std::nullptr_t GetVideoDescription() const { return nullptr; }

    // --- Display state stored by views.
    void SetFrameTime(double ms);
    void SetCurrentFrameTime(double ms);
    double GetFrameTime() const { return m_frameTime; }
    double GetCurrentFrameTime() const { return m_currentFrameTime; }
    void SetPlaybackSequencing(std::int32_t value);
    std::int32_t GetPlaybackSequencing() const { return m_playbackSequencing; }
    std::int32_t GetCurrentPlaybackSequencing() const { return m_currentPlaybackSequencing; }
    void SetCurrentPlaybackSequencing(std::int32_t value) { m_currentPlaybackSequencing = value; }
    // Nothing unless zoom > 0.
    void SetZoomPan(double zoom, double panX, double panY);
    double GetZoom() const { return m_zoom; }
    void GetPan(double& panX, double& panY) const;
    void SetInverted(bool inverted) { m_inverted = inverted; }
    // Views draw no reference lines of other views over an image that carries this flag.
    void SetKeepsReferenceLinesOff(bool on) { m_keepsReferenceLinesOff.store(on); }
    bool KeepsReferenceLinesOff() const { return m_keepsReferenceLinesOff.load(); }
    const ImageData::ImageProcessingType& GetStoredProcessingType() const { return m_processing; }
    void SetStoredProcessingType(const ImageData::ImageProcessingType& processing);

    // --- Subtraction masks.
    // Ownership passes to the image, which works on a copy. Both groups are replaced under the
    // image lock: a reader on another thread copies them through CopySubtractionMasks and
    // CopyAssignedSubtractionMasks, which take it, or holds the lock while it uses the pointers.
    void SetSubtractionMasks(std::unique_ptr<ImageData::SubtractionMasksGroup> group);
    // The working group becomes a copy of `group`; the assigned group stays. The old working
    // group is dropped first, so when the copy cannot be allocated the image keeps no working
    // group at all (the failure is logged, nothing is thrown): a caller that needs the group
    // looks for it again.
    void ReplaceSubtractionMasks(const ImageData::SubtractionMasksGroup& group);
    // Whether the working group holds an entry; under the image lock.
    bool HasSubtractionMaskEntries() const;
    // Whether the image has an assigned group (the masks its data set or an applied
    // presentation state defines); under the image lock, without a copy.
    bool HasAssignedSubtractionMasks() const;
    // The mask entry a subtracted image shows stands for its representative frame: the entry
    // picked for it among the subtracted frames when there is one (0 or more), else the stored
    // index, which the image and its frame source keep.
    std::int32_t GetSubtractionMaskIndex() const { return GetRepresentativeFrame(); }
    void SetSubtractionMaskIndex(std::int32_t index) { SetRepresentativeFrame(index); }
    // The subtraction window/level: on, a current subtracted preset of another kind is reset
    // and made the automatic subtracted one; off, an automatic one is reset.
    void SetSubtractionWindowLevel(bool on) { SetSubtractionAutoPreset(on); }
    bool IsSubtractionRecommended() const { return m_subtractionRecommended; }
    void SetSubtractionRecommended(bool value) { m_subtractionRecommended = value; }

    // --- Presets.
    void AddWindowLevelPreset(const ImageData::WindowLevelPreset& preset);
    void SetSubtractionAutoPreset(bool on);
    bool HasVoiLutPreset() const;
    double GetPlainPresetWidth() const;
    double GetPlainPresetCentre() const;
    static void NamePresetByIndex(std::uint32_t index, ImageData::WindowLevelPreset& preset);

    // --- Shutter.
    // False only when the shutter object cannot be created; the image then keeps none.
    [[nodiscard]] bool SetShutter(DcmItem& description);
    CShutter* GetShutter() const;
    // Whether the image's own shutter has shapes to show; read under the image lock.
    bool IsOwnShutterApplied() const;

    // --- Plane geometry.
    [[nodiscard]] bool ComputePlaneGeometry();
    void SetPlaneGeometry(std::unique_ptr<ImagePlaneGeometry> geometry);
    // The image's record (owned by the image; valid until replaced), or null. Read without the
    // image lock, so that asking it on every slice of a stack costs no lock.
    const ImagePlaneGeometry* GetPlaneGeometry() const { return m_planeGeometryView.load(std::memory_order_acquire); }
    // A copy taken under the image lock; false when the image has no record.
    [[nodiscard]] bool CopyPlaneGeometry(ImagePlaneGeometry& geometry) const;
    bool HasPlaneGeometry() const;
    void SetFramePlaneGeometries(std::vector<std::unique_ptr<ImagePlaneGeometry>> geometries);
    const ImagePlaneGeometry* GetFramePlaneGeometry(std::int32_t index) const;
    DicomSliceData_C& GetCornerDescription() { return m_cornerDescription; }
    void SetPatientOrientation(const PatientOrientation& orientation) { m_patientOrientation = orientation; }
    const PatientOrientation& GetPatientOrientation() const { return m_patientOrientation; }
    // The view alignment that suits the image under `processing`: 0x41 (65) right, 0x21 (33) left
    // or 0x11 (17) centred, from the patient-orientation record; 17 without a valid record.
    std::uint32_t GetDefaultOrientation(const ImageData::ImageProcessingType& processing) const;

    // --- Curves, overlays, palette, vendor maps.
    std::int32_t AddCurve(std::unique_ptr<Curve_C> curve);
    std::int32_t GetCurveCount() const;
    // The curve at the index AddCurve answered, read under the image lock; the image owns it
    // until its destruction. Null outside the range.
    const Curve_C* GetCurve(std::int32_t index) const;
    COverlayForEmbeddedImages* GetEmbeddedOverlays() const;
    void SetPaletteColorMap(const std::uint32_t* entries, std::uint32_t count);
    ColorMaps::ColorMap GetPaletteColorMap() const;
    void SetIntensityCurves(std::unique_ptr<ImageData::IntensityCurve> first,
                            std::unique_ptr<ImageData::IntensityCurve> second);

    // --- PET values.
    void SetRescaleType(const std::string& text);
    void SetUnits(const std::string& text);
    void SetSuvFactor(double factor, bool onlyForBqml);
    void ResetSuvEvaluation();
    // Lazy steps of the converter run under the image lock.
    SuvConverter& GetSuvConverter() { return m_suv; }

    bool IsTomosynthesis() const { return m_tomosynthesis; }

    // --- Derived images: images the program computed from other images of the study.
    // States of a derived image.
    static constexpr std::int32_t kDerivedIncomplete = 0;
    static constexpr std::int32_t kDerivedComplete = 1;
    static constexpr std::int32_t kDerivedSuperseded = 2;
    // Enters the reference (once) and marks the image's series as holding derived images.
    void AddSourceReference(const SourceReference& reference);
    std::set<SourceReference> GetSourceReferences() const;
    bool HasSourceReferences() const;
    std::int32_t GetDerivedState() const;
    void SetDerivedState(std::int32_t state);
    // The images of the study that the references name and that are present now (asked of the
    // study that owns the image's series; empty without one). Called without the series lock.
    std::set<utility::intrusive_ptr<Image>> GetPresentReferencedImages() const;
    // The series of the first referenced image present, in reference order; null while none is.
    // Kept once found, until another reference is added.
    utility::intrusive_ptr<SeriesBase_C> GetSourceSeries();
    // The image of the first reference, in reference order, that is present now; null while none
    // is. Called without the series lock.
    utility::intrusive_ptr<Image> FindSourceImage() const;

    // Sets to 255 the bitmap byte of every pixel of the frame whose stored sample lies in
    // [low, high].
    void MarkValueRange(std::int32_t low, std::int32_t high, zolib::Bitmap& bitmap, std::int32_t frame = 0) const;

    // --- The displayed-image provider (the concrete image implements the other six).
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override;
    ImageData::DICOM* GetDataSource() override;
    std::string GetModality() override;
    bool IsInverted() override;
    bool IsSubtractionActive() override;
    bool IsDefaultSubtraction() override;
    bool IsMaskSubtraction() override;
    ImageData::WindowLevelPreset GetSubtractedWindowLevelPreset() override;
    void GetStoredZoomAndPan(double& zoom, double& panX, double& panY) override;
    double GetColumnSpacing() override;
    double GetRowSpacing() override;
    const ImageData::IntensityCurve* GetFirstIntensityCurve() override;
    const ImageData::IntensityCurve* GetSecondIntensityCurve() override;
    const ImageData::SubtractionMasksGroup* GetSubtractionMasks() override;
    const ImageData::SubtractionMasksGroup* GetAssignedSubtractionMasks() override;
    std::unique_ptr<ImageData::SubtractionMasksGroup> CopySubtractionMasks() override;
    std::unique_ptr<ImageData::SubtractionMasksGroup> CopyAssignedSubtractionMasks() override;

protected:
    // `object` must not be null; `series` may be.
    Image(utility::intrusive_ptr<LocalStudies::IDicomObject> object, utility::intrusive_ptr<Series> series);
    ~Image() override;

    // The concrete image's preset logic works on these under the image lock.
    std::vector<ImageData::WindowLevelPreset> m_presets;
    ImageData::WindowLevelPreset m_plainPreset;
    ImageData::WindowLevelPreset m_subtractionPreset;
    ImageData::ImageProcessingType m_processing;

private:
    struct TagValueCache;
    struct TagValueCacheDeleter {
        void operator()(TagValueCache* cache) const;
    };
    struct CachedGraphSlot {
        std::int32_t key = -1;
        utility::intrusive_ptr<ImageData::Graph> graph;
        bool stale = false;
    };

    // Puts `graph` into the slot of `key` (every slot with key -1) under the graph lock; the
    // graphs it displaces go to `released`, to be let go after the lock.
    void StoreCachedGraph(const utility::intrusive_ptr<ImageData::Graph>& graph, std::int32_t key,
                          utility::intrusive_ptr<ImageData::Graph> (&released)[2]);
    void OnLoadStatusChanged();
    void UpdateSeriesDerivedFlags();

    mutable std::recursive_mutex m_lock;
    std::int32_t m_serial = kNoSerial;
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    utility::intrusive_ptr<Series> m_series;
    // m_series for comparison without the lock: written with it, under the lock.
    std::atomic<const Series*> m_seriesIdentity{nullptr};
    std::string m_sopClassUid;
    bool m_enhanced = false;
    bool m_enhancedMultiFrame = false;

    // The graph lock guards the frame source pointer and the two slots. It is innermost: held
    // only to read or swap them, never while a graph computes or anything is released.
    utility::intrusive_ptr<ImageData::DICOM> m_frameSource;
    mutable std::recursive_mutex m_graphLock;
    CachedGraphSlot m_graphs[2];
    // Lets one caller at a time select a frame on a kept graph and compute it; taken before any
    // other lock, never under one.
    std::mutex m_graphUseLock;

    OnDemandLoad::RequestHandle m_loadRequest; // under the image lock
    std::uint64_t m_loadCounterSeen = 0;
    std::size_t m_presetCountSeen = 0;
    bool m_missingRangesComputed = false;
    std::vector<LocalStudies::ByteRangeRecord> m_missingRanges;

    utility::intrusive_ptr<Image> m_replacedImage;
    std::atomic<std::int32_t> m_replacementSerial{kNoSerial};
    std::atomic<std::int32_t> m_appliedPresentationStateVersion{0};
    // Set with m_replacedImage, for readers that take no lock.
    std::atomic<bool> m_replacesImage{false};
    std::atomic<std::int32_t> m_counterpartSerial{kNoSerial};
    std::atomic<std::int32_t> m_secondObjectSerial{kNoSerial};
    std::atomic<bool> m_keepsReferenceLinesOff{false};

    mutable std::mutex m_tagLock;
    std::unique_ptr<TagValueCache, TagValueCacheDeleter> m_tagValues;

    // Display state.
    // Read without the image lock, by cine among others.
    std::atomic<std::int32_t> m_representativeFrame{0};
    std::atomic<std::int32_t> m_processedRepresentativeFrame{-1};
    std::int32_t m_storedMinimum = 0;
    std::int32_t m_storedMaximum = 65536;
    double m_frameTime = 40.0;
    double m_currentFrameTime = 40.0;
    std::int32_t m_playbackSequencing = 0;
    std::int32_t m_currentPlaybackSequencing = 0;
    double m_zoom = 1.0;
    double m_panX = 0.0;
    double m_panY = 0.0;
    bool m_inverted = false;
    bool m_subtractionRecommended = false;
    std::unique_ptr<ImageData::SubtractionMasksGroup> m_subtractionMasks;
    std::unique_ptr<ImageData::SubtractionMasksGroup> m_storedSubtractionMasks;
    std::unique_ptr<CShutter> m_shutter;
    std::unique_ptr<ImagePlaneGeometry> m_planeGeometry;
    // m_planeGeometry for readers that take no lock: written with it, under the lock. Callers
    // already keep the record's pointer after the lock, so the plain read adds no hazard.
    std::atomic<const ImagePlaneGeometry*> m_planeGeometryView{nullptr};
    std::vector<std::unique_ptr<ImagePlaneGeometry>> m_framePlaneGeometries;
    DicomSliceData_C m_cornerDescription;
    PatientOrientation m_patientOrientation;
    std::vector<std::unique_ptr<Curve_C>> m_curves;
    std::unique_ptr<COverlayForEmbeddedImages> m_embeddedOverlays;
    std::unique_ptr<ImageData::IntensityCurve> m_firstIntensityCurve;
    std::unique_ptr<ImageData::IntensityCurve> m_secondIntensityCurve;
    ColorMaps::ColorMap m_paletteColorMap;
    std::int32_t m_paletteColorMapValue = 0;
    SuvConverter m_suv;
    bool m_tomosynthesis = false;
    std::vector<std::int32_t> m_dimensionIndexValues;
    bool m_hasDimensionIndexValues = false;

    // Under the image lock.
    std::set<SourceReference> m_sourceReferences;
    std::int32_t m_derivedState = kDerivedIncomplete;
    utility::intrusive_ptr<SeriesBase_C> m_sourceSeries; // null: not found yet
};

}
