/*
 * Makes, refreshes and destroys the value ratio's window. Open gives up ownership with its raw
 * pointer, so the caller must hand that pointer to Close exactly once; UpdateValue may be called
 * in between.
 */
#include "measurements/manager/ValueRatioWindowMaker.h"

#include "measurements/manager/CMeasurementValueRatioWnd.h"
#include "platform/window/WindowClass.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowFunctions.h"

#include <memory>

namespace measurements {

CWnd* ValueRatioWindowMaker::Open(const Request& request)
{
    // Save bits: the window floats over views that would otherwise repaint their images each
    // time it moves.
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (className == nullptr)
        return nullptr;
    // The unique_ptr owns the object until the window exists, so a failed CreateEx deletes it on
    // the early return.
    auto window = std::make_unique<CMeasurementValueRatioWnd>(request.ratio, request.inMammographyFrame);
    const RECT& rect = request.rect;
    if (!window->CreateEx(request.exStyle, className, request.caption.c_str(), request.style, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, request.owner, nullptr))
        return nullptr;
    window->ShowWindow(SW_SHOW);
    return window.release();
}

void ValueRatioWindowMaker::Close(CWnd* window)
{
    // The ratio holds the only pointer to the window Open made.
    const std::unique_ptr<CWnd> owned(window);
    // The window itself may already be gone, for instance destroyed along with its owner; then
    // only the object is deleted.
    if (owned != nullptr && owned->GetSafeHwnd() != nullptr)
        owned->DestroyWindow();
}

void ValueRatioWindowMaker::UpdateValue(CWnd* window)
{
    // Null, a window of another type and one without a handle are all passed over.
    if (auto* ratioWindow = dynamic_cast<CMeasurementValueRatioWnd*>(window);
        ratioWindow != nullptr && ratioWindow->GetSafeHwnd() != nullptr)
        ratioWindow->UpdateValue();
}

}
