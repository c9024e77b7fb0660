/*
 * Shows the structures of all open studies in a coloured choice list, with buttons for commands
 * whose state comes from the main frame. Notifications drive the page: they refill the list, move
 * its selection, recolour an item or refresh the buttons. A choice by the user goes the other way,
 * to the shared structure services, which hold the current structure. List items carry bare
 * addresses, so an address is looked up among the open structures before it is used. Methods that
 * touch the controls do nothing until the dialog has been initialised.
 */
#include "toolspanel/pages/CToolsRoisTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/neighbours/Rois.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/StructureEntry.h"

#include <vector>

namespace {

using StructurePtr = utility::intrusive_ptr<IStructure>;

// The structures of every open study; none before the application state exists.
std::vector<StructurePtr> AllOpenStructures()
{
    std::vector<StructurePtr> structures;
    Global_C* state = Global_C::Existing();
    if (state == nullptr)
        return structures;
    for (const StructurePtr& structure : state->GetOpenStudies().GetAllStructures())
        structures.push_back(structure);
    return structures;
}

// The open structure whose address is `address`; null when it is no longer open. An item's data
// is only an address: it is never followed before it is found among the open structures.
StructurePtr FindOpenStructure(DWORD_PTR address)
{
    if (address == 0)
        return nullptr;
    // Comparing addresses does not touch the object behind the given one, so an address left over
    // from a closed study is harmless here and simply finds no match.
    for (const StructurePtr& structure : AllOpenStructures()) {
        if (reinterpret_cast<DWORD_PTR>(structure.get()) == address)
            return structure;
    }
    return nullptr;
}
}

// Only the show message is routed through this map; messages without an entry go on to the base
// map. Button clicks and list choices arrive through OnCommand instead.
const MessageMap* CToolsRoisTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsRoisTab::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

// Ties each notification to the smallest refresh that covers it. New entries belong before the end
// mark, which closes the table.
const NotificationMap& CToolsRoisTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsRoisTab::OnListChanged>(NotificationCode::StructureAdded),
        NotificationEntry<&CToolsRoisTab::OnListAndViewChanged>(NotificationCode::StructureDeleted),
        NotificationEntry<&CToolsRoisTab::OnListAndViewChanged>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CToolsRoisTab::OnCurrentChanged>(NotificationCode::CurrentStructureChanged),
        NotificationEntry<&CToolsRoisTab::OnViewChanged>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsRoisTab::OnListChanged>(NotificationCode::StructureContoursChanged),
        NotificationEntry<&CToolsRoisTab::OnPropertiesChanged>(NotificationCode::StructurePropertiesChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsRoisTab::CToolsRoisTab() : CToolsRollUpSubDialog(IDD_TOOLS_ROIS_TAB, toolspanel::kRoiSubDialog, nullptr) {}

CToolsRoisTab::~CToolsRoisTab() = default;

void CToolsRoisTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SELECT_ROI, m_roiList);
    DDX_Control(exchange, IDC_BTN_SELECT, m_selectContour);
    DDX_Control(exchange, IDC_NEW_ROI, m_newRoi);
    DDX_Control(exchange, IDC_DEL_ROI, m_deleteRoi);
    DDX_Control(exchange, IDC_ROI_ADMINISTRATION, m_administration);
}

// The controls are prepared before the flag is set, and the flag before UpdateFromView, which
// would otherwise return at once. The list is not filled here; that happens when the page is shown
// or a notification asks for it.
BOOL CToolsRoisTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    m_roiList.SetCaption(LoadResourceStringPart(IDS_SELECT_ROI, -1));
    m_selectContour.SetTooltip(toolspanel::PromptAfterFirstBreak(ID_SELECT_CONTOUR).c_str(),
                               toolspanel::kCommandTooltipWidth);
    m_selectContour.SetImageFromCommand(ID_SELECT_CONTOUR);
    m_roiList.SetFitTooltip(true);
    m_initialised = true;
    UpdateFromView();
    return TRUE;
}

void CToolsRoisTab::OnApplicationLookChanged(UINT code)
{
    // The button's image is fetched again for the new look before the base class handles the
    // change.
    m_selectContour.SetImageFromCommand(ID_SELECT_CONTOUR);
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
}

void CToolsRoisTab::OnShowWindow(BOOL show, UINT status)
{
    // The show message can come before the dialog is initialised, when the controls are not ready.
    // Later shows refill the list, so it matches the studies open at that moment.
    if (show != FALSE && m_initialised) {
        UpdateFromView();
        FillRoiList();
    }
    CToolsRollUpSubDialog::OnShowWindow(show, status);
}

// The main frame decides the state of the four buttons, while the list depends only on whether it
// has items.
void CToolsRoisTab::UpdateFromView()
{
    if (!m_initialised)
        return;
    QueryMainFrameCommandUI(ID_SELECT_CONTOUR, &m_selectContour);
    toolspanel::SetEnabledWhenDifferent(m_roiList, m_roiList.GetCount() > 0);
    QueryMainFrameCommandUI(ID_NEW_ROI, &m_newRoi);
    QueryMainFrameCommandUI(ID_ROI_ADMINISTRATION, &m_administration);
    QueryMainFrameCommandUI(ID_DELETE_ROI, &m_deleteRoi);
}

