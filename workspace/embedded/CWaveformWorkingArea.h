#pragma once
// The embedded working area that shows one waveform in a single pane, its caption naming the
// waveform, with a caption button that folds the view's information pane.
#include "core/events/intrusive_ptr.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedAreaFactory.h"

class CDC;
class IWaveform;
class IWaveformView;

class CWaveformWorkingArea : public CEmbeddedWorkingAreaWnd {
public:
    static constexpr UINT kContextMenuId = 889;
    // The information button's hit code (left-aligned).
    static constexpr UINT kInfoHit = 8;

    using Factory = EmbeddedAreaFactory<CWaveformWorkingArea>;

    // Adds the information button after the close button.
    CWaveformWorkingArea();

    // Description + " - " + title (the title alone without description), then the date and time
    // as " (%x %H:%M:%S)"; empty without view or waveform.
    std::wstring GetTitle() override;
    int GetKind() const override { return kKindWaveform; }
    // One layout "Waveform".
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override;
    UINT GetContextMenuId() override { return kContextMenuId; }
    // Applying a layout replaces the views of the inner working area, the waveform view among
    // them: the area lets go of it first, and the new waveform view announces itself again.
    bool ApplyLayout(int index, const LayoutContent& content) override;

    // Called by the waveform view's factory: the view shown now; the caption follows.
    void SetWaveformView(IWaveformView* view);
    IWaveformView* GetWaveformView() const { return m_view; }
    // The waveform of the stored view, or null.
    utility::intrusive_ptr<IWaveform> GetWaveform() const;

private:
    void DrawInfoButton(CDC& dc);
    void OnInfoButtonClicked();

    IWaveformView* m_view = nullptr; // not owned
};
