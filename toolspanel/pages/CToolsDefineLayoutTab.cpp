/*
 * Runs the sub-dialog from one table, kButtons, whose row index is also the index of the button's
 * window in m_buttons. Pictures, tooltips and states are handed out by position over slices of the
 * two arrays, so the order of the rows carries meaning. A click is looked up in the table and its
 * command forwarded to the main frame, except for the grid picker's button, which opens a popup.
 * Button states travel the other way: a notification about the views makes the page query the
 * state of all the commands again. Pictures are loaded when the dialog starts and again when the
 * application look changes.
 */
#include "toolspanel/pages/CToolsDefineLayoutTab.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "workspace/pickers/CGridSelectorPopupMenu.h"

#include <cstddef>
#include <span>
#include <string>

const CRuntimeClass CToolsDefineLayoutTab::kRuntimeClass =
    RuntimeClassFor<CToolsDefineLayoutTab, CToolsRollUpSubDialog>("CToolsDefineLayoutTab");

namespace {

// The four separators have consecutive ids from here, 17957 to 17960.
constexpr int kFirstSeparator = 17957;
// The sequence buttons share the link button's caption height.
constexpr int kLinkButton = 17982;
constexpr int kSequenceButtons[] = {17982, 17983, 17984};
// Drawn as push buttons whatever their button style.
constexpr int kPushLikeButtons[] = {18426, 18427};

}

// Rows 0 to 11 pair with kStrips by index, rows 12 to 17 take their command's picture and rows 18
// to 20 have none. Tooltips cover rows 0 to 16 and so stop just before the grid picker's button. A
// row added or moved needs kStrips, kCommandPictureButtons, kTooltipButtons and the size of
// m_buttons to be kept in step.
const std::array<toolspanel::CommandButtonRow, 21> CToolsDefineLayoutTab::kButtons{{
    // With picture strips of their own.
    {17979, ID_HP_2V},
    {17980, ID_HP_2H},
    {17981, ID_HP_2x2},
    {1586, ID_HP_3V},
    {2204, ID_HP_3H},
    {2205, ID_HP_3x3},
    {17982, ID_SQ_LINK},
    {17983, ID_SQ_UNLINK_REMOVE},
    {17984, ID_SQ_UNLINK_SPLIT},
    {17985, ID_SYNC_AUTO},
    {17986, ID_SYNC_MAN},
    {17987, ID_SYNC_DELETE},
    // With their command's own picture.
    {2206, ID_HP_DEL},
    {2207, ID_SQ_IDENTIFY},
    {2208, ID_PIN_VIEW},
    {17988, ID_SEGMENT_SYNC_MAGIC_AUTO},
    {17989, ID_SEGMENT_SYNC_MAGIC_MANUAL},
    // Opens the grid picker; its state is the grid command's.
    {kViewsButton, ID_VIEWS_GRID},
    // Without a picture.
    {18426, ID_SYNC_ALLVIEWS},
    {18427, ID_SYNC_FIRSTVIEWONLY},
    {18452, ID_SYNC_NEAREST},
}};

// Entry n belongs to row n of kButtons: entry 6, for example, is the picture of the link button
// 17982.
const std::array<CToolsDefineLayoutTab::PictureStrips, 12> CToolsDefineLayoutTab::kStrips{{
    {943, 10109},
    {944, 10110},
    {945, 10111},
    {946, 10112},
    {947, 10113},
    {948, 10114},
    {950, 10116},
    {951, 10117},
    {952, 10118},
    {963, 10121},
    {954, 10119},
    {955, 10120},
}};

// 12 strips and 6 command pictures take 18 of the 21 rows, so the subspans taken below stay inside
// both arrays.
static_assert(CToolsDefineLayoutTab::kStrips.size() + CToolsDefineLayoutTab::kCommandPictureButtons <=
              CToolsDefineLayoutTab::kButtons.size());
static_assert(CToolsDefineLayoutTab::kTooltipButtons <= CToolsDefineLayoutTab::kButtons.size());

CToolsDefineLayoutTab::CToolsDefineLayoutTab(CWnd* parent)
    : CToolsRollUpSubDialog(IDD_TOOLS_DEFINE_LAYOUT_TAB, toolspanel::kDefineLayoutSubDialog, parent)
{
}

CToolsDefineLayoutTab::~CToolsDefineLayoutTab() = default;

// The five codes share one handler, as after any of them the commands may be enabled or checked
// differently. The map is a function static, built at the first call and shared by all instances.
const NotificationMap& CToolsDefineLayoutTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsDefineLayoutTab::OnViewsNotification>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsDefineLayoutTab::OnViewsNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsDefineLayoutTab::OnViewsNotification>(NotificationCode::ViewPinChanged),
        NotificationEntry<&CToolsDefineLayoutTab::OnViewsNotification>(NotificationCode::WorkingAreasChanged),
        NotificationEntry<&CToolsDefineLayoutTab::OnViewsNotification>(NotificationCode::PanesSwapped),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// Binds the control windows to the members. The buttons go in table order, on which GetButton's
// index arithmetic rests.
void CToolsDefineLayoutTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kButtons, m_buttons);
    for (std::size_t index = 0; index < m_separators.size(); ++index)
        DDX_Control(exchange, kFirstSeparator + static_cast<int>(index), m_separators[index]);
}

