#include "platform/mfc/bars/CMFCRibbonBar.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/bars/CMFCRibbonPanelMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/bars/RibbonListPopup.h"
#include "platform/controls/EditMessages.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
// The one tool of a ribbon bar's tip.
constexpr UINT_PTR kBarTool = 1;
}

const CRuntimeClass CMFCRibbonBar::kRuntimeClass = CreatableRuntimeClassFor<CMFCRibbonBar, CPane>("CMFCRibbonBar");

const MessageMap* CMFCRibbonBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMFCRibbonBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMFCRibbonBar::OnDestroy>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCRibbonBar::OnMouseMove>(),
        MessageEntry<WM_MOUSELEAVE, &CMFCRibbonBar::OnMouseLeave>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCRibbonBar::OnLButtonDown>(),
        // A quick second press (on a combo whose list just closed) is a press like any other.
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CMFCRibbonBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCRibbonBar::OnLButtonUp>(),
        WindowMessageEntry<WM_RBUTTONUP, &CMFCRibbonBar::OnRButtonUp>(),
        MessageEntry<WM_IDLEUPDATECMDUI, &CMFCRibbonBar::OnIdleUpdateCmdUI>(),
        RegisteredMessageEntry<&CMFCRibbonBar::OnUpdateToolTips>(AFX_WM_UPDATETOOLTIPS),
    };
    static constexpr MessageMap map{&CPane::GetThisMessageMap, entries};
    return &map;
}

CMFCRibbonBar::CMFCRibbonBar() = default;

CMFCRibbonBar::~CMFCRibbonBar()
{
    CloseBarMenu();
    CTooltipManager::DeleteToolTip(m_pToolTip);
    // A floating mini toolbar outlives the hidden bar its copies came from.
    for (CMFCRibbonPanelMenuBar* copies : std::exchange(m_copies, {}))
        copies->ForgetBar(this);
    // The categories' elements tell the bar of their going; the bar is still whole here.
    m_categories.clear();
}

BOOL CMFCRibbonBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    return CPane::CreateEx(0, nullptr, style | WS_CHILD, CRect{}, parent, id, 0);
}

CMFCRibbonCategory* CMFCRibbonBar::AddCategory(LPCWSTR name, UINT smallImagesId, UINT largeImagesId,
                                               CSize smallImageSize, CSize largeImageSize)
{
    m_categories.push_back(
        std::make_unique<CMFCRibbonCategory>(*this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize));
    return m_categories.back().get();
}

CMFCRibbonCategory* CMFCRibbonBar::GetCategory(int index) const
{
    if (index < 0 || index >= GetCategoryCount())
        return nullptr;
    return m_categories[static_cast<std::size_t>(index)].get();
}

CMFCRibbonBaseElement* CMFCRibbonBar::FindCategoryElementByID(UINT id) const
{
    for (const auto& category : m_categories) {
        if (CMFCRibbonBaseElement* found = category->FindByID(id))
            return found;
    }
    return nullptr;
}

void CMFCRibbonBar::GetVisibleElements(std::vector<CMFCRibbonBaseElement*>& elements)
{
    elements.clear();
}

CMFCRibbonBaseElement* CMFCRibbonBar::HitTest(CPoint point)
{
    std::vector<CMFCRibbonBaseElement*> elements;
    GetVisibleElements(elements);
    for (CMFCRibbonBaseElement* element : elements) {
        if (CMFCRibbonBaseElement* hit = element->HitTest(point))
            return hit;
    }
    return nullptr;
}

void CMFCRibbonBar::ForgetElement(const CMFCRibbonBaseElement* element)
{
    if (m_pHighlighted == element)
        m_pHighlighted = nullptr;
    if (m_pPressed == element)
        m_pPressed = nullptr;
}

void CMFCRibbonBar::AddCopiesOf(CMFCRibbonPanelMenuBar* copies)
{
    if (copies != nullptr && std::find(m_copies.begin(), m_copies.end(), copies) == m_copies.end())
        m_copies.push_back(copies);
}

void CMFCRibbonBar::RemoveCopiesOf(CMFCRibbonPanelMenuBar* copies)
{
    std::erase(m_copies, copies);
}

BOOL CMFCRibbonBar::OnShowRibbonContextMenu(CWnd*, int, int, CMFCRibbonBaseElement*)
{
    return FALSE;
}

