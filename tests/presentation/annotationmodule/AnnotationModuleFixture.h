#pragma once
// What the tests of the graphic annotation module share: presentation states of pydicom's
// MR_small made with dcmpsmk and given graphic layers and annotation items with the DCMTK API
// (each checked before use, EditedPresentationStates.h), filed in a temporary store, and the
// module read from one annotation item of such a state with known overlay colour settings.
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/CIELabToColor.h"
#include "presentation/annotations/CCompoundObject.h"
#include "presentation/annotations/CGraphicObject.h"
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"
#include "presentation/annotations/CTextObject.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/SectionLineSettings.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace annotationmoduletest {

using presentation::CCompoundObject;
using presentation::CGraphicObject;
using presentation::CPresentationStateGraphicAnnots;
using presentation::CTextObject;
using ModulePtr = utility::intrusive_ptr<CPresentationStateGraphicAnnots>;

// The overlay colour settings while a test runs: colours no layer of the fixtures has.
inline constexpr COLORREF kSettingGrey = RGB(10, 20, 30);   // "MammoOverlayColor"
inline constexpr COLORREF kSettingColour = RGB(40, 50, 60); // "OverlayColor"
inline constexpr COLORREF kRed = RGB(255, 0, 0);
// A red beyond the sRGB gamut (L* 53.24, a* 100, b* 90 as DICOM scales them): red clamped to
// 255, green and blue to 0.
inline constexpr std::array<Uint16, 3> kRedLab = {34891, 58596, 56026};
// L* 100 with neutral a* and b*, which the conversion gives as (255, 255, 254).
inline constexpr std::array<Uint16, 3> kWhiteLab = {65535, 32896, 32896};
inline const COLORREF kLabWhite = odm::CIELabToColor(kWhiteLab[0], kWhiteLab[1], kWhiteLab[2]);

class OverlayColourScope {
public:
    OverlayColourScope()
    {
        Settings::SetMammoOverlayColor(kSettingGrey);
        Settings::SetOverlayColor(kSettingColour);
    }
    ~OverlayColourScope()
    {
        Settings::SetMammoOverlayColor(Settings::GetDefaultMammoOverlayColor());
        Settings::SetOverlayColor(Settings::GetDefaultOverlayColor());
    }
    OverlayColourScope(const OverlayColourScope&) = delete;
    OverlayColourScope& operator=(const OverlayColourScope&) = delete;
};

// ------------------------------------------------------------------ building the items

inline bool PutFloats(DcmItem& item, const DcmTagKey& tag, const std::vector<Float32>& values)
{
    return item.putAndInsertFloat32Array(tag, values.data(), values.size()).good();
}

inline bool PutLab(DcmItem& item, const DcmTagKey& tag, const std::array<Uint16, 3>& lab)
{
    return item.putAndInsertUint16Array(tag, lab.data(), lab.size()).good();
}

// One item of the Graphic Layer Sequence.
struct LayerSpec {
    std::string name;
    std::string order = "1";
    std::optional<Uint16> grey;
    std::optional<std::array<Uint16, 3>> lab;
    std::string description;
};

inline bool AddLayer(DcmDataset& data, const LayerSpec& spec)
{
    DcmItem* layer = editedstates::AppendItem(data, DCM_GraphicLayerSequence);
    if (layer == nullptr || layer->putAndInsertString(DCM_GraphicLayer, spec.name.c_str()).bad() ||
        layer->putAndInsertString(DCM_GraphicLayerOrder, spec.order.c_str()).bad())
        return false;
    if (spec.grey && layer->putAndInsertUint16(DCM_GraphicLayerRecommendedDisplayGrayscaleValue, *spec.grey).bad())
        return false;
    if (spec.lab && !PutLab(*layer, DCM_GraphicLayerRecommendedDisplayCIELabValue, *spec.lab))
        return false;
    return spec.description.empty() ||
           layer->putAndInsertString(DCM_GraphicLayerDescription, spec.description.c_str()).good();
}

// A new item of the Graphic Annotation Sequence in `layer`, for every image of the state.
inline DcmItem* AddAnnotation(DcmDataset& data, const std::string& layer)
{
    DcmItem* annotation = editedstates::AppendItem(data, DCM_GraphicAnnotationSequence);
    if (annotation == nullptr || annotation->putAndInsertString(DCM_GraphicLayer, layer.c_str()).bad())
        return nullptr;
    return annotation;
}

// A graphic object of PIXEL units; `filled` empty leaves Graphic Filled out.
struct GraphicSpec {
    std::string type = "POLYLINE";
    std::vector<Float32> data;
    std::optional<Uint16> count; // the number of points; by default the data's pairs
    std::string filled;
    std::string units = "PIXEL";
};

