#pragma once
// The popup of a choice: a list of entries turned into a class-library popup menu whose entries
// are drawn by CChoicePopupMenuButton. A plain object that lives for one Show on its caller's
// stack. Each entry's text carries the number under which the menu is registered in the thread's
// menu-payload table, never its address: the entry button finds its menu by that number.
#include "platform/base/Types.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"

#include <string>
#include <string_view>
#include <vector>

class CMenu;
class CWnd;

// One entry of a choice popup.
struct ChoiceMenuItem {
    std::wstring text;
    BYTE hasColor = 0; // the entry shows `color` (coloured choices)
    COLORREF color = 0;
    int picture = -1; // a picture-pool number; -1 none
    DWORD_PTR data = 0;
};

class CChoicePopupMenu : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The marker every plain choice menu's entries carry.
    static constexpr std::wstring_view kChoiceMenuName = L"# CHOICE POPUP MENU BUTTON #";
    // The command of entry i is kFirstCommand + i.
    static constexpr UINT kFirstCommand = 38801;

    // Registers `name` as the marker of CChoicePopupMenuButton.
    explicit CChoicePopupMenu(std::wstring_view name = kChoiceMenuName);
    ~CChoicePopupMenu() override;
    CChoicePopupMenu(const CChoicePopupMenu&) = delete;
    CChoicePopupMenu& operator=(const CChoicePopupMenu&) = delete;

    // Shows the menu at (x, y) (screen) for `owner` and waits until it closes. Entries are at
    // least `minWidth` wide; `exclude` (screen) is kept uncovered where the menu must move.
    // Returns the chosen index: the preset one when the user closes the menu without a choice,
    // when there are no entries, or when another popup chain of the thread is open (nothing is
    // shown then).
    virtual int Show(int x, int y, CWnd* owner, int minWidth, bool rightAlign, const CRect& exclude);
    // Presets the chosen index; an index outside the entries stores -1. Returns what was stored.
    virtual int SetCurSel(int index);

    int AddItem(const std::wstring& text, DWORD_PTR data, int picture);
    int AddColoredItem(const std::wstring& text, COLORREF color, bool hasColor, DWORD_PTR data);
    // The entry's has-colour flag, its colour into `color`; false outside the entries.
    bool GetItemColor(int index, COLORREF& color) const;
    bool SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetItemPicture(int index) const;
    std::wstring GetItemText(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_chosen; }
    // The entry at `index`; null outside the entries.
    const ChoiceMenuItem* GetItem(int index) const;

    // Fills `menu` (made here as a popup menu) with one entry per item, command kFirstCommand + i,
    // the chosen one checked, text "<name><n>:<i>" where n is this menu's number in the thread's
    // menu-payload table. False when no menu could be made.
    bool BuildMenu(CMenu& menu);
    // The width of the picture column for entries `height` pixels high; 0 when no entry has a
    // picture.
    int GetPictureWidth(int height);

    // Null fonts leave the popup bar's font, and the bold interface font for the checked entry.
    void SetFont(HFONT font) { m_font = font; }
    void SetCheckedFont(HFONT font) { m_checkedFont = font; }
    HFONT GetFont() const { return m_font; }
    HFONT GetCheckedFont() const { return m_checkedFont; }
    int GetMinWidth() const { return m_minWidth; }
    const std::wstring& GetName() const { return m_name; }

protected:
    // For derived menus whose entries are drawn by their own button class.
    CChoicePopupMenu(std::wstring_view name, const CRuntimeClass* buttonClass);

    std::vector<ChoiceMenuItem> m_items;
    int m_chosen = -1;
    int m_minWidth = -1;
    std::wstring m_name;
    double m_pictureAspect = -1.0; // negative: not computed since the entries last changed
    HFONT m_font = nullptr;        // not owned
    HFONT m_checkedFont = nullptr; // not owned
};
