#pragma once
// The section lines of all 2D views: one line per section that a section view or a 3D view shows,
// registered by those views and drawn and hit-tested by the others. The tracker is the application
// state's section-lines member, made with the state by the maker RegisterSectionLineTracker
// registers, and it also answers the section views' line registry from then on.
//
// Interface thread only; it has no lock.
#include "app/state/StateMembers.h"
#include "core/geometry/Plane.h"
#include "mpr/lines/SectionLine.h"
#include "platform/base/Types.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <memory>

class CBaseView;
class CDC;
class CSectionView;

namespace mpr {

class CSection;

// --- The order of the lines in a view (SectionLineDrawing.cpp): x before y when its state is
// lower (hovered lines come over the others); between lines of equal state below the slab band's,
// the line of the active section view's section with a slab thicker than 2 last; then the lower
// section kind, then the lower address.
class SectionLineDrawOrder {
public:
    // The section of the active view when that is a section view; null otherwise.
    explicit SectionLineDrawOrder(const CSection* activeSection) : m_activeSection(activeSection) {}
    bool operator()(const SectionLine* x, const SectionLine* y) const;

private:
    bool IsActiveSlabLine(const SectionLine& line) const;

    const CSection* m_activeSection;
};

// The cursors of the lines, loaded by identifier: the double arrows across a hovered line or
// slab edge by its slope, the move arrow at a crossing of lines, the same crossing dragged in an
// A, B or C section view, a handle, and a section-line tool without a line under the pointer.
inline constexpr std::uint16_t kLineCursorNorthWestSouthEast = 30983;
inline constexpr std::uint16_t kLineCursorNorthEastSouthWest = 30984;
inline constexpr std::uint16_t kLineCursorNorthSouth = 30985;
inline constexpr std::uint16_t kLineCursorWestEast = 30986;
inline constexpr std::uint16_t kLineCursorMove = 30987;
inline constexpr std::uint16_t kLineCrossingDragCursor = 18341;
inline constexpr std::uint16_t kLineHandleCursor = 226;
inline constexpr std::uint16_t kLineToolCursor = 142;

class SectionLineTracker final : public state::SectionLines {
public:
    SectionLineTracker() = default;
    ~SectionLineTracker() override;
    SectionLineTracker(const SectionLineTracker&) = delete;
    SectionLineTracker& operator=(const SectionLineTracker&) = delete;

    // --- Registration
    // A section seen for the first time gets its line, and every view the line applies to is
    // invalidated. A known section's line takes the section's plane and the thickness; the views
    // it applies to, and with a turned normal also those that showed the old line, are redrawn at
    // once, or invalidated with `deferRedraw`. A null section: nothing.
    void SetSection(CSection* section, CBaseView* owner, double thickness, bool deferRedraw);
    // The line of the view's section, with the slab thickness of the view's segment while its
    // slab mode is on (-1 when the segment has no series), else 0. A null view: nothing.
    void SetSectionView(CSectionView* sectionView, bool deferRedraw);
    // The line of the 3D view's section of that index, when it has one.
    void Set3DViewSection(CBaseView* view3D, int index);
    // The section's line without a slab; a new line is owned by that view, a line that exists
    // keeps the owner it was made with. A null section: nothing.
    void SetSectionOwner(CSection* section, CBaseView* owner);
    // Invalidates the views the line applies to and deletes it. A null section or one without a
    // line: nothing.
    void RemoveSection(const CSection* section);
    // No part highlighted and no line left.
    void Clear() override;
    // The handles of the section's line back to the defaults of its mode.
    void ResetHandles(const CSection* section);

    // --- Queries
    // The section lines of the view's kind are switched on in the settings, the section view's
    // section has a line, and that line shows in and applies to the view.
    bool IsShownInView(CBaseView* view, CSectionView* sectionView) const;
    // The same question as the application state and the overlays ask it.
    bool IsSectionLineShownInView(const CBaseView* view, const CBaseView* sectionView) const override;
    // Whether any line applies to the view; false for a null view.
    bool HasLineInView(CBaseView* view) const;
    // The section's line, or null.
    const SectionLine* FindLine(const CSection* section) const;
    SectionLine* FindLine(const CSection* section);
    std::size_t GetLineCount() const { return m_lines.size(); }

