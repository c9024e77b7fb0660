/*
 * Gives callers handles for image lists and turns each call on a handle into a call on the object
 * behind it. One process-wide table, guarded by a mutex, maps handle numbers to shared objects;
 * creating adds an entry and destroying removes it. The other calls find their object through
 * LookUp and answer the function's failure value when there is none.
 */
#include "platform/controls/ImageListFunctions.h"

#include "platform/base/LastError.h"
#include "platform/controls/ImageList.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Handles are numbers never given twice, so a destroyed list's handle names nothing ever after.
struct ImageListTable {
    // Guards both the map and `next`; it is held for table access only, not while a list does its
    // work.
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::shared_ptr<platform::ImageList>> lists;
    // Handles go up in steps of 4 (0x10000, 0x10004, ...), so a null handle is not found in the
    // table.
    std::uintptr_t next = 0x10000;
};

ImageListTable& Table()
{
    // Built on first use, and C++ makes that first construction happen once even when threads
    // race.
    static ImageListTable table;
    return table;
}

// The returned pointer shares ownership, so a list destroyed by another thread meanwhile lives
// until the caller lets go. The last error is set only when the handle is unknown.
std::shared_ptr<platform::ImageList> LookUp(HIMAGELIST handle)
{
    ImageListTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    const auto found = table.lists.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == table.lists.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second;
}

}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int /*initial*/, int /*grow*/)
{
    if (cx <= 0 || cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ImageListTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    const std::uintptr_t handle = table.next;
    table.next += 4;
    table.lists.emplace(handle, std::make_shared<platform::ImageList>(cx, cy, flags));
    return reinterpret_cast<HIMAGELIST>(handle);
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    // Declared outside the locked block so that, if this is the last reference, the list and its
    // GDI objects are freed after the mutex is released.
    std::shared_ptr<platform::ImageList> gone;
    ImageListTable& table = Table();
    {
        const std::lock_guard<std::mutex> hold(table.lock);
        const auto found = table.lists.find(reinterpret_cast<std::uintptr_t>(list));
        if (found == table.lists.end())
            return FALSE;
        gone = std::move(found->second);
        table.lists.erase(found);
    }
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    const auto found = LookUp(list);
    return found ? found->Add(image, mask, CLR_NONE) : -1;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    const auto found = LookUp(list);
    return found ? found->Add(image, nullptr, maskColor) : -1;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    const auto found = LookUp(list);
    return found ? found->ReplaceIcon(index, icon) : -1;
}

int ImageList_AddIcon(HIMAGELIST list, HICON icon)
{
    // Index -1 makes ReplaceIcon append.
    return ImageList_ReplaceIcon(list, -1, icon);
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT /*flags*/)
{
    const auto found = LookUp(list);
    return found ? found->Icon(index) : nullptr;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask)
{
    const auto found = LookUp(list);
    return found && found->Replace(index, image, mask) ? TRUE : FALSE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    const auto found = LookUp(list);
    return found && found->Remove(index) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    const auto found = LookUp(list);
    // An unknown handle answers 0 just like an empty list; only the last error differs.
    return found ? found->Count() : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count)
{
    const auto found = LookUp(list);
    // Counts above the largest int are refused before the cast could turn them negative.
    return found && count <= 0x7FFFFFFFu && found->SetCount(static_cast<int>(count)) ? TRUE : FALSE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const auto found = LookUp(list);
    // On failure neither output is written.
    if (!found || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = found->Width();
    *cy = found->Height();
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info)
{
    const auto found = LookUp(list);
    return found && found->Info(index, info) ? TRUE : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    // Sizes of 0 select the image's own, and CLR_DEFAULT fills no background.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF /*foreground*/, UINT style)
{
    const auto found = LookUp(list);
    return found && found->Draw(index, dc, x, y, dx, dy, background, style) ? TRUE : FALSE;
}
