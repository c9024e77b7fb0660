/*
 * Gives the active pane of the touch frame one of four grids and keeps the matching check button
 * marked. A click goes through the message map to ApplyLayout, which changes the grid and carries
 * cine playback over to the new cells. UpdateChecks works the other way and derives the mark from
 * the pane's present grid; both end in MarkOnly. The entries of kLayouts, kLayoutLooks and
 * m_buttons share one index, so their orders have to agree.
 */
#include "frames/touch/CTouchModeLayoutTabDlg.h"

#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "frames/touch/TouchPageContext.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"

namespace {

constexpr int kLayoutTooltipWidth = 50;
// The application look for which LayoutControls loads darkImage instead of image.
constexpr int kLayoutDarkLook = 5;
// The page keeps this much room at its right edge.
constexpr int kLayoutRightMargin = 5;

struct LayoutButtonLook {
    const wchar_t* name;
    UINT tooltip;
    UINT darkImage;
    UINT image;
};

constexpr LayoutButtonLook kLayoutLooks[] = {
    {L"IDC_BTN_LAYOUT_1", IDS_TOUCH_MODE_LAYOUT_1, 709, 674},
    {L"IDC_BTN_LAYOUT_2", IDS_TOUCH_MODE_LAYOUT_2, 710, 675},
    {L"IDC_BTN_LAYOUT_3", IDS_TOUCH_MODE_LAYOUT_3, 711, 676},
    {L"IDC_BTN_LAYOUT_4", IDS_TOUCH_MODE_LAYOUT_4, 712, 677},
};

}

const MessageMap* CTouchModeLayoutTabDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kLayouts[0].id, &CTouchModeLayoutTabDlg::OnLayout1>(),
        ControlEntry<BN_CLICKED, kLayouts[1].id, &CTouchModeLayoutTabDlg::OnLayout2>(),
        ControlEntry<BN_CLICKED, kLayouts[2].id, &CTouchModeLayoutTabDlg::OnLayout3>(),
        ControlEntry<BN_CLICKED, kLayouts[3].id, &CTouchModeLayoutTabDlg::OnLayout4>(),
    };
    static constexpr MessageMap map{&CTouchModeTabPage::GetThisMessageMap, entries};
    return &map;
}

CTouchModeLayoutTabDlg::CTouchModeLayoutTabDlg() : CTouchModeTabPage(IDD_TOUCH_MODE_LAYOUT_DLG) {}

CTouchModeLayoutTabDlg::~CTouchModeLayoutTabDlg() = default;

// The page hands its base no control table, so it checks its bound button objects itself. The base
// destroys the new page when this answers false.
bool CTouchModeLayoutTabDlg::AllControlsBound() const
{
    for (const CButtonEx& button : m_buttons) {
        if (button.m_hWnd == nullptr)
            return false;
    }
    return true;
}

void CTouchModeLayoutTabDlg::DoDataExchange(CDataExchange* exchange)
{
    CTouchModeTabPage::DoDataExchange(exchange);
    for (int index = 0; index < 4; ++index)
        DDX_Control(exchange, kLayouts[index].id, m_buttons[index]);
}

BOOL CTouchModeLayoutTabDlg::OnInitDialog()
{
    const BOOL result = CTouchModeTabPage::OnInitDialog();
    for (int index = 0; index < 4; ++index) {
        // The base names controls from its table, which is empty for this page, so the names are
        // set here. A button can still lack its window, because this runs before the base rejects
        // an incomplete page.
        if (m_buttons[index].m_hWnd != nullptr)
            m_buttons[index].SetControlName(kLayoutLooks[index].name);
    }
    RegisterPage();
    return result;
}

