#include "views/drawers/PixelsBlitGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace views {

void DrawPixelsAtGL(const RECT& rect, int width, int height, const std::uint32_t* pixels, PixelsOverScene mode)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    GLint viewport[4] = {};
    GLdouble projection[16] = {};
    GLdouble model[16] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    // A raster position on the viewport's left edge can round outside it, which would make the
    // position invalid and drop the whole picture: it is nudged inwards.
    const double nudge = rect.left == 0 ? 0.1 : 0.0;
    const double windowX = rect.left + nudge;
    const double windowY = viewport[3] - rect.bottom - viewport[1] + nudge;
    GLdouble x = 0;
    GLdouble y = 0;
    GLdouble z = 0;
    if (gluUnProject(windowX, windowY, 0.5, model, projection, viewport, &x, &y, &z) == GL_TRUE) {
        glRasterPos3d(x, y, z);
        if (mode == PixelsOverScene::Blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    glEnable(GL_DEPTH_TEST);
    glPopAttrib();
}

}
