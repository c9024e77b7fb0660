#pragma once
// What the image view benchmarks of this folder share: a phantom of 512 x 512 16-bit frames whose
// ramp moves with the frame, shown in a 1024 x 1024 image view of a pane with a segment at the
// fixed window 2048/4096.
#include "imagedata/MemoryBudgets.h"
#include "tests/HeadlessScreen.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"

#include <cstdint>
#include <memory>
#include <string>

// Named, as the benchmarks of one folder are compiled together.
namespace viewbench {

constexpr int kViewSide = 1024;
constexpr int kImageSide = 512;
constexpr int kFrames = 20;
constexpr double kCentre = 2048;
constexpr double kWidth = 4096;

// A ramp across the image that moves with the frame, so that every frame differs everywhere.
inline std::uint16_t RampValue(int frame, int x, int y)
{
    return static_cast<std::uint16_t>((x * 4 + y * 3 + frame * 97) % 4096);
}

inline ImageData::WindowLevelPreset FixedWindow()
{
    ImageData::WindowLevelPreset preset;
    preset.centre = kCentre;
    preset.width = kWidth;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

// The phantom of `frames` frames written to a temporary store and shown in a view titled `title`
// on the headless screen; `shown` says whether every step succeeded. With `frame` (a window) the
// view's pane belongs to it, so the view finds that frame as its own.
class PhantomView {
public:
    PhantomView(int frames, const wchar_t* title, CWnd* frame = nullptr) : m_frames(frames), m_pane(0, 0)
    {
        if (frame != nullptr)
            m_pane.SetOwner(frame);
        ImageData::SetMemoryBudgets(std::uint64_t{512} << 20, std::uint64_t{512} << 20, std::uint64_t{512} << 20);
        m_display = qvtest::UseHeadlessScreen();
        if (!m_store.IsOpen())
            return;
        framestest::PhantomSpec spec;
        spec.frames = frames;
        spec.columns = kImageSide;
        spec.rows = kImageSide;
        spec.value = RampValue;
        path = framestest::WritePhantom(m_store, "ramp.dcm", spec);
        if (path.empty())
            return;
        m_phantom = framestest::EnterIntoSeries(m_store, path);
        if (!m_phantom.image)
            return;
        m_pane.SetSegment(&m_segment);
        view = std::make_unique<CImageView>();
        if (!view->CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE, 0, 0, kViewSide, kViewSide, nullptr, nullptr))
            return;
        view->SetPane(&m_pane);
        view->ShowObject(views::ImagePosition{m_phantom.image, -1, -1}, 0, false, false);
        ImageData::WindowLevelPreset window = FixedWindow();
        view->SetWindowLevel(window, false);
        shown = view->GetFrameCount() == static_cast<unsigned>(frames);
    }
    ~PhantomView()
    {
        if (view && view->GetSafeHwnd() != nullptr)
            view->DestroyWindow();
        view.reset();
        m_pane.SetSegment(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    PhantomView(const PhantomView&) = delete;
    PhantomView& operator=(const PhantomView&) = delete;

    const utility::intrusive_ptr<odm::Image>& Image() const { return m_phantom.image; }
    int FrameCount() const { return m_frames; }
    // The frame that the side a benchmark is measured against computes next, one after another.
    int NextFrame() { return m_baselineFrame = (m_baselineFrame + 1) % m_frames; }

    ImageDataTests::ScopedTestSettings settings;
    std::string path;
    std::unique_ptr<CImageView> view;
    bool shown = false;

private:
    int m_frames;
    int m_baselineFrame = 0;
    std::shared_ptr<platform::DisplayHeadless> m_display;
    qvtest::TemporaryStore m_store;
    framestest::PhantomImage m_phantom;
    CSegment_Image m_segment;
    CMultipleViewPane m_pane;
};

}
