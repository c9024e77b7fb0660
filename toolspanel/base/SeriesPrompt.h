#pragma once
// The caption of the pages' series selectors: the series prompt as the user reads it. The
// selectors draw their caption as it stands, so the access-key mark of the menu text would show.
#include <string>

namespace toolspanel {

// IDS_PROMPT_SELECT_SERIES without its access-key marks.
std::wstring SeriesPromptCaption();

}
