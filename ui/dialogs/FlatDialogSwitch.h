#pragma once
// Whether flat dialogs are wanted at all in this process. The template scaler sets it once from
// the "FlatDialog" setting when it is built; until then the setting itself answers.

// The switch from now on; later dialogs follow it, dialogs already made keep their frame.
void SetFlatDialogsEnabled(bool enabled);
bool AreFlatDialogsEnabled();
