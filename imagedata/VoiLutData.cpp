/*
 * Decodes a lookup table's descriptor and data into 8- or 16-bit entries and hands them out with
 * the range of stored values they cover. Both factories run SetDescriptor first, since Convert
 * picks the entry size and the scale from what it derives. Convert then runs at once on data
 * already at hand, or later from GetTable through Load. It works on locals and stores its results
 * last, ending with m_loaded, which lets GetTable skip m_lock from then on. A loaded table no
 * longer changes, so the pointers in a VoiLutTable hold for as long as the object lives.
 */
#include "imagedata/VoiLutData.h"

#include "dicom/DicomDataFragment.h"
#include "imagedata/LutDataValues.h"
#include "imagedata/UsableSlope.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace ImageDataLut {
namespace {

// Drops repeated values at both ends: the first of a run at the start (the table then starts
// one input value later), the last of a run at the end. Two values always stay.
template <class Entry>
void Trim(std::vector<Entry>& values, std::int32_t& firstMapped)
{
    // With firstMapped 10, the values 0 0 0 5 9 9 become 0 5 9 and firstMapped becomes 12: input
    // 12 still gives 0 and input 14 still gives 9. Entries dropped at the end do not shift the
    // others, so only the front moves firstMapped.
    std::size_t first = 0;
    while (values.size() - first > 2 && values[first + 1] == values[first]) {
        ++first;
        ++firstMapped;
    }
    std::size_t end = values.size();
    while (end - first > 2 && values[end - 1] == values[end - 2])
        --end;
    values = std::vector<Entry>(values.begin() + static_cast<std::ptrdiff_t>(first),
                                values.begin() + static_cast<std::ptrdiff_t>(end));
}

std::uint16_t Word(const std::uint8_t* bytes, std::size_t index)
{
    std::uint16_t word = 0;
    // Copied rather than cast, since the bytes need not be aligned for 16-bit access. The word is
    // taken in the machine's own byte order.
    std::memcpy(&word, bytes + 2 * index, 2);
    return word;
}

}

VoiLutData::VoiLutData(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                       utility::intrusive_ptr<LocalStudies::ElementValueLocation> element,
                       const VoiLutImage& image, std::string explanation)
    : m_dicomObject(std::move(object)),
      m_dataElement(std::move(element)),
      m_image(image),
      m_explanation(std::move(explanation))
{
}

VoiLutData::~VoiLutData() = default;

bool VoiLutData::SetDescriptor(std::uint16_t entries, std::uint16_t firstMapped, std::uint16_t bits)
{
    // Read as signed, so 0xFFFF becomes -1 and fails the range test just as 0 does.
    const auto bitsPerEntry = static_cast<std::int16_t>(bits);
    if (bitsPerEntry < 1 || bitsPerEntry > 16)
        return false;
    m_descriptorEntries = entries == 0 ? 65536u : entries;

    // The first mapped value is signed exactly when the image's modality values reach below 0.
    const int magnitudeBits = m_image.isSigned ? m_image.bitsStored - 1 : m_image.bitsStored;
    // A signed 12-bit image spans -2048 to 2047, an unsigned one 0 to 4095. With slope 1 and
    // intercept -1024 the unsigned one reaches down to -1024, so a first value of 0xFC00 is read
    // as -1024 and not as 64512. Both ends are rescaled because a negative slope swaps them. The
    // clamp keeps the shift defined for odd bit counts.
    const double topStored = static_cast<double>((std::int64_t{1} << std::clamp(magnitudeBits, 0, 32)) - 1);
    const double bottomStored = m_image.isSigned ? -static_cast<double>(std::int64_t{1} << std::clamp(magnitudeBits, 0, 32)) : 0.0;
    const double top = topStored * m_image.rescaleSlope + m_image.rescaleIntercept;
    const double bottom = bottomStored * m_image.rescaleSlope + m_image.rescaleIntercept;
    m_firstMapped = std::min(top, bottom) < 0 ? static_cast<std::int16_t>(firstMapped) : firstMapped;

    m_maxValue = static_cast<std::int32_t>((std::int64_t{1} << bitsPerEntry) - 1);
    // 0 is a marker for Convert: with 16 bits the top value is derived from the entries
    // themselves. 12 bits give 4095 here.
    m_valueMask = bitsPerEntry == 16 ? 0 : m_maxValue;
    return true;
}

