// The button's messages: creation and subclassing, focus, keys, the mouse press with its numeric
// auto-repeat, and the button messages answered from the object's own state.
#include "ui/controls/CButtonEx.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "ui/controls/CSkinnedControlRenderer.h"

namespace {

// A walk round a dialog group ends here at the latest, should the group never lead back.
constexpr int kMaxGroupWalk = 1024;

bool IsPushCapableType(UINT type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON;
}

bool IsDefaultType(UINT type)
{
    return type == BS_DEFPUSHBUTTON || type == BS_DEFSPLITBUTTON;
}

// The type as the button stores it: the default is kept apart, so a default type becomes its
// plain one.
UINT WithoutDefault(UINT type)
{
    return type == BS_DEFPUSHBUTTON ? BS_PUSHBUTTON : type == BS_DEFSPLITBUTTON ? BS_SPLITBUTTON : type;
}

}

void CButtonEx::TakeOverStyle(DWORD style, bool frameChanged)
{
    const UINT type = style & BS_TYPEMASK;
    m_pushCapable = IsPushCapableType(type) ? 1 : 0;
    m_default = IsDefaultType(type) ? 1 : 0;
    m_buttonType = WithoutDefault(type);
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, frameChanged ? SWP_FRAMECHANGED : 0);
}

void CButtonEx::SetDefaultCapable(bool capable)
{
    const bool defaultLook = m_pushCapable != 0 && m_default != 0;
    // Only a push or split button can be given the capability back; a check box or radio button
    // never had it.
    m_pushCapable = capable && IsPushCapableType(m_buttonType) ? 1 : 0;
    m_defaultCapabilityCleared = !capable;
    if (!capable)
        m_default = 0;
    if (defaultLook && !capable && ::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

void CButtonEx::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Windows this object creates come here before their first message, with the creation
    // style already in place; WM_CREATE then only copies the text.
    TakeOverStyle(GetStyle(), true);
    GetWindowText(m_text);
    UpdateFont();
}

LRESULT CButtonEx::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CButton::WindowProc(WM_CREATE, wParam, lParam);
    if (result == -1)
        return result;
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        TakeOverStyle(create != nullptr ? create->style : GetStyle(), false);
    }
    GetWindowText(m_text);
    UpdateFont();
    return result;
}

void CButtonEx::OnDestroyMessage()
{
    KillRepeatTimer();
    ReleaseIconAndTooltip();
    m_images.reset();
}

void CButtonEx::OnPaintMessage()
{
    CPaintDC dc(this);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = m_hWnd;
    item.hDC = dc.GetSafeHdc();
    GetClientRect(&item.rcItem);
    if ((GetStyle() & WS_DISABLED) != 0)
        item.itemState |= ODS_DISABLED;
    if ((m_stateFlags & kButtonPushed) != 0)
        item.itemState |= ODS_SELECTED;
    if ((m_stateFlags & kButtonFocused) != 0) {
        item.itemState |= ODS_FOCUS;
        const auto cues = static_cast<UINT>(SendMessage(WM_QUERYUISTATE));
        if ((cues & UISF_HIDEFOCUS) != 0)
            item.itemState |= ODS_NOFOCUSRECT;
    }
    if (m_pushCapable != 0 && m_default != 0)
        item.itemState |= ODS_DEFAULT;
    DrawItem(&item);
}

LRESULT CButtonEx::OnSetTextMessage(WPARAM wParam, LPARAM lParam)
{
    // Nothing erases a group box: a shorter caption would leave the old one's ends beside it.
    const CRect stale = IsGroupBox() ? CurrentCaptionGap() : CRect();
    const LRESULT result = CButton::WindowProc(WM_SETTEXT, wParam, lParam);
    std::wstring text;
    GetWindowText(text);
    if (text != m_text) {
        if (!stale.IsRectEmpty()) {
            CClientDC dc(this);
            FillCaptionGround(dc, stale);
        }
        m_text = std::move(text);
        m_minTextWidth = -1;
        UpdateFont();
        InvalidateLayout();
    }
    return result;
}

void CButtonEx::OnSetFontMessage(WPARAM wParam, LPARAM lParam)
{
    CButton::WindowProc(WM_SETFONT, wParam, lParam);
    auto* font = reinterpret_cast<HFONT>(wParam);
    if (font == nullptr)
        return;
    m_fontInUse = font;
    m_layoutDirty = true;
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
        Invalidate(FALSE);
}

