#pragma once
// A small human figure seen from the direction of the current frame of a view whose frames carry
// their own plane geometry, rendered with OpenGL off screen and blended over the view.
#include "core/geometry/Point3.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gl/GlContext.h"
#include "platform/window/WindowFunctions.h"
#include "views/drawers/CInformationDrawer.h"

#include <memory>

namespace views {

class IFbo;

// The off-screen resources live from the first paint until the drawer goes or the primary
// monitor changes; all of them belong to the view's interface thread.
class CMIPGuidericDrawer : public CInformationDrawer {
public:
    CMIPGuidericDrawer();
    ~CMIPGuidericDrawer() override;

    // Made for template items of type 6 but reports type 3 ("Guideric").
    int GetType() const override { return static_cast<int>(InformationType::Guideric); }
    std::wstring GetTypeName() const override { return L"MIPGuidericDrawer"; }
    // The default size while the view's current frame has a valid plane geometry of its own;
    // else 0 x 0.
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;
    // "For3DView" false, "Eye" (from the centre) and "Up" as {"X", "Y", "Z"}, then the
    // information drawer's members.
    bool WriteJson(Json::Value& object) override;

    // The camera of the next rendering, in model axes.
    void SetCamera(const zolib::Point3& eye, const zolib::Point3& centre, const zolib::Point3& up);

protected:
    // What CreateResources makes, in order. Each step builds on the ones before it.
    enum class ResourceStep {
        Window,          // the hidden window, and the monitor it was made on
        DeviceContext,   // its DC
        PixelFormat,     // the DC's pixel format, chosen for the desktop's depth
        Context,         // the OpenGL context, made current
        ExtensionLoader, // GLEW for that context
    };
    // Takes one step on the members; false when it failed, perhaps after making part of what it
    // makes (CreateResources then releases everything).
    [[nodiscard]] virtual bool MakeResource(ResourceStep step);

private:
    // The context current on the thread when the guide began, with its DC: the guide makes its
    // own current only for a while and then gives that one back.
    struct CallersContext {
        HDC dc = ::wglGetCurrentDC();
        HGLRC context = ::wglGetCurrentContext();
        void GiveBack() const { ::wglMakeCurrent(dc, context); }
    };

    // False, with nothing left made, when a step failed; the next paint tries again.
    [[nodiscard]] bool CreateResources();
    void ReleaseResources();
    void CheckMonitor();
    // Makes a trial frame buffer object, then the one kept at 256 x 256; without either the
    // picture is rendered into the hidden window's back buffer.
    void MakeFbo();
    [[nodiscard]] bool ResizeFbo(int width, int height);
    void RenderScene();
    void RenderToDC(CDC* dc, const RECT& rect);
    // Makes the hidden window's back buffer at least `width` x `height`, the guide's context
    // current on it; false when it cannot.
    [[nodiscard]] bool FitWindowTo(int width, int height);

    zolib::Point3 m_cameraCentre;
    zolib::Point3 m_cameraEye;
    zolib::Point3 m_cameraUp;
    // ReleaseResources lets them go in the order they need: the frame buffer object while the
    // context is current, the context, the window's DC, the window.
    platform::GdiHandle<HWND, &::DestroyWindow> m_hiddenWindow; // never shown
    HDC m_hiddenDc = nullptr;                                   // GetDC of m_hiddenWindow
    platform::GdiHandle<HGLRC, &::wglDeleteContext> m_context;
    std::unique_ptr<IFbo> m_fbo;
    HMONITOR m_monitor = nullptr;
};

}
