// The MIP guide over a 512 x 512 image view of pydicom's CT_small, its frame given a plane of its
// own, painted into a 200 x 200 cell with the tests' box as the figure - beside, in the same
// loop, bare GL that renders the same two passes with the same camera into the guide's own frame
// buffer object, in its own context, and reads the pixels back with glReadPixels. The ratio
// counter is the first over the second; it should stay within 1.5. The first holds what the
// guide does on every paint besides: the camera from the view's corners, the DIB it reads into,
// the recolouring with the outline and the blend onto the cell.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/DrawerOverCtSmall.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/controls/ControlClasses.h"
#include "settings/GeneralColourSettings.h"
#include "tests/views/drawers/guideric/GuidericTestFigure.h"
#include "views/drawers/CMIPGuidericDrawer.h"
#include "views/image/CImageView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mipguidebench {

constexpr int kViewSide = 512;
constexpr int kCell = 200;

// The guide's hidden window is of the predefined "STATIC" class, registered first as the program
// does at its start; the figure is registered before the scene shows CT_small.
struct GuideScene {
    GuideScene() { platform::RegisterControlClasses(); }
    guiderictest::GuidericFigure figure;
    viewbench::DrawerOverCtSmall<views::CMIPGuidericDrawer> scene{kViewSide};
};

// The guide's two passes, as bare GL, with the camera it took.
void RenderPasses(const double eye[3], const double up[3])
{
    glViewport(0, 0, kCell, kCell);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-150, 150, -150, 150, -1000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, up[0], up[1], up[2]);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.9F, 1.0F);
    glPolygonMode(GL_FRONT, GL_FILL);
    glColor4f(0.0F, 0.0F, 0.0F, 0.0F);
    guiderictest::DrawBox();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonMode(GL_FRONT, GL_LINE);
    glColor4f(1.0F, 1.0F, 1.0F, 0.0F);
    guiderictest::DrawBox();
}

void GuideBesideBareGl(benchmark::State& state)
{
    GuideScene guide;
    viewbench::SectionDC target(kCell, kCell);
    if (!viewbench::ReadyToDraw(state, guide.scene.attached, target, kViewSide))
        return;
    views::CMIPGuidericDrawer& drawer = guide.scene.drawer;
    // The guide shows only over a frame with a plane of its own, as a projection object's frames
    // have: CT_small's one frame is given its image's plane as its record.
    auto* view = dynamic_cast<CImageView*>(drawer.GetView());
    const utility::intrusive_ptr<odm::Image> image = view != nullptr ? view->GetCurrentImage() : nullptr;
    if (!image || image->GetPlaneGeometry() == nullptr) {
        state.SkipWithError("CT_small is shown without its plane");
        return;
    }
    std::vector<std::unique_ptr<ImagePlaneGeometry>> frames;
    frames.push_back(std::make_unique<ImagePlaneGeometry>(*image->GetPlaneGeometry()));
    image->SetFramePlaneGeometries(std::move(frames));
    const RECT cell{0, 0, kCell, kCell};
    // One paint first: it makes the guide's context and frame buffer object, sized to the cell,
    // and sets its camera; the guide's colour must come out in the cell.
    drawer.DrawAt(&target.dc, cell);
    const guiderictest::GuidericFigure::Made made = guide.figure.last;
    if (made.fbo == nullptr || made.fbo->GetWidth() != kCell || made.fbo->GetHeight() != kCell) {
        state.SkipWithError("the guide made no frame buffer object of the cell's size");
        return;
    }
    const COLORREF ulmaro = Settings::GetUlmaroColor();
    const auto* bytes = static_cast<const std::uint8_t*>(target.bits);
    const std::size_t stride = (std::size_t{3} * kCell + 3) / 4 * 4;
    int coloured = 0;
    for (std::size_t y = 0; y < kCell; ++y)
        for (std::size_t x = 0; x < kCell; ++x) {
            const std::uint8_t* pixel = bytes + y * stride + 3 * x;
            coloured += RGB(pixel[2], pixel[1], pixel[0]) == ulmaro ? 1 : 0;
        }
    Json::Value json;
    if (coloured < 100 || !drawer.WriteJson(json)) {
        state.SkipWithError("the guide painted no figure");
        return;
    }
    const double eye[3] = {json["Eye"]["X"].asDouble(), json["Eye"]["Y"].asDouble(), json["Eye"]["Z"].asDouble()};
    const double up[3] = {json["Up"]["X"].asDouble(), json["Up"]["Y"].asDouble(), json["Up"]["Z"].asDouble()};

    std::vector<std::uint32_t> pixels(std::size_t{kCell} * kCell);
    const auto bareGl = [&] {
        if (::wglMakeCurrent(made.dc, made.context) == FALSE)
            return false;
        made.fbo->Bind();
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        RenderPasses(eye, up);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, kCell, kCell, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        made.fbo->Unbind();
        glFinish();
        return ::wglMakeCurrent(nullptr, nullptr) != FALSE;
    };
    // The bare passes draw the same edges: white with zero alpha.
    if (!bareGl()) {
        state.SkipWithError("the guide's context cannot be made current");
        return;
    }
    int edges = 0;
    for (const std::uint32_t pixel : pixels)
        edges += pixel == 0x00FFFFFFu ? 1 : 0;
    state.counters["edge_pixels"] = edges;
    state.counters["guide_pixels"] = coloured;
    if (edges != coloured) {
        state.SkipWithError("the bare passes drew other edges than the guide");
        return;
    }
    QvBench::Alternate(
        state, "guide", "bare_gl",
        [&] {
            drawer.DrawAt(&target.dc, cell);
            return true;
        },
        bareGl);
}

BENCHMARK(GuideBesideBareGl)->Unit(benchmark::kMicrosecond);
}
