#pragma once
// Resumes the cine of the image view it keeps when it goes; an empty holder does nothing.
class IFrameImageView;

namespace frames {

class ResumeCineOnExit {
public:
    ResumeCineOnExit() = default;
    explicit ResumeCineOnExit(IFrameImageView* view) : m_view(view) {}
    ResumeCineOnExit(ResumeCineOnExit&& other) noexcept : m_view(other.m_view) { other.m_view = nullptr; }
    ResumeCineOnExit& operator=(ResumeCineOnExit&& other) noexcept;
    ResumeCineOnExit(const ResumeCineOnExit&) = delete;
    ResumeCineOnExit& operator=(const ResumeCineOnExit&) = delete;
    ~ResumeCineOnExit() { Resume(); }

    IFrameImageView* GetView() const { return m_view; }
    // Resumes now; the holder is empty afterwards.
    void Resume();

private:
    IFrameImageView* m_view = nullptr;
};

}
