// The main frame's request to apply a hanging protocol by its name, over fake protocols and a
// real local store: the three forms of the name, the view mode switched off first, the two
// questions and the manager's lock held while they are asked.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "localstudies/Studies.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/StudiesContainer_C.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/frames/main/HangingProtocolFakes.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace apply_protocol_message_tests {

using protocolfakes::Protocol;
using protocolfakes::TheWorld;
using StudyPtr = CGenericFrameWnd::StudyPtr;
using Texts = std::vector<std::wstring>;

using Questions = protocolfakes::Boxes;
using protocolfakes::TheBoxes;

// A fresh record whose questions get `answer`.
void AnswerWith(int answer)
{
    // Assigning a new record also drops the texts, styles and whileOpen hook of the case before,
    // so a test sets its hook after this call, not before it.
    TheBoxes() = Questions{};
    TheBoxes().answer = answer;
}

// Each test appends its own number, 1 to 5, so no two tests open a study under the same UID.
const std::string kStudyRoot = studytest::kRoot + "176.";
// A view mode of a mouse tool, which the request switches off.
constexpr int kSomeToolMode = 2;

// Every test starts with new user folders, a new Global_C, newly installed fakes and a frame whose
// view mode is on. The tests send one request at a time and then read what the fakes recorded.
class ApplyProtocolMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = apptest::UseFreshUserFolders("apply-protocol");
        ASSERT_FALSE(m_folder.empty());
        // Drops an instance left from earlier, so that the Instance() call below comes after the
        // folders and the fakes are in place.
        Global_C::Destroy();
        m_fakes.emplace();
        int status = 0;
        // When this fails, GoogleTest skips the test body but still runs TearDown. m_frame is then
        // empty, and resetting an empty optional does nothing.
        ASSERT_TRUE(Global_C::Instance().GetLocalStudies()->Open(&status)) << status;
        TheBoxes() = Questions{};
        platform::RegisterMessageBoxReplacement(&protocolfakes::AnsweringBox);
        m_frame.emplace();
        TheWorld().protocols = {&m_chest, &m_spine};
        // The mode has to be on at the start, or a request that never touched it would look like
        // one that switched it off.
        m_frame->SetFrameViewMode(kSomeToolMode);
    }
    void TearDown() override
    {
        // Takes down in reverse: the frame goes while the fakes and Global_C still exist, the open
        // studies go before Global_C, and the folders are left last, once the Global_C that opened
        // the local store there is gone.
        m_frame.reset();
        platform::RemoveMessageBoxReplacement();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        m_fakes.reset();
        apptest::LeaveUserFolders(m_folder);
    }

    // An open study of patient P1 with one CT series.
    static odm::SeriesBase_C* OpenStudyWithSeries(const std::string& uid)
    {
        const StudyPtr study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(uid, "Doe^Jane", "P1", 2460000), false);
        // The ASSERT macros return without a value and so cannot be used in a function with a
        // result. The failure is recorded here and the null return lets the caller's ASSERT_NE
        // stop the test.
        EXPECT_TRUE(study);
        if (!study)
            return nullptr;
        return studytest::SampleStore::MakeSeries(study, uid + ".1").get();
    }

    // The request as the senders make it: message 0x42F through the frame's map.
    LRESULT Send(WPARAM wParam)
    {
        constexpr UINT kApplyProtocolByName = 0x42F;
        // Starts at -1, neither of the answers 0 and 1 that the tests expect, so a handler that
        // leaves the result unset is noticed.
        LRESULT result = -1;
        // The direct call runs the handler before it returns, so a name passed as a pointer to the
        // caller's local array stays valid throughout.
        EXPECT_NE(m_frame->OnWndMsg(kApplyProtocolByName, wParam, 0, &result), FALSE) << "the frame takes the request";
        return result;
    }

    static std::vector<std::string> Applied() { return protocolfakes::AppliedProtocols(); }

    std::filesystem::path m_folder;
    // Optional, as is the frame below, so that SetUp and TearDown decide when each is made and
    // destroyed rather than the order of the members.
    std::optional<protocolfakes::InstalledFakes> m_fakes;
    std::optional<CMainFrame> m_frame;
    Protocol m_chest{"Chest", "1.2.826.0.1.3680043.10.543.176.91"};
    Protocol m_spine{"Spine", "1.2.826.0.1.3680043.10.543.176.92"};
};

