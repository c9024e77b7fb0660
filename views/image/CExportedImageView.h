#pragma once
// An image view that renders what another view shows, for export and for report pages: its
// options choose its drawers and overlays, it copies the source view's display state, and keeps
// its zoom fixed.
#include "frames/neighbours/ViewTypes.h"
#include "views/image/CImageView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CImageGraphicAnnotations;
struct LOGFONTW;

class CExportedImageView : public CImageView {
public:
    // What the view draws over the bitmap, one switch each (0 off, 1 on), in this order.
    enum Option : std::size_t {
        kRulerOption = 0,
        kCutLinesOption = 1,
        kCroppingCubeOption = 2,
        kSectionOption = 3,
        kStructureOption = 4,
        kMarginOption = 5,
        kGraphicAnnotationsOption = 6,
        kMeasurementsOption = 7,
        kSectionLinesOption = 8,
        kRoiConstrainOption = 9,
        kInformationContainerOption = 10,
        kShuttersAndStateOverlaysOption = 11,
        kImageOverlaysOption = 12,
        kCurvesOption = 13,
        kQuantitativeAnalysesOption = 14,
        kOptionCount = 15
    };
    using Options = std::array<std::uint8_t, kOptionCount>;

    // Every option off.
    CExportedImageView();
    explicit CExportedImageView(const Options& options);
    ~CExportedImageView() override;

    // ---
    const Options& GetOptions() const { return m_options; }

    // --- Identity
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::ExportedImage); }
    std::wstring GetTitle() override;
    std::wstring GetViewKindName() override;
    const NotificationMap& GetNotificationMap() const override;
    QV_DECLARE_MESSAGE_MAP()

    // --- Drawers: one for each option set among 0 to 10, then the analyses drawer with option 14.
    void CreateDrawers() override;
    // Every information container shows, its texts in the export font, white over a black
    // shadow; every ruler shows, white.
    void RefreshDrawerSettings() override;
    void ApplyDrawerSettings();
    // The texts' font: Arial at a character height of the client's shorter side / 37.5.
    void GetExportTextFont(LOGFONTW& font);
    // The image view's sizing, then the export font and colours for the texts (their visibility
    // stays).
    void OnSize(UINT type, int cx, int cy);

    // --- Fixed zoom: the argument is ignored; zoom mode 0 and magnification 1 always.
    void SetZoomMode(int mode) override;
    void SetMagnification(double factor) override;

    // --- Frames: the image view's frame change, then the draw state is read again.
    void SetFrameIndex(std::int32_t index, bool flag, bool fromCine);
    void SetCurrentFrame(unsigned frameIndex) override
    {
        SetFrameIndex(static_cast<std::int32_t>(frameIndex), true, false);
    }

    // --- Drawing: the bitmap, then the overlays the options ask for and every drawer; E_FAIL
    // without a shown image. Without a DC the view's window DC is used.
    HRESULT DrawContent(CDC* dc, int drawState) override;

    // Shows what `source` shows: its series, image position, frame and processing, through a
    // graph of its own built from the source graph's state at zoom 1 without pan, and the
    // source's window/level and inversion marks.
    void CopyFromView(CImageView& source);
    // Draws the view onto `dc` with the graphic annotations given to its first annotations
    // drawer (null: none); E_FAIL without a shown image.
    HRESULT RenderWithAnnotations(CDC* dc, const CImageGraphicAnnotations* annotations);
    // Draws the view onto `dc` with its first annotations drawer limited to the annotation group
    // `layer` (UTF-8), which then draws every group again; E_FAIL without a shown image.
    HRESULT RenderGraphicLayer(CDC* dc, const std::string& layer);

protected:
    // ---
    // The first graphic annotations drawer; null when the view has none.
    views::CDrawer* GetGraphicAnnotationsDrawer() const;
    // The export font and colours given to the text drawers of every information container;
    // `showTexts` also makes each container and its texts visible.
    void StyleInformationContainers(bool showTexts);

    Options m_options{};
};
