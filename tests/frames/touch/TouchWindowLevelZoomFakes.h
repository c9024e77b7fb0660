#pragma once
// The fixture of the touch panel's window/level and zoom pages: a loaded test frame that is the
// thread's and the application's main window and records what the pages send it, one pane of
// two views whose window/level, value range, zoom and pan the fakes keep, and the English pack
// from which the pages load their templates.
#include "frames/generic/ViewModes.h"
#include "imagedata/WindowLevelPreset.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace touchwlzoomtest {

struct TouchView;

// A view that answers what the pages read and change of it from its touch state.
class TouchFakeView final : public viewfakes::View {
public:
    explicit TouchFakeView(TouchView& state) : m_state(state) {}

    const ImageData::WindowLevelPreset& GetCurrentWindowLevel() const override;
    // "W 400.0" for a width, "C 40.0" for a value.
    std::wstring FormatPixelValue(double value, bool isWidth, int, bool, bool) override
    {
        wchar_t text[64] = {};
        std::swprintf(text, std::size(text), L"%ls %.1f", isWidth ? L"W" : L"C", value);
        return text;
    }
    void ResetWindowLevel() override;
    bool IsInverted() override;
    void SetInvert(bool invert, bool toScope) override;
    void ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& preset, bool scoped, bool absolute) override;
    // The views' control units are their values.
    void GetValueRange(std::int32_t& low, std::int32_t& high) override;
    double GetZoom() override;
    void SetZoom(double factor) override;
    void GetPan(double& x, double& y) override;
    void SetPan(double x, double y) override;
    IFrameBitmapView* AsFrameBitmapView() override { return imageView ? this : nullptr; }

private:
    TouchView& m_state;
};

// A view with what the pages read and change of it.
struct TouchView {
    TouchFakeView view{*this};
    std::int32_t minimum = -1024;
    std::int32_t maximum = 3071;
    bool hasPreset = true;
    ImageData::WindowLevelPreset preset; // the current one
    bool inverted = false;
    int ownResets = 0;
    std::vector<ImageData::WindowLevelPreset> applied; // through the window/level path
    double zoom = 1;
    double panX = 0;
    double panY = 0;
};

inline const ImageData::WindowLevelPreset& TouchFakeView::GetCurrentWindowLevel() const
{
    static const ImageData::WindowLevelPreset none;
    return m_state.hasPreset ? m_state.preset : none;
}
inline void TouchFakeView::ResetWindowLevel()
{
    ++m_state.ownResets;
}
inline bool TouchFakeView::IsInverted()
{
    return m_state.inverted;
}
inline void TouchFakeView::SetInvert(bool invert, bool)
{
    m_state.inverted = invert;
}
inline void TouchFakeView::ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& preset, bool, bool)
{
    m_state.applied.push_back(preset);
    m_state.preset = preset;
}
inline void TouchFakeView::GetValueRange(std::int32_t& low, std::int32_t& high)
{
    low = m_state.minimum;
    high = m_state.maximum;
}
inline double TouchFakeView::GetZoom()
{
    return m_state.zoom;
}
inline void TouchFakeView::SetZoom(double factor)
{
    m_state.zoom = factor;
}
inline void TouchFakeView::GetPan(double& x, double& y)
{
    x = m_state.panX;
    y = m_state.panY;
}
inline void TouchFakeView::SetPan(double x, double y)
{
    m_state.panX = x;
    m_state.panY = y;
}

// The frame the pages find as the thread's frame; it is the main frame they send to as well.
class RecordingFrame final : public framestest::TestFrame {
public:
    struct Sent {
        UINT message;
        WPARAM groups;
        LPARAM view;
    };
    std::vector<Sent> sent;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 10 || message == WM_USER + 11) {
            sent.push_back({message, wParam, lParam});
            return 0;
        }
        return TestFrame::WindowProc(message, wParam, lParam);
    }
};

