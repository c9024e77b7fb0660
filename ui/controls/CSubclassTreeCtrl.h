#pragma once
// The flat border of any tree window with a client edge: a frame line and rings of the window
// colour painted into its non-client area. Dialogs attach it to their trees; the skinned tree
// attaches it to itself.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "ui/controls/CSubclassWnd.h"

class CSubclassTreeCtrl : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The frame line in every look.
    static constexpr COLORREF kFrameColor = 0x908782; // RGB(130, 135, 144)

    CSubclassTreeCtrl() = default;
    ~CSubclassTreeCtrl() override;

    // The tree subclass of `window`, made (auto-deleting) when the window has none yet; null when
    // none can be made.
    [[nodiscard]] static CSubclassTreeCtrl* Subclass(HWND window);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT PaintBorder(HRGN update);

    // The window inside the border, limited to the last update region (screen coordinates).
    platform::GdiHandle<HRGN> m_borderRegion;
};
