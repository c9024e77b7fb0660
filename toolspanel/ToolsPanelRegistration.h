#pragma once
// The tools panel's answers to the frames, installed once while the program starts.

namespace toolspanel {

// The main frame makes its tools pane and the panel in it through the tools panel from now on,
// and reaches the panel's pages and sub-dialogs through it.
void RegisterToolsPanel();

}
