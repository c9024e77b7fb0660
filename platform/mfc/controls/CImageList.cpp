/*
 * Wraps image list handles and decides who destroys them. Two maps per thread tie handles to
 * objects: Attach records an owner in the permanent map, while FromHandle makes temporary objects
 * for handles with no owner there. DeleteImageList, which the destructor runs, destroys a list
 * only if its handle is in the permanent map, so both Create paths end in Attach. The image and
 * drawing calls go straight to the ImageList_* functions with the held handle.
 */
#include "platform/mfc/controls/CImageList.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

const CRuntimeClass CImageList::kRuntimeClass = CreatableRuntimeClassFor<CImageList, CObject>("CImageList");

namespace {

// The calling thread's image list objects: those attached to a list, and the temporary ones.
struct ImageListMaps {
    // Plain pointers: the objects belong to their creators, and Detach takes the entry out before
    // an object goes.
    std::unordered_map<HIMAGELIST, CImageList*> permanent;
    std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> temporary;
};

ImageListMaps& ImageListObjectMaps()
{
    // One set per thread, so a list attached on another thread is not found here and FromHandle
    // gives a temporary object for it.
    thread_local ImageListMaps maps;
    return maps;
}

// A null object becomes a null handle, which lets callers of Add and Replace leave out the mask.
HBITMAP HandleOf(const CBitmap* bitmap)
{
    return bitmap != nullptr ? static_cast<HBITMAP>(*bitmap) : nullptr;
}

HDC HandleOf(const CDC* dc)
{
    return dc != nullptr ? dc->GetSafeHdc() : nullptr;
}

}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST list)
{
    if (list == nullptr)
        return nullptr;
    ImageListMaps& maps = ImageListObjectMaps();
    if (const auto found = maps.permanent.find(list); found != maps.permanent.end())
        return found->second;
    // Indexing makes an empty slot for a new handle; later calls find it filled and return the
    // same object.
    auto& slot = maps.temporary[list];
    if (!slot) {
        slot = std::make_unique<CImageList>();
        // Set directly rather than through Attach, which would record the object as the owner.
        slot->m_hImageList = list;
    }
    return slot.get();
}

void CImageList::DeleteTempMap()
{
    // Temporary objects own nothing: their handles are cleared before they go.
    for (auto& [list, object] : ImageListObjectMaps().temporary)
        object->m_hImageList = nullptr;
    // Pointers that FromHandle returned for temporary objects dangle from here on.
    ImageListObjectMaps().temporary.clear();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // Tested before the list is made, since Attach would refuse it and leave the new list with no
    // owner.
    if (m_hImageList != nullptr)
        return FALSE;
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF maskColour)
{
    return Create(MAKEINTRESOURCEW(static_cast<WORD>(bitmapId)), cx, grow, maskColour);
}

BOOL CImageList::Create(LPCWSTR bitmapName, int cx, int grow, COLORREF maskColour)
{
    if (m_hImageList != nullptr)
        return FALSE;
    const HBITMAP strip = LoadBitmapW(nullptr, bitmapName);
    BITMAP description{};
    if (strip == nullptr || GetObjectW(strip, sizeof description, &description) <= 0) {
        if (strip != nullptr)
            ::DeleteObject(strip);
        return FALSE;
    }
    const UINT flags = ILC_COLOR32 | (maskColour != CLR_NONE ? ILC_MASK : 0);
    // The strip's height is the image height and its width gives the initial room: 64 pixels cut
    // at cx 16 make 4 images. A cx below 1 divides by 1 instead.
    const HIMAGELIST list = ImageList_Create(cx, description.bmHeight, flags, description.bmWidth / std::max(cx, 1), grow);
    const bool added = list != nullptr && (maskColour != CLR_NONE ? ImageList_AddMasked(list, strip, maskColour)
                                                                  : ImageList_Add(list, strip, nullptr)) >= 0;
    ::DeleteObject(strip);
    // The image list keeps its own copy of the pixels, so the strip is gone by now on success and
    // failure alike.
    if (!added) {
        ImageList_Destroy(list);
        return FALSE;
    }
    return Attach(list);
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    if (list == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = list;
    ImageListObjectMaps().permanent[list] = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    const HIMAGELIST list = m_hImageList;
    if (list != nullptr) {
        auto& permanent = ImageListObjectMaps().permanent;
        // Another object may have attached the same handle since and replaced the entry; that
        // entry stays.
        if (const auto found = permanent.find(list); found != permanent.end() && found->second == this)
            permanent.erase(found);
    }
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Asked before Detach, which removes the entry that marks ownership.
    const bool permanent = ImageListObjectMaps().permanent.count(m_hImageList) != 0;
    const HIMAGELIST list = Detach();
    // A temporary object names a list someone else owns.
    return permanent ? ImageList_Destroy(list) : FALSE;
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, HandleOf(image), HandleOf(mask));
}

int CImageList::Add(CBitmap* image, COLORREF maskColour)
{
    return ImageList_AddMasked(m_hImageList, HandleOf(image), maskColour);
}

int CImageList::Add(HICON icon)
{
    return ImageList_AddIcon(m_hImageList, icon);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
    return ImageList_Replace(m_hImageList, index, HandleOf(image), HandleOf(mask));
}

// Index -1 appends the icon instead of replacing one, which is how ImageList_AddIcon works.
int CImageList::Replace(int index, HICON icon)
{
    return ImageList_ReplaceIcon(m_hImageList, index, icon);
}

// Images after the removed one move down by one index; -1 removes them all.
BOOL CImageList::Remove(int index)
{
    return ImageList_Remove(m_hImageList, index);
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

// The bitmaps reported in `info` still belong to the list and must not be deleted by the caller.
BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const
{
    return ImageList_GetImageInfo(m_hImageList, index, info);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style)
{
    return ImageList_Draw(m_hImageList, index, HandleOf(dc), point.x, point.y, style);
}

BOOL CImageList::DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF background, COLORREF foreground,
                        UINT style)
{
    return ImageList_DrawEx(m_hImageList, index, HandleOf(dc), point.x, point.y, size.cx, size.cy, background,
                            foreground, style);
}
