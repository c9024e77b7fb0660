#pragma once
// The process-wide switch with which test clients ask every view to record what it paints
// (background, bitmap position, edited and selected regions) in the state it publishes through
// accessibility. Off when the process starts; once on it stays on, so a client that switched it
// never sees a view stop recording behind its back.

namespace frames {

// Whether views record their drawing now. Any thread may ask.
bool IsDrawContextEnabled();
// Switches the recording on; true only for the call that switched it (false when it was on).
bool EnableDrawContext();
}
