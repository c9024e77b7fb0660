#pragma once
// A 3D view, as far as a pinned segment drives it; its fusion settings are its IFusionView side
// (which answers IsFusionView false).
class I3DView {
public:
    virtual ~I3DView() = default;
    // Set before an invalidation so that the next paint renders again.
    virtual void MarkForNewRendering() = 0;
    // Whether the view has a second (fused) series.
    virtual bool IsFusionAvailable() const = 0;
    // Paints the last rendering into the view's window at once, so that a capture of the window
    // (a splitter drag, the pane overlay) shows the volume instead of an empty window.
    virtual void PaintSnapshot() {}
};
