#pragma once
// A real print cell on the headless screen beside the export views' scene, with the corner texts
// shown from the built-in templates, and copies of pydicom's CT_small edited at test time and
// loaded from the local store, for the tests of what print cells paint over their image.
#include "settings/DynamicTexts.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/exportview/ExportViewScene.h"
#include "views/image/DPView.h"

#include <string>
#include <utility>
#include <vector>

namespace drawertest {

class PrintCellTextsScene : public exportviewtest::ExportViewScene {
protected:
    using ImagePtr = imageviewtest::ImagePtr;

    PrintCellTextsScene()
    {
        // The picture tests' scene hides the texts; these tests show them.
        Settings::SetTextsVisibile(true, nullptr, Settings::TouchMode::OwnKeys);
        Settings::RestoreDefaultDynamicTexts(L"");
    }

    // The image in a screen view of a small pane of its own beside the cell, painted; null when
    // none is made.
    CImageView* ShowOnScreen(const ImagePtr& image)
    {
        CMultipleViewPane* small = host.MakePane(520, 0, 260, 260);
        auto* made = small != nullptr ? dynamic_cast<CImageView*>(CreateImageViewInPane(small, nullptr)) : nullptr;
        if (made == nullptr)
            return nullptr;
        made->MoveWindow(0, 0, 256, 256, FALSE);
        made->ShowWindow(SW_SHOW);
        made->ShowObject(At(image), 0, false, false);
        Paint(*made);
        return made;
    }
    // A print cell over the scene's pane, kCellSize square and shown; null when none is made.
    DPView* MakeCell()
    {
        auto* made = dynamic_cast<DPView*>(CreatePrintViewInPane(pane));
        factoryView = made;
        if (made != nullptr) {
            made->MoveWindow(0, 0, kCellSize, kCellSize, FALSE);
            made->ShowWindow(SW_SHOW);
        }
        return made;
    }
    // A copy of CT_small with `insertions` (dcmodify's "(gggg,eeee)=value") and identifiers of
    // its own, stored and loaded; null when any step fails.
    ImagePtr ImportCopy(const std::vector<std::string>& insertions, const std::string& copyName)
    {
        std::vector<std::string> edits = insertions;
        for (std::string& own : OwnUidInsertions())
            edits.push_back(std::move(own));
        const std::string copy = raw.File("edited-" + copyName);
        const auto object = bridgetest::WriteEditedCopy(copy, "CT_small.dcm", edits) ? Store(copy) : nullptr;
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }
};

}