// Turns a control id into its button through the row's distance from the start of the table: 17982
// is row 6, so the answer is m_buttons[6]. Null for an id outside the table and for a button that
// has no window yet, so callers test the result.
CButtonEx* CToolsDefineLayoutTab::GetButton(int id)
{
    const toolspanel::CommandButtonRow* row = toolspanel::FindCommandButtonRow(kButtons, static_cast<UINT>(id));
    if (row == nullptr)
        return nullptr;
    CButtonEx& button = m_buttons[static_cast<std::size_t>(row - kButtons.data())];
    return button.GetSafeHwnd() != nullptr ? &button : nullptr;
}

// Must cut the same slice as CommandPictureButtons, rows 12 to 17, since TakeCommandPictures gets
// the two side by side.
std::span<const toolspanel::CommandButtonRow> CToolsDefineLayoutTab::CommandPictureRows()
{
    return std::span(kButtons).subspan(kStrips.size(), kCommandPictureButtons);
}

std::span<CButtonEx> CToolsDefineLayoutTab::CommandPictureButtons()
{
    return std::span(m_buttons).subspan(kStrips.size(), kCommandPictureButtons);
}

BOOL CToolsDefineLayoutTab::OnInitDialog()
{
    const BOOL result = CToolsRollUpSubDialog::OnInitDialog();
    // The command's picture with the text centred beside it.
    for (CButtonEx& button : CommandPictureButtons()) {
        if (button.GetSafeHwnd() != nullptr) {
            button.SetImageTextLayout(toolspanel::kImageLeftOfText);
            button.SetTextAlign(toolspanel::kTextCentred);
        }
    }
    // The whole button drops the picker down, the arrow pointing right.
    if (CButtonEx* views = GetButton(kViewsButton))
        views->SetDropDownArrow(true, false);

    // The height of the link button's caption, measured in its own font setup, becomes the minimum
    // for the three sequence buttons, the link button included. An empty caption gives 0.
    if (CButtonEx* link = GetButton(kLinkButton)) {
        std::wstring text;
        link->GetWindowText(text);
        const int height = text.empty() ? 0 : static_cast<int>(link->MeasureText(text).cy);
        for (const int id : kSequenceButtons) {
            if (CButtonEx* button = GetButton(id))
                button->SetMinTextHeight(height);
        }
    }
    // The tooltip is the prompt's first part, whatever lines come before it.
    toolspanel::SetCommandTooltips(std::span(kButtons).first(kTooltipButtons),
                                   std::span(m_buttons).first(kTooltipButtons), toolspanel::kFirstPromptPart);
    LoadButtonImages();
    // BS_PUSHLIKE is added and no style removed, so a check box or radio button keeps its
    // behaviour and changes its look.
    for (const int id : kPushLikeButtons) {
        if (CButtonEx* button = GetButton(id))
            button->ModifyStyle(0, BS_PUSHLIKE);
    }
    return result;
}

void CToolsDefineLayoutTab::OnApplicationLookChanged(UINT code)
{
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
    LoadButtonImages();
}

// Runs again after a change of look, so it reads the look afresh and reloads both groups. The
// index runs over kStrips and reaches just the first 12 buttons.
void CToolsDefineLayoutTab::LoadButtonImages()
{
    const bool dark = Settings::GetApplicationLook() == frames::kDarkLook;
    for (std::size_t index = 0; index < kStrips.size(); ++index) {
        if (m_buttons[index].GetSafeHwnd() != nullptr)
            m_buttons[index].LoadImages(dark ? kStrips[index].dark : kStrips[index].light);
    }
    toolspanel::TakeCommandPictures(CommandPictureRows(), CommandPictureButtons());
}

// With no CMainFrame as main window there are no command handlers to ask, and the buttons stay as
// they are.
void CToolsDefineLayoutTab::UpdateFromView()
{
    if (dynamic_cast<CMainFrame*>(AfxGetMainWnd()) == nullptr)
        return;
    toolspanel::QueryCommandStates(*this, kButtons, m_buttons);
}

BOOL CToolsDefineLayoutTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        // Tested before the table lookup: the button has a row there too, and would otherwise send
        // ID_VIEWS_GRID instead of opening the picker.
        if (id == kViewsButton) {
            OpenGridPicker();
            return TRUE;
        }
        if (const toolspanel::CommandButtonRow* row =
                toolspanel::FindCommandButtonRow(kButtons, static_cast<UINT>(id))) {
            if (CButtonEx* button = GetButton(id)) {
                ForwardCommand(row->command, button);
                return TRUE;
            }
        }
    }
    // Reached by other notification codes, ids outside the table and buttons without a window.
    // BN_CLICKED is 0, which menu commands carry as well, so the id lookup is what tells the
    // page's own buttons apart.
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

void CToolsDefineLayoutTab::OpenGridPicker()
{
    CButtonEx* views = GetButton(kViewsButton);
    if (views == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // The popup deletes itself when its window goes, also when it cannot be shown.
    auto* picker = new CGridSelectorPopupMenu;
    // GetWindowRect gives screen coordinates, and the popup is placed by them. The pointer must
    // not be used after this call, as the popup may already have deleted itself.
    picker->Create(views, rect.right, rect.top, nullptr);
}

INT_PTR CToolsDefineLayoutTab::OnViewsNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