BOOL CMFCRibbonBar::ShowBarMenu(std::vector<RibbonListRow> rows, CPoint point, std::function<void(int row)> choose)
{
    CloseBarMenu();
    RibbonListPopup* menu = RibbonListPopup::Show(
        this, CRect{point, point}, std::move(rows), -1,
        [choose = std::move(choose)](int row) {
            if (choose)
                choose(row);
        },
        [this] { m_pBarMenu = nullptr; });
    if (menu == nullptr)
        return FALSE;
    m_pBarMenu = menu;
    return TRUE;
}

void CMFCRibbonBar::CloseBarMenu()
{
    RibbonListPopup* menu = m_pBarMenu;
    m_pBarMenu = nullptr;
    if (menu != nullptr)
        menu->Abandon();
}

void CMFCRibbonBar::OnEditContextMenu(CMFCRibbonRichEditCtrl* edit, CPoint point)
{
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return;
    long start = 0;
    long end = 0;
    edit->GetSel(start, end);
    const bool selected = start != end;
    const bool readOnly = (edit->GetStyle() & ES_READONLY) != 0;
    const bool canPaste = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    enum Row { Cut, Copy, Paste, SelectAll };
    std::vector<RibbonListRow> rows(4);
    rows[Cut] = RibbonListRow{L"Cu&t", 0, nullptr, false, !selected || readOnly};
    rows[Copy] = RibbonListRow{L"&Copy", 0, nullptr, false, !selected};
    rows[Paste] = RibbonListRow{L"&Paste", 0, nullptr, false, !canPaste || readOnly};
    rows[SelectAll] = RibbonListRow{L"Select &All", 0, nullptr, false, edit->GetWindowTextLength() == 0};
    // The edit window may go while the menu is open: it is reached by its handle.
    const HWND window = edit->GetSafeHwnd();
    ShowBarMenu(std::move(rows), point, [window](int row) {
        if (!::IsWindow(window))
            return;
        switch (row) {
        case Cut:
            ::SendMessageW(window, WM_CUT, 0, 0);
            break;
        case Copy:
            ::SendMessageW(window, WM_COPY, 0, 0);
            break;
        case Paste:
            ::SendMessageW(window, WM_PASTE, 0, 0);
            break;
        case SelectAll:
            ::SendMessageW(window, EM_SETSEL, 0, static_cast<LPARAM>(-1));
            break;
        default:
            return;
        }
        ::SetFocus(window);
    });
}

void CMFCRibbonBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    std::vector<CMFCRibbonBaseElement*> elements;
    GetVisibleElements(elements);
    for (CMFCRibbonBaseElement* element : elements)
        element->OnUpdateCmdUI(target, disableIfNoHandler);
}

BOOL CMFCRibbonBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr) {
        std::vector<CMFCRibbonBaseElement*> visible;
        GetVisibleElements(visible);
        std::vector<CMFCRibbonBaseElement*> elements;
        for (CMFCRibbonBaseElement* element : visible)
            element->GetElements(elements);
        for (CMFCRibbonBaseElement* element : elements) {
            if (element->OnNotify(header, result))
                return TRUE;
        }
    }
    return CPane::OnNotify(wParam, lParam, result);
}

int CMFCRibbonBar::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    MakeToolTip();
    return 0;
}

void CMFCRibbonBar::OnDestroy()
{
    CloseBarMenu();
    CTooltipManager::DeleteToolTip(m_pToolTip);
    m_pHighlighted = nullptr;
    m_pPressed = nullptr;
    Default();
}

void CMFCRibbonBar::MakeToolTip()
{
    if (!CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_RIBBON))
        return;
    CRect client;
    GetClientRect(&client);
    m_pToolTip->AddTool(this, L"", &client, kBarTool);
    UpdateToolTipTexts();
}

void CMFCRibbonBar::UpdateToolTipTexts()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_pToolTip->SetToolRect(this, kBarTool, &client);
    const std::wstring label = m_pHighlighted != nullptr ? m_pHighlighted->GetToolTipText() : std::wstring{};
    m_pToolTip->UpdateTipText(label.c_str(), this, kBarTool);
    if (auto* featurePack = dynamic_cast<CMFCToolTipCtrl*>(m_pToolTip))
        featurePack->SetDescription(m_pHighlighted != nullptr ? m_pHighlighted->GetDescription() : std::wstring{});
}

