// The end of an in-place label edit on CT_small's image view: the action the view goes on with
// by kind, selection, "SingleShotMeasurements" and tool; the recent labels of the kind; a text
// annotation edited to blank text; and edits that are not there to finish.
#include "frames/generic/ViewModes.h"
#include "platform/base/Utf8.h"
#include "settings/MeasurementKindNames.h"
#include "settings/Profile.h"
#include "settings/ViewKindSettings.h"
#include "tests/measurements/manager/SettingScopes.h"
#include "tests/measurements/manager/commands/CommandViewScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace commandstest {
namespace {

class LabelEdited : public CommandViewScene {
protected:
    void SetUp() override
    {
        CommandViewScene::SetUp();
        ForgetRecentLabels();
    }
    void TearDown() override
    {
        ForgetRecentLabels();
        CommandViewScene::TearDown();
    }

    static void ForgetRecentLabels()
    {
        for (const std::int32_t kind :
             {frames::DISTANCE, frames::TEXT, frames::MARKER, frames::ELLIPSE_MARKER, frames::CTR}) {
            const std::wstring section =
                L"Measurements settings\\All\\" + platform::Utf8ToWide(Settings::GetMeasurementKindName(kind));
            Profile::DeleteValue(section.c_str(), L"Recent Labels");
        }
    }
    static std::vector<std::wstring> RecentLabels(std::int32_t kind)
    {
        std::vector<std::wstring> labels;
        Settings::GetRecentMeasurementLabels(kind, labels);
        return labels;
    }

