#pragma once
// The two cine threads of the image views, as the application object creates, drives and stops
// them. The image views implement the threads and register a maker of each kind; until then no
// cine thread exists and every cine request does nothing.
#include "platform/base/Types.h"

#include <cstdint>
#include <memory>

class CWnd;
class CImageView;

// What the application starts and stops of either cine thread. Both kinds are threads of the
// class library underneath; these forward to it.
class ICineThreadBase {
public:
    virtual ~ICineThreadBase() = default;
    // Starts the thread with the default stack size and flags.
    virtual BOOL CreateThread() = 0;
    virtual BOOL SetThreadPriority(int priority) = 0;
    // Ends the thread and waits for it. The application keeps the object until it is destroyed
    // itself, so that a caller that got the thread just before the stop may still call it.
    virtual void Quit() = 0;
};

// Steps every playing view on the cine clock.
class ICineThread : public ICineThreadBase {
public:
    virtual void AddView(CImageView* view) = 0;
    virtual void RemoveView(CImageView* view) = 0;
    virtual void StartTimer() = 0;
    // Stops the clock when no view plays any more.
    virtual void StopTimer() = 0;
    // The milliseconds of the cine clock.
    virtual std::uint64_t GetClock() = 0;
};

// Hands finished frames to the windows of their views.
class ICineDrawThread : public ICineThreadBase {
public:
    virtual BOOL PostThreadMessageW(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void AddView(CWnd* window) = 0;
    virtual void RemoveView(CWnd* window) = 0;
};

using CineThreadMaker = std::unique_ptr<ICineThread> (*)();
using CineDrawThreadMaker = std::unique_ptr<ICineDrawThread> (*)();
// The image views register these at start-up (null removes them).
void RegisterCineThreadMakers(CineThreadMaker cineThread, CineDrawThreadMaker cineDrawThread);
// The registered makers' products; null without a maker.
std::unique_ptr<ICineThread> MakeCineThread();
std::unique_ptr<ICineDrawThread> MakeCineDrawThread();
