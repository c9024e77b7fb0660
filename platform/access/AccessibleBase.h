#pragma once
// The shared part of the layer's accessible objects: reference counting, the interfaces they
// answer, the refused late-binding members and the internal query that names the window and
// object id an object stands for.
#include "platform/access/Accessible.h"

#include <atomic>

namespace platform {

// Answered only by the layer's own objects: which window and object id this object stands for,
// so that an object can be named outside the process as (window, object id).
inline constexpr GUID IID_IAccessibleOrigin = {0x6C1F3A52, 0x92D4, 0x4E0B, {0x9A, 0x7E, 0x3B, 0x51, 0x0D, 0x84, 0xC2, 0x17}};

struct IAccessibleOrigin : IUnknown {
    // E_FAIL when the object stands for no window.
    virtual HRESULT GetOrigin(HWND* window, LONG* objectId) = 0;

protected:
    ~IAccessibleOrigin() = default;
};

// The window and object id `object` stands for; false for an object that cannot say.
bool AccessibleOriginOf(IUnknown* object, HWND& window, LONG& objectId);

class AccessibleBase : public IAccessible, public IAccessibleOrigin {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID iid, LPWSTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    HRESULT GetOrigin(HWND* window, LONG* objectId) override;

protected:
    // An object of `window` and `objectId`; a null window for an object that stands for none.
    AccessibleBase(HWND window, LONG objectId) : m_window(window), m_objectId(objectId) {}
    virtual ~AccessibleBase() = default;

    HWND Window() const { return m_window; }
    LONG ObjectId() const { return m_objectId; }

private:
    std::atomic<ULONG> m_references{1};
    HWND m_window;
    LONG m_objectId;
};

}
