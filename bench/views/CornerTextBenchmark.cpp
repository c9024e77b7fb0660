// Thirty corner texts of 20 to 40 characters painted by text drawers from the shared cache of
// rendered texts into a 1024 x 1024 section, beside thirty plain DrawTextW calls of the same
// texts in the same font onto the same DC, in the same loop. The ratio counter is the drawers
// over the plain drawing; it should stay at 0.5 or below.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/SectionDC.h"
#include "platform/gdi/Text.h"
#include "views/drawers/CTextDrawer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace cornertextbench {

constexpr int kSide = 1024;
constexpr int kTexts = 30;

class CornerText final : public views::CTextDrawer {
public:
    explicit CornerText(std::wstring text) : m_text(std::move(text)) {}
    std::wstring GetTypeName() const override { return L"CornerText"; }
    int GetType() const override { return 1; }
    std::wstring GetText() override { return m_text; }

private:
    std::wstring m_text;
};

// A text of 20 to 40 characters, as the corner texts of a view read.
std::wstring TextNumber(int i)
{
    std::wstring text = L"Se: " + std::to_wstring(i + 1) + L" Im: " + std::to_wstring(3 * i + 7) + L"/120 W/L 40/400";
    while (static_cast<int>(text.size()) < 20 + (i * 7) % 21)
        text += static_cast<wchar_t>(L'a' + text.size() % 26);
    return text;
}

void CornerTextsFromTheCacheBesidePlainDrawText(benchmark::State& state)
{
    viewbench::SectionDC target(kSide, kSide);
    if (!target.IsReady()) {
        state.SkipWithError("no memory DC with a 1024 x 1024 section");
        return;
    }
    std::vector<std::unique_ptr<CornerText>> drawers;
    std::vector<std::wstring> texts;
    std::vector<RECT> places;
    for (int i = 0; i < kTexts; ++i) {
        texts.push_back(TextNumber(i));
        drawers.push_back(std::make_unique<CornerText>(texts.back()));
        RECT size{};
        drawers.back()->GetSize(size, &target.dc);
        const int x = (i % 3) * 340;
        const int y = (i / 3) * 100;
        places.push_back(RECT{x, y, x + size.right, y + size.bottom});
        // The first paint renders the shared bitmap; the loop paints from the cache.
        drawers.back()->DrawAt(&target.dc, places.back());
    }
    const HGDIOBJ previousFont = target.dc.SelectObject(drawers.front()->GetFont(0));
    target.dc.SetBkMode(TRANSPARENT);
    target.dc.SetTextColor(RGB(255, 255, 255));
    QvBench::Alternate(
        state, "drawers", "plain",
        [&] {
            for (int i = 0; i < kTexts; ++i)
                drawers[static_cast<std::size_t>(i)]->DrawAt(&target.dc, places[static_cast<std::size_t>(i)]);
            return true;
        },
        [&] {
            for (int i = 0; i < kTexts; ++i) {
                RECT place = places[static_cast<std::size_t>(i)];
                const std::wstring& text = texts[static_cast<std::size_t>(i)];
                DrawTextW(target.dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &place,
                          DT_EXPANDTABS | DT_NOPREFIX);
            }
            return true;
        });
    target.dc.SelectObject(previousFont);
}

BENCHMARK(CornerTextsFromTheCacheBesidePlainDrawText)->Unit(benchmark::kMicrosecond);

}
