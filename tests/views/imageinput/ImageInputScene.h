#pragma once
// The scene of the image view's mouse-interaction tests: the image-view scene with a frame that
// keeps the current mode and records the image steps it is asked for, an image view on it in a
// pane of the chosen kind that has the view selected, and the later folders' services as a
// stand-in that records what the view asks of them.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "tests/views/create/PaneViews.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "views/image/CImageView.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/drawers/CDrawer.h"

#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace imageinputtest {

using imageviewtest::ImagePtr;

// A frame without a window that keeps the mode and records the steps of the active segment.
class StepFrame final : public CGenericFrameWnd {
public:
    StepFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void ScrollImages(int delta, int kind, int third) override { steps.push_back({delta, kind, third}); }

    struct Step {
        int delta;
        int kind;
        int third;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
};

// A pane of a chosen kind whose selected view is the one it is given.
class SelectingPane final : public CMultipleViewPane {
public:
    explicit SelectingPane(std::int32_t kind) : CMultipleViewPane(0, kind) {}
    ISegmentView* GetSelectedView() const override { return selected; }
    ISegmentView* selected = nullptr;
};

// What the image view asks of the later folders.
class RecordingServices final : public viewstest::ViewNeighbours {
public:
    void PlayVideoExternally(CBaseView& view) override { played.push_back(&view); }
    bool IsContourAddModeOn() override { return addMode; }
    bool IsPointOnAnnotation(CBaseView&, POINT) override { return onAnnotation; }
    bool BeginSectionLineDrag(CBaseView&, POINT) override { return sectionLineHit; }
    int GetProbeSize(CBaseView&) override { return probeSize; }
    void TrackProbeTool(CBaseView&, POINT point) override { probeTracks.push_back(point); }
    int AnnotationEditorMouseMove(CBaseView&, UINT, POINT) override
    {
        ++annotationMoves;
        return annotationAnswer;
    }

    std::vector<CBaseView*> played;
    bool addMode = false;
    bool onAnnotation = false;
    bool sectionLineHit = false;
    int annotationAnswer = 0;
    int annotationMoves = 0;
    int probeSize = 0;
    std::vector<POINT> probeTracks;
};

// Installs the recording services while it lives.
class ServicesScope {
public:
    ServicesScope()
    {
        auto made = std::make_unique<RecordingServices>();
        services = made.get();
        m_viewNeighbours.emplace(std::move(made));
    }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

    RecordingServices* services = nullptr;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

// A drawer that only stands for the view's cropping-cube drawer, recording the faces it is told
// to highlight.
class PlainDrawer final : public views::CDrawer {
public:
    void Draw(CDC*) override {}
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    void SetSelectedCropFace(int face) override { highlights.push_back(face); }

    std::vector<int> highlights;
};

// The image view on the scene's frame, with what the tests set and read, and the press handlers
// and window/level application counted.
class InputView : public imageviewtest::ImageViewUnderTest {
public:
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    void SetWaitingForData(bool on) { m_waitingForData.store(on); }
    void SetCroppingCubeDrawer(views::CDrawer* drawer) { m_croppingCubeDrawer = drawer; }
    void SetLastMousePoint(POINT point) { m_lastMousePoint = point; }
    POINT LastMousePoint() const { return m_lastMousePoint; }
    int WheelRemainder() const { return m_wheelRemainder; }
    const std::string& ValueMode() const { return m_valueMode; }
    bool IsActionInProgressForTest() const { return m_actionInProgress; }
    void ClearActionInProgressForTest() { m_actionInProgress = false; }

    void OnPanButtonDown(UINT flags, POINT point) override
    {
        ++panPresses;
        CImageView::OnPanButtonDown(flags, point);
    }
    void OnMeasurementButtonDown(UINT flags, POINT point) override
    {
        ++measurementPresses;
        CImageView::OnMeasurementButtonDown(flags, point);
    }
    void ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool scoped, bool absolute) override
    {
        applied.push_back(preset);
        CImageView::ApplyWindowLevelPreset(preset, scoped, absolute);
    }
    void SetPan(double x, double y) override
    {
        ++geometryChanges;
        CImageView::SetPan(x, y);
    }
    void SetZoom(double zoom) override
    {
        ++geometryChanges;
        CImageView::SetZoom(zoom);
    }
    void SetZoomAndPan(double zoom, double x, double y) override
    {
        ++geometryChanges;
        CImageView::SetZoomAndPan(zoom, x, y);
    }

