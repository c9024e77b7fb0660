/*
 * Keeps the image view services in one slot and implements the holder that resumes a view's cine
 * through them.
 */
#include "frames/neighbours/ImageViews.h"

#include "frames/neighbours/ServiceSlot.h"
#include "objectmodel/Image.h"

utility::intrusive_ptr<odm::Image> ImageViewStandIn::GetDataSourceImage(CImageView&)
{
    return nullptr;
}

namespace {

constinit frames::ServiceSlot<ImageViewServices, ImageViewStandIn> g_imageViewSlot;

}

void SetImageViewServices(std::unique_ptr<ImageViewServices> services)
{
    g_imageViewSlot.Set(std::move(services));
}

ImageViewServices& GetImageViewServices()
{
    return g_imageViewSlot.Get();
}

namespace frames {

ResumeCineOnExit& ResumeCineOnExit::operator=(ResumeCineOnExit&& other) noexcept
{
    // A self-move would otherwise resume the cine early and empty the holder.
    if (this != &other) {
        Resume();
        m_view = other.m_view;
        other.m_view = nullptr;
    }
    return *this;
}

void ResumeCineOnExit::Resume()
{
    if (m_view == nullptr)
        return;
    CImageView* view = m_view;
    // Cleared before the call, so the destructor after an explicit Resume finds null and does not
    // resume twice.
    m_view = nullptr;
    GetImageViewServices().ResumeCine(*view);
}

}
