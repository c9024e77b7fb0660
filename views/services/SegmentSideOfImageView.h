#pragma once
// The segment side of an image view: besides what every view answers, what the view shows and
// its cine, forwarded to the image view's show path and frames.
#include "views/services/SegmentSideOfView.h"
#include "workspace/segments/ISegmentImageView.h"

class CImageView;

namespace views {

class SegmentSideOfImageView : public SegmentSideOfView, public ISegmentImageView {
public:
    // Made by SegmentSideOfView::Of for an image view.
    explicit SegmentSideOfImageView(CImageView& view);

    // Both sides ask for the same image: the one the view shows now.
    [[nodiscard]] utility::intrusive_ptr<odm::Image> GetCurrentImage() const override;
    [[nodiscard]] utility::intrusive_ptr<odm::Image> GetShownObject() const override;
    [[nodiscard]] PackedPosition GetShownFramePosition() const override;
    [[nodiscard]] bool IsCinePlaying() const override;
    [[nodiscard]] bool IsCineRunning() const override;
    void SuspendCine(bool updateControls) override;
    void ResumeCine() override;
    void ForgetShownObject() override;

    void ClearView(bool contextEmpty) override;
    void ShowImage(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position, std::uint32_t flags,
                   const ImageData::ViewSettings& settings, bool firstShow) override;
    void ShowObject(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position,
                    std::uint32_t flags) override;
    void ShowObjectWithSettings(const utility::intrusive_ptr<odm::Image>& image, std::int32_t frame,
                                bool keepViewSettings, bool frameFlag) override;
    [[nodiscard]] std::int32_t GetCurrentFrame() const override;
    void SelectFrame(std::int32_t frame, bool redraw, bool frameFlag) override;
    [[nodiscard]] std::int32_t GetFrameCount() const override;
    [[nodiscard]] bool IsSubtractionOn() const override;
    [[nodiscard]] double GetCineFramePeriod() const override;
    void GoToFrame(std::int32_t frame) override;
    [[nodiscard]] std::int32_t GetCineFrame() const override;
    [[nodiscard]] std::int32_t GetCineFrameCount() const override;
    // The frames of a shown image of more than one frame; false otherwise.
    [[nodiscard]] bool GetFrameScrollInfo(SCROLLINFO& frames) const override;

    [[nodiscard]] CImageView& GetImageView() const { return m_imageView; }

private:
    CImageView& m_imageView; // The same view as the base side's; it forgets its side as it goes.
};

}
