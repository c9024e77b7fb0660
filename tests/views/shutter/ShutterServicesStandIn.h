#pragma once
// The later folders as the shutter, label and tooltip tests need them: a shutter tracker whose
// mouse loop ends at once with the rectangle the test chose, a measurement manager that asks for
// a label and records the texts it is given, and structures whose contours the test lays on the
// view's plane. Each records what it was told, in order.
#include "studies/StudyContainers.h"
#include "tests/views/StandInHandle.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <string>
#include <utility>
#include <vector>

namespace shuttertest {

struct Journal {
    std::vector<std::string> calls;
    long Count(const std::string& call) const
    {
        long count = 0;
        for (const std::string& made : calls)
            count += made == call ? 1 : 0;
        return count;
    }
};

// The tracker: made over a rectangle, tracking "ends" with `finished` and the rectangle the test
// set as the one the user dragged.
struct TrackerAnswers {
    bool canCreate = true;
    bool finished = true;
    RECT dragged{0, 0, 0, 0};
    // What the services saw.
    RECT createdOver{-1, -1, -1, -1};
    bool trackedNew = false;
    RECT setRect{-1, -1, -1, -1};
    int live = 0;
};

// The measurement manager's label: wanted or not, its point, text and kind; the texts set.
struct LabelAnswers {
    bool wanted = true;
    double x = 0.25;
    double y = 0.5;
    std::wstring text;
    int kind = 3;
    int codeAfterLabel = 0;
    UINT startFlags = 0;
    bool pending = false;
    std::vector<std::wstring> labels;
};

class StandInViewServices : public viewstest::ViewNeighbours {
public:
    StandInViewServices(TrackerAnswers& tracker, LabelAnswers& label, Journal& journal)
        : m_tracker(tracker), m_label(label), m_journal(journal)
    {
    }

    CShutterRectTracker* CreateShutterTracker(CBaseView&, const RECT& rect) override
    {
        m_journal.calls.push_back("create tracker");
        if (!m_tracker.canCreate)
            return nullptr;
        m_tracker.createdOver = rect;
        ++m_tracker.live;
        return Tracker();
    }
    void DestroyShutterTracker(CShutterRectTracker* tracker) override
    {
        EXPECT_EQ(tracker, Tracker());
        m_journal.calls.push_back("destroy tracker");
        --m_tracker.live;
    }
    bool TrackShutter(CShutterRectTracker* tracker, CBaseView&, POINT, UINT, bool newRectangle) override
    {
        EXPECT_EQ(tracker, Tracker());
        m_journal.calls.push_back(newRectangle ? "track new" : "track");
        m_tracker.trackedNew = newRectangle;
        return m_tracker.finished;
    }
    RECT GetShutterTrackerRect(CShutterRectTracker*) override { return m_tracker.dragged; }
    void SetShutterTrackerRect(CShutterRectTracker*, const RECT& rect) override { m_tracker.setRect = rect; }
    void DrawShutterTracker(CShutterRectTracker*, CDC&) override { m_journal.calls.push_back("draw tracker"); }

    bool QueryMeasurementLabel(CBaseView&, double& x, double& y, std::wstring& text, int& kind) override
    {
        m_journal.calls.push_back("query label");
        if (!m_label.wanted)
            return false;
        x = m_label.x;
        y = m_label.y;
        text = m_label.text;
        kind = m_label.kind;
        return true;
    }
    int SetMeasurementLabel(CBaseView&, const std::wstring& text) override
    {
        m_journal.calls.push_back("set label");
        m_label.labels.push_back(text);
        return m_label.codeAfterLabel;
    }
    UINT StartMeasurementAt(CBaseView&, POINT, bool labelBoxOpen) override
    {
        m_journal.calls.push_back(labelBoxOpen ? "start with box" : "start");
        return m_label.startFlags;
    }
    bool HasPendingMeasurementFor(int) override { return m_label.pending; }

    // The section lines: a highlight that a hit test at the press keeps or drops, and whether a
    // drag start is taken.
    bool IsSectionLineHighlighted() override { return sectionLineHighlighted; }
    bool HitTestSectionLines(CBaseView&, POINT) override
    {
        m_journal.calls.push_back("section hit test");
        const bool changed = sectionLineHighlighted != sectionLineHitAtPress;
        sectionLineHighlighted = sectionLineHitAtPress;
        return changed;
    }
    bool BeginSectionLineDrag(CBaseView&, POINT) override
    {
        m_journal.calls.push_back("begin section drag");
        return sectionLineTakesDrag;
    }
    void EndSectionLineDrag(CBaseView&, POINT) override { m_journal.calls.push_back("end section drag"); }

    bool sectionLineHighlighted = false;
    bool sectionLineHitAtPress = false;
    bool sectionLineTakesDrag = true;

private:
    CShutterRectTracker* Tracker() { return viewstest::StandInHandle<CShutterRectTracker>(&m_trackerObject); }

    TrackerAnswers& m_tracker;
    LabelAnswers& m_label;
    Journal& m_journal;
    int m_trackerObject = 0;
};

// A structure known by its name.
class NamedStructure : public IStructure {
public:
    explicit NamedStructure(std::wstring name) : m_name(std::move(name)) {}
    std::wstring GetName() override { return m_name; }
    bool HasGeometry() override { return hasGeometry; }

    bool hasGeometry = false;

private:
    std::wstring m_name;
};

class StandInStructures : public viewstest::ViewNeighbours {
public:
    explicit StandInStructures(Journal& journal) : m_journal(journal) {}
    std::vector<ContourOnPlane> GetContoursOnPlane(CBaseView&, const ImagePlaneGeometry&) override { return contours; }
    bool HasContourHandleAt(CBaseView&, POINT) override { return handleUnderCursor; }
    bool BeginContourHandleDrag(CBaseView&, POINT) override { return handleUnderCursor; }
    bool EndContourHandleDrag(CBaseView&, POINT, zolib::Polygon& polygon) override
    {
        polygon = draggedPolygon;
        return dragAccepted;
    }
    void SelectContourForEditing(const ContourRef_C& hit, CBaseView&) override
    {
        m_journal.calls.push_back("select contour " + std::to_string(hit.GetPolygonIndex()));
    }
    void AddContourToCurrentStructure(const zolib::Polygon& polygon, const ImagePlaneGeometry&, int mode) override
    {
        m_journal.calls.push_back("add contour of " + std::to_string(polygon.GetSize()) + " in mode " +
                                  std::to_string(mode));
    }
    void ReplaceSelectedContour(const zolib::Polygon& polygon, const ImagePlaneGeometry&) override
    {
        m_journal.calls.push_back("replace contour by " + std::to_string(polygon.GetSize()));
    }
    void ClearEditedContour() override { m_journal.calls.push_back("clear edited contour"); }

    bool HasStructureEditor() override { return editorStructure != nullptr; }
    int GetStructureEditorEntryCount() override { return structureEditorEntries; }
    bool StructureEditorPress(CBaseView&, POINT) override
    {
        m_journal.calls.push_back("editor press");
        return editorTakesPress;
    }
    void FinishStructureEditor() override { m_journal.calls.push_back("finish editor"); }
    IStructure* GetStructureEditorStructure() override { return editorStructure; }

    std::vector<ContourOnPlane> contours;
    bool handleUnderCursor = false;
    bool dragAccepted = true;
    zolib::Polygon draggedPolygon;
    IStructure* editorStructure = nullptr;
    bool editorTakesPress = true;
    int structureEditorEntries = -1;

private:
    Journal& m_journal;
};

}