    // What automation clients read of the lines that lie in the view: for each, the owner's
    // window and section kind, the line's state and its ends in the view's client pixels
    // ("from", "to", each with "x" and "y"); an empty array when none lies there.
    Json::Value DescribeLinesIn(CBaseView& view) const;

    // --- Drawing (SectionLineDrawing.cpp): every line that applies to the view, over its image
    // on its DC, in the order SectionLineDrawOrder gives; a curved-reformation view draws each
    // along its centre line, the other views each with the points where the other lines cross it.
    void Draw(CDC& dc, CBaseView& view);

    // --- The mouse (SectionLineInteraction.cpp), at client points of the view
    // A mouse move: the hover test while the view's action code is a hover code, else a drag
    // step. True when the highlight changed or a drag step moved a line.
    bool HitTest(POINT point, CBaseView& view);
    // Which part of which line lies under the point: the states, the cursor and the sections'
    // frame highlight; true when any line changed.
    bool HoverTest(POINT point, CBaseView& view);
    // Every hovered line's drag step, the views redrawn once; true when a drag ended on a lost
    // capture.
    bool DragStep(POINT point, CBaseView& view);
    // A press: every hovered line starts its drag; whether any did (the view then takes the
    // section-line drag's action code).
    bool BeginDrag(POINT point, CBaseView& view);
    // A release: the drags end, the action code comes back and the hover test runs again; true
    // when a line's drag ended.
    bool EndDrag(POINT point, CBaseView& view);
    // No part highlighted and no section's frame highlight; true when any line changed.
    bool ClearHighlight();
    // The view became active: a line whose slab edges show keeps them while the pointer is over
    // them. True when the view should redraw.
    bool OnViewActivated(CBaseView& view);
    // The views that draw the slab edges of the section view's line are invalidated.
    void RedrawSlabViews(CSectionView& sectionView);

    // --- Hover state
    // The part highlighted over all lines (a SectionLinePart's number), and the cursor of a line
    // or slab-edge hover.
    std::int32_t GetState() const { return m_state; }
    std::uint16_t GetCursorId() const { return m_cursorId; }

private:
    // The view's kind of lines is switched on and the view paints afresh (a view that shows its
    // preserved frame has no lines to meet).
    static bool AreLinesSwitchedOn(CBaseView& view);
    // Every live view of the panes of the thread's frame whose updates are on: redrawn when the
    // line applies to it; otherwise, with `oldPlane`, when it shows the line's series and its
    // image or section plane is not parallel to the old plane. Immediate redraws paint at once;
    // the others are invalidations.
    void RedrawViewsOfLine(const SectionLine& line, const zolib::Plane* oldPlane, bool immediate) const;

    // --- Members, in order
    std::int32_t m_state = 0;
    std::uint16_t m_cursorId = 0;
    // By the section's address; the tracker owns the lines.
    std::map<const CSection*, std::unique_ptr<SectionLine>> m_lines;
};

// A part that the mouse takes is hit: the state is neither nothing nor the slab band. False for a
// null tracker.
bool IsSectionLineHit(const SectionLineTracker* tracker);
// The cursor the lines give the view, loaded by identifier; null when they give none (the view
// uses its own).
HCURSOR GetSectionLineCursor(const SectionLineTracker* tracker, CBaseView& view);
// The identifier of that cursor; 0 for none.
std::uint16_t GetSectionLineCursorId(const SectionLineTracker* tracker, CBaseView& view);
// Which of the section lines' cursors the handle is (as LoadCursorW gives them), or 0 for any
// other cursor or none.
std::uint16_t SectionLineCursorIdOf(HCURSOR cursor);

// The tracker of the application state, or null while there is no state or it has no tracker.
SectionLineTracker* GetSectionLineTracker();

// The application state makes a tracker as its section-lines member, and the section views'
// line registry answers through the tracker (unless a registry of its own was registered
// already).
void RegisterSectionLineTracker();

}
