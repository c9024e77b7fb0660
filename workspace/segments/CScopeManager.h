#pragma once
// How far a view operation spreads in one frame window: to the view's segment, to every segment
// that shows the view's series or study, or to every segment of the frame. The manager keeps
// that choice (the main and mammography frames keep it in the settings too), collects the
// segments a scope covers and hands each of them the segment operation of the same meaning.
//
// Views ask the manager first; an operation answers false when the manager does not cover it,
// when the view is missing or when the scope cannot be told for the view, and the view then
// falls back to its segment, or to itself without one. Interface thread only; no lock.
#include "core/events/intrusive_ptr.h"
#include "frames/roles/IFrameScopeManager.h"
#include "imagedata/ViewSettings.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGenericFrameWnd;

namespace odm {
class IStudy;
class SeriesBase_C;
}

class CScopeManager : public IFrameScopeManager {
public:
    // Told of every change of the scope type, with the manager's member, which it may correct.
    struct SetScopeType_S {
        SetScopeType_S() = default;
        SetScopeType_S(const SetScopeType_S&) = delete;
        SetScopeType_S& operator=(const SetScopeType_S&) = delete;
        virtual ~SetScopeType_S() = default;
        virtual void Apply(ScopeType& scopeType) = 0;
    };

    // What a scope covers beside the listed segments: the series, the study, or neither.
    struct ScopeFilter {
        utility::intrusive_ptr<odm::SeriesBase_C> series;
        utility::intrusive_ptr<odm::IStudy> study;
    };

    // Set up by the frame's kind: the main frame (3) and the mammography frame (17) read their
    // stored scope; every other frame starts at segment scope with absolute window/level.
    explicit CScopeManager(CGenericFrameWnd* frame);
    CScopeManager(const CScopeManager&) = delete;
    CScopeManager& operator=(const CScopeManager&) = delete;
    ~CScopeManager() override;

    ScopeType GetScopeType() const override { return m_scopeType; }
    // Read by the views: window/level changes spread in relative form.
    bool UsesRelativeWindowLevel() const { return m_relativeWindowLevel; }
    bool IsZoomPanEnabled() const { return m_zoomPanEnabled; }
    bool IsWindowLevelEnabled() const { return m_windowLevelEnabled; }
    bool IsInvertEnabled() const { return m_invertEnabled; }
    bool IsFilterEnabled() const { return m_filterEnabled; }
    bool IsOrientationEnabled() const { return m_orientationEnabled; }
    bool IsResetEnabled() const { return m_resetEnabled; }
    bool IsSubtractionEnabled() const { return m_subtractionEnabled; }
    bool IsMammographyMode() const { return m_mammographyMode; }
    bool HasScopeTypeSetter() const { return m_onScopeTypeSet != nullptr; }

    // A changed type is stored and told to the setter; the same type does nothing. Always true.
    bool SetScopeType(ScopeType type) override;

    // --- The widened view operations: true when done here, false when the caller falls back.
    // Operation 0 reset, 1 and 2 quarter turns, 3 and 4 flips.
    bool ApplyOrientationOperation(ISegmentView* view, ImageData::ImageProcessingType::OrientationOperation operation);
    bool ResetViewSettings(ISegmentView* view);
    bool ResetWindowLevel(ISegmentView* view);
    bool SetSubtraction(ISegmentView* view, bool on, const bool* extraOption);
    bool SetSubtractionFlag(ISegmentView* view, bool flag);
    bool SetImageFilter(ISegmentView* view, std::uint32_t kind, std::int32_t level);
    bool SetInverted(ISegmentView* view, bool inverted);
    bool SetFusionParameters(ISegmentView* view, const ImageData::ViewSettings::Fusion& parameters);
    // Either preset may be null; false when both are.
    bool ApplyViewSettings(ISegmentView* view, const ImageData::WindowLevelPreset* preset,
                           const ImageData::WindowLevelPreset* fusionPreset);
    bool ApplyZoomAndPan(ISegmentView* view, double zoom, double panX, double panY);
    // The view's own zoom factor and pan offset, spread.
    bool ApplyViewZoomAndPan(ISegmentView* view);

    // The bag merged into the view's segment (unless `skipOwn`) and into every other segment the
    // scope covers. With `skipOwn`, false when no other segment took it.
    bool MergeViewSettings(ISegmentView* view, const ImageData::ViewSettings* bag, bool skipOwn);
    // The segments the scope covers for the view, in the manager's order (the view's own
    // segment may be among them), and the filter; false when the scope cannot be told.
    bool CollectScopeSegments(ISegmentView* view, std::vector<CSegment*>& segments, ScopeFilter& filter) const;
    // Whether a segment of another pane takes a widened orientation or zoom-and-pan change.
    static bool AcceptsScopedOperation(CSegment* segment);

private:
    ScopeType m_scopeType = ScopeType::Segment;
    bool m_relativeWindowLevel = false;
    bool m_zoomPanEnabled = false;
    bool m_windowLevelEnabled = true;
    bool m_invertEnabled = true; // gates the on/off view option the frame toggles (invert)
    bool m_filterEnabled = true;
    bool m_orientationEnabled = false;
    bool m_resetEnabled = true; // gates the reset that follows the activation of a view
    bool m_subtractionEnabled = true;
    // A mammography frame's fusion window/level spreads without the view's own segment.
    bool m_mammographyMode = false;
    std::unique_ptr<SetScopeType_S> m_onScopeTypeSet;
};
