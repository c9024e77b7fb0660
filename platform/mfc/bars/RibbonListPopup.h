#pragma once
// The popup list a ribbon element drops down (a combo box's items, a button's sub-items) and
// the menus a ribbon bar shows itself (the status bar's customisation menu, an edit box's
// cut/copy/paste menu). It is a class-library popup menu, so keys, pointer, placement and
// closing behave as in every other popup; its rows are given as texts, each optionally with an
// element, a check mark or greyed. A row's element in the default menu look lends the menu item
// its image; one that keeps its own look draws the row itself, as in menu mode (the list then
// draws no image side bar, which such rows do not line up with). Choosing a row closes the popup and then hands the
// row's index to whoever opened it, who also hears of every closing (to drop its
// dropped-down state).
#include "platform/mfc/bars/CMFCPopupMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDC;
class CMFCRibbonButton;
class RibbonListBar;

struct RibbonListRow {
    std::wstring text;                    // '&' marks the mnemonic; "&&" shows one '&'
    UINT command = 0;                     // its prompt shows while highlighted (0: the idle prompt)
    CMFCRibbonButton* element = nullptr;  // the element the row shows (not owned)
    bool checked = false;
    bool disabled = false;

    // `text` as a row shows it as it stands: each '&' doubled, so that none is a mnemonic.
    static std::wstring ShownAsItStands(const std::wstring& text);
};

class RibbonListPopup : public CMFCPopupMenu {
public:
    using Choose = std::function<void(int row)>;
    using Closed = std::function<void()>;

    // Shows `rows` for `parent`'s bar. With a non-empty `anchor` (screen) the list drops down
    // below it, at least as wide as it, or opens above it when there is no room below; with an
    // empty one it opens at its top-left corner as a context menu does. Row `highlighted` (-1:
    // none) starts highlighted. `closed` hears of the closing, whatever its cause; `choose` then
    // hears of the chosen row. Null when nothing was shown (no rows, no parent window); neither
    // is called then.
    static RibbonListPopup* Show(CWnd* parent, const CRect& anchor, std::vector<RibbonListRow> rows, int highlighted,
                                 Choose choose, Closed closed);

    RibbonListPopup();
    ~RibbonListPopup() override;

    // Whoever opened the list is going: it hears nothing more, and the list closes.
    void Abandon();
    // The list's row `row` was chosen: the list closes, then `choose` hears of it.
    void ChooseRow(int row);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The row highlighted now; -1 when none is.
    int GetHighlightedRow();
    // The rows' prompts show in the frame the list belongs to: the bar the list drops from, its
    // message window, shows none.
    CWnd* GetPromptWnd() const override;

    CMFCPopupMenuBar* GetMenuBar() override;
    BOOL InitMenuBar() override;

    // Draws `element`'s image into `rect` of `dc` (a row's image column).
    static void DrawElementImage(CMFCRibbonButton& element, CDC* dc, const CRect& rect);

protected:
    void PostNcDestroy() override;

private:
    std::vector<RibbonListRow> m_rows;
    int m_minWidth = 0;
    Choose m_choose;
    Closed m_closed;
    std::unique_ptr<RibbonListBar> m_bar;
};
