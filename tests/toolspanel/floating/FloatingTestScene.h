#pragma once
// The scene of the floating-frame tests: a headless 800 x 600 screen, a plain top-level window
// that stands for the panel's page area, and a test sub-dialog made from a template built here,
// which the tests float in a frame of its own the way undocking leaves it, and whose drag state
// they read.
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace floatingtest {

// A sub-dialog of the test: 120 x 60 dialog units with one push button, counting its refreshes.
class TestSubDialog : public CToolsRollUpSubDialog {
public:
    explicit TestSubDialog(int identifier = 0x10002, std::string name = "Zoom")
        : CToolsRollUpSubDialog(0, identifier, nullptr), m_name(std::move(name))
    {
    }

    std::string GetName() override { return m_name; }
    void UpdateFromView() override { ++updates; }

    // Made as a visible child of `parent` at its top-left corner.
    bool Open(CWnd& parent)
    {
        const std::vector<std::uint32_t> bytes =
            qvtest::DialogTemplateBuilder(WS_CHILD | WS_VISIBLE, 0, 0, 120, 60, L"Zoom tools", 8, L"MS Shell Dlg")
                .Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0080), L"Fit", 1001, WS_TABSTOP, 10, 10, 40, 14})
                .Build();
        return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), &parent) != FALSE;
    }

    // What undocking leaves: the sub-dialog the only child of a shown frame whose top-left corner
    // is `corner`.
    CToolsRollUpSubDialogFrame* FloatByHand(CPoint corner)
    {
        CRect place;
        GetWindowRect(&place);
        std::wstring caption;
        GetWindowText(caption);
        m_floatingFrame = std::make_unique<CToolsRollUpSubDialogFrame>(this);
        if (!m_floatingFrame->CreateEx(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE,
                                       AfxRegisterWndClass(CS_DBLCLKS | CS_SAVEBITS), caption.c_str(),
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU, place, nullptr, 0))
            return nullptr;
        SetParent(m_floatingFrame.get());
        m_floatingFrame->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_floatingFrame->ShowWindow(SW_SHOW);
        return m_floatingFrame.get();
    }

    const CRect& FloatRect() const { return m_floatRect; }
    const CRect& DockRect() const { return m_dockRect; }
    bool OverPage() const { return m_overPage; }
    bool CtrlHeld() const { return m_ctrlHeld; }
    CWnd* FeedbackWindow() const { return m_feedbackWindow.get(); }
    const CRect& FeedbackRect() const { return m_feedbackRect; }
    CSize FeedbackBorder() const { return m_feedbackBorder; }

    int updates = 0;

private:
    std::string m_name;
};

// One 32-bit picture read pixel by pixel (0x00RRGGBB words, top-down).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

// The layered window's own picture; empty when it has none.
inline Picture LayeredPictureOf(HWND window)
{
    Picture picture;
    const platform::LayeredWindowState state = platform::GetLayeredWindowState(window);
    BITMAP bitmap{};
    if (state.picture == nullptr || ::GetObjectW(state.picture, sizeof(bitmap), &bitmap) == 0 ||
        bitmap.bmBits == nullptr || bitmap.bmBitsPixel != 32)
        return picture;
    picture.width = bitmap.bmWidth;
    picture.height = std::abs(bitmap.bmHeight);
    const auto* bits = static_cast<const std::uint32_t*>(bitmap.bmBits);
    picture.pixels.assign(bits, bits + static_cast<std::size_t>(picture.width) * picture.height);
    return picture;
}

// A screen point as mouse messages carry it.
inline LPARAM PointParameter(POINT point)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(point.y & 0xFFFF) << 16) | (point.x & 0xFFFF));
}

inline void Mouse(platform::InputKind kind, POINT screen, platform::MouseButton button = platform::MouseButton::None)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = screen;
    record.button = button;
    record.time = 100;
    platform::DeliverInput(record);
}

inline void Key(platform::InputKind kind, UINT key)
{
    platform::InputRecord record;
    record.kind = kind;
    record.virtualKey = key;
    record.time = 100;
    platform::DeliverInput(record);
}

// The first level of the screen: a plain window filling it in one colour, which stands for the
// panel's page area wherever a test needs one.
class FloatingScene : public ::testing::Test {
protected:
    static constexpr COLORREF kDesk = RGB(20, 120, 40);

    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        m_brush = platform::GdiHandle<HBRUSH>(::CreateSolidBrush(kDesk));
        ASSERT_TRUE(m_desk.CreateEx(0, AfxRegisterWndClass(0, nullptr, m_brush.Get()), L"desk",
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr, nullptr));
        ASSERT_TRUE(m_dialog.Open(m_desk));
        qvtest::DrainQueue();
    }

    void TearDown() override
    {
        CToolsRollUpSubDialogFrame::Destroy(m_dialog.TakeFloatingFrame());
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        if (m_desk.GetSafeHwnd() != nullptr)
            m_desk.DestroyWindow();
        DrainWithQuit();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // Handles what is queued, a quit message that a drag posted again included.
    static void DrainWithQuit()
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // Queues `input` whole, then runs `drag`: input is aimed when it is queued, so a drag loop
    // that runs later finds every record waiting. A quit queued behind the input ends a drag that
    // the input left running, so that a wrong case fails instead of hanging.
    template <class Input, class Drag>
    static void RunDrag(Input input, Drag drag)
    {
        input();
        ::PostQuitMessage(0);
        drag();
        DrainWithQuit();
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    platform::GdiHandle<HBRUSH> m_brush;
    CWnd m_desk;
    TestSubDialog m_dialog;
};

}
