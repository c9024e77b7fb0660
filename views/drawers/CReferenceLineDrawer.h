#pragma once
// Where the image or section the user looks at in the active view lies in this view: the line of
// the active view's current image or section plane (the selected line) and, when asked for, the
// lines of the first and last image of its stack or of the outermost planes of its section's
// volume. Every paint finds the active view anew; nothing is kept between paints.
#include "core/geometry/Line2.h"
#include "core/geometry/Line3.h"
#include "core/geometry/Plane.h"
#include "core/events/intrusive_ptr.h"
#include "views/drawers/CDrawer.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CBitmapView;

namespace odm {
class CorrelationBase_C;
class Image;
}

namespace views {

class CReferenceLineDrawer : public CDrawer {
public:
    // Kinds of item: a first or last line, and the selected line.
    enum ItemKind : int { FirstLast = 0, SelectedLine = 1 };

    // One line to draw, kept during one paint: an image item has its image, a section item its
    // plane; the segment is filled in just before drawing.
    struct ReferenceItem {
        zolib::Line2 segment;
        int kind = FirstLast;
        zolib::Plane plane;
        utility::intrusive_ptr<odm::Image> image;
    };

    // What a paint draws from: this view, the active view and the correlation from the active
    // view's series to this view's (null for the same series).
    struct Source {
        CBitmapView* view = nullptr;
        CBitmapView* sourceView = nullptr;
        utility::intrusive_ptr<odm::CorrelationBase_C> correlation;
    };

    // The image-view and section-view windows, as the cut-line drawer takes them.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"ReferenceLineDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::ReferenceLine; }

    // The line limited to the extent of the box seen along its direction: from the projection of
    // the corner with the smallest parameter to that of the largest. False unless exactly eight
    // corners are given.
    [[nodiscard]] static bool ClipLineToBox(const zolib::Line3& line, const std::vector<zolib::Point3>& corners,
                                            zolib::Point3& from, zolib::Point3& to);

protected:
    [[nodiscard]] bool FindSource(Source& source);
    // The items of an image source (its first and last image, its current image) and of a
    // section source (the outermost planes of its volume, its plane), drawn.
    void DrawFromImageView(CDC& dc, const Source& source, bool selected, bool firstLast);
    void DrawFromSectionView(CDC& dc, const Source& source, bool selected, bool firstLast);
    void DrawImageItems(CDC& dc, std::vector<ReferenceItem>& items, CBitmapView& view,
                        const odm::CorrelationBase_C* correlation);
    void DrawSectionItems(CDC& dc, std::vector<ReferenceItem>& items, CBitmapView& view,
                          const std::vector<zolib::Point3>& boxCorners);
    bool DrawReferenceLine(CDC& dc, const ReferenceItem& item);

private:
    // An item's two ends in patient space on this view's plane (given), or nothing to leave the
    // item out.
    using PatientEnds = std::optional<std::pair<zolib::Point3, zolib::Point3>>;
    using EndsOfItem = std::function<PatientEnds(const ReferenceItem& item, const zolib::Plane& viewPlane)>;
    // Each item whose ends are found, placed in this view's client pixels and drawn over a
    // transparent background; nothing without a plane geometry of the view.
    void DrawItemsInView(CDC& dc, std::vector<ReferenceItem>& items, CBitmapView& view, const EndsOfItem& endsOf);
};

}
