#pragma once
// Forward declarations of the frame windows' types, for headers that only pass them on.

class CGenericFrameWnd;
class CSubclassMDIClientAreaWnd;
class CTCmdUI;
class MouseWheelHandler;

namespace frames {
struct FreeCell;
class ResumeCineOnExit;
}
