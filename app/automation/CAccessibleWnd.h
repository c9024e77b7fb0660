#pragma once
// A window class with accessible elements of its own beside its child windows: a client's child
// identifier names the window (0) or one of the elements (1 to the count), and each query goes to
// what it names. Hit testing, navigation, the parent and the control name as the accessible name
// come with it. The window itself can be listed as an element of another accessible window.
#include "app/automation/AccessibleElementRouting.h"
#include "app/automation/CAccessibleChildWnd.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CWnd.h"

#include <type_traits>
#include <utility>

template <class T>
class CAccessibleWnd : public T, public CAccessibleChildWnd {
public:
    CAccessibleWnd() : CAccessibleChildWnd(this) { this->EnableActiveAccessibility(); }
    // For a window class made with arguments, as a dialog is with its template.
    template <class First, class... Rest>
    requires(!std::is_same_v<std::remove_cvref_t<First>, CAccessibleWnd>) explicit CAccessibleWnd(First&& first,
                                                                                                  Rest&&... rest)
        : T(std::forward<First>(first), std::forward<Rest>(rest)...), CAccessibleChildWnd(this)
    {
        this->EnableActiveAccessibility();
    }
    ~CAccessibleWnd() override = default;

    // The elements: a count, and the element of each index from 0 (null for any other index).
    virtual int GetAccessibleChildCount() { return 0; }
    virtual CAccessibleChild* GetAccessibleChild(int) { return nullptr; }
    // The window whose client object is this one's parent; by default the parent window.
    virtual CWnd* GetAccessibleParent() { return this->GetParent(); }

    // With the flag set, a control name that is not empty is the window's accessible name.
    void SetControlNameFlag(bool on) { m_controlNameFlag = on; }
    bool GetControlNameFlag() const { return m_controlNameFlag; }

    HRESULT get_accParent(IDispatch** parent) override
    {
        CWnd* window = GetAccessibleParent();
        const HWND handle = window != nullptr ? window->m_hWnd : nullptr;
        if (handle != m_parentWindow || !m_parentObject) {
            m_parentObject.Reset();
            m_parentWindow = handle;
            if (automation::ClientObjectOf(handle, m_parentObject.Out()) != S_OK)
                m_parentObject.Reset();
        }
        if (parent == nullptr || !m_parentObject)
            return E_POINTER;
        m_parentObject->AddRef();
        *parent = m_parentObject.Get();
        return S_OK;
    }
    HRESULT get_accChildCount(LONG* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = Numbering().Total();
        return S_OK;
    }
    HRESULT get_accChild(VARIANT child, IDispatch** object) override
    {
        if (object == nullptr)
            return E_INVALIDARG;
        *object = nullptr;
        automation::ChildTarget target;
        CAccessibleChild* element = nullptr;
        const HRESULT resolved = automation::ResolveChild(child, Numbering(), target, element);
        if (FAILED(resolved) || target == automation::ChildTarget::Self)
            return E_INVALIDARG;
        if (target == automation::ChildTarget::Library)
            return T::get_accChild(child, object);
        element->GetAccessibleObject(object);
        return *object != nullptr ? S_OK : E_INVALIDARG;
    }
    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF && m_controlNameFlag && !this->GetControlName().empty())
            return automation::WriteText(name, this->GetControlName());
        return Route(child, [&] { return T::get_accName(child, name); },
                     [&](CAccessibleChild& e) { return e.get_accName(name); });
    }
    HRESULT get_accValue(VARIANT child, BSTR* value) override
    {
        return Route(child, [&] { return T::get_accValue(child, value); },
                     [&](CAccessibleChild& e) { return e.get_accValue(value); });
    }
    HRESULT get_accDescription(VARIANT child, BSTR* description) override
    {
        return Route(child, [&] { return T::get_accDescription(child, description); },
                     [&](CAccessibleChild& e) { return e.get_accDescription(description); });
    }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override
    {
        return Route(child, [&] { return T::get_accRole(child, role); },
                     [&](CAccessibleChild& e) { return e.get_accRole(role); });
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override
    {
        return Route(child, [&] { return T::get_accState(child, state); },
                     [&](CAccessibleChild& e) { return e.get_accState(state); });
    }
    HRESULT get_accHelp(VARIANT child, BSTR* help) override
    {
        return Route(child, [&] { return T::get_accHelp(child, help); },
                     [&](CAccessibleChild& e) { return e.get_accHelp(help); });
    }
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override
    {
        return Route(child, [&] { return T::get_accHelpTopic(helpFile, child, topic); },
                     [&](CAccessibleChild& e) { return e.get_accHelpTopic(helpFile, topic); });
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return Route(child, [&] { return T::get_accKeyboardShortcut(child, shortcut); },
                     [&](CAccessibleChild& e) { return e.get_accKeyboardShortcut(shortcut); });
    }
    HRESULT get_accFocus(VARIANT* child) override
    {
        if (child != nullptr)
            VariantInit(child);
        return S_FALSE;
    }
    HRESULT get_accSelection(VARIANT* children) override
    {
        if (children != nullptr)
            VariantInit(children);
        return S_FALSE;
    }
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return Route(child, [&] { return T::get_accDefaultAction(child, action); },
                     [&](CAccessibleChild& e) { return e.get_accDefaultAction(action); });
    }
    HRESULT accSelect(LONG flags, VARIANT child) override
    {
        return Route(child, [&] { return T::accSelect(flags, child); },
                     [&](CAccessibleChild& e) { return e.accSelect(flags); });
    }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_INVALIDARG;
        return Route(child, [&] { return T::accLocation(left, top, width, height, child); },
                     [&](CAccessibleChild& e) { return e.accLocation(left, top, width, height); });
    }
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return automation::NavigateElements(direction, start, Numbering(), end,
                                            [&](VARIANT* out) { return T::accNavigate(direction, start, out); });
    }
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return automation::HitTestWindow(this->m_hWnd, x, y, Numbering(), child);
    }
    HRESULT accDoDefaultAction(VARIANT child) override
    {
        return Route(child, [&] { return T::accDoDefaultAction(child); },
                     [&](CAccessibleChild& e) { return e.accDoDefaultAction(); });
    }

protected:
    // The class library's own children of the window, numbered before the elements and answered
    // by the window base (a pane dialog's controls); none by default.
    virtual LONG GetLibraryChildCount() { return 0; }

    automation::ElementNumbering Numbering()
    {
        automation::ElementNumbering numbering;
        numbering.library = GetLibraryChildCount();
        numbering.count = GetAccessibleChildCount();
        numbering.element = [this](int index) { return GetAccessibleChild(index); };
        return numbering;
    }

    // Sends a query about `child` to the window base (`base`: the window itself and the library's
    // children) or to the element it names.
    template <class Base, class Element>
    HRESULT Route(const VARIANT& child, Base base, Element element)
    {
        automation::ChildTarget target;
        CAccessibleChild* named = nullptr;
        const HRESULT resolved = automation::ResolveChild(child, Numbering(), target, named);
        if (FAILED(resolved))
            return resolved;
        if (target == automation::ChildTarget::Element)
            return element(*named);
        return base();
    }

private:
    bool m_controlNameFlag = false;
    HWND m_parentWindow = nullptr;
    platform::ComRef<IDispatch> m_parentObject;
};
