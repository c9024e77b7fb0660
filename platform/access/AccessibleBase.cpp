#include "platform/access/AccessibleBase.h"

namespace platform {

bool AccessibleOriginOf(IUnknown* object, HWND& window, LONG& objectId)
{
    if (!object)
        return false;
    ComRef<IAccessibleOrigin> origin;
    if (FAILED(object->QueryInterface(IID_IAccessibleOrigin, reinterpret_cast<void**>(origin.Out()))) || !origin)
        return false;
    return SUCCEEDED(origin->GetOrigin(&window, &objectId));
}

HRESULT AccessibleBase::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible)
        *object = static_cast<IAccessible*>(this);
    else if (iid == IID_IAccessibleOrigin)
        *object = static_cast<IAccessibleOrigin*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG AccessibleBase::AddRef()
{
    return m_references.fetch_add(1, std::memory_order_relaxed) + 1;
}

ULONG AccessibleBase::Release()
{
    const ULONG left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

HRESULT AccessibleBase::GetTypeInfoCount(UINT* count)
{
    if (count)
        *count = 0;
    return E_NOTIMPL;
}

HRESULT AccessibleBase::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT AccessibleBase::GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT AccessibleBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT AccessibleBase::GetOrigin(HWND* window, LONG* objectId)
{
    if (!window || !objectId)
        return E_POINTER;
    if (!m_window)
        return E_FAIL;
    *window = m_window;
    *objectId = m_objectId;
    return S_OK;
}

}
