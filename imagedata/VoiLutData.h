#pragma once
// An explicit value-of-interest table of an image or a presentation state, with what is needed
// to apply it to stored sample values. Shared by presets and data LUT descriptors. The table of
// an object kept in the local store is read from the stored object when first asked for.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/ByteRangeRecord.h"
#include "dicom/StoredObjectInterfaces.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class DcmItem;

namespace ImageDataLut {

// The pixel description and rescale of the image the table belongs to.
struct VoiLutImage {
    std::int32_t bitsAllocated = 16;
    std::int32_t bitsStored = 16;
    std::int32_t highBit = 15;
    bool isSigned = false;         // Pixel Representation 1
    double rescaleSlope = 1.0;
    double rescaleIntercept = 0.0;
    std::int32_t intensitySign = 1; // Pixel Intensity Relationship Sign, +1 or -1
};

// The loaded table as GetTable hands it out, valid while the data is held. Entries are 8-bit
// when the descriptor's bits are at most 8, else 16-bit; exactly one of the two pointers is set.
struct VoiLutTable {
    const std::uint8_t* entries8 = nullptr;
    const std::uint16_t* entries16 = nullptr;
    std::size_t entryCount = 0;
    double lo = 0;                  // stored sample value mapped to the first entry
    double hi = 0;                  // stored sample value mapped to the last entry
    std::int32_t valueMask = 0;     // entry value that stands for the top of the output range
    std::int32_t intensitySign = 1;

    std::uint32_t operator[](std::size_t index) const
    {
        return entries16 != nullptr ? entries16[index] : entries8[index];
    }
};

class VoiLutData : public counted_base<VoiLutData> {
public:
    // From the three LUT Descriptor values as stored (16 bits each). With data words, they are
    // converted at once; without, the table is read from `element` of `object` on first use.
    // Null when the bits per entry are not 1 to 16 or the data cannot be converted.
    static utility::intrusive_ptr<VoiLutData> CreateFromDescriptor(
        utility::intrusive_ptr<LocalStudies::IDicomObject> object,
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> element, const VoiLutImage& image,
        std::string explanation, std::uint16_t entries, std::uint16_t firstMapped, std::uint16_t bits,
        const std::uint16_t* words = nullptr, std::size_t byteLength = 0);

    // From one item of a VOI LUT Sequence. Null when its LUT Descriptor is missing or short, has
    // bits per entry outside 1 to 16, or its LUT Data cannot be converted. LUT Data that the
    // item does not hold (left in the stored file) is read from `element` on first use.
    static utility::intrusive_ptr<VoiLutData> CreateFromItem(
        utility::intrusive_ptr<LocalStudies::IDicomObject> object,
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> element, DcmItem& item, const VoiLutImage& image,
        std::string explanation);

    ~VoiLutData() override;

    // The table, loaded first when needed. False when it cannot be loaded; the next call tries
    // again. Loading reads the stored object while holding this object's lock, so that the
    // table is read once however many threads ask.
    [[nodiscard]] bool GetTable(VoiLutTable& table);
    // The byte ranges of the stored object that hold the LUT Data (offset, offset again,
    // length); empty without a data element.
    std::vector<LocalStudies::ByteRangeRecord> GetDataRanges() const;

    const std::string& GetExplanation() const { return m_explanation; }
    const VoiLutImage& GetImage() const { return m_image; }
    std::int32_t GetFirstMapped() const;
    std::int32_t GetMaxValue() const { return m_maxValue; }

private:
    VoiLutData(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
               utility::intrusive_ptr<LocalStudies::ElementValueLocation> element, const VoiLutImage& image,
               std::string explanation);

    [[nodiscard]] bool SetDescriptor(std::uint16_t entries, std::uint16_t firstMapped, std::uint16_t bits);
    // Turns the LUT Data bytes into the table. Called once, before the table is published.
    [[nodiscard]] bool Convert(const std::uint8_t* bytes, std::size_t length);
    [[nodiscard]] bool Load();

    const utility::intrusive_ptr<LocalStudies::IDicomObject> m_dicomObject;
    const utility::intrusive_ptr<LocalStudies::ElementValueLocation> m_dataElement;
    const VoiLutImage m_image;
    const std::string m_explanation;
    std::uint32_t m_descriptorEntries = 0; // entries the descriptor announces (65536 for 0)
    std::int32_t m_maxValue = 0;

    mutable std::mutex m_lock; // guards the members below until m_loaded is set; never changed after
    std::vector<std::uint8_t> m_table8;
    std::vector<std::uint16_t> m_table16;
    std::int32_t m_firstMapped = 0;
    std::int32_t m_valueMask = 0;
    std::atomic<bool> m_loaded{false}; // set once the table is complete; readers then skip the lock
};

}
