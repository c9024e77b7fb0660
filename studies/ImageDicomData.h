#pragma once
// The pixel source the import attaches to each image it makes: a DICOM source node that also
// knows, by serial number, which image it belongs to, and so answers from that image whether it
// was replaced and by what.
#include "core/events/intrusive_ptr.h"
#include "imagedata/DICOM.h"

#include <cstdint>

namespace odm {
class Image;
}

class ImageDicomData : public ImageData::DICOM {
public:
    // `imageSerial` is the owning image's serial in the image registry.
    explicit ImageDicomData(std::int32_t imageSerial);
    ~ImageDicomData() override;

    // True when the owning image still exists and was replaced by another image, whatever the
    // load status of this node's object.
    bool IsLoading() override;
    // The frame source of the replacing image; null when there is none.
    utility::intrusive_ptr<ImageData::Source> Clone() override;
    // The stored object of the replacing image; null when any step is missing.
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetReplacingObject() const;

    std::int32_t GetImageSerial() const { return m_imageSerial; }

private:
    // The image that replaced the owning image, when both still exist.
    utility::intrusive_ptr<odm::Image> GetReplacingImage() const;

    const std::int32_t m_imageSerial;
};
