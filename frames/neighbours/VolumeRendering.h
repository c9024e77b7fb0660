#pragma once
// What the frames use of volume rendering: the main frame's cache of rendering resources, made
// for the first 3D view that asks and freed with the frame. The subsystem registers its services
// at start-up; until then no cache is made.
#include "core/events/intrusive_ptr.h"

#include <memory>

class Study_C;

class CVlmRndCtrlDlg;
class CVlmRndSettingsDlg;
class VlmRndResourceCache;

class VolumeRenderingServices {
public:
    virtual ~VolumeRenderingServices() = default;

    // A new, initialised cache (its maps empty), owned by the caller; null when none can be made.
    [[nodiscard]] virtual VlmRndResourceCache* CreateResourceCache() = 0;
    virtual void DeleteResourceCache(VlmRndResourceCache* cache) = 0;

    // --- The main frame's tool windows: each destroys the dialog's window (when it has one) and
    // deletes the dialog.
    virtual void DestroyControlDialog(CVlmRndCtrlDlg* dialog) = 0;
    virtual void DestroySettingsDialog(CVlmRndSettingsDlg* dialog) = 0;
    // --- Study closing: the cache lets go of what it holds for the study.
    virtual void ReleaseStudy(VlmRndResourceCache& cache, const utility::intrusive_ptr<Study_C>& study) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class VolumeRenderingStandIn : public VolumeRenderingServices {
public:
    VlmRndResourceCache* CreateResourceCache() override { return nullptr; }
    void DeleteResourceCache(VlmRndResourceCache*) override {}
    // The main frame's tool windows.
    void DestroyControlDialog(CVlmRndCtrlDlg*) override {}
    void DestroySettingsDialog(CVlmRndSettingsDlg*) override {}
    // Study closing.
    void ReleaseStudy(VlmRndResourceCache&, const utility::intrusive_ptr<Study_C>&) override {}
};

// Null returns to the stand-in.
void SetVolumeRenderingServices(std::unique_ptr<VolumeRenderingServices> services);
[[nodiscard]] VolumeRenderingServices& GetVolumeRenderingServices();
