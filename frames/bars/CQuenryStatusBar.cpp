// The status bar's elements: made by frame kind at creation, their images by application look,
// the scope selector and the film navigator kept up to date, and the notifications it follows.
#include "frames/bars/CQuenryStatusBar.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/bars/CMFCRibbonEditEx.h"
#include "frames/bars/CMFCRibbonSpacer.h"
#include "frames/bars/CMFCRibbonStatusBarPaneEx.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/PrintingExport.h"
#include "frames/roles/IFrameScopeManager.h"
#include "platform/controls/RichEditMessages.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonLabel.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

const CRuntimeClass CQuenryStatusBar::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryStatusBar, CMFCRibbonStatusBar>("CQuenryStatusBar");

namespace {

// The order here is the order of the buttons in the group; the pictures follow the command, not
// the place.
constexpr UINT kViewSettingCommands[] = {
    ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT,    ID_SHOW_RULER,         ID_SHOW_CURVE,         ID_SHOW_SHUTTER,
    ID_SHOW_MSR_ANNOT,       ID_SHOW_OVERLAY, ID_SHOW_SECTION_LINES, ID_SHOW_COLOR_PALETTE,
};
constexpr UINT kPanelCommands[] = {ID_VIEW_TOOLSPANEL, ID_VIEW_MAINTHUMBNAILPALETTE};
// The index of a text is the combo box's item index and item data, and is compared with the
// numeric scope type in UpdateScopeSelection. Reordering this list alone would show the wrong
// scope.
constexpr std::array<UINT, 4> kScopeTexts = {IDS_SCOPE_SEGMENT, IDS_SCOPE_SERIES, IDS_SCOPE_STUDY, IDS_SCOPE_ALL};
// Greyed images of disabled buttons are drawn at half luminance.
constexpr int kDisabledLuminance = 50;

std::wstring Text(UINT id)
{
    return LoadResourceStringPart(id, -1);
}

// The cast cuts off the fraction: 65 pixels at a scale of 1.25 give 81.25 and so 81.
int Scaled(int pixels, double scale)
{
    return static_cast<int>(pixels * scale);
}

// The images of a group or of the film navigator: `resourceId` cut into squares of 16 times the
// whole interface scale.
void LoadStrip(CMFCToolBarImages& images, UINT resourceId, double scale)
{
    // A scale of 1.5 still cuts squares of 16, 2.0 cuts squares of 32, and a scale below 1 is held
    // at 16.
    const int side = 16 * std::max(1, static_cast<int>(scale));
    images.Clear();
    images.SetImageSize(CSize{side, side});
    images.Load(resourceId);
    images.SetImageSize(CSize{side, side});
}

// A command's picture in the group strips: its place among the pictures of command toolbar 402,
// which the dark look's 404 lists in the same order (so the index holds in either strip); -1
// for a command the toolbar does not list.
int CommandStripImage(const std::optional<platform::ToolBarResource>& strip, UINT command)
{
    if (!strip)
        return -1;
    // Counts pictures, not entries. A zero entry is a separator without a picture, so in a list of
    // A, 0, B the command B has picture 1, though it is entry 2.
    int image = 0;
    for (const UINT item : strip->items) {
        if (item == 0)
            continue;
        if (item == command)
            return image;
        ++image;
    }
    return -1;
}

// Builds a group whose buttons carry picture indexes but no pictures yet: the caller must still
// give it the strip with SetImages. If the toolbar could not be read, the buttons are made all the
// same, with picture -1.
std::unique_ptr<CMFCRibbonButtonsGroup> CommandGroup(const std::optional<platform::ToolBarResource>& strip, UINT id,
                                                     const UINT* commands, std::size_t count)
{
    auto group = std::make_unique<CMFCRibbonButtonsGroup>();
    group->SetID(id);
    for (std::size_t i = 0; i < count; ++i)
        group->AddButton(
            std::make_unique<CMFCRibbonButton>(commands[i], nullptr, CommandStripImage(strip, commands[i])));
    return group;
}

}

const MessageMap* CQuenryStatusBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CQuenryStatusBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CQuenryStatusBar::OnDestroy>(),
    };
    // Messages not listed above go on to the ribbon status bar's own map.
    static constexpr MessageMap map{&CMFCRibbonStatusBar::GetThisMessageMap, entries};
    return &map;
}

