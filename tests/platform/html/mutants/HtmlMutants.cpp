// Seeded mutants of each kind of input the HTML engine takes, run one after another in one
// process under the sanitizers: pages loaded into engine windows, fragments measured and drawn,
// style sheets inlined and applied, page archives opened and read. The run fails on a sanitizer
// report (which ends the process) and on any input that takes more than two seconds; such an
// input is written beside the program for the record.
//
//   html_mutants [--seed N] [--count N] [--kind page|fragment|sheet|archive]
#include "EngineTestWindow.h"
#include "platform/html/HtmlFragment.h"
#include "platform/html/PageArchive.h"
#include "platform/html/StyleSheetText.h"
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

extern const unsigned char kTestPages[];
extern const std::size_t kTestPagesSize;

namespace {

constexpr double kSlowSeconds = 2.0;

// Pieces that reach the parts the engine is known to find costly or delicate.
const char* const kTokens[] = {
    "<table>", "<tr>", "<td colspan=1000000>", "<td rowspan=99999999>", "</td>", "<include src='str:page'>",
    "</include>", "<style>", "</style>", "@import 'self.css';", "@import url(str:sheet);", "@const X: 1px;",
    "<frame type='pager'>", "<popup>", "<img src='dicom:1'>", "{", "}", ":", ";", "(", ")", "\"", "'", "&#",
    "&#x10FFFF;", "<!--", "-->", "<", ">", "/", "*", "url(", "div > p + a ~ b", ":not(", "[x=", "\xC3", "\xFF",
};

std::string Mutate(std::string text, std::mt19937& random)
{
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int change = 0; change < changes; ++change) {
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 6) {
        case 0:   // a byte changed
            if (!text.empty() && at < text.size())
                text[at] = static_cast<char>(random() & 0xFF);
            break;
        case 1:   // a run cut out
            text.erase(at, random() % 64);
            break;
        case 2:   // a run repeated
            if (at < text.size()) {
                const std::string run = text.substr(at, 1 + random() % 128);
                for (std::size_t copies = 1 + random() % 8; copies > 0; --copies)
                    text.insert(at, run);
            }
            break;
        default:   // a token put in
            text.insert(at, kTokens[random() % std::size(kTokens)]);
            break;
        }
    }
    return text;
}

std::vector<std::uint8_t> MutateBytes(std::vector<std::uint8_t> bytes, std::mt19937& random)
{
    const std::string text(bytes.begin(), bytes.end());
    std::string mutated = Mutate(text, random);
    // Archives are mostly numbers: change some of them in place too.
    for (int i = random() % 4; i > 0 && !mutated.empty(); --i)
        mutated[random() % mutated.size()] = static_cast<char>(random() & 0xFF);
    return {mutated.begin(), mutated.end()};
}

std::string ItemText(const platform::html::PageArchive& archive, const char* path)
{
    const auto item = archive.Item(path);
    return item ? std::string(item->begin(), item->end()) : std::string();
}

struct Seeds {
    std::vector<std::string> pages;
    std::vector<std::string> sheets;
    std::vector<std::string> fragments;
    std::vector<std::uint8_t> archive;
};

Seeds ReadSeeds()
{
    Seeds seeds;
    seeds.archive.assign(kTestPages, kTestPages + kTestPagesSize);
    const auto archive = platform::html::PageArchive::Open(seeds.archive);
    if (!archive)
        return seeds;
    for (const char* page : {"test.html", "elements/page.html", "elements/behaviour.html", "report-print.html"})
        seeds.pages.push_back(ItemText(*archive, page));
    for (const char* sheet : {"styles/test.css", "styles/report-print.css"})
        seeds.sheets.push_back(ItemText(*archive, sheet));
    seeds.fragments = {"<h3>Study</h3><center><hr style='width:100%'></center><table><tr><td><b>Patient:</b></td>"
                       "<td>Jane Example<br>born 1970</td></tr><tr><td><b>Modality:</b></td><td>CT</td></tr></table>",
                       "<b>Window</b> 40 / 400<br><i>Slice</i> 12 of 200"};
    return seeds;
}

