#include "toolspanel/pages/CToolsDefineLayoutTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "workspace/pickers/CGridSelectorPopupMenu.h"

#include <string>

const CRuntimeClass CToolsDefineLayoutTab::kRuntimeClass =
    RuntimeClassFor<CToolsDefineLayoutTab, CToolsRollUpSubDialog>("CToolsDefineLayoutTab");

namespace {

constexpr int kFirstSeparator = 17957;
// The buttons with the command's own image and the text centred beside it.
constexpr int kCentredButtons[] = {2207, 2206, 2208, 17988, 17989, CToolsDefineLayoutTab::kViewsButton};
// The sequence buttons share the link button's caption height.
constexpr int kLinkButton = 17982;
constexpr int kSequenceButtons[] = {17982, 17983, 17984};
// Drawn as push buttons whatever their button style.
constexpr int kPushLikeButtons[] = {18426, 18427};

}

const std::array<CToolsDefineLayoutTab::ButtonRow, 21> CToolsDefineLayoutTab::kButtons{{
    {17979, ID_HP_2V, 943, 10109, false, true},
    {17980, ID_HP_2H, 944, 10110, false, true},
    {17981, ID_HP_2x2, 945, 10111, false, true},
    {1586, ID_HP_3V, 946, 10112, false, true},
    {2204, ID_HP_3H, 947, 10113, false, true},
    {2205, ID_HP_3x3, 948, 10114, false, true},
    {2206, ID_HP_DEL, 0, 0, true, true},
    {2207, ID_SQ_IDENTIFY, 0, 0, true, true},
    {2208, ID_PIN_VIEW, 0, 0, true, true},
    {17982, ID_SQ_LINK, 950, 10116, false, true},
    {17983, ID_SQ_UNLINK_REMOVE, 951, 10117, false, true},
    {17984, ID_SQ_UNLINK_SPLIT, 952, 10118, false, true},
    {17985, ID_SYNC_AUTO, 963, 10121, false, true},
    {17986, ID_SYNC_MAN, 954, 10119, false, true},
    {17987, ID_SYNC_DELETE, 955, 10120, false, true},
    {17988, ID_SEGMENT_SYNC_MAGIC_AUTO, 0, 0, true, true},
    {17989, ID_SEGMENT_SYNC_MAGIC_MANUAL, 0, 0, true, true},
    {18426, ID_SYNC_ALLVIEWS, 0, 0, false, false},
    {18427, ID_SYNC_FIRSTVIEWONLY, 0, 0, false, false},
    {18452, ID_SYNC_NEAREST, 0, 0, false, false},
    // Opens the grid picker; its state is the grid command's.
    {kViewsButton, ID_VIEWS_GRID, 0, 0, true, false},
}};

CToolsDefineLayoutTab::CToolsDefineLayoutTab(CWnd* parent)
    : CToolsRollUpSubDialog(IDD_TOOLS_DEFINE_LAYOUT_TAB, toolspanel::kDefineLayoutSubDialog, parent)
{
}

CToolsDefineLayoutTab::~CToolsDefineLayoutTab() = default;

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

void CToolsDefineLayoutTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    for (std::size_t index = 0; index < kButtons.size(); ++index)
        DDX_Control(exchange, kButtons[index].id, m_buttons[index]);
    for (std::size_t index = 0; index < m_separators.size(); ++index)
        DDX_Control(exchange, kFirstSeparator + static_cast<int>(index), m_separators[index]);
}

CButtonEx* CToolsDefineLayoutTab::GetButton(int id)
{
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        if (kButtons[index].id == id)
            return m_buttons[index].GetSafeHwnd() != nullptr ? &m_buttons[index] : nullptr;
    }
    return nullptr;
}

BOOL CToolsDefineLayoutTab::OnInitDialog()
{
    const BOOL result = CToolsRollUpSubDialog::OnInitDialog();
    for (const int id : kCentredButtons) {
        if (CButtonEx* button = GetButton(id)) {
            button->SetImageTextLayout(toolspanel::kImageLeftOfText);
            button->SetTextAlign(toolspanel::kTextCentred);
        }
    }
    // The whole button drops the picker down, the arrow pointing right.
    if (CButtonEx* views = GetButton(kViewsButton))
        views->SetDropDownArrow(true, false);

    if (CButtonEx* link = GetButton(kLinkButton)) {
        std::wstring text;
        link->GetWindowText(text);
        const int height = text.empty() ? 0 : static_cast<int>(link->MeasureText(text).cy);
        for (const int id : kSequenceButtons) {
            if (CButtonEx* button = GetButton(id))
                button->SetMinTextHeight(height);
        }
    }
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        if (kButtons[index].tooltip && m_buttons[index].GetSafeHwnd() != nullptr)
            m_buttons[index].SetTooltip(LoadResourceStringPart(kButtons[index].command, 0).c_str(),
                                        toolspanel::kCommandTooltipWidth);
    }
    LoadButtonImages();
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

void CToolsDefineLayoutTab::LoadButtonImages()
{
    const bool dark = Settings::GetApplicationLook() == frames::kDarkLook;
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonRow& row = kButtons[index];
        CButtonEx& button = m_buttons[index];
        if (button.GetSafeHwnd() == nullptr)
            continue;
        if (row.strip != 0)
            button.LoadImages(dark ? row.darkStrip : row.strip);
        else if (row.commandImage)
            button.SetImageFromCommand(row.command);
    }
}

void CToolsDefineLayoutTab::UpdateFromView()
{
    if (dynamic_cast<CMainFrame*>(AfxGetMainWnd()) == nullptr)
        return;
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        if (m_buttons[index].GetSafeHwnd() != nullptr)
            QueryMainFrameCommandUI(kButtons[index].command, &m_buttons[index]);
    }
}

BOOL CToolsDefineLayoutTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == kViewsButton) {
            OpenGridPicker();
            return TRUE;
        }
        for (std::size_t index = 0; index < kButtons.size(); ++index) {
            if (kButtons[index].id == id && m_buttons[index].GetSafeHwnd() != nullptr) {
                ForwardCommand(kButtons[index].command, &m_buttons[index]);
                return TRUE;
            }
        }
    }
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
    picker->Create(views, rect.right, rect.top, nullptr);
}

INT_PTR CToolsDefineLayoutTab::OnViewsNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
