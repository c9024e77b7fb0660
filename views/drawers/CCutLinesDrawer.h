#pragma once
// The lines along which the images of other series cut the plane of the image a 2D image or
// section view shows, each labelled at both ends with its series and image. The sources come from
// the view's cut-line state: the series the user picked, or in automatic mode the series of the
// active view, whose shown image's line is highlighted. A source of another series is drawn only
// through a correlation that carries it into the view's frame of reference. Everything is
// computed again at every paint; only the label font and the last paint's label boxes are kept.
#include "core/geometry/Line2.h"
#include "core/geometry/Plane.h"
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/core/CFont.h"
#include "views/drawers/CDrawer.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ImagePlaneGeometry;

namespace odm {
class CorrelationBase_C;
class SeriesBase_C;
}

namespace views {

class CCutLinesDrawer : public CDrawer {
public:
    // The kinds of line, each with its colour and style setting.
    enum LineKind : int { Ordinary = 0, First = 1, Last = 2, Selected = 3 };

    // One line of a source image in view client pixels, kept during one paint. Its label is the
    // source's label, "/" and the image number ("#" before a number that is the image's serial
    // number plus one); the text is made only for the lines whose labels are drawn.
    struct CutLine {
        zolib::Line2 segment;
        int imageNumber = 0;
        bool numberedBySerial = false;
    };

    // What the lines of one source are made from: an image's geometry and number.
    struct SourceImage {
        const ImagePlaneGeometry* geometry = nullptr;
        int imageNumber = 0;
        bool numberedBySerial = false;
    };

    // How a kind of line is drawn.
    struct LineStyle {
        int penStyle = 0;
        COLORREF colour = 0xFFFFFF;
        bool drawn = true;
    };

    // Makes the 8-pixel label font.
    CCutLinesDrawer();
    ~CCutLinesDrawer() override;

    // Only a window whose type holds the image-view or the section-view bits.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // Paints every source's lines; the visible flag is not asked.
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"CutLinesDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::CutLines; }

protected:
    // The end points of the lines drawn so far for one source, which a new ordinary line must keep
    // 3 pixels away from. The points are kept sorted by their projection on the normal of the
    // first line drawn, so that for the nearly parallel lines of a stack only the few points
    // whose projection lies near the new line are measured; the answer is that of measuring all.
    class DrawnEndPoints {
    public:
        // Whether a kept point lies closer than `distance` to the infinite line through the
        // segment (for a segment of no length: to its point).
        [[nodiscard]] bool AnyCloserThan(const zolib::Line2& segment, double distance) const;
        void Add(const zolib::Line2& segment);

    private:
        struct Kept {
            double key;
            zolib::Point2 point;
        };
        void AddPoint(const zolib::Point2& point);

        std::vector<Kept> m_points; // sorted by key
        zolib::Point2 m_normal{1, 0};
        zolib::Point2 m_origin;
        double m_radiusSquared = 0; // of the points around m_origin
        zolib::Line2 m_lastAdded;
    };

    // The lines of every drawable image of the source in the view's client pixels, in the
    // source's order, and the highlighted one (the image whose plane is `highlightPlane`, the
    // later of several) when `highlightView` is given; false when the source draws nothing in
    // this paint. Sets the label prefix of the source.
    [[nodiscard]] bool CollectCutLines(odm::SeriesBase_C& source, const zolib::Plane& highlightPlane,
                                       CBaseView* highlightView, const odm::CorrelationBase_C* correlation,
                                       std::vector<CutLine>& lines, std::optional<CutLine>& highlighted);
    // The same for images given by their geometries (each valid), `highlight` false when no
    // line is highlighted.
    [[nodiscard]] bool CollectCutLinesOf(const std::vector<SourceImage>& images, const zolib::Plane& highlightPlane,
                                         bool highlight, const odm::CorrelationBase_C* correlation,
                                         std::vector<CutLine>& lines, std::optional<CutLine>& highlighted);
    // The collected lines in their order and kinds, thinned, with their labels; the highlighted
    // one on top without labels.
    void DrawCollectedCutLines(CDC& dc, std::vector<CutLine> lines, const std::optional<CutLine>& highlighted);

    void DrawSeriesCutLines(CDC& dc, odm::SeriesBase_C* source, const zolib::Plane& highlightPlane,
                            CBaseView* highlightView, const odm::CorrelationBase_C* correlation);
    bool DrawCutLine(CDC& dc, const CutLine& line, int kind);
    // The label text of the line.
    std::wstring LabelOf(const CutLine& line) const;
    void DrawLabelAtA(CDC& dc, const CutLine& line, int kind);
    void DrawLabelAtB(CDC& dc, const CutLine& line, int kind);
    LineStyle GetLineStyle(int kind);

    // The painting itself, after every decision: the shadowed line, and a label's text with its
    // shadow at its box.
    virtual void PaintLine(CDC& dc, POINT a, POINT b, const LineStyle& style);
    virtual void PaintLabel(CDC& dc, const RECT& box, const std::wstring& text, COLORREF colour);

    // The label font with characters `height` pixels high.
    void MakeLabelFont(int height);

    std::vector<RECT> m_drawnLabels;
    CFont m_labelFont;
    // The source's label and "/", before the image numbers of its lines.
    std::wstring m_labelPrefix;
    // The four kinds' styles as the settings gave them at the start of the source's drawing.
    std::array<LineStyle, 4> m_styles{};
    // The measured sizes of the labels in the label font by source label and image number, kept
    // until the font is made again (or too many are kept): the labels of a source are the same at
    // every paint, and a label covered by another is never made at all.
    std::unordered_map<std::wstring, std::unordered_map<std::int64_t, SIZE>> m_labelSizes;
    std::size_t m_labelSizeCount = 0;
    // The sizes of the source drawn now; null until its first label is measured.
    std::unordered_map<std::int64_t, SIZE>* m_sourceLabelSizes = nullptr;

private:
    // The label's box with its top-left corner at `at`, moved off the line that runs to `other`.
    // The size of the line's label in the label font.
    SIZE LabelSize(CDC& dc, const CutLine& line);
    RECT PlaceLabel(SIZE size, zolib::Point2 at, zolib::Point2 other) const;
    void DrawLabelAt(CDC& dc, const CutLine& line, int kind, bool atA);
    // GetLineStyle of every kind into m_styles.
    void ReadLineStyles();
};

}
