#pragma once
// The Thumbnails page of the tools panel: a child window of the panel dialog that hosts the main
// frame's thumbnail palette window while shown, and gives it back.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

class CToolsThmbWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CToolsThmbWnd();
    ~CToolsThmbWnd() override;

    // The page's window, with the window text "THMB" until the panel names it.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // Makes `palette` a child filling the page; the page keeps it until it is released.
    void HostPalette(CWnd* palette);
    // Gives the palette window back to `newParent` (null: the window it came from) and forgets
    // it; null when none is hosted.
    CWnd* ReleasePalette(CWnd* newParent);
    CWnd* GetPalette() const { return m_palette; }

protected:
    void OnSize(UINT type, int width, int height);
    void OnDestroy();

    CWnd* m_palette = nullptr;     // the main frame's; the page only hosts its window
    HWND m_paletteOwner = nullptr; // the parent the palette had before the page took it
};
