#pragma once
// A whole axial stack of stand-in images in stack mode, shown in a square pane of stand-in views
// that each take the image of their cell when the segment brings them up to date.
#include "bench/workspace/AxialBenchSeries.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/workspace/SegmentStandIns.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace workspacebench {

class SquareStandInPane : public workspacetest::StandInPane {
public:
    explicit SquareStandInPane(std::int32_t side) : m_side(side) {}
    std::int32_t GetColumns() const override { return m_side; }
    std::int32_t GetRows() const override { return m_side; }

private:
    std::int32_t m_side;
};

// Each view takes the image of its cell, as the image segment's update does first.
class CellImageSegment : public workspacetest::TestSegment {
public:
    void UpdateView(ISegmentView& view, bool) override
    {
        static_cast<workspacetest::StandInView&>(view).shown = GetImageAtPosition(GetViewPosition(&view));
    }
};

struct AxialStackInPane {
    AxialStackInPane(const std::string& uidRoot, int imageCount, std::int32_t paneSide) : pane(paneSide)
    {
        qvtest::UseTemporaryConfigFolder();
        series = MakeAxialSeries(uidRoot, imageCount);
        ShowWholeSeries(segment, series);
        segment.SetMode(SegmentDisplayMode::Stack);
        segment.RebuildPositionTable(-1, false);
        for (std::int32_t i = 0; i < paneSide * paneSide; ++i) {
            views.push_back(std::make_unique<workspacetest::StandInView>());
            views.back()->pane = &pane;
            views.back()->segment = &segment;
            pane.views.push_back(views.back().get());
        }
        segment.AddPane(pane);
        segment.RebuildViewMap(false);
    }
    ~AxialStackInPane() { series->Clear(); }
    AxialStackInPane(const AxialStackInPane&) = delete;
    AxialStackInPane& operator=(const AxialStackInPane&) = delete;

    utility::intrusive_ptr<odm::SeriesBase_C> series;
    SquareStandInPane pane;
    std::vector<std::unique_ptr<workspacetest::StandInView>> views;
    // Last, so that it lets go of its pane and views first.
    CellImageSegment segment;
};

}