void CButtonEx::OnEnableMessage(bool enabled)
{
    if (!enabled) {
        if ((m_stateFlags & (kButtonMousePress | kButtonPushed | kButtonCaptured)) != 0)
            EndPress(false);
        if (m_autoRepeat) {
            KillRepeatTimer();
            m_repeatSuspended = true;
        }
    } else {
        m_repeatSuspended = false;
    }
    Invalidate(FALSE);
}

void CButtonEx::EnableButton(bool enable)
{
    OnEnableMessage(enable);
    EnableWindow(enable ? TRUE : FALSE);
}

void CButtonEx::OnSetFocusMessage(WPARAM, LPARAM)
{
    m_stateFlags |= kButtonFocused;
    Invalidate(FALSE);
    const bool radio = m_buttonType == BS_RADIOBUTTON || m_buttonType == BS_AUTORADIOBUTTON;
    if (radio && (m_stateFlags & kButtonCheckMask) == 0 &&
        (m_stateFlags & (kButtonNoClickOnFocus | kButtonTakingCapture)) == 0)
        Click();
}

void CButtonEx::OnKillFocusMessage(WPARAM wParam, LPARAM)
{
    m_stateFlags &= ~kButtonHot;
    if ((m_stateFlags & kButtonMousePress) != 0)
        SendSelf(BM_SETSTATE, FALSE, 0);
    // A button still pushed by the space key clicks as it loses the focus; one whose press is
    // showing its menu clicked at the press already, and the owner may move the focus as the menu
    // ends.
    EndPress((m_stateFlags & kButtonDropDownPressed) == 0);
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        m_stateFlags &= ~kButtonFocused;
    Invalidate(FALSE);
}

LRESULT CButtonEx::OnGetDlgCodeMessage(WPARAM, LPARAM lParam)
{
    UINT code = 0;
    switch (m_buttonType) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_PUSHBOX:
    case BS_SPLITBUTTON:
    case BS_DEFSPLITBUTTON:
        code = DLGC_UNDEFPUSHBUTTON;
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        code = DLGC_RADIOBUTTON;
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
        // Check boxes take "+", "-" and "=" as check and uncheck keys, nothing else.
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (message != nullptr && message->message == WM_CHAR &&
            (message->wParam == L'+' || message->wParam == L'-' || message->wParam == L'='))
            code = DLGC_WANTCHARS;
        break;
    }
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        break;
    }
    if (m_pushCapable != 0 || m_default != 0) {
        code &= ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
        code |= m_default != 0 ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    } else if (m_defaultCapabilityCleared) {
        code &= ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    }
    return code | DLGC_BUTTON;
}

void CButtonEx::OnCharMessage(WPARAM wParam)
{
    if ((m_stateFlags & kButtonMousePress) != 0)
        return;
    UINT wanted = 0;
    if (wParam == L'+' || wParam == L'=')
        wanted = BST_CHECKED;
    else if (wParam == L'-')
        wanted = BST_UNCHECKED;
    else
        return;
    if ((m_stateFlags & kButtonCheckMask) == wanted)
        return;
    if (m_buttonType == BS_AUTOCHECKBOX)
        SetCheckState(wanted);
    NotifyClicked();
}

LRESULT CButtonEx::OnKeyDownMessage(WPARAM wParam, LPARAM lParam)
{
    if ((m_stateFlags & (kButtonMousePress | kButtonDropDownPressed)) != 0)
        return 0;
    if (wParam == VK_SPACE) {
        if ((m_stateFlags & kButtonCaptured) == 0) {
            m_stateFlags |= kButtonCaptured | kButtonTakingCapture;
            SetCapture();
            m_stateFlags &= ~kButtonTakingCapture;
        }
        SetPushedState(true);
        if (m_showDropDownArrow)
            SetCheckState(BST_CHECKED);
        return 0;
    }
    if ((wParam == VK_UP || wParam == VK_DOWN) && IsSplitType()) {
        m_stateFlags |= kButtonDropDownPressed;
        Invalidate(FALSE);
        NotifyDropDown();
        m_stateFlags &= ~kButtonDropDownPressed;
        Invalidate(FALSE);
        return 0;
    }
    EndPress(false);
    return CButton::WindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT CButtonEx::OnKeyUpMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_TAB || (m_stateFlags & (kButtonMousePress | kButtonDropDownPressed)) != 0)
        return CButton::WindowProc(message, wParam, lParam);
    EndPress(wParam == VK_SPACE);
    if (message == WM_KEYUP && wParam == VK_SPACE && m_showDropDownArrow)
        SetCheckState(BST_UNCHECKED);
    return 0;
}

