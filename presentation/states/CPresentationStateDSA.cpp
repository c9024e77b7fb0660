#include "presentation/states/CPresentationStateDSA.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace presentation {
namespace {

// The element's values, widened; empty when it is absent or holds none.
std::vector<std::int32_t> ReadUnsignedWords(DcmItem& item, const DcmTagKey& tag)
{
    const Uint16* values = nullptr;
    unsigned long count = 0;
    if (item.findAndGetUint16Array(tag, values, &count).bad() || values == nullptr)
        return {};
    return std::vector<std::int32_t>(values, values + count);
}

// The item as a mask item; false for an item whose operation is "NONE" or missing.
bool ReadMaskItem(DcmItem& item, CPresentationStateDSA::MaskSubtractionItem& mask)
{
    OFString operation("NONE");
    if (item.findAndGetOFString(DCM_MaskOperation, operation).bad())
        operation = "NONE";
    if (operation == "NONE")
        return false;
    mask.operation = operation.c_str();
    mask.maskFrames = ReadUnsignedWords(item, DCM_MaskFrameNumbers);
    // The stored pair is row shift then column shift; the module keeps the column shift first.
    if (item.tagExists(DCM_MaskSubPixelShift)) {
        Float32 value = 0;
        if (item.findAndGetFloat32(DCM_MaskSubPixelShift, value, 1).good())
            mask.shift1 = value;
        value = 0;
        if (item.findAndGetFloat32(DCM_MaskSubPixelShift, value, 0).good())
            mask.shift2 = value;
    }
    Sint16 offset = 0;
    if (item.findAndGetSint16(DCM_TIDOffset, offset).good())
        mask.tidOffset = offset;
    mask.contrastAveraging = ReadUnsignedWords(item, DCM_ContrastFrameAveraging);
    return true;
}

bool IsMaskFrame(const std::vector<std::int32_t>& maskFrames, std::int32_t frame)
{
    return std::find(maskFrames.begin(), maskFrames.end(), frame) != maskFrames.end();
}

std::unique_ptr<ImageData::SubtractionMask> MakeSubtractionMask(const CPresentationStateDSA::MaskSubtractionItem& item,
                                                                std::int32_t contrastFrame)
{
    // The setters run in this order because each decides from what came before: the operation
    // refuses mask and averaging frames for time interval differencing, whose mask follows from
    // the live frame and the offset.
    auto mask = std::make_unique<ImageData::SubtractionMask>();
    static_cast<void>(mask->SetOperation(item.operation));
    mask->SetLiveFrame(contrastFrame);
    const bool average = mask->operation == ImageData::SubtractionMask::kAverageSubtraction;
    if (average && !item.maskFrames.empty())
        static_cast<void>(mask->SetMaskFrames(item.maskFrames));
    mask->SetColumnShift(item.shift1);
    mask->SetRowShift(item.shift2);
    mask->SetTidOffset(item.tidOffset);
    if (average && !item.contrastAveraging.empty())
        static_cast<void>(mask->SetAveragingFrames(item.contrastAveraging));
    static_cast<void>(mask->SetViewingMode("SUB"));
    return mask;
}

// A group never holds more entries than there are 16-bit frame numbers; a file's Applicable
// Frame Range could otherwise ask for any number (each pair up to 65535 entries).
constexpr std::size_t kMostMasks = 65535;

// An index beyond the image's working group (or none, -1) would show no entry; the first entry
// is shown instead. Needs the image lock.
void StartMaskIndexWithin(odm::Image& image, std::size_t maskCount)
{
    if (maskCount == 0)
        return;
    if (static_cast<std::uint32_t>(image.GetSubtractionMaskIndex()) > maskCount - 1)
        image.SetSubtractionMaskIndex(0);
}
}

