#pragma once
// The reprojection view the DRR page makes through the section views' services. The page
// computes the radiograph on a worker thread; the sums it hands over are taken on the window's
// own thread, so that the graph is never replaced while that thread paints or magnifies it.
#include "mpr/reprojection/CReprojectionView.h"

#include <cstdint>
#include <vector>

class CWnd;

class CDrrReprojectionView final : public CReprojectionView {
public:
    // The window's style: a visible child that clips its siblings and children, as every view
    // of a pane's cell.
    static constexpr DWORD kReprojectionWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    explicit CDrrReprojectionView(const odm::SeriesSubset& selection);

    QV_DECLARE_MESSAGE_MAP()

    // The window as a visible child of `parent` with an empty title, which from then on owns the
    // view: the pane whose cell takes it deletes it with the window, and a caller that deletes
    // the view takes the window along. False when there is a window already or it could not be
    // made.
    bool CreateChildWindow(CWnd& parent);

    // The sums as the view's new radiograph, handed to the window's thread when the caller is
    // another one and the window exists; false when the view took nothing (see
    // CReprojectionView::SetProjectionImage).
    bool TakeProjectionImage(const std::vector<std::int32_t>& sums, std::int32_t low, std::int32_t high);

private:
    // The hand-over from another thread: wParam points to the Result below.
    LRESULT OnTakeProjectionImage(WPARAM wParam, LPARAM lParam);

    struct Result {
        const std::vector<std::int32_t>* sums = nullptr;
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
};
