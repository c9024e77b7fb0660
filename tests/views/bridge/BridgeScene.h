#pragma once
// The scene of the bridge tests: the views' working-area services registered, a frame as the
// test thread's main window, a temporary store that is the application state's store for
// imports, and a pane of 512 x 512 on a host window of the headless screen, made after the
// services so that its one cell holds a view of the views' own factory.
#include "tests/CommandOutput.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/views/frames/FramePhantom.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "views/image/CImageView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "tests/MessageQueue.h"
#include "studies/ViewLoadQueue.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bridgetest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// A copy of a pydicom file written to `copy` with dcmodify's insertions ("(gggg,eeee)=value",
// each inserted or replaced) and erasures ("(gggg,eeee)"); false, with a failure, when a step
// failed.
inline bool WriteEditedCopy(const std::string& copy, const std::string& name,
                            const std::vector<std::string>& insertions, const std::vector<std::string>& erasures = {})
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
    std::filesystem::copy_file(std::string(QV_PYDICOM_TEST_FILES) + "/" + name, copy,
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << copy;
    if (error)
        return false;
    if (insertions.empty() && erasures.empty())
        return true;
    std::string command = "dcmodify -nb";
    for (const std::string& insertion : insertions)
        command += " -i '" + insertion + "'";
    for (const std::string& erasure : erasures)
        command += " -e '" + erasure + "'";
    const std::string output = qvtest::CommandOutput(command + " '" + copy + "' 2>&1 && echo ok");
    EXPECT_NE(output.find("ok"), std::string::npos) << output;
    return output.find("ok") != std::string::npos;
}

class BridgeScene : public importtest::ImportFixture {
protected:
    static constexpr int kCellSize = 512;

    BridgeScene()
    {
        frame = std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        workspacetest::UseViewAnswers(services);
    }
    ~BridgeScene() override
    {
        // The host's windows go first (the panes' views with them), then the services.
        host.reset();
        workspacetest::UseViewAnswers(nullptr);
        m_threadFrame.reset();
    }

    // A pane of one cell on the host; null when its window cannot be made.
    [[nodiscard]] CMultipleViewPane* MakePane() { return host->MakePane(0, 0, kCellSize, kCellSize); }

    // The image view the pane's cell holds; null when it holds none.
    CImageView* ImageViewOfCell(CMultipleViewPane& pane, std::int32_t cell)
    {
        ISegmentView* side = pane.GetView(cell);
        CBaseView* view = side != nullptr ? services->AsBaseView(*side) : nullptr;
        return dynamic_cast<CImageView*>(view);
    }

    // The image shown in a new pane's image view at `left` on the host, its pixels loaded; null
    // when a step failed.
    CImageView* Show(const ImagePtr& image, int left = 0)
    {
        CMultipleViewPane* pane = host->MakePane(left, 0, kCellSize, kCellSize);
        if (pane == nullptr)
            return nullptr;
        auto* side = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        if (side == nullptr)
            return nullptr;
        side->ShowObjectAtFrame(image, 0, false, false);
        CImageView* view = ImageViewOfCell(*pane, 0);
        if (view == nullptr || view->GetCurrentImage() != image || view->GetGraph(true) == nullptr)
            return nullptr;
        // The view lends its pixels once its image has loaded.
        const bool loaded = qvtest::PumpUntil([view] {
            return view->GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
        });
        return loaded ? view : nullptr;
    }

    // One pydicom file imported into the open studies; its image, or null.
    ImagePtr ImportFile(const std::string& name) { return ImportPath(std::string(QV_PYDICOM_TEST_FILES) + "/" + name); }

    // The DICOM file at `path` imported into the open studies; its image, or null.
    ImagePtr ImportPath(const std::string& path)
    {
        const auto object = Store(path);
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = LoadStudy(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }

    // A copy of a pydicom file with dcmodify's insertions ("(gggg,eeee)=value", each inserted or
    // replaced) and erasures ("(gggg,eeee)"), imported into the open studies; its image, or null.
    // Each copy is a file of its own; copies that are to be told apart need UIDs of their own
    // among the insertions.
    ImagePtr ImportEditedCopy(const std::string& name, const std::vector<std::string>& insertions,
                              const std::vector<std::string>& erasures = {})
    {
        const std::string copy = raw.File("edited-" + std::to_string(++m_editedCopies) + "-" + name);
        if (!WriteEditedCopy(copy, name, insertions, erasures))
            return nullptr;
        return ImportPath(copy);
    }

    // A series of single-frame phantoms of one study written, filed and loaded, image k (from
    // `sliceSpec(k)`) at slice position k with instance number k + 1; its images in order, or
    // empty when a step failed.
    std::vector<ImagePtr> ImportStack(int count, const std::function<framestest::PhantomSpec(int)>& sliceSpec)
    {
        char uid[100];
        const std::string study = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
        const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        std::vector<std::string> sops;
        for (int k = 0; k < count; ++k) {
            const std::string path =
                framestest::WritePhantom(raw, "stack-" + std::to_string(k) + ".dcm", sliceSpec(k));
            if (path.empty())
                return {};
            // Saved over the file it was read from, so nothing may stay to be read from it later:
            // DCMTK leaves long values (the pixels of a large slice) in the file until used.
            DcmFileFormat file;
            if (file.loadFile(path.c_str()).bad() || file.loadAllDataIntoMemory().bad())
                return {};
            DcmDataset& data = *file.getDataset();
            const std::string position = "0\\0\\" + std::to_string(k);
            data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
            if (!SaveAndFile(file, path, sops))
                return {};
        }
        return LoadStudy(study, sops);
    }

    // The object saved at the path and filed in the store, its instance UID added to `sops`;
    // whether every part went well.
    [[nodiscard]] bool SaveAndFile(DcmFileFormat& file, const std::string& path, std::vector<std::string>& sops)
    {
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return false;
        const auto object = Store(path);
        if (!object)
            return false;
        sops.push_back(object->GetSOPInstanceUID());
        return true;
    }

    // The filed objects of the study loaded; the study's images.
    std::vector<ImagePtr> LoadStudy(const std::string& study, const std::vector<std::string>& sops)
    {
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(study, sops, nullptr);
        return ImagesOf(study);
    }

    std::shared_ptr<views::ViewWorkspaceServices> services = std::make_shared<views::ViewWorkspaceServices>();
    std::unique_ptr<workspacetest::KindFrame> frame;
    std::unique_ptr<workspacetest::PaneHost> host = std::make_unique<workspacetest::PaneHost>();

private:
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    int m_editedCopies = 0;
};

}