CPresentationStateDSA::CPresentationStateDSA(ObjectPtr object, std::string referencedImageUid,
                                             std::string referencedSeriesUid, std::string sopClassUid,
                                             std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
    : PresentationState_C(kKindMaskSubtraction, std::move(object), std::move(referencedImageUid),
                          std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                          itemIndex)
{
}

CPresentationStateDSA::~CPresentationStateDSA() = default;

bool CPresentationStateDSA::Read()
{
    const bool baseRead = PresentationState_C::Read();
    // Grayscale, color and XA/XRF grayscale states carry mask subtraction for the module.
    const std::string& sopClass = GetSOPClassUID();
    const bool xaXrf = sopClass == UID_XAXRFGrayscaleSoftcopyPresentationStateStorage;
    if (!xaXrf && sopClass != UID_GrayscaleSoftcopyPresentationStateStorage &&
        sopClass != UID_ColorSoftcopyPresentationStateStorage)
        return false;
    if (GetObject() == nullptr)
        return false;
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    DcmDataset* items = LoadObjectDataset(dataset);
    if (items == nullptr)
        return false;

    std::lock_guard guard(GetLock());
    maskItems.clear();
    if (xaXrf) {
        // Every item, each naming the frames it applies to.
        for (signed long index = 0;; ++index) {
            DcmItem* item = nullptr;
            if (items->findAndGetSequenceItem(DCM_MaskSubtractionSequence, item, index).bad() || item == nullptr)
                break;
            MaskSubtractionItem mask;
            if (!ReadMaskItem(*item, mask))
                continue;
            mask.applicableFrames = ReadUnsignedWords(*item, DCM_ApplicableFrameRange);
            maskItems.push_back(std::move(mask));
        }
    } else {
        // These classes hold one item, applied to each frame the state references.
        for (const std::int32_t frame : GetReferencedFrames()) {
            DcmItem* item = nullptr;
            if (items->findAndGetSequenceItem(DCM_MaskSubtractionSequence, item, 0).bad() || item == nullptr)
                break;
            MaskSubtractionItem mask;
            if (!ReadMaskItem(*item, mask))
                continue;
            mask.applicableFrames.assign(1, frame + 1);
            maskItems.push_back(std::move(mask));
        }
    }
    return baseRead && !maskItems.empty();
}

std::unique_ptr<ImageData::SubtractionMasksGroup> CPresentationStateDSA::BuildMasks(const ImagePtr& image)
{
    if (image == nullptr)
        return nullptr;
    std::lock_guard guard(GetLock());
    const std::int32_t frameCount = image->GetFrameCount(false);
    std::vector<std::unique_ptr<ImageData::SubtractionMask>> masks;
    for (const MaskSubtractionItem& item : maskItems) {
        const auto addRange = [&](std::int32_t first, std::int32_t last) {
            for (std::int64_t frame = first; frame <= last && masks.size() < kMostMasks; ++frame)
                if (!IsMaskFrame(item.maskFrames, static_cast<std::int32_t>(frame)))
                    masks.push_back(MakeSubtractionMask(item, static_cast<std::int32_t>(frame)));
        };
        if (!item.applicableFrames.empty()) {
            const std::vector<std::int32_t>& frames = item.applicableFrames;
            for (std::size_t i = 0; i < frames.size(); i += 2) {
                const std::int32_t first = frames[i];
                const std::int32_t last = i + 1 < frames.size() ? frames[i + 1] : first;
                if (first <= last)
                    addRange(first, last);
            }
            continue;
        }
        const bool averageWithMask = item.operation == "AVG_SUB" && !item.maskFrames.empty();
        if (averageWithMask || item.operation == "TID")
            addRange(1, frameCount - static_cast<std::int32_t>(item.contrastAveraging.size()));
    }
    if (masks.empty())
        return nullptr;

    // The group is told the image's frame count, which its own builders wrap frame positions by.
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(frameCount);
    group->masks.reserve(masks.size());
    for (std::unique_ptr<ImageData::SubtractionMask>& mask : masks)
        group->AddMask(std::move(mask));

    std::lock_guard imageGuard(image->GetLock());
    StartMaskIndexWithin(*image, group->GetMaskCount());
    return group;
}

bool CPresentationStateDSA::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (!IsReadyToApply(image))
        return false;
    static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
    std::lock_guard guard(GetLock());
    if (applied)
        return true;
    std::unique_ptr<ImageData::SubtractionMasksGroup> group = BuildMasks(image);
    if (group == nullptr)
        return false;
    // The group, its index, its processing and its window/level change under one hold of the
    // image's lock: a reader that copies the group (which takes that lock) or holds the lock
    // sees either the old group or the new one with its processing.
    std::lock_guard imageGuard(image->GetLock());
    image->SetSubtractionMasks(std::move(group));
    // Handing the group over picks the index again from the frame the image stands for, which
    // may lie beyond the new group even though the index checked while building did not.
    if (const ImageData::SubtractionMasksGroup* masks = image->GetSubtractionMasks())
        StartMaskIndexWithin(*image, masks->GetMaskCount());
    if (auto* slice = dynamic_cast<Slice_C*>(image.get()))
        slice->UpdateSubtractionProcessing();
    image->SetSubtractionWindowLevel(true);
    applied = true;
    image->MarkDisplayChanged();
    return true;
}

}