    // A new measurement of the kind under creation on the view, waiting for its label.
    Line Create(std::int32_t type)
    {
        Line line = MakeLine(type);
        manager->GetEditState().SetWorkingCopy(key, line, 0x1004);
        return line;
    }
    // A stored measurement of the kind selected on the view, with the working copy its label
    // editor made.
    Line EditStored(std::int32_t type, const std::wstring& label = L"Old")
    {
        Line line = MakeLine(type);
        line->SetLabelText(label);
        manager->AddMeasurement(line);
        Select(line);
        CopySelection();
        return line;
    }
    // The label of the one stored measurement; empty when the store holds another number.
    std::wstring StoredLabel()
    {
        const std::vector<CMeasurement*> stored = Stored();
        return stored.size() == 1 ? stored.front()->GetLabelText() : L"<" + std::to_wstring(stored.size()) + L">";
    }
    // Enters the text into the label editor of the measurement selected on the view.
    std::int32_t EnterLabel(const std::wstring& text)
    {
        CopySelection();
        return manager->OnLabelEdited(view, text);
    }
};

TEST_F(LabelEdited, ANewOneClickKindGoesOnMeasuringUnlessSingleShotOrAnExistingLabel)
{
    struct Case {
        const char* name;
        std::int32_t type;
        bool existing;
        bool singleShot;
        std::int32_t tool;
        std::int32_t action;
    };
    const Case cases[] = {
        {"a new ellipse marker", frames::ELLIPSE_MARKER, false, false, frames::ELLIPSE_MARKER, frames::VM_MEASURE},
        {"a new ellipse marker, single shot", frames::ELLIPSE_MARKER, false, true, frames::ELLIPSE_MARKER, 0},
        {"an existing ellipse marker", frames::ELLIPSE_MARKER, true, false, frames::ELLIPSE_MARKER, 0},
        {"a new marker", frames::MARKER, false, false, frames::MARKER, frames::VM_MEASURE},
        {"a new text annotation", frames::TEXT, false, false, frames::TEXT, frames::VM_MEASURE},
        {"a new distance", frames::DISTANCE, false, false, frames::DISTANCE, 0},
        {"a new ellipse marker under the value ratio", frames::ELLIPSE_MARKER, false, false, frames::VALUE_RATIO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<CMeasurementManager>();
        const managertest::SingleShot singleShot(c.singleShot);
        manager->SetMeasurementType(c.tool);
        const Line measured = c.existing ? EditStored(c.type) : Create(c.type);
        codes.Take();

        EXPECT_EQ(manager->OnLabelEdited(view, L"Lesion 1"), c.action);
        EXPECT_EQ(StoredLabel(), L"Lesion 1");
        // The labelled copy joins the store (112), its commit announces the change (69), and the
        // finished label edit announces the measurements (69) and the label text (113); a changed
        // one leaves the list and joins it again at the end, which announces the list once.
        EXPECT_EQ(codes.Take(), (Codes{112, 69, 69, 113}));
        // A new measurement is finished; a changed one stays selected without a copy.
        const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
        EXPECT_FALSE(edit.workingCopy);
        EXPECT_EQ(static_cast<bool>(edit.selected), c.existing);
    }
}

TEST_F(LabelEdited, RecentLabelsHoldEachTextOnceNewestFirstAndAtMostTwenty)
{
    EditStored(frames::DISTANCE);
    struct Step {
        std::wstring text;
        std::vector<std::wstring> recent;
    };
    const Step steps[] = {
        {L"Cyst", {L"Cyst"}},
        {L"Lesion", {L"Lesion", L"Cyst"}},
        {L"Cyst", {L"Cyst", L"Lesion"}},
        // Compared as typed: another case is another label.
        {L"cyst", {L"cyst", L"Cyst", L"Lesion"}},
        // Kept as typed, blanks and all, and never read as a format.
        {L"  %s%n %d ", {L"  %s%n %d ", L"cyst", L"Cyst", L"Lesion"}},
        // No text leaves the list alone.
        {L"", {L"  %s%n %d ", L"cyst", L"Cyst", L"Lesion"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(platform::WideToUtf8(step.text));
        EXPECT_EQ(EnterLabel(step.text), 0);
        EXPECT_EQ(RecentLabels(frames::DISTANCE), step.recent);
    }
    EXPECT_EQ(StoredLabel(), L"");
    EXPECT_EQ(EnterLabel(L"  %s%n %d "), 0);
    EXPECT_EQ(StoredLabel(), L"  %s%n %d ");

    for (int index = 1; index <= 25; ++index)
        EnterLabel(L"L" + std::to_wstring(index));
    EnterLabel(L"L12");
    const std::vector<std::wstring> recent = RecentLabels(frames::DISTANCE);
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front(), L"L12");
    EXPECT_EQ(recent[1], L"L25");
    EXPECT_EQ(recent.back(), L"L6") << "the oldest labels went";
    EXPECT_EQ(std::set<std::wstring>(recent.begin(), recent.end()).size(), recent.size()) << "a label twice";
    EXPECT_TRUE(RecentLabels(frames::TEXT).empty()) << "each kind keeps its own labels";
}

TEST_F(LabelEdited, ATextAnnotationEditedToBlankTextIsDeleted)
{
    struct Case {
        const char* name;
        std::int32_t type;
        bool existing;
        std::wstring text;
        std::size_t storedAfter;
        Codes codes;
    };
    const Case cases[] = {
        {"an existing text annotation, blanks", frames::TEXT, true, L" \t ", 0, {69, 112}},
        {"an existing text annotation, no text", frames::TEXT, true, L"", 0, {69, 112}},
        {"a new text annotation", frames::TEXT, false, L"   ", 0, {}},
        // Any other kind keeps its measurement, without a label.
        {"an existing distance", frames::DISTANCE, true, L"  ", 1, {112, 69, 69, 113}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<CMeasurementManager>();
        manager->SetMeasurementType(c.type);
        const Line measured = c.existing ? EditStored(c.type) : Create(c.type);
        codes.Take();

        EXPECT_EQ(manager->OnLabelEdited(view, c.text), 0);
        EXPECT_EQ(Stored().size(), c.storedAfter);
        if (c.storedAfter == 1) {
            EXPECT_EQ(StoredLabel(), L"");
        }
        EXPECT_EQ(manager->FindMeasurementByUID(measured->GetUID()) != nullptr, c.storedAfter == 1);
        if (c.storedAfter == 0) {
            const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
            EXPECT_FALSE(edit.selected || edit.workingCopy) << "the edit still refers to what is gone";
        }
        EXPECT_EQ(codes.Take(), c.codes);
    }
}

TEST_F(LabelEdited, WithoutAnEditOnTheViewOrForTheCardiothoracicRatioNothingIsFinished)
{
    const Line stored = EditStored(frames::DISTANCE);
    // The edit belongs to another view.
    const utility::intrusive_ptr<CMeasurement> copy = manager->GetEditState().ReadFor(key).workingCopy;
    ASSERT_TRUE(copy);
    manager->GetEditState().SetSelected(key + 1, stored, 4);
    manager->GetEditState().SetWorkingCopy(key + 1, copy, 4);
    codes.Take();
    EXPECT_EQ(manager->OnLabelEdited(view, L"Lesion"), 0);
    EXPECT_EQ(copy->GetLabelText(), L"Old") << "the other view's copy was labelled";
    EXPECT_TRUE(codes.Take().empty());
    const CMeasurementManager::EditState::Snapshot other = manager->GetEditState().ReadFor(key + 1);
    EXPECT_EQ(other.workingCopy, copy) << "the other view's edit lost its copy";
    EXPECT_EQ(other.selected, stored);
    EXPECT_EQ(StoredLabel(), L"Old");

    manager = std::make_unique<CMeasurementManager>();
    const Line ratio = EditStored(frames::CTR);
    codes.Take();
    EXPECT_EQ(manager->OnLabelEdited(view, L"Lesion"), 0);
    EXPECT_EQ(StoredLabel(), L"Old");
    EXPECT_EQ(manager->GetEditState().ReadFor(key).modified, 0);

    EXPECT_EQ(stored->GetLabelText(), L"Old");
    EXPECT_TRUE(codes.Take().empty());
    EXPECT_TRUE(RecentLabels(frames::DISTANCE).empty());
    EXPECT_TRUE(RecentLabels(frames::CTR).empty());
}

}
}
