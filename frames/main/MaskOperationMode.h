#pragma once
// The mask operation mode that every 3D view of the program shares: whether the mask tools and
// the region masking add to the rendered volume or cut it away. The program starts cutting away;
// only the add, subtract and reset commands change the mode, and nothing sets it back.

namespace frames {

inline constexpr int kMaskOperationAdd = 4;
inline constexpr int kMaskOperationSubtract = 8;

int GetMaskOperationMode();
// Takes kMaskOperationAdd or kMaskOperationSubtract; any other value leaves the mode as it is.
void SetMaskOperationMode(int mode);

}
