#pragma once
// The concrete image of the object model: every image made from a stored DICOM object is one.
// It adds to the abstract image the presentation-state modules, graphic annotations and key
// object selections that apply to it, the window/level preset logic over the image's preset
// list and current presets, the preload of the tag values that custom texts and hanging
// protocols ask for, the thumbnails of its frames and the content bounds of roaming views.
//
// Locks: everything added here is guarded by the image lock, except the annotations (their own
// lock) and the tag-value cache (its own lock). The series' modality is always read before the
// image lock is taken: no operation takes the series lock while it holds the image lock.
#include "core/events/intrusive_ptr.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/CImageGraphicAnnotations.h"
#include "objectmodel/Forward.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CPresentationStateOverlay;
class CPresentationStateShutter;
class CPresentationStateWL;
class PresentationState_C;

namespace odm {
class NotificationSendCache_I;
}

namespace kos {
class ObjectSelection;
}

namespace LocalStudies {
class DicomThumbnail;
}

class Slice_C final : public utility::intrusive_ptr_downcastable<odm::Image>, public odm::Image {
public:
    // `object` must not be null; `series` may be.
    Slice_C(utility::intrusive_ptr<LocalStudies::IDicomObject> object, utility::intrusive_ptr<odm::Series> series);
    ~Slice_C() override;

    static utility::intrusive_ptr<Slice_C> Create(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                                  utility::intrusive_ptr<odm::Series> series);

    // --- The images this image refers to, searched in the series of the study that owns the
    // image's series (series holding derived images left out), each in its current order. Nothing
    // without references, series or study.
    utility::intrusive_ptr<odm::Image> FindReferencedImage();
    utility::intrusive_ptr<odm::SeriesBase_C> GetReferencedSeries();
    std::set<utility::intrusive_ptr<odm::Image>> GetReferencedImages();
    odm::SeriesSubset GetReferencedSeriesSubset();
    // Distance to the neighbouring slices of the series' current order; -1 when it cannot be
    // determined.
    double GetSliceSpacing();

    // --- The displayed-image provider: the operations the abstract image leaves open.
    // The stored processing description, with the hanging convention of a mammogram or the
    // quarter turns and flip of a rotation module.
    void GetProcessingType(ImageData::ImageProcessingType& processing) override;
    // The image's own choice once it was set, else the setting.
    bool GetAnatomicBackground() override;
    ImageData::WindowLevelPreset GetDefaultWindowLevelPreset(bool subtracted) override;
    ImageData::WindowLevelPreset GetDefaultWindowLevelPresetFor(
        const ImageData::ImageProcessingType* processing) override;
    ImageData::WindowLevelPreset GetCurrentWindowLevelPreset(bool subtracted) override;
    // Numbered when unnamed.
    [[nodiscard]] bool FindWindowLevelPresetByKind(std::int32_t kind, ImageData::WindowLevelPreset& preset) override;

    // --- Mammography laterality ("L" or "R"), set by the importer.
    void SetLaterality(const std::wstring& letter);
    bool HasLaterality() const;
    std::wstring GetLaterality() const;

    // --- Presentation-state modules.
    // Keeps a module of a kind kept per kind (replacing the image's earlier one of that kind),
    // then applies it; the module's own answer. False for a null module.
    bool ApplyPresentationStateModule(const utility::intrusive_ptr<PresentationState_C>& module,
                                      odm::NotificationSendCache_I* cache);
    // Called by overlay and shutter modules while they apply themselves.
    void InsertOverlayModule(utility::intrusive_ptr<CPresentationStateOverlay> module);
    void InsertShutterModule(utility::intrusive_ptr<CPresentationStateShutter> module);
    // The module kept under `kind`, or null.
    utility::intrusive_ptr<PresentationState_C> GetPresentationStateModule(std::int32_t kind) const;
    // The overlays and shutters of the modules, in module order; the modules keep them alive.
    std::vector<odm::COverlayPRObject*> GetOverlayObjects() const;
    std::vector<odm::CShutter*> GetShutters() const;
    bool HasOverlays() const;
    bool HasShutter() const;
    // Subtraction with the image's own masks when it has a mask group (with the anatomic
    // background of the setting), else off.
    void ResetSubtraction();
    // The processing description made to follow a newly assigned mask group, as above.
    void UpdateSubtractionProcessing() { ResetSubtraction(); }

    CImageGraphicAnnotations& GetGraphicAnnotations() { return m_annotations; }

