// Owner: the bitmap view's window/level. Window/level presets, inversion, colour map, the graph's
// rebuild and emptying the view.
#include "views/CBitmapView.h"

void CBitmapView::ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool scoped, bool /*absolute*/)
{
    SetWindowLevel(preset, scoped);
}
