#include "frames/generic/ResumeCineOnExit.h"

#include "frames/roles/IFrameImageView.h"

namespace frames {

ResumeCineOnExit& ResumeCineOnExit::operator=(ResumeCineOnExit&& other) noexcept
{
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
    IFrameImageView* view = m_view;
    m_view = nullptr;
    view->ResumeCine();
}

}
