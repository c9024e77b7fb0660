#pragma once
// The flat manager with its caption painting opened up for tests, on colours the tests know, and
// a plain window whose icons and class icons a test chooses.
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "ui/themes/CVisualManagerFlat.h"

#include <gtest/gtest.h>

#include <string>

namespace flatmanagertest {

inline constexpr COLORREF kUntouched = RGB(255, 0, 255);
// The caption colour of the button tests, and that of the caption and text tests.
inline constexpr COLORREF kButtonCaption = RGB(60, 90, 120);
inline constexpr COLORREF kCaption = RGB(255, 255, 255);
inline constexpr COLORREF kActiveTitle = RGB(0, 0, 0);
inline constexpr COLORREF kInactiveTitle = RGB(100, 100, 100);
inline constexpr COLORREF kActiveDocument = RGB(0, 0, 255);
inline constexpr COLORREF kInactiveDocument = RGB(0, 128, 0);

// One caption button drawn in one state, and the face and glyph colours it should show.
struct CaptionButtonCase {
    const char* name;
    UINT command;
    CVisualManagerFlat::CaptionButtonState state;
    BOOL active;
    COLORREF face;
    COLORREF glyph;
};

class FlatCaptionManager : public CVisualManagerFlat {
public:
    FlatCaptionManager()
    {
        SetCaptionColor(kCaption);
        m_clrAppCaptionActiveTitleText = kActiveTitle;
        m_clrAppCaptionInactiveTitleText = kInactiveTitle;
        m_clrAppCaptionActiveText = kActiveDocument;
        m_clrAppCaptionInactiveText = kInactiveDocument;
    }

    using CVisualManagerFlat::DrawCaptionButton;
    using CVisualManagerFlat::DrawCaptionText;
    using CVisualManagerFlat::DrawCaptionTitle;
    using CVisualManagerFlat::DrawFlatCaption;
    using CVisualManagerFlat::GetCaptionButtonBackColor;
    using CVisualManagerFlat::GetCaptionButtonGlyphColor;
    using CVisualManagerFlat::GetCaptionButtonRenderer;
    using CVisualManagerFlat::GetCaptionIcon;
    using CVisualManagerFlat::GetCaptionIconRect;
    using CVisualManagerFlat::GetWindowIconHandle;
    CFont* CaptionFont() { return CVisualManagerFlat::GetCaptionFont(); }
};

// A hidden popup window of a class of its own, with the class icons given; it goes with the
// object, and the thread's caption-icon override is cleared on both ends.
class IconWindow {
public:
    explicit IconWindow(HICON classBig = nullptr, HICON classSmall = nullptr)
    {
        *CVisualManagerFlat::GetCaptionIconOverride() = nullptr;
        static int serial = 0;
        m_className = L"FlatCaptionIconWindow" + std::to_wstring(++serial);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = m_className.c_str();
        windowClass.hIcon = classBig;
        windowClass.hIconSm = classSmall;
        EXPECT_NE(RegisterClassExW(&windowClass), 0);
        handle =
            CreateWindowExW(0, m_className.c_str(), L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(handle, nullptr);
        window = CWnd::FromHandle(handle);
    }
    ~IconWindow()
    {
        *CVisualManagerFlat::GetCaptionIconOverride() = nullptr;
        DestroyWindow(handle);
        UnregisterClassW(m_className.c_str(), nullptr);
    }
    IconWindow(const IconWindow&) = delete;
    IconWindow& operator=(const IconWindow&) = delete;

    void SetIcon(WPARAM size, HICON icon) const
    {
        SendMessageW(handle, WM_SETICON, size, reinterpret_cast<LPARAM>(icon));
    }

    HWND handle = nullptr;
    CWnd* window = nullptr;

private:
    std::wstring m_className;
};

} // namespace flatmanagertest
