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

// The element's values joined by backslashes, padding removed; empty when it is absent.
std::string WholeText(const DcmItem& item, const DcmTagKey& tag)
{
    return DatasetValues::ReadText(&item, tag).value_or(std::string());
}

// Where the second value of a text starts: behind its first backslash; npos without one.
std::size_t SecondValue(const std::string& text)
{
    const std::size_t separator = text.find('\\');
    return separator == std::string::npos ? std::string::npos : separator + 1;
}

// One value as "%u" reads it. A minus sign negates in unsigned arithmetic, so a negative value
// keeps its two's-complement form.
bool ParseUnsigned(const std::string& text, std::size_t position, std::uint32_t& value)
{
    unsigned int parsed = 0;
    if (position == std::string::npos || position > text.size() ||
        std::sscanf(text.c_str() + position, "%u", &parsed) != 1)
        return false;
    value = parsed;
    return true;
}

// A corner value: the unsigned reading taken as a signed 32-bit number.
bool ParseCorner(const std::string& text, std::size_t position, std::int32_t& value)
{
    std::uint32_t parsed = 0;
    if (!ParseUnsigned(text, position, parsed))
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

bool ParseDouble(const std::string& text, std::size_t position, double& value)
{
    return position != std::string::npos && position <= text.size() &&
           std::sscanf(text.c_str() + position, "%lf", &value) == 1;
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
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = GetObject()->GetDataset(true);
    DcmDataset* items = dataset != nullptr ? dataset->GetDcmDataset() : nullptr;
    if (items == nullptr)
        return false;
    DcmItem* area = nullptr;
    if (GetItemIndex() < 0 ||
        items->findAndGetSequenceItem(DCM_DisplayedAreaSelectionSequence, area, GetItemIndex(), OFFalse).bad() ||
        area == nullptr)
        return false;

    const std::string topLeft = WholeText(*area, DCM_DisplayedAreaTopLeftHandCorner);
    const std::string bottomRight = WholeText(*area, DCM_DisplayedAreaBottomRightHandCorner);
    const std::string sizeModeText = WholeText(*area, DCM_PresentationSizeMode);
    const std::string spacing = WholeText(*area, DCM_PresentationPixelSpacing);
    const std::string aspect = WholeText(*area, DCM_PresentationPixelAspectRatio);
    const std::string magnificationText = WholeText(*area, DCM_PresentationPixelMagnificationRatio);
    if (topLeft.empty() || bottomRight.empty() || sizeModeText.empty())
        return false;

    // The corners are read column of both first, then row of both; what is read before a value
    // that does not parse stays.
    if (!ParseCorner(topLeft, 0, topLeftCorner[0]) || !ParseCorner(bottomRight, 0, bottomRightCorner[0]) ||
        !ParseCorner(topLeft, SecondValue(topLeft), topLeftCorner[1]) ||
        !ParseCorner(bottomRight, SecondValue(bottomRight), bottomRightCorner[1]))
        return false;

    sizeMode = SizeModeOf(sizeModeText);
    if (spacing.empty() && sizeMode == kSizeModeTrueSize)
        return false;
    if (!spacing.empty() &&
        (!ParseDouble(spacing, 0, pixelSpacing[0]) || !ParseDouble(spacing, SecondValue(spacing), pixelSpacing[1])))
        return false;
    // Without a spacing the aspect ratio is what says how the pixels are shaped.
    if (spacing.empty() && aspect.empty())
        return false;
    if (!aspect.empty() &&
        (!ParseUnsigned(aspect, 0, aspectRatio[0]) || !ParseUnsigned(aspect, SecondValue(aspect), aspectRatio[1])))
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
