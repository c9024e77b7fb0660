#include "presentation/states/CPresentationStateWL.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "dicom/Utf8Conversion.h"
#include "imagedata/DICOM.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/LutDataValues.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcvr.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

namespace presentation {
namespace {

using ImageData::WindowLevelPreset;

// The kind the module's notifications go under (window/level).
constexpr std::int32_t kWindowLevelNotification = 3;

// The element's values joined by backslashes; empty when it is absent.
std::string WholeText(const DcmItem& item, const DcmTagKey& tag)
{
    return DatasetValues::ReadText(&item, tag).value_or(std::string());
}

// The value that starts at `position` as "%lf" reads it; false at the end of the text.
bool ParseNumber(const std::string& text, std::size_t position, double& value)
{
    return position < text.size() && std::sscanf(text.c_str() + position, "%lf", &value) == 1;
}

// The position behind the next backslash, or the end of the text.
std::size_t NextValue(const std::string& text, std::size_t position)
{
    const std::size_t separator = text.find('\\', position);
    return separator == std::string::npos ? text.size() : separator + 1;
}

// A long-string value in the default repertoire, as wide text.
std::wstring ToWide(dcmcs::ConvertIRToUTF16x<wchar_t>& converter, const std::string& value)
{
    const wchar_t* text = converter.Convert(value.c_str(), EVR_LO);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

// Cuts the next name off the explanation: the text before its next backslash, else all of it.
std::wstring TakeName(std::wstring& explanation)
{
    const std::size_t separator = explanation.find(L'\\');
    std::wstring name;
    if (separator == std::wstring::npos) {
        name = std::move(explanation);
        explanation.clear();
    } else {
        name = explanation.substr(0, separator);
        explanation.erase(0, separator + 1);
    }
    return name;
}

WindowLevelPreset DicomPreset(std::string name)
{
    WindowLevelPreset preset;
    preset.name = std::move(name);
    preset.kind = WindowLevelPreset::kKindImage;
    preset.valueForm = WindowLevelPreset::kFormWidthCentre;
    preset.gamma = 1.0;
    return preset;
}

// One preset per width and centre pair, named by the explanation's values in turn. A width
// that is not a positive number, or a centre that is not a finite one, makes no window (its name
// is still used up, so the names of the windows after it stay theirs).
std::vector<WindowLevelPreset> ReadWindows(const std::string& widths, const std::string& centres,
                                           const std::string& explanationText,
                                           dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    std::vector<WindowLevelPreset> windows;
    if (widths.empty())
        return windows;
    std::wstring explanation = ToWide(converter, explanationText);
    std::size_t widthAt = 0;
    std::size_t centreAt = 0;
    double width = 0;
    if (!ParseNumber(widths, widthAt, width))
        return windows;
    for (;;) {
        double centre = 0;
        if (!ParseNumber(centres, centreAt, centre))
            break;
        widthAt = NextValue(widths, widthAt);
        centreAt = NextValue(centres, centreAt);
        const std::wstring name = TakeName(explanation);
        if (std::isfinite(width) && width > 0 && std::isfinite(centre)) {
            WindowLevelPreset preset = DicomPreset(WideToUtf8String(name));
            preset.width = width;
            preset.centre = centre;
            preset.shape = WindowLevelPreset::kShapeLinear;
            windows.push_back(std::move(preset));
        }
        if (widthAt >= widths.size() || !ParseNumber(widths, widthAt, width))
            break;
    }
    return windows;
}

// The descriptor's first three values, read as unsigned and else as signed words.
bool ReadDescriptor(DcmItem& item, std::uint16_t (&descriptor)[3])
{
    const Uint16* unsignedValues = nullptr;
    unsigned long count = 0;
    if (item.findAndGetUint16Array(DCM_LUTDescriptor, unsignedValues, &count).good() && unsignedValues != nullptr) {
        if (count < 3)
            return false;
        for (int i = 0; i < 3; ++i)
            descriptor[i] = unsignedValues[i];
        return true;
    }
    const Sint16* signedValues = nullptr;
    count = 0;
    if (item.findAndGetSint16Array(DCM_LUTDescriptor, signedValues, &count).bad() || signedValues == nullptr ||
        count < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        descriptor[i] = static_cast<std::uint16_t>(signedValues[i]);
    return true;
}

// Points the item at the LUT Data values the data set holds. A value the data set left in the
// file is not touched here (reading it would load it through the data set): the table reads it
// through `lutData` when first asked.
void TakeLutValues(DcmItem& lut, CPresentationStateWL::VoiLutItem& item)
{
    DcmElement* element = nullptr;
    if (lut.findAndGetElement(DCM_LUTData, element).bad() || element == nullptr || item.lutData != nullptr)
        return;
    item.values = ImageDataLut::GetLutDataValues(*element);
}

// What a table needs of the image its values are applied to: the pixel description and the
// rescale as the data set gives them, which the frame source keeps, so that nothing is read
// from the store here (the image asks under its own lock). False for an image without pixel
// data.
bool DescribeImage(const odm::Image& image, ImageDataLut::VoiLutImage& described)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    if (source == nullptr)
        return false;
    described.bitsAllocated = source->GetDatasetBitsAllocated();
    described.bitsStored = source->GetDatasetBitsStored();
    described.highBit = source->GetDatasetHighBit();
    described.isSigned = source->GetDatasetPixelRepresentation() == 1;
    described.rescaleSlope = source->GetDatasetRescaleSlope();
    described.rescaleIntercept = source->GetDatasetRescaleIntercept();
    described.intensitySign = image.GetPixelIntensitySign();
    return true;
}

}

CPresentationStateWL::CPresentationStateWL(ObjectPtr object, std::string referencedImageUid,
                                           std::string referencedSeriesUid, std::string sopClassUid,
                                           std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
    : ::CPresentationStateWL(std::move(object), std::move(referencedImageUid), std::move(referencedSeriesUid),
                             std::move(sopClassUid), std::move(referencedFrames), itemIndex)
{
}

CPresentationStateWL::~CPresentationStateWL() = default;

bool CPresentationStateWL::Read()
{
    if (!PresentationState_C::Read() || GetObject() == nullptr)
        return false;
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    DcmDataset* items = LoadObjectDataset(dataset);
    if (items == nullptr)
        return false;
    DcmItem* softcopy = nullptr;
    if (GetItemIndex() < 0 ||
        items->findAndGetSequenceItem(DCM_SoftcopyVOILUTSequence, softcopy, GetItemIndex(), OFFalse).bad() ||
        softcopy == nullptr) {
        std::lock_guard built(m_presetsLock);
        presetsBuilt = true;
        return false;
    }

    std::lock_guard guard(GetLock());
    dcmcs::ConvertIRToUTF16x<wchar_t> converter;
    windows = ReadWindows(WholeText(*softcopy, DCM_WindowWidth), WholeText(*softcopy, DCM_WindowCenter),
                          WholeText(*softcopy, DCM_WindowCenterWidthExplanation), converter);

    const auto softcopyIndex = static_cast<std::uint32_t>(GetItemIndex());
    bool holdsValues = false;
    for (std::uint32_t index = 0;; ++index) {
        DcmItem* lut = nullptr;
        if (softcopy->findAndGetSequenceItem(DCM_VOILUTSequence, lut, static_cast<int>(index), OFFalse).bad() ||
            lut == nullptr)
            break;
        VoiLutItem item;
        OFString explanation;
        if (lut->findAndGetOFString(DCM_LUTExplanation, explanation).good())
            item.name = WideToUtf8String(ToWide(converter, explanation.c_str()));
        const DicomServices::DicomPath path{{DicomServices::DicomTagKey{0x0028, 0x3110}, softcopyIndex},
                                            {DicomServices::DicomTagKey{0x0028, 0x3010}, index}};
        item.lutData = GetObject()->GetElementData(DicomServices::DicomTagKey{0x0028, 0x3006}, path);
        if (!ReadDescriptor(*lut, item.descriptor))
            continue;
        TakeLutValues(*lut, item);
        holdsValues = holdsValues || !item.values.Empty();
        lutItems.push_back(std::move(item));
    }
    if (holdsValues)
        m_heldDataset = std::move(dataset);
    return true;
}

bool CPresentationStateWL::BuildPresets(const ImagePtr& image)
{
    {
        std::lock_guard guard(m_presetsLock);
        if (presetsBuilt)
            return !presets.empty();
    }
    // The image is described before the presets' lock is taken, so that lock is held over no
    // other.
    ImageDataLut::VoiLutImage described;
    if (image == nullptr || !DescribeImage(*image, described))
        return false;

    std::lock_guard guard(m_presetsLock);
    // Another image may have built them meanwhile.
    if (presetsBuilt)
        return !presets.empty();
    presets = windows;
    for (const VoiLutItem& item : lutItems) {
        // The table reads words; byte values are handed over as the bytes they are.
        const auto* values = reinterpret_cast<const std::uint16_t*>(item.values.Data());
        // A table is made only from values: those the data set holds, else those the object
        // keeps in its file.
        if (item.lutData == nullptr && values == nullptr)
            continue;
        // The table takes as many entries as the values hold, whatever the descriptor claims.
        utility::intrusive_ptr<ImageDataLut::VoiLutData> table = ImageDataLut::VoiLutData::CreateFromDescriptor(
            GetObject(), item.lutData, described, item.name, item.descriptor[0], item.descriptor[1], item.descriptor[2],
            values, values != nullptr ? item.values.length : 0);
        if (table == nullptr)
            continue;
        WindowLevelPreset preset = DicomPreset(item.name);
        preset.shape = WindowLevelPreset::kShapeData;
        preset.voiLutData = std::move(table);
        presets.insert(presets.begin(), std::move(preset));
    }
    presetsBuilt = true;
    // The tables hold what they need of the values now.
    for (VoiLutItem& item : lutItems)
        item.values = {};
    m_heldDataset = nullptr;
    return !presets.empty();
}

std::uint32_t CPresentationStateWL::GetPresetCount(const ImagePtr& image)
{
    BuildPresets(image);
    std::lock_guard guard(m_presetsLock);
    return static_cast<std::uint32_t>(presets.size());
}

bool CPresentationStateWL::GetPreset(const ImagePtr& image, std::uint32_t index, ImageData::WindowLevelPreset& preset)
{
    BuildPresets(image);
    std::lock_guard guard(m_presetsLock);
    if (index >= presets.size())
        return false;
    preset = presets[index];
    return true;
}

bool CPresentationStateWL::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (image == nullptr)
        return false;
    if (!IsReadyToApply(image)) {
        if (cache != nullptr)
            cache->Add(kWindowLevelNotification, image);
        return false;
    }
    {
        std::lock_guard guard(GetLock());
        // The presets come from these two lists alone, so they say whether there are any.
        if (!windows.empty() || !lutItems.empty()) {
            ImageData::ImageProcessingType processing;
            image->GetProcessingType(processing);
            const WindowLevelPreset current = image->GetCurrentWindowLevelPreset(processing.IsSubtracted());
            if (current.kind == WindowLevelPreset::kKindNone || current.kind == WindowLevelPreset::kKindImage) {
                // The image lists this module's presets first, so its default is the first of them.
                if (auto* slice = dynamic_cast<Slice_C*>(image.get()))
                    slice->SetCurrentWindowLevelPreset(image->GetDefaultWindowLevelPresetFor(&processing));
            }
            image->MarkCachedGraphsStale();
            if (cache != nullptr)
                cache->Add(kWindowLevelNotification, image);
        }
    }
    static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
    return true;
}

}
