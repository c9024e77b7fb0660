// A text drawer's shared bitmap drawn into a 3D view's OpenGL context.
#include "views/drawers/CTextDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/CBaseView.h"
#include "views/drawers/SharedTextState.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <mutex>

namespace views {

void CTextDrawer::DrawAtGL(CDC* dc, const RECT& rect)
{
    if (m_view == nullptr || !frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::ThreeD))
        return;
    if (rect.right <= rect.left || rect.bottom <= rect.top || !IsVisible())
        return;
    GetTextBitmap(dc, rect);
    const SHAREDTEXT* entry = m_sharedText;
    if (entry == nullptr)
        return;
    const std::uint32_t* pixels = nullptr;
    {
        // Stored once under the lock, by whichever thread rendered the entry first.
        const std::lock_guard guard(TheSharedTextState().bitmapLock);
        pixels = entry->pixels;
    }
    if (pixels == nullptr)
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
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawPixels(entry->width, entry->height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    glEnable(GL_DEPTH_TEST);
    glPopAttrib();
}

}