void CTouchModeLayoutTabDlg::LayoutControls()
{
    if (!AllControlsBound())
        return;
    CRect client;
    GetClientRect(&client);
    CRect first;
    // Screen coordinates are enough, since only the size is used; the first button's size serves
    // for all four.
    m_buttons[0].GetWindowRect(&first);
    const int width = first.Width();
    const int height = first.Height();
    const int right = client.right - kLayoutRightMargin;
    // Two buttons leave three equal gaps per direction. With a right limit of 300 and buttons 90
    // wide, gapX is (300 - 180) / 3 = 40, and the columns start at 40 and 170.
    const int gapX = (right - 2 * width - client.left) / 3;
    const int gapY = (client.bottom - 2 * height - client.top) / 3;
    m_buttons[0].MoveWindow(gapX, gapY, width, height);
    m_buttons[1].MoveWindow(2 * gapX + width, gapY, width, height);
    m_buttons[2].MoveWindow(gapX, 2 * gapY + height, width, height);
    m_buttons[3].MoveWindow(2 * gapX + width, 2 * gapY + height, width, height);

    const bool dark = Settings::GetApplicationLook() == kLayoutDarkLook;
    for (int index = 0; index < 4; ++index) {
        m_buttons[index].SetTooltip(kLayoutLooks[index].tooltip, kLayoutTooltipWidth);
        m_buttons[index].LoadImages(dark ? kLayoutLooks[index].darkImage : kLayoutLooks[index].image);
    }
}

void CTouchModeLayoutTabDlg::ApplyLayout(int index)
{
    const LayoutButton& layout = kLayouts[index];
    CTouchModeFrameWnd* frame = touch::GetTouchFrame();
    IFramePane* pane = frame != nullptr ? frame->GetActivePane() : nullptr;
    // A click on the grid already in place leaves the pane and its cine alone but still reaches
    // MarkOnly, so the mark stays right.
    if (pane != nullptr && (pane->GetColumns() != layout.columns || pane->GetRows() != layout.rows)) {
        frame->StopCineForPanel();
        IFrameView* selected = pane->GetSelectedCellView();
        IFrameImageView* remembered = selected != nullptr ? selected->AsFrameImageView() : nullptr;
        // Read before SetGrid changes the cells. An interval of -1 stands for no image view to
        // copy from, and nothing is passed on then.
        const int interval = remembered != nullptr ? remembered->GetCineInterval() : -1;
        const int mode = remembered != nullptr ? remembered->GetCineMode() : 0;

        pane->SetGrid(layout.columns, layout.rows);
        pane->UpdateWorkingArea();
        if (IFrameImageView* active = touch::GetActiveImageView(*frame))
            frame->SyncLinkedViewsDisplay(active);
        // The views that the new grid brings play as the view the user was playing.
        if (interval != -1)
            touch::PassCineToViews(pane->GetCellViews(), remembered, mode, interval);
        // The argument false leaves the pages out of the refresh; this page sets its own mark
        // below.
        if (CTouchModeGenericDlg* panel = frame->GetPanel())
            panel->UpdateControls(false);
    }
    MarkOnly(index);
}

void CTouchModeLayoutTabDlg::UpdateChecks()
{
    CTouchModeFrameWnd* frame = touch::GetTouchFrame();
    IFramePane* pane = frame != nullptr ? frame->GetActivePane() : nullptr;
    if (pane == nullptr || !AllControlsBound())
        return;
    const int columns = pane->GetColumns();
    const int rows = pane->GetRows();
    // Columns decide first: 3 columns mark the last button, 2 columns mark the second with 2 rows
    // and the third otherwise, and other column counts mark the first. A 2 x 1 grid thus marks
    // index 2.
    int marked = 0;
    if (columns == 2)
        marked = rows == 2 ? 1 : 2;
    else if (columns == 3)
        marked = 3;
    MarkOnly(marked);
}

void CTouchModeLayoutTabDlg::MarkOnly(int index)
{
    for (int other = 0; other < 4; ++other) {
        if (m_buttons[other].m_hWnd != nullptr)
            m_buttons[other].SetCheck(other == index ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CTouchModeLayoutTabDlg::OnPageShown()
{
    if (CTouchModeFrameWnd* frame = touch::GetTouchFrame())
        frame->ApplyTabViewMode();
}
