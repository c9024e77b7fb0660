/*
 * Answers what a thumbnail refers to. ThumbObject is a variant, and its methods branch on index()
 * before they read an alternative, because std::get throws on the wrong one. The small getters
 * return null or zero for alternatives they do not cover; GetObjectInfo and GetLoadTarget combine
 * them into records for display and loading. MPR views are the special case: their series and
 * identity come from a measurement that is read under its lock.
 */
#include "thumbnails/model/ThumbObject.h"

#include "measurements/manager/MeasurementContainer.h"
#include "objectmodel/ImageList_C.h"

#include <string>
#include <utility>

namespace {

// The SOP class of the program's own screen captures.
constexpr char kPrivateSopClassUid[] = "1.3.6.1.4.1.32473.1.13";

// The image hands out its series as another type, hence the downcast. A null image gives a null
// series.
utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfImage(const utility::intrusive_ptr<odm::Image>& image)
{
    return image ? utility::downcast<odm::SeriesBase_C>(image->GetSeries()) : nullptr;
}

utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfVirtualImage(const utility::intrusive_ptr<odm::VirtualImage_C>& image)
{
    return image ? image->GetSeries() : nullptr;
}

utility::intrusive_ptr<LocalStudies::IDicomObject> ObjectOfImage(const utility::intrusive_ptr<odm::Image>& image)
{
    return image ? image->GetDicomObject() : nullptr;
}

std::wstring ImageCaption(const utility::intrusive_ptr<odm::Image>& image)
{
    // The program's own screen captures carry their text in the picture: their cells get no
    // caption.
    if (!image || IsPrivateClassImage(image))
        return {};
    return image->GetNumberText();
}

// A number of -1 gives no caption, while 0 is captioned "0" and 7 is captioned "7".
std::wstring VirtualImageCaption(const utility::intrusive_ptr<odm::VirtualImage_C>& image)
{
    if (!image || image->GetInstanceNumber() == -1)
        return {};
    return std::to_wstring(image->GetInstanceNumber());
}

// What tells one MPR view from another: the first point group's image reference and plane,
// read under the measurement's lock.
struct SectionKey {
    CMeasurement::GroupImageRef reference;
    zolib::Plane plane;
};

// Both parts are read in one locked call, so they belong to the same state of the measurement.
// They are returned as a key, and the comparison runs outside that call.
SectionKey KeyOf(CMeasurement& measurement)
{
    return Measurement::WithMeasurementLocked(measurement, [](CMeasurement& locked) {
        return SectionKey{locked.GetFirstGroupImageRef(), locked.GetGroupPlane(0)};
    });
}

// Two null measurements are the same section; a null and a real one are not.
bool SameSection(const utility::intrusive_ptr<CMeasurement>& left, const utility::intrusive_ptr<CMeasurement>& right)
{
    if (!left || !right)
        return !left && !right;
    // The same measurement needs no locking to equal itself.
    if (left == right)
        return true;
    // The keys are taken one after the other rather than in nested locked calls, so two threads
    // comparing the same pair in opposite order do not wait for each other.
    const SectionKey a = KeyOf(*left);
    const SectionKey b = KeyOf(*right);
    // The plane counts too: two sections drawn on the same image of the same series differ when
    // their planes do.
    return a.reference.series == b.reference.series && a.reference.image == b.reference.image && a.plane == b.plane;
}

}

// A null image is not of the class, so callers need no check of their own.
bool IsPrivateClassImage(const utility::intrusive_ptr<odm::Image>& image)
{
    return image != nullptr && image->GetSopClassUid() == kPrivateSopClassUid;
}

// Both key-object alternatives give Kos, so the type alone does not tell whether an image or a
// virtual image is behind it; GetImage and GetVirtualImage do.
ThumbObjectType ThumbObject::GetType() const
{
    switch (index()) {
    case kImage:
        return ThumbObjectType::Image;
    case kMPRObject:
        return ThumbObjectType::MPR;
    case kWaveform:
        return ThumbObjectType::Waveform;
    case kReport:
        return ThumbObjectType::Report;
    case kOtherObject:
        return ThumbObjectType::OtherObject;
    case kKeyObjectImage:
    case kKeyObjectVirtualImage:
        return ThumbObjectType::Kos;
    case kMissingObjects:
        return ThumbObjectType::MissingObject;
    case kVirtualImage:
        return ThumbObjectType::VirtualImage;
    // Reached by the empty alternative, and by a variant left valueless by an exception.
    default:
        return ThumbObjectType::None;
    }
}

// Null has two meanings: the alternative holds no image, or it is a key-object item that stands
// for its whole selection.
utility::intrusive_ptr<odm::Image> ThumbObject::GetImage() const
{
    if (index() == kImage)
        return std::get<kImage>(*this);
    if (index() == kKeyObjectImage)
        return std::get<kKeyObjectImage>(*this).image;
    return nullptr;
}

