#pragma once
// An image list object. A list the object created or was attached to is destroyed with the object
// unless detached first; the temporary objects FromHandle makes for other lists never destroy
// them.
#include "platform/controls/ImageListFunctions.h"
#include "platform/mfc/core/CObject.h"

class CBitmap;
class CDC;

class CImageList : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    ~CImageList() override;

    // The object attached to `list` on the calling thread, else a temporary object the thread
    // keeps until DeleteTempMap; null for a null handle.
    static CImageList* FromHandle(HIMAGELIST list);
    static void DeleteTempMap();

    // An empty list of cx x cy images (ILC_* flags). False when the object holds a list already.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // A list made from a bitmap strip of the current resource module, cut into images cx wide;
    // pixels of `maskColour` are transparent (CLR_NONE: none). False for a missing bitmap.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF maskColour);
    BOOL Create(LPCWSTR bitmapName, int cx, int grow, COLORREF maskColour);

    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // Each answers the first index added, or -1.
    int Add(CBitmap* image, CBitmap* mask);
    int Add(CBitmap* image, COLORREF maskColour);
    int Add(HICON icon);
    BOOL Replace(int index, CBitmap* image, CBitmap* mask);
    int Replace(int index, HICON icon);
    BOOL Remove(int index);
    int GetImageCount() const;
    BOOL GetImageInfo(int index, IMAGEINFO* info) const;

    BOOL Draw(CDC* dc, int index, POINT point, UINT style);
    BOOL DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF background, COLORREF foreground, UINT style);
};
