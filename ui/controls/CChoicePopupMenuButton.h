#pragma once
// An entry of a choice popup: the popup menu bar makes one for every menu text that carries the
// choice menu's marker. It finds its menu through the number after the marker, draws the item's
// picture and text in the choice look and tells the menu when it is chosen.
#include "ui/menus/CQuenryCustomMenuButton.h"

#include <string>
#include <string_view>

class CChoicePopupMenu;

class CChoicePopupMenuButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CChoicePopupMenuButton();
    ~CChoicePopupMenuButton() override;

    // Copies the entry, then reads the number right after the marker and looks the menu up for
    // the choice-menu kind; the text becomes the item's text and the item's colour, if it has
    // one, the entry's. An unknown, malformed or too large number, or a menu that is not of the
    // entry's own kind, leaves the entry without menu and with an empty text.
    void CopyFrom(const CMFCToolBarButton& source) override;
    // The menu's chosen index becomes this entry's.
    BOOL OnBeforeSendCommand() override;
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    void OnChangeParentWnd(CWnd* parent) override;
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;

    // --- Slots of its own, in this order ----------------------------------------------------------

    // The size of the entry's text in `dc` (a single blank measured for an empty text).
    virtual CSize GetTextExtent(CDC& dc);

    CChoicePopupMenu* GetMenu() const { return m_menu; }
    int GetItemIndex() const { return m_itemIndex; }
    const std::wstring& GetName() const { return m_name; }
    bool HasColor() const { return m_hasColor; }
    COLORREF GetColor() const { return m_color; }

protected:
    // For derived entries registered under their own marker.
    explicit CChoicePopupMenuButton(std::wstring_view name);

    // Whether the entry can draw the items of `menu`; entries that draw a kind of menu of their
    // own refuse every other.
    virtual bool IsOwnKindOfMenu(const CChoicePopupMenu& menu) const;
    // The font the entry's text is drawn in: the checked entry's (else the bold interface
    // font) when checked, otherwise the menu's.
    HFONT DrawingFont() const;

    CChoicePopupMenu* m_menu = nullptr; // not owned; outlives the popup that holds the entry
    int m_itemIndex = -1;
    std::wstring m_name;
    bool m_hasColor = false;
    COLORREF m_color = 0;

private:
    // The menu and item the entry stands for, from an entry copied or from the marker text.
    void FindMenu(const CMFCToolBarButton& source);
    // The text's extent in the font every entry is measured in.
    CSize MeasuredTextExtent(CDC& dc);
};
