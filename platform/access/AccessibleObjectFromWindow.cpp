#include "platform/access/AccessibleFunctions.h"

#include "platform/access/StandardAccessible.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <new>

namespace {

bool IsWindowObjectId(LONG objectId)
{
    return objectId == OBJID_WINDOW || objectId == OBJID_CLIENT;
}

}

HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsWindowObjectId(objectId))
        return E_INVALIDARG;
    if (!IsWindow(window))
        return E_INVALIDARG;
    auto* created = new (std::nothrow) platform::StandardAccessible(window, objectId);
    if (!created)
        return E_OUTOFMEMORY;
    const HRESULT hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
}

HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const LONG id = static_cast<LONG>(objectId);
    if (!IsWindowObjectId(id))
        return E_INVALIDARG;
    if (!IsWindow(window))
        return E_INVALIDARG;
    const LRESULT answer = SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(id));
    if (answer > 0)
        return ObjectFromLresult(answer, iid, 0, object);
    if (answer < 0)
        return static_cast<HRESULT>(answer);   // the window's own object failed
    return CreateStdAccessibleObject(window, id, iid, object);
}
