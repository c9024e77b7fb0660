#pragma once
// What the views use of the 3D views: the cropping box an image view edits for its linked 3D
// view, a 3D view's volume space, pan and zoom, the value scale of its volumes, its ROI-mask menu,
// what it contributes to its colour maps, and the human figure and frame buffer objects of its
// orientation guides. The stand-in answers until volume3d/ registers its services: no view is a
// 3D view to these answers, there is no figure and no frame buffer object.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>

class CBaseView;
class CMenu;

namespace views {

// A frame buffer object of the 3D renderer, made for the OpenGL context current on the calling
// thread and used and destroyed only while that context is current.
class IFbo {
public:
    virtual ~IFbo() = default;

    // `colourTextures` textures of `width` x `height` in `internalFormat` (linear filtering,
    // clamped to the edge), attached as colour attachments 0 on as far as the driver allows, and
    // a render buffer of the combined depth-stencil format attached as depth and as stencil; what
    // it had before goes. False when the driver refuses any of it.
    [[nodiscard]] virtual bool SetSize(int width, int height, int colourTextures, unsigned internalFormat) = 0;
    // The size last set; 0 x 0 before.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    [[nodiscard]] virtual bool IsComplete() = 0;
    // Draws into it, or into the context's own drawable again.
    virtual void Bind() = 0;
    virtual void Unbind() = 0;
    // The GL name of colour texture `index`; 0 when there is none.
    virtual unsigned GetColourTexture(int index) const = 0;
    // Forgets its GL names without a word to GL, for a context that can no longer be made
    // current: the names go with that context. Nothing but destruction follows.
    virtual void Abandon() = 0;
};

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // --- The cropping box, edited from an image view --------------------------------------------
    // The 3D view takes the patient point (millimetres) into its own space and moves that face of
    // its cropping box there, Ctrl held or not; false when no 3D view answers.
    [[nodiscard]] virtual bool MoveCropFaceOf3DView(CBaseView& view3D, double x, double y, double z, int face,
                                                    bool ctrlHeld) = 0;
    // The face (0 to 5) of the 3D view's cropping box whose edge lies near the client point of
    // the image view, in that view's image plane and transformation; -1 when none.
    virtual int HitTestCropBoxEdgeOf3DView(CBaseView& view3D, CBaseView& view, POINT point) = 0;
    // The 3D view forgets the drag of its cropping box that the image view ran.
    virtual void EndCropDragOf3DView(CBaseView& view3D) = 0;

    // --- The 3D view's space ----------------------------------------------------------------------
    // A patient point (millimetres) in the 3D view's volume space, in place; false when no 3D
    // view answers.
    [[nodiscard]] virtual bool TransformPointOf3DView(CBaseView& view3D, double& x, double& y, double& z) = 0;
    // The 3D view pans by the distance in its volume space.
    virtual void SetPanOf3DView(CBaseView& view3D, double x, double y, double z) = 0;
    // The 3D view zooms as a wheel with those keys would, by the pointer's move in pixels.
    virtual void ZoomByWheelOf3DView(CBaseView& view3D, UINT flags, POINT move) = 0;
    // A 3D view's values: the rescale slope of its volume (`fused`: of the fused volume), the
    // larger absolute modality value of 0 and of the largest stored value the volume's bits allow,
    // and that largest stored value; false when the view has no such volume.
    [[nodiscard]] virtual bool GetVolumeValueScale(CBaseView& view3D, bool fused, double& slope, double& magnitude,
                                                   double& fullScale) = 0;

    // --- Menus and colour maps --------------------------------------------------------------------
    // Fills `menu` (an empty pop-up menu) with the 3D view's ROI-mask items.
    virtual void Build3DViewRoiMaskMenu(CBaseView& view3D, CMenu& menu) = 0;
    // What a 3D view (by its view type) contributes to its colour maps: its shown series'
    // modality, whether a fused series is there and its modality. A modality is empty when its
    // series is not there.
    struct ColorMapSources {
        std::string shownModality;
        bool hasFusedSeries = false;
        std::string fusedModality;
    };
    virtual ColorMapSources GetThreeDColorMapSources(CBaseView& view3D) = 0;

    // --- The orientation guides -------------------------------------------------------------------
    // Whether there is a human figure to draw.
    virtual bool HasGuidericFigure() = 0;
    // Draws the figure into the current OpenGL context, in model units (-40 to 40 across, -80 to
    // 80 from feet to head), with normals only when `lit`, in the current colour and polygon mode.
    virtual void DrawGuidericFigure(bool lit) = 0;
    // A frame buffer object of the current OpenGL context, not yet sized; null when none can be
    // made.
    virtual std::unique_ptr<IFbo> MakeFbo() = 0;
};

class ThreeDViewStandIn : public ThreeDViewServices {
public:
    // The cropping box.
    bool MoveCropFaceOf3DView(CBaseView&, double, double, double, int, bool) override { return false; }
    int HitTestCropBoxEdgeOf3DView(CBaseView&, CBaseView&, POINT) override { return -1; }
    void EndCropDragOf3DView(CBaseView&) override {}
    // The 3D view's space.
    bool TransformPointOf3DView(CBaseView&, double&, double&, double&) override { return false; }
    void SetPanOf3DView(CBaseView&, double, double, double) override {}
    void ZoomByWheelOf3DView(CBaseView&, UINT, POINT) override {}
    bool GetVolumeValueScale(CBaseView&, bool, double&, double&, double&) override { return false; }
    // Menus and colour maps.
    void Build3DViewRoiMaskMenu(CBaseView&, CMenu&) override {}
    ColorMapSources GetThreeDColorMapSources(CBaseView&) override { return {}; }
    // The orientation guides.
    bool HasGuidericFigure() override { return false; }
    void DrawGuidericFigure(bool) override {}
    std::unique_ptr<IFbo> MakeFbo() override { return nullptr; }
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
ThreeDViewServices& GetThreeDViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services);
}
