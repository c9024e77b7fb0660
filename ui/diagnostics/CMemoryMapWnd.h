#pragma once
// A diagnostic window drawing the lower 4 GiB of the process's address space, 512 x 512 pixels
// of 16 KiB each, with the frame data of the image pools over it, a caption naming the largest
// free runs and a tooltip that follows the mouse with the block under it.
#include "platform/base/BitmapInfo.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CWnd.h"

#include <cstdint>
#include <string>

class CMemoryMapWnd : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()

    CMemoryMapWnd() = default;
    ~CMemoryMapWnd() override;

    // Creates the window owned by `parent`, draws the picture and shows it with a client area of
    // exactly 512 x 512 at its stored place. False when the window or its picture cannot be made.
    [[nodiscard]] bool Create(CWnd* parent);

    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Draws the picture anew from the address space and the pools and names the largest free
    // runs in the caption.
    void Refresh();

    const std::uint8_t* Pixels() const { return m_pixels; }
    HWND ToolTipWindow() const { return m_toolTip; }
    const std::wstring& ToolTipText() const { return m_toolTipText; }
    bool IsToolTipShown() const { return m_toolTipShown; }

private:
    // The bitmap file header, kept as the plain fields of its 14 bytes.
    struct FileHeader {
        WORD type = 0;
        DWORD size = 0;
        WORD reserved1 = 0;
        WORD reserved2 = 0;
        DWORD pixelOffset = 0;
    };

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnPaint();
    void OnShowWindow(BOOL show, UINT status);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDown(UINT flags, POINT point);

    [[nodiscard]] bool CreatePicture();
    // Refreshes, then shows the tip for where the cursor is now.
    void RefreshAtCursor();
    void UpdateToolTip(POINT client);
    void HideToolTip();
    [[nodiscard]] bool EnsureToolTip();

    int m_nonClientWidth = 0;
    int m_nonClientHeight = 0;
    FileHeader m_fileHeader;
    BITMAPINFO256 m_info{};
    std::uint8_t* m_pixels = nullptr; // the DIB section's bits, 512 x 512 palette indices
    HBITMAP m_section = nullptr;      // deleted with the object
    HWND m_toolTip = nullptr;
    TOOLINFOW m_tool{};
    std::wstring m_toolTipText;
    bool m_toolTipShown = false;
    POINT m_lastPoint{-1, -1};
};
