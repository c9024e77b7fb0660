/*
 * Shows the properties of the current structure on a dialog page and writes the user's edits back
 * to it. UpdateFromView carries values inwards: it asks GetRoiServices for the current structure
 * and fills the controls, and it does nothing until OnInitDialog has set m_initialised. Edits come
 * in through OnCommand, OnHScroll and OnPrecisionSpin; their handlers fetch the current structure
 * anew instead of keeping one between calls. The notifications they send are in this page's own
 * map, so its edits and those made elsewhere reach the controls by the same route. The free
 * functions at the top convert between stored values and what the controls show.
 */
#include "toolspanel/pages/CToolsRoiPropertiesTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CColorDialog.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/WaitCursor.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/StructureEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace toolspanel {

namespace {

// Clamping returns these ends exactly, so a step taken at an end compares equal to the old value
// and OnPrecisionSpin can stop there.
constexpr double kMinResolution = 1.0;
constexpr double kMaxResolution = 15.0;

// The volume and the resolution show one decimal ("%.1lf").
std::wstring FormatOneDecimal(double value)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.1lf", value);
    return text;
}
}

// Rounds to the nearest percent by adding a half before the floor: byte 128 gives 50.2 and so
// position 50. There are fewer positions than bytes, so a byte need not survive the way there and
// back: 100 gives position 39, which gives byte 99.
int OpacityPositionOf(int transparencyByte)
{
    return static_cast<int>(std::floor(transparencyByte / 255.0 * 100.0 + 0.5));
}

// The slider's range of 10 to 90 yields bytes 26 to 230; position 50 gives 127.5, which rounds up
// to 128.
int TransparencyByteOf(int position)
{
    return static_cast<int>(std::floor(position / 100.0 * 255.0 + 0.5));
}

// The step is relative to the value, so it is finer at small values: from 10 a delta of 1 gives 9
// and a delta of -1 gives 11. Steps up and down do not cancel, since 11 stepped down gives 9.9. A
// delta of 10 or more makes the factor zero or negative, and the clamp then gives 1.
double SteppedResolution(double resolution, int delta)
{
    return std::clamp((1.0 - delta / 10.0) * resolution, kMinResolution, kMaxResolution);
}

// The exact comparisons work because these whole numbers have exact double values. A negative
// volume other than the three falls through and is printed as a number.
std::wstring FormatStructureVolume(double volume)
{
    // The structures mark a volume they cannot give with these values.
    if (volume == -3.0)
        return L"???";
    if (volume == -2.0)
        return LoadResourceStringPart(IDS_IMPOSSIBLE, -1);
    if (volume == -1.0)
        return L"0.0";
    return FormatOneDecimal(volume);
}
}

namespace {

// An edit of a structure is one of its study: the study is marked modified, under its own lock.
// A structure without a study marks nothing.
void MarkStudyOf(IStructure& structure)
{
    // The pointer declared in the condition holds the study until SetModified has returned.
    if (const utility::intrusive_ptr<Study_C> study = GetRoiServices().GetStructureStudy(structure))
        study->SetModified(true);
}

}

// Only the spin's step and the horizontal scroll are mapped here; clicks and selection changes
// come through OnCommand. Messages not listed go on to the base's map, which the first member
// names.
const MessageMap* CToolsRoiPropertiesTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<static_cast<int>(UDN_DELTAPOS), IDC_SPIN_PRECISION, &CToolsRoiPropertiesTab::OnPrecisionSpin>(),
        WindowMessageEntry<WM_HSCROLL, &CToolsRoiPropertiesTab::OnHScroll>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

