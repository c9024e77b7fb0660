#pragma once
// Drawing objects (fonts, pens, brushes, bitmaps, regions, device contexts): one table of
// handles for all of them, with the functions that work on any kind.
#include "platform/base/LastError.h"
#include "platform/base/Types.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <typeinfo>

using HGDIOBJ = void*;

inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
inline constexpr DWORD OBJ_MEMDC = 10;

inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
inline const HGDIOBJ HGDI_ERROR = reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1));

// Frees the object; its handle never names another object. FALSE (ERROR_INVALID_HANDLE) for a
// handle that names none or names a device context or an icon; FALSE (ERROR_INVALID_PARAMETER)
// for an object still selected into a device context, which stays usable. A stock object
// survives and the answer is TRUE.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (a LOGFONTW for a font, a BITMAP for a bitmap, ...) into
// `buffer`, at most `size` bytes, and returns the count copied; with a null buffer returns the
// description's full size. 0 for a handle that names no object.
int GetObjectW(HGDIOBJ object, int size, void* buffer);
// OBJ_FONT, ...; 0 for a handle that names no object.
DWORD GetObjectType(HGDIOBJ object);

inline constexpr DWORD GR_GDIOBJECTS = 0;
inline constexpr DWORD GR_USEROBJECTS = 1;
// With GR_GDIOBJECTS, how many drawing objects (device contexts and stock objects included) the
// calling process holds now; `process` names it, as no other process is known here. 0 for
// another kind of count.
DWORD GetGuiResources(HANDLE process, DWORD flags);

namespace platform {

class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual DWORD GetType() const = 0;
    // The description GetObjectW copies out.
    virtual const void* GetDescription() const = 0;
    virtual int GetDescriptionSize() const = 0;
    // Device contexts and icons have destroy functions of their own, and DeleteObject refuses
    // them.
    virtual bool IsDeletedByDeleteObject() const { return true; }

    // How many device contexts hold the object selected; such an object cannot be deleted.
    // Counted on the object rather than in the table so that a selection needs no table lock.
    void AddSelection() const { ++m_selections; }
    void RemoveSelection() const { --m_selections; }
    bool IsSelected() const { return m_selections > 0; }
    // Stock objects outlive every DeleteObject.
    void MarkStock() const { m_stock = true; }
    bool IsStock() const { return m_stock; }

private:
    mutable std::atomic<int> m_selections{0};
    mutable std::atomic<bool> m_stock{false};
};

// Any thread. Handles are never reused within the process.
HGDIOBJ InsertGdiObject(std::unique_ptr<const GdiObject> object);
// The same for an object that the caller keeps a reference to.
HGDIOBJ InsertSharedGdiObject(std::shared_ptr<const GdiObject> object);
// The object, kept alive while the caller holds it even if it is deleted meanwhile.
std::shared_ptr<const GdiObject> LookUpGdiObject(HGDIOBJ object);
// Takes the handle out of the table whatever the object (DeleteDC, DestroyIcon). False when the
// handle names no object.
bool RemoveGdiObject(HGDIOBJ object);

// The object of kind T that the handle names, or null with ERROR_INVALID_HANDLE. Objects whose
// state changes (device contexts, bitmaps, regions) are made non-const and guard their own
// state, so the writable view is theirs to give.
// The kinds are final classes, so the object's exact type answers what a dynamic cast would,
// for less; the reference found moves into the answer rather than being counted again.
template <class T>
std::shared_ptr<T> LookUpGdiObjectOf(const void* handle)
{
    std::shared_ptr<const GdiObject> found = LookUpGdiObject(const_cast<void*>(handle));
    bool ofKind = false;
    if constexpr (std::is_final_v<std::remove_const_t<T>>)
        ofKind = found && typeid(*found) == typeid(T);
    else
        ofKind = dynamic_cast<const T*>(found.get()) != nullptr;
    if (!ofKind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(std::move(found)));
}

}