utility::intrusive_ptr<odm::VirtualImage_C> ThumbObject::GetVirtualImage() const
{
    if (index() == kKeyObjectVirtualImage)
        return std::get<kKeyObjectVirtualImage>(*this).virtualImage;
    if (index() == kVirtualImage)
        return std::get<kVirtualImage>(*this);
    return nullptr;
}

utility::intrusive_ptr<CMeasurement> ThumbObject::GetMPR() const
{
    return index() == kMPRObject ? std::get<kMPRObject>(*this) : nullptr;
}

utility::intrusive_ptr<IWaveform> ThumbObject::GetWaveform() const
{
    return index() == kWaveform ? std::get<kWaveform>(*this) : nullptr;
}

utility::intrusive_ptr<IReport> ThumbObject::GetReport() const
{
    return index() == kReport ? std::get<kReport>(*this) : nullptr;
}

utility::intrusive_ptr<kos::ObjectSelection> ThumbObject::GetKeyObjectSelection() const
{
    if (index() == kKeyObjectImage)
        return std::get<kKeyObjectImage>(*this).selection;
    if (index() == kKeyObjectVirtualImage)
        return std::get<kKeyObjectVirtualImage>(*this).selection;
    return nullptr;
}

// Zero also stands for every other alternative, so GetType has to tell whether objects are missing
// at all.
std::uint64_t ThumbObject::GetMissingCount() const
{
    return index() == kMissingObjects ? std::get<kMissingObjects>(*this).count : 0;
}

utility::intrusive_ptr<odm::SeriesBase_C> ThumbObject::GetSeries() const
{
    switch (index()) {
    case kImage:
    case kKeyObjectImage:
        return SeriesOfImage(GetImage());
    case kMPRObject:
        // The series is that of point group 0, the same group whose plane SameSection compares.
        if (const utility::intrusive_ptr<CMeasurement>& measurement = std::get<kMPRObject>(*this))
            return Measurement::WithMeasurementLocked(*measurement,
                                                      [](CMeasurement& locked) { return locked.GetGroupSeries(0); });
        return nullptr;
    case kKeyObjectVirtualImage:
    case kVirtualImage:
        return SeriesOfVirtualImage(GetVirtualImage());
    // Waveforms, reports, other objects and missing objects name no series here, even when they
    // have a DICOM object.
    default:
        return nullptr;
    }
}

utility::intrusive_ptr<LocalStudies::IDicomObject> ThumbObject::GetDicomObject() const
{
    switch (index()) {
    case kImage:
    case kKeyObjectImage:
        return ObjectOfImage(GetImage());
    case kWaveform:
        if (const utility::intrusive_ptr<IWaveform>& waveform = std::get<kWaveform>(*this))
            return waveform->GetDicomObject();
        return nullptr;
    case kReport:
        if (const utility::intrusive_ptr<IReport>& report = std::get<kReport>(*this))
            return report->GetDicomObject();
        return nullptr;
    case kOtherObject:
        return std::get<kOtherObject>(*this);
    // MPR views, virtual images and missing objects have no DICOM object to give.
    default:
        return nullptr;
    }
}

// At most one of the two getters can answer, since no alternative holds both an image and a
// virtual image. A key-object item for a whole selection yields an empty slice.
odm::VirtualSlice ThumbObject::ToVirtualSlice() const
{
    if (utility::intrusive_ptr<odm::Image> image = GetImage())
        return odm::VirtualSlice(std::move(image));
    if (utility::intrusive_ptr<odm::VirtualImage_C> image = GetVirtualImage())
        return odm::VirtualSlice(std::move(image));
    return {};
}

// Only a plain image reference is exchanged. The image inside a key-object pair stays as it is,
// and false tells the caller that nothing changed. A null image is stored as given and leaves the
// type at Image.
bool ThumbObject::ReplaceImage(utility::intrusive_ptr<odm::Image> image)
{
    if (index() != kImage)
        return false;
    std::get<kImage>(*this) = std::move(image);
    return true;
}

