// A volume-rendering parameter changed in one of the volume-rendering dialogs or in the 3D view:
// the frame writes it into the active 3D view's renderer objects, has the program built again
// where a macro changed, and lets the control dialog show the new state.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/neighbours/VolumeRenderingObjects.h"
#include "frames/roles/IFrameView.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr int kLastVlmRndParameter = 26;

// The parameter codes this file gives names to; the others are only numbered in the table of
// ApplyVlmRndParameter.
constexpr int kVlmRndTransferFunction = 0;
constexpr int kVlmRndDisplayFlags = 2;
constexpr int kVlmRndSamplingPlanes = 3;
constexpr int kVlmRndFboQuality = 4;
constexpr int kVlmRndFog = 13;
constexpr int kVlmRndBrightness = 22;
constexpr int kVlmRndSaturation = 23;
constexpr int kVlmRndShadingStep = 26;

// The renderer objects of one change, each held until the change is done.
struct VlmRndParameterTargets {
    C3DView& view;
    std::shared_ptr<VlmRndVolumeTexture> texture;
    std::shared_ptr<VlmRndLut> primaryLut;
    std::shared_ptr<VlmRndLut> secondaryLut;
    std::shared_ptr<VlmRndShaderProgram> program; // null only for codes 3 and 4
    VlmRndLightRecord* light = nullptr;
};

void SetVlmRndOption(VlmRndShaderProgram& program, std::uint32_t bit, bool on)
{
    program.options = on ? (program.options | bit) : (program.options & ~bit);
}

// Recomputes the table and hands it to the display; true when the program's isosurface count of
// that table changed (it is stored then).
bool RefreshVlmRndLut(VolumeRenderingServices& services, VlmRndParameterTargets& targets, VlmRndLut& lut,
                      std::size_t table)
{
    services.RecomputeLut(lut);
    services.UploadLut(targets.view, lut);
    const int isoSurfaces = services.GetIsoSurfaces(lut);
    int& stored = targets.program->isoSurfaces[table];
    if (stored == isoSurfaces)
        return false;
    stored = isoSurfaces;
    return true;
}

// Writes the parameter into the objects; true when the program must be built again.
bool ApplyVlmRndParameter(VolumeRenderingServices& services, VlmRndParameterTargets& targets, int code, int value)
{
    const float fraction = static_cast<float>(value) / 100.0F;
    VlmRndShaderProgram* program = targets.program.get();
    VlmRndLightRecord& light = *targets.light;
    const auto setTerm = [fraction](VlmRndLightTerm& term) {
        term.colour = {1.0F, 1.0F, 1.0F};
        term.intensity = fraction;
    };
    const auto setOption = [&](std::uint32_t bit) {
        SetVlmRndOption(*program, bit, value != 0);
        return true;
    };
    const auto setSwitch = [&](bool& flag) {
        const bool on = value != 0;
        const bool changed = flag != on;
        flag = on;
        return changed;
    };
    // Brightness and saturation switch their option on whenever they leave the neutral 1.
    const auto setNeutralOne = [&](float& stored, std::uint32_t bit) {
        if (stored == fraction)
            return false;
        stored = fraction;
        SetVlmRndOption(*program, bit, fraction != 1.0F);
        return true;
    };

    switch (code) {
    case kVlmRndTransferFunction: {
        // Value 0: both tables, 1 the first, 2 the second.
        bool rebuild = false;
        if ((value == 0 || value == 1) && targets.primaryLut)
            rebuild = RefreshVlmRndLut(services, targets, *targets.primaryLut, 0) || rebuild;
        if ((value == 0 || value == 2) && targets.secondaryLut)
            rebuild = RefreshVlmRndLut(services, targets, *targets.secondaryLut, 1) || rebuild;
        return rebuild;
    }
    case kVlmRndDisplayFlags:
        if (targets.primaryLut)
            RefreshVlmRndLut(services, targets, *targets.primaryLut, 0);
        if (targets.secondaryLut)
            RefreshVlmRndLut(services, targets, *targets.secondaryLut, 1);
        return true;
    case kVlmRndSamplingPlanes:
        targets.texture->samplingPlanes = value;
        return false;
    case kVlmRndFboQuality:
        services.SetFboQuality(targets.view, fraction);
        return false;
    case 5:
        setTerm(light.ambient);
        return false;
    case 6:
        setTerm(light.diffuse);
        return false;
    case 7:
        setTerm(light.specular);
        return false;
    case 8:
        light.shininess = std::max(fraction, 0.001F);
        return false;
    case 9:
        light.ambient.enabled = value != 0;
        return false;
    case 10:
        light.diffuse.enabled = value != 0;
        return false;
    case 11:
        light.specular.enabled = value != 0;
        return false;
    case 12:
        program->shadeThreshold = static_cast<float>(value);
        return false;
    case kVlmRndFog:
        // The menu sends the switch as it was shown: only a value that matches it flips the fog.
        if (value != (program->fog ? 1 : 0))
            return false;
        program->fog = program->fogMacro = value == 0;
        return true;
    case 14:
        return setSwitch(program->simpleFog);
    case 15:
        return setSwitch(program->shadedFog);
    case 16:
        program->fogCoef = static_cast<float>(value) / 10.0F;
        return false;
    case 17:
        program->centerResolution[2] = fraction;
        return false;
    case 18:
        return setOption(2);
    case 19:
        return setOption(4);
    case 20:
        return setOption(1);
    case 21:
        return setOption(16);
    case 25:
        return setOption(8);
    case kVlmRndBrightness:
        return setNeutralOne(program->brightness, 1);
    case kVlmRndSaturation:
        return setNeutralOne(program->saturation, 2);
    case 24:
        program->shadeInsideCoef = fraction;
        return false;
    case kVlmRndShadingStep:
        targets.texture->shadingStepMode = value;
        return false;
    default:
        // Code 1 is reserved: nothing to write, the dialog still follows.
        return false;
    }
}

