// Whether the options page's working copy of the modality settings still equals its snapshot:
// every member counts, exactly.
#include "options/ModalityDisplaySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Reduces a colour map to the one number it reports, so two objects built with the same number
// differ only in their address. That lets the cases below tell comparison by object from
// comparison by contents.
class FixedColorMap : public ColorMaps::IColorMap {
public:
    explicit FixedColorMap(int identifier) : m_identifier(identifier) {}
    int GetIdentifier(bool inverted) const override { return inverted ? m_identifier + 1 : m_identifier; }

private:
    int m_identifier;
};

// Fills the preset by position, so the arguments have to follow the member order of
// ModalityWLPreset. The window and level arrive as given; the 1.0 and the last 0 are the same for
// each preset made here.
ModalityWLPreset Preset(const wchar_t* name, double window, double level, std::int32_t key)
{
    return ModalityWLPreset{name, window, level, 1.0, key, 0};
}

struct Fixture {
    // Created once for each Fixture and then shared by every Ct() and Mg() it builds. Two
    // snapshots of one Fixture therefore hold the same pointer, without which even the unedited
    // case would compare unequal.
    std::shared_ptr<const ColorMaps::IColorMap> grey = std::make_shared<FixedColorMap>(0);
    // The same table contents, but another object: a map the user did not choose.
    std::shared_ptr<const ColorMaps::IColorMap> otherGrey = std::make_shared<FixedColorMap>(0);

    // Builds a new object on each call. A case that expects inequality must write something other
    // than the value set here, for example shape value 4 against 3 or interpolation mode 0 against
    // 1.
    ModalityDisplaySettings Ct() const
    {
        ModalityDisplaySettings ct;
        ct.defaultColorMap = {grey, false};
        ct.useImageFrameRate = true;
        ct.defaultFrameRate = 12.5;
        ct.grayScaleType = L"Linear";
        ct.defaultShapeValue = 3;
        ct.interpolationMode = 1;
        ct.supersampling = true;
        ct.adjustGrayScale = L"WL";
        ct.presets.emplace(L"Bone", Preset(L"Bone", 2000.0, 500.0, 2));
        ct.presets.emplace(L"Lung", Preset(L"Lung", 1500.0, -600.0, 3));
        ct.airSuppression = false;
        ct.smartInvert = true;
        return ct;
    }
    ModalityDisplaySettings Mg() const
    {
        // The frame rate stays at its default, which the signed-zero case relies on being zero.
        ModalityDisplaySettings mg;
        mg.defaultColorMap = {grey, true};
        mg.grayScaleType = L"Sigmoid";
        mg.adjustGrayScale = L"Min,Max";
        mg.presets.emplace(L"Dense", Preset(L"Dense", 800.0, 2400.0, 5));
        // Replaces the 1.0 that Preset() gives, so that the signed-zero case has a stored 0.0 to
        // set against -0.0.
        mg.presets.at(L"Dense").shape = 0.0;
        return mg;
    }
    ModalityDisplaySettingsMap Snapshot() const
    {
        ModalityDisplaySettingsMap map;
        map.emplace("CT", Ct());
        map.emplace("MG", Mg());
        return map;
    }
};

