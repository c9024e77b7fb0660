#pragma once
// The corner texts that tell how the view maps grey values to the screen: the window as width and
// level, as low and high value or as percentages of the data range, with the units, a gamma, a VOI
// LUT preset's explanation with its relative contrast and brightness and, on request, the preset's
// name. Views that show two volumes (fusion views, 3D views with a fused second series) get one
// line per volume.
#include <string>

class CBaseView;

namespace views {

// The text of one volume of the view into `text`: the first, or with `second` the fused one (a
// fusion view's fused view, a 3D view's second volume; other views have none). With `withName`
// the preset's name follows. A null or empty view leaves `text` as it is; otherwise `text` is
// made anew, and stays empty when the view has no series or preset to describe.
void GetWindowLevelText(CBaseView* view, std::wstring& text, bool second, bool withName);

// The formatters of "%window_and_level" and "%window_level_preset".
std::wstring WindowAndLevelText(CBaseView* view);
std::wstring WindowLevelPresetText(CBaseView* view);

}
