#pragma once
// The scene of the tomosynthesis button tests: copies of pydicom's CT_small written at test time
// as one series of a modality the test chooses (an "MG" series of CT images is a tomosynthesis
// stack), shown in the image view of a pane through the pane's own image segment, with the
// buttons as the only corner text, in the left-bottom cell; the anti-aliased drawing layer
// started; the cine clock standing still; and the view's frame answered by a plain window that
// records the commands it gets. Clicks on a view that is not selected reach it, and the corner
// texts are white.
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/DynamicTextFonts.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindNames.h"
#include "tests/WindowClassOnce.h"
#include "tests/views/cine/CineClockScope.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/ViewPointer.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CTomosynthCineDrawer.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <vector>

namespace tomosynthtest {

using bridgetest::ImagePtr;
using drawertest::Click;
using drawertest::DoubleClick;
using drawertest::JsonOf;
using drawertest::PaintNow;
using drawertest::Press;
using drawertest::PutCursor;
using drawertest::Release;

// A plain top-level window given to a frame object as its window while the scope lives: the
// commands sent to the frame land here, each recorded as (command, notification code, lParam).
class RecordingFrameWindow {
public:
    struct Command {
        int id;
        int code;
        LPARAM lParam;
    };

    explicit RecordingFrameWindow(CWnd& frame) : m_frame(frame)
    {
        Commands().clear();
        LPCWSTR name = qvtest::WindowClassOnce(L"TomosynthRecordingFrame", &Procedure);
        EXPECT_NE(name, nullptr);
        m_window = ::CreateWindowExW(0, name, L"Frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(m_window, nullptr);
        if (m_window != nullptr) {
            EXPECT_TRUE(m_frame.Attach(m_window));
        }
    }
    ~RecordingFrameWindow()
    {
        if (m_window == nullptr)
            return;
        m_frame.Detach();
        ::DestroyWindow(m_window);
    }
    RecordingFrameWindow(const RecordingFrameWindow&) = delete;
    RecordingFrameWindow& operator=(const RecordingFrameWindow&) = delete;

    static std::vector<Command>& Commands()
    {
        static std::vector<Command> commands;
        return commands;
    }
    // The identifiers of the commands got so far.
    static std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const Command& command : Commands())
            ids.push_back(command.id);
        return ids;
    }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND) {
            Commands().push_back(
                {static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF), lParam});
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    CWnd& m_frame;
    HWND m_window = nullptr;
};

// The font of the corner texts stored for a scope; the previous one afterwards.
class TextFontScope {
public:
    explicit TextFontScope(LONG height)
    {
        Settings::GetDynamicTextFont(&m_previous);
        LOGFONTW font = m_previous;
        font.lfHeight = height;
        EXPECT_TRUE(Settings::SetDynamicTextFont(font));
    }
    ~TextFontScope() { Settings::SetDynamicTextFont(m_previous); }
    TextFontScope(const TextFontScope&) = delete;
    TextFontScope& operator=(const TextFontScope&) = delete;

private:
    LOGFONTW m_previous{};
};

class TomosynthScene : public crossreferencetest::CrossReferenceScene {
protected:
    // The buttons' commands, in the order of the buttons.
    static constexpr int kFirst = 11123;
    static constexpr int kPrevious = 11121;
    static constexpr int kPlay = 11118;
    static constexpr int kPause = 11125;
    static constexpr int kNext = 11122;
    static constexpr int kLast = 11124;

    TomosynthScene() : TomosynthScene(false) {}
    // With the stack slider in the left-middle cell above the buttons when `withSlider`.
    explicit TomosynthScene(bool withSlider) : templates(Settings::kImageViewKind, CellsWith(withSlider)) {}
    ~TomosynthScene() override
    {
        // The views and their drawers go while the drawing layer still runs.
        host.reset();
    }

    const drawertest::FirstClickScope firstClick{false};

    // `count` copies of CT_small of modality `modality` as one new series of the scene's study,
    // 1 mm apart; its images in order, or empty when a step failed.
    std::vector<ImagePtr> WriteStack(int count, const char* modality)
    {
        const auto place = [](int k) -> crossreferencetest::SlicePlacement {
            return {{-158.135803, -179.035797, -75.0 + k}, {1, 0, 0}, {0, 1, 0}};
        };
        return WriteSeries(count, ++m_seriesNumber, place, true, modality);
    }

    // A stack written and shown in a new pane at x = `left`, its first image current; false with
    // a failure when a step failed.
    [[nodiscard]] bool ShowStack(crossreferencetest::ShownSeries& shown, int count, const char* modality, int left = 0)
    {
        const std::vector<ImagePtr> images = WriteStack(count, modality);
        EXPECT_EQ(images.size(), static_cast<std::size_t>(count));
        return images.size() == static_cast<std::size_t>(count) && ShowInPane(shown, images, left);
    }

    // The buttons among the view's corner texts; null when there are none.
    static views::CTomosynthCineDrawer* ButtonsOf(CBaseView& view)
    {
        return drawertest::ChildOf<views::CTomosynthCineDrawer>(view);
    }

    // The bounds of button `index` as last painted (view client pixels).
    static Gdiplus::RectF BoundsOf(views::CTomosynthCineDrawer& buttons, int index)
    {
        Gdiplus::RectF bounds;
        EXPECT_EQ(buttons.GetButton(index).outline.GetBounds(&bounds), Gdiplus::Ok);
        return bounds;
    }
    // A view client point at the fraction (fx, fy) of button `index`'s square.
    static POINT PointIn(views::CTomosynthCineDrawer& buttons, int index, double fx = 0.5, double fy = 0.5)
    {
        const Gdiplus::RectF bounds = BoundsOf(buttons, index);
        return POINT{static_cast<LONG>(bounds.X + fx * bounds.Width + 0.5),
                     static_cast<LONG>(bounds.Y + fy * bounds.Height + 0.5)};
    }

    // Made first, so that the drawers' paths are made with the layer running.
    const emf_utils::CUseGDIPlus drawingLayer;
    const cinetest::CineClockScope cineClock;
    const drawertest::TemplatesScope templates;
    drawertest::TextSettingsScope textSettings;

private:
    static drawertest::TemplatesScope::Cells CellsWith(bool slider)
    {
        drawertest::TemplatesScope::Cells cells{};
        cells[0][2] = L"15";
        if (slider)
            cells[0][1] = L"16";
        return cells;
    }

    int m_seriesNumber = 400;
};

}