    int panPresses = 0;
    int measurementPresses = 0;
    int geometryChanges = 0;
    std::vector<WindowLevelPreset> applied;
};

// A single-item MPEG-2 program stream as a multi-frame video object.
inline bool WriteVideoObject(const std::string& path)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    char uid[100];
    bool ok =
        data.putAndInsertString(DCM_SOPClassUID, UID_VideoEndoscopicImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_PatientID, "VIDEO").good() && data.putAndInsertString(DCM_Modality, "ES").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 3).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "YBR_PARTIAL_420").good() &&
        data.putAndInsertUint16(DCM_PlanarConfiguration, 0).good() &&
        data.putAndInsertString(DCM_NumberOfFrames, "25").good() && data.putAndInsertUint16(DCM_Rows, 48).good() &&
        data.putAndInsertUint16(DCM_Columns, 64).good() && data.putAndInsertUint16(DCM_BitsAllocated, 8).good() &&
        data.putAndInsertUint16(DCM_BitsStored, 8).good() && data.putAndInsertUint16(DCM_HighBit, 7).good() &&
        data.putAndInsertUint16(DCM_PixelRepresentation, 0).good();
    if (!ok)
        return false;
    std::vector<Uint8> stream(4096, 0x5A);
    const Uint8 packStart[] = {0x00, 0x00, 0x01, 0xBA};
    std::copy(std::begin(packStart), std::end(packStart), stream.begin());
    auto* pixelData = new DcmPixelData(DCM_PixelData);
    auto* sequence = new DcmPixelSequence(DCM_PixelSequenceTag);
    sequence->insert(new DcmPixelItem(DcmTag(DCM_Item, EVR_OB)));
    auto* item = new DcmPixelItem(DcmTag(DCM_Item, EVR_OB));
    if (item->putUint8Array(stream.data(), static_cast<Uint32>(stream.size())).bad()) {
        delete item;
        delete sequence;
        delete pixelData;
        return false;
    }
    sequence->insert(item);
    pixelData->putOriginalRepresentation(EXS_MPEG2MainProfileAtMainLevel, nullptr, sequence);
    if (data.insert(pixelData).bad()) {
        delete pixelData;
        return false;
    }
    return file.saveFile(path.c_str(), EXS_MPEG2MainProfileAtMainLevel).good();
}

class ImageInputScene : public imageviewtest::ImageViewScene {
protected:
    ~ImageInputScene() override
    {
        if (input != nullptr && ::IsWindow(input->GetSafeHwnd()) != FALSE)
            input->DestroyWindow();
        input.reset();
    }

    // The view in a selecting pane of `paneKind`, on the step frame, selected in its pane.
    [[nodiscard]] bool MakeInputView(std::int32_t paneKind = 0)
    {
        inputPane = std::make_unique<SelectingPane>(paneKind);
        if (!inputPane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, &host.window, 2))
            return false;
        input = std::make_unique<InputView>();
        if (!input->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, inputPane.get(),
                           CImageView::kImageViewControlId))
            return false;
        input->SetPane(inputPane.get());
        input->UseFrame(&stepFrame);
        side = std::make_unique<createtest::ViewSide>(*input);
        inputPane->selected = side.get();
        return true;
    }

    void SetMode(int code) { stepFrame.SetFrameViewMode(code); }
    int Mode() { return stepFrame.GetViewMode(); }

    // A video object written, stored and loaded; its image, or null.
    ImagePtr ImportVideo()
    {
        const std::string path = raw.File("video.dcm");
        if (!WriteVideoObject(path))
            return nullptr;
        const auto object = Store(path);
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }

    // The store reports the image's study with restricted data access from now on.
    bool RestrictStudyOf(const ImagePtr& image)
    {
        const auto object = image ? image->GetDicomObject() : nullptr;
        return object && store.GetStore()->SetStudyAccessState(object->GetStudyInstanceUID(), 3);
    }

    ServicesScope scope;
    StepFrame stepFrame;
    std::unique_ptr<SelectingPane> inputPane;
    std::unique_ptr<createtest::ViewSide> side;
    std::unique_ptr<InputView> input;
};

}
