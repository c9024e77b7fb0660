#pragma once
// The calibration ruler hosted as the monitor calibration dialog hosts it, in a skinned dialog on
// the headless screen: the ruler (identifier 18242) over the whole client area, stretched, given
// the dialog's origin and limits of a sixth of the client size after each resize; every EN_UPDATE
// it sends recorded with the pixel size read at that moment and written into the dot-pitch box
// (18245, a skinned edit), and what is typed there handed back to the ruler without notification.
// Input is injected as the host hands it over and pumped through the dialog manager.
#include "measurements/objects/CCalibrationRuler.h"
#include "platform/controls/EditMessages.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "ui/controls/CEditEx.h"

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace calibrationtest {

inline constexpr int kRulerId = 18242;
inline constexpr int kDotPitchId = 18245;
// The dialog's client area in pixels, and where the dot-pitch box sits in it.
inline constexpr int kClientWidth = 720;
inline constexpr int kClientHeight = 480;
inline constexpr RECT kDotPitchPlace{600, 440, 700, 464};

// A rectangle's sides, for comparisons that print what differs.
using Sides = std::array<LONG, 4>;
inline Sides SidesOf(const RECT& rect)
{
    return Sides{rect.left, rect.top, rect.right, rect.bottom};
}

// A ruler that counts the paints it is asked for.
class CountingRuler : public CCalibrationRuler {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        return CCalibrationRuler::WindowProc(message, wParam, lParam);
    }
    int paints = 0;
};

// One WM_COMMAND the dialog had from its ruler.
struct Notification {
    WORD id;
    WORD code;
    HWND from;
    double pixelSize; // GetPixelSize when it came
};

class CalibrationDialog : public CSkinnedDialog {
public:
    ~CalibrationDialog() override { DestroyWindow(); }

    BOOL OnInitDialog() override
    {
        const BOOL result = CSkinnedDialog::OnInitDialog();
        RECT client{};
        GetClientRect(&client);
        if (!ruler.Create(this, client, kRulerId)) {
            DestroyWindow();
            return FALSE;
        }
        // Under the dot-pitch box, so that the box stays in sight.
        ::SetWindowPos(ruler.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ruler.ShowWindow(SW_SHOW);
        FollowClientArea();
        return result;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CSkinnedDialog::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            FollowClientArea();
        return result;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const WORD id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if (id == kRulerId) {
            notifications.push_back({id, code, reinterpret_cast<HWND>(lParam), ruler.GetPixelSize()});
            if (code == EN_UPDATE)
                WriteDotPitch(ruler.GetPixelSize());
            if (onRulerCommand)
                onRulerCommand();
            return TRUE;
        }
        if (id == kDotPitchId && code == EN_CHANGE && !m_writingDotPitch) {
            std::wstring text;
            if (CWnd* box = GetDlgItem(kDotPitchId); box != nullptr)
                box->GetWindowText(text);
            ruler.SetPixelSize(std::wcstod(text.c_str(), nullptr), false);
            return TRUE;
        }
        return CSkinnedDialog::OnCommand(wParam, lParam);
    }

    // What the calibration dialog does on a resize.
    void FollowClientArea()
    {
        if (ruler.GetSafeHwnd() == nullptr)
            return;
        RECT client{};
        GetClientRect(&client);
        ruler.MoveWindow(client);
        ruler.SetOrigin(origin);
        ruler.SetOriginLimits(SIZE{client.right / 6, client.bottom / 6});
    }

    HWND DotPitch() const { return ::GetDlgItem(m_hWnd, kDotPitchId); }
    std::wstring DotPitchText() const
    {
        std::wstring text;
        if (CWnd* box = GetDlgItem(kDotPitchId); box != nullptr)
            box->GetWindowText(text);
        return text;
    }

    CountingRuler ruler;
    // The dialog's stored origin point.
    POINT origin{15, 15};
    std::vector<Notification> notifications;
    // Run after each of the ruler's notifications has been recorded and written.
    std::function<void()> onRulerCommand;

private:
    void WriteDotPitch(double pixelSize)
    {
        wchar_t text[32];
        std::swprintf(text, 32, L"%.4f", pixelSize);
        m_writingDotPitch = true;
        ::SetWindowTextW(::GetDlgItem(m_hWnd, kDotPitchId), text);
        m_writingDotPitch = false;
    }
    bool m_writingDotPitch = false;
};

class CalibrationDialogScene : public skinneddialogtest::SkinnedDialogTest {
protected:
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        m_dialog.reset();
        SkinnedDialogTest::TearDown();
    }

