#include "measurements/objects/StoredItemReading.h"

#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cstdint>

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
    for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 1)) {
        if ((i > 0 && text[i - 1] == ' ') || (i + 1 < text.size() && text[i + 1] == ' '))
            return true;
    }
    return false;
}

}

bool FindStoredBlock(DcmItem& item, DcmTagKey& block)
{
    PrivateTags::RegisterOwnDictionary();
    if (!PrivateTags::FindBlockInDataset(item, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
        return false;
    if (PrivateTags::NeedsRepair(item, block, PrivateTags::kOwnCreator))
        PrivateTags::RepairBlock(item, block, PrivateTags::kOwnCreator);
    return true;
}

std::optional<std::string_view> FindStoredText(DcmItem& item, const DcmTagKey& key, std::string& spare)
{
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr)
        return std::nullopt;
    char* value = nullptr;
    Uint32 length = 0;
    if (element->getLength() > 0 && element->getString(value, length).good() && value != nullptr &&
        value[length] == '\0') {
        const std::string_view text(value, length);
        if (!MayHavePadding(text))
            return text;
    }
    std::optional<std::string> read = ReadElementText(item, key);
    if (!read)
        return std::nullopt;
    spare = std::move(*read);
    return std::string_view(spare);
}

}
