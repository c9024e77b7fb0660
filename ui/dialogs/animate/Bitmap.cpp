#include "ui/dialogs/animate/Bitmap.h"

#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "ui/dialogs/animate/BitmapsCache.h"
#include "ui/dialogs/animate/PercentLabel.h"

#include <algorithm>
#include <string>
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

int Bitmap::GetFrameIndex() const
{
    const int index = GetFrame() % m_frameCount;
    return index < 0 ? index + m_frameCount : index;
}

void Bitmap::Draw(CDC* dc, const CRect& rect, const Progress* progress) const
{
    if (dc == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const HDC target = dc->GetSafeHdc();
    const BitmapsCache::Handle strip = BitmapsCache::ForThisThread().Lookup(m_kind, rect, m_frameCount);
    if (strip) {
        const HDC memory = CreateCompatibleDC(target);
        if (memory != nullptr) {
            const HGDIOBJ previous = SelectObject(memory, strip.get());
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            AlphaBlend(target, rect.left, rect.top, rect.Width(), rect.Height(), memory, 0,
                       GetFrameIndex() * rect.Height(), rect.Width(), rect.Height(), blend);
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
    }
    if (!ShowsPercent(rect, progress))
        return;
    const HFONT font = CreatePercentFont(rect);
    if (font == nullptr)
        return;
    const std::wstring text = PercentText(*progress);
    const HGDIOBJ previousFont = SelectObject(target, font);
    const COLORREF previousColour = SetTextColor(target, RGB(255, 255, 255));
    const int previousMode = SetBkMode(target, TRANSPARENT);
    RECT box = rect;
    DrawTextW(target, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(target, previousMode);
    SetTextColor(target, previousColour);
    SelectObject(target, previousFont);
    DeleteObject(font);
}

CWaiting::CWaiting(RedrawCallback redraw) : Bitmap(Kind::Waiting, kFrames, std::move(redraw)) {}

CFailed::CFailed() : Bitmap(Kind::Failed, 1) {}

}
