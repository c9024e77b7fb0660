#pragma once
// The scene of the views' drawer benchmarks: a drawer attached to a square image view showing
// pydicom's CT_small, and the check that it and the section drawn into are there.
#include "bench/views/SectionDC.h"
#include "tests/views/draw/ImageViewDrawScene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace viewbench {

template <typename Drawer>
class DrawerOverCtSmall : public drawtest::ImageViewDrawScene {
public:
    explicit DrawerOverCtSmall(int side)
        : attached(ShowCtSmall(side, side) != nullptr && factoryView != nullptr && drawer.Attach(factoryView))
    {
    }
    ~DrawerOverCtSmall() override
    {
        if (drawer.GetView() != nullptr)
            drawer.Detach();
    }
    void TestBody() override {}

    Drawer drawer;
    // CT_small is shown and the drawer attached to its view.
    const bool attached;
};

// Whether the benchmark can draw: its scene is ready and the section of `side` x `side` is made;
// otherwise the benchmark is skipped with the reason.
inline bool ReadyToDraw(benchmark::State& state, bool sceneReady, const SectionDC& target, int side)
{
    const std::string size = std::to_string(side) + " x " + std::to_string(side);
    if (!sceneReady) {
        state.SkipWithError(("CT_small could not be shown in a " + size + " image view").c_str());
        return false;
    }
    if (!target.IsReady()) {
        state.SkipWithError(("no memory DC with a " + size + " section").c_str());
        return false;
    }
    return true;
}

}
