#pragma once
// Composing shown top-level windows into one picture, as the screen shows them: each window's
// back buffer (or a layered window's own picture), bottom to top, with its constant or
// per-pixel alpha, colour key and shape. Both display hosts compose with it: the headless host
// the whole screen, the SDL2 host the part of one of its windows that layered windows cover.
#include "platform/window/WindowPresenter.h"

#include <vector>

namespace platform {

// Blends `views` (bottom first) into the 32-bit `target`, whose top-left pixel lies at the
// virtual-screen point `origin`. What the views leave uncovered keeps its pixels. A view whose
// window went meanwhile is left out.
void ComposeViews(HBITMAP target, POINT origin, const std::vector<TopLevelView>& views);

// Deletes the shapes that SnapshotTopLevelWindows copied.
void DeleteViewShapes(std::vector<TopLevelView>& views);

}
