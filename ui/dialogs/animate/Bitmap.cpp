#include "ui/dialogs/animate/Bitmap.h"

#include <algorithm>
#include <utility>

namespace Animate {

Bitmap::Bitmap(Kind kind, int frameCount, RedrawCallback redraw)
    : m_kind(kind), m_frameCount(std::max(frameCount, 1)), m_redraw(std::move(redraw))
{
}

Bitmap::~Bitmap() = default;

void Bitmap::Redraw() const
{
    if (m_redraw)
        m_redraw();
}

void Bitmap::Draw(CDC* /*dc*/, const CRect& /*rect*/, const Progress* /*progress*/) const {}

void Bitmap::DrawGL(CDC* /*dc*/, const CRect& /*rect*/, const Progress* /*progress*/) {}

CWaiting::CWaiting(RedrawCallback redraw) : Bitmap(Kind::Waiting, kFrames, std::move(redraw)) {}

CFailed::CFailed() : Bitmap(Kind::Failed, 1) {}

}