ThumbObjectInfo ThumbObject::GetObjectInfo() const
{
    ThumbObjectInfo info;
    info.type = GetType();
    switch (index()) {
    case kImage:
        // The image is fetched once and the other fields are derived from it, so they all describe
        // the same image.
        info.image = GetImage();
        info.dicomObject = ObjectOfImage(info.image);
        info.series = SeriesOfImage(info.image);
        info.caption = ImageCaption(info.image);
        break;
    case kMPRObject:
        info.mprObject = GetMPR();
        info.series = GetSeries();
        info.caption = L"MPR";
        break;
    case kWaveform:
        info.waveform = GetWaveform();
        info.dicomObject = GetDicomObject();
        // Without a waveform the caption stays as constructed.
        if (info.waveform)
            info.caption = info.waveform->GetTitle();
        break;
    case kReport:
        info.report = GetReport();
        info.dicomObject = GetDicomObject();
        break;
    case kOtherObject:
        info.dicomObject = GetDicomObject();
        break;
    // The number text is taken directly, not through ImageCaption, so a screen capture keeps its
    // caption inside a selection although its plain cell has none.
    case kKeyObjectImage:
        info.keyObjectSelection = GetKeyObjectSelection();
        info.image = GetImage();
        info.dicomObject = ObjectOfImage(info.image);
        info.series = SeriesOfImage(info.image);
        // The item without an image stands for the selection itself.
        info.caption = info.image ? info.image->GetNumberText() : L"KOS";
        break;
    case kKeyObjectVirtualImage:
        info.keyObjectSelection = GetKeyObjectSelection();
        // Apart from the selection, the pair is described exactly like a plain virtual image.
        [[fallthrough]];
    case kVirtualImage:
        info.virtualImage = GetVirtualImage();
        info.series = SeriesOfVirtualImage(info.virtualImage);
        info.caption = VirtualImageCaption(info.virtualImage);
        break;
    case kMissingObjects:
        info.missingCount = GetMissingCount();
        break;
    default:
        break;
    }
    return info;
}

// Names what has to be read before the thumbnail can be drawn. For the empty alternative and for
// missing objects only the type is set.
ThumbLoadTarget ThumbObject::GetLoadTarget() const
{
    ThumbLoadTarget target;
    target.type = GetType();
    switch (index()) {
    case kImage:
    case kKeyObjectImage:
        target.image = GetImage();
        target.object = ObjectOfImage(target.image);
        break;
    case kMPRObject:
        // An MPR object whose first point group names no series has nothing to load.
        if (const utility::intrusive_ptr<odm::SeriesBase_C> series = GetSeries()) {
            // The series stands in for the MPR view. Both targets may be set when it has virtual
            // images as well as an image list; `object` is not set for this type.
            if (series->HasVirtualImages())
                target.virtualImage = series->GetFirstVirtualImage();
            if (const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList())
                target.image = images->GetMiddle();
        }
        break;
    case kWaveform:
    case kReport:
    case kOtherObject:
        target.object = GetDicomObject();
        break;
    case kKeyObjectVirtualImage:
    case kVirtualImage:
        target.virtualImage = GetVirtualImage();
        break;
    default:
        break;
    }
    return target;
}

// Different alternatives are never equal, so a virtual image does not equal the image that
// replaced it; SameItemLists handles that pair separately.
bool operator==(const ThumbObject& left, const ThumbObject& right)
{
    if (left.index() != right.index())
        return false;
    switch (left.index()) {
    case ThumbObject::kEmpty:
        return true;
    case ThumbObject::kImage:
        return std::get<ThumbObject::kImage>(left) == std::get<ThumbObject::kImage>(right);
    case ThumbObject::kMPRObject:
        // MPR views are compared by section, not by pointer, so a new measurement object with the
        // same first image reference and plane still matches the old one.
        return SameSection(std::get<ThumbObject::kMPRObject>(left), std::get<ThumbObject::kMPRObject>(right));
    case ThumbObject::kWaveform:
        return std::get<ThumbObject::kWaveform>(left) == std::get<ThumbObject::kWaveform>(right);
    case ThumbObject::kReport:
        return std::get<ThumbObject::kReport>(left) == std::get<ThumbObject::kReport>(right);
    case ThumbObject::kOtherObject:
        return std::get<ThumbObject::kOtherObject>(left) == std::get<ThumbObject::kOtherObject>(right);
    case ThumbObject::kKeyObjectImage: {
        const ThumbKeyObjectImage& a = std::get<ThumbObject::kKeyObjectImage>(left);
        const ThumbKeyObjectImage& b = std::get<ThumbObject::kKeyObjectImage>(right);
        // Both halves must agree: the same image in two selections makes two different items.
        return a.selection == b.selection && a.image == b.image;
    }
    case ThumbObject::kKeyObjectVirtualImage: {
        const ThumbKeyObjectVirtualImage& a = std::get<ThumbObject::kKeyObjectVirtualImage>(left);
        const ThumbKeyObjectVirtualImage& b = std::get<ThumbObject::kKeyObjectVirtualImage>(right);
        return a.selection == b.selection && a.virtualImage == b.virtualImage;
    }
    // Missing objects have no identity beyond their number: 3 equals 3, but 3 and 4 differ.
    case ThumbObject::kMissingObjects:
        return std::get<ThumbObject::kMissingObjects>(left).count ==
               std::get<ThumbObject::kMissingObjects>(right).count;
    case ThumbObject::kVirtualImage:
        return std::get<ThumbObject::kVirtualImage>(left) == std::get<ThumbObject::kVirtualImage>(right);
    // An alternative without a case above would not even equal itself, and SameItemLists would
    // then report a change at every refill; a new alternative therefore needs its own case.
    default:
        return false;
    }
}
