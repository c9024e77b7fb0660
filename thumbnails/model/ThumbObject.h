#pragma once
// What one thumbnail cell refers to: a discriminated union of counted references whose
// alternative number every operation switches on, with the two flattened records consumers read
// (ThumbObjectInfo for painting and descriptions, ThumbLoadTarget for loading). The alternative
// order is fixed; the type codes are a separate numbering, equal to the drag items' kinds.
#include "app/state/Global_C.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "studies/StudyContainers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

// The type code of a thumbnail reference. Not the alternative number: a report is alternative 4
// but code 5, and both key-object alternatives give code 4.
enum class ThumbObjectType : std::int32_t {
    None = DragThumbItem::kNoObject,
    Image = DragThumbItem::kImage,
    MPR = DragThumbItem::kMPR,
    Waveform = DragThumbItem::kWaveform,
    Kos = DragThumbItem::kKos,
    Report = DragThumbItem::kReport,
    OtherObject = DragThumbItem::kOtherObject,
    MissingObject = DragThumbItem::kMissingObject,
    VirtualImage = DragThumbItem::kVirtualImage,
};

// The flattened description of a reference; fields not filled stay null or 0.
struct ThumbObjectInfo {
    ThumbObjectType type = ThumbObjectType::None;
    utility::intrusive_ptr<LocalStudies::IDicomObject> dicomObject;
    utility::intrusive_ptr<odm::VirtualImage_C> virtualImage;
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<CMeasurement> mprObject;
    utility::intrusive_ptr<IWaveform> waveform;
    utility::intrusive_ptr<kos::ObjectSelection> keyObjectSelection;
    utility::intrusive_ptr<IReport> report;
    // The series of what is shown.
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    // 0 unless the type is MissingObject.
    std::uint64_t missingCount = 0;
    // The label of the cell.
    std::wstring caption;
    // 0 loaded, 1 not loaded, 3 failed.
    std::int32_t loadStatus = 0;
};

// What a thumbnail is loaded from; fields not filled stay null.
struct ThumbLoadTarget {
    ThumbObjectType type = ThumbObjectType::None;
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    utility::intrusive_ptr<odm::VirtualImage_C> virtualImage;
    utility::intrusive_ptr<odm::Image> image;
    std::int32_t loadStatus = 0;
};

// The pair alternatives and the count, as distinct types so that every alternative has its own.
struct ThumbKeyObjectImage {
    utility::intrusive_ptr<kos::ObjectSelection> selection;
    // Null for the item that stands for the selection itself.
    utility::intrusive_ptr<odm::Image> image;
};
struct ThumbKeyObjectVirtualImage {
    utility::intrusive_ptr<kos::ObjectSelection> selection;
    utility::intrusive_ptr<odm::VirtualImage_C> virtualImage;
};
struct ThumbMissingObjects {
    std::uint64_t count = 0;
};

using ThumbObjectVariant = std::variant<std::monostate,                                     // 0 empty
                                        utility::intrusive_ptr<odm::Image>,                 // 1 image
                                        utility::intrusive_ptr<CMeasurement>,               // 2 MPR object
                                        utility::intrusive_ptr<IWaveform>,                  // 3 waveform
                                        utility::intrusive_ptr<IReport>,                    // 4 report
                                        utility::intrusive_ptr<LocalStudies::IDicomObject>, // 5 other object
                                        ThumbKeyObjectImage,                                // 6 key object with image
                                        ThumbKeyObjectVirtualImage,                   // 7 key object with virtual image
                                        ThumbMissingObjects,                          // 8 missing objects
                                        utility::intrusive_ptr<odm::VirtualImage_C>>; // 9 virtual image

class ThumbObject : public ThumbObjectVariant {
public:
    // The alternative numbers.
    static constexpr std::size_t kEmpty = 0;
    static constexpr std::size_t kImage = 1;
    static constexpr std::size_t kMPRObject = 2;
    static constexpr std::size_t kWaveform = 3;
    static constexpr std::size_t kReport = 4;
    static constexpr std::size_t kOtherObject = 5;
    static constexpr std::size_t kKeyObjectImage = 6;
    static constexpr std::size_t kKeyObjectVirtualImage = 7;
    static constexpr std::size_t kMissingObjects = 8;
    static constexpr std::size_t kVirtualImage = 9;

    using ThumbObjectVariant::ThumbObjectVariant;
    using ThumbObjectVariant::operator=;
    ThumbObject() = default;

    // Each answers a new counted reference (or a value) and changes nothing.
    ThumbObjectType GetType() const;
    utility::intrusive_ptr<odm::Image> GetImage() const;
    utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const;
    utility::intrusive_ptr<CMeasurement> GetMPR() const;
    utility::intrusive_ptr<IWaveform> GetWaveform() const;
    utility::intrusive_ptr<IReport> GetReport() const;
    utility::intrusive_ptr<kos::ObjectSelection> GetKeyObjectSelection() const;
    std::uint64_t GetMissingCount() const;
    // The image's series, the series the MPR object's first point group refers to (read under
    // the measurement's lock), or the virtual image's series; null otherwise.
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const;
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() const;
    odm::VirtualSlice ToVirtualSlice() const;
    // Only an image reference takes the image: true; any other keeps what it holds: false.
    bool ReplaceImage(utility::intrusive_ptr<odm::Image> image);

    // The records of the bare reference, with load status 0.
    ThumbObjectInfo GetObjectInfo() const;
    ThumbLoadTarget GetLoadTarget() const;

    // Same alternative and same objects; two MPR objects are equal when they describe the same
    // section of the same images, and a null measurement equals only another null one.
    friend bool operator==(const ThumbObject& left, const ThumbObject& right);
};

// Whether the image is one of the program's own screen captures, of its private SOP class: such
// an image carries its text in the picture, is no series a view is given, and its cell cannot be
// pressed.
bool IsPrivateClassImage(const utility::intrusive_ptr<odm::Image>& image);
