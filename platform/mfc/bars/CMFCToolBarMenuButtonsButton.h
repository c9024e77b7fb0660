#pragma once
// One of the small window buttons (minimise, close) that a menu bar shows at its end while the
// window it serves is maximised inside its frame. The button carries the window command it
// stands for; the menu bar sends it as WM_SYSCOMMAND. Its size is the one the menu bar sets
// for its system buttons.
#include "platform/mfc/bars/CMFCToolBarButton.h"

class CMFCToolBarMenuButtonsButton : public CMFCToolBarButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCToolBarMenuButtonsButton() = default;
    // A button for the window command `systemCommand` (SC_MINIMIZE, SC_RESTORE or SC_CLOSE).
    explicit CMFCToolBarMenuButtonsButton(UINT systemCommand);

    void CopyFrom(const CMFCToolBarButton& source) override;
    // The system-button size of the bar (its default when the bar sets none).
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    // The visual manager's interior for the state, then the command's glyph in the middle.
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;

    // The size every system button of a menu bar takes; set by the bar for its layout.
    static void SetSystemButtonSize(CSize size) { s_sizeSystemButton = size; }
    static CSize GetSystemButtonSize() { return s_sizeSystemButton; }
    // The size at scale 1 when no bar set one.
    static constexpr int kDefaultWidth = 16;
    static constexpr int kDefaultHeight = 14;

    UINT m_uiSystemCommand = 0;

private:
    static inline CSize s_sizeSystemButton{0, 0};
};
