#pragma once
// The image cell of the DICOM print composer: an image view that forbids the tools that make no
// sense on film, draws its texts with a print font, tells the composer of every change of its
// display, and can have a fixed background colour.
#include "frames/neighbours/ViewTypes.h"
#include "views/image/CImageView.h"

#include <cstdint>

struct LOGFONTW;

class DPView : public CImageView {
public:
    DPView();
    ~DPView() override;

    // ---
    QV_DECLARE_MESSAGE_MAP()
    // The context menu of a print cell.
    static constexpr UINT kContextMenu = 486;
    // The background colour that means "none": the bitmap view's background shows.
    static constexpr COLORREF kNoBackgroundColor = 0xFF000000;

    // Identity: type 267, "DICOM print view" as title and as the kind's name, menu 486.
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Print); }
    std::wstring GetTitle() override;
    std::wstring GetViewKindName() override;
    UINT GetContextCommand() override { return kContextMenu; }
    const NotificationMap& GetNotificationMap() const override;

    // The display setters: each runs the image view's operation (window/level without scope)
    // and then tells the composer (notification 30).
    void SetZoom(double zoom) override;
    void SetInvert(bool invert, bool toScope) override;
    void ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool scoped, bool absolute) override;
    void SetPan(double x, double y) override;
    void SetZoomAndPan(double zoom, double x, double y) override;
    // The same without scope and without telling the composer, which sets them itself.
    void SetInvertQuiet(bool invert);
    void ApplyWindowLevelPresetQuiet(const WindowLevelPreset& preset);
    void SetZoomAndPanQuiet(double x, double y, double zoom);

    // The tools that make no sense on film do nothing: measurements, point selection, the
    // magnifier's browsing, the analysis regions (codes 2, 20 to 22, 24 to 26, 80, 81, 114 to
    // 117); other presses are the image view's.
    void DispatchButtonAction(UINT message, UINT flags, POINT point) override;
    void DispatchMouseMove(UINT message, POINT point) override;
    void UpdateCursor(bool force) override;
    // A film has no true size: the true-size factors are never offered.
    [[nodiscard]] bool GetZoomFactors(double& x, double& y) override;
    [[nodiscard]] bool GetZoomFactors(zolib::Point2* spacing, zolib::Point2* displayPixelSize, zolib::Point2* aspect,
                                      zolib::Point2* trueSize) override;

    // The ruler, cut lines, graphic annotations, measurements and corner texts, in that order;
    // then their print settings.
    void CreateDrawers() override;
    // The corner texts in the print font, white on a black shadow, shown by the kind's texts
    // switch; the rulers white by the rulers switch; the measurements by theirs.
    void ApplyDrawerSettings();
    void RefreshDrawerSettings() override { ApplyDrawerSettings(); }
    // The texts' font: an Arial of a fortieth of the cell's smaller side, normal weight.
    void GetPrintTextFont(LOGFONTW& font);

    // Switching between a mammography series and any other makes the drawers again.
    void ShowObjectWithSettings(const ImagePosition& position, std::int32_t frameIndex,
                                const ImageData::ViewSettings* settings, bool keepCine) override;
    // The shown image's series has the modality "MG"; false without an image.
    bool IsMammography();

    // The bitmap, the shutters and overlays of a ready picture, the curves when shown and the
    // drawers; E_FAIL without an image. The colour flag follows the print frame's first.
    HRESULT DrawContent(CDC* dc, int drawState) override;
    // The fixed background when set; else, over a post-zoom window/level stage, the colour of
    // the lowest value (white inverted, black not); else the bitmap view's.
    COLORREF GetBackgroundColor() override;
    // On a grey film the overlays print as their colour, else their grey made neutral, else
    // white; on a colour film their grey, else their colour, else the setting.
    COLORREF GetOverlayColor(const odm::OverlayTileContainer* container) override;

    // The printer's renderings: the frame the dialog chose computed for a 12-bit film (whose
    // pixels the dialog reads from the graph) with the overlays drawn onto `dc`, or the whole
    // cell drawn onto `dc`. E_FAIL without an image.
    HRESULT RenderForPrint12(CDC* dc);
    HRESULT RenderForPrint(CDC* dc);

    void SetColorPrint(bool on) { m_colorPrint = on; }
    bool GetColorPrint() const { return m_colorPrint; }
    void SetBackgroundColorValue(COLORREF colour) { m_backgroundColor = colour; }
    COLORREF GetBackgroundColorValue() const { return m_backgroundColor; }

protected:
    // ---
    void OnSize(UINT type, int cx, int cy);
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    bool IsPrintCell(bool& colourPrint) override;
    // Notification 30 with the cell as its first value.
    void NotifyDisplayChanged();
    // The overlays and drawers both printer renderings draw over the bitmap: the corner texts
    // only while the kind's texts switch is on.
    void DrawPrintOverlays(CDC* dc, const ImagePtr& image);
    // The shutters, state and image overlays and the curves (while shown) of the cell's paint and
    // of its printer renderings.
    void DrawFilmOverlays(CDC* dc, const ImagePtr& image);

    // The film is printed in colour (print mode 2).
    bool m_colorPrint = false;
    COLORREF m_backgroundColor = kNoBackgroundColor;
};

// Makes a print cell as a child window of the pane (control id 99), deleted with its window;
// null when it cannot be made.
[[nodiscard]] CBaseView* CreatePrintViewInPane(CMultipleViewPane* pane);