bool VoiLutData::Convert(const std::uint8_t* bytes, std::size_t length)
{
    // Trimming moves the first mapped value; a failed conversion must leave it as it was for the
    // next attempt.
    std::int32_t firstMapped = m_firstMapped;
    std::int32_t valueMask = m_valueMask;
    try {
        // 9 bits give 511 and so the 16-bit table, 8 bits give 255 and the other branch. An odd
        // last byte is dropped.
        if (m_maxValue >= 256) {
            std::vector<std::uint16_t> values(length / 2);
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = Word(bytes, i);
            if (values.empty())
                return false;
            Trim(values, firstMapped);
            if (valueMask == 0) {
                // A table whose largest entry is 2560 (0xA00) ends up with 4095 (0xFFF) as its
                // top.
                std::uint32_t bitsUsed = 0;
                for (const std::uint16_t value : values)
                    bitsUsed |= value;
                // Smear the highest set bit downwards: the smallest 2^k - 1 covering every value.
                for (int shift = 1; shift < 16; shift <<= 1)
                    bitsUsed |= bitsUsed >> shift;
                // An all-zero table still needs a non-zero scale.
                valueMask = static_cast<std::int32_t>(std::max(bitsUsed, 1u));
            }
            m_table16 = std::move(values);
        } else {
            std::vector<std::uint8_t> values;
            // Fewer than two bytes per announced entry means packed bytes: 256 entries in 256
            // bytes are copied as they are, in 512 bytes they are read as words.
            if (length < 2 * static_cast<std::size_t>(m_descriptorEntries)) {
                values.assign(bytes, bytes + length);
            } else {
                // One entry per 16-bit word: its low byte.
                values.resize(length / 2);
                for (std::size_t i = 0; i < values.size(); ++i)
                    values[i] = static_cast<std::uint8_t>(Word(bytes, i) & 0xFF);
            }
            if (values.empty())
                return false;
            Trim(values, firstMapped);
            m_table8 = std::move(values);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // All failure exits lie above. m_loaded goes last, because GetTable reads the tables without
    // the lock as soon as it sees the flag.
    m_firstMapped = firstMapped;
    m_valueMask = valueMask;
    m_loaded = true;
    return true;
}

utility::intrusive_ptr<VoiLutData> VoiLutData::CreateFromDescriptor(
    utility::intrusive_ptr<LocalStudies::IDicomObject> object,
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> element, const VoiLutImage& image,
    std::string explanation, std::uint16_t entries, std::uint16_t firstMapped, std::uint16_t bits,
    const std::uint16_t* words, std::size_t byteLength)
{
    utility::intrusive_ptr<VoiLutData> data(
        new VoiLutData(std::move(object), std::move(element), image, std::move(explanation)));
    if (!data->SetDescriptor(entries, firstMapped, bits))
        return nullptr;
    // Converting without m_lock is fine here, as no other thread can have the new object yet.
    if (words != nullptr && byteLength > 0 &&
        !data->Convert(reinterpret_cast<const std::uint8_t*>(words), byteLength))
        return nullptr;
    return data;
}

utility::intrusive_ptr<VoiLutData> VoiLutData::CreateFromItem(
    utility::intrusive_ptr<LocalStudies::IDicomObject> object,
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> element, DcmItem& item, const VoiLutImage& image,
    std::string explanation)
{
    DcmElement* descriptor = nullptr;
    if (item.findAndGetElement(DCM_LUTDescriptor, descriptor).bad() || descriptor == nullptr ||
        descriptor->getVM() < 3)
        return nullptr;
    std::uint16_t values[3] = {};
    for (unsigned long i = 0; i < 3; ++i) {
        if (descriptor->ident() == EVR_SS) {
            Sint16 value = 0;
            if (descriptor->getSint16(value, i).bad())
                return nullptr;
            // The cast keeps the bit pattern: -1024 becomes 0xFC00, and SetDescriptor decides on
            // the sign for both element types.
            values[i] = static_cast<std::uint16_t>(value);
        } else {
            Uint16 value = 0;
            if (descriptor->getUint16(value, i).bad())
                return nullptr;
            values[i] = value;
        }
    }
    utility::intrusive_ptr<VoiLutData> data(
        new VoiLutData(std::move(object), std::move(element), image, std::move(explanation)));
    if (!data->SetDescriptor(values[0], values[1], values[2]))
        return nullptr;

    DcmElement* lutData = nullptr;
    if (item.findAndGetElement(DCM_LUTData, lutData).bad() || lutData == nullptr || lutData->getLength() == 0)
        return data; // left in the stored file: read on first use
    const LutDataValues held = GetLutDataValues(*lutData);
    if (held.Empty() || !data->Convert(held.Data(), held.length))
        return nullptr;
    return data;
}

// Joins the element's fragments, in list order, into one buffer for Convert. GetTable calls it
// with m_lock held. A missing object or element, a failed or short read and an empty result give
// false and leave the members as they were.
bool VoiLutData::Load()
{
    if (!m_dataElement || !m_dicomObject)
        return false;
    std::vector<std::uint8_t> buffer;
    try {
        std::size_t total = 0;
        for (const auto& range : m_dataElement->m_fragments)
            total += range.length;
        buffer.resize(total);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::size_t filled = 0;
    for (const auto& range : m_dataElement->m_fragments) {
        utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
        if (!m_dicomObject->ReadFragment(m_dataElement, range.offset, range.length, m_dataElement->m_unit, fragment) ||
            !fragment || fragment->Length() != range.length)
            return false;
        std::memcpy(buffer.data() + filled, fragment->Data(), range.length);
        filled += range.length;
    }
    return !buffer.empty() && Convert(buffer.data(), buffer.size());
}

bool VoiLutData::GetTable(VoiLutTable& table)
{
    if (!m_loaded) {
        std::lock_guard lock(m_lock);
        // A failed load keeps no table, so a later call reads the object again.
        if (!m_loaded && !Load())
            return false;
    }
    const double slope = ImageData::UsableSlope(m_image.rescaleSlope);
    table.entries8 = m_table8.empty() ? nullptr : m_table8.data();
    table.entries16 = m_table16.empty() ? nullptr : m_table16.data();
    table.entryCount = m_table16.empty() ? m_table8.size() : m_table16.size();
    // Undoes the rescale for the first and the last entry: first mapped value -1024, intercept
    // -1024, a divisor of 2 and 4096 entries give 0 and 2047.5. First value and count are both
    // those after trimming, so they fit together.
    table.lo = (m_firstMapped - m_image.rescaleIntercept) / slope;
    table.hi = (static_cast<double>(table.entryCount) + m_firstMapped - 1 - m_image.rescaleIntercept) / slope;
    table.valueMask = m_valueMask;
    table.intensitySign = m_image.intensitySign;
    return true;
}

std::int32_t VoiLutData::GetFirstMapped() const
{
    // Locked because a first load may be moving the value: before it this is the descriptor's
    // value, after it the trimmed one.
    std::lock_guard lock(m_lock);
    return m_firstMapped;
}

std::vector<LocalStudies::ByteRangeRecord> VoiLutData::GetDataRanges() const
{
    std::vector<LocalStudies::ByteRangeRecord> ranges;
    std::lock_guard lock(m_lock);
    if (m_dataElement) {
        for (const auto& range : m_dataElement->m_fragments)
            ranges.push_back({range.offset, range.offset, range.length});
    }
    return ranges;
}

}
