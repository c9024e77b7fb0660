#include "platform/resources/ImageResources.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/PackBytes.h"
#include "platform/resources/ResourceModule.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace {

constexpr int kDefaultIconSide = 32;
constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;

std::atomic<platform::CursorLoader*> g_cursorLoader{nullptr};

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

struct GroupImage {
    int width;
    WORD id;
};

// The images of a group directory, checked against the bytes it lies in.
std::optional<std::vector<GroupImage>> ReadGroup(std::span<const std::uint8_t> bytes, bool icon)
{
    if (bytes.size() < kGroupHeader || U16(bytes, 0) != 0 || U16(bytes, 2) != (icon ? 1 : 2))
        return std::nullopt;
    const std::size_t count = U16(bytes, 4);
    if (count == 0 || bytes.size() < kGroupHeader + count * kGroupEntry)
        return std::nullopt;
    std::vector<GroupImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kGroupHeader + i * kGroupEntry;
        int width = icon ? bytes[entry] : U16(bytes, entry);
        if (width == 0)
            width = 256;
        images.push_back({width, U16(bytes, entry + 12)});
    }
    return images;
}

// A bitmap of `width` x `height` (nearest neighbour) from a 32-bit top-down DIB section.
HBITMAP Resized(HBITMAP source, int width, int height)
{
    BITMAP from{};
    if (GetObjectW(source, sizeof from, &from) != sizeof from || from.bmBits == nullptr || from.bmBitsPixel != 32)
        return nullptr;
    if (from.bmWidth == width && from.bmHeight == height)
        return source;
    BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    const HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (target == nullptr)
        return nullptr;
    const auto* in = static_cast<const std::uint32_t*>(from.bmBits);
    auto* out = static_cast<std::uint32_t*>(bits);
    const auto stride = static_cast<std::size_t>(from.bmWidthBytes / 4);
    for (int y = 0; y < height; ++y) {
        const auto sy = static_cast<std::size_t>(y * from.bmHeight / height);
        for (int x = 0; x < width; ++x) {
            const auto sx = static_cast<std::size_t>(x * from.bmWidth / width);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                in[sy * stride + sx];
        }
    }
    return target;
}

// One shared handle per module, type and name, for LR_SHARED.
class SharedImages {
public:
    static SharedImages& Instance()
    {
        static SharedImages images;
        return images;
    }
    using Key = std::tuple<HINSTANCE, UINT, WORD, std::wstring, int, int>;
    HANDLE Find(const Key& key)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_images.find(key);
        return found != m_images.end() ? found->second : nullptr;
    }
    // The handle kept for `key`: `made` when it is the first, else the earlier one (and `made`
    // is destroyed by the caller).
    HANDLE Keep(const Key& key, HANDLE made)
    {
        std::lock_guard lock(m_mutex);
        return m_images.emplace(key, made).first->second;
    }

private:
    std::mutex m_mutex;
    std::map<Key, HANDLE> m_images;
};

std::optional<std::span<const std::uint8_t>> ResourceOf(HINSTANCE module, LPCWSTR name, LPCWSTR type)
{
    const HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr)
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    if (bytes == nullptr)
        return std::nullopt;
    return std::span<const std::uint8_t>(bytes, SizeofResource(module, found));
}

HICON LoadGroupImage(HINSTANCE module, LPCWSTR name, bool icon, int width, int height)
{
    const auto group = ResourceOf(module, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!group)
        return nullptr;
    const int id = LookupIconIdFromDirectoryEx(group->data(), icon, width, height, 0);
    if (id == 0)
        return nullptr;
    const auto image = ResourceOf(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), icon ? RT_ICON : RT_CURSOR);
    if (!image)
        return nullptr;
    return CreateIconFromResourceEx(image->data(), static_cast<DWORD>(image->size()), icon, kIconResourceVersion,
                                    width, height, 0);
}

}

