// The stored form of a measurement: one item of the private group under the program's own
// creator, holding its type name, UID, colour, label font, switch text, own calibration and one
// item per point group. Items come from the private objects of studies that other installations
// and archives hand over, so the reader takes every optional element on its own terms and keeps
// the measurement as it was when a required part is broken.
#include "measurements/objects/CMeasurement.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "core/dicomtext/GenerateUid.h"
#include "dicom/PrivateTags.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/AnsiText.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelFontBlock.h"
#include "measurements/objects/StoredItemReading.h"
#include "platform/base/CodePages.h"
#include "settings/GeneralSwitchSettings.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offsets within the own private block.
constexpr std::uint16_t kUidOffset = measurements::ownoffset::kInstanceUid;
constexpr std::uint16_t kGroupsOffset = measurements::ownoffset::kEntities;
constexpr std::uint16_t kMeasurementLabelTextOffset = measurements::ownoffset::kDescription;
constexpr std::uint16_t kSwitchesOffset = measurements::ownoffset::kOptions;
constexpr std::uint16_t kTypeOffset = measurements::ownoffset::kType;
constexpr std::uint16_t kColourOffset = measurements::ownoffset::kColour;
constexpr std::uint16_t kFontOffset = measurements::ownoffset::kFont;

constexpr const char* kLoadedMeasurementUidRoot = "1.3.6.1.4.1.32473.2.5.4";
// What a colour element that cannot be read gives.
constexpr COLORREF kUnreadableColour = 0x00FF00;
// The room each number of the calibration text has.
constexpr std::size_t kCalibrationPartLength = 63;

// The element's bytes when it holds exactly `size` of them; null otherwise.
const std::uint8_t* FindOwnBytes(DcmItem& item, const DcmTagKey& key, std::size_t size)
{
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr || element->getLength() != size)
        return nullptr;
    Uint8* bytes = nullptr;
    if (element->getUint8Array(bytes).bad())
        return nullptr;
    return bytes;
}

// "SHOW_<key>=0" for each switch that is off, then "LOCKED=1" for a locked measurement.
std::string MakeSwitchText(const CMeasurementSettings& settings, bool locked)
{
    std::string text = settings.ToText();
    if (locked) {
        if (!text.empty())
            text += '\\';
        text += CMeasurementSettings::kLockedKey;
        text += '1';
    }
    return text;
}

// One number of the calibration text, as the C library reads a number: blanks before it are
// skipped and whatever follows it is not part of it ("0.5mm" is 0.5); a part that starts with no
// number reads as 0. None for a part longer than its room.
std::optional<double> ReadCalibrationPart(std::string_view part)
{
    if (part.size() > kCalibrationPartLength)
        return std::nullopt;
    const std::string text(part); // the C library reads up to a NUL
    return std::strtod(text.c_str(), nullptr);
}

struct StoredCalibration {
    double x = 0;
    double y = 0;
};

// Two numbers joined by one "/", each finite and above 0: a spacing of 0, below 0 or not a
// number would make every length 0 or NaN and divide by 0 in the distance's calibration, so
// anything else is no calibration at all.
std::optional<StoredCalibration> ReadCalibration(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const std::optional<double> x = ReadCalibrationPart(text.substr(0, slash));
    const std::optional<double> y = ReadCalibrationPart(text.substr(slash + 1));
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y) || !(*x > 0) || !(*y > 0))
        return std::nullopt;
    return StoredCalibration{*x, *y};
}

}

