// The base-series button drawn into a 3D view's OpenGL context.
#include "views/drawers/CSwitchBaseSeriesDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/gdi/GdiHandle.h"
#include "views/base/CBaseView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

namespace views {

void CSwitchBaseSeriesDrawer::DrawAtGL(CDC* dc, const RECT& rect)
{
    if (m_view == nullptr || !frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::ThreeD))
        return;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    std::uint32_t* pixels = nullptr;
    const platform::GdiHandle<HBITMAP> bitmap(RenderToBitmap(dc, rect, &pixels));
    if (!bitmap || pixels == nullptr)
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    GLint viewport[4] = {};
    GLdouble projection[16] = {};
    GLdouble model[16] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    // A raster position on the viewport's left edge can round outside it, which would drop the
    // whole picture: it is nudged inwards.
    const double nudge = rect.left == 0 ? 0.1 : 0.0;
    GLdouble x = 0;
    GLdouble y = 0;
    GLdouble z = 0;
    if (gluUnProject(rect.left + nudge, viewport[3] - viewport[1] - rect.bottom + nudge, 0.5, model, projection,
                     viewport, &x, &y, &z) == GL_TRUE) {
        glRasterPos3d(x, y, z);
        // The button is opaque: its pixels replace the scene's.
        glDrawPixels(rect.right - rect.left, rect.bottom - rect.top, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    glPopAttrib();
}

}