    // The dialog with its client area of kClientWidth x kClientHeight, shown and painted.
    CalibrationDialog& Open(POINT origin = POINT{15, 15})
    {
        m_dialog = std::make_unique<CalibrationDialog>();
        m_dialog->origin = origin;
        // Made larger than it is shown: the origin follows a shrinking dialog only (the dialog sets
        // it before the new limits, and the old ones hold it back).
        const auto builder =
            skinneddialogtest::Template(WS_POPUP | WS_VISIBLE, 600, 400)
                .Add({L"Edit", L"0.1650", static_cast<WORD>(kDotPitchId), WS_BORDER | ES_AUTOHSCROLL, 10, 10, 40, 12});
        EXPECT_TRUE(Make(*m_dialog, builder));
        ::MoveWindow(::GetDlgItem(m_dialog->GetSafeHwnd(), kDotPitchId), kDotPitchPlace.left, kDotPitchPlace.top,
                     kDotPitchPlace.right - kDotPitchPlace.left, kDotPitchPlace.bottom - kDotPitchPlace.top, TRUE);
        Resize(kClientWidth, kClientHeight);
        return *m_dialog;
    }
    // The dialog's client area made `width` x `height` (its popup frame has no border), painted.
    void Resize(int width, int height)
    {
        ::SetWindowPos(m_dialog->GetSafeHwnd(), nullptr, 20, 20, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        Repaint();
    }
    void Repaint() const { uitest::PaintWhole(m_dialog->GetSafeHwnd()); }
    CCalibrationRuler& Ruler() const { return m_dialog->ruler; }
    HWND RulerWindow() const { return m_dialog->ruler.GetSafeHwnd(); }
    // A point `dx`, `dy` from the ruler's origin.
    POINT FromOrigin(int dx, int dy) const
    {
        const CPoint origin = Ruler().GetOrigin();
        return POINT{origin.x + dx, origin.y + dy};
    }

    void Mouse(platform::InputKind kind, POINT client)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = client;
        ::ClientToScreen(RulerWindow(), &record.point);
        record.button =
            kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
        record.time = (m_time += 100);
        platform::DeliverInput(record);
        qvtest::PumpDialogInput();
    }
    void Press(POINT client) { Mouse(platform::InputKind::ButtonDown, client); }
    void MoveTo(POINT client) { Mouse(platform::InputKind::MouseMove, client); }
    void Release(POINT client) { Mouse(platform::InputKind::ButtonUp, client); }
    void Escape() { qvtest::PressKey(VK_ESCAPE, L"\x1b", m_time += 100); }
    // Puts the text into the dot-pitch box as the user's typing ends in it.
    void TypeDotPitch(const wchar_t* text) const { ::SetWindowTextW(m_dialog->DotPitch(), text); }

    // What the screen shows at a client point of the dialog's ruler, or of `window` in the dialog.
    COLORREF Pixel(POINT client) const { return Pixel(RulerWindow(), client); }
    COLORREF Pixel(HWND window, POINT client) const
    {
        return uitest::FramedClientPixel(m_dialog->GetSafeHwnd(), window, client);
    }
    // Writes what the screen shows of the dialog as the PNG `name` where QV_SCREENSHOT_DIR
    // points; nothing without it.
    void SaveWhenAsked(const char* name) const { qvtest::SaveWhenAsked(m_dialog->GetSafeHwnd(), name); }

    // A ruler whose client area is `client`, in a plain window of that size on top of the
    // dialog's own ruler: no skinned dialog is its parent, the host sets no origin or limits.
    struct LoneRuler {
        ~LoneRuler()
        {
            ruler.DestroyWindow();
            host.DestroyWindow();
        }
        CWnd host;
        CountingRuler ruler;
    };
    std::unique_ptr<LoneRuler> StandaloneRuler(SIZE client) const
    {
        auto lone = std::make_unique<LoneRuler>();
        const RECT place{0, 0, client.cx, client.cy};
        EXPECT_TRUE(lone->host.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, place, m_dialog.get(), 2));
        ::SetWindowPos(lone->host.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_TRUE(lone->ruler.Create(&lone->host, place, 3));
        lone->ruler.ShowWindow(SW_SHOW);
        return lone;
    }

    std::unique_ptr<CalibrationDialog> m_dialog;
    DWORD m_time = 1000;
};

// The size of `text` in `font`, or without one in the font a DC has before any is selected into
// it: the ruler's own font, since it is given none.
inline SIZE TextSizeIn(HFONT font, const wchar_t* text)
{
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    RECT rect{};
    ::DrawTextW(dc, text, -1, &rect, DT_CALCRECT | DT_NOPREFIX);
    if (previous != nullptr)
        ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

inline SIZE DefaultFontTextSize(const wchar_t* text)
{
    return TextSizeIn(nullptr, text);
}

// The class library's regular dialog font paints the ruler's labels.
inline SIZE RegularFontTextSize(const wchar_t* text)
{
    return TextSizeIn(static_cast<HFONT>(GetGlobalData().fontRegular), text);
}
}
