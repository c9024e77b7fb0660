/*
 * Builds the tags of elements in the own private block and moves values between those elements and
 * C++ types. The writers that put an element take its tag from OwnPrivateTag, so it carries the
 * private creator and an explicit VR, and they replace an element already under that tag. Where an
 * element or item is built by hand, a unique_ptr holds it until the container has accepted it. The
 * readers take a complete key and report a missing element through their result.
 */
#include "measurements/OwnPrivateElements.h"

#include "dicom/PrivateTags.h"

#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcvrfd.h"
#include "dcmtk/dcmdata/dcvrfl.h"

#include <memory>
#include <string_view>
#include <utility>

namespace measurements {

namespace {

// Whether removing the padding could change the text: a blank at either end of it or beside a
// backslash between its values, or a NUL anywhere (the padding of UIDs).
bool MayHavePadding(std::string_view text)
{
    if (text.empty())
        return false;
    if (text.front() == ' ' || text.back() == ' ' || text.find('\0') != std::string_view::npos)
        return true;
    // Blanks inside a value do not count: "A B\C" needs no cleaning, while "A \B" does. The index
    // tests keep a backslash at either end of the text from reading outside it.
    for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 1)) {
        if ((i > 0 && text[i - 1] == ' ') || (i + 1 < text.size() && text[i + 1] == ' '))
            return true;
    }
    return false;
}

DcmTag OwnPrivateTag(const DcmTagKey& block, std::uint16_t offset, DcmEVR vr)
{
    DcmTag tag(OwnElement(block, offset), DcmVR(vr));
    tag.setPrivateCreator(PrivateTags::kOwnCreator);
    return tag;
}

}

DcmTagKey OwnElement(const DcmTagKey& block, std::uint16_t offset)
{
    // The block key's element number is the block number itself: 0x10 with offset 0x2E gives
    // 0x102E. The offset must stay below 0x100, or its upper bits would mix into the block number.
    return DcmTagKey(block.getGroup(), static_cast<Uint16>((block.getElement() << 8) | offset));
}

bool PutOwnString(DcmItem& item, const DcmTagKey& block, std::uint16_t offset, DcmEVR vr, const char* value)
{
    return item.putAndInsertString(OwnPrivateTag(block, offset, vr), value, OFTrue).good();
}

bool PutOwnBytes(DcmItem& item, const DcmTagKey& block, std::uint16_t offset, const std::uint8_t* bytes,
                 std::size_t size)
{
    return item
        .putAndInsertUint8Array(OwnPrivateTag(block, offset, EVR_OB), bytes, static_cast<unsigned long>(size), OFTrue)
        .good();
}

bool PutOwnFloats(DcmItem& item, const DcmTagKey& block, std::uint16_t offset, const std::vector<float>& values)
{
    auto element = std::make_unique<DcmFloatingPointSingle>(OwnPrivateTag(block, offset, EVR_FL));
    if (element->putFloat32Array(values.data(), static_cast<unsigned long>(values.size())).bad())
        return false;
    // A refused insert leaves ownership here, so the unique_ptr frees the element. After a
    // successful one it must let go, or the element would be deleted twice.
    if (item.insert(element.get(), OFTrue).bad())
        return false;
    static_cast<void>(element.release()); // The item owns it now.
    return true;
}

bool PutOwnDoubles(DcmItem& item, const DcmTagKey& block, std::uint16_t offset, const std::vector<double>& values)
{
    auto element = std::make_unique<DcmFloatingPointDouble>(OwnPrivateTag(block, offset, EVR_FD));
    if (element->putFloat64Array(values.data(), static_cast<unsigned long>(values.size())).bad())
        return false;
    if (item.insert(element.get(), OFTrue).bad())
        return false;
    static_cast<void>(element.release()); // The item owns it now.
    return true;
}

DcmSequenceOfItems* InsertOwnSequence(DcmItem& item, const DcmTagKey& block, std::uint16_t offset)
{
    auto sequence = std::make_unique<DcmSequenceOfItems>(OwnPrivateTag(block, offset, EVR_SQ));
    // Replacing deletes a sequence already under this tag together with its items, so pointers
    // into the old one end here.
    if (item.insert(sequence.get(), OFTrue).bad())
        return nullptr;
    return sequence.release(); // The item owns it now.
}

DcmItem* AppendOwnItem(DcmSequenceOfItems& sequence, DcmTagKey& block)
{
    auto fresh = std::make_unique<DcmItem>();
    // Reserved before the append, so a failure here leaves the sequence untouched.
    if (!PrivateTags::FindOwnInItem(*fresh, block))
        return nullptr;
    if (sequence.append(fresh.get()).bad())
        return nullptr;
    return fresh.release(); // The sequence owns it now.
}

std::optional<std::string> ReadElementText(DcmItem& item, const DcmTagKey& key)
{
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr)
        return std::nullopt;
    OFString text;
    if (element->getOFStringArray(text).bad())
        return std::nullopt;
    // Built with the length, so a NUL within the value does not cut the text short.
    return std::string(text.c_str(), text.length());
}

std::optional<std::string_view> FindStoredText(DcmItem& item, const DcmTagKey& key, std::string& spare)
{
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr)
        return std::nullopt;
    char* value = nullptr;
    Uint32 length = 0;
    // The stored characters are handed out directly only when they are not empty and end in a NUL.
    // Everything else, a failed getString included, takes the copying path below.
    if (element->getLength() > 0 && element->getString(value, length).good() && value != nullptr &&
        value[length] == '\0') {
        const std::string_view text(value, length);
        if (!MayHavePadding(text))
            return text;
    }
    std::optional<std::string> read = ReadElementText(item, key);
    if (!read)
        return std::nullopt;
    // The view now points into `spare`, so using the same string for another lookup can invalidate
    // this result.
    spare = std::move(*read);
    return std::string_view(spare);
}

bool ReadElementNumbers(DcmItem& item, const DcmTagKey& key, std::vector<double>& values)
{
    values.clear();
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr)
        return false;
    // An element without values gives a count of 0, and so true with an empty vector.
    const unsigned long count = element->getVM();
    for (unsigned long i = 0; i < count; ++i) {
        Float64 wide = 0.0;
        Float32 narrow = 0.0F;
        // The double read comes first so that no precision is lost, and a float widens exactly.
        // When a later value fails, the numbers read before it stay in `values`, so callers must
        // go by the result and not by the size.
        if (element->getFloat64(wide, i).good())
            values.push_back(wide);
        else if (element->getFloat32(narrow, i).good())
            values.push_back(narrow);
        else
            return false;
    }
    return true;
}

DcmSequenceOfItems* FindSequence(DcmItem& item, const DcmTagKey& key)
{
    DcmElement* element = nullptr;
    // The type is checked before the cast, since treating another kind of element as a sequence
    // would be undefined behaviour.
    if (item.findAndGetElement(key, element).bad() || element == nullptr || element->ident() != EVR_SQ)
        return nullptr;
    return static_cast<DcmSequenceOfItems*>(element);
}

}
