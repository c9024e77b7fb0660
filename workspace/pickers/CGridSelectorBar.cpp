/*
 * Fills a popup bar with four display-mode buttons and the grid board below them, at positions it
 * works out itself. OnCreate builds the buttons before the rectangles, because the rectangles
 * depend on the board's size. The rectangle list follows the button order and ends with one extra
 * entry for the whole bar: AdjustLocations places buttons from the leading entries, and CalcSize
 * reads the last. Tooltips are cut down to the label, and the board gets none.
 */
#include "workspace/pickers/CGridSelectorBar.h"

#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "workspace/pickers/CGridSelectorMenuButton.h"

#include <memory>

const CRuntimeClass CGridSelectorBar::kRuntimeClass =
    CreatableRuntimeClassFor<CGridSelectorBar, CQuenryPopupMenuBar>("CGridSelectorBar");

namespace {

const bool g_gridSelectorBarRegistered = AfxClassInit(&CGridSelectorBar::kRuntimeClass);

// The display-mode commands above the board, in their order on the bar.
constexpr UINT kCommandButtons[] = {ID_DISPLAYMODE_STACK, ID_DISPLAYMODE_MATRIX, ID_DISPLAYMODE_ALL,
                                    ID_DISPLAYMODE_SETDEFAULT};

}

const MessageMap* CGridSelectorBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CGridSelectorBar::OnCreate>(),
    };
    static constexpr MessageMap map{&CQuenryPopupMenuBar::GetThisMessageMap, entries};
    return &map;
}

CGridSelectorBar::CGridSelectorBar() = default;

CGridSelectorBar::~CGridSelectorBar() = default;

int CGridSelectorBar::OnCreate(CREATESTRUCTW* create)
{
    // The popup makes its bar as any popup bar; this one shows tooltips and fly-by prompts.
    m_dwStyle |= CBRS_TOOLTIPS | CBRS_FLYBY;
    // The steps below need the created bar and its tooltip; a nonzero result is passed on, and no
    // buttons are built.
    if (const int result = CQuenryPopupMenuBar::OnCreate(create); result != 0)
        return result;
    ShowLabelOnlyToolTips();
    m_bDisableSideBarInXPMode = TRUE;
    BuildButtons();
    BuildRects();
    return 0;
}

void CGridSelectorBar::ShowLabelOnlyToolTips()
{
    auto* tip = dynamic_cast<CMFCToolTipCtrl*>(GetToolTip());
    if (tip == nullptr)
        return;
    CMFCToolTipInfo params = tip->GetParams();
    if (params.m_bVislManagerTheme)
        CMFCVisualManager::GetInstance()->GetToolTipInfo(params, AFX_TOOLTIP_TYPE_TOOLBAR);
    // Cleared after the visual manager has filled in its theme values, which could otherwise
    // switch the description and icon on again.
    params.m_bDrawDescription = FALSE;
    params.m_bDrawIcon = FALSE;
    tip->SetParams(&params);
}

void CGridSelectorBar::BuildButtons()
{
    for (const UINT command : kCommandButtons)
        InsertButton(new CMFCToolBarButton(command, -1, nullptr, FALSE, FALSE));
    // The board goes in last, to match the fifth rectangle. The unique pointer holds it only until
    // its id is set, then release hands it to the bar.
    auto board = std::make_unique<CGridSelectorMenuButton>();
    board->m_nID = ID_VIEWS_GRID;
    InsertButton(board.release());
}

void CGridSelectorBar::BuildRects()
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const CSize image = CMFCToolBar::GetMenuImageSize();
    // With a menu image of 16 by 16 and a scale of 1, a button is 20 by 20 (20.8 cut off), the
    // margin 2, the step 22 and the row height 23. A board of 150 by 120 then lies at (2, 25, 152,
    // 145), the last command at (132, 2, 152, 22), and the whole bar measures 154 by 147.
    const CSize button{static_cast<int>(image.cx * 1.3), static_cast<int>(image.cy * 1.3)};
    const int margin = static_cast<int>(2 * scale);
    const int step = static_cast<int>(button.cx + 2 * scale);
    const int rowHeight = static_cast<int>(button.cy + 3 * scale);
    CSize board{0, 0};
    if (const auto* grid = dynamic_cast<const CGridSelectorMenuButton*>(GetButton(kBoardIndex)))
        board = grid->GetBoardSize();
    m_buttonRects = {
        CRect(margin, margin, margin + button.cx, margin + button.cy),
        CRect(margin + step, margin, margin + step + button.cx, margin + button.cy),
        CRect(margin + 2 * step, margin, margin + 2 * step + button.cx, margin + button.cy),
        // The last command stands right-aligned with the board.
        CRect(margin + board.cx - button.cx, margin, margin + board.cx, margin + button.cy),
        CRect(margin, margin + rowHeight, margin + board.cx, margin + rowHeight + board.cy),
        CRect(0, 0, board.cx + 2 * margin, board.cy + rowHeight + 2 * margin),
    };
}

void CGridSelectorBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The last rectangle is the bar's own and belongs to no button, so six rectangles place at
    // most five buttons.
    const std::size_t placed = m_buttonRects.empty() ? 0 : m_buttonRects.size() - 1;
    for (int i = 0; i < GetCount() && static_cast<std::size_t>(i) < placed; ++i) {
        CMFCToolBarButton* button = GetButton(i);
        const CRect& rect = m_buttonRects[static_cast<std::size_t>(i)];
        // A button already in place is left alone, so OnMove runs only for a real change.
        if (button->Rect() != rect) {
            button->SetRect(rect);
            button->OnMove();
        }
    }
    // The tooltip areas follow the button rectangles and are refreshed once all are placed.
    UpdateTooltips();
}

CSize CGridSelectorBar::CalcSize(BOOL)
{
    // Empty until OnCreate has built the rectangles.
    if (m_buttonRects.empty())
        return CSize{0, 0};
    const CRect& whole = m_buttonRects.back();
    return CSize{whole.Width(), whole.Height()};
}

INT_PTR CGridSelectorBar::OnToolHitTest(POINT point, TOOLINFOW* info) const
{
    // Reports no tool under the pointer, so no tooltip starts over the board; the null check
    // covers a bar whose buttons are not built yet.
    if (const CMFCToolBarButton* board = GetButton(kBoardIndex); board != nullptr && board->Rect().PtInRect(point))
        return -1;
    return CQuenryPopupMenuBar::OnToolHitTest(point, info);
}

BOOL CGridSelectorBar::GetButtonToolTipText(int index, std::wstring& text, std::wstring& description)
{
    if (index == kBoardIndex) {
        text.clear();
        description.clear();
        return FALSE;
    }
    return CQuenryPopupMenuBar::GetButtonToolTipText(index, text, description);
}
