#pragma once
// What the frames use of volume rendering: the main frame's cache of rendering resources, made for
// the first 3D view that asks and freed with the frame. Until volume3d/ registers the subsystem's
// services at start-up, no cache is made.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"

#include <memory>

class C3DView;
class CWnd;
class Study_C;

class CVlmRndCtrlDlg;
class CVlmRndSettingsDlg;
class VlmRndResourceCache;
struct VlmRndLightRecord;
class VlmRndLut;
struct VlmRndShaderProgram;
struct VlmRndVolumeTexture;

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
    // --- The main frame's volume-rendering dialogs: a new dialog whose window is a modeless child
    // of the owner (hidden unless its template says otherwise), owned by the caller; null when it
    // cannot be made. The settings dialog is shown and hidden by the frame's toolbar button.
    [[nodiscard]] virtual CVlmRndCtrlDlg* CreateControlDialog(CWnd& owner) = 0;
    [[nodiscard]] virtual CVlmRndSettingsDlg* CreateSettingsDialog(CWnd& owner) = 0;
    virtual bool IsSettingsDialogVisible(CVlmRndSettingsDlg& dialog) = 0;
    virtual void ShowSettingsDialog(CVlmRndSettingsDlg& dialog, bool show) = 0;
    // --- A rendering parameter changed: the 3D view's renderer objects, each shared with the
    // caller until it lets go (null when the view has none).
    virtual std::shared_ptr<VlmRndVolumeTexture> GetPrimaryVolumeTexture(C3DView& view) = 0;
    virtual std::shared_ptr<VlmRndLut> GetPrimaryLut(C3DView& view) = 0;
    virtual std::shared_ptr<VlmRndLut> GetSecondaryLut(C3DView& view) = 0;
    virtual std::shared_ptr<VlmRndShaderProgram> GetShaderProgram(C3DView& view) = 0;
    // Null when the view has no light record; it lives as long as the view.
    virtual VlmRndLightRecord* GetLightRecord(C3DView& view) = 0;
    // The table computed again from its transfer-function points; handed to the display's
    // renderer context; its number of enabled isosurfaces; marked as changed for its editor.
    virtual void RecomputeLut(VlmRndLut& lut) = 0;
    virtual void UploadLut(C3DView& view, VlmRndLut& lut) = 0;
    virtual int GetIsoSurfaces(VlmRndLut& lut) = 0;
    virtual void MarkLutChanged(VlmRndLut& lut) = 0;
    // The display's renderer context compiles and links the program again with its macros and
    // forgets the texture bindings of the program it replaces.
    virtual void RebuildShaderProgram(C3DView& view, VlmRndShaderProgram& program) = 0;
    // The off-screen render buffer made again at the view's size times the quality.
    virtual void SetFboQuality(C3DView& view, float quality) = 0;
    // The control dialog shows the view's state again; reads the view anew; lays its two
    // transfer-function editors out again; refreshes those of them that are visible.
    virtual void RefreshFromView(CVlmRndCtrlDlg& dialog, C3DView& view) = 0;
    virtual void LoadFromView(CVlmRndCtrlDlg& dialog, C3DView& view) = 0;
    virtual void UpdateEditorLayout(CVlmRndCtrlDlg& dialog) = 0;
    virtual void RefreshVisibleEditors(CVlmRndCtrlDlg& dialog) = 0;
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
    // The main frame's volume-rendering dialogs.
    CVlmRndCtrlDlg* CreateControlDialog(CWnd&) override { return nullptr; }
    CVlmRndSettingsDlg* CreateSettingsDialog(CWnd&) override { return nullptr; }
    bool IsSettingsDialogVisible(CVlmRndSettingsDlg&) override { return false; }
    void ShowSettingsDialog(CVlmRndSettingsDlg&, bool) override {}
    // A rendering parameter changed.
    std::shared_ptr<VlmRndVolumeTexture> GetPrimaryVolumeTexture(C3DView&) override { return nullptr; }
    std::shared_ptr<VlmRndLut> GetPrimaryLut(C3DView&) override { return nullptr; }
    std::shared_ptr<VlmRndLut> GetSecondaryLut(C3DView&) override { return nullptr; }
    std::shared_ptr<VlmRndShaderProgram> GetShaderProgram(C3DView&) override { return nullptr; }
    VlmRndLightRecord* GetLightRecord(C3DView&) override { return nullptr; }
    void RecomputeLut(VlmRndLut&) override {}
    void UploadLut(C3DView&, VlmRndLut&) override {}
    int GetIsoSurfaces(VlmRndLut&) override { return 0; }
    void MarkLutChanged(VlmRndLut&) override {}
    void RebuildShaderProgram(C3DView&, VlmRndShaderProgram&) override {}
    void SetFboQuality(C3DView&, float) override {}
    void RefreshFromView(CVlmRndCtrlDlg&, C3DView&) override {}
    void LoadFromView(CVlmRndCtrlDlg&, C3DView&) override {}
    void UpdateEditorLayout(CVlmRndCtrlDlg&) override {}
    void RefreshVisibleEditors(CVlmRndCtrlDlg&) override {}
};

// Null returns to the stand-in.
void SetVolumeRenderingServices(std::unique_ptr<VolumeRenderingServices> services);
VolumeRenderingServices& GetVolumeRenderingServices();
// A test's answers while the override lives.
app::ServiceOverride<VolumeRenderingServices> OverrideVolumeRenderingServices(VolumeRenderingServices& services);
