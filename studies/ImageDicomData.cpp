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

utility::intrusive_ptr<ImageData::Source> ImageDicomData::Clone()
{
    const utility::intrusive_ptr<odm::Image> image = odm::Image::FindById(m_imageSerial);
    if (!image)
        return nullptr;
    const utility::intrusive_ptr<odm::Image> replacing = image->GetLinkedImage();
    if (!replacing)
        return nullptr;
    return replacing->GetFrameSource();
}

utility::intrusive_ptr<LocalStudies::IDicomObject> ImageDicomData::GetReplacingObject() const
{
    const utility::intrusive_ptr<odm::Image> image = odm::Image::FindById(m_imageSerial);
    if (!image)
        return nullptr;
    const utility::intrusive_ptr<odm::Image> replacing = image->GetLinkedImage();
    if (!replacing)
        return nullptr;
    return replacing->GetDicomObject();
}
