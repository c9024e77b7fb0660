#include "measurements/MeasurementValueItems.h"

#include "core/dicomtext/ConvertToIR.h"
#include "measurements/OwnPrivateElements.h"

#include "dcmtk/dcmdata/dcdeftag.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::array<const char*, 7> kMeasurementValueNames = {
    "SIZE", "PERIMETER", "MIN_VALUE", "MAX_VALUE", "MEAN_VALUE", "STD_DEV", "VALUE",
};

constexpr std::uint16_t kValueItemNameOffset = 0x2E;
constexpr std::uint16_t kValueItemTextOffset = 0x26;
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
    if (key < 0 || key >= static_cast<std::int32_t>(kMeasurementValueNames.size()))
        return nullptr;
    return kMeasurementValueNames[static_cast<std::size_t>(key)];
}

std::int32_t FindMeasurementValueKey(std::string_view name)
{
    for (std::size_t key = 0; key < kMeasurementValueNames.size(); ++key) {
        if (name == kMeasurementValueNames[key])
            return static_cast<std::int32_t>(key);
    }
    return -1;
}

HRESULT WriteMeasurementValueItems(const MeasurementValueMap& map, DcmSequenceOfItems& sequence,
                                   dcmcs::ConvertUTF16xToIR<wchar_t>& converter)
{
    for (const auto& [key, entry] : map) {
        const char* name = GetMeasurementValueName(key);
        if (name == nullptr)
            return E_FAIL;
        if (!std::isfinite(entry.value))
            continue;
        DcmTagKey block;
        DcmItem* item = measurements::AppendOwnItem(sequence, block);
        if (item == nullptr)
            return E_FAIL;
        const std::wstring text = entry.label + L"\\" + entry.text;
        if (!measurements::PutOwnString(*item, block, kValueItemNameOffset, EVR_LT, name) ||
            item->putAndInsertString(DCM_NumericValue, FormatStoredMeasurementValue(entry.value).c_str(), OFTrue)
                .bad() ||
            !measurements::PutOwnString(*item, block, kValueItemTextOffset, EVR_LT,
                                        converter.Convert(text.c_str(), EVR_LT)))
            return E_FAIL;
    }
    return S_OK;
}

void RestoreMeasurementValue(MeasurementValueMap& map, std::int32_t key, double value, std::wstring_view text)
{
    SetMeasurementValueWithText(map, key, value, text);
}
