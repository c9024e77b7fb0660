#pragma once
// What the module's sources share: the process's EGL connection with its formats, and the
// tables of contexts, pbuffers, window formats and window drawables behind the handles. EGL
// stays in the sources: its handles are pointers, kept here untyped.
#include "platform/base/Types.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::gl {

using EglHandle = void*;   // an EGLDisplay, EGLConfig, EGLContext or EGLSurface

struct PixelFormatEntry {
    bool window;
    bool pbuffer;
    bool doubleBuffer;
    int red, green, blue, alpha, depth, stencil;   // the config's real sizes
    EglHandle config;
    int maxPbufferWidth, maxPbufferHeight;
};

// The display, the root context every context shares with (never current on a program thread)
// and the formats. Started on the first call and kept for the process; null, logged once, when
// EGL or a config is missing.
struct EglConnection {
    EglHandle display = nullptr;
    EglHandle root = nullptr;
    std::vector<PixelFormatEntry> formats;   // format n at n - 1
};
const EglConnection* Connection();
// Format `index` (from 1); null out of range or without a connection.
const PixelFormatEntry* FormatAt(int index);

// Sets the last error from EGL's pending one; each distinct (call, error) is logged once.
void SetLastErrorFromEgl(const char* call);
// A pbuffer surface of the format's config; null, with the last error set, when EGL refuses it.
EglHandle MakePbufferSurface(const PixelFormatEntry& format, int width, int height);

using HandleValue = std::uintptr_t;

struct ContextRecord {
    EglHandle context;
    int format;
    DWORD thread = 0;          // the thread it is current on; 0: none
    HDC dc = nullptr;          // the DC it was made current with
    EglHandle surface = nullptr;
    HWND window = nullptr;     // the window whose drawable it draws to; null for a pbuffer

    // Current on no thread, so another thread can make it current or delete it.
    void LetGo()
    {
        thread = 0;
        dc = nullptr;
        surface = nullptr;
        window = nullptr;
    }
};

struct PbufferRecord {
    EglHandle surface;
    int format;
    int width, height;
    HDC dc = nullptr;          // its DC while given out
};

struct Drawable {
    EglHandle surface = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // the read-back rows, kept between swaps
};

struct GlTables {
    std::mutex lock;   // Guards everything below.
    // Handles count up and are never reused, so a stale one names nothing.
    HandleValue nextHandle = 1;
    std::unordered_map<HandleValue, ContextRecord> contexts;
    std::unordered_map<HandleValue, PbufferRecord> pbuffers;
    std::unordered_map<HDC, HandleValue> pbufferDcs;
    std::unordered_map<HWND, int> windowFormats;
    std::unordered_map<HWND, Drawable> drawables;
};
GlTables& Tables();

// The context current on the calling thread (0: none) and the DC it was made current with.
HandleValue CurrentContextOfThread();
HDC CurrentDcOfThread();
void SetCurrentOfThread(HandleValue context, HDC dc);

// What a DC draws to, under Tables().lock: the window of a window DC with its format (0 without
// one), or the pbuffer of a pbuffer DC. False for any other DC.
struct DcTarget {
    HWND window = nullptr;
    HandleValue pbuffer = 0;
    int format = 0;
};
bool TargetOfDcUnlocked(GlTables& tables, HDC dc, DcTarget& target);

// Frees the window's drawable and forgets its format; a context drawing to it stays current
// without a surface. Registered as a window destroy listener with the first format set.
void ForgetWindow(HWND window);
void ListenForWindowDestruction();

// The drawables that exist now.
std::size_t CountWindowDrawables();

}

namespace platform::gl {

// The WGL extension of that name, or null.
using EntryPoint = void (*)();
EntryPoint ExtensionEntryPoint(const char* name);

}