// Rebuilds the list from nothing and selects the current structure again, since clearing the
// content also drops the selection.
void CToolsRoisTab::FillRoiList()
{
    if (!m_initialised)
        return;
    const StructurePtr current = GetRoiServices().GetCurrentStructure();
    int selection = -1;
    m_roiList.ResetContent();
    std::vector<StructurePtr> structures = SortStructures(AllOpenStructures());
    // Null entries have to go before the loop, which follows each pointer. It also keeps 0 from
    // ever being an item's data, which SelectCurrentRoi relies on.
    std::erase(structures, nullptr);
    for (const StructurePtr& structure : structures) {
        // The count before adding is the index the new item will get. This holds as long as items
        // are appended in the given order, so the control must not sort them itself.
        if (structure == current)
            selection = m_roiList.GetCount();
        // The name as it stands: a choice item gives "&" no meaning.
        const std::wstring name = structure->GetName();
        // The item stores the address without holding a reference, so it does not keep a structure
        // alive after its study is closed.
        const int index = m_roiList.AddColoredString(name, toolspanel::StructureEntryColour(*structure),
                                                     reinterpret_cast<DWORD_PTR>(structure.get()));
        m_roiList.SetItemTooltip(index, name);
    }
    // The selection is still -1 when there is no current structure or it is not among the open
    // ones; the list then shows no choice.
    m_roiList.SetCurSel(selection);
    // A refill from a structure's arrival comes without a view refresh: the list's state follows
    // its items here too.
    toolspanel::SetEnabledWhenDifferent(m_roiList, m_roiList.GetCount() > 0);
}

// Moves the selection without refilling the list, then refreshes the buttons, whose commands may
// depend on the current structure.
void CToolsRoisTab::SelectCurrentRoi()
{
    if (!m_initialised)
        return;
    // Every item holds a structure, so no item has the data of no current structure.
    const StructurePtr current = GetRoiServices().GetCurrentStructure();
    m_roiList.SelectItemData(reinterpret_cast<DWORD_PTR>(current.get()));
    UpdateFromView();
}

void CToolsRoisTab::UpdateRoiColor(IStructure* structure)
{
    if (!m_initialised || structure == nullptr)
        return;
    // The pointer comes from a notification and is treated as a mere address until it is found
    // among the open structures. From there on the found pointer keeps the structure alive while
    // its colour is read.
    const StructurePtr open = FindOpenStructure(reinterpret_cast<DWORD_PTR>(structure));
    if (!open)
        return;
    const COLORREF colour = toolspanel::StructureEntryColour(*open);
    m_roiList.SetItemColorByData(reinterpret_cast<DWORD_PTR>(open.get()), colour);
    const int selected = m_roiList.GetCurSel();
    // The closed list paints its swatch from a colour of its own, so recolouring the item is not
    // enough when that item is the selected one.
    if (selected >= 0 && m_roiList.GetItemData(selected) == reinterpret_cast<DWORD_PTR>(open.get())) {
        m_roiList.SetSwatch(colour);
        m_roiList.Invalidate(FALSE);
    }
}

void CToolsRoisTab::OnRoiSelected()
{
    const int selected = m_roiList.GetCurSel();
    if (selected < 0)
        return;
    // An item can outlast its structure until the next refill. Choosing such an item changes
    // nothing, and editing is not reset either.
    const StructurePtr structure = FindOpenStructure(m_roiList.GetItemData(selected));
    if (!structure)
        return;
    RoiServices& rois = GetRoiServices();
    // A contour being drawn or edited belongs to the structure that was current: it goes even
    // when the same structure is chosen again.
    rois.ResetEditing();
    rois.SetCurrentStructure(structure);
}

BOOL CToolsRoisTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word names the control and the high word tells what happened to it.
    const UINT control = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        // Pairs each button with the application command it stands for. A click from a control
        // outside this table falls through to the checks below and then to the base class.
        const toolspanel::CommandButtonMember members[] = {
            {IDC_BTN_SELECT, ID_SELECT_CONTOUR, &m_selectContour},
            {IDC_NEW_ROI, ID_NEW_ROI, &m_newRoi},
            {IDC_DEL_ROI, ID_DELETE_ROI, &m_deleteRoi},
            {IDC_ROI_ADMINISTRATION, ID_ROI_ADMINISTRATION, &m_administration},
        };
        if (toolspanel::ForwardCommandButtonClick(*this, members, control))
            return TRUE;
    }
    if (control == IDC_SELECT_ROI && code == CBN_SELCHANGE) {
        OnRoiSelected();
        return TRUE;
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

// No view refresh is needed for the list itself, because FillRoiList sets its enabled state.
INT_PTR CToolsRoisTab::OnListChanged(UINT_PTR, UINT_PTR)
{
    FillRoiList();
    return 1;
}

INT_PTR CToolsRoisTab::OnListAndViewChanged(UINT_PTR, UINT_PTR)
{
    // The refill comes first, so the refresh after it sees the new number of items.
    FillRoiList();
    UpdateFromView();
    return 1;
}

INT_PTR CToolsRoisTab::OnCurrentChanged(UINT_PTR, UINT_PTR)
{
    SelectCurrentRoi();
    return 1;
}

INT_PTR CToolsRoisTab::OnViewChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

INT_PTR CToolsRoisTab::OnPropertiesChanged(UINT_PTR structure, UINT_PTR)
{
    // The first argument carries the structure's address; UpdateRoiColor checks it before
    // following it.
    UpdateRoiColor(reinterpret_cast<IStructure*>(structure));
    return 1;
}
