// The window presets an imported image takes from its data set: the VOI LUT Sequence, then the
// pairs of Window Center and Window Width with their explanations.
#include "studies/ImportReaderParts.h"

#include "imagedata/VoiLutData.h"
#include "objectmodel/Slice_C.h"
#include "platform/base/Utf8.h"
#include "studies/DatasetValues.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <cstdio>

namespace ImportReaders {
namespace {

using ImageData::WindowLevelPreset;

// A list entry as the data set gives it: source kind 0, the shape and its parameter.
WindowLevelPreset MakeEntry(double width, double centre, std::uint32_t shape, std::int32_t shapeValue,
                            const std::string& name)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.shape = shape;
    preset.shapeValue = shapeValue;
    preset.name = name;
    preset.kind = WindowLevelPreset::kKindImage;
    return preset;
}

// Appends one preset for each item that yields table data. Width and centre stay 0 in these
// presets, since the shape comes from voiLutData.
void ReadVoiLutSequence(ImageReadContext& context, std::vector<WindowLevelPreset>& presets)
{
    const ImportObjectValues& values = context.values;
    const unsigned long count = DatasetValues::ItemCount(values.data, DCM_VOILUTSequence);
    // Bit layout, sign and rescale values belong to the image and not to an item, so they are
    // gathered once before the loop.
    ImageDataLut::VoiLutImage image;
    image.bitsAllocated = context.pixels.bitsAllocated;
    image.bitsStored = context.pixels.bitsStored;
    image.highBit = context.pixels.highBit;
    image.isSigned = context.pixels.pixelRepresentation == 1;
    image.rescaleSlope = context.pixels.rescaleSlope;
    image.rescaleIntercept = context.pixels.rescaleIntercept;
    image.intensitySign = context.image.GetPixelIntensitySign();
    for (unsigned long index = 0; index < count; ++index) {
        DcmItem* item = DatasetValues::Item(values.data, DCM_VOILUTSequence, index);
        if (item == nullptr)
            continue;
        std::string name;
        if (const auto explanation = values.text.Read(item, DCM_LUTExplanation)) {
            name = platform::WideToUtf8(*explanation);
        } else {
            // An item without an explanation is named by a backslash and its zero-based index, so
            // the third item becomes \2. An explanation that is present but empty is kept as an
            // empty name. The buffer has room for the backslash, the 20 digits of a 64-bit number
            // and the terminator.
            char buffer[24];
            std::snprintf(buffer, sizeof buffer, "\\%lu", index);
            name = buffer;
        }
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> element;
        if (values.object) {
            // Leads to the LUT Data element of this item in the VOI LUT Sequence. Without an
            // object the location stays null, and the item itself is still passed on.
            DicomServices::DicomPath path{{DicomServices::DicomTagKey{0x0028, 0x3010}, static_cast<std::uint32_t>(index)}};
            element = values.object->GetElementData(DicomServices::DicomTagKey{0x0028, 0x3006}, path);
        }
        auto data = ImageDataLut::VoiLutData::CreateFromItem(values.object, element, *item, image, name);
        // A skipped item still uses up its index, so the numbered names follow the place in the
        // sequence and not the place in the preset list.
        if (!data)
            continue;
        WindowLevelPreset preset = MakeEntry(0, 0, WindowLevelPreset::kShapeData, 0, name);
        preset.voiLutData = std::move(data);
        presets.push_back(std::move(preset));
    }
}

// Pairs widths and centres by position and drops the surplus of the longer list: widths 400 and
// 1500 with the single centre 40 give one preset, 400/40.
void ReadWindowPairs(ImageReadContext& context, std::vector<WindowLevelPreset>& presets)
{
    const DcmItem* item = context.GroupOrDataset(DCM_FrameVOILUTSequence);
    const auto widths = DatasetValues::ReadText(item, DCM_WindowWidth);
    if (!widths || widths->empty())
        return;
    // A missing centre becomes an empty text, from which the loop below makes no preset.
    const auto centres = DatasetValues::ReadText(item, DCM_WindowCenter).value_or("");
    // Read once and applied to every pair. An absent function or any other text leaves the shape
    // at kShapeNone with parameter 0.
    const bool sigmoid = DatasetValues::ReadTextValue(item, DCM_VOILUTFunction).value_or("") == "SIGMOID";
    const auto explanation = context.values.text.Read(item, DCM_WindowCenterWidthExplanation).value_or(L"");

    const auto widthValues = DatasetValues::SplitValues(*widths);
    const auto centreValues = DatasetValues::SplitValues(centres);
    std::wstring::size_type nameStart = 0;
    bool namesLeft = true;
    for (std::size_t index = 0; index < widthValues.size() && index < centreValues.size(); ++index) {
        double width = 0;
        double centre = 0;
        // The first value that is no number ends the list: presets already added stay, and later
        // pairs are not tried, even when they would parse.
        if (std::sscanf(widthValues[index].c_str(), "%lf", &width) != 1 ||
            std::sscanf(centreValues[index].c_str(), "%lf", &centre) != 1)
            break;
        std::wstring name;
        // Walks the explanations alongside the pairs. With A\B and three pairs, the first takes A
        // and moves nameStart to 2, the second takes B and clears namesLeft, and the third gets an
        // empty name.
        if (namesLeft) {
            const auto end = explanation.find(L'\\', nameStart);
            if (end == std::wstring::npos) {
                name = explanation.substr(nameStart);
                namesLeft = false;
            } else {
                name = explanation.substr(nameStart, end - nameStart);
                nameStart = end + 1;
            }
        }
        presets.push_back(MakeEntry(width, centre, sigmoid ? WindowLevelPreset::kShapeSigmoid : WindowLevelPreset::kShapeNone,
                                    sigmoid ? 100 : 0, platform::WideToUtf8(name)));
    }
}

}

// Both readers only append, so their call order is the order of the presets. The result is empty
// when neither finds anything.
std::vector<WindowLevelPreset> ReadWindowPresets(ImageReadContext& context)
{
    std::vector<WindowLevelPreset> presets;
    ReadVoiLutSequence(context, presets);
    ReadWindowPairs(context, presets);
    return presets;
}

}
