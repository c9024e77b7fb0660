#pragma once
// An in-place text entry: a floating drop-down combo box that a window opens over a spot of
// itself, where the user types a short text or picks a predefined one. The end of the entry
// goes to the owner as one posted kEndOfEntryMessage: kAccepted (Enter, or the focus moving
// elsewhere) or kCancelled (Escape, or a close request). The owner then reads the text and
// destroys the window.
#include "ui/controls/CSkinnedComboBox.h"
#include "ui/controls/CSubclassWnd.h"

#include <string>
#include <vector>

class CHelpComboBox : public CSkinnedComboBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kEndOfEntryMessage = WM_USER + 2;
    static constexpr WPARAM kAccepted = 13;
    static constexpr WPARAM kCancelled = 27;
    // The notification the edit part sends its combo box when it loses the focus.
    static constexpr UINT kEditFocusLost = 0x200;
    static constexpr int kMinVisibleItems = 7;

    // The edit part: tells the combo box when it loses the focus to another window, and asks
    // for every key.
    class CSubclassEditCtrl : public CSubclassWnd {
    public:
        static const CRuntimeClass kRuntimeClass;
        const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

        CSubclassEditCtrl() = default;
        ~CSubclassEditCtrl() override;

        static CSubclassEditCtrl* Subclass(HWND window);
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    CHelpComboBox();
    ~CHelpComboBox() override;

    // A pop-up drop-down combo box owned by `owner`, which gets the end-of-entry message.
    virtual BOOL Create(const RECT& rect, CWnd* owner, UINT id);

    // Replaces the predefined texts, fills the list and sizes the combo box to them.
    void SetItems(const std::vector<std::wstring>& items);
    // The text shown when the window is shown and restored when the entry is cancelled.
    void SetText(const std::wstring& text);

    const std::vector<std::wstring>& GetItems() const { return m_items; }
    CSubclassEditCtrl* GetEditSubclass() const { return m_editSubclass; }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTW* create);
    void OnShowWindow(BOOL show, UINT status);

private:
    void PostEndOfEntry(WPARAM result);
    void WriteInitialText();

    CSubclassEditCtrl* m_editSubclass = nullptr; // deletes itself with the edit window
    std::vector<std::wstring> m_items;
    CWnd* m_owner = nullptr; // not owned
    std::wstring m_initialText;
};