// Five of the codes refill the whole page, while a changed selection only brings the visibility
// check box up to date. An edit handler that sends one of the five therefore need not refresh the
// controls itself.
const NotificationMap& CToolsRoiPropertiesTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsRoiPropertiesTab::OnStructureNotification>(NotificationCode::CurrentStructureChanged),
        NotificationEntry<&CToolsRoiPropertiesTab::OnStructureNotification>(NotificationCode::StructureGeometryChanged),
        NotificationEntry<&CToolsRoiPropertiesTab::OnStructureNotification>(NotificationCode::StructureChanged),
        NotificationEntry<&CToolsRoiPropertiesTab::OnStructureNotification>(NotificationCode::StructureContoursChanged),
        NotificationEntry<&CToolsRoiPropertiesTab::OnStructureNotification>(
            NotificationCode::StructurePropertiesChanged),
        NotificationEntry<&CToolsRoiPropertiesTab::OnVisibilityNotification>(
            NotificationCode::StructureSelectionChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsRoiPropertiesTab::CToolsRoiPropertiesTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_ROI_PROP_TAB, toolspanel::kRoiPropertiesSubDialog, nullptr)
{
}

CToolsRoiPropertiesTab::~CToolsRoiPropertiesTab() = default;

// Ties the members to their windows and moves no values; the contents are written by
// UpdateFromView.
void CToolsRoiPropertiesTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_STATIC_NAME, m_nameLabel);
    DDX_Control(exchange, IDC_ROI_NAME, m_name);
    DDX_Control(exchange, IDC_STATIC_ROI_SERIES, m_seriesLabel);
    DDX_Control(exchange, IDC_ROI_SERIES, m_series);
    DDX_Control(exchange, IDC_STATIC_COLOR, m_colorLabel);
    DDX_Control(exchange, IDC_COLORBUT, m_colorButton);
    DDX_Control(exchange, IDC_STATIC_VOL, m_volumeLabel);
    DDX_Control(exchange, IDC_STATIC_VOL_VALUE, m_volume);
    DDX_Control(exchange, IDC_STATIC_VIS, m_visibilitySeparator);
    DDX_Control(exchange, IDC_VISIBLE, m_visible);
    DDX_Control(exchange, IDC_COMBO_DRAW_MODE, m_drawMode);
    DDX_Control(exchange, IDC_OPACITY_MIN, m_opacityMin);
    DDX_Control(exchange, IDC_STATIC_OPACITY, m_opacityLabel);
    DDX_Control(exchange, IDC_OPACITY_MAX, m_opacityMax);
    DDX_Control(exchange, IDC_OPACITY, m_opacity);
    DDX_Control(exchange, IDC_STATIC_CLOSURE, m_closureLabel);
    DDX_Control(exchange, IDC_COMBO_CLOSURE, m_closure);
    DDX_Control(exchange, IDC_STATIC_VOXELS, m_voxelSeparator);
    DDX_Control(exchange, IDC_STATIC_MM, m_unitLabel);
    DDX_Control(exchange, IDC_BTN_AUTO_VOXELSIZE, m_autoVoxelSize);
    DDX_Control(exchange, IDC_PRECISION, m_precision);
    DDX_Control(exchange, IDC_SPIN_PRECISION, m_precisionSpin);
}

// The base runs first because, as in MFC, that is where the data exchange attaches the members;
// the boxes and the slider can only be filled once they have windows.
BOOL CToolsRoiPropertiesTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    // The list order differs from the mode numbers, so each item carries its mode as item data.
    // The third entry, stripes, stands for mode 0, not 2; reading the index instead of the data
    // would set the wrong mode.
    const struct {
        UINT text;
        int mode;
    } drawModes[] = {
        {IDS_DRAW_MODE_SOLID, 1},
        {IDS_DRAW_MODE_TRANSP, 2},
        {IDS_DRAW_MODE_STRIPES, 0},
        {IDS_DRAW_MODE_TRANSP_STRIPES, 3},
    };
    for (const auto& item : drawModes)
        m_drawMode.AddItem(LoadResourceStringPart(item.text, -1), static_cast<DWORD_PTR>(item.mode));
    // Here index and value happen to agree, but the handlers still go through the item data, so
    // entries can be reordered without touching them.
    const struct {
        UINT text;
        int closure;
    } closures[] = {
        {IDS_ROI_CLOSURE_OPEN, 0},
        {IDS_ROI_CLOSURE_CLOSED, 1},
        {IDS_ROI_CLOSURE_TOPOPEN, 2},
        {IDS_ROI_CLOSURE_BOTTOMOPEN, 3},
    };
    for (const auto& item : closures)
        m_closure.AddItem(LoadResourceStringPart(item.text, -1), static_cast<DWORD_PTR>(item.closure));
    // A structure may store an opacity outside this range. The trackbar then stands at the nearer
    // end: byte 0 asks for position 0 and shows 10. The stored byte changes only when the user
    // moves the slider.
    m_opacity.SetRange(kOpacityMin, kOpacityMax, FALSE);
    m_opacity.SendMessage(TBM_SETTICFREQ, 10, 0);
    m_name.EnableClippedTextTip(true);
    // Set last, because UpdateFromView and UpdateVoxelControls return early until the lists, the
    // slider range and the windows are ready.
    m_initialised = true;
    return TRUE;
}

