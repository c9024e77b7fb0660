#pragma once
// The keys that belong to one kind of frame window: its window positions
// ("Windows\<frame kind>\Positions"), its docking layout ("Windows\<frame kind>\DockState") and
// the GUI-scale stamp in "Settings" that discards the docking layout when the display scale
// changes. Frames of the same kind share their keys; a frame kind this file does not know is
// named after the frame's type, so its keys never collide with the main window's.
#include "platform/base/Types.h"

#include <string>
#include <vector>

namespace Settings {

// What the settings need of a frame window. The frame windows implement it.
class IFrameWindow {
public:
    // The frame classes with keys of their own; a window derived from one of them answers its
    // class.
    enum class FrameClass { Main, DicomPrint, TouchMode, Mammo, Other };

    virtual ~IFrameWindow() = default;
    virtual FrameClass GetFrameClass() const { return FrameClass::Other; }
};

// The main frame window of the calling interface thread, or null. The application registers it.
using ThreadFrameLookup = IFrameWindow* (*)();
void SetThreadFrameLookup(ThreadFrameLookup lookup);

enum class TouchMode {
    OwnKeys,    // the touch-screen frame keeps "TouchScreen"
    AsMainFrame // the touch-screen frame shares the main window's keys
};

// "Main", "DICOMPrint", "TouchScreen", "Mammo", or for any other frame "class " and its type
// name. A null frame means the calling thread's main frame; "Main" when it has none either.
std::wstring GetFrameTypeName(const IFrameWindow* frame, TouchMode touchMode);
// "Windows\<frame kind>\Positions"; the touch-screen frame keeps its own keys.
std::wstring GetWindowPositionsKey(const IFrameWindow* frame);

// Values below the position key of the calling thread's main frame. Missing values read as 0,
// an empty text or false.
int GetWindowPositionInt(const wchar_t* name);
std::wstring GetWindowPositionString(const wchar_t* name);
bool GetWindowPositionBinary(const wchar_t* name, std::vector<BYTE>& data);
bool SetWindowPositionInt(const wchar_t* name, int value);
bool SetWindowPositionString(const wchar_t* name, const std::wstring& value);
// Raw bytes a window keeps there, such as the column layout of a list.
bool WriteWindowPositionBinary(const wchar_t* name, const BYTE* data, UINT size);

// "Windows\<frame kind>\DockState"; the touch-screen frame keeps its own layout.
std::wstring GetDockStateKey(const IFrameWindow* frame);

// Called by a frame window when it is created, before its docking layout is loaded: when the
// stamp of its frame kind differs from the current GUI scale, the saved docking layout (and for
// the main frame the tools panel's state) is discarded and the stamp renewed.
void ResetDockingStateOnScaleChange(const IFrameWindow* frame);

// "GUIScale" of "Settings", read on every call: 0 (follow the system) for values below 1 or an
// unreadable text, else at most 2.
double ReadGUIScale();

}
