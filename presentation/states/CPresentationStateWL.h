#pragma once
// The window/level module of a presentation state for one referenced image: the windows and the
// VOI LUTs of one item of the Softcopy VOI LUT Sequence, offered to the image as presets ahead of
// its own. When it acts on an image that shows a DICOM window/level (or none yet), the image
// switches to the module's first preset; a window/level the user or a list chose stays.
//
// Locks: Read and ApplyToImage hold the module's lock while they touch the lists. The image asks
// for the presets under its own lock, and ApplyToImage asks the image for its presets under the
// module's lock, so the preset operations never take the module's lock: that order would
// deadlock against an apply. They take the presets' own lock instead, which is held over no
// other: one module serves every image it covers (each frame of a multi-frame object is an
// image of its own), and these may ask at the same time, each under its own image's lock. The
// presets are built once, by the first image with pixel data that asks, from the lists Read
// completed before the module was filed.
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/LutDataValues.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/CPresentationStateWL.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace presentation {

class CPresentationStateWL final : public ::CPresentationStateWL {
public:
    // One usable item of the VOI LUT Sequence of the module's item.
    struct VoiLutItem {
        // LUT Explanation in UTF-8; empty when missing.
        std::string name;
        // Where the object keeps the LUT Data when the data set left it in the file; null when the
        // data set holds the values itself (or there are none).
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> lutData;
        // Number of entries (0 meaning 65536), first mapped value, bits per entry, as stored.
        std::uint16_t descriptor[3] = {};
        // The LUT Data values in the data set the module holds (see m_heldDataset); empty without
        // values there.
        ImageDataLut::LutDataValues values;
    };

    CPresentationStateWL(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                         std::string sopClassUid, std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex);
    ~CPresentationStateWL() override;

    // The windows and LUTs of the module's item. False without the base values, the object or
    // its data set, and when the item does not exist (then there is nothing to build either).
    // An item with neither windows nor LUTs reads successfully.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return true; }
    // False, queueing the image under window/level, while the image or the object is not
    // loaded. Otherwise switches the image to its default preset (the module's first) unless it
    // shows a window/level other than a DICOM one or none, marks its displays out of date,
    // queues it, records it as applied and answers true.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    // Both build the presets with `image` first when they are not built.
    std::uint32_t GetPresetCount(const ImagePtr& image) override;
    [[nodiscard]] bool GetPreset(const ImagePtr& image, std::uint32_t index,
                                 ImageData::WindowLevelPreset& preset) override;

private:
    // The LUT presets (the last item first), then the windows in their order. Nothing, and
    // nothing marked built, for a null image or one without pixel data; once built, never again.
    // True when there is a preset.
    bool BuildPresets(const ImagePtr& image);

    // Under the module's lock (the lists below are written by Read and read by ApplyToImage).
    std::vector<ImageData::WindowLevelPreset> windows;
    std::vector<VoiLutItem> lutItems;

    // Guards the presets and whether they are built, and, from the build on, the LUT values of
    // lutItems and the held data set (the build lets go of both).
    std::mutex m_presetsLock;
    std::vector<ImageData::WindowLevelPreset> presets;
    bool presetsBuilt = false;
    // The data set the LUT values of lutItems point into, held until the presets are built: the
    // object may read its data set again meanwhile and free the one the values came from.
    utility::intrusive_ptr<LocalStudies::IDataset> m_heldDataset;
};

}
