/*
 * Builds and shows a mini toolbar together with a view's popup menu. Open creates the object,
 * BuildToolBar fills a hidden ribbon bar with the source elements, and ShowWithMenu makes the
 * window that displays copies of them before it opens the popup. Elements therefore exist twice,
 * and a change such as a new reference-line command has to reach source and copy. Once
 * ShowWithMenu runs, the object may delete itself, so its caller must not use the pointer
 * afterwards. The constructor claims g_currentMenu and the destructor releases it, which keeps a
 * second menu from opening.
 */
#include "views/menus/CViewContextMenu.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Slice_C.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/bars/CMFCRibbonPanel.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "settings/CachedGetters.h"
#include "studies/ApplicationFrames.h"
#include "ui/controls/CQuenryToolTipCtrl.h"
#include "ui/controls/CRibbonChoiceButton.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/menus/CSlabModeComboBox.h"
#include "views/menus/CSlabThicknessEdit.h"
#include "views/image/DPView.h"
#include "views/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <cstdint>
#include <memory>

namespace {

// The menu open now; touched only on the GUI thread that owns the views.
CViewContextMenu* g_currentMenu = nullptr;

// The command toolbars of the language pack: the normal look's and the dark look's, each with
// its 16-pixel bitmap under its own identifier and its 32-pixel bitmap under the next one.
constexpr UINT kCommandToolBar = 402;
constexpr UINT kDarkCommandToolBar = 404;
constexpr int kDarkLook = 5;
// The hidden ribbon bar is never shown.
constexpr DWORD kHiddenBarStyle = WS_CHILD | 0x10;
// Between the toolbar and the point its menu opens at, and between toolbar and menu.
constexpr int kToolBarGap = 15;

// The kinds of view whose toolbars differ from an image view's, told by the type the view
// reports (the popup menu tells 3D and section views the same way).
enum class ToolbarKind { Other, ThreeD, CprTransversal, Section, Cpr, QuantitativeAnalysis };

ToolbarKind ToolbarKindOf(CBaseView& view)
{
    // The type is a set of bits and the first match wins, so the order of these tests decides the
    // kind of a view that reports several of them.
    const std::uint32_t type = view.GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::ThreeD))
        return ToolbarKind::ThreeD;
    if (frames::HasViewTypeBits(type, frames::ViewType::CprTransversal))
        return ToolbarKind::CprTransversal;
    if (frames::HasViewTypeBits(type, frames::ViewType::Section))
        return ToolbarKind::Section;
    if (frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation))
        return ToolbarKind::Cpr;
    if (frames::HasViewTypeBits(type, frames::ViewType::Analysis))
        return ToolbarKind::QuantitativeAnalysis;
    return ToolbarKind::Other;
}

// The symbolic kinds of the current image that add display switches.
struct ImageContent {
    bool curves = false;
    bool shutters = false;
    bool overlays = false;
};

ImageContent ContentOf(CImageView& view)
{
    ImageContent content;
    // Without a current image the three flags stay false. Curves are asked of any image, shutters
    // and overlays only of a Slice_C.
    const CImageView::ImagePtr image = view.GetCurrentImage();
    if (!image)
        return content;
    content.curves = image->GetCurveCount() > 0;
    if (const auto* slice = dynamic_cast<const Slice_C*>(image.get())) {
        content.shutters = slice->HasShutter();
        content.overlays = slice->HasOverlays();
    }
    return content;
}
}

CViewContextMenu* CViewContextMenu::GetCurrent()
{
    return g_currentMenu;
}

