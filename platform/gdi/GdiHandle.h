#pragma once
// The one owner of a drawing-object handle a class keeps for itself: the handle goes to its
// release call exactly once, when the owner goes or takes another handle, and a moved-from owner
// holds nothing. Fonts, bitmaps, regions, pens and brushes are freed by DeleteObject; a kind with
// a release call of its own names it (`GdiHandle<HDC, &DeleteDC>`, `GdiHandle<HICON,
// &DestroyIcon>`, `GdiHandle<HIMAGELIST, &ImageList_Destroy>`).
#include "platform/gdi/GdiObjects.h"

#include <utility>

namespace platform {

template <class Handle, auto Release = &::DeleteObject>
class GdiHandle {
public:
    GdiHandle() noexcept = default;
    explicit GdiHandle(Handle handle) noexcept : m_handle(handle) {}
    GdiHandle(GdiHandle&& other) noexcept : m_handle(other.Detach()) {}
    GdiHandle& operator=(GdiHandle&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    GdiHandle(const GdiHandle&) = delete;
    GdiHandle& operator=(const GdiHandle&) = delete;
    ~GdiHandle() { Reset(); }

    Handle Get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != nullptr; }

    // Frees the handle held (unless it is `handle` itself) and keeps `handle`.
    void Reset(Handle handle = nullptr) noexcept
    {
        Handle previous = std::exchange(m_handle, handle);
        // A failed release (a handle already gone, or still selected) leaves nothing to undo
        // here: the owner holds the new handle either way.
        if (previous != nullptr && previous != handle)
            Release(previous);
    }
    // Gives the handle up to the caller, who frees it.
    Handle Detach() noexcept { return std::exchange(m_handle, nullptr); }

private:
    Handle m_handle = nullptr;
};

}