TEST_F(ApplyProtocolMessage, ANameNoUserProtocolHasAnswersOneAndChangesNothing)
{
    ASSERT_NE(OpenStudyWithSeries(kStudyRoot + "1"), nullptr);
    struct Case {
        const char* what;
        WPARAM wParam;
    };
    const wchar_t unknown[] = L"Abdomen";
    // A resource number that names no string of the pack: the empty name.
    constexpr WPARAM kNoString = 0xFFFE;
    // 0xFFFE fits in 16 bits, where no valid Windows pointer lies, so it can only be meant as a
    // resource number. The check makes sure that the pack has no text for it.
    ASSERT_TRUE(LoadStringText(static_cast<UINT>(kNoString)).empty());
    const Case cases[] = {
        {"wParam 0, the empty name", 0},
        {"a string resource that does not exist", kNoString},
        {"a pointer to a name nobody has", reinterpret_cast<WPARAM>(unknown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheWorld().calls.clear();
        EXPECT_EQ(Send(c.wParam), 1);
        EXPECT_TRUE(Applied().empty());
        EXPECT_TRUE(TheBoxes().texts.empty());
        EXPECT_EQ(m_frame->GetViewMode(), kSomeToolMode) << "the view mode stays";
    }
    // The loop clears the calls at each turn, so this sees those of the third case alone: one
    // lookup of Abdomen and nothing after it.
    EXPECT_EQ(TheWorld().calls, (std::vector<std::string>{"find Abdomen"}))
        << "only user protocols are looked up, without the built-in fallback";
}

TEST_F(ApplyProtocolMessage, AStringResourceAndAPointerBothNameTheProtocolItAppliesAfterTheViewModeWentOff)
{
    ASSERT_NE(OpenStudyWithSeries(kStudyRoot + "2"), nullptr);
    // The text of a string the pack surely holds becomes a protocol's name.
    const std::wstring resourceText = LoadStringText(IDS_SC_CLOSE);
    ASSERT_FALSE(resourceText.empty());
    // The frame gets wide text while the fake protocols carry UTF-8 names, so the resource's text
    // is converted before it serves as a name.
    Protocol named{platform::WideToUtf8(resourceText), "1.2.826.0.1.3680043.10.543.176.93"};
    TheWorld().protocols.push_back(&named);
    const wchar_t spine[] = L"Spine";
    struct Case {
        const char* what;
        WPARAM wParam;
        std::string applied;
    };
    const Case cases[] = {
        {"a string resource", IDS_SC_CLOSE, named.name},
        {"a pointer to a name", reinterpret_cast<WPARAM>(spine), "Spine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheWorld().calls.clear();
        // Stays empty if the hook never runs, which the comparison below tells apart from a mode
        // of 0.
        std::optional<int> modeWhileApplied;
        TheWorld().whileLayingOut = [this, &modeWhileApplied] { modeWhileApplied = m_frame->GetViewMode(); };
        // Switched on again for each case, as the request before left the mode at 0.
        m_frame->SetFrameViewMode(kSomeToolMode);
        EXPECT_EQ(Send(c.wParam), 0);
        // The hook refers to a local of this loop turn and must be gone before that local is.
        TheWorld().whileLayingOut = nullptr;
        EXPECT_EQ(Applied(), std::vector<std::string>{c.applied});
        EXPECT_EQ(modeWhileApplied, std::optional<int>(0)) << "the view mode went off before";
        EXPECT_TRUE(TheBoxes().texts.empty()) << "a fitting protocol without placeholders applies at once";
    }
}

TEST_F(ApplyProtocolMessage, WithPlaceholdersLeftTheAnswerDecides)
{
    odm::SeriesBase_C* series = OpenStudyWithSeries(kStudyRoot + "3");
    ASSERT_NE(series, nullptr);
    // m_chest still counts as fitting here, so the virtual image is what brings up the question.
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", kStudyRoot + "3.1.1", 1,
                                utility::intrusive_ptr<odm::SeriesBase_C>(series), nullptr, nullptr)));
    ASSERT_TRUE(series->HasVirtualImages());
    // With equal texts, the check of the question below would pass even if the wrong one had been
    // asked.
    ASSERT_NE(LoadStringText(IDS_HP_MSG_APPLY_VIRTUAL), LoadStringText(IDS_HP_MSG_APPLY_LAYOUT))
        << "the two questions can be told apart";
    const wchar_t chest[] = L"Chest";
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        TheWorld().calls.clear();
        AnswerWith(answer);
        std::optional<int> modeWhileAsked;
        TheBoxes().whileOpen = [this, &modeWhileAsked] { modeWhileAsked = m_frame->GetViewMode(); };
        m_frame->SetFrameViewMode(kSomeToolMode);
        // The answer is 0 for No as well as for Yes: it tells that the name was found, not that
        // the protocol was applied.
        EXPECT_EQ(Send(reinterpret_cast<WPARAM>(chest)), 0);
        EXPECT_EQ(TheBoxes().texts, Texts{LoadStringText(IDS_HP_MSG_APPLY_VIRTUAL)});
        // Stops the test here if no box was shown, since styles[0] would then read past the end.
        ASSERT_EQ(TheBoxes().styles.size(), 1u);
        EXPECT_EQ(TheBoxes().styles[0], static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(Applied().size(), answer == IDYES ? 1u : 0u);
        EXPECT_EQ(modeWhileAsked, std::optional<int>(0)) << "off before the question";
    }
}