// Three different codes lead to the same refresh of the view-mode text, because the handler
// ignores the arguments and works the text out afresh.
const NotificationMap& CQuenryStatusBar::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CQuenryStatusBar::OnViewModeTextChanged>(NotificationCode::PointSelectionChanged),
        NotificationEntry<&CQuenryStatusBar::OnViewModeTextChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CQuenryStatusBar::OnViewModeTextChanged>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CQuenryStatusBar::OnScopeChanged>(NotificationCode::ScopeChanged),
        NotificationEntry<&CQuenryStatusBar::OnLookChanged>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CQuenryStatusBar::CQuenryStatusBar() : CAccessibleChildWnd(this) {}

// Catches a bar whose registration OnDestroy has not already undone. The manager is asked for with
// Existing, which may give null, and then there is nothing to unregister from.
CQuenryStatusBar::~CQuenryStatusBar()
{
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
}

int CQuenryStatusBar::OnCreate(CREATESTRUCTW* create)
{
    if (CMFCRibbonStatusBar::OnCreate(create) == -1)
        return -1;
    // Comes after the base class has succeeded, so a failed creation leaves no registration
    // behind. Notifications can arrive from here on, before Create has added the elements, so the
    // handlers must cope with a missing frame, group or combo box.
    m_registered = NotificationManagerHolder::Get().Register(*this);
    return 0;
}

void CQuenryStatusBar::OnDestroy()
{
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        // Cleared so that the destructor does not unregister a second time.
        m_registered = false;
    }
    CMFCRibbonStatusBar::OnDestroy();
}

// The base window must exist first, as the elements are measured and added against it. A parent
// that is not a CGenericFrameWnd leaves m_frame null and counts as kind 0.
BOOL CQuenryStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CMFCRibbonStatusBar::Create(parent, style, id))
        return FALSE;
    m_frame = dynamic_cast<CGenericFrameWnd*>(parent);
    const int kind = m_frame != nullptr ? m_frame->GetFrameKind() : 0;
    const double scale = GetGlobalData().GetInterfaceScale();
    // Loaded before the elements are made, because the groups of the main frame are given these
    // strips as they are built.
    LoadGroupImages(Settings::GetApplicationLook(), true);
    if (kind == frames::kMainFrameKind)
        AddMainFrameElements(scale);
    if (kind == frames::kDicomPrintFrameKind)
        AddPrintFrameElements(scale);
    auto pane = std::make_unique<CMFCRibbonStatusBarPaneEx>(ID_INDICATOR_VIEWMODE_TEXT, L"", TRUE);
    AddElement(std::move(pane), L"", FALSE);
    // Shows the scope already in force, which no later notification would report. In a frame
    // without the selector this finds no combo box and does nothing.
    UpdateScopeSelection();
    return TRUE;
}

void CQuenryStatusBar::AddMainFrameElements(double scale)
{
    // The selector is as wide as its widest scope text with some room, and never narrower than 30.
    int width = Scaled(30, scale);
    {
        CClientDC dc(this);
        // WM_GETFONT may answer null for a window that was given no font; the regular bar font is
        // then measured instead.
        auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (font == nullptr)
            font = static_cast<HFONT>(GetGlobalData().fontRegular);
        const HGDIOBJ old = dc.SelectObject(font);
        // At scale 1 a text of 40 pixels asks for 48 and widens the selector to that, while one of
        // 20 asks for 28 and leaves it at 30.
        for (const UINT textId : kScopeTexts)
            width = std::max(width, static_cast<int>(dc.GetTextExtent(Text(textId)).cx) + Scaled(8, scale));
        // The old font goes back before the device context ends, so that the context is not
        // released with this font still selected.
        dc.SelectObject(old);
    }
    const std::wstring label = Text(IDS_SCOPE_LABEL);
    auto combo = std::make_unique<CMFCRibbonComboBox>(ID_STATUSBAR_SCOPE, FALSE, width, label.c_str());
    for (std::size_t i = 0; i < kScopeTexts.size(); ++i)
        combo->AddItem(Text(kScopeTexts[i]).c_str(), static_cast<DWORD_PTR>(i));
    AddExtendedElement(std::move(combo), Text(IDS_SCOPE).c_str());
    AddExtendedElement(std::make_unique<CMFCRibbonSpacer>(Scaled(8, scale)), L"");

    // Read once for both groups, so that the picture indexes of their commands count along the
    // same strip.
    const std::optional<platform::ToolBarResource> strip = platform::ReadToolBarResource(nullptr, 402);
    auto settings = CommandGroup(strip, ID_VIEW_SETTINGS, kViewSettingCommands, std::size(kViewSettingCommands));
    settings->SetImages(&m_groupImages, nullptr, &m_groupDisabledImages);
    AddExtendedElement(std::move(settings), Text(IDS_VIEW_SETTINGS).c_str());
    AddExtendedElement(std::make_unique<CMFCRibbonSpacer>(Scaled(6, scale)), L"");

    auto panels = CommandGroup(strip, ID_INDICATOR_PANELS, kPanelCommands, std::size(kPanelCommands));
    panels->SetImages(&m_groupImages, nullptr, &m_groupDisabledImages);
    AddExtendedElement(std::move(panels), Text(IDS_PANELS_VISIBILITY).c_str());
}

