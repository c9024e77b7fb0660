#include "measurements/MeasurementValueItems.h"

#include "dicom/PrivateTags.h"
#include "dicom/Utf8Conversion.h"
#include "measurements/OwnPrivateElements.h"

#include "dcmtk/dcmdata/dcdeftag.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The value names by key, then the slab item's name, which is no key.
constexpr std::array<const char*, 8> kStoredValueNames = {
    "SIZE", "PERIMETER", "MIN_VALUE", "MAX_VALUE", "MEAN_VALUE", "STD_DEV", "VALUE", "SLAB",
};
constexpr std::size_t kValueKeyCount = 7;
constexpr std::size_t kSlabNameIndex = 7;

constexpr std::uint16_t kValueItemNameOffset = measurements::ownoffset::kType;
constexpr std::uint16_t kValueItemTextOffset = measurements::ownoffset::kDescription;
// A decimal string holds at most 16 characters.
constexpr int kValueItemDecimalLength = 16;

// "%15.12g", with fewer digits where twelve would not fit the decimal string (the width only pads).
std::string FormatStoredMeasurementValue(double value)
{
    char text[40];
    int digits = 12;
    while (digits > 1 && std::snprintf(text, sizeof text, "%.*g", digits, value) > kValueItemDecimalLength)
        --digits;
    std::snprintf(text, sizeof text, "%15.*g", digits, value);
    return text;
}

}

const char* GetMeasurementValueName(std::int32_t key)
{
    if (key < 0 || key >= static_cast<std::int32_t>(kValueKeyCount))
        return nullptr;
    return kStoredValueNames[static_cast<std::size_t>(key)];
}

std::int32_t FindMeasurementValueKey(std::string_view name)
{
    for (std::size_t key = 0; key < kValueKeyCount; ++key) {
        if (name == kStoredValueNames[key])
            return static_cast<std::int32_t>(key);
    }
    return -1;
}

const char* GetMeasurementSlabName()
{
    return kStoredValueNames[kSlabNameIndex];
}

HRESULT WriteValuesToSequence(const MeasurementValueMap& map, DcmSequenceOfItems& sequence)
{
    for (const auto& [key, entry] : map) {
        const char* name = GetMeasurementValueName(key);
        if (name == nullptr)
            return E_FAIL;
        if (!std::isfinite(entry.value))
            continue;
        // Filled before it joins the sequence, so that a failed put leaves no half item behind.
        auto item = std::make_unique<DcmItem>();
        DcmTagKey block;
        if (!PrivateTags::FindOwnInItem(*item, block))
            return E_FAIL;
        const std::string text = WideToUtf8String(entry.label + L"\\" + entry.text);
        if (!measurements::PutOwnString(*item, block, kValueItemNameOffset, EVR_LT, name) ||
            item->putAndInsertString(DCM_NumericValue, FormatStoredMeasurementValue(entry.value).c_str(), OFTrue)
                .bad() ||
            !measurements::PutOwnString(*item, block, kValueItemTextOffset, EVR_LT, text.c_str()) ||
            sequence.append(item.get()).bad())
            return E_FAIL;
        static_cast<void>(item.release()); // The sequence owns it now.
    }
    return S_OK;
}
