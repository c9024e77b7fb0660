#pragma once
// The base of the drawing-object wrappers. The object owns the handle it holds: the destructor
// (and DeleteObject) frees it, and Detach hands it back to the caller. Selected objects are not
// deletable, so an object must be selected out of every DC before it dies.
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    // Takes ownership of `object`; false (and nothing changes) for a null handle or when the
    // wrapper holds one already.
    BOOL Attach(HGDIOBJ object);
    // Gives up the handle without freeing it.
    HGDIOBJ Detach();
    // Frees the handle; false when there is none or it cannot be freed (still selected), in
    // which case the wrapper keeps it.
    BOOL DeleteObject();

    int GetObject(int size, void* buffer) const;
    UINT GetObjectType() const;

    HGDIOBJ m_hObject = nullptr;
};