// Lays out first, previous, the film text, next and last. Only the four buttons use pictures,
// numbered 0 to 3 along the film strip. The group and the edit inside it share ID_INDICATOR_FILM,
// so a search by id alone cannot tell them apart.
void CQuenryStatusBar::AddPrintFrameElements(double scale)
{
    AddElement(std::make_unique<CMFCRibbonLabel>(L" "), L"");
    LoadFilmImages(Settings::GetApplicationLook());
    auto film = std::make_unique<CMFCRibbonButtonsGroup>();
    film->SetID(ID_INDICATOR_FILM);
    film->AddButton(std::make_unique<CMFCRibbonButton>(ID_FILM_FIRST, nullptr, 0));
    film->AddButton(std::make_unique<CMFCRibbonButton>(ID_FILM_PREVIOUS, nullptr, 1));
    film->AddButton(std::make_unique<CMFCRibbonEditEx>(ID_INDICATOR_FILM, Scaled(65, scale), ES_READONLY | ES_CENTER));
    film->AddButton(std::make_unique<CMFCRibbonButton>(ID_FILM_NEXT, nullptr, 2));
    film->AddButton(std::make_unique<CMFCRibbonButton>(ID_FILM_LAST, nullptr, 3));
    film->SetImages(&m_filmImages);
    AddElement(std::move(film), Text(IDS_FILM).c_str());
    AddSeparator();
}

// Chooses the strip by look and scale: the dark look takes 405 at a scale of exactly 2.0 and 404
// otherwise, the other looks 403 and 402. Without `withDisabled` the disabled strip is left as it
// was.
void CQuenryStatusBar::LoadGroupImages(int look, bool withDisabled)
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const bool large = scale == 2.0;
    LoadStrip(m_groupImages, look == frames::kDarkLook ? (large ? 405 : 404) : (large ? 403 : 402), scale);
    if (withDisabled) {
        // The greyed strip is made from 402 or 403 in the dark look too, then dimmed in place; it
        // has to be loaded afresh before each greying.
        LoadStrip(m_groupDisabledImages, large ? 403 : 402, scale);
        m_groupDisabledImages.GrayImages(kDisabledLuminance);
    }
}

void CQuenryStatusBar::LoadFilmImages(int look)
{
    LoadStrip(m_filmImages, look == frames::kDarkLook ? 10129 : 10068, GetGlobalData().GetInterfaceScale());
}

// Looks through the normal and then the extended elements, since the film group is added to the
// former and the main frame's groups to the latter. The class is checked as well as the id; null
// means this frame has no such group.
CMFCRibbonButtonsGroup* CQuenryStatusBar::FindGroup(UINT id) const
{
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list) {
            auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(entry.element.get());
            if (group != nullptr && group->GetID() == id)
                return group;
        }
    }
    return nullptr;
}

