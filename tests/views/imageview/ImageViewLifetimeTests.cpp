// Who deletes an image view: a view its pane made goes with its window, any other view with its
// owner; and forgetting the shown object keeps the picture.
#include "imagedata/Graph.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

namespace imageviewtest {

namespace {

// Tells the test when it is deleted.
class CountedImageView final : public CImageView {
public:
    // Holds a reference to the test's counter, so the counter must outlive the view.
    explicit CountedImageView(int& deleted) : m_deleted(deleted) {}
    // Counting, where a flag would do for a single deletion, lets a test tell one deletion from
    // two.
    ~CountedImageView() override { ++m_deleted; }

private:
    int& m_deleted;
};

}

using ImageViewLifetime = ImageViewScene;

TEST_F(ImageViewLifetime, AViewGoesWithItsWindowOnlyWhenSoMade)
{
    struct Case {
        const char* name;
        bool withWindow;
    };
    const Case cases[] = {{"deleted with its window", true}, {"kept by its owner", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deleted = 0;
        // A raw pointer, since who deletes the view differs by case; a smart pointer would delete
        // it a second time when it goes with its window.
        auto* made = new CountedImageView(deleted);
        ASSERT_TRUE(made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, pane,
                                 CImageView::kImageViewControlId));
        if (c.withWindow)
            made->SetDeletedWithWindow();
        made->DestroyWindow();
        // In the first case the view is already gone here, so only the counter may be read, not
        // the object.
        EXPECT_EQ(deleted, c.withWindow ? 1 : 0);
        if (!c.withWindow) {
            // Without the mark, destroying the window leaves the object alive, and the test as its
            // owner has to delete it.
            delete made;
            EXPECT_EQ(deleted, 1);
        }
    }
}

TEST_F(ImageViewLifetime, DeletingAViewMadeToGoWithItsWindowDeletesItOnce)
{
    int deleted = 0;
    auto* made = new CountedImageView(deleted);
    ASSERT_TRUE(
        made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, pane, CImageView::kImageViewControlId));
    made->SetDeletedWithWindow();
    // The window still exists at this point and the mark is set, so the object's end and the
    // window's end meet in one call. The count must still be 1.
    delete made;
    EXPECT_EQ(deleted, 1);
}

TEST_F(ImageViewLifetime, ForgettingTheShownObjectKeepsSeriesAndGraph)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    // Row 0 and column 2 differ from the empty position of -1, so the checks below can see that
    // the position was really reset.
    view->ShowObject(At(image, 0, 2), 0, true, false);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    view->ForgetShownObject();
    EXPECT_EQ(view->GetCurrentImage(), nullptr);
    EXPECT_EQ(view->ShownPosition().row, -1);
    EXPECT_EQ(view->ShownPosition().column, -1);
    // Only the image and its position are forgotten; the series and the very same graph object
    // remain, so there is still something to draw.
    EXPECT_EQ(view->GetShownSeries(), image->GetSeries());
    EXPECT_EQ(view->GetViewGraph(), graph);
    // The next show takes the image again.
    view->ShowObject(At(image), 0, true, false);
    // Showing the same image again must not be skipped as if nothing had changed.
    EXPECT_EQ(view->GetCurrentImage(), image);
}

}
