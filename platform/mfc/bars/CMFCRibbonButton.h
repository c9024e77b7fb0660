#pragma once
// A ribbon button: an optional small image (by index in its group's images) and an optional
// text, framed and filled by the visual manager in its state. A click sends its command.
//
// A button with sub-items drops down a popup list of them (RibbonListPopup) under itself, and
// a chosen sub-item acts as if clicked (it sends its own command). With a default command the
// button is a split button: its main part sends the button's own command and only the arrow
// part at its right drops the list down. While the list is open the button is dropped down.
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"

#include <memory>
#include <vector>

class RibbonListPopup;
struct RibbonListRow;

class CMFCRibbonButton : public CMFCRibbonBaseElement {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Room around the image and the text, at the standard size.
    static constexpr int kMargin = 3;
    // The side of a small image at the standard size.
    static constexpr int kSmallImageSize = 16;

    CMFCRibbonButton() = default;
    // `smallImage` -1: no image.
    CMFCRibbonButton(UINT id, LPCWSTR text, int smallImage = -1);
    ~CMFCRibbonButton() override;

    void SetImageIndex(int index) { m_nSmallImageIndex = index; }
    int GetImageIndex() const { return m_nSmallImageIndex; }
    // kSmallImageSize times the ribbon image scale, square.
    static CSize GetStandardImageSize();
    // The room the button's image takes (GetStandardImageSize unless a class says otherwise).
    // In a menu every row reserves it, image or not, so that the texts line up; a button that
    // answers a width of 0 reserves no image column there.
    virtual CSize GetImageSize() const;

    // --- Sub-items --------------------------------------------------------------------------------

    // The button keeps `item` as its sub-item at `index` (-1: the last); items take the button's
    // bar, group and category.
    void AddSubItem(std::unique_ptr<CMFCRibbonBaseElement> item, int index = -1);
    void RemoveAllSubItems();
    const std::vector<std::unique_ptr<CMFCRibbonBaseElement>>& GetSubItems() const { return m_arSubItems; }
    BOOL HasMenu() const { return !m_arSubItems.empty() ? TRUE : FALSE; }
    // TRUE: a split button (the main part sends the button's command, the arrow drops the list
    // down); FALSE, the default: the whole button drops the list down.
    void SetDefaultCommand(BOOL defaultCommand = TRUE) { m_bIsDefaultCommand = defaultCommand; }
    BOOL IsDefaultCommand() const { return m_bIsDefaultCommand; }
    // The arrow part of a button with sub-items (its bar's client coordinates); empty without.
    CRect GetArrowRect() const;
    // Drops the list of sub-items down under the button (their states first updated through
    // their commands, each then in menu mode); FALSE when nothing was shown.
    virtual BOOL DropDownMenu();
    // The open list, or null.
    RibbonListPopup* GetPopupList() const { return m_pPopupList; }
    void ClosePopupList();

    void SetParentRibbonBar(CMFCRibbonBar* bar) override;
    void SetParentCategory(CMFCRibbonCategory* category) override;
    // The sub-items too.
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

    // Copies the sub-items too (by their own classes) and the default command.
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    // The image's room (when it has an image or no text), the text's width and the margins, and
    // the arrow of a button with sub-items. In menu mode the image's room always (see
    // GetImageSize), then the text.
    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    // With sub-items, a click on the arrow (anywhere when there is no default command) drops
    // the list down; else the command goes.
    void OnClick(CPoint point) override;

    // The width of the arrow part at the standard size.
    static constexpr int kArrowWidth = 12;

protected:
    // The image of the button into `rect`; nothing for an index its images do not hold.
    virtual void DrawImage(CDC* dc, const CRect& rect);
    // The text alone, as a status bar's texts are drawn (a label, a static pane).
    void DrawPlainText(CDC* dc);
    // Whether the image's room is taken: in menu mode always, else with an image or no text;
    // never when the image size the button reports has no width.
    bool TakesImageRoom() const;
    // Shows `rows` in a list dropped down from `anchor` (its bar's client coordinates); the
    // button is dropped down while it is open, and OnChoosePopupRow hears the chosen row.
    BOOL ShowPopupList(std::vector<RibbonListRow> rows, int highlighted, const CRect& anchor);
    // Row `row` of the dropped-down list was chosen: the sub-item's click.
    virtual void OnChoosePopupRow(int row);
    // Draws the element again on its bar.
    void Redraw();
    // The sub-items take the button's bar, group and category.
    void ShareParentsWithSubItems();

    int m_nSmallImageIndex = -1;
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_arSubItems;
    BOOL m_bIsDefaultCommand = FALSE;
    RibbonListPopup* m_pPopupList = nullptr;   // deletes itself; tells the button of its closing

    friend class RibbonListPopup;
};
