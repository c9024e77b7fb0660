// The viewer's start as a user sees it: from the start of the process to the first image of the
// 200-slice series fitted on the screen (`QuenryVada /localstudies DIR /openstudy UID`), beside
// the start to the empty main window on the screen, five starts of each taken in turn in one
// run. The counters give the two medians and their ratio, which should stay at most 1.3. It
// needs an X screen of 1280 x 1024 to itself:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/release/bench/e2e/bench_e2e_viewer_start
// Both ends are seen the same way, in screenshots taken one after another, so both carry the
// same lag of one screenshot at most.
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The "No image" text of the empty view, in the grey its black background gives it.
constexpr COLORREF kNoImageText = RGB(0x20, 0x20, 0x20);

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The milliseconds from the start of the viewer with `arguments` to the first screenshot for
// which `shown` holds; -1 when none did within the patience. The viewer is ended after.
double StartUntil(const fs::path& home, const std::vector<std::string>& arguments,
                  const std::function<bool(const qvtest::Screenshot&)>& shown)
{
    qvtest::RealViewer viewer(home);
    const auto started = Clock::now();
    viewer.Start(arguments);
    double took = -1;
    const auto deadline = started + qvtest::kPatience;
    while (Clock::now() < deadline) {
        if (shown(qvtest::TakeScreenshot())) {
            took = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        }
    }
    viewer.Kill();
    return took;
}

void StartToTheFirstImageBesideStartToTheEmptyWindow(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X screen: run it under xvfb-run");
        return;
    }
    const fs::path work = qvtest::WorkFolder();
    const qvtest::StudyStore store = qvtest::MakeStudyStore(work / "store");
    const std::vector<std::string> withStudy = {"/localstudies", store.folder.string(), "/openstudy",
                                                store.seriesStudyUID};
    // Where the view and its bitmap lie, from one start asked through the automation channel.
    qvtest::ScreenRect area;
    std::optional<qvtest::ImagePlace> place;
    {
        qvtest::Session session(store, work / "home-probe");
        if (!session.Start(withStudy)) {
            state.SkipWithError("the viewer did not start");
            return;
        }
        std::string seen;
        const std::uint64_t view = session.SelectedView();
        if (view == 0 || !session.ShowsSlice(view, 0, seen)) {
            state.SkipWithError("the first image did not show");
            return;
        }
        area = session.Location(view);
        place = session.PlaceOf(view);
        session.Viewer().Kill();
    }
    const auto emptyShown = [&](const qvtest::Screenshot& shot) {
        int grey = 0;
        for (int y = area.top + area.height * 3 / 8; y < area.top + area.height * 5 / 8; y += 2)
            for (int x = area.left + area.width / 4; x < area.left + area.width * 3 / 4; x += 2)
                grey += shot.At(x, y) == kNoImageText ? 1 : 0;
        return grey >= 50;
    };
    const auto imageShown = [&](const qvtest::Screenshot& shot) { return qvtest::SliceOnScreen(shot, *place) == 0; };
    std::vector<double> empty;
    std::vector<double> image;
    for (auto _ : state) {
        for (int start = 0; start < 5; ++start) {
            empty.push_back(StartUntil(work / "home-empty", {}, emptyShown));
            image.push_back(StartUntil(work / "home-image", withStudy, imageShown));
        }
    }
    if (std::find(empty.begin(), empty.end(), -1.0) != empty.end() ||
        std::find(image.begin(), image.end(), -1.0) != image.end()) {
        state.SkipWithError("a start did not reach its screen within the patience");
        return;
    }
    const double emptyMedian = Median(empty);
    const double imageMedian = Median(image);
    state.counters["empty_window_ms"] = emptyMedian;
    state.counters["first_image_ms"] = imageMedian;
    state.counters["ratio"] = emptyMedian > 0 ? imageMedian / emptyMedian : 0;
    fs::remove_all(work);
}

BENCHMARK(StartToTheFirstImageBesideStartToTheEmptyWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}