// Reads everything from the structure and changes nothing in it, so it can run after any
// notification.
void CToolsRoiPropertiesTab::UpdateFromView()
{
    if (!m_initialised)
        return;
    // Comes before the test for a structure because it handles a missing one itself, by treating
    // it as resolution mode 0.
    UpdateVoxelControls();
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    // m_color keeps its last value here; OnColor does not use it, since it returns before opening
    // the dialog when there is no structure.
    if (!structure) {
        EnableStructureControls(false);
        EnableOpacityControls(false);
        return;
    }
    EnableStructureControls(true);
    // Names are shown as they stand: an edit gives "&" no meaning.
    toolspanel::SetTextWhenDifferent(m_name, structure->GetName());
    // A structure without a series shows question marks in place of the list text.
    const utility::intrusive_ptr<odm::Series> images = structure->GetSeries();
    const auto series = images ? utility::downcast<odm::SeriesBase_C>(images) : nullptr;
    toolspanel::SetTextWhenDifferent(m_series, series ? series->GetListText(true) : std::wstring(L"???"));
    toolspanel::SetCheckWhenDifferent(m_visible, rois.IsVisible(*structure));
    m_color = toolspanel::StructureEntryColour(*structure);
    m_colorButton.SetColor(m_color);

    // Each item's data is its own, and a choice that stays as it is is not written again.
    m_closure.SelectItemData(static_cast<DWORD_PTR>(rois.GetClosure(*structure)));

    // Modes 2 and 3 are the two transparent entries of the draw mode list; the others have no use
    // for the slider.
    const int mode = rois.GetDisplayMode(*structure);
    if (mode == 2 || mode == 3) {
        EnableOpacityControls(true);
        // The transparency is the top byte of the colour value: 0x80 there is 128 and puts the
        // slider at 50.
        const int transparencyByte = static_cast<int>(rois.GetColorValue(*structure) >> 24);
        // Compared as bytes, so a slider that already stands for the stored byte is left alone. A
        // byte that no position yields, such as 100, is written again on each update and lands on
        // the same position, 39.
        if (toolspanel::TransparencyByteOf(m_opacity.GetPos()) != transparencyByte)
            m_opacity.SetPos(toolspanel::OpacityPositionOf(transparencyByte));
    } else {
        EnableOpacityControls(false);
    }
    m_drawMode.SelectItemData(static_cast<DWORD_PTR>(mode));

    toolspanel::SetTextWhenDifferent(m_volume, toolspanel::FormatStructureVolume(rois.GetVolume(*structure)));
}

