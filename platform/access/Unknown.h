#pragma once
// The base interfaces of reference-counted objects, their identifiers and a small owning
// reference.
#include "platform/access/ComResults.h"
#include "platform/base/Guid.h"

#include <utility>

using REFIID = const GUID&;
using DISPID = LONG;
using LCID = DWORD;

inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

struct ITypeInfo;
struct DISPPARAMS;
struct EXCEPINFO;
struct tagVARIANT;

// Late binding is not offered: its members answer E_NOTIMPL in every object of the layer.
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPWSTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                           tagVARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

namespace platform {

// Holds one reference to an object and releases it when it goes.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller owns.
    explicit ComRef(T* owned) noexcept : m_object(owned) {}
    ComRef(const ComRef& other) noexcept : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ComRef(ComRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComRef() { Reset(); }

    // A new reference to `object`, which the caller keeps its own of.
    static ComRef Share(T* object) noexcept
    {
        if (object)
            object->AddRef();
        return ComRef(object);
    }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    // Hands the reference to the caller.
    T* Detach() noexcept { return std::exchange(m_object, nullptr); }
    void Reset() noexcept
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }
    // Where a function that gives out a reference writes it; the old one is released first.
    T** Out() noexcept
    {
        Reset();
        return &m_object;
    }

private:
    T* m_object = nullptr;
};

}
