// The base-series switch in a 3D view: its picture put into the view's OpenGL context (a window
// context of the headless host) at its rectangle, opaque, and read back with glReadPixels.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "tests/GlWindowContext.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "views/drawers/CSwitchBaseSeriesDrawer.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

namespace markstest {
namespace {

constexpr int kSide = 40;

// A view of the 3D views' type code and nothing else.
class ThreeDView final : public viewstest::BaseViewStandIn {
public:
    std::uint32_t GetViewType() override { return 0x5; }
};

class SwitchInGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 400, 300}, {0, 0, 400, 300}, true}});
        ASSERT_TRUE(m_host);
        m_gl.emplace(kSide, kSide, BYTE{8});
        ASSERT_TRUE(m_gl->IsMade());
    }
    void TearDown() override
    {
        m_gl.reset();
        const auto standard = std::make_shared<platform::DisplayHeadless>();
        platform::InstallDisplayHost(standard);
        standard->ApplyScreenFormat();
    }

    // The pixel at a client point (rows from the top) as 0xRRGGBB.
    static std::uint32_t ClientPixel(int x, int y)
    {
        std::array<std::uint8_t, 4> rgba{};
        glReadPixels(x, kSide - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
    }

    emf_utils::CUseGDIPlus m_gdiplus;

private:
    std::shared_ptr<platform::DisplayHost> m_host;
    std::optional<qvtest::GlWindowContext> m_gl;
};

TEST_F(SwitchInGL, TheButtonReplacesTheScenesPixelsAtItsRectangle)
{
    ThreeDView view;
    views::CSwitchBaseSeriesDrawer button;
    ASSERT_TRUE(button.Attach(&view));
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font);
    font.lfHeight = -12;
    button.SetFont(font);
    RECT size{};
    button.GetSize(size, nullptr);
    ASSERT_TRUE(button.IsShown()) << "a 3D view shows a rendering of its base series";
    ASSERT_EQ(size.right, 15);

    // A green scene under a projection that is not the window's pixels, blending off as a 3D
    // view leaves it.
    glViewport(0, 0, kSide, kSide);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3.0, 5.0, -2.0, 2.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    const RECT rect{0, 0, 15, 15};
    button.DrawAtGL(nullptr, rect);
    glFinish();

    EXPECT_EQ(ClientPixel(2, 2), 0xCC0000u);
    EXPECT_EQ(ClientPixel(7, 7), 0xFFFFFFu) << "the cross meets in the middle";
    // The button's unpainted rim is written too: its pixels are not blended.
    EXPECT_EQ(ClientPixel(0, 0), 0x000000u);
    EXPECT_EQ(ClientPixel(16, 7), 0x00FF00u) << "right of the button";
    EXPECT_EQ(ClientPixel(7, 16), 0x00FF00u) << "below the button";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Not a 3D view: nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    viewstest::BaseViewStandIn flat;
    views::CSwitchBaseSeriesDrawer other;
    ASSERT_TRUE(other.Attach(&flat));
    other.DrawAtGL(nullptr, rect);
    EXPECT_EQ(ClientPixel(2, 2), 0x00FF00u);
    other.Detach();
    button.Detach();
}

}
}
