#include "views/drawers/CInformationDrawer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "views/drawers/RectJson.h"

#include <algorithm>
#include <array>
#include <utility>

namespace views {

std::string InformationTypeName(int type)
{
    static constexpr std::array<std::pair<int, const char*>, 18> kNames{{
        {1, "TextDrawer"},
        {2, "IntersectionCube"},
        {3, "Guideric"},
        {4, "CustomTextDrawer"},
        {5, "ViewStatus"},
        {6, "MIPGuideric"},
        {7, "MammoRuler"},
        {8, "MammoProjection"},
        {9, "ViewRuler"},
        {10, "ImageIterator"},
        {11, "IconDrawer"},
        {12, "ViewIndicator"},
        {14, "SlabsDrawer"},
        {15, "TomosynthCineDrawer"},
        {16, "MammoStackSlider"},
        {17, "KeyObjectSelectionDrawer"},
        {18, "SwitchBaseSeriesDrawer"},
        {19, "LatestStudyDrawer"},
    }};
    for (const auto& [number, name] : kNames)
        if (number == type)
            return name;
    return "Unknown";
}

bool CInformationDrawer::WriteJson(Json::Value& object)
{
    object["type"] = InformationTypeName(GetType());
    object["x"] = m_column;
    object["y"] = m_row;
    object["rect"] = RectJson(m_rect);
    return true;
}

void CInformationDrawer::GetSize(RECT& size, CDC*)
{
    size = RECT{0, 0, -1, -1};
}

void CInformationDrawer::DrawAt(CDC*, const RECT&) {}

void CInformationDrawer::DrawAtGL(CDC*, const RECT&) {}

HBITMAP CInformationDrawer::RenderToBitmap(CDC* dc, const RECT& rect, std::uint32_t** pixels)
{
    if (pixels != nullptr)
        *pixels = nullptr;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return nullptr;
    const HDC target = dc != nullptr ? dc->GetSafeHdc() : nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> bitmap(::CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr)
        return nullptr;
    auto* data = static_cast<std::uint32_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::fill(data, data + count, 0u);

    CDC memory;
    if (memory.CreateCompatibleDC(dc) == FALSE)
        return nullptr;
    const HGDIOBJ previous = memory.SelectObject(bitmap.Get());
    DrawAt(&memory, RECT{0, 0, width, height});
    ::GdiFlush();
    memory.SelectObject(previous);
    for (std::size_t i = 0; i < count; ++i)
        if (data[i] != 0)
            data[i] |= 0xFF000000u;
    if (pixels != nullptr)
        *pixels = data;
    return bitmap.Detach();
}

}