// Disabling also empties the controls, so nothing of the previous structure stays visible;
// enabling leaves their contents to UpdateFromView. The series and volume fields themselves are
// not in the list below: they are only emptied, and just their labels are greyed.
void CToolsRoiPropertiesTab::EnableStructureControls(bool enable)
{
    if (!enable) {
        m_drawMode.SetCurSel(-1);
        m_closure.SetCurSel(-1);
        toolspanel::SetCheckWhenDifferent(m_visible, false);
        toolspanel::SetTextWhenDifferent(m_name, L"");
        toolspanel::SetTextWhenDifferent(m_series, L"");
        toolspanel::SetTextWhenDifferent(m_volume, L"");
    }
    for (CWnd* control :
         {static_cast<CWnd*>(&m_drawMode), static_cast<CWnd*>(&m_closure), static_cast<CWnd*>(&m_colorButton),
          static_cast<CWnd*>(&m_colorLabel), static_cast<CWnd*>(&m_volumeLabel), static_cast<CWnd*>(&m_name),
          static_cast<CWnd*>(&m_visible), static_cast<CWnd*>(&m_closureLabel),
          static_cast<CWnd*>(&m_visibilitySeparator), static_cast<CWnd*>(&m_nameLabel),
          static_cast<CWnd*>(&m_seriesLabel)})
        toolspanel::SetEnabledWhenDifferent(*control, enable);
}

// Kept apart from the other controls because these depend on the display mode as well as on there
// being a structure.
void CToolsRoiPropertiesTab::EnableOpacityControls(bool enable)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_opacity), static_cast<CWnd*>(&m_opacityMin),
                          static_cast<CWnd*>(&m_opacityLabel), static_cast<CWnd*>(&m_opacityMax)})
        toolspanel::SetEnabledWhenDifferent(*control, enable);
}

// Mode 0, which also stands in for no structure, disables the group; mode 2 is automatic and any
// other mode is treated as manual. The handlers that change the resolution call this directly,
// without refilling the rest of the page.
void CToolsRoiPropertiesTab::UpdateVoxelControls()
{
    if (!m_initialised)
        return;
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    const int mode = structure ? rois.GetResolutionMode(*structure) : 0;
    const bool usable = mode != 0;
    // The spin is missing from this list because it is shown or hidden instead of being greyed.
    for (CWnd* control : {static_cast<CWnd*>(&m_voxelSeparator), static_cast<CWnd*>(&m_unitLabel),
                          static_cast<CWnd*>(&m_autoVoxelSize), static_cast<CWnd*>(&m_precision)})
        toolspanel::SetEnabledWhenDifferent(*control, usable);
    if (!usable) {
        DetachPrecisionSpin();
        toolspanel::SetCheckWhenDifferent(m_autoVoxelSize, false);
        toolspanel::SetTextWhenDifferent(m_precision, L"");
        return;
    }
    if (mode == 2) {
        toolspanel::SetCheckWhenDifferent(m_autoVoxelSize, true);
        DetachPrecisionSpin();
    } else {
        toolspanel::SetCheckWhenDifferent(m_autoVoxelSize, false);
        AttachPrecisionSpin();
    }
    // Written in both modes, so the automatic value can be read even though it cannot be stepped.
    toolspanel::SetTextWhenDifferent(m_precision, toolspanel::FormatOneDecimal(rois.GetResolution(*structure)));
}

// Can be called repeatedly: the buddy records whether the spin is still attached, and once it is
// gone the edit is not widened again.
void CToolsRoiPropertiesTab::DetachPrecisionSpin()
{
    // Tests the spin's own style bit, which stays set while the page around it is hidden; a test
    // of actual visibility would skip the hiding then.
    if ((m_precisionSpin.GetStyle() & WS_VISIBLE) != 0)
        m_precisionSpin.ShowWindow(SW_HIDE);
    if (m_precisionSpin.GetBuddy() == nullptr)
        return;
    // The edit takes the spin's place while the value is not stepped.
    CRect edit;
    CRect spin;
    m_precision.GetWindowRect(&edit);
    m_precisionSpin.GetWindowRect(&spin);
    // The union covers both controls: an edit from 100 to 140 beside a spin from 140 to 156
    // becomes an edit from 100 to 156. The rectangles are in screen coordinates and must be
    // converted, because MoveWindow places a child in its parent's client area.
    CRect both;
    both.UnionRect(&edit, &spin);
    ScreenToClient(&both);
    m_precision.MoveWindow(both.left, both.top, both.Width(), both.Height());
    // Must follow the resizing, since a missing buddy tells the next call that the edit already
    // has its full width.
    m_precisionSpin.SetBuddy(nullptr);
}