int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL icon, int width, int, UINT)
{
    const auto bytes = directory != nullptr ? platform::ResourceBytesFrom(directory) : std::nullopt;
    const auto images = bytes ? ReadGroup(*bytes, icon != FALSE) : std::nullopt;
    if (!images) {
        SetLastError(ERROR_INVALID_DATA);
        return 0;
    }
    if (width <= 0)
        width = kDefaultIconSide;
    const GroupImage* exact = nullptr;
    const GroupImage* below = nullptr;
    const GroupImage* narrowest = nullptr;
    for (const GroupImage& image : *images) {
        if (image.width == width && exact == nullptr)
            exact = &image;
        if (image.width < width && (below == nullptr || image.width > below->width))
            below = &image;
        if (narrowest == nullptr || image.width < narrowest->width)
            narrowest = &image;
    }
    const GroupImage* chosen = exact != nullptr ? exact : below != nullptr ? below : narrowest;
    return chosen->id;
}

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD, int width, int height, UINT)
{
    if (bits == nullptr) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    std::span<const std::uint8_t> bytes(bits, size);
    DWORD hotX = 0;
    DWORD hotY = 0;
    if (!icon) {
        if (bytes.size() < 4) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        hotX = U16(bytes, 0);
        hotY = U16(bytes, 2);
        bytes = bytes.subspan(4);
    }
    std::string error;
    const HBITMAP picture = platform::ReadPng(bytes.data(), bytes.size(), error);
    if (picture == nullptr) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    BITMAP own{};
    GetObjectW(picture, sizeof own, &own);
    const int targetWidth = width > 0 ? width : own.bmWidth;
    const int targetHeight = height > 0 ? height : own.bmHeight;
    const HBITMAP colour = Resized(picture, targetWidth, targetHeight);
    if (colour != picture)
        DeleteObject(picture);
    if (colour == nullptr) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (!icon && (targetWidth != own.bmWidth || targetHeight != own.bmHeight)) {
        hotX = hotX * static_cast<DWORD>(targetWidth) / static_cast<DWORD>(own.bmWidth);
        hotY = hotY * static_cast<DWORD>(targetHeight) / static_cast<DWORD>(own.bmHeight);
    }
    // The colour image carries alpha; the mask is all zero (it takes no part in drawing).
    const HBITMAP mask = CreateBitmap(targetWidth, targetHeight, 1, 1, nullptr);
    ICONINFO info{icon, hotX, hotY, mask, colour};
    const HICON made = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(colour);
    if (mask != nullptr)
        DeleteObject(mask);
    return made;
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags)
{
    if (module == nullptr)
        module = AfxGetResourceHandle();
    if (name == nullptr || type > IMAGE_CURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (type != IMAGE_BITMAP && (width <= 0 || (flags & LR_DEFAULTSIZE) != 0)) {
        width = width <= 0 ? kDefaultIconSide : width;
        height = height <= 0 ? kDefaultIconSide : height;
    }
    if (height <= 0)
        height = width;
    std::optional<SharedImages::Key> key;
    if ((flags & LR_SHARED) != 0) {
        key = SharedImages::Key{module,
                                type,
                                IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : WORD{0},
                                IS_INTRESOURCE(name) ? std::wstring() : std::wstring(name),
                                width,
                                height};
        if (const HANDLE shared = SharedImages::Instance().Find(*key))
            return shared;
    }
    HANDLE made = nullptr;
    if (type == IMAGE_BITMAP) {
        HBITMAP picture = platform::LoadPngResource(module, name, RT_BITMAP);
        if (picture != nullptr && width > 0 && height > 0) {
            const HBITMAP resized = Resized(picture, width, height);
            if (resized != picture)
                DeleteObject(picture);
            picture = resized;
        }
        made = picture;
    } else {
        made = LoadGroupImage(module, name, type == IMAGE_ICON, width, height);
    }
    if (made == nullptr || !key)
        return made;
    const HANDLE kept = SharedImages::Instance().Keep(*key, made);
    if (kept != made) {
        if (type == IMAGE_BITMAP)
            DeleteObject(made);
        else
            DestroyIcon(static_cast<HICON>(made));
    }
    return kept;
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name)
{
    if (module == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name)
{
    if (platform::CursorLoader* loader = g_cursorLoader.load()) {
        if (const HCURSOR cursor = loader->Load(module, name))
            return cursor;
    }
    if (module == nullptr)
        return platform::GetSystemCursor(name);
    return static_cast<HCURSOR>(LoadImageW(module, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name)
{
    return static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

namespace platform {

HBITMAP LoadPngResource(HINSTANCE module, LPCWSTR name, LPCWSTR type, SIZE* size)
{
    if (module == nullptr)
        module = AfxGetResourceHandle();
    const auto bytes = ResourceOf(module, name, type);
    if (!bytes)
        return nullptr;
    std::string error;
    const HBITMAP picture = ReadPng(bytes->data(), bytes->size(), error);
    if (picture == nullptr) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (size != nullptr) {
        BITMAP info{};
        GetObjectW(picture, sizeof info, &info);
        *size = {info.bmWidth, info.bmHeight};
    }
    return picture;
}

HBITMAP LoadPngFile(const std::filesystem::path& file, SIZE* size, std::string& error)
{
    const HBITMAP picture = ReadPng(file, error);
    if (picture != nullptr && size != nullptr) {
        BITMAP info{};
        GetObjectW(picture, sizeof info, &info);
        *size = {info.bmWidth, info.bmHeight};
    }
    return picture;
}

void SetCursorLoader(CursorLoader* loader)
{
    g_cursorLoader.store(loader);
}

}