const MessageMap* CViewContextMenu::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CViewContextMenu::OnCreate>(),
        WindowMessageEntry<WM_TIMER, &CViewContextMenu::OnTimer>(),
    };
    static constexpr MessageMap map{&CMFCRibbonMiniToolBar::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CViewContextMenu::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CViewContextMenu::OnReferenceLineChanged>(NotificationCode::ViewOptionChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CViewContextMenu::CViewContextMenu(CBaseView* view, unsigned menuId)
    : CAccessibleChildWnd(this), m_view(view), m_menuId(menuId)
{
    // Automation clients read the toolbar's elements through the window's own answers.
    EnableActiveAccessibility();
    NotificationManagerHolder::Get().Register(*this);
    // The menu being built is already the current one, so that a second right click meanwhile
    // opens nothing.
    if (g_currentMenu == nullptr)
        g_currentMenu = this;
}

CViewContextMenu::~CViewContextMenu()
{
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    if (m_ribbonBar != nullptr) {
        // The copies on the panel bar draw from the hidden bar's categories.
        if (m_wndPanelBar.GetRibbonBar() == m_ribbonBar)
            m_wndPanelBar.RemoveAll();
        if (m_ribbonBar->GetSafeHwnd() != nullptr) {
            CWnd* frame = GetThreadFrameWindow();
            // The frame's dock manager must drop the bar before its window and object go, or it
            // would keep a pointer to a deleted pane.
            if (auto* frameEx = dynamic_cast<CFrameWndEx*>(frame))
                frameEx->RemovePaneFromDockManager(m_ribbonBar, FALSE);
            else if (auto* mdiFrame = dynamic_cast<CMDIFrameWndEx*>(frame))
                mdiFrame->RemovePaneFromDockManager(m_ribbonBar, FALSE);
            m_ribbonBar->DestroyWindow();
        }
        delete m_ribbonBar;
        m_ribbonBar = nullptr;
    }
    // An object built while another menu was current never claimed the pointer and must not clear
    // it.
    if (g_currentMenu == this)
        g_currentMenu = nullptr;
    // Points at a local of ShowWithMenu while Create runs and is null otherwise, so that method
    // learns of the deletion without reading a member of the deleted object.
    if (m_deleted != nullptr)
        *m_deleted = true;
    if (m_menu.GetSafeHmenu() != nullptr)
        m_menu.DestroyMenu();
}

void CViewContextMenu::Open(int x, int y, unsigned menuId, CBaseView* view)
{
    if (g_currentMenu != nullptr || view == nullptr)
        return;
    auto* menu = new CViewContextMenu(view, menuId);
    // The popup menu is not modal: the cine only pauses while the menu is built and shown.
    CImageView* paused = nullptr;
    // Only a cine that is playing is suspended and remembered, so a stopped one is not started by
    // the resume at the end. That resume runs whether or not the menu could be shown.
    if (auto* imageView = dynamic_cast<CImageView*>(view); imageView != nullptr && imageView->IsCinePlaying()) {
        imageView->SuspendCine(true);
        paused = imageView;
    }
    if (!menu->BuildToolBar() || !menu->BuildPopupMenu()) {
        // No toolbar window exists yet at this point, so the object is deleted directly; the
        // destructor also removes the hidden bar if it was made.
        delete menu;
    } else {
        CMultipleViewPane* pane = view->GetPane();
        CWnd* owner = pane != nullptr ? pane->GetOwnerFrame() : nullptr;
        if (owner == nullptr)
            owner = GetThreadFrameWindow();
        // On failure the object is gone already, and with it the current-menu pointer.
        menu->ShowWithMenu(x, y, menu->m_popup, owner);
    }
    if (paused != nullptr)
        paused->ResumeCine();
}

// ------------------------------------------------------------------ command images

void CViewContextMenu::LoadImageIndexes(UINT resourceId)
{
    m_imageIndex.clear();
    const HINSTANCE module = AfxGetResourceHandle();
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), RT_TOOLBAR);
    if (found == nullptr)
        return;
    // A toolbar resource is a row of 16-bit words: version, button width, button height, item
    // count, then the command identifiers. The four leading words take the 8 bytes required below.
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    const std::size_t size = SizeofResource(module, found);
    if (bytes == nullptr || size < 8)
        return;
    const auto word = [bytes](std::size_t index) {
        // The low byte comes first: the bytes 0x92 0x01 give 0x192, which is 402.
        return static_cast<std::uint32_t>(bytes[index * 2] | (bytes[index * 2 + 1] << 8));
    };
    // A count that runs past the resource reads only the entries it holds.
    const std::size_t count = std::min<std::size_t>(word(3), (size - 8) / 2);
    for (std::size_t i = 0; i < count; ++i)
        m_imageIndex[word(4 + i)] = static_cast<std::int32_t>(i);
}

int CViewContextMenu::GetImageIndex(UINT commandId) const
{
    const auto found = m_imageIndex.find(commandId);
    return found != m_imageIndex.end() ? found->second : -1;
}

