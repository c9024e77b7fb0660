#pragma once
// What the program's interface threads need of the frame windows, which come later in the
// program: the frames' per-thread hooks and their idle handler. The frame windows register
// their operations at start-up; until then there are no hooks and a frame does nothing when
// idle.
#include "platform/base/Types.h"

class IFrameWindow;

// Installs or removes the frame windows' hooks of the calling thread.
using FrameThreadHookOperation = void (*)();
void RegisterFrameThreadHooks(FrameThreadHookOperation install, FrameThreadHookOperation remove);
void InstallFrameThreadHooks();
void RemoveFrameThreadHooks();

// The frame's idle handler, given the idle call count: at count 0 it publishes the idle update.
using FrameIdleHandler = void (*)(IFrameWindow& frame, LONG count);
void RegisterFrameIdleHandler(FrameIdleHandler handler);
// Calls the registered handler for the calling thread's frame when it exists and is visible.
void RunFrameIdle(LONG count);
