#pragma once
// The window/level page's scene on a headless screen: a main frame whose active view the test
// chooses, real image views in panes with segments showing images entered from files made with
// the DCMTK API at test time (copies of pydicom's CT_small with two presets, with a VOI LUT, as a
// PET image with the values that make SUV available, and MR_small), and the window/level page
// made from its template in the English pack, shown in a popup that stands for its page.
//
// CT_small holds stored values 128 to 2191 under rescale intercept -1024; MR_small 127 to 2145
// without rescale, its data set naming 0 and 4000 as its smallest and largest values.
#include "app/core/LanguagePacks.h"
#include "frames/neighbours/ThreeDViews.h"
#include "imagedata/SectionViewDataProvider.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ModalitySettings.h"
#include "tests/browser/OpenStudiesOfTest.h"
#include "tests/objectmodel/BodyWeightPetTags.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "tests/toolspanel/pages/CtSmallCopy.h"
#include "toolspanel/pages/CToolsWLTab.h"
#include "views/image/CImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wltest {

using ImageData::WindowLevelPreset;
using P = CToolsWLTab;

// An image view that can stand for a 3D view (its frames' answer names it one) or for a
// reprojection view (its type and its section data provider say so).
class WindowLevelView : public CImageView, public ImageData::SectionViewDataProvider {
public:
    // One window/level asked of the view: its window and whether to the view's scope.
    struct Asked {
        double width;
        bool toScope;
        bool operator==(const Asked&) const = default;
    };
    void SetWindowLevel(const WindowLevelPreset& preset, bool toScope) override
    {
        asked.push_back({preset.width, toScope});
        CImageView::SetWindowLevel(preset, toScope);
    }
    void SetWindowLevelValues(const WindowLevelPreset& preset, bool relative, bool toScope) override
    {
        asked.push_back({preset.width, toScope});
        CImageView::SetWindowLevelValues(preset, relative, toScope);
    }
    std::vector<Asked> asked;

    C3DView* As3DView() override { return threeD ? reinterpret_cast<C3DView*>(this) : nullptr; }
    std::uint32_t GetViewType() override { return reprojection ? 0x203u : CImageView::GetViewType(); }
    void GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing) override
    {
        rowSpacing = 1;
        columnSpacing = 1;
    }
    bool IsReprojection() override { return reprojection; }
    double GetReprojectionMaximum() override { return reprojectionMaximum; }

    // The view as the selected view of its pane, without a pane laid out in cells.
    bool IsSelectedInPane() const override { return selectedInPane || CImageView::IsSelectedInPane(); }
    bool selectedInPane = false;

    // The frame whose scope manager the view asks, as a view of the frame's working area does.
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }

    bool threeD = false;
    bool reprojection = false;
    double reprojectionMaximum = 0;
};

// An image segment whose grid the test lays out: the views it holds and where.
class GridSegment : public CSegment_Image {
public:
    void Place(ISegmentView& view, PackedPosition position) { m_viewGrid[&view] = position; }
    void SetGrid(PackedPosition size) { m_gridSize = size; }
};

using WindowLevelShown = cinetest::ShownViewOf<GridSegment, WindowLevelView>;

// The 3D views' answers: whether volume 0 has data.
class VolumeDataViews final : public ThreeDViewStandIn {
public:
    bool HasVolumeData(C3DView&, int volume) override { return volume == 0 && hasData; }
    bool hasData = true;
};

// A user's preset of window and level (preset units) with a function type.
inline WindowLevelPreset UserPreset(double width, double centre,
                                    std::uint32_t shape = WindowLevelPreset::kShapeLinear, int shapeValue = 0)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.shape = shape;
    preset.shapeValue = shapeValue;
    preset.kind = WindowLevelPreset::kKindUser;
    return preset;
}

class WindowLevelTabScene : public cinetest::PageScene<CToolsWLTab, WindowLevelShown> {
protected:
    // The main frame offers the view commands only while a study is open.
    void SetUp() override
    {
        cinetest::PageScene<CToolsWLTab, WindowLevelShown>::SetUp();
        ASSERT_TRUE(m_open.OpenOne("1.2.826.0.1.3680043.10.543.58"));
    }

    // A copy of CT_small with the data set's changes made by `change`, under a new instance.
    std::string CtCopy(const std::string& name, const std::function<void(DcmDataset&)>& change,
                       const char* modality = "CT")
    {
        return toolstest::WriteCtSmallCopy(m_store, name + std::to_string(++m_copies) + ".dcm", change, modality);
    }

    // The CT copy with the presets 40\400 (window 400\2000), named SOFT and BONE.
    std::string CtWithPresets()
    {
        return CtCopy("presets", [](DcmDataset& data) {
            data.putAndInsertString(DCM_WindowCenter, "40\\400");
            data.putAndInsertString(DCM_WindowWidth, "400\\2000");
            data.putAndInsertString(DCM_WindowCenterWidthExplanation, "SOFT\\BONE");
        });
    }

    // The CT copy with one preset without a name (40, 400).
    std::string CtWithUnnamedPreset()
    {
        return CtCopy("unnamed", [](DcmDataset& data) {
            data.putAndInsertString(DCM_WindowCenter, "40");
            data.putAndInsertString(DCM_WindowWidth, "400");
        });
    }

