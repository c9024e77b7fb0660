// Deleting a structure after the question that names it: which of the four questions by the
// studies holding structures and the structure's series, only Yes deleting, and a structure of
// no study left alone; over open studies of the study model whose structure containers are
// fakes.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace structure_deletion_tests {

// Counted in ten-thousandths of a second since midnight: 12 * 3600 + 34 * 60 + 56 = 45296 seconds,
// times 10000.
constexpr std::int32_t kTwelveThirtyFour = 452960000; // 12:34:56

using StructurePtr = utility::intrusive_ptr<IStructure>;

struct Record {
    std::vector<std::pair<std::wstring, Study_C*>> removed; // structure name, study
    // The structures each next study's container holds.
    std::deque<std::vector<StructurePtr>> pending;
    std::map<const IStructure*, utility::intrusive_ptr<odm::Series>> series;
    std::map<const IStructure*, utility::intrusive_ptr<Study_C>> ownStudy;
};

Record& TheRecord()
{
    static Record record;
    return record;
}

class Rois final : public RoiStandIn {
public:
    utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure& structure) override
    {
        const auto found = TheRecord().series.find(&structure);
        return found != TheRecord().series.end() ? found->second : nullptr;
    }
    utility::intrusive_ptr<Study_C> GetStructureStudy(IStructure& structure) override
    {
        const auto found = TheRecord().ownStudy.find(&structure);
        return found != TheRecord().ownStudy.end() ? found->second : nullptr;
    }
    void RemoveStructure(IStructure& structure, Study_C& study) override
    {
        // The removal is only noted. The study's container still holds the structure afterwards,
        // so tests must look at this list and not at the container.
        TheRecord().removed.emplace_back(structure.GetName(), &study);
    }
};

class StructureDeletion : public ::testing::Test {
public:
    StructureDeletion()
    {
        TheRecord() = Record{};
        StudyContainerFactory factory;
        // The factory ignores which study it is called for and hands out the queued lists strictly
        // in turn, one for each container. With nothing queued, the container starts empty.
        factory.structures = [](Study_C&) -> std::unique_ptr<IStructuresContainer> {
            std::vector<StructurePtr> held;
            if (!TheRecord().pending.empty()) {
                held = std::move(TheRecord().pending.front());
                TheRecord().pending.pop_front();
            }
            return std::make_unique<studytest::HeldStructures>(std::move(held));
        };
        StudyContainerFactory::Register(std::move(factory));
        SetRoiServices(std::make_unique<Rois>());
        frame.emplace();
        liver = new studytest::NamedStructure(L"Liver");
        spleen = new studytest::NamedStructure(L"Spleen 50%s");
        kidney = new studytest::NamedStructure(L"Kidney");
        series = m_series.AddSeries();
    }
    ~StructureDeletion() override
    {
        frame.reset();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        SetRoiServices(nullptr);
        StudyContainerFactory::Register({});
    }

    // An open study of the patient holding the structures.
    utility::intrusive_ptr<Study_C> Open(const std::string& uid, const std::string& patient,
                                         std::vector<StructurePtr> held, std::int32_t time = -1)
    {
        // The list has to be queued before the study is created, because the factory matches lists
        // to studies by order alone.
        TheRecord().pending.push_back(std::move(held));
        const utility::intrusive_ptr<Study_C> study =
            m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid, patient, "P1", -1, time), false));
        EXPECT_TRUE(Global_C::Instance().GetOpenStudies().InsertStudy(study));
        return study;
    }

    static std::wstring Text(UINT id) { return LoadStringText(id); }

private:
    // Members are destroyed in reverse order, so the state guard, declared first, goes last, after
    // the closer and everything the tests made.
    studytest::GlobalStateGuard m_state;
    studytest::StudyCloser m_closer;
    viewfakes::FakeServices m_fakes;
    dimensiontest::StudySeries m_series;

public:
    // Questions are answered with Yes unless a test sets another answer.
    framestest::MessageBoxRecorder boxes{IDYES};
    std::optional<CMainFrame> frame;
    StructurePtr liver;
    StructurePtr spleen;
    StructurePtr kidney;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
};

