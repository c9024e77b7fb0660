#pragma once
// The cine tests' scene: the image-view scene with a segment, a four-frame phantom (frame k of
// stored value 100 k) shown in the view with a window that gives four distinct greys, and the
// cine clock in the test's hand.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/cine/CineClockScope.h"
#include "tests/views/frames/FramesImportScene.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>

namespace cinetest {

using imageviewtest::ImagePtr;

class CineScene : public framestest::FramesImportScene {
protected:
    CineScene() { screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost()); }
    ~CineScene() override
    {
        if (view)
            view->StopCine(false);
    }

    // Window 150/300 over the values 0, 100, 200 and 300.
    static ImageData::WindowLevelPreset PhantomWindow()
    {
        ImageData::WindowLevelPreset preset;
        preset.centre = 150;
        preset.width = 300;
        preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        return preset;
    }

    // The phantom of `frames` frames shown and painted once in the view, cine set up with its
    // period; false when a step failed.
    [[nodiscard]] bool ShowPhantom(int frames = 4)
    {
        if (!MakeView())
            return false;
        framestest::PhantomSpec spec;
        spec.frames = frames;
        // The file's own window is the one the view is given, so that the view's own paint and
        // the cine frames agree from the first frame on.
        spec.windowCentre = "150";
        spec.windowWidth = "300";
        image = ImportPhantom("cine.dcm", spec);
        if (!image)
            return false;
        view->ShowObject(At(image), 0, false, false);
        view->SetWindowLevel(PhantomWindow(), false);
        view->Invalidate(FALSE);
        ::UpdateWindow(view->m_hWnd);
        view->SetupCine(true);
        return view->GetCurrentImage() == image;
    }

    // The cine fields under the cine lock.
    template <class Body>
    void WithCine(Body body)
    {
        CImageView::CineState& cine = view->GetCineState();
        const std::lock_guard lock(cine.cineLock);
        body(cine);
    }

    // One tick of the cine thread and the draw thread's delivery, at a time of the test clock;
    // whether a frame was computed for the delivery.
    bool TickAndDeliver(std::uint32_t time)
    {
        g_clock = time;
        view->OnCineTick();
        const bool prepared = view->GetCineState().preparedFrame.load() != nullptr;
        view->OnCineFrameMessage(0, 0);
        return prepared;
    }

    // The grey at the view's centre (the view lies at the host window's origin); -1 when it
    // cannot be read or is not grey.
    int CentreGrey() const
    {
        COLORREF colour = CLR_INVALID;
        if (!screen || !screen->ReadWindowPixel(host.window.m_hWnd, POINT{kCellSize / 2, kCellSize / 2}, colour))
            return -1;
        if (GetRValue(colour) != GetGValue(colour) || GetGValue(colour) != GetBValue(colour))
            return -1;
        return GetRValue(colour);
    }

    // The grey DICOM's linear window 150/300 gives the stored value of frame k.
    static int GreyOfFrame(int k)
    {
        const double x = 100.0 * k;
        const double y = ((x - (150 - 0.5)) / (300 - 1) + 0.5) * 255;
        return static_cast<int>(std::lround(std::clamp(y, 0.0, 255.0)));
    }

    const CineClockScope cineClock;
    ImageDataTests::ScopedTestSettings plainGrey;
    std::shared_ptr<platform::DisplayHeadless> screen;
    ImagePtr image;
};

}
