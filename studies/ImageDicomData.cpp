/*
 * Answers what became of an image by looking it up by serial number on each call, so the class
 * stores a number rather than a pointer and a vanished image gives false or null. Clone and
 * GetReplacingObject share GetReplacingImage, while IsLoading asks the image directly whether a
 * link exists.
 */
#include "studies/ImageDicomData.h"

#include "objectmodel/Image.h"

ImageDicomData::ImageDicomData(std::int32_t imageSerial) : m_imageSerial(imageSerial)
{
}

ImageDicomData::~ImageDicomData() = default;

bool ImageDicomData::IsLoading()
{
    const utility::intrusive_ptr<odm::Image> image = odm::Image::FindById(m_imageSerial);
    return image && image->HasLinkedImage();
}

utility::intrusive_ptr<odm::Image> ImageDicomData::GetReplacingImage() const
{
    const utility::intrusive_ptr<odm::Image> image = odm::Image::FindById(m_imageSerial);
    return image ? image->GetLinkedImage() : nullptr;
}

utility::intrusive_ptr<ImageData::Source> ImageDicomData::Clone()
{
    const utility::intrusive_ptr<odm::Image> replacing = GetReplacingImage();
    return replacing ? replacing->GetFrameSource() : nullptr;
}

utility::intrusive_ptr<LocalStudies::IDicomObject> ImageDicomData::GetReplacingObject() const
{
    const utility::intrusive_ptr<odm::Image> replacing = GetReplacingImage();
    return replacing ? replacing->GetDicomObject() : nullptr;
}
