#pragma once
// A memory DC over a 24-bit bottom-up DIB section of its own, the target the views' benchmarks
// draw into off the screen.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"

namespace viewbench {

struct SectionDC {
    // The screen-compatible memory DC the section is made against when no reference is given.
    CDC ownReference;
    platform::GdiHandle<HBITMAP> section;
    CDC dc;
    HGDIOBJ previous = nullptr;
    void* bits = nullptr;

    // Against a memory DC of its own; not ready when that cannot be made.
    SectionDC(int width, int height)
    {
        if (ownReference.CreateCompatibleDC(nullptr) != FALSE)
            Make(&ownReference, width, height);
    }
    SectionDC(CDC* reference, int width, int height) { Make(reference, width, height); }
    ~SectionDC()
    {
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
    SectionDC(const SectionDC&) = delete;
    SectionDC& operator=(const SectionDC&) = delete;
    bool IsReady() const { return previous != nullptr; }

private:
    void Make(CDC* reference, int width, int height)
    {
        const BITMAPINFO info = platform::DibInfo(width, height, 24);
        section.Reset(::CreateDIBSection(reference->GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (section && dc.CreateCompatibleDC(reference))
            previous = dc.SelectObject(static_cast<HGDIOBJ>(section.Get()));
    }
};

}