bool CViewContextMenu::CreateCommandImages()
{
    // The scale is cut to a whole number first: 1.5 counts as 1 and gives 16, while 2 gives 32 and
    // selects bitmap 403, or 405 in the dark look. The image positions come from the toolbar
    // resource itself and serve both bitmap sizes.
    const int side = 16 * static_cast<int>(GetGlobalData().GetRibbonImageScale());
    const UINT toolBar = CQuenryApp::GetThreadLook() == kDarkLook ? kDarkCommandToolBar : kCommandToolBar;
    const UINT bitmap = side == 32 ? toolBar + 1 : toolBar;
    LoadImageIndexes(toolBar);
    CWnd* frame = GetThreadFrameWindow();
    if (frame == nullptr)
        return false;
    auto bar = std::make_unique<CMFCRibbonBar>();
    if (!bar->Create(frame, kHiddenBarStyle, m_menuId))
        return false;
    // The member is set only after the window was made, so the destructor never meets a half-made
    // bar; on failure the unique_ptr frees it.
    m_ribbonBar = bar.release();
    CMFCRibbonCategory* category =
        m_ribbonBar->AddCategory(L"Context Menu", bitmap, bitmap, CSize{side, side}, CSize{side, side});
    m_panel = category->AddPanel(L"Context Menu");
    return m_panel != nullptr;
}

// ------------------------------------------------------------------ the toolbar's groups

bool CViewContextMenu::BuildToolBar()
{
    // This must come first: it fills m_imageIndex and m_panel, which the groups below use for
    // their images and as the place they are added to.
    if (m_view == nullptr || !CreateCommandImages())
        return false;
    std::vector<CMFCRibbonBaseElement*> shown;
    AddViewGroup(shown);
    AddSlabGroup(shown);
    SetCommands(m_ribbonBar, shown);
    // Runs after SetCommands, because the controls that the user sees are the copies on the panel
    // bar.
    UpdateSlabControls();
    return true;
}

void CViewContextMenu::AddViewGroup(std::vector<CMFCRibbonBaseElement*>& shown)
{
    using Kind = ToolbarKind;
    auto group = std::make_unique<CMFCRibbonButtonsGroup>();
    const auto add = [this, &group](UINT id) {
        group->AddButton(std::make_unique<CMFCRibbonButton>(id, L"", GetImageIndex(id)));
    };
    const auto addAll = [&add](std::initializer_list<UINT> ids) {
        for (const UINT id : ids)
            add(id);
    };
    const int sections = views::GetSectionServices().GetSectionCacheCount();
    auto* imageView = dynamic_cast<CImageView*>(m_view);
    const Kind kind = ToolbarKindOf(*m_view);
    bool referenceLine = false;
    // Three-dimensional, transversal and section kinds are tested before the CImageView cast, so
    // they win even for a view derived from it. The two kinds after the cast apply only to views
    // that are not image views.
    if (kind == Kind::ThreeD) {
        addAll({ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_TB_VOLUME, ID_TB_CROP_VOLUME, ID_TB_ORBIT, ID_TB_ROI});
    } else if (kind == Kind::CprTransversal) {
        addAll({ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_MSR_ANNOT, ID_SHOW_COLOR_PALETTE});
    } else if (kind == Kind::Section) {
        addAll({ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_MSR_ANNOT});
        // A section view needs at least two cached sections before it offers the line switch,
        // whereas the image and fallback branches need only one.
        if (sections > 1)
            add(ID_SHOW_SECTION_LINES);
        add(ID_SHOW_COLOR_PALETTE);
        referenceLine = true;
    } else if (imageView != nullptr) {
        // A DPView cell gets no point selection, section lines, colour palette or reference-line
        // button.
        const bool printCell = dynamic_cast<DPView*>(m_view) != nullptr;
        const ImageContent content = ContentOf(*imageView);
        if (!printCell)
            add(ID_SHOW_POINT_SELECTION);
        addAll({ID_SHOW_TEXT, ID_SHOW_RULER});
        if (content.curves)
            add(ID_SHOW_CURVE);
        if (content.shutters)
            add(ID_SHOW_SHUTTER);
        add(ID_SHOW_MSR_ANNOT);
        if (content.overlays)
            add(ID_SHOW_OVERLAY);
        if (!printCell) {
            if (sections > 0)
                add(ID_SHOW_SECTION_LINES);
            add(ID_SHOW_COLOR_PALETTE);
            referenceLine = true;
        }
    } else if (kind == Kind::Cpr) {
        addAll(
            {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_MSR_ANNOT, ID_SHOW_SECTION_LINES, ID_SHOW_COLOR_PALETTE});
    } else if (kind == Kind::QuantitativeAnalysis) {
        addAll({ID_CLEAR_VIEW, ID_SHOW_COLOR_PALETTE});
    } else {
        // There is no image to ask here, so the curve, shutter and overlay switches are offered
        // unconditionally.
        addAll({ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_CURVE, ID_SHOW_SHUTTER, ID_SHOW_MSR_ANNOT,
                ID_SHOW_OVERLAY});
        if (sections > 0)
            add(ID_SHOW_SECTION_LINES);
        add(ID_SHOW_COLOR_PALETTE);
        referenceLine = true;
    }
    if (referenceLine)
        AddReferenceLineButton(*group);
    // The raw pointer is taken before the move empties `group`. The panel owns the group from then
    // on, and `shown` merely lists what SetCommands is to display.
    shown.push_back(group.get());
    m_panel->Add(std::move(group));
}

