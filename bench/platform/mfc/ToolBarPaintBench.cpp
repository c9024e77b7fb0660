// Painting a docked bar of 30 buttons with text labels into its window's back buffer (the
// toolbar's own WM_PAINT through the visual manager), beside the least the same picture costs
// with plain GDI calls: the background filled, 30 images blended from one strip and 30 texts
// drawn, rectangles worked out beforehand.
#include "platform/gdi/BlitFunctions.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourceModule.h"
#include "tests/platform/mfc/StripResources.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace toolbar_paint_bench {

// Compares two ways of drawing the same bar, both set up by Fixture. Its constructor builds a
// toolbar resource and an image strip in memory, registers the images with the toolbar class, then
// creates the parent and the bar, adds buttons and texts and lays the bar out. ToolBarPaint makes
// the bar repaint itself; PlainGdiPaint takes rectangles and images from the finished bar and
// draws by hand. The images belong to the toolbar class, not the bar, so the destructor resets
// them separately.
constexpr int kButtons = 30;
constexpr UINT kFirstCommand = 41000;

std::vector<std::uint8_t> ToolBarResourceBytes()
{
    std::vector<std::uint8_t> bytes;
    // Writes the low 16 bits, low byte first: 41000 is 0xA028 and becomes 28, A0.
    const auto word = [&bytes](unsigned value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    // 16 and 15 must agree with the strip made in Fixture, 16 * kButtons wide and 15 high. These 4
    // words and the 30 ids make 68 bytes.
    for (const unsigned value : {1u, 16u, 15u, static_cast<unsigned>(kButtons)})
        word(value);
    for (int i = 0; i < kButtons; ++i)
        word(kFirstCommand + static_cast<unsigned>(i));
    return bytes;
}

std::uint32_t StripPixel(int x, int y)
{
    // Opaque, with a ramp that wraps every 32 columns: in bits 16 to 23 image 0 runs from 0 to
    // 120, image 1 from 128 to 248, and image 2 repeats image 0.
    return 0xFF000000u | static_cast<std::uint32_t>((x * 8) & 0xFF) << 16 | static_cast<std::uint32_t>((y * 16) & 0xFF) << 8;
}

struct Fixture {
    striptest::ModuleOfResources module{{
        platform::PackResource{platform::ResourceKey::Number(241), platform::ResourceKey::Number(1), ToolBarResourceBytes()},
        platform::PackResource{platform::ResourceKey::Number(2), platform::ResourceKey::Number(1),
                               striptest::PngOf(16 * kButtons, 15, StripPixel)},
    }};
    CWnd parent;
    CMFCToolBar bar;
    std::vector<std::wstring> texts;

    Fixture()
    {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(module.Module());
        const BOOL registered = CMFCToolBar::AddToolBarForImageCollection(1);
        // Restored before the result is checked, so the throw below cannot leave the fixture's
        // module as the current one.
        AfxSetResourceHandle(previous);
        if (!registered)
            throw std::runtime_error("the images were not registered");
        if (!parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 80, nullptr, nullptr) ||
            !bar.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, CRect(1, 1, 1, 1), 1))
            throw std::runtime_error("the bar was not made");
        std::vector<UINT> ids;
        for (int i = 0; i < kButtons; ++i)
            ids.push_back(kFirstCommand + static_cast<UINT>(i));
        bar.SetButtons(ids.data(), kButtons, FALSE);
        for (int i = 0; i < kButtons; ++i) {
            texts.push_back(L"Cmd " + std::to_wstring(i));
            bar.SetButtonText(i, texts.back().c_str());
        }
        bar.EnableTextLabels(TRUE);
        const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
        bar.MoveWindow(0, 0, size.cx, size.cy);
        bar.AdjustLocations();
    }
    ~Fixture()
    {
        bar.DestroyWindow();
        parent.DestroyWindow();
        CMFCToolBar::ResetAllImages();
    }
};

void ToolBarPaint(benchmark::State& state)
{
    Fixture fixture;
    // RDW_UPDATENOW has WM_PAINT handled before RedrawWindow returns; with RDW_INVALIDATE alone
    // the paint would stay pending, outside the timed work.
    for (auto _ : state)
        fixture.bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
BENCHMARK(ToolBarPaint)->Unit(benchmark::kMicrosecond);

void PlainGdiPaint(benchmark::State& state)
{
    Fixture fixture;
    CRect client;
    fixture.bar.GetClientRect(&client);
    std::vector<CRect> rects;
    for (int i = 0; i < kButtons; ++i) {
        RECT rect{};
        fixture.bar.GetItemRect(i, &rect);
        rects.emplace_back(rect);
    }
    CMFCToolBarImages strip;
    CMFCToolBar::GetImages()->CopyTo(strip);
    const HBRUSH face = CreateSolidBrush(GetGlobalData().clrBarFace);
    const HFONT font = static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle());
    for (auto _ : state) {
        const HDC dc = ::GetDC(fixture.bar.m_hWnd);
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP buffer = CreateCompatibleBitmap(dc, client.Width(), client.Height());
        const HGDIOBJ old = SelectObject(memory, buffer);
        FillRect(memory, &client, face);
        const HGDIOBJ oldFont = SelectObject(memory, font);
        SetBkMode(memory, TRANSPARENT);
        CDC wrapper;
        wrapper.Attach(memory);
        for (int i = 0; i < kButtons; ++i) {
            const CRect& rect = rects[static_cast<std::size_t>(i)];
            strip.Draw(&wrapper, rect.left + 3, rect.top + 3, i);
            // The image starts 3 below the top and is 15 high, so it ends at 18; the text starts 3
            // lower, at 21.
            RECT text{rect.left, rect.top + 21, rect.right, rect.bottom};
            DrawTextW(memory, fixture.texts[static_cast<std::size_t>(i)].c_str(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_TOP);
        }
        // Detached because memory is deleted by hand below; a CDC still attached would delete it
        // again in its destructor.
        wrapper.Detach();
        BitBlt(dc, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldFont);
        // The bitmap has to leave the DC before DeleteObject, as GDI does not delete a bitmap that
        // is still selected.
        SelectObject(memory, old);
        DeleteObject(buffer);
        DeleteDC(memory);
        ::ReleaseDC(fixture.bar.m_hWnd, dc);
    }
    DeleteObject(face);
}
BENCHMARK(PlainGdiPaint)->Unit(benchmark::kMicrosecond);

}
