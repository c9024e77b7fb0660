#pragma once
// The font configuration of the process, which text and the list of installed families share.

namespace platform {

// Loads the configuration and the list of installed fonts once; any thread. Every use of the
// font libraries in this module starts here.
void EnsureFontconfig();

}
