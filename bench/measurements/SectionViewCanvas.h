#pragma once
// What the measurement drawing benchmarks draw on: the label tests' section stand-in of a size,
// shown at the plane z = 10, and a memory DC of the same size with a 32-bit DIB selected. The DIB
// is deselected before it is deleted, on every way out.
#include "app/core/ServiceSlot.h"
#include "core/geometry/Plane.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/label/MappedViews.h"
#include "views/neighbours/Sections.h"

namespace measurementsbench {

class SectionViewCanvas {
public:
    // What could not be made: null when the view and the DC are ready.
    const char* Open(int side)
    {
        if (!view.CreateEx(0, nullptr, L"section", WS_POPUP | WS_VISIBLE, 0, 0, side, side, nullptr, nullptr))
            return "no view";
        m_planes.sectionView = &view;
        m_planes.plane = zolib::Plane(0, 0, 1, -10);
        const BITMAPINFO info = platform::DibInfo(side, side, 32);
        void* bits = nullptr;
        m_bitmap = platform::GdiHandle<HBITMAP>(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!m_bitmap || dc.CreateCompatibleDC(nullptr) == FALSE)
            return "no memory DC";
        m_previous = dc.SelectObject(static_cast<HGDIOBJ>(m_bitmap.Get()));
        return nullptr;
    }
    ~SectionViewCanvas()
    {
        if (m_previous != nullptr)
            dc.SelectObject(m_previous);
        if (::IsWindow(view.GetSafeHwnd()) != FALSE)
            view.DestroyWindow();
    }

private:
    // Declared first: the views ask the planes for as long as the view lives.
    labeltest::SectionPlanes m_planes;
    app::ServiceOverride<views::SectionServices> m_override{views::OverrideSectionServices(m_planes)};

public:
    labeltest::LabelSectionView view;
    CDC dc;

private:
    platform::GdiHandle<HBITMAP> m_bitmap;
    HGDIOBJ m_previous = nullptr;
};

}