void CButtonEx::PressWithMouse(CPoint point, WPARAM, UINT, LRESULT& result, bool& handled)
{
    result = 0;
    handled = true;
    if (m_showDropDownArrow) {
        // A menu button opens its menu at the press: the owner (or a derived button) does it
        // when told of the click, while the button looks pushed.
        m_stateFlags |= kButtonDropDownPressed;
        SetPushedState(true);
        SetCheckState(BST_CHECKED);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        NotifyClicked();
        if (m_hWnd == nullptr)
            return;
        SetCheckState(BST_UNCHECKED);
        SetPushedState(false);
        m_stateFlags &= ~kButtonDropDownPressed;
        Invalidate(FALSE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (IsSplitType() && DropDownRect(client).PtInRect(point)) {
        m_stateFlags |= kButtonDropDownPressed;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        NotifyDropDown();
        if (m_hWnd == nullptr)
            return;
        m_stateFlags &= ~kButtonDropDownPressed;
        Invalidate(FALSE);
        return;
    }
    if ((m_stateFlags & kButtonHot) == 0) {
        m_stateFlags |= kButtonHot;
        platform::TrackMouseLeave(m_hWnd);
    }
    // The focus and the capture arrive while the press is being set up; a radio button must
    // not take the focus as a click of its own.
    m_stateFlags |= kButtonTakingCapture;
    if (GetFocus() != this)
        SetFocus();
    SetCapture();
    m_stateFlags &= ~kButtonTakingCapture;
    m_stateFlags |= kButtonCaptured | kButtonMousePress;
    SetPushedState(client.PtInRect(point) != FALSE);
    if (m_autoRepeat && RepeatsWhenHeld())
        StartNumericPress();
}

void CButtonEx::StartNumericPress()
{
    KillRepeatTimer();
    m_currentStep = m_initialStep;
    if (m_repeatSuspended)
        return;
    StepAndRepeatAfter(m_initialDelay);
}

void CButtonEx::StepAndRepeatAfter(int delay)
{
    const double value = m_numericValue + m_currentStep;
    if (value >= m_numericMin && value <= m_numericMax) {
        ReportStep(value);
        if (m_hWnd != nullptr && delay > 0)
            m_repeatTimer = SetTimer(kButtonRepeatTimer, static_cast<UINT>(delay), nullptr);
    } else {
        // Past a bound the value stops at it, and the repetition with it.
        ReportStep(value > m_numericMax ? m_numericMax : m_numericMin);
    }
}

void CButtonEx::NumericTick()
{
    KillRepeatTimer();
    if (m_repeatSuspended)
        return;
    m_currentStep *= m_stepFactor;
    if (m_stepLimitOn) {
        const bool passed = m_stepLimit < 0 ? m_currentStep < m_stepLimit : m_currentStep > m_stepLimit;
        if (passed)
            m_currentStep = m_stepLimit;
    }
    StepAndRepeatAfter(m_repeatPeriod);
}

void CButtonEx::ReportStep(double value)
{
    m_numericValue = value;
    m_stateFlags |= kButtonReportingStep;
    NotifyClicked();
    m_stateFlags &= ~kButtonReportingStep;
}

void CButtonEx::KillRepeatTimer()
{
    if (m_repeatTimer == 0)
        return;
    if (m_hWnd != nullptr)
        KillTimer(m_repeatTimer);
    m_repeatTimer = 0;
}

BOOL CButtonEx::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && message->message == WM_TIMER && message->hwnd == m_hWnd &&
        message->wParam == kButtonRepeatTimer) {
        if (m_repeatTimer != 0)
            NumericTick();
        return TRUE;
    }
    return CButton::PreTranslateMessage(message);
}

