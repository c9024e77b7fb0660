#pragma once
// The scene of the corner-text tests: the bridge scene's pane with a 512 x 512 image view of the
// views' own factory, and copies of pydicom's files edited with dcmodify at test time, imported
// into the temporary store and shown in that view.
#include "tests/CommandOutput.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace drawertest {

// A copy of the pydicom file in the store's folder, a study of its own, with dcmodify's
// insertions ("(gggg,eeee)=value", each inserted or replaced); its path, or empty.
inline std::string EditedCopyOf(qvtest::TemporaryStore& raw, const std::string& name,
                                const std::vector<std::string>& insertions, const std::string& copyName = {})
{
    const std::string copy = raw.File("edited-" + (copyName.empty() ? name : copyName));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
    std::filesystem::copy_file(std::string(QV_PYDICOM_TEST_FILES) + "/" + name, copy,
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << copy;
    std::string command = "dcmodify -nb -gst -gse -gin";
    for (const std::string& insertion : insertions)
        command += " -i '" + insertion + "'";
    const std::string output = qvtest::CommandOutput(command + " '" + copy + "' 2>&1 && echo ok");
    EXPECT_NE(output.find("ok"), std::string::npos) << output;
    return error || output.find("ok") == std::string::npos ? std::string() : copy;
}

class CornerTextViewScene : public bridgetest::BridgeScene {
protected:
    static constexpr int kViewSize = 512;

    void SetUp() override
    {
        // The pane's cell keeps a frame of two pixels round its view.
        CMultipleViewPane* pane = host->MakePane(0, 0, kViewSize + 4, kViewSize + 4);
        ASSERT_NE(pane, nullptr);
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
        imageSide = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        ASSERT_NE(imageSide, nullptr);
    }

    // The copy of EditedCopyOf imported into the open studies; its image, or null.
    bridgetest::ImagePtr ImportEditedCopy(const std::string& name, const std::vector<std::string>& insertions,
                                          const std::string& copyName = {})
    {
        const std::string copy = EditedCopyOf(raw, name, insertions, copyName);
        const auto object = copy.empty() ? nullptr : Store(copy);
        if (!object)
            return nullptr;
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()}, nullptr);
        const std::vector<bridgetest::ImagePtr> images = ImagesOf(object->GetStudyInstanceUID());
        return images.empty() ? nullptr : images.front();
    }

    // The same copy shown in the view.
    bridgetest::ImagePtr ShowEditedCopy(const std::string& name, const std::vector<std::string>& insertions)
    {
        const bridgetest::ImagePtr image = ImportEditedCopy(name, insertions);
        if (image)
            imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
        return image;
    }

    CImageView* view = nullptr;
    ISegmentImageView* imageSide = nullptr;
};

}
