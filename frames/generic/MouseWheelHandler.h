#pragma once
// The mark of a window that takes mouse-wheel input even when it does not hold the focus: the
// frame hands a wheel message to the window under the pointer when it derives from this.

class MouseWheelHandler {
public:
    virtual ~MouseWheelHandler() = default;

protected:
    MouseWheelHandler() = default;
    MouseWheelHandler(const MouseWheelHandler&) = default;
    MouseWheelHandler& operator=(const MouseWheelHandler&) = default;
};
