#include "presentation/states/CPresentationStateAreaSelection.h"

#include "dicom/StoredObjectInterfaces.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace presentation {
namespace {

// Where the second value of a text starts: behind its first backslash; npos without one.
std::size_t SecondValueOf(const std::string& text)
{
    const std::size_t separator = text.find('\\');
    return separator == std::string::npos ? std::string::npos : separator + 1;
}

// The value that starts at `position`, as the scan `format` reads it; false when there is none.
template <class Value>
bool ScanAreaValue(const std::string& text, std::size_t position, const char* format, Value& value)
{
    return position != std::string::npos && position <= text.size() &&
           std::sscanf(text.c_str() + position, format, &value) == 1;
}

// "%u" negates a value with a minus sign in unsigned arithmetic, so a negative corner keeps its
// two's-complement form.
bool ScanCorner(const std::string& text, std::size_t position, std::int32_t& corner)
{
    unsigned int value = 0;
    if (!ScanAreaValue(text, position, "%u", value))
        return false;
    corner = static_cast<std::int32_t>(value);
    return true;
}

std::int32_t SizeModeOf(const std::string& text)
{
    if (text == "SCALE TO FIT")
        return CPresentationStateAreaSelection::kSizeModeScaleToFit;
    if (text == "TRUE SIZE")
        return CPresentationStateAreaSelection::kSizeModeTrueSize;
    if (text == "MAGNIFY")
        return CPresentationStateAreaSelection::kSizeModeMagnify;
    return CPresentationStateAreaSelection::kSizeModeNone;
}

}

CPresentationStateAreaSelection::CPresentationStateAreaSelection(ObjectPtr object, std::string referencedImageUid,
                                                                 std::string referencedSeriesUid,
                                                                 std::string sopClassUid,
                                                                 std::vector<std::int32_t> referencedFrames,
                                                                 std::int32_t itemIndex)
    : PresentationState_C(kKindDisplayedArea, std::move(object), std::move(referencedImageUid),
                          std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                          itemIndex)
{
}

CPresentationStateAreaSelection::~CPresentationStateAreaSelection() = default;

bool CPresentationStateAreaSelection::Read()
{
    if (!PresentationState_C::Read())
        return false;
    std::lock_guard guard(GetLock());
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    DcmDataset* items = LoadObjectDataset(dataset);
    if (items == nullptr)
        return false;
    DcmItem* area = nullptr;
    if (GetItemIndex() < 0 ||
        items->findAndGetSequenceItem(DCM_DisplayedAreaSelectionSequence, area, GetItemIndex(), OFFalse).bad() ||
        area == nullptr)
        return false;

    // Each element's values joined by backslashes, padding removed; empty when it is absent.
    const auto text = [area](const DcmTagKey& tag) {
        return DatasetValues::ReadText(area, tag).value_or(std::string());
    };
    const std::string topLeft = text(DCM_DisplayedAreaTopLeftHandCorner);
    const std::string bottomRight = text(DCM_DisplayedAreaBottomRightHandCorner);
    const std::string sizeModeText = text(DCM_PresentationSizeMode);
    const std::string spacing = text(DCM_PresentationPixelSpacing);
    const std::string aspect = text(DCM_PresentationPixelAspectRatio);
    const std::string magnificationText = text(DCM_PresentationPixelMagnificationRatio);
    if (topLeft.empty() || bottomRight.empty() || sizeModeText.empty())
        return false;

    // The corners are read column of both first, then row of both; what is read before a value
    // that does not parse stays.
    if (!ScanCorner(topLeft, 0, topLeftCorner[0]) || !ScanCorner(bottomRight, 0, bottomRightCorner[0]) ||
        !ScanCorner(topLeft, SecondValueOf(topLeft), topLeftCorner[1]) ||
        !ScanCorner(bottomRight, SecondValueOf(bottomRight), bottomRightCorner[1]))
        return false;

    sizeMode = SizeModeOf(sizeModeText);
    if (spacing.empty() && sizeMode == kSizeModeTrueSize)
        return false;
    if (!spacing.empty() && (!ScanAreaValue(spacing, 0, "%lf", pixelSpacing[0]) ||
                             !ScanAreaValue(spacing, SecondValueOf(spacing), "%lf", pixelSpacing[1])))
        return false;
    // Without a spacing the aspect ratio is what says how the pixels are shaped.
    if (spacing.empty() && aspect.empty())
        return false;
    if (!aspect.empty() && (!ScanAreaValue(aspect, 0, "%u", aspectRatio[0]) ||
                            !ScanAreaValue(aspect, SecondValueOf(aspect), "%u", aspectRatio[1])))
        return false;
    if (magnificationText.empty() && sizeMode == kSizeModeMagnify)
        return false;
    if (!magnificationText.empty())
        magnification = std::strtod(magnificationText.c_str(), nullptr);
    return true;
}

bool CPresentationStateAreaSelection::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (IsReadyToApply(image))
        static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
    return false;
}

}
