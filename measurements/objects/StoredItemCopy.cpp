#include "measurements/objects/StoredItemCopy.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmdata/dcistrmb.h>

#include <cstring>

namespace {

constexpr E_TransferSyntax kCopySyntax = EXS_LittleEndianExplicit;
// The item's tag and its length field come first in its bytes.
constexpr std::size_t kItemHeaderSize = 8;
// The room a text annotation with one group and its label takes, with some to spare.
constexpr std::size_t kUsualItemSize = 1024;

void PutUint16(std::vector<std::uint8_t>& bytes, Uint16 value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutUint32(std::vector<std::uint8_t>& bytes, Uint32 value)
{
    PutUint16(bytes, static_cast<Uint16>(value & 0xFFFF));
    PutUint16(bytes, static_cast<Uint16>(value >> 16));
}

// Fills in a length field left at `at` once what it counts is written.
bool PatchLength(std::vector<std::uint8_t>& bytes, std::size_t at)
{
    const std::size_t length = bytes.size() - (at + 4);
    if (length >= DCM_UndefinedLength)
        return false;
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    return true;
}

// The bytes are put here rather than by the toolkit's writer, whose set-up for every element
// (transfer syntax, dictionary, lengths of nested items worked out again at every level) costs
// more than copying the item; its reader makes them into an item again.
bool WriteItemBytes(DcmItem& item, std::vector<std::uint8_t>& bytes);

// One element in explicit VR little endian, as the toolkit's writer puts it. False for what the
// toolkit's reader would not give back as it is: a VR the toolkit only uses inside, a binary
// value of odd length (the writer pads it), a value too long for a 2-byte length field, a
// sequence of anything but items.
bool WriteElementBytes(DcmObject& object, std::vector<std::uint8_t>& bytes)
{
    const DcmEVR vr = object.ident();
    const DcmTag& tag = object.getTag();
    const DcmVR written(vr);
    if (!written.isStandard() || vr == EVR_UNKNOWN || vr == EVR_UNKNOWN2B || tag.getEVR() != vr || tag == DCM_PixelData)
        return false;
    PutUint16(bytes, tag.getGroup());
    PutUint16(bytes, tag.getElement());
    const char* name = written.getVRName();
    if (name == nullptr || std::strlen(name) != 2)
        return false;
    bytes.push_back(static_cast<std::uint8_t>(name[0]));
    bytes.push_back(static_cast<std::uint8_t>(name[1]));
    if (vr == EVR_SQ) {
        PutUint16(bytes, 0);
        const std::size_t lengthAt = bytes.size();
        PutUint32(bytes, 0);
        auto& sequence = static_cast<DcmSequenceOfItems&>(object);
        for (DcmObject* nested = sequence.nextInContainer(nullptr); nested != nullptr;
             nested = sequence.nextInContainer(nested)) {
            if (nested->ident() != EVR_item || !WriteItemBytes(static_cast<DcmItem&>(*nested), bytes))
                return false;
        }
        return PatchLength(bytes, lengthAt);
    }
    auto& element = static_cast<DcmElement&>(object);
    const auto putLength = [&bytes, &written](Uint32 length) {
        if (written.usesExtendedLengthEncoding()) {
            PutUint16(bytes, 0);
            PutUint32(bytes, length);
            return true;
        }
        if (length > 0xFFFF)
            return false;
        PutUint16(bytes, static_cast<Uint16>(length));
        return true;
    };
    if (written.isaString()) {
        // A text as the readers leave it (its padding removed), padded to an even length as the
        // writer pads it: UIDs with a NUL, every other text with a blank. Asking the element for
        // its padded form instead would change the form it keeps its text in, which every
        // reader after this one would change back.
        char* value = nullptr;
        Uint32 length = 0;
        if (element.getString(value, length).bad() || (value == nullptr && length > 0))
            return false;
        const Uint32 padded = length + (length & 1);
        if (padded < length || !putLength(padded))
            return false;
        bytes.insert(bytes.end(), value, value + length);
        if (padded != length)
            bytes.push_back(static_cast<std::uint8_t>(vr == EVR_UI ? '\0' : ' '));
        return true;
    }
    const Uint32 length = element.getLengthField();
    if (length == DCM_UndefinedLength || (length & 1) != 0 || !putLength(length))
        return false;
    if (length == 0)
        return true;
    const std::size_t valueAt = bytes.size();
    bytes.resize(valueAt + length);
    return element.getPartialValue(bytes.data() + valueAt, 0, length, nullptr, EBO_LittleEndian).good();
}

bool WriteItemBytes(DcmItem& item, std::vector<std::uint8_t>& bytes)
{
    PutUint16(bytes, DCM_Item.getGroup());
    PutUint16(bytes, DCM_Item.getElement());
    const std::size_t lengthAt = bytes.size();
    PutUint32(bytes, 0);
    for (DcmObject* object = item.nextInContainer(nullptr); object != nullptr; object = item.nextInContainer(object)) {
        if (!WriteElementBytes(*object, bytes))
            return false;
    }
    return PatchLength(bytes, lengthAt);
}

std::unique_ptr<DcmItem> ReadItemBytes(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < kItemHeaderSize)
        return nullptr;
    const Uint32 length = static_cast<Uint32>(bytes[4]) | static_cast<Uint32>(bytes[5]) << 8 |
                          static_cast<Uint32>(bytes[6]) << 16 | static_cast<Uint32>(bytes[7]) << 24;
    if (length != bytes.size() - kItemHeaderSize)
        return nullptr;
    auto item = std::make_unique<DcmItem>(DcmTag(DCM_Item), length);
    DcmInputBufferStream stream;
    stream.setBuffer(bytes.data() + kItemHeaderSize, static_cast<offile_off_t>(length));
    stream.setEos();
    item->transferInit();
    const OFCondition read = item->read(stream, kCopySyntax, EGL_noChange, DCM_MaxReadLength);
    item->transferEnd();
    stream.releaseBuffer();
    return read.good() ? std::move(item) : nullptr;
}

}

StoredItemCopy::~StoredItemCopy() = default;

void StoredItemCopy::Keep(DcmItem& item)
{
    Clear();
    // Room for a usual measurement item at once; a larger one grows it.
    std::vector<std::uint8_t> written;
    written.reserve(kUsualItemSize);
    if (WriteItemBytes(item, written)) {
        m_bytes = std::move(written);
        return;
    }
    m_item = std::make_unique<DcmItem>(item);
}

void StoredItemCopy::Clear()
{
    const std::lock_guard<std::mutex> lock(m_itemMutex);
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_item.reset();
}

bool StoredItemCopy::IsEmpty() const
{
    const std::lock_guard<std::mutex> lock(m_itemMutex);
    return m_bytes.empty() && !m_item;
}

std::unique_ptr<DcmItem> StoredItemCopy::MakeItem() const
{
    if (!m_bytes.empty())
        return ReadItemBytes(m_bytes);
    const std::lock_guard<std::mutex> lock(m_itemMutex);
    return m_item ? std::make_unique<DcmItem>(*m_item) : nullptr;
}

const DcmItem* StoredItemCopy::GetItem() const
{
    const std::lock_guard<std::mutex> lock(m_itemMutex);
    if (!m_item && !m_bytes.empty())
        m_item = ReadItemBytes(m_bytes);
    return m_item.get();
}