void CButtonEx::SetPushedState(bool pushed)
{
    const DWORD before = m_stateFlags;
    if (pushed)
        m_stateFlags |= kButtonPushed;
    else
        m_stateFlags &= ~kButtonPushed;
    if (before != m_stateFlags && m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CButtonEx::SetCheckState(UINT check)
{
    const DWORD before = m_stateFlags;
    m_stateFlags = (m_stateFlags & ~kButtonCheckMask) | (check & kButtonCheckMask);
    if (before != m_stateFlags && m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CButtonEx::EndPress(bool click)
{
    const bool wasPushed = (m_stateFlags & kButtonPushed) != 0;
    const bool captured = (m_stateFlags & kButtonCaptured) != 0;
    m_stateFlags &= ~(kButtonMousePress | kButtonCaptured);
    if (wasPushed)
        SetPushedState(false);
    if (wasPushed && click)
        Click();
    if (m_hWnd == nullptr)
        return;
    if (captured && GetCapture() == this)
        ReleaseCapture();
    Invalidate(FALSE);
}

void CButtonEx::Click()
{
    const UINT check = m_stateFlags & kButtonCheckMask;
    switch (m_buttonType) {
    case BS_AUTOCHECKBOX:
        SetCheckState(check != BST_UNCHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        SetCheckState(check == BST_UNCHECKED ? BST_CHECKED : check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheckState(BST_CHECKED);
        UncheckGroupSiblings();
        break;
    default:
        break;
    }
    if (m_hWnd != nullptr)
        NotifyClicked();
}

void CButtonEx::UncheckGroupSiblings()
{
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return;
    HWND other = GetNextDlgGroupItem(parent, m_hWnd, FALSE);
    for (int walked = 0; other != nullptr && other != m_hWnd && walked < kMaxGroupWalk; ++walked) {
        if ((SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        other = GetNextDlgGroupItem(parent, other, FALSE);
    }
}

void CButtonEx::SendCommand(WORD code)
{
    const HWND parent = ::GetParent(m_hWnd);
    if (parent != nullptr)
        SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), code),
                     reinterpret_cast<LPARAM>(m_hWnd));
}

void CButtonEx::NotifyClicked()
{
    SendCommand(BN_CLICKED);
}

void CButtonEx::NotifyDropDown()
{
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return;
    NMBCDROPDOWN drop{};
    drop.hdr.hwndFrom = m_hWnd;
    drop.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    drop.hdr.code = BCN_DROPDOWN;
    GetClientRect(&drop.rcButton);
    SendMessageW(parent, WM_NOTIFY, drop.hdr.idFrom, reinterpret_cast<LPARAM>(&drop));
}

void CButtonEx::SendSelf(UINT message, WPARAM wParam, LPARAM lParam)
{
    ::SendMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CButtonEx::OnLButtonUpMessage(WPARAM wParam, LPARAM lParam)
{
    KillRepeatTimer();
    m_layoutDirty = true;
    if ((m_stateFlags & kButtonHot) == 0)
        SendSelf(WM_CANCELMODE, 0, 0);
    if (m_hWnd == nullptr)
        return 0;
    CRect client;
    GetClientRect(&client);
    const CPoint point = CPoint(lParam);
    const bool inside = client.PtInRect(point) != FALSE;
    if (!inside)
        m_stateFlags &= ~kButtonHot;
    if ((m_stateFlags & kButtonMousePress) == 0)
        return CButton::WindowProc(WM_LBUTTONUP, wParam, lParam);
    SetPushedState(inside);
    EndPress(true);
    return 0;
}

void CButtonEx::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    CRect client;
    GetClientRect(&client);
    const CPoint point = CPoint(lParam);
    const bool inside = client.PtInRect(point) != FALSE;
    if (inside && (m_stateFlags & kButtonHot) == 0) {
        m_stateFlags |= kButtonHot;
        platform::TrackMouseLeave(m_hWnd);
        Invalidate(FALSE);
    }
    if ((m_stateFlags & kButtonMousePress) != 0)
        SetPushedState(inside);
    if (!inside)
        KillRepeatTimer();
}

LRESULT CButtonEx::OnCaptureChangedMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CButton::WindowProc(WM_CAPTURECHANGED, wParam, lParam);
    if (reinterpret_cast<HWND>(lParam) != m_hWnd && (m_stateFlags & kButtonCaptured) != 0) {
        m_stateFlags &= ~kButtonHot;
        if ((m_stateFlags & kButtonMousePress) != 0)
            SendSelf(BM_SETSTATE, FALSE, 0);
        m_stateFlags &= ~(kButtonCaptured | kButtonMousePress);
        KillRepeatTimer();
        Invalidate(FALSE);
    }
    return result;
}

void CButtonEx::OnClickMessage()
{
    if ((m_stateFlags & kButtonInClick) != 0)
        return;
    m_stateFlags |= kButtonInClick;
    SendSelf(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (m_hWnd != nullptr) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        SendSelf(WM_LBUTTONUP, 0, 0);
    }
    if (m_hWnd != nullptr && (m_stateFlags & kButtonMousePress) == 0 &&
        (m_stateFlags & (kButtonPushed | kButtonCaptured)) != 0) {
        // What the press left behind goes without a click of its own.
        EndPress(false);
    }
    m_stateFlags &= ~kButtonInClick;
}

void CButtonEx::OnSetCheckMessage(WPARAM wParam)
{
    SetCheckState(static_cast<UINT>(wParam) & kButtonCheckMask);
}

LRESULT CButtonEx::OnGetStateMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT native = CButton::WindowProc(BM_GETSTATE, wParam, lParam);
    return (native & ~LRESULT{0x000F}) | static_cast<LRESULT>(m_stateFlags & 0x000F);
}

void CButtonEx::OnSetStyleMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT given = static_cast<UINT>(wParam) & BS_TYPEMASK;
    if (IsPushCapableType(given))
        m_default = IsDefaultType(given) ? 1 : 0;
    UINT type = WithoutDefault(given);
    // The dialog moves the default with plain push-button styles; a split button stays one.
    if (m_buttonType == BS_SPLITBUTTON && type == BS_PUSHBUTTON)
        type = BS_SPLITBUTTON;
    if (type != BS_OWNERDRAW && type != m_buttonType) {
        m_buttonType = type;
        m_layoutDirty = true;
    }
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
        Invalidate(FALSE);
}

LRESULT CButtonEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE || message == WM_RBUTTONDOWN ||
        message == WM_RBUTTONUP || message == WM_MBUTTONDOWN || message == WM_MBUTTONUP || message == WM_LBUTTONDBLCLK)
        RelayToTooltip(message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        return OnCreateMessage(wParam, lParam);
    case WM_DESTROY:
        OnDestroyMessage();
        break;
    case WM_PAINT:
        OnPaintMessage();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT:
        return OnSetTextMessage(wParam, lParam);
    case WM_SETFONT:
        OnSetFontMessage(wParam, lParam);
        return 0;
    case WM_SIZE:
    case WM_MOVE:
        m_layoutDirty = true;
        break;
    case WM_ENABLE:
        OnEnableMessage(wParam != 0);
        return 0;
    case WM_SETFOCUS:
        OnSetFocusMessage(wParam, lParam);
        return 0;
    case WM_KILLFOCUS:
        OnKillFocusMessage(wParam, lParam);
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCodeMessage(wParam, lParam);
    case WM_CHAR:
        if (m_buttonType == BS_CHECKBOX || m_buttonType == BS_AUTOCHECKBOX) {
            OnCharMessage(wParam);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        return OnKeyDownMessage(wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return OnKeyUpMessage(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        if (IsGroupBox())
            return 0;
        if (m_buttonType == BS_RADIOBUTTON || m_buttonType == BS_USERBUTTON || m_buttonType == BS_OWNERDRAW) {
            SendCommand(BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN: {
        if (IsGroupBox())
            return 0;
        LRESULT result = 0;
        bool handled = false;
        PressWithMouse(CPoint(lParam), wParam, message, result, handled);
        return result;
    }
    case WM_LBUTTONUP:
        return OnLButtonUpMessage(wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMoveMessage(wParam, lParam);
        return 0;
    case WM_MOUSELEAVE:
        m_stateFlags &= ~kButtonHot;
        Invalidate(FALSE);
        return 0;
    case WM_CAPTURECHANGED:
        return OnCaptureChangedMessage(wParam, lParam);
    case WM_NCHITTEST:
        if (IsGroupBox())
            return HTTRANSPARENT;
        break;
    case WM_THEMECHANGED:
        m_layoutDirty = true;
        DropRenderers();
        Invalidate(FALSE);
        return 0;
    case WM_TIMER:
        // The repeat tick normally arrives through PreTranslateMessage; a loop that does not
        // pre-translate still dispatches it here.
        if (wParam == kButtonRepeatTimer) {
            if (m_repeatTimer != 0)
                NumericTick();
            return 0;
        }
        break;
    case BM_CLICK:
        OnClickMessage();
        return 0;
    case BM_GETCHECK:
        return static_cast<LRESULT>(m_stateFlags & kButtonCheckMask);
    case BM_SETCHECK:
        OnSetCheckMessage(wParam);
        return 0;
    case BM_GETSTATE:
        return OnGetStateMessage(wParam, lParam);
    case BM_SETSTATE:
        SetPushedState(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        OnSetStyleMessage(wParam, lParam);
        return 0;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

BOOL CButtonEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_CTLCOLORBTN || message == WM_CTLCOLORSTATIC) {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        HBRUSH brush = CtlColor(dc, message == WM_CTLCOLORBTN ? CTLCOLOR_BTN : CTLCOLOR_STATIC);
        dc.Detach();
        if (brush == nullptr)
            return FALSE;
        if (result != nullptr)
            *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

HBRUSH CButtonEx::CtlColor(CDC& dc, UINT)
{
    if (m_textColor != static_cast<COLORREF>(-1))
        dc.SetTextColor(m_textColor);
    const int kind = KindOfStoredType();
    if (m_backgroundMode == 1 && (kind == kButtonKindCheck || kind == kButtonKindRadio)) {
        dc.SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return nullptr;
}