UINT CViewContextMenu::GetReferenceLineCommand()
{
    bool selected = Settings::GetReferenceLineVisibleSelected();
    bool firstLast = Settings::GetReferenceLineVisibleFirstLast();
    // With both visible flags off, the pair of shown flags decides what the button offers. If
    // those are both set the result is the combined command; if they are both off it is
    // ID_REFERENCELINE_CURRENT.
    if (!selected && !firstLast) {
        selected = Settings::GetReferenceLineShownSelected();
        firstLast = Settings::GetReferenceLineShownFirstLast();
    }
    if (!firstLast)
        return ID_REFERENCELINE_CURRENT;
    return selected ? ID_REFERENCELINE_CURRENTFIRSTLAST : ID_REFERENCELINE_FIRSTLAST;
}

void CViewContextMenu::AddReferenceLineButton(CMFCRibbonButtonsGroup& group)
{
    const UINT command = GetReferenceLineCommand();
    auto button = std::make_unique<CRibbonChoiceButton>(command, GetImageIndex(command));
    button->SetDefaultCommand(TRUE);
    // The drop-down has just these two choices; the combined command can appear only as the main
    // part's own command.
    button->AddChoice(ID_REFERENCELINE_CURRENT, LoadStringText(IDS_REFERENCELINE_CURRENT).c_str(), {},
                      GetImageIndex(ID_REFERENCELINE_CURRENT));
    button->AddChoice(ID_REFERENCELINE_FIRSTLAST, LoadStringText(IDS_REFERENCELINE_FIRSTLAST).c_str(), {},
                      GetImageIndex(ID_REFERENCELINE_FIRSTLAST));
    // This is the source button, owned by the group; the one on the toolbar is a copy that has to
    // be searched for.
    m_referenceLineButton = button.get();
    group.AddButton(std::move(button));
}

void CViewContextMenu::UpdateReferenceLineButton(CMFCRibbonButton& button) const
{
    const UINT command = GetReferenceLineCommand();
    // Identifier and image change together, so the picture always matches the command that a click
    // sends.
    button.SetID(command);
    button.SetImageIndex(GetImageIndex(command));
}