inline DcmItem* AddGraphic(DcmItem& annotation, const GraphicSpec& spec)
{
    DcmItem* graphic = editedstates::AppendItem(annotation, DCM_GraphicObjectSequence);
    const auto count = spec.count.value_or(static_cast<Uint16>(spec.data.size() / 2));
    if (graphic == nullptr || graphic->putAndInsertString(DCM_GraphicAnnotationUnits, spec.units.c_str()).bad() ||
        graphic->putAndInsertUint16(DCM_GraphicDimensions, 2).bad() ||
        graphic->putAndInsertUint16(DCM_NumberOfGraphicPoints, count).bad() ||
        !PutFloats(*graphic, DCM_GraphicData, spec.data) ||
        graphic->putAndInsertString(DCM_GraphicType, spec.type.c_str()).bad())
        return nullptr;
    if (!spec.filled.empty() && graphic->putAndInsertString(DCM_GraphicFilled, spec.filled.c_str()).bad())
        return nullptr;
    return graphic;
}

// A line style item with every value a line style item must give.
struct LineStyleSpec {
    std::array<Uint16, 3> on = kWhiteLab;
    std::optional<std::array<Uint16, 3>> off;
    Float32 onOpacity = 1;
    std::optional<Float32> offOpacity;
    Float32 thickness = 1;
    std::string dashing = "SOLID";
    std::optional<Uint32> pattern;
    std::string shadow = "OFF";
    Float32 shadowX = 0;
    Float32 shadowY = 0;
    std::array<Uint16, 3> shadowColour = kWhiteLab;
    Float32 shadowOpacity = 0;
};

inline bool PutLineStyle(DcmItem& style, const LineStyleSpec& spec)
{
    return PutLab(style, DCM_PatternOnColorCIELabValue, spec.on) &&
           (!spec.off || PutLab(style, DCM_PatternOffColorCIELabValue, *spec.off)) &&
           PutFloats(style, DCM_PatternOnOpacity, {spec.onOpacity}) &&
           (!spec.offOpacity || PutFloats(style, DCM_PatternOffOpacity, {*spec.offOpacity})) &&
           PutFloats(style, DCM_LineThickness, {spec.thickness}) &&
           style.putAndInsertString(DCM_LineDashingStyle, spec.dashing.c_str()).good() &&
           (!spec.pattern || style.putAndInsertUint32(DCM_LinePattern, *spec.pattern).good()) &&
           style.putAndInsertString(DCM_ShadowStyle, spec.shadow.c_str()).good() &&
           PutFloats(style, DCM_ShadowOffsetX, {spec.shadowX}) && PutFloats(style, DCM_ShadowOffsetY, {spec.shadowY}) &&
           PutLab(style, DCM_ShadowColorCIELabValue, spec.shadowColour) &&
           PutFloats(style, DCM_ShadowOpacity, {spec.shadowOpacity});
}

// A fill style item with every value a fill style item must give.
inline bool PutFillStyle(DcmItem& style, const std::array<Uint16, 3>& on, Float32 onOpacity, Float32 offOpacity)
{
    return PutLab(style, DCM_PatternOnColorCIELabValue, on) && PutFloats(style, DCM_PatternOnOpacity, {onOpacity}) &&
           PutFloats(style, DCM_PatternOffOpacity, {offOpacity});
}

// A compound graphic of PIXEL units from (4, 4) to (40, 4).
inline DcmItem* AddCompound(DcmItem& annotation, Uint32 id, const std::string& type)
{
    DcmItem* compound = editedstates::AppendItem(annotation, DCM_CompoundGraphicSequence);
    if (compound == nullptr || compound->putAndInsertUint32(DCM_CompoundGraphicInstanceID, id).bad() ||
        compound->putAndInsertString(DCM_CompoundGraphicUnits, "PIXEL").bad() ||
        compound->putAndInsertUint16(DCM_GraphicDimensions, 2).bad() ||
        compound->putAndInsertUint16(DCM_NumberOfGraphicPoints, 2).bad() ||
        !PutFloats(*compound, DCM_GraphicData, {4, 4, 40, 4}) ||
        compound->putAndInsertString(DCM_CompoundGraphicType, type.c_str()).bad())
        return nullptr;
    return compound;
}

// A text object with an anchor only (PIXEL units, shown).
inline DcmItem* AddAnchoredText(DcmItem& annotation, const std::string& text, const std::vector<Float32>& anchor)
{
    DcmItem* item = editedstates::AppendItem(annotation, DCM_TextObjectSequence);
    if (item == nullptr || item->putAndInsertString(DCM_UnformattedTextValue, text.c_str()).bad() ||
        item->putAndInsertString(DCM_AnchorPointAnnotationUnits, "PIXEL").bad() ||
        !PutFloats(*item, DCM_AnchorPoint, anchor) || item->putAndInsertString(DCM_AnchorPointVisibility, "Y").bad())
        return nullptr;
    return item;
}

