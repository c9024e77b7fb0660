#pragma once
// What the drawer tests share: drawers made for the tests, a 32-bit DIB with its DC to paint
// into and probe, what the headless screen shows of a window, a drawer's JSON, and the settings
// of the corner texts and of the first click set for one test.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/SettingsCache.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowScreenshot.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drawertest {

// A drawer with nothing of its own: the base behaviour.
class PlainDrawer : public views::CDrawer {
public:
    std::wstring GetTypeName() const override { return L"PlainDrawer"; }
};

// A drawer that refuses every view.
class RefusingDrawer : public views::CDrawer {
public:
    bool Attach(CBaseView*) override { return false; }
    std::wstring GetTypeName() const override { return L"RefusingDrawer"; }
};

// A text drawer showing the text it is given.
class TestTextDrawer : public views::CTextDrawer {
public:
    explicit TestTextDrawer(std::wstring text = {}) : m_text(std::move(text)) {}
    std::wstring GetTypeName() const override { return L"TestTextDrawer"; }
    int GetType() const override { return 1; }
    std::wstring GetText() override { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

private:
    std::wstring m_text;
};

// What the drawer writes of itself, with a failure when it writes nothing.
inline Json::Value JsonOf(views::CDrawer& drawer)
{
    Json::Value json(Json::objectValue);
    EXPECT_TRUE(drawer.WriteJson(json));
    return json;
}

// A 32-bit top-down DIB cleared to 0, selected into a memory DC of its own.
class PixelTarget {
public:
    PixelTarget(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<std::uint32_t*>(bits);
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        m_previous = dc.SelectObject(m_bitmap.Get());
    }
    ~PixelTarget() { dc.SelectObject(m_previous); }
    PixelTarget(const PixelTarget&) = delete;
    PixelTarget& operator=(const PixelTarget&) = delete;

    // The pixel as 0x00RRGGBB, alpha dropped; 0 outside.
    std::uint32_t At(int x, int y) const
    {
        if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 0;
        GdiFlush();
        return m_bits[static_cast<std::size_t>(y) * m_width + x] & 0x00FFFFFF;
    }
    std::vector<std::uint32_t> Pixels() const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    int CountOf(std::uint32_t colour) const
    {
        int count = 0;
        for (const std::uint32_t pixel : Pixels())
            count += pixel == colour ? 1 : 0;
        return count;
    }
    // The DIB itself, for a picture of what was drawn.
    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    CDC dc;

private:
    int m_width;
    int m_height;
    platform::GdiHandle<HBITMAP> m_bitmap;
    std::uint32_t* m_bits = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// Writes what `target` holds as the PNG `name` where QV_SCREENSHOT_DIR points; nothing without it.
inline void SaveWhenAsked(const PixelTarget& target, const char* name)
{
    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    std::string error;
    EXPECT_TRUE(
        platform::WritePng(target.Bitmap(), std::filesystem::path(folder) / name, platform::PngAlpha::Opaque, error))
        << error;
}

// The headless screen of one 800 x 600 monitor while the scope lives; the process's standard
// headless display is given back when it ends, also when an assertion ends the test early.
class HeadlessScreenScope {
public:
    HeadlessScreenScope() : screen(qvtest::UseHeadlessScreen()) {}
    ~HeadlessScreenScope() { qvtest::UseStandardHeadlessDisplay(); }
    HeadlessScreenScope(const HeadlessScreenScope&) = delete;
    HeadlessScreenScope& operator=(const HeadlessScreenScope&) = delete;

    std::shared_ptr<platform::DisplayHeadless> screen;
};

using qvtest::SaveWhenAsked;
using qvtest::ScreenPixel;
using qvtest::TopLevelOf;

// A colour as the target's pixels hold it (0x00RRGGBB).
constexpr std::uint32_t PixelOf(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The corner texts' colour and style stored for the test, and the shared texts flushed before
// and after, so that no test sees another's bitmaps.
class TextSettingsScope {
public:
    TextSettingsScope(COLORREF colour = 0xFFFFFF, int style = 0)
    {
        Settings::SetDynamicTextFontColor(colour);
        EXPECT_TRUE(Settings::SetDynamicTextStyle(style));
        views::CTextDrawer::FlushSharedTexts();
    }
    ~TextSettingsScope()
    {
        Settings::SetDynamicTextFontColor(0xFFFFFF);
        Settings::SetDynamicTextStyle(0);
        Settings::ResetCache();
        views::CTextDrawer::FlushSharedTexts();
    }
    TextSettingsScope(const TextSettingsScope&) = delete;
    TextSettingsScope& operator=(const TextSettingsScope&) = delete;
};

// Whether the first click on a view that is not selected only selects it, set for a scope; the
// value stored before is given back when the scope ends, also when an assertion ends the test
// early.
class FirstClickScope {
public:
    explicit FirstClickScope(bool onlySelects) : m_previous(Settings::GetFirstClickFlag())
    {
        Settings::SetFirstClickFlag(onlySelects);
    }
    ~FirstClickScope() { Settings::SetFirstClickFlag(m_previous); }
    FirstClickScope(const FirstClickScope&) = delete;
    FirstClickScope& operator=(const FirstClickScope&) = delete;

private:
    bool m_previous;
};
}