class TouchWindowLevelZoomTest : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_viewFakes = std::make_unique<viewfakes::FakeServices>();
        viewfakes::ArrangeOnePaneOfTwoViews(m_area, m_pane, first.view, second.view);
        viewfakes::Show(first.view, Series());
        viewfakes::Show(second.view, Series());
        for (TouchView* view : {&first, &second}) {
            view->view.selection = odm::SeriesSubset(view->view.series);
            view->preset = ImageData::WindowLevelPreset(400, 40, 1, 0, "", ImageData::WindowLevelPreset::kKindImage,
                                                        ImageData::WindowLevelPreset::kShapeLinear,
                                                        ImageData::WindowLevelPreset::kFormWidthCentre, nullptr);
        }
        frame = LoadFrameFrom<RecordingFrame>(128);
        ASSERT_NE(frame, nullptr);
        for (TouchView* view : {&first, &second})
            view->view.frame = frame;
        // The pages' templates come from the English pack.
        AfxSetResourceHandle(m_texts);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        m_viewFakes.reset();
    }

    viewfakes::SeriesPtr Series() const { return m_series; }

    // Press, repeat tick and release, as the button gets them.
    static void Press(CWnd& button)
    {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(4 | 4 << 16));
    }
    static void Tick(CWnd& button) { button.SendMessage(WM_TIMER, kButtonRepeatTimerId, 0); }
    static void Release(CWnd& button) { button.SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(4 | 4 << 16)); }
    static constexpr WPARAM kButtonRepeatTimerId = 1;

    static std::wstring TextOf(CWnd& page, int id)
    {
        wchar_t text[128] = {};
        ::GetWindowTextW(::GetDlgItem(page.GetSafeHwnd(), id), text, 128);
        return text;
    }

    viewfakes::SeriesPtr m_series = odm::SeriesBase_C::Create(nullptr);
    // The child's rectangle in the page's client coordinates.
    static CRect ChildRect(CWnd& page, int id)
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(page.GetSafeHwnd(), id), &rect);
        page.ScreenToClient(&rect);
        return rect;
    }
    static void SizeChild(CWnd& page, int id, int width, int height)
    {
        ::SetWindowPos(::GetDlgItem(page.GetSafeHwnd(), id), nullptr, 0, 0, width, height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Saves the frame with the page as a PNG beside the test program.
    void SaveScreenshot(const char* name)
    {
        ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->GetSafeHwnd(), qvtest::BesideThisProgram(name), error))
            << error;
    }

    TouchView first;
    TouchView second;
    RecordingFrame* frame = nullptr;

private:
    viewfakes::FakeWorkingArea m_area;
    viewfakes::FakePane m_pane;
    std::unique_ptr<viewfakes::FakeServices> m_viewFakes;
};

// One page made from its template on the frame, placed `Height` high and laid out; it goes
// before the frame does.
template <class Page, auto TemplateId, int Height>
class TouchPageOnFrameTest : public TouchWindowLevelZoomTest {
protected:
    void SetUp() override
    {
        TouchWindowLevelZoomTest::SetUp();
        ASSERT_TRUE(page.Create(TemplateId, frame));
        page.SetWindowPos(nullptr, 0, 40, 240, Height, SWP_NOZORDER | SWP_SHOWWINDOW);
        page.LayoutControls();
    }
    void TearDown() override
    {
        if (page.GetSafeHwnd() != nullptr)
            page.DestroyWindow();
        TouchWindowLevelZoomTest::TearDown();
    }

    // The button's values after the press and each of `ticks` repeat ticks, then the release.
    std::vector<double> Hold(int id, int ticks)
    {
        auto& button = page.GetButton(id);
        std::vector<double> values;
        Press(button);
        values.push_back(button.GetNumericValue());
        for (int tick = 0; tick < ticks; ++tick) {
            Tick(button);
            values.push_back(button.GetNumericValue());
        }
        Release(button);
        return values;
    }

    // A language pack's template that holds only the button `buttonId` of the page's controls
    // gives no page.
    void ExpectNoPageFromTemplateWithOnly(WORD buttonId)
    {
        qvtest::DialogTemplateBuilder builder(DS_CONTROL | WS_CHILD, 0, 0, 150, 200, L"", 8, L"MS Shell Dlg");
        builder.Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0080), L"", buttonId, 0, 4, 4, 40, 20});
        const std::vector<std::uint32_t> bytes = builder.Build();
        Page lacking;
        EXPECT_FALSE(lacking.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), frame));
        EXPECT_EQ(lacking.GetSafeHwnd(), nullptr);
    }

    Page page;
};

}