// A text object in a bounding box of PIXEL units with the given justification.
inline DcmItem* AddBoxedText(DcmItem& annotation, const std::string& text, const std::string& justification)
{
    DcmItem* item = editedstates::AppendItem(annotation, DCM_TextObjectSequence);
    if (item == nullptr || item->putAndInsertString(DCM_UnformattedTextValue, text.c_str()).bad() ||
        item->putAndInsertString(DCM_BoundingBoxAnnotationUnits, "PIXEL").bad() ||
        !PutFloats(*item, DCM_BoundingBoxTopLeftHandCorner, {2, 3}) ||
        !PutFloats(*item, DCM_BoundingBoxBottomRightHandCorner, {40, 12}) ||
        item->putAndInsertString(DCM_BoundingBoxTextHorizontalJustification, justification.c_str()).bad())
        return nullptr;
    return item;
}

// ------------------------------------------------------------------ the states

// The states of the tests, each made and checked once per process on first use.
class AnnotationStates {
public:
    struct Recipe {
        editedstates::Edit edit;
        editedstates::Expected expected;
    };

    static AnnotationStates& Get()
    {
        static AnnotationStates states;
        return states;
    }

    // Registers the recipe of `name` (the first registration counts).
    void Define(const std::string& name, Recipe recipe) { m_recipes.emplace(name, std::move(recipe)); }

    const editedstates::EditedState& Of(const std::string& name)
    {
        if (const auto made = m_made.find(name); made != m_made.end())
            return made->second;
        const auto recipe = m_recipes.find(name);
        if (recipe == m_recipes.end()) {
            static const editedstates::EditedState unknown{{}, {}, "no recipe"};
            return unknown;
        }
        return m_made[name] = m_folder.Make(name, "MR_small.dcm", recipe->second.edit, recipe->second.expected);
    }

    const editedstates::EditedState& Original() { return m_folder.Original("MR_small.dcm"); }

private:
    AnnotationStates() : m_folder("annotationmodule") {}

    editedstates::StateFolder m_folder;
    std::map<std::string, Recipe> m_recipes;
    std::map<std::string, editedstates::EditedState> m_made;
};

// A temporary store, the overlay colours of the tests, and modules read from the states.
class AnnotationModuleScene : public ::testing::Test {
protected:
    using Recipe = AnnotationStates::Recipe;

    // MR_small's SOP Instance UID, which dcmpsmk's state references.
    static constexpr const char* kImageUid = "1.3.6.1.4.1.5962.1.1.4.1.1.20040826185059.5457";
    static constexpr const char* kSeriesUid = "1.3.6.1.4.1.5962.1.3.4.1.20040826185059.5457";

    // The module of item `index` of the state `name` (defined by `recipe` when first used); null,
    // with a failure, when the state is not sound or the store refuses it. `read` is what Read
    // answered.
    ModulePtr Module(const std::string& name, const Recipe& recipe, std::int32_t index, bool& read)
    {
        AnnotationStates::Get().Define(name, recipe);
        const editedstates::EditedState& state = AnnotationStates::Get().Of(name);
        EXPECT_EQ(state.problem, "") << name;
        if (!state.problem.empty())
            return nullptr;
        const PresentationState_C::ObjectPtr object = Stored(state.path);
        if (!object)
            return nullptr;
        ModulePtr module(new CPresentationStateGraphicAnnots(object, kImageUid, kSeriesUid,
                                                             UID_GrayscaleSoftcopyPresentationStateStorage, {}, index));
        read = module->Read();
        return module;
    }

    // The module of item 0, which must read.
    ModulePtr ReadModule(const std::string& name, const Recipe& recipe)
    {
        bool read = false;
        ModulePtr module = Module(name, recipe, 0, read);
        EXPECT_TRUE(read) << name;
        return read ? module : nullptr;
    }

    PresentationState_C::ObjectPtr Stored(const std::string& path)
    {
        if (const auto found = m_stored.find(path); found != m_stored.end())
            return found->second;
        const auto object = store.Add(path);
        EXPECT_TRUE(object) << path;
        return m_stored[path] = object ? PresentationState_C::ObjectPtr(object.get()) : nullptr;
    }

    template <class Object>
    static std::vector<Object*> ObjectsOf(const CPresentationStateGraphicAnnots& module)
    {
        std::vector<Object*> found;
        for (const auto& object : module.GetObjects())
            if (auto* typed = dynamic_cast<Object*>(object.get()))
                found.push_back(typed);
        return found;
    }

    OverlayColourScope colours;
    qvtest::TemporaryStore store;

private:
    std::map<std::string, PresentationState_C::ObjectPtr> m_stored;
};

}
