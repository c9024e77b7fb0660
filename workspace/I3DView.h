#pragma once
// A 3D view, as far as a pinned segment drives it; its fusion settings are its IFusionView side
// (which answers IsFusionView false).
class I3DView {
public:
    virtual ~I3DView() = default;
    // Set before an invalidation so that the next paint renders again.
    virtual void MarkForNewRendering() = 0;
    // Whether the view has a second (fused) series.
    [[nodiscard]] virtual bool IsFusionAvailable() const = 0;
};
