#pragma once
// An indicator drawn while a window waits for its data: its kind and frame count name the image
// strip it is drawn from, the animation it is a client of sets its frame and calls its redraw
// callback on every step. Bitmaps are owned through utility::intrusive_ptr.
#include "core/events/counted_base.h"
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CDC;

namespace Animate {

// The part of a job that is done, shown as a percentage on indicators large enough for it.
struct Progress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

enum class Kind : int {
    Waiting = 0,
    Failed = 1,
};

class Bitmap : public counted_base<Bitmap> {
public:
    using RedrawCallback = std::function<void()>;

    // A frame count below 1 is taken as 1: every strip has at least one frame.
    Bitmap(Kind kind, int frameCount, RedrawCallback redraw = {});
    ~Bitmap() override;

    Kind GetKind() const { return m_kind; }
    int GetFrameCount() const { return m_frameCount; }

    int GetFrame() const { return m_frame.load(); }
    void SetFrame(int frame) { m_frame.store(frame); }

    bool IsAnimated() const { return m_animated.load(); }
    void SetAnimated(bool animated) { m_animated.store(animated); }

    // Asks the owner to repaint; nothing without a callback.
    void Redraw() const;
    const RedrawCallback& GetRedrawCallback() const { return m_redraw; }

    // The current frame (frame mod frame count) blended into `rect` of `dc`, with the
    // percentage of `progress` on top when it is given, its total exceeds 1 and the
    // rectangle's smaller side exceeds 119 pixels. Nothing for an empty rectangle.
    void Draw(CDC* dc, const CRect& rect, const Progress* progress = nullptr) const;

    // The same into the current OpenGL viewport of the view whose DC is `dc`; `rect` is in the
    // view's client pixels, top-down as for Draw. Every GL state it changes is restored.
    void DrawGL(CDC* dc, const CRect& rect, const Progress* progress = nullptr) const;

private:
    // The frame shown: the frame set by the animation, taken modulo the frame count.
    int GetFrameIndex() const;

    const Kind m_kind;
    const int m_frameCount;
    const RedrawCallback m_redraw;
    std::atomic<int> m_frame{0};
    std::atomic<bool> m_animated{false};
};

// The spinning wheel shown while data is on its way.
class CWaiting : public Bitmap {
public:
    static constexpr int kFrames = 12;
    explicit CWaiting(RedrawCallback redraw);
};

// The sign shown where data could not be had.
class CFailed : public Bitmap {
public:
    CFailed();
};

}