// Undoes DetachPrecisionSpin. No code here narrows the edit again: an up-down control with an
// alignment style takes its width out of the buddy when the buddy is set. The buddy is therefore
// set only if it is not the edit already, compared by window handle and not by wrapper object.
void CToolsRoiPropertiesTab::AttachPrecisionSpin()
{
    if (m_precisionSpin.GetBuddy() == nullptr || m_precisionSpin.GetBuddy()->GetSafeHwnd() != m_precision.m_hWnd)
        m_precisionSpin.SetBuddy(&m_precision);
    if ((m_precisionSpin.GetStyle() & WS_VISIBLE) == 0)
        m_precisionSpin.ShowWindow(SW_SHOW);
}

// Touches one control, so a change of visibility does not reread the name, volume and the rest.
// Without a structure the box stays as it is.
void CToolsRoiPropertiesTab::SyncVisibleCheck()
{
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (structure)
        toolspanel::SetCheckWhenDifferent(m_visible, rois.IsVisible(*structure));
}

// Both the control and the code are tested, as one code is shared by many controls. What is not
// handled here goes to the base with its parameters unchanged.
BOOL CToolsRoiPropertiesTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT control = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (control) {
        case IDC_COLORBUT:
            OnColor();
            return TRUE;
        case IDC_VISIBLE:
            OnVisible();
            return TRUE;
        case IDC_BTN_AUTO_VOXELSIZE:
            OnAutoVoxelSize();
            return TRUE;
        default:
            break;
        }
    }
    if (code == CBN_SELCHANGE && control == IDC_COMBO_DRAW_MODE) {
        OnDrawModeChanged();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && control == IDC_COMBO_CLOSURE) {
        OnClosureChanged();
        return TRUE;
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

// The pointer travels as a plain number and holds no reference; the callers keep theirs in a local
// until this returns.
void CToolsRoiPropertiesTab::SendStructureNotification(std::uint32_t code, IStructure& structure)
{
    NotificationManagerHolder::Get().Send(code, reinterpret_cast<UINT_PTR>(&structure));
}

// The structure is fetched before the dialog opens and held while it runs, so the colour goes to
// that structure even if another becomes current meanwhile.
void CToolsRoiPropertiesTab::OnColor()
{
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (!structure)
        return;
    CColorDialog dialog(m_color, CC_SOLIDCOLOR | CC_ANYCOLOR, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Keeps the three colour channels only. The transparency in the stored value's top byte is not
    // part of this choice and is not passed on.
    const COLORREF chosen = dialog.GetColor() & 0xFFFFFF;
    rois.SetColorValue(*structure, GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    m_color = chosen;
    m_colorButton.SetColor(m_color);
    MarkStudyOf(*structure);
    SendStructureNotification(static_cast<std::uint32_t>(NotificationCode::StructurePropertiesChanged), *structure);
}

// Flips the structure's own flag and does not read the check box; the update at the end makes the
// box agree with it.
void CToolsRoiPropertiesTab::OnVisible()
{
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (!structure)
        return;
    rois.SetVisible(*structure, !rois.IsVisible(*structure));
    MarkStudyOf(*structure);
    NotificationManagerHolder::Get().Send(NotificationCode::StructureSelectionChanged);
    UpdateFromView();
}

void CToolsRoiPropertiesTab::OnDrawModeChanged()
{
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (!structure) {
        EnableOpacityControls(false);
        return;
    }
    const int selected = m_drawMode.GetCurSel();
    // With nothing selected the index is negative and there is no item data to read.
    if (selected < 0)
        return;
    rois.SetDisplayMode(*structure, static_cast<int>(m_drawMode.GetItemData(selected)));
    MarkStudyOf(*structure);
    // The page's own reaction to this notification enables or greys the opacity controls to suit
    // the new mode.
    SendStructureNotification(static_cast<std::uint32_t>(NotificationCode::StructurePropertiesChanged), *structure);
}

void CToolsRoiPropertiesTab::OnClosureChanged()
{
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    const int selected = m_closure.GetCurSel();
    if (!structure || selected < 0)
        return;
    rois.SetClosure(*structure, static_cast<int>(m_closure.GetItemData(selected)));
    MarkStudyOf(*structure);
    SendStructureNotification(static_cast<std::uint32_t>(NotificationCode::StructurePropertiesChanged), *structure);
}

void CToolsRoiPropertiesTab::OnHScroll(UINT code, UINT, HWND bar)
{
    // Only the end of a drag or of a keyboard step counts: the fill is redrawn once per change.
    if (bar != nullptr && bar == m_opacity.GetSafeHwnd() && code == TB_ENDTRACK) {
        RoiServices& rois = GetRoiServices();
        if (const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure()) {
            // The services take a fraction: position 50 is passed as 0.5. The update that follows
            // the notification reads it back as a byte.
            rois.SetTransparency(*structure, m_opacity.GetPos() / 100.0);
            rois.SetStructuresModified(*structure);
            SendStructureNotification(static_cast<std::uint32_t>(NotificationCode::StructurePropertiesChanged),
                                      *structure);
        }
    }
    // Runs for every scroll message, including those acted on above, so the normal handling is
    // never cut off.
    Default();
}

void CToolsRoiPropertiesTab::OnAutoVoxelSize()
{
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (!structure)
        return;
    bool changed = false;
    switch (rois.GetResolutionMode(*structure)) {
    case 1: {
        // Read while the mode is still manual, because it is the value the automatic one is
        // compared with after the switch.
        const double manual = rois.GetResolution(*structure);
        rois.SetResolutionMode(*structure, 2);
        changed = rois.GetAutomaticResolution(*structure) != manual;
        break;
    }
    case 2:
        // The automatic value stays as the manual one.
        rois.SetResolutionMode(*structure, 1);
        break;
    default:
        break;
    }
    rois.ResetSeriesLookup(*structure);
    MarkStudyOf(*structure);
    SendStructureNotification(static_cast<std::uint32_t>(NotificationCode::StructureContoursChanged), *structure);
    // Contours are worked out again only if the switch to automatic changed the value: from 3.0 to
    // 2.5 it happens, from 3.0 to 3.0 it does not. Going back to manual never sets the flag.
    if (changed) {
        const platform::WaitCursor wait;
        if (rois.HasContours(*structure))
            rois.OnGeometryChanged(*structure);
    }
    UpdateVoxelControls();
}

void CToolsRoiPropertiesTab::OnPrecisionSpin(NMHDR* header, LRESULT* result)
{
    // The value lives in the edit: the spin's own position never moves, so it never meets an end.
    *result = 1;
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (!structure)
        return;
    // The cast is valid because the message map sends only UDN_DELTAPOS of this spin here, and
    // that notification carries an NMUPDOWN.
    const auto* upDown = reinterpret_cast<const NMUPDOWN*>(header);
    const double resolution = rois.GetResolution(*structure);
    // At 3.0 a delta of 1 gives 2.7.
    const double stepped = toolspanel::SteppedResolution(resolution, upDown->iDelta);
    // At an end of the range the clamp returns the same value; leaving here avoids marking the
    // structure and recomputing its contours for nothing.
    if (stepped == resolution)
        return;
    const platform::WaitCursor wait;
    rois.SetResolution(*structure, stepped);
    rois.SetStructuresModified(*structure);
    SendStructureNotification(static_cast<std::uint32_t>(NotificationCode::StructureContoursChanged), *structure);
    if (rois.HasContours(*structure))
        rois.OnGeometryChanged(*structure);
    UpdateVoxelControls();
}

INT_PTR CToolsRoiPropertiesTab::OnStructureNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

// Answers only with the check box, since a changed selection code does not call for refilling the
// page.
INT_PTR CToolsRoiPropertiesTab::OnVisibilityNotification(UINT_PTR, UINT_PTR)
{
    SyncVisibleCheck();
    return 1;
}
