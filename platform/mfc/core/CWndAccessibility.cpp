#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/CWndAccessibleObject.h"

#include <new>

void CWnd::EnableActiveAccessibility()
{
    m_accessibilityEnabled = true;
}

LRESULT CWnd::AnswerAccessibleObject(WPARAM wParam, LPARAM)
{
    if (m_accessibleObject == nullptr) {
        m_accessibleObject = new (std::nothrow) platform::CWndAccessibleObject(*this, m_hWnd);
        if (m_accessibleObject == nullptr)
            return E_OUTOFMEMORY;
    }
    return LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(m_accessibleObject));
}

IAccessible* CWnd::StandardAccessibleObject()
{
    if (m_standardAccessible != nullptr || m_hWnd == nullptr)
        return m_standardAccessible;
    // A control's own procedure answers with the control's object (a button's role and state);
    // any other window with the plain window's standard object.
    const LRESULT own = DefWindowProc(WM_GETOBJECT, 0, OBJID_CLIENT);
    auto** object = reinterpret_cast<void**>(&m_standardAccessible);
    if (own <= 0 || ObjectFromLresult(own, IID_IAccessible, 0, object) != S_OK)
        CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible, object);
    return m_standardAccessible;
}

void CWnd::ReleaseAccessibility()
{
    if (m_accessibleObject != nullptr) {
        m_accessibleObject->Disconnect();
        m_accessibleObject->Release();
        m_accessibleObject = nullptr;
    }
    if (m_standardAccessible != nullptr) {
        m_standardAccessible->Release();
        m_standardAccessible = nullptr;
    }
}

// Each default: the standard client object's answer, E_FAIL once the window is gone.
#define QV_ANSWER_AS_STANDARD(call)                          \
    IAccessible* const standard = StandardAccessibleObject(); \
    return standard != nullptr ? standard->call : E_FAIL

HRESULT CWnd::get_accParent(IDispatch** parent)
{
    QV_ANSWER_AS_STANDARD(get_accParent(parent));
}

HRESULT CWnd::get_accChildCount(LONG* count)
{
    QV_ANSWER_AS_STANDARD(get_accChildCount(count));
}

HRESULT CWnd::get_accChild(VARIANT child, IDispatch** object)
{
    QV_ANSWER_AS_STANDARD(get_accChild(child, object));
}

HRESULT CWnd::get_accName(VARIANT child, BSTR* name)
{
    QV_ANSWER_AS_STANDARD(get_accName(child, name));
}

HRESULT CWnd::get_accValue(VARIANT child, BSTR* value)
{
    QV_ANSWER_AS_STANDARD(get_accValue(child, value));
}

HRESULT CWnd::get_accDescription(VARIANT child, BSTR* description)
{
    QV_ANSWER_AS_STANDARD(get_accDescription(child, description));
}

HRESULT CWnd::get_accRole(VARIANT child, VARIANT* role)
{
    QV_ANSWER_AS_STANDARD(get_accRole(child, role));
}

HRESULT CWnd::get_accState(VARIANT child, VARIANT* state)
{
    QV_ANSWER_AS_STANDARD(get_accState(child, state));
}

HRESULT CWnd::get_accHelp(VARIANT child, BSTR* help)
{
    QV_ANSWER_AS_STANDARD(get_accHelp(child, help));
}

HRESULT CWnd::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    QV_ANSWER_AS_STANDARD(get_accHelpTopic(helpFile, child, topic));
}

HRESULT CWnd::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    QV_ANSWER_AS_STANDARD(get_accKeyboardShortcut(child, shortcut));
}

HRESULT CWnd::get_accFocus(VARIANT* child)
{
    QV_ANSWER_AS_STANDARD(get_accFocus(child));
}

HRESULT CWnd::get_accSelection(VARIANT* children)
{
    QV_ANSWER_AS_STANDARD(get_accSelection(children));
}

HRESULT CWnd::get_accDefaultAction(VARIANT child, BSTR* action)
{
    QV_ANSWER_AS_STANDARD(get_accDefaultAction(child, action));
}

HRESULT CWnd::accSelect(LONG flags, VARIANT child)
{
    QV_ANSWER_AS_STANDARD(accSelect(flags, child));
}

HRESULT CWnd::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    QV_ANSWER_AS_STANDARD(accLocation(left, top, width, height, child));
}

HRESULT CWnd::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    QV_ANSWER_AS_STANDARD(accNavigate(direction, start, end));
}

HRESULT CWnd::accHitTest(LONG x, LONG y, VARIANT* child)
{
    QV_ANSWER_AS_STANDARD(accHitTest(x, y, child));
}

HRESULT CWnd::accDoDefaultAction(VARIANT child)
{
    QV_ANSWER_AS_STANDARD(accDoDefaultAction(child));
}

HRESULT CWnd::put_accName(VARIANT child, BSTR name)
{
    QV_ANSWER_AS_STANDARD(put_accName(child, name));
}

HRESULT CWnd::put_accValue(VARIANT child, BSTR value)
{
    QV_ANSWER_AS_STANDARD(put_accValue(child, value));
}

#undef QV_ANSWER_AS_STANDARD
