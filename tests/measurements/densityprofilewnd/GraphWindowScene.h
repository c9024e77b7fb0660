#pragma once
// The graph window of a density profile on the headless screen, owned by a plain pop-up standing
// for the view's pane, with a client area of exactly the size a test asks for (206 x 145 unless
// told: the plot is then 150 pixels wide), its client pixels read back from the window's buffer,
// and the same texts drawn by hand into a reference picture in the window's fonts.
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace profilewndtest {

inline constexpr int kClientWidth = 206;
inline constexpr int kClientHeight = 145;
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kBar = 14450704;
inline constexpr double kOutside = 1.7976931348623157e308;

// What the window shows of its client area.
class ClientPicture {
public:
    ClientPicture(const platform::DisplayHeadless& host, HWND window)
    {
        RECT client{};
        ::GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        RECT frame{};
        ::GetWindowRect(window, &frame);
        m_pixels.assign(static_cast<std::size_t>(m_width * m_height), CLR_INVALID);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                COLORREF colour = CLR_INVALID;
                if (host.ReadWindowPixel(window, POINT{origin.x - frame.left + x, origin.y - frame.top + y}, colour))
                    m_pixels[static_cast<std::size_t>(y * m_width + x)] = colour;
            }
        }
    }
    COLORREF At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    int Count(COLORREF colour, const RECT& area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }
    // The pixels of `area` that differ from the reference.
    int CountDifferences(const gditest::MemorySurface& reference, const RECT& area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) != reference.At(x, y) ? 1 : 0;
        return count;
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

// A text written into the reference picture.
struct ReferenceText {
    std::wstring text;
    RECT rect;
    UINT format;
    int fontHeight;
};

// The window's font: "Microsoft Sans Serif" of that height, weight 400, character set 238,
// stroke output and clipping precision, draft quality, variable pitch of the Swiss family.
inline HFONT MakeWindowFont(int height)
{
    return ::CreateFontW(height, 0, 0, 0, 400, 0, 0, 0, 238, 3, 2, 1, 0x22, L"Microsoft Sans Serif");
}

// The height of a line of `text` in the 12-pixel font.
inline int MeasureTextHeight(const std::wstring& text)
{
    gditest::MemorySurface surface(8, 8);
    HFONT font = MakeWindowFont(12);
    const HGDIOBJ previous = ::SelectObject(surface.Dc(), font);
    RECT measured{0, 0, 0, 0};
    ::DrawTextW(surface.Dc(), text.c_str(), -1, &measured, DT_CALCRECT | DT_NOPREFIX);
    ::SelectObject(surface.Dc(), previous);
    ::DeleteObject(font);
    return measured.bottom - measured.top;
}

// White, with the texts drawn in order, each in its font.
inline void DrawReference(gditest::MemorySurface& surface, const std::vector<ReferenceText>& texts)
{
    surface.Fill(kWhite);
    for (const ReferenceText& item : texts) {
        HFONT font = MakeWindowFont(item.fontHeight);
        const HGDIOBJ previous = ::SelectObject(surface.Dc(), font);
        RECT rect = item.rect;
        ::DrawTextW(surface.Dc(), item.text.c_str(), -1, &rect, item.format | DT_NOPREFIX);
        ::SelectObject(surface.Dc(), previous);
        ::DeleteObject(font);
    }
}

class GraphWindowScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(host);
        ASSERT_TRUE(pane.CreateEx(0, nullptr, L"Pane", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        profile = utility::intrusive_ptr<CMeasurementDensityProfile>(new CMeasurementDensityProfile(nullptr));
    }
    void TearDown() override
    {
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
        window.reset();
        pane.DestroyWindow();
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        qvtest::UseStandardHeadlessDisplay();
    }

    // The window, made so that its client area is `width` x `height`: when its frame takes part
    // of the rectangle, a second window is made larger by the client area it missed.
    void MakeWindow(int width = kClientWidth, int height = kClientHeight)
    {
        RECT rect{100, 100, 100 + width, 100 + height};
        window = std::make_unique<CMeasurementDensityProfileWnd>(*profile);
        ASSERT_TRUE(window->Create(L"Profile", rect, &pane));
        RECT client{};
        window->GetClientRect(&client);
        if (client.right != width || client.bottom != height) {
            window->DestroyWindow();
            rect.right += width - client.right;
            rect.bottom += height - client.bottom;
            window = std::make_unique<CMeasurementDensityProfileWnd>(*profile);
            ASSERT_TRUE(window->Create(L"Profile", rect, &pane));
            window->GetClientRect(&client);
        }
        ASSERT_EQ(client.right, width);
        ASSERT_EQ(client.bottom, height);
    }

    // Hands the curve and statistics to the window and lets it paint.
    void Show(std::vector<double> samples, double minimum, double maximum, double mean, double deviation)
    {
        window->GetSamples() = std::move(samples);
        window->SetValues(minimum, maximum, mean, deviation);
        window->UpdateWindow();
    }

    ClientPicture Picture() const { return ClientPicture(*host, window->GetSafeHwnd()); }

    std::shared_ptr<platform::DisplayHeadless> host;
    CWnd pane;
    utility::intrusive_ptr<CMeasurementDensityProfile> profile;
    std::unique_ptr<CMeasurementDensityProfileWnd> window;
};

}