LRESULT CMFCRibbonBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & AFX_TOOLTIP_TYPE_RIBBON) == 0 || m_hWnd == nullptr)
        return 0;
    CTooltipManager::DeleteToolTip(m_pToolTip);
    MakeToolTip();
    return 0;
}

void CMFCRibbonBar::DrawVisibleElements(CDC* dc)
{
    const HGDIOBJ oldFont = dc->SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    std::vector<CMFCRibbonBaseElement*> elements;
    GetVisibleElements(elements);
    for (CMFCRibbonBaseElement* element : elements) {
        if (!element->GetRect().IsRectEmpty())
            element->OnDraw(dc);
    }
    dc->SelectObject(oldFont);
}

void CMFCRibbonBar::RedrawElement(const CMFCRibbonBaseElement* element)
{
    if (element != nullptr && m_hWnd != nullptr && !element->GetRect().IsRectEmpty())
        InvalidateRect(&element->GetRect(), FALSE);
}

void CMFCRibbonBar::SetHighlighted(CMFCRibbonBaseElement* element)
{
    if (element == m_pHighlighted)
        return;
    if (m_pHighlighted != nullptr) {
        m_pHighlighted->SetHighlighted(FALSE);
        RedrawElement(m_pHighlighted);
    }
    m_pHighlighted = element;
    if (m_pHighlighted != nullptr) {
        m_pHighlighted->SetHighlighted(TRUE);
        RedrawElement(m_pHighlighted);
    }
    // A tip shown for the element left behind goes; the next one shows the new element's texts.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->Pop();
    UpdateToolTipTexts();
}

void CMFCRibbonBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    SetHighlighted(HitTest(point));
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
        if (const MSG* current = GetCurrentMessage()) {
            MSG relayed = *current;
            m_pToolTip->RelayEvent(&relayed);
        }
    }
}

LRESULT CMFCRibbonBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_trackingLeave = false;
    if (GetCapture() != this)
        SetHighlighted(nullptr);
    return 0;
}

void CMFCRibbonBar::OnLButtonDown(UINT, CPoint point)
{
    CMFCRibbonBaseElement* hit = HitTest(point);
    if (hit == nullptr || hit->IsDisabled())
        return;
    m_pPressed = hit;
    hit->SetPressed(TRUE);
    RedrawElement(hit);
    SetCapture();
}

void CMFCRibbonBar::OnLButtonUp(UINT, CPoint point)
{
    CMFCRibbonBaseElement* pressed = m_pPressed;
    m_pPressed = nullptr;
    if (GetCapture() == this)
        ReleaseCapture();
    if (pressed == nullptr)
        return;
    pressed->SetPressed(FALSE);
    RedrawElement(pressed);
    // Only a release over the element that was pressed counts as a click.
    if (HitTest(point) == pressed)
        pressed->OnClick(point);
}

void CMFCRibbonBar::OnRButtonUp(UINT, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    OnShowRibbonContextMenu(this, screen.x, screen.y, HitTest(point));
}

LRESULT CMFCRibbonBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    CFrameWnd* target = dynamic_cast<CFrameWnd*>(GetOwner());
    if (target == nullptr)
        target = GetParentFrame();
    if (target == nullptr)
        return 0;
    // Only elements whose state changed are drawn again: the pass runs whenever the queue
    // empties.
    std::vector<CMFCRibbonBaseElement*> visible;
    GetVisibleElements(visible);
    std::vector<CMFCRibbonBaseElement*> elements;
    for (CMFCRibbonBaseElement* element : visible)
        element->GetElements(elements);
    struct State {
        BOOL disabled;
        BOOL checked;
        std::wstring text;
    };
    std::vector<State> before;
    before.reserve(elements.size());
    for (const CMFCRibbonBaseElement* element : elements)
        before.push_back({element->IsDisabled(), element->IsChecked(), element->GetText()});
    OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const CMFCRibbonBaseElement* element = elements[index];
        if (element->IsDisabled() != before[index].disabled || element->IsChecked() != before[index].checked ||
            element->GetText() != before[index].text)
            RedrawElement(element);
    }
    return 0;
}
