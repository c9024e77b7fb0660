#pragma once
// The scene of the image-view tests: a temporary local store that is the application state's
// store, pydicom's files (and copies of them written with DCMTK) imported into the study model,
// a frame as the test thread's main window, a pane of 512 x 512 on a host window of the headless
// screen, and an image view as the pane's one view.
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "views/image/CImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace imageviewtest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

inline std::string PydicomFile(const std::string& name)
{
    return std::string(QV_PYDICOM_TEST_FILES) + "/" + name;
}

// An image view that lets the tests read and set what they check.
class ImageViewUnderTest : public CImageView {
public:
    const ImagePosition& ShownPosition() const { return m_shownPosition; }
    std::int32_t FrameIndexField() const { return m_frameIndex; }
    bool HasImageSource() const { return m_imageSource != nullptr; }
    const ImageData::ImageProcessingType& Processing() const { return m_processing; }
    ImageData::DataProperties& Properties() { return m_dataProperties; }
    void SetModifiedMarks(std::uint32_t bits) { MarkModified(bits); }
    void SetInvertField(bool on) { m_invert = on; }
    void SetWindowLevelField(const ImageData::WindowLevelPreset& preset) { m_windowLevel = preset; }
    // The frame cine puts on screen; the view owns the record from now on.
    void PutOnScreenCineFrame(PreparedCineFrame* frame)
    {
        const std::lock_guard lock(m_cine.cineLock);
        delete std::exchange(m_onScreenCineFrame, frame);
    }
    PreparedCineFrame* OnScreenCineFrame() const { return m_onScreenCineFrame; }
};

class ImageViewScene : public importtest::ImportFixture {
protected:
    ImageViewScene()
    {
        frame = std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        pane = host.MakePane(0, 0, kCellSize, kCellSize);
    }
    ~ImageViewScene() override
    {
        view.reset();
        m_threadFrame.reset();
    }

    static constexpr int kCellSize = 512;

    // The view as a child of the pane, filling it; false when its window cannot be made.
    [[nodiscard]] bool MakeView()
    {
        view = std::make_unique<ImageViewUnderTest>();
        if (pane == nullptr || !view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                             pane, CImageView::kImageViewControlId))
            return false;
        view->SetPane(pane);
        return true;
    }

    // The stored objects loaded into the open studies; the images of their study in order.
    static std::vector<ImagePtr> Load(const std::string& studyUid, const std::vector<std::string>& sopUids)
    {
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, sopUids, nullptr);
        return ImagesOf(studyUid);
    }

    // One pydicom file imported; its image, or null.
    ImagePtr ImportFile(const std::string& name)
    {
        const auto object = Store(PydicomFile(name));
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }

    // Copies of one pydicom file in one series, each with its own instance UID, changed by
    // `edit` before they are stored; their images in series order (empty when a step failed).
    std::vector<ImagePtr> ImportCopies(const std::string& name, int count,
                                       const std::function<void(DcmDataset&)>& edit = nullptr)
    {
        std::vector<std::string> uids;
        std::string studyUid;
        for (int index = 0; index < count; ++index) {
            DcmFileFormat file;
            if (file.loadFile(PydicomFile(name).c_str()).bad())
                return {};
            DcmDataset& data = *file.getDataset();
            const std::string uid = "1.2.826.0.1.3680043.8.498.7." + std::to_string(++m_copies);
            data.putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(index + 1).c_str());
            if (edit)
                edit(data);
            const std::string path = raw.File("copy-" + std::to_string(m_copies) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                return {};
            const auto object = raw.Add(path);
            if (!object)
                return {};
            uids.push_back(uid);
            studyUid = object->GetStudyInstanceUID();
        }
        std::vector<ImagePtr> copies;
        for (const ImagePtr& image : Load(studyUid, uids))
            if (std::find(uids.begin(), uids.end(), image->GetDicomObject()->GetSOPInstanceUID()) != uids.end())
                copies.push_back(image);
        return copies;
    }

    static CImageView::ImagePosition At(const ImagePtr& image, std::int32_t row = -1, std::int32_t column = -1)
    {
        return CImageView::ImagePosition{image, row, column};
    }

    std::unique_ptr<workspacetest::KindFrame> frame;
    workspacetest::PaneHost host;
    CMultipleViewPane* pane = nullptr;
    std::unique_ptr<ImageViewUnderTest> view;

private:
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    int m_copies = 0;
};

}
