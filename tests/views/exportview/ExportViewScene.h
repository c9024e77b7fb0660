#pragma once
// The export-view tests' scene: the drawing scene's CT_small or MR_small view on the headless
// screen, a drawer factory that records what the export view asks of the drawers' folder, and a
// 24-bit bottom-up DIB section selected into a memory DC that the export view renders into.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "views/image/CExportedImageView.h"
#include "views/drawers/CDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace exportviewtest {

using DrawerKind = views::DrawerKind;

// A drawer of one kind that draws nothing and counts its deaths.
class KindDrawer : public views::CDrawer {
public:
    KindDrawer(DrawerKind kind, bool attaches, int* deaths) : kind(kind), m_attaches(attaches), m_deaths(deaths) {}
    ~KindDrawer() override
    {
        if (m_deaths != nullptr)
            ++*m_deaths;
    }
    void Draw(CDC*) override { ++paints; }
    bool Attach(CBaseView* view) override { return m_attaches && CDrawer::Attach(view); }
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool on) override { visible = on; }
    DrawerKind GetDrawerKind() const override { return kind; }
    void SetTextLook(const views::ContainerTextLook& look) override { looks.push_back(look); }
    void SetRulerColour(COLORREF colour) override { rulerColour = colour; }
    void SetGraphicAnnotations(const void* given) override { annotations = given; }

    const DrawerKind kind;
    bool visible = false;
    int paints = 0;
    COLORREF rulerColour = CLR_INVALID;
    std::vector<views::ContainerTextLook> looks;
    const void* annotations = nullptr;

private:
    bool m_attaches;
    int* m_deaths;
};

// Makes KindDrawers, refusing the kinds listed.
class RecordingDrawerServices {
public:
    std::unique_ptr<views::CDrawer> CreateDrawer(DrawerKind kind)
    {
        asked.push_back(kind);
        const bool refused = std::find(refusedKinds.begin(), refusedKinds.end(), kind) != refusedKinds.end();
        return std::make_unique<KindDrawer>(kind, !refused, &deaths);
    }

    std::vector<DrawerKind> asked;
    std::vector<DrawerKind> refusedKinds;
    int deaths = 0;
};

// The factory the export views of the test make their drawers with; none outside a scope.
inline RecordingDrawerServices* g_drawerFactory = nullptr;

// The recording factory in use for the life of the object.
struct RecordingServicesScope {
    RecordingServicesScope() { g_drawerFactory = &recording; }
    ~RecordingServicesScope() { g_drawerFactory = nullptr; }
    RecordingServicesScope(const RecordingServicesScope&) = delete;
    RecordingServicesScope& operator=(const RecordingServicesScope&) = delete;
    RecordingDrawerServices recording;
    RecordingDrawerServices* services = &recording;
};

// An export view that lets the tests read what they check.
class ExportViewUnderTest : public CExportedImageView {
public:
    using CExportedImageView::CExportedImageView;
    std::unique_ptr<views::CDrawer> CreateDrawer(DrawerKind kind) override
    {
        return g_drawerFactory != nullptr ? g_drawerFactory->CreateDrawer(kind) : nullptr;
    }
    std::vector<KindDrawer*> Drawers() const
    {
        std::vector<KindDrawer*> drawers;
        for (const auto& drawer : m_drawers)
            drawers.push_back(dynamic_cast<KindDrawer*>(drawer.get()));
        return drawers;
    }
    const ImageData::DataProperties& Properties() const { return m_dataProperties; }
    std::int32_t FrameIndexField() const { return m_frameIndex; }
    const ImagePosition& ShownPosition() const { return m_shownPosition; }
};

// Every option on, or only those listed.
inline CExportedImageView::Options OptionsWith(std::initializer_list<std::size_t> on)
{
    CExportedImageView::Options options{};
    for (std::size_t option : on)
        options[option] = 1;
    return options;
}
inline CExportedImageView::Options AllOptions()
{
    CExportedImageView::Options options{};
    options.fill(1);
    return options;
}

// A 24-bit bottom-up DIB section of width x height selected into a memory DC; rows padded to 4.
class DibTarget {
public:
    DibTarget(int width, int height) : m_width(width), m_height(height)
    {
        const BITMAPINFO info = platform::DibInfo(width, height, 24);
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        dc.CreateCompatibleDC(nullptr);
        m_previous = ::SelectObject(dc.GetSafeHdc(), m_bitmap);
    }
    ~DibTarget()
    {
        ::SelectObject(dc.GetSafeHdc(), m_previous);
        ::DeleteObject(m_bitmap);
    }
    DibTarget(const DibTarget&) = delete;
    DibTarget& operator=(const DibTarget&) = delete;

    bool IsValid() const { return m_bitmap != nullptr && m_bits != nullptr; }
    std::size_t RowStride() const { return (std::size_t(m_width) * 3 + 3) & ~std::size_t(3); }
    const std::uint8_t* Bits() const { return static_cast<const std::uint8_t*>(m_bits); }
    std::size_t Size() const { return RowStride() * std::size_t(m_height); }
    // The colour of client pixel (x, y): the rows run bottom-up.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const std::uint8_t* pixel = Bits() + RowStride() * std::size_t(m_height - 1 - y) + std::size_t(x) * 3;
        return RGB(pixel[2], pixel[1], pixel[0]);
    }

    CDC dc;

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    HGDIOBJ m_previous = nullptr;
};

class ExportViewScene : public drawtest::ImageViewDrawScene {
protected:
    ~ExportViewScene() override
    {
        if (exportView && ::IsWindow(exportView->GetSafeHwnd()) != FALSE)
            exportView->DestroyWindow();
        exportView.reset();
    }

    // The export view as a hidden child of the host window (it never paints on the screen), of
    // width x height; false when its window cannot be made.
    [[nodiscard]] bool MakeExportView(const CExportedImageView::Options& options, int width, int height)
    {
        exportView = std::make_unique<ExportViewUnderTest>(options);
        return exportView->Create(nullptr, L"", WS_CHILD, RECT{0, 0, width, height}, &host.window,
                                  CImageView::kImageViewControlId) != FALSE;
    }

    // The colours the host window shows at the view's place, row by row.
    std::vector<COLORREF> ScreenPixels(int width, int height) const
    {
        std::vector<COLORREF> pixels(std::size_t(width) * std::size_t(height), CLR_INVALID);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y},
                                        pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
        return pixels;
    }

    std::unique_ptr<ExportViewUnderTest> exportView;
};

}