// Whether the control dialog shows the first table again after the code: the sampling, quality,
// brightness, saturation and shading-step settings do not touch what it shows.
bool VlmRndCodeRefreshesControlDialog(int code)
{
    return code != kVlmRndDisplayFlags && code != kVlmRndSamplingPlanes && code != kVlmRndFboQuality &&
           code != kVlmRndBrightness && code != kVlmRndSaturation && code != kVlmRndShadingStep;
}

}

INT_PTR CMainFrame::OnVolumeRenderingParameterChanged(UINT_PTR first, UINT_PTR second)
{
    // The senders put small integers into the arguments; anything else is not a parameter. A
    // value within 32 bits always gives a finite fraction; the one value that still gives the
    // renderer an infinite number is a plane count of 0 (its step is 1.732 / planes), and a
    // count below that is no count at all.
    const auto code = static_cast<INT_PTR>(first);
    const auto wide = static_cast<INT_PTR>(second);
    if (code < 0 || code > kLastVlmRndParameter || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return FALSE;
    const int value = static_cast<int>(wide);
    if (code == kVlmRndSamplingPlanes && value < 1)
        return FALSE;

    // The notification reaches the frame on its own thread: the active 3D view is its own.
    IFrameView* active = GetActiveView();
    C3DView* view = active != nullptr ? active->As3DView() : nullptr;
    if (view == nullptr || (GetThreeDViewServices().GetDisplayFlags(*view) & 1U) == 0)
        return FALSE;

    VolumeRenderingServices& services = GetVolumeRenderingServices();
    VlmRndParameterTargets targets{*view,
                                   services.GetPrimaryVolumeTexture(*view),
                                   services.GetPrimaryLut(*view),
                                   services.GetSecondaryLut(*view),
                                   services.GetShaderProgram(*view),
                                   services.GetLightRecord(*view)};
    const bool withoutProgram = code == kVlmRndSamplingPlanes || code == kVlmRndFboQuality;
    if (!targets.texture || targets.light == nullptr || (!targets.program && !withoutProgram))
        return FALSE;

    // The renderer binds the texture again with whatever program it has next.
    targets.texture->boundProgram = -1;
    CVlmRndCtrlDlg* dialog = GetVlmRndCtrlDlg();

    if (ApplyVlmRndParameter(services, targets, static_cast<int>(code), value) && targets.program)
        services.RebuildShaderProgram(*view, *targets.program);

    if (code == kVlmRndDisplayFlags) {
        if (dialog != nullptr) {
            services.LoadFromView(*dialog, *view);
            services.UpdateEditorLayout(*dialog);
        }
    } else if (targets.primaryLut && VlmRndCodeRefreshesControlDialog(static_cast<int>(code))) {
        services.MarkLutChanged(*targets.primaryLut);
        if (dialog != nullptr)
            services.RefreshFromView(*dialog, *view);
    }
    if (code == kVlmRndFog && dialog != nullptr)
        services.RefreshVisibleEditors(*dialog);

    NotificationManagerHolder::Get().Send(NotificationCode::VolumeMaskChanged);
    return TRUE;
}