TEST(ModalityDisplaySettings, EveryMemberCountsExactly)
{
    // Several lambdas in the table capture this by reference, so it has to be declared before the
    // table and outlive the loop.
    const Fixture fixture;
    using Change = std::function<void(ModalityDisplaySettingsMap&)>;
    struct Case {
        const char* name;
        Change change;
        bool equal;
    };
    const Case cases[] = {
        {"opened but not edited", [](ModalityDisplaySettingsMap&) {}, true},
        {"filled in another order",
         [&](ModalityDisplaySettingsMap& map) {
             // Rebuilds everything in the opposite order, MG before CT and Lung before Bone.
             // Equality has to follow from keys and values, not from the order of insertion.
             map.clear();
             map.emplace("MG", fixture.Mg());
             ModalityDisplaySettings ct = fixture.Ct();
             ct.presets.clear();
             ct.presets.emplace(L"Lung", Preset(L"Lung", 1500.0, -600.0, 3));
             ct.presets.emplace(L"Bone", Preset(L"Bone", 2000.0, 500.0, 2));
             map.emplace("CT", ct);
         },
         true},
        {"the same map chosen again",
         [&](ModalityDisplaySettingsMap& map) {
             // The key exists in every snapshot, so operator[] edits the stored entry. A mistyped
             // key would insert a default record instead and make the maps unequal for the wrong
             // reason.
             map["CT"].defaultColorMap = {fixture.grey, false};
         },
         true},
        {"the inverted form of the same map",
         [](ModalityDisplaySettingsMap& map) { map["CT"].defaultColorMap.inverted = true; }, false},
        {"another map object",
         [&](ModalityDisplaySettingsMap& map) { map["CT"].defaultColorMap.map = fixture.otherGrey; }, false},
        {"no map", [](ModalityDisplaySettingsMap& map) { map["CT"].defaultColorMap = {}; }, false},
        {"0.0 against -0.0",
         [](ModalityDisplaySettingsMap& map) {
             // The two zeros compare equal as doubles but differ in their sign bit, so a
             // comparison of raw bytes would fail this case.
             map["MG"].presets[L"Dense"].shape = -0.0;
             map["MG"].defaultFrameRate = -0.0;
         },
         true},
        {"use the image's frame rate", [](ModalityDisplaySettingsMap& map) { map["CT"].useImageFrameRate = false; },
         false},
        {"frame rate one step up",
         [](ModalityDisplaySettingsMap& map) { map["CT"].defaultFrameRate = std::nextafter(12.5, 13.0); }, false},
        {"a NaN frame rate",
         [](ModalityDisplaySettingsMap& map) { map["CT"].defaultFrameRate = std::numeric_limits<double>::quiet_NaN(); },
         false},
        {"grey-scale type in another case",
         [](ModalityDisplaySettingsMap& map) { map["CT"].grayScaleType = L"linear"; }, false},
        {"shape value", [](ModalityDisplaySettingsMap& map) { map["CT"].defaultShapeValue = 4; }, false},
        {"interpolation mode", [](ModalityDisplaySettingsMap& map) { map["CT"].interpolationMode = 0; }, false},
        {"supersampling", [](ModalityDisplaySettingsMap& map) { map["CT"].supersampling = false; }, false},
        {"adjustment in another case", [](ModalityDisplaySettingsMap& map) { map["MG"].adjustGrayScale = L"Min,max"; },
         false},
        {"air suppression", [](ModalityDisplaySettingsMap& map) { map["CT"].airSuppression = true; }, false},
        {"smart invert", [](ModalityDisplaySettingsMap& map) { map["CT"].smartInvert = false; }, false},
        {"a preset window one step away",
         [](ModalityDisplaySettingsMap& map) {
             double& window = map["CT"].presets[L"Bone"].window;
             // Steps to the next double below 2000.0, about 2.3e-13 less. A comparison with any
             // tolerance wider than that would wrongly call the records equal.
             window = std::nextafter(window, 0.0);
         },
         false},
        {"a preset level", [](ModalityDisplaySettingsMap& map) { map["CT"].presets[L"Lung"].level = -601.0; }, false},
        {"a preset shape", [](ModalityDisplaySettingsMap& map) { map["CT"].presets[L"Lung"].shape = 2.0; }, false},
        {"a NaN preset shape",
         [](ModalityDisplaySettingsMap& map) {
             // NaN equals nothing, so the pair is unequal whichever operand comes first.
             map["CT"].presets[L"Lung"].shape = std::numeric_limits<double>::quiet_NaN();
         },
         false},
        {"a preset type", [](ModalityDisplaySettingsMap& map) { map["CT"].presets[L"Lung"].type = 1; }, false},
        {"a preset key", [](ModalityDisplaySettingsMap& map) { map["CT"].presets[L"Lung"].functionKey = 4; }, false},
        {"a preset's own name in another case",
         [](ModalityDisplaySettingsMap& map) { map["CT"].presets[L"Lung"].name = L"lung"; }, false},
        {"a preset renamed in another case",
         [](ModalityDisplaySettingsMap& map) {
             // Copies the preset out before erasing it, since a reference into the map would not
             // survive the erase. The map ends with two entries again, so the difference lies in
             // the key and the name and not in the size.
             auto& presets = map["CT"].presets;
             ModalityWLPreset lung = presets.at(L"Lung");
             presets.erase(L"Lung");
             lung.name = L"LUNG";
             presets.emplace(L"LUNG", lung);
         },
         false},
        {"a preset added",
         [](ModalityDisplaySettingsMap& map) { map["CT"].presets.emplace(L"Soft", Preset(L"Soft", 400.0, 40.0, 0)); },
         false},
        {"a preset removed", [](ModalityDisplaySettingsMap& map) { map["CT"].presets.erase(L"Bone"); }, false},
        {"a modality added", [](ModalityDisplaySettingsMap& map) { map.emplace("MR", ModalityDisplaySettings{}); },
         false},
        {"a modality under another code",
         [](ModalityDisplaySettingsMap& map) {
             // Taken as a copy because the erase destroys the stored record. The settings stay
             // identical and only the key changes, which shows that modality codes are compared
             // with their case.
             ModalityDisplaySettings mg = map.at("MG");
             map.erase("MG");
             map.emplace("mg", mg);
         },
         false},
    };
    const ModalityDisplaySettingsMap snapshot = fixture.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh working copy for each case keeps the edits of one case from leaking into the
        // next.
        ModalityDisplaySettingsMap working = fixture.Snapshot();
        c.change(working);
        EXPECT_EQ(snapshot == working, c.equal);
        // The order of the operands does not matter.
        EXPECT_EQ(working == snapshot, c.equal);
    }
}

TEST(ModalityDisplaySettings, ANaNMakesARecordUnequalEvenToItself)
{
    // The NaN goes in as the level; the other members are ordinary numbers, so it alone decides
    // the result.
    ModalityWLPreset preset = Preset(L"Bone", 2000.0, std::numeric_limits<double>::quiet_NaN(), 2);
    // A second name for the same object. An operator that returned true early for equal addresses
    // would fail here, because the NaN has to be looked at even then.
    const ModalityWLPreset& same = preset;
    EXPECT_FALSE(preset == same);
    ModalityDisplaySettings settings;
    settings.defaultFrameRate = std::numeric_limits<double>::quiet_NaN();
    const ModalityDisplaySettings& sameSettings = settings;
    EXPECT_FALSE(settings == sameSettings);
    // A copy shares the colour table, so it still compares equal.
    const Fixture fixture;
    // Copying the settings copies the shared pointer and not the table behind it, so both records
    // point at the fixture's grey map.
    const ModalityDisplaySettings ct = fixture.Ct();
    const ModalityDisplaySettings copy = ct;
    EXPECT_EQ(copy.defaultColorMap.map, fixture.grey);
    EXPECT_TRUE(copy == ct);
}

}