void RunPage(const std::string& markup, const std::string& sheet)
{
    htmltest::PageScript script;
    script.page = "str:page";
    script.answers["str:page"] = markup;
    script.answers["str:sheet"] = sheet;
    const HWND window = htmltest::CreateHiddenEngineWindow(script, 300, 200);
    if (window != nullptr) {
        htmltest::Repaint(window);
        DestroyWindow(window);
    }
}

void RunFragment(const std::string& markup)
{
    gditest::MemorySurface surface(300, 200);
    const SIZE size = platform::html::MeasureFragment(markup, 300, surface.Dc());
    const RECT rect{0, 0, std::min<LONG>(size.cx, 300), std::min<LONG>(size.cy, 200)};
    platform::html::DrawFragment(surface.Dc(), rect, markup);
}

void RunSheet(const std::string& sheet)
{
    const auto fetch = [&sheet](const std::string& url) -> std::optional<std::string> {
        if (url.find("self.css") != std::string::npos || url.find("sheet") != std::string::npos)
            return sheet;
        return std::nullopt;
    };
    std::map<std::string, std::string> constants;
    platform::html::ApplyStyleConstants(platform::html::InlineImports(sheet, "this://app/self.css", fetch), constants);
    RunPage("<html><head><style>" + sheet + "</style><link rel='stylesheet' href='str:sheet'></head>"
            "<body><div><p class='a'>text <a href='#'>link</a></p><table><tr><td>1</td></tr></table></div></body></html>",
            sheet);
}

void RunArchive(const std::vector<std::uint8_t>& bytes)
{
    const auto archive = platform::html::PageArchive::Open(bytes);
    if (!archive)
        return;
    for (const auto& entry : archive->Entries())
        archive->Item(entry.path);
}

}

int main(int argc, char** argv)
{
    unsigned seed = 20261230;
    int count = 2000;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--count") == 0)
            count = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--kind") == 0)
            only = argv[i + 1];
    }
    const auto screen = qvtest::UseHeadlessScreen();
    const Seeds seeds = ReadSeeds();
    if (seeds.pages.empty()) {
        std::fprintf(stderr, "html_mutants: the test pages' archive does not open\n");
        return 2;
    }
    int slow = 0;
    for (const char* kind : {"page", "fragment", "sheet", "archive"}) {
        if (!only.empty() && only != kind)
            continue;
        std::mt19937 random(seed + static_cast<unsigned>(std::strlen(kind)));
        double slowest = 0;
        for (int n = 0; n < count; ++n) {
            std::string input;
            std::vector<std::uint8_t> bytes;
            const auto start = std::chrono::steady_clock::now();
            if (std::strcmp(kind, "page") == 0) {
                input = Mutate(seeds.pages[n % seeds.pages.size()], random);
                RunPage(input, seeds.sheets[0]);
            } else if (std::strcmp(kind, "fragment") == 0) {
                input = Mutate(seeds.fragments[n % seeds.fragments.size()], random);
                RunFragment(input);
            } else if (std::strcmp(kind, "sheet") == 0) {
                input = Mutate(seeds.sheets[n % seeds.sheets.size()], random);
                RunSheet(input);
            } else {
                bytes = MutateBytes(seeds.archive, random);
                input.assign(bytes.begin(), bytes.end());
                RunArchive(bytes);
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            if (seconds > kSlowSeconds) {
                ++slow;
                const std::string name = std::string("html-mutant-") + kind + "-" + std::to_string(n) + ".slow";
                std::ofstream(name, std::ios::binary) << input;
                std::fprintf(stderr, "html_mutants: %s mutant %d took %.1f s (kept as %s)\n", kind, n, seconds,
                             name.c_str());
            }
        }
        std::printf("html_mutants: %d %s mutants of seed %u, the slowest %.2f s\n", count, kind, seed, slowest);
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", slow == 0 ? 1 : 0, slow == 0 ? 0 : 1);
    return slow == 0 ? 0 : 1;
}
