#pragma once
// A menu item that shows a picture of the program's picture pool in place of its text. Its text
// starts with the marker, "#", the picture's identifier, "#" and a second number nobody reads
// ("# IMAGE POPUP ##120#0"); any other text makes a plain menu item.
#include "ui/menus/CQuenryCustomMenuButton.h"

#include <string_view>

class CImagePopupMenuButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr std::wstring_view kMarker = L"# IMAGE POPUP #";
    // The picture size image items are laid out for; nothing in the program sets another, so
    // items are 18 x 6.
    static constexpr int kPictureWidth = 0;
    static constexpr int kPictureHeight = 0;

    CImagePopupMenuButton() = default;
    ~CImagePopupMenuButton() override;

    // Copies the item and reads the picture identifier from its text; the text stays as it is.
    void CopyFrom(const CMFCToolBarButton& source) override;
    // The highlight when highlighted, then the picture over the item; no text. A plain item
    // draws as one.
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    // With `delay` the sub-menu opens as if the menu show delay were 1 ms: at once on hover.
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    // A popup bar holding the item draws no image side bar.
    void OnChangeParentWnd(CWnd* parent) override;
    // The whole string resource of the item's command (the bar's own rule keeps only its part
    // after a line feed).
    BOOL OnGetCustomToolTipText(std::wstring& toolTip) override;
    // Enter runs the item's own action and answers its result; no other key is handled.
    BOOL OnItemKey(UINT key) override;

    // -1: a plain item.
    int GetPictureId() const { return m_pictureId; }

    // The picture identifier a text names: -1 unless it starts with the marker, "#" and decimal
    // digits.
    static int ScanPictureId(std::wstring_view text);

private:
    int m_pictureId = -1;
};