    // --- Key object selections that reference the image.
    // True when the selection was new.
    bool InsertKeyObjectSelection(utility::intrusive_ptr<kos::ObjectSelection> selection);
    void EraseKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection);
    bool IsInKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection) const;
    std::vector<utility::intrusive_ptr<kos::ObjectSelection>> GetKeyObjectSelections() const;

    // --- Window/level presets. Numbers count the window/level module's presets first, then
    // the image's own; an unnamed preset is named TAB and its number.
    std::uint32_t GetWindowLevelPresetCount();
    // False, output untouched, when the image has no preset at all; beyond the count, own
    // preset 0 and false.
    bool GetWindowLevelPreset(std::uint32_t number, ImageData::WindowLevelPreset& preset);
    // Adds the preset over the whole stored range unless a kind-0 preset exists.
    void LoadWindowLevelPresets();
    void InitCurrentWindowLevelPresets();
    void SetCurrentWindowLevelPreset(ImageData::WindowLevelPreset preset);
    // The presets the importer read from the data set, before the computed one. False for null.
    bool AddDatasetWindowLevelPresets(const std::vector<ImageData::WindowLevelPreset>* records,
                                      const std::string& modality);
    // By exact name, preferring the shape `preset` holds on entry (0: any).
    bool FindWindowLevelPresetByName(const wchar_t* name, ImageData::WindowLevelPreset& preset);
    // TAB and a number selects by number; any other text by name.
    bool FindWindowLevelPreset(const std::wstring& text, ImageData::WindowLevelPreset& preset);
    // The first table preset whose explanation is `explanation`.
    bool FindLutWindowLevelPreset(const std::wstring& explanation, ImageData::WindowLevelPreset& preset);
    // Replaces a "%PRESET<n>" reference by the image's preset n - 1. True only when the preset
    // was no reference at all.
    bool ResolvePresetReference(ImageData::WindowLevelPreset& preset);

    // --- The end of the import of the image, once its frame source is set: the plane geometry
    // (when spacing and size allow one), for a loaded object the frame source's refresh and the
    // current window/level presets, then the preloaded tag values.
    void FinishImport();

    // --- Tag values: reads the character set, the custom-text tags and the hanging-protocol
    // criteria tags into the image's cache, so that they answer without the data set later.
    void PreloadTagValues();

    // --- Thumbnails (kind 0 plain, 1 subtracted, 2 subtracted with anatomic background).
    // Builds and hands to the stored object the thumbnails of the frame it does not have yet.
    void EnsureThumbnails(std::int32_t frameIndex);
    // A thumbnail of `edge` x `edge` pixels through a graph of its own; null on any failure.
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> BuildThumbnail(std::int32_t frameIndex, std::int32_t kind,
                                                                        std::int32_t edge, bool supersampling);

    // --- The part of frame 0 that holds content (not padding), for roaming views. `mode` 1 or
    // 2 picks the side whose outer edge is searched; other modes keep the caller's rectangle.
    // False when the image has no source, or while cropping is on, its pixels are not 8, 16 or
    // 32 bits or frame 0 has none (rectangle unchanged).
    bool GetContentBounds(RECT& rect, bool oriented, SIZE* size, std::int32_t mode);

private:
    // Preset helpers; the caller holds the image lock.
    // `modality` and `hasSeries` describe the series, read before the image lock was taken.
    utility::intrusive_ptr<CPresentationStateWL> GetWindowLevelModuleLocked() const;
    // The count as it stands, without building the list.
    std::uint32_t RawPresetCountLocked();
    bool GetWindowLevelPresetLocked(std::uint32_t number, ImageData::WindowLevelPreset& preset,
                                    const std::string& modality, bool hasSeries);
    // The first preset of the kind, unnumbered, and its number; never builds the list.
    bool FindPresetOfKindLocked(std::int32_t kind, ImageData::WindowLevelPreset& preset, std::uint32_t& number);
    void LoadWindowLevelPresetsLocked(const std::string& modality, bool hasSeries);
    void InitCurrentWindowLevelPresetsLocked(const std::string& modality, bool hasSeries);
    void SetCurrentWindowLevelPresetLocked(ImageData::WindowLevelPreset preset, const std::string& modality,
                                           bool hasSeries);
    void EnsurePresetsLocked(const std::string& modality, bool hasSeries);

    CImageGraphicAnnotations m_annotations;
    // Ordered by module identity, as the modules insert themselves.
    std::set<utility::intrusive_ptr<CPresentationStateOverlay>> m_overlayModules;
    std::set<utility::intrusive_ptr<CPresentationStateShutter>> m_shutterModules;
    std::map<std::int32_t, utility::intrusive_ptr<PresentationState_C>> m_modules;
    std::set<utility::intrusive_ptr<kos::ObjectSelection>> m_keyObjectSelections;

    std::wstring m_laterality;
    bool m_hasLaterality = false;
};