// Finds the edit by its class within the film group, as its id is also the group's. Null outside a
// print frame.
CMFCRibbonEditEx* CQuenryStatusBar::FindFilmEdit() const
{
    CMFCRibbonButtonsGroup* film = FindGroup(ID_INDICATOR_FILM);
    if (film == nullptr)
        return nullptr;
    for (int i = 0; i < film->GetCount(); ++i) {
        if (auto* edit = dynamic_cast<CMFCRibbonEditEx*>(film->GetButton(i)); edit != nullptr)
            return edit;
    }
    return nullptr;
}

void CQuenryStatusBar::ReloadImages(int look)
{
    // The groups drop their disabled images: the normal ones are drawn greyed from now on.
    LoadGroupImages(Settings::GetApplicationLook(), false);
    // Both groups belong to the main frame; elsewhere FindGroup gives null and the loop does
    // nothing.
    for (const UINT id : {static_cast<UINT>(ID_INDICATOR_PANELS), static_cast<UINT>(ID_VIEW_SETTINGS)}) {
        if (CMFCRibbonButtonsGroup* group = FindGroup(id))
            group->SetImages(&m_groupImages);
    }
    if (m_frame != nullptr && m_frame->GetFrameKind() == frames::kDicomPrintFrameKind) {
        LoadFilmImages(look);
        if (CMFCRibbonButtonsGroup* film = FindGroup(ID_INDICATOR_FILM))
            film->SetImages(&m_filmImages);
        // The edit element can exist before its control has a window, and a colour can only be set
        // on a live window.
        if (CMFCRibbonEditEx* edit = FindFilmEdit();
            edit != nullptr && edit->GetEditCtrl() != nullptr && edit->GetEditCtrl()->GetSafeHwnd() != nullptr) {
            CHARFORMATW format{};
            format.cbSize = sizeof(format);
            // The mask limits the change to the text colour; size, face and the other attributes
            // keep their values.
            format.dwMask = CFM_COLOR;
            format.crTextColor = GetGlobalData().clrBarText;
            edit->GetEditCtrl()->SetDefaultCharFormat(format);
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Fetches the text anew from the printing services at each call, and does nothing unless the frame
// is a print frame that already has its film edit.
void CQuenryStatusBar::UpdateFilmText()
{
    if (m_frame == nullptr || m_frame->GetFrameKind() != frames::kDicomPrintFrameKind)
        return;
    CMFCRibbonEditEx* edit = FindFilmEdit();
    if (edit == nullptr)
        return;
    edit->SetEditText(GetPrintingExportServices().GetFilmText(*m_frame));
}

void CQuenryStatusBar::UpdateScopeSelection()
{
    // The application's main window is the main frame.
    CWinApp* application = AfxGetApp();
    auto* mainFrame = application != nullptr ? dynamic_cast<CGenericFrameWnd*>(application->m_pMainWnd) : nullptr;
    if (mainFrame == nullptr)
        return;
    IFrameScopeManager* manager = mainFrame->GetScopeManager();
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(FindByID(ID_STATUSBAR_SCOPE));
    if (manager == nullptr || combo == nullptr)
        return;
    const int scope = static_cast<int>(manager->GetScopeType());
    // Scope types 0 to 3 match the combo box's items, so 2 selects the study text; a value outside
    // that range becomes -1, which clears the selection.
    const int wanted = scope >= 0 && scope <= 3 ? scope : -1;
    // An unchanged selection ends here, which spares a redraw when a notification brings nothing
    // new.
    if (combo->GetCurSel() == wanted)
        return;
    combo->SelectItem(wanted);
    RedrawElement(combo);
}

BOOL CQuenryStatusBar::OnShowRibbonContextMenu(CWnd*, int, int, CMFCRibbonBaseElement*)
{
    return FALSE;
}

// Left empty, so a right click in a ribbon edit opens no menu from here.
void CQuenryStatusBar::OnEditContextMenu(CMFCRibbonRichEditCtrl*, CPoint) {}

// The new look arrives as the first argument; the second is not used.
void CQuenryStatusBar::OnLookChanged(UINT_PTR look, UINT_PTR)
{
    ReloadImages(static_cast<int>(look));
}

void CQuenryStatusBar::OnViewModeTextChanged(UINT_PTR, UINT_PTR)
{
    UpdateViewModeText();
}

void CQuenryStatusBar::OnScopeChanged(UINT_PTR, UINT_PTR)
{
    UpdateScopeSelection();
}