void CViewContextMenu::OnReferenceLineChanged(UINT_PTR commandId, UINT_PTR)
{
    // The notification also carries other view options. The range test relies on the
    // reference-line identifiers being consecutive, with the combined one last.
    if (commandId < ID_REFERENCELINE_CURRENT || commandId > ID_REFERENCELINE_CURRENTFIRSTLAST ||
        m_referenceLineButton == nullptr)
        return;
    // Read before the update: the copy still has this old identifier, and it is the key by which
    // the loop finds it.
    const UINT shownId = m_referenceLineButton->GetID();
    UpdateReferenceLineButton(*m_referenceLineButton);
    // The toolbar shows a copy, which still carries the command it was copied with.
    for (int index = 0; index < m_wndPanelBar.GetCount(); ++index) {
        std::vector<CMFCRibbonBaseElement*> elements;
        m_wndPanelBar.GetElement(index)->GetElements(elements);
        for (CMFCRibbonBaseElement* element : elements) {
            auto* copy = dynamic_cast<CRibbonChoiceButton*>(element);
            if (copy != nullptr && copy->GetID() == shownId) {
                UpdateReferenceLineButton(*copy);
                // Ends the outer loop as well, since the break leaves only the inner one.
                index = m_wndPanelBar.GetCount();
                break;
            }
        }
    }
    // The object is registered from its constructor on, so a notification can arrive before there
    // is a window to redraw.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// ------------------------------------------------------------------ showing

bool CViewContextMenu::ShowWithMenu(int x, int y, HMENU popup, CWnd* owner)
{
    CContextMenuManager* manager = AfxGetContextMenuManager();
    if (manager == nullptr || popup == nullptr || owner == nullptr) {
        delete this;
        return false;
    }
    // One mini toolbar at a time: an earlier one still open goes.
    if (CMFCRibbonMiniToolBar* earlier = manager->GetCurrentMiniToolBar(); earlier != nullptr && earlier != this)
        earlier->DestroyWindow();
    const CSize size = CalcSize();
    // A toolbar window that cannot be made must take its object with it (and the current-menu
    // pointer with the object), so that later right clicks open menus again. The class library
    // deletes it in most failures; a window refused before its first message leaves the object
    // behind with the dead handle, and the menu deletes itself then.
    bool deleted = false;
    m_deleted = &deleted;
    // The toolbar's bottom edge lies 15 pixels above the click: for y = 500 and a height of 40 its
    // top is at 445.
    const BOOL created = Create(m_ribbonBar, x, y - static_cast<int>(size.cy) - kToolBarGap);
    // The local flag has to be tested before any member is touched, even m_deleted, because the
    // object may be gone.
    if (deleted)
        return false;
    // Cleared so that a later destruction does not write to a local of a method that has returned.
    m_deleted = nullptr;
    if (!created) {
        if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
            DestroyWindow();
            return false;
        }
        Detach();
        delete this;
        return false;
    }
    m_wndPanelBar.SetWindowText(L"IDR_VIEW_POPUPBAR");
    if (CSlabThicknessEdit* edit = GetShownThicknessEdit();
        edit != nullptr && edit->GetEditCtrl() != nullptr && edit->GetEditCtrl()->GetSafeHwnd() != nullptr) {
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR;
        format.crTextColor = GetGlobalData().clrBarText;
        edit->GetEditCtrl()->SetDefaultCharFormat(format);
    }
    // Showing the popup can destroy the toolbar and this object with it. The handle is kept in a
    // local so that the checks after ShowPopupMenu need no member.
    const HWND self = m_hWnd;
    manager->SetCurrentMiniToolBar(this);
    m_bContextMenuMode = TRUE;
    m_contextMenuMode = true;
    if (!manager->ShowPopupMenu(popup, x, y, owner)) {
        // Without its menu the toolbar does not stay.
        if (::IsWindow(self))
            ::DestroyWindow(self);
        return false;
    }
    if (!::IsWindow(self))
        return false;
    CMFCPopupMenu* shownMenu = CMFCPopupMenu::GetActiveMenu();
    // No menu window is left to adjust, but the toolbar still stands, so this counts as shown.
    if (shownMenu == nullptr || shownMenu->GetSafeHwnd() == nullptr)
        return true;
    shownMenu->ModifyStyle(WS_SYSMENU, 0);
    shownMenu->SetWindowText(L"IDR_VIEW_POPUPMENU");
    shownMenu->SetConnectedToolBar(self);
    CRect rect;
    shownMenu->GetWindowRect(&rect);
    // A menu whose top is at or below the click opened downwards and leaves the toolbar's place
    // free.
    if (rect.top >= y)
        return true;
    // The menu opened upwards over the toolbar: the toolbar goes below it when it fits there.
    const int limit = 2 * GetSystemMetrics(SM_CYMAXIMIZED) - GetSystemMetrics(SM_CYSCREEN);
    const int top = rect.bottom + kToolBarGap + size.cy < limit ? rect.bottom + kToolBarGap
                                                                : rect.top - static_cast<int>(size.cy) - kToolBarGap;
    // Only the position changes; SWP_NOACTIVATE keeps the move from activating the toolbar while
    // the menu is open.
    SetWindowPos(nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

int CViewContextMenu::OnCreate(CREATESTRUCTW* create)
{
    CTooltipManager* tooltips = AfxGetTooltipManager();
    CMFCToolTipInfo full;
    // The description width follows the interface scale: 300 at a scale of 1.5.
    full.m_nMaxDescrWidth = static_cast<int>(200 * GetGlobalData().GetInterfaceScale());
    if (CMFCVisualManager* look = CMFCVisualManager::GetInstance())
        look->GetToolTipInfo(full, AFX_TOOLTIP_TYPE_RIBBON);
    // The toolbar's own tips show the label alone while its bars are made.
    CMFCToolTipInfo brief = full;
    brief.m_bDrawDescription = FALSE;
    brief.m_bDrawIcon = FALSE;
    brief.m_bDrawSeparator = FALSE;
    if (tooltips != nullptr)
        tooltips->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CQuenryToolTipCtrl::kRuntimeClass, &brief);
    const int result = CMFCRibbonMiniToolBar::OnCreate(create);
    // The parameters belong to the tooltip manager and apply to the ribbon tip type as a whole, so
    // the full set is put back even when the base creation failed.
    if (tooltips != nullptr)
        tooltips->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CQuenryToolTipCtrl::kRuntimeClass, &full);
    return result;
}
