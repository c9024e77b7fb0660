#pragma once
// The views' answers to the folders below them, installed once while the program starts.

namespace views {

// Which windows are views, the height of a view's text font, and the views' answers to the frames.
void RegisterViews();

}