TEST_F(ApplyProtocolMessage, AProtocolThatFitsNoOpenStudyAsksWhetherToApplyItsLayout)
{
    m_chest.applicable = false;
    struct Case {
        const char* what;
        bool studyOpen;
        int answer;
        std::size_t applied;
    };
    const Case cases[] = {
        {"an unfitting protocol, yes", true, IDYES, 1},
        {"an unfitting protocol, no", true, IDNO, 0},
        {"no study to choose, yes", false, IDYES, 1},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the study of the case before, so that the third case really runs with none open.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        if (c.studyOpen) {
            // The first two cases get the UIDs ending in 4.1 and 4.2; the third opens no study and
            // leaves the number at 2.
            ASSERT_NE(OpenStudyWithSeries(kStudyRoot + "4." + std::to_string(++number)), nullptr);
        }
        TheWorld().calls.clear();
        AnswerWith(c.answer);
        const wchar_t chest[] = L"Chest";
        EXPECT_EQ(Send(reinterpret_cast<WPARAM>(chest)), 0);
        EXPECT_EQ(TheBoxes().texts, Texts{LoadStringText(IDS_HP_MSG_APPLY_LAYOUT)});
        EXPECT_EQ(Applied().size(), c.applied);
    }
}

TEST_F(ApplyProtocolMessage, TheManagersLockIsHeldWhileTheUserAnswers)
{
    m_chest.applicable = false;
    ASSERT_NE(OpenStudyWithSeries(kStudyRoot + "5"), nullptr);
    std::optional<bool> freeElsewhere;
    TheBoxes().whileOpen = [&freeElsewhere] {
        // The attempt needs a thread of its own: the one showing the question is the one expected
        // to hold the lock, and its own try_lock could not show whether others are kept out.
        std::thread other([&freeElsewhere] {
            const bool locked = TheWorld().lock.try_lock();
            if (locked)
                TheWorld().lock.unlock();
            freeElsewhere = locked;
        });
        // Waits for the attempt to end while the question is still open, so the result belongs to
        // that moment and is written before the test reads it.
        other.join();
    };
    const wchar_t chest[] = L"Chest";
    EXPECT_EQ(Send(reinterpret_cast<WPARAM>(chest)), 0);
    ASSERT_TRUE(freeElsewhere.has_value()) << "the question was asked";
    EXPECT_FALSE(*freeElsewhere);
    EXPECT_TRUE(TheWorld().lock.try_lock()) << "and released at the end";
    TheWorld().lock.unlock();
}

}
