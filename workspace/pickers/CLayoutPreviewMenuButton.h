#pragma once
// A popup-menu entry that shows a layout's name above its preview and applies the layout when
// chosen. Menus make it from an item text written by FormatLayoutPreviewEntryText: the name, the
// marker, the number of the layout's copy in the thread's menu-payload table, and " 0" for an
// entry that only shows the layout (choosing it delivers the item's own command instead).
#include "ui/menus/CQuenryCustomMenuButton.h"
#include "workspace/pickers/CLayoutPreview.h"

class CLayoutPreviewMenuButton : public CQuenryCustomMenuButton, public CLayoutPreview {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CLayoutPreviewMenuButton();
    ~CLayoutPreviewMenuButton() override;

    // Copies the replaced item, then reads its text: the name before the last marker becomes
    // the entry's text, and the layout of the number after it (none for an unknown or malformed
    // number) is copied into the preview.
    void CopyFrom(const CMFCToolBarButton& source) override;
    // A sub-menu item is sized as a plain one; an entry without a layout is 0 × 0; otherwise
    // (int)(2 × (32 × n + M) × S) wide for n shown screens and GetPreviewEntryHeight high.
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    // The name line above the preview, in the thread's entry font.
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    // With `delay`, a sub-menu opens after 1 ms while the click is handled.
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    // A popup-menu bar that takes the entry draws no image gutter.
    void OnChangeParentWnd(CWnd* parent) override;

    // Applies a copy of the layout: a built-in one with content from the selected view, any
    // other with empty content, which then moves to the end of the recent list. A show-only
    // entry does nothing here. Always TRUE.
    BOOL OnBeforeSendCommand() override;
    // Enter chooses the entry; other keys, and Enter on a show-only entry, are left to the bar.
    BOOL OnItemKey(UINT key) override;

    bool IsChoosable() const { return m_choosable; }

protected:
    // Closes the chain of popups that holds the entry.
    void CloseMenus();

private:
    bool m_choosable = true;
};