    // The image's own VOI LUT, as the import reads one from the data set: 4096 entries from
    // stored value 0 that rise by one a step, taken as the image's next preset, which it returns.
    static WindowLevelPreset AddVoiLut(odm::Image& image)
    {
        ImageDataLut::VoiLutImage format;
        format.isSigned = true;
        format.rescaleIntercept = -1024;
        std::vector<std::uint16_t> table(4096);
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = static_cast<std::uint16_t>(i);
        WindowLevelPreset preset;
        preset.shape = WindowLevelPreset::kShapeData;
        preset.kind = WindowLevelPreset::kKindImage;
        preset.name = "RISE";
        preset.voiLutData = ImageDataLut::VoiLutData::CreateFromDescriptor(
            nullptr, nullptr, format, "RISE", 4096, 0, 12, table.data(), table.size() * sizeof(std::uint16_t));
        image.AddWindowLevelPreset(preset);
        return preset;
    }

    // A view of the CT copy with an unnamed preset and the image's VOI LUT.
    WindowLevelShown* ShowCtWithVoiLut()
    {
        WindowLevelShown* shown = Show(CtWithUnnamedPreset(), "CT");
        if (shown != nullptr && shown->shown.image)
            AddVoiLut(*shown->shown.image);
        return shown;
    }

    // A PET copy of CT_small whose real values are its stored ones in Bq/ml, decay-corrected to
    // the injection time, for a patient of 50 kg given 1 MBq: SUV = 0.05 x value.
    std::string PetCopy()
    {
        return CtCopy(
            "pet",
            [](DcmDataset& data) {
                data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.128");
                objectmodeltest::PutBodyWeightPetTags(data);
            },
            "PT");
    }

    // A uniform CT copy: every stored value 1000.
    std::string UniformCt()
    {
        return CtCopy("uniform", [](DcmDataset& data) {
            std::vector<Uint16> pixels(128 * 128, 1000);
            data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            data.putAndInsertString(DCM_WindowCenter, "0");
            data.putAndInsertString(DCM_WindowWidth, "100");
        });
    }

    // A view of the file's image. Shown, the view leaves its segment: a window/level asked of it
    // to its scope, which the scope manager does not cover (the series has no study), is then the
    // view's own.
    WindowLevelShown* Show(const std::string& path, const std::string& modality)
    {
        WindowLevelShown* shown =
            cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(m_views.size()), L"WL view", path, modality);
        if (shown != nullptr)
            shown->pane.SetSegment(nullptr);
        return shown;
    }
    WindowLevelShown* ShowCt() { return Show(CtWithPresets(), "CT"); }
    // The PET copy shown, its values converted to SUV as the import sets up the converter for
    // the copy's Bq/ml values.
    WindowLevelShown* ShowPet()
    {
        WindowLevelShown* shown = Show(PetCopy(), "PT");
        if (shown != nullptr && shown->shown.image) {
            odm::SuvConverter& converter = shown->shown.image->GetSuvConverter();
            converter.SetUnitsUnit("BQML");
            converter.SetFactor(0.05, odm::SuvConverter::FactorCondition::AnyUnit);
        }
        return shown;
    }
    WindowLevelShown* ShowMr() { return Show(cinetest::kPydicomFiles + "MR_small.dcm", "MR"); }

    // The page made and shown in its host; false when it was not made.
    ::testing::AssertionResult MakePage()
    {
        if (m_host.GetSafeHwnd() == nullptr &&
            !m_host.CreateEx(0, AfxRegisterWndClass(0), L"window/level page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                             700, 100, 300, 260, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host";
        m_page = std::make_unique<CToolsWLTab>();
        if (m_page->Create(IDD_TOOLS_WL_TAB, &m_host) == FALSE)
            return ::testing::AssertionFailure() << "the page's window is not made from its template";
        m_page->ShowWindow(SW_SHOW);
        return ::testing::AssertionSuccess();
    }

    // The shown view made active and the page refreshed from it.
    void ActivateAndRefresh(WindowLevelShown* shown)
    {
        Activate(shown);
        m_page->UpdateFromView();
    }

    CScrollBar& Slider(int id) { return static_cast<CScrollBar&>(Control(id)); }
    int Position(int id) { return Slider(id).GetScrollPos(); }
    // The slider's own scroll message to the page. The thumb codes take their place from the
    // bar's track position, which outside a drag is the bar's position: the bar is put there
    // first, and the message's own word tells another place, which the page must not take.
    void Scroll(int id, UINT code, int position = 0)
    {
        const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
        if (thumb)
            Slider(id).SetScrollPos(position, FALSE);
        const WORD word = thumb ? static_cast<WORD>(position + 1234) : static_cast<WORD>(position);
        m_page->SendMessage(WM_HSCROLL, MAKELONG(code, word), reinterpret_cast<LPARAM>(Control(id).GetSafeHwnd()));
    }
    std::wstring TextOf(int id)
    {
        std::wstring text;
        Control(id).GetWindowText(text);
        return text;
    }
    static std::wstring Loaded(UINT id) { return LoadResourceStringPart(id, -1); }

    // The view's preset now.
    static WindowLevelPreset PresetOf(WindowLevelShown* shown) { return shown->view.GetWindowLevelPreset(); }
    // The view takes the preset as its own, as a user's change does.
    static void Apply(WindowLevelShown* shown, const WindowLevelPreset& preset)
    {
        shown->view.SetWindowLevel(preset, false);
    }

    browsertest::OpenStudiesOfTest m_open;
    int m_copies = 0;
};

}
