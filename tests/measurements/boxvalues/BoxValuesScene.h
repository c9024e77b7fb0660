#pragma once
// The scene of the box value tests: the editing scene's mapped view of CT_small replaced by one
// that also names the series of its image, as a view showing a series does, so that the box's
// points are shown on it; the view may be given any client size.
#include "tests/measurements/boxvalues/CountingBox.h"
#include "tests/measurements/editing/EditingScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace boxvaluestest {

class SeriesImageView final : public labeltest::LabelImageView {
public:
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
};

class BoxValuesScene : public editingtest::EditingScene {
protected:
    void SetUp() override
    {
        EditingScene::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(UseSeriesView(kCellSize, kCellSize), nullptr);
    }
    void TearDown() override
    {
        view = nullptr;
        seriesView.reset();
        EditingScene::TearDown();
    }

    // The scene's view replaced by a series view of the size showing CT_small; null when its
    // window cannot be made.
    SeriesImageView* UseSeriesView(int width, int height)
    {
        auto made = std::make_unique<SeriesImageView>();
        if (pane == nullptr || !made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, pane,
                                             CImageView::kImageViewControlId))
            return nullptr;
        made->Show(image, 0);
        seriesView = std::move(made);
        view = seriesView.get();
        return seriesView.get();
    }

    std::unique_ptr<SeriesImageView> seriesView;
};

}