HRESULT CMeasurement::SaveToItem(std::unique_ptr<DcmItem>& out, dcmcs::ConvertUTF16xToIR<wchar_t>& converter)
{
    out.reset();
    if (m_type == frames::NONE)
        return E_FAIL; // the no-tool type is never a measurement of its own
    if (!m_storedItem.IsEmpty()) {
        // What was read is written back as it was: edits since then, and elements this program
        // does not know, do not change it.
        out = m_storedItem.MakeItem();
        return out ? 0 : E_FAIL;
    }
    // Built aside and handed over whole: a failure leaves nothing half written with the caller.
    auto item = std::make_unique<DcmItem>();
    DcmTagKey block;
    if (!PrivateTags::FindOwnInItem(*item, block))
        return E_FAIL;
    const COLORREF colour = m_settings->GetColor();
    const std::uint8_t colourBytes[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    const auto font = measurements::EncodeLabelFontBlock(m_settings->GetFont());
    const std::string uid = platform::WideToCodePage(GetACP(), m_uid);
    const bool put = measurements::PutOwnString(*item, block, kTypeOffset, EVR_LT, GetStoredTypeName().c_str()) &&
                     measurements::PutOwnString(*item, block, kUidOffset, EVR_UI, uid.c_str()) &&
                     measurements::PutOwnBytes(*item, block, kColourOffset, colourBytes, std::size(colourBytes)) &&
                     measurements::PutOwnBytes(*item, block, kFontOffset, font.data(), font.size()) &&
                     measurements::PutOwnString(*item, block, kSwitchesOffset, EVR_LO,
                                                MakeSwitchText(*m_settings, m_locked).c_str());
    if (!put)
        return E_FAIL;
    if (m_hasOwnCalibration) {
        char text[2 * 32 + 2] = {};
        std::snprintf(text, sizeof text, "%.15g/%.15g", m_ownSpacingX, m_ownSpacingY);
        if (item->putAndInsertString(DCM_PixelSpacing, text).bad())
            return E_FAIL;
    }
    DcmSequenceOfItems* groups = measurements::InsertOwnSequence(*item, block, kGroupsOffset);
    if (groups == nullptr)
        return E_FAIL;
    for (const std::unique_ptr<CMeasurementPointGroup>& group : m_groups) {
        auto groupItem = std::make_unique<DcmItem>();
        if (groups->append(groupItem.get()).bad())
            return E_FAIL;
        DcmItem& written = *groupItem.release(); // the sequence owns it now
        if (const HRESULT result = group->WriteItem(written, converter, m_storageMode); result < 0)
            return result;
    }
    out = std::move(item);
    return 0;
}

void CMeasurement::LoadFromItem(std::int32_t& status, DcmItem& item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    status = kMeasurementUnrecognised;
    DcmTagKey block;
    if (!measurements::FindStoredBlock(item, block))
        return;
    const auto own = [&block](std::uint16_t offset) { return measurements::OwnElement(block, offset); };
    // The item's own character set holds for its texts only.
    std::optional<dcmcs::ConvertIRToUTF16x<wchar_t>> itemConverter;
    if (const std::optional<std::string> characterSet = measurements::ReadElementText(item, DCM_SpecificCharacterSet)) {
        itemConverter.emplace(converter);
        itemConverter->SetCharacterSet(characterSet->c_str());
    }
    dcmcs::ConvertIRToUTF16x<wchar_t>& texts = itemConverter ? *itemConverter : converter;

    // Everything is read aside and taken over only when the item is sound: a measurement that
    // fails to load is as it was before.
    std::string spareUid;
    const std::optional<std::string_view> storedUid = measurements::FindStoredText(item, own(kUidOffset), spareUid);
    if (!storedUid)
        return;
    std::wstring uid = storedUid->empty() ? measurements::WidenAnsiText(GenerateUid(kLoadedMeasurementUidRoot))
                                          : measurements::WidenAnsiText(*storedUid);

    CMeasurementSettings settings = *m_settings;
    const std::uint8_t* colour = FindOwnBytes(item, own(kColourOffset), 4);
    settings.SetColor(colour != nullptr ? RGB(colour[0], colour[1], colour[2]) : kUnreadableColour);
    LOGFONTW font{};
    if (const std::uint8_t* fontBlock = FindOwnBytes(item, own(kFontOffset), measurements::kLabelFontBlockSize);
        measurements::DecodeLabelFontBlock(fontBlock, fontBlock != nullptr ? measurements::kLabelFontBlockSize : 0,
                                           font))
        settings.SetFont(font);
    bool locked = m_locked;
    std::string spareSwitches;
    const std::optional<std::string_view> switches =
        measurements::FindStoredText(item, own(kSwitchesOffset), spareSwitches);
    if (switches) {
        const bool lockedByText = settings.ParseText(*switches);
        locked = locked || lockedByText;
    }

    std::optional<StoredCalibration> calibration;
    std::string spareSpacing;
    if (const std::optional<std::string_view> spacing =
            measurements::FindStoredText(item, DCM_PixelSpacing, spareSpacing))
        calibration = ReadCalibration(*spacing);

    // The groups in one walk along the sequence (the toolkit finds an item by its index by
    // counting from the first); the first group read decides the storage mode, as it does when
    // the groups are added one by one.
    const std::int32_t storageModeBefore = m_storageMode;
    std::vector<std::unique_ptr<CMeasurementPointGroup>> groups;
    std::int32_t groupStatus = 0;
    if (DcmSequenceOfItems* sequence = measurements::FindSequence(item, own(kGroupsOffset))) {
        const unsigned long count = sequence->card();
        groups.reserve(count);
        std::optional<std::int32_t> firstStorageMode;
        DcmObject* object = nullptr;
        for (unsigned long i = 0; i < count; ++i) {
            object = sequence->nextInContainer(object);
            auto* groupItem =
                object != nullptr && object->ident() == EVR_item ? static_cast<DcmItem*>(object) : nullptr;
            auto group = std::make_unique<CMeasurementPointGroup>(GetGroupCount() + static_cast<std::int32_t>(i));
            const std::int32_t read = groupItem != nullptr ? group->ReadItem(groupItem, texts, *this)
                                                           : CMeasurementPointGroup::kStatusInvalid;
            if (read == CMeasurementPointGroup::kStatusInvalid) {
                m_storageMode = storageModeBefore;
                return;
            }
            if (firstStorageMode)
                m_storageMode = *firstStorageMode;
            else
                firstStorageMode = m_storageMode;
            groupStatus = std::max(groupStatus, read);
            groups.push_back(std::move(group));
        }
    }
    if (m_type == frames::NONE) {
        m_storageMode = storageModeBefore;
        return; // the no-tool type is never read as a measurement
    }

    m_uid = std::move(uid);
    *m_settings = settings;
    m_locked = locked || Settings::GetLockLoadedMeasurements();
    if (calibration) {
        m_hasOwnCalibration = true;
        m_ownSpacingX = calibration->x;
        m_ownSpacingY = calibration->y;
        m_recomputePending = true;
    }
    for (std::unique_ptr<CMeasurementPointGroup>& group : groups)
        AddGroup(std::move(group));
    if (groupStatus >= kMeasurementLinked)
        m_linkState = std::max(m_linkState, groupStatus);
    std::string spareLabel;
    if (const std::optional<std::string_view> label =
            measurements::FindStoredText(item, own(kMeasurementLabelTextOffset), spareLabel))
        SetLabelText(texts.Convert(label->data(), EVR_LT));
    m_labelOutdated = true;
    m_storedItem.Keep(item);
    m_loaded = true;
    status = groupStatus;
}
