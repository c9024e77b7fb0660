// Reading a look's style text: a style of the size the shipped ones have (every section the
// styled look reads, each with its colours, among a few hundred elements it does not read),
// read value by value as the styled look reads it, beside copying the same bytes, the least any
// reading could cost; and deeply nested texts, which must cost no more a byte than that style.
#include "platform/mfc/looks/StyleXmlReader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

std::string MakeStyle()
{
    const char* const colours[] = {"GradientLight", "GradientDark", "GradientVertLight", "GradientVertDark",
                                   "TextNormal", "TextHighlighted", "TextDisabled", "BottomLineColor"};
    std::string text = "<STYLE>\r\n<VERSION><ID_PREFIX>BLUE_</ID_PREFIX></VERSION>\r\n";
    // Sections nobody reads come first, as in the shipped styles, where the ribbon's are long.
    for (int section = 0; section < 40; ++section) {
        text += "<UNREAD" + std::to_string(section) + ">\r\n";
        for (const char* name : colours)
            text += std::string("  <") + name + ">1, 2, 3</" + name + ">\r\n";
        text += "</UNREAD" + std::to_string(section) + ">\r\n";
    }
    text += "<BARS>\r\n";
    for (const char* section : {"DEFAULT", "TOOLBAR", "MENUBAR", "STATUSBAR"}) {
        text += std::string("<") + section + ">\r\n";
        for (const char* name : colours)
            text += std::string("  <") + name + "> 120, 140 , 160 </" + name + ">\r\n";
        text += std::string("</") + section + ">\r\n";
    }
    text += "</BARS>\r\n</STYLE>\r\n";
    return text;
}

const std::string& Style()
{
    static const std::string style = MakeStyle();
    return style;
}

void BM_ReadStyleText(benchmark::State& state)
{
    const char* const colours[] = {"GradientLight", "GradientDark", "GradientVertLight", "GradientVertDark",
                                   "TextNormal", "TextHighlighted", "TextDisabled", "BottomLineColor"};
    for (auto _ : state) {
        StyleXmlReader text(Style());
        COLORREF sum = 0;
        if (auto root = text.TakeChild("STYLE")) {
            std::string prefix;
            if (auto version = root->TakeChild("VERSION"))
                version->ReadText("ID_PREFIX", prefix);
            if (auto bars = root->TakeChild("BARS")) {
                for (const char* section : {"DEFAULT", "TOOLBAR", "MENUBAR", "STATUSBAR"}) {
                    if (auto part = bars->TakeChild(section)) {
                        for (const char* name : colours) {
                            COLORREF colour = 0;
                            part->ReadColor(name, colour);
                            sum += colour;
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Style().size()));
}
BENCHMARK(BM_ReadStyleText);

// The baseline: the bytes copied once, as the reader's own copy of the resource is made.
void BM_CopyStyleBytes(benchmark::State& state)
{
    for (auto _ : state) {
        std::string copy(Style().size(), '\0');
        std::memcpy(copy.data(), Style().data(), Style().size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Style().size()));
}
BENCHMARK(BM_CopyStyleBytes);

// A damaged or hostile style: the root's start tag `k` times, then its end tag once (arg 1 = 0:
// the element is unbalanced and none is found) or `k` times (arg 1 = 1: the deepest nesting
// balances). Finding the end tag must cost in proportion to the text, not to its square.
std::string DeepNesting(std::size_t count, bool balanced)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "<STYLE>";
    for (std::size_t i = 0; i < (balanced ? count : 1); ++i)
        text += "</STYLE>";
    return text;
}

void BM_ReadDeeplyNestedStyleText(benchmark::State& state)
{
    const std::string style = DeepNesting(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        StyleXmlReader text(style);
        benchmark::DoNotOptimize(text.TakeChild("STYLE"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * style.size()));
}
BENCHMARK(BM_ReadDeeplyNestedStyleText)
    ->ArgsProduct({benchmark::CreateRange(1 << 10, 1 << 14, 4), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}