TEST_F(StructureDeletion, TheQuestionNamesTheSeriesAndWithSeveralStudiesTheStudy)
{
    const std::wstring listText = series->GetListText(false);
    ASSERT_FALSE(Text(IDS_DELETE_ROI_X).empty());
    struct Case {
        const char* name;
        bool secondStudyHoldsStructures;
        bool withSeries;
        // A pointer to member lets the table pick a fixture structure by name. It is formed
        // through the base class, which is why these fixture members are public: protected ones
        // could not be named this way from a test body.
        StructurePtr StructureDeletion::*structure;
        std::wstring expected;       // the question, "%s" filled by hand
        std::int32_t studyTime = -1; // of the structure's study
    };
    // Fills the directives from left to right and continues the search behind each one in the
    // template, never inside an inserted part. With "A%sB%sC" and the parts "x%s" and "y", the
    // first is found at 1 and the search resumes at 3, the second is found at 4, and the result is
    // "Ax%sByC". The text needs one "%s" for each part.
    const auto fill = [](UINT id, const std::vector<std::wstring>& parts) {
        std::wstring text = LoadStringText(id);
        std::wstring out;
        std::size_t from = 0;
        for (const std::wstring& part : parts) {
            const std::size_t at = text.find(L"%s", from);
            out += text.substr(from, at - from) + part;
            from = at + 2;
        }
        return out + text.substr(from);
    };
    // Two flags choose among the four questions: a series for the structure adds the series part,
    // and a second study with structures adds the study part.
    const Case cases[] = {
        {"one study with structures, a structure with series", false, true, &StructureDeletion::liver,
         fill(IDS_DELETE_ROI_X_FROM_SERIES_Y, {L"Liver", listText})},
        {"one study with structures, a structure without series", false, false, &StructureDeletion::liver,
         fill(IDS_DELETE_ROI_X, {L"Liver"})},
        {"two studies with structures name the structure's study", true, true, &StructureDeletion::liver,
         fill(IDS_DELETE_ROI_X_FROM_SERIES_Y_FROM_STUDY_Z, {L"Liver", listText, L"Doe^Jane"})},
        {"two studies, a structure without series", true, false, &StructureDeletion::liver,
         fill(IDS_DELETE_ROI_X_FROM_STUDY_Z, {L"Liver", L"Doe^Jane"})},
        // The structure's own "%s" stays as it is and the series still goes into its place.
        {"a directive in the name is not filled", true, true, &StructureDeletion::spleen,
         fill(IDS_DELETE_ROI_X_FROM_SERIES_Y_FROM_STUDY_Z, {L"Spleen 50%s", listText, L"Doe^Jane"})},
        // A time without a date shows all three parts around it: " (", the two blanks, ")".
        {"a study with a time is described with its time in brackets", true, false, &StructureDeletion::liver,
         fill(IDS_DELETE_ROI_X_FROM_STUDY_Z, {L"Liver", L"Doe^Jane (  12:34:56)"}), kTwelveThirtyFour},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes, removals and open studies are cleared for each case, so the counts below belong
        // to this case alone.
        boxes.boxes.clear();
        TheRecord().removed.clear();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        const std::string root = "1.2.826.0.1.3680043.10.543.165." + std::to_string(++number);
        const auto first = Open(root + ".1", "Doe^Jane", {liver, spleen}, c.studyTime);
        // The second study is open in every case and only its list varies. The first two cases
        // therefore also show that an open study without structures does not bring the study's
        // name into the question.
        Open(root + ".2", "Roe^Rick", c.secondStudyHoldsStructures ? std::vector{kidney} : std::vector<StructurePtr>{});
        const StructurePtr& structure = this->*c.structure;
        // The fixture's structures are reused, so the entry the first case makes for the liver
        // would otherwise give the second case a series it must not have.
        TheRecord().series.clear();
        if (c.withSeries)
            TheRecord().series[structure.get()] = series;

        frame->DeleteStructureWithConfirmation(structure);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.expected);
        EXPECT_EQ(boxes.boxes[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        // Exactly one removal is expected, and from the first study: comparing the study's address
        // rules out the second one.
        const std::vector<std::pair<std::wstring, Study_C*>> removed{{structure->GetName(), first.get()}};
        EXPECT_EQ(TheRecord().removed, removed);
    }
}

TEST_F(StructureDeletion, OnlyYesDeletesAndAStructureOfNoStudyIsLeftAlone)
{
    const auto first = Open("1.2.826.0.1.3680043.10.543.165.20", "Doe^Jane", {liver});
    boxes.answer = IDNO;
    frame->DeleteStructureWithConfirmation(liver);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(TheRecord().removed.empty()) << "No keeps the structure";

    // The answer is Yes again, so the missing removals below cannot be put down to a refusal. With
    // the boxes cleared, an empty list shows that neither the kidney nor null even led to a
    // question.
    boxes.answer = IDYES;
    boxes.boxes.clear();
    frame->DeleteStructureWithConfirmation(kidney);
    frame->DeleteStructureWithConfirmation(nullptr);
    EXPECT_TRUE(boxes.boxes.empty()) << "no open study holds the kidney";
    EXPECT_TRUE(TheRecord().removed.empty());

    // The structure's own study counts although its container does not list it.
    const auto own = Open("1.2.826.0.1.3680043.10.543.165.21", "Roe^Rick", {});
    // The study was opened with an empty list, so the link from the kidney to it exists only
    // through this entry, which GetStructureStudy returns.
    TheRecord().ownStudy[kidney.get()] = own;
    frame->DeleteStructureWithConfirmation(kidney);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::vector<std::pair<std::wstring, Study_C*>> removed{{L"Kidney", own.get()}};
    EXPECT_EQ(TheRecord().removed, removed);
}

}
