/*
 * Checks message boxes that answer by themselves instead of waiting for a user. Calls through
 * MessageBoxW and MessageBoxExW go to the function currently registered: the default picks an
 * answer from the style, writes the texts to the error stream and adds the call to a bounded
 * record, while the Replacement here keeps its own list. Registration and record are shared by the
 * tests, so the fixtures reset them, and stderr is captured to check or silence the default's
 * output.
 */
#include "platform/window/MessageBox.h"

#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A made-up handle that is just passed along and compared; no window stands behind it.
HWND FakeOwner()
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x1234));
}

class MessageBoxDefault : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::RemoveMessageBoxReplacement();
        platform::ClearRecordedMessageBoxCalls();
    }
    // Without this a test's replacement would still answer in tests that run later.
    void TearDown() override { platform::RemoveMessageBoxReplacement(); }
};

TEST_F(MessageBoxDefault, AnswersTheDefaultButtonOfTheStyleAndRecordsEachCall)
{
    struct Case {
        UINT style;
        int answer;
    };
    // The low four bits choose the button set and the next four the default button's index.
    // MB_YESNO | MB_DEFBUTTON2 is 0x104: set 4, index 1, hence the second button, No. An index
    // past the set's end falls back to the first button.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_OKCANCEL | MB_DEFBUTTON4, IDOK},         // past the last button: the first
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_ICONHAND, IDCANCEL},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, IDTRYAGAIN},
        {0x7 | MB_DEFBUTTON2, IDOK},                  // set 7: OK alone
        {MB_YESNO | 0xF00, IDYES},                    // index 15
        {MB_OKCANCEL | MB_DEFBUTTON2 | MB_TOPMOST | MB_SETFOREGROUND, IDCANCEL},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The text differs from row to row, so the last record must belong to this call.
        const std::wstring text = L"text " + std::to_wstring(c.style);
        EXPECT_EQ(MessageBoxW(FakeOwner(), text.c_str(), L"Caption", c.style), c.answer);
        const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().owner, FakeOwner());
        EXPECT_EQ(calls.back().text, text);
        EXPECT_EQ(calls.back().caption, L"Caption");
        EXPECT_EQ(calls.back().style, c.style);
        // MessageBoxW takes no language, which is recorded as 0.
        EXPECT_EQ(calls.back().languageId, 0);
        EXPECT_EQ(calls.back().answer, c.answer);
    }
    EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), std::size(cases));
    ::testing::internal::GetCapturedStderr();
}

TEST_F(MessageBoxDefault, AButtonSetThatDoesNotExistAnswersZero)
{
    ::testing::internal::CaptureStderr();
    // Sets 8 to 15 fill the rest of the four bits; unlike set 7 they fail with 0 and an error.
    for (UINT set = 8; set <= 15; ++set) {
        SCOPED_TRACE(set);
        SetLastError(0);
        EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", set), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    ::testing::internal::GetCapturedStderr();
}

TEST_F(MessageBoxDefault, TheLanguageAndNullTextsAreRecorded)
{
    ::testing::internal::CaptureStderr();
    // Null texts become empty ones, and an empty caption drops the ": " prefix, so just the line
    // break is written.
    EXPECT_EQ(MessageBoxExW(nullptr, nullptr, nullptr, MB_YESNO, 0x0409), IDYES);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n");
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, nullptr);
    EXPECT_EQ(calls[0].text, L"");
    EXPECT_EQ(calls[0].caption, L"");
    EXPECT_EQ(calls[0].languageId, 0x0409);
}

TEST_F(MessageBoxDefault, WritesCaptionAndTextToTheErrorStream)
{
    ::testing::internal::CaptureStderr();
    // The wide character U+00E9 must come out as the two UTF-8 bytes C3 A9.
    MessageBoxW(nullptr, L"Disk full \u00e9", L"Export", MB_OK);
    MessageBoxW(nullptr, L"PostThreadMessage failed!", nullptr, MB_OK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Export: Disk full \xc3\xa9\nPostThreadMessage failed!\n");
}

TEST_F(MessageBoxDefault, KeepsOnlyTheMostRecentCalls)
{
    ::testing::internal::CaptureStderr();
    // Three calls more than the record holds: texts 0, 1 and 2 are pushed out, so the oldest left
    // is 3.
    for (std::size_t i = 0; i < platform::kMessageBoxRecordSize + 3; ++i)
        MessageBoxW(nullptr, std::to_wstring(i).c_str(), L"", MB_OK);
    ::testing::internal::GetCapturedStderr();
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), platform::kMessageBoxRecordSize);
    EXPECT_EQ(calls.front().text, L"3");
    EXPECT_EQ(calls.back().text, std::to_wstring(platform::kMessageBoxRecordSize + 2));
}

// A replacement that answers IDRETRY unless the caption asks it to fall back.
struct Replacement {
    // What registration returned. It has to be set before a "fall back" caption is used, since
    // Show then calls through it.
    static inline platform::MessageBoxFunction previous = nullptr;
    // Static because a registered function is a plain pointer and carries no object.
    static inline std::vector<platform::MessageBoxCall> seen;
    static int Show(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId)
    {
        // Recorded before the choice below, so calls passed on are counted too; the answer stays
        // 0.
        seen.push_back({owner, text, caption != nullptr ? caption : L"", style, languageId, 0});
        if (caption != nullptr && std::wstring(caption) == L"fall back")
            return previous(owner, text, caption, style, languageId);
        return IDRETRY;
    }
};

class MessageBoxReplacement : public MessageBoxDefault {
protected:
    void SetUp() override
    {
        MessageBoxDefault::SetUp();
        Replacement::seen.clear();
        Replacement::previous = nullptr;
    }
};

TEST_F(MessageBoxReplacement, BothEntryPointsReachTheReplacementUntilItIsRemoved)
{
    Replacement::previous = platform::RegisterMessageBoxReplacement(&Replacement::Show);
    EXPECT_EQ(Replacement::previous, &platform::DefaultMessageBox);

    EXPECT_EQ(MessageBoxW(FakeOwner(), L"one", L"A", MB_OK), IDRETRY);
    EXPECT_EQ(MessageBoxExW(nullptr, L"two", L"B", MB_YESNO, 0x0407), IDRETRY);
    ASSERT_EQ(Replacement::seen.size(), 2u);
    EXPECT_EQ(Replacement::seen[0].owner, FakeOwner());
    EXPECT_EQ(Replacement::seen[0].text, L"one");
    EXPECT_EQ(Replacement::seen[0].languageId, 0);
    EXPECT_EQ(Replacement::seen[1].text, L"two");
    EXPECT_EQ(Replacement::seen[1].style, MB_YESNO);
    EXPECT_EQ(Replacement::seen[1].languageId, 0x0407);
    // The default does the recording, so calls the replacement answers itself leave no trace
    // there.
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());

    // The replacement falls back to what was there before it.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, L"three", L"fall back", MB_YESNO | MB_DEFBUTTON2), IDNO);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(platform::RecordedMessageBoxCalls().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxCalls()[0].text, L"three");

    platform::RemoveMessageBoxReplacement();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, L"four", L"A", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ::testing::internal::GetCapturedStderr();
    // Replacement saw one, two and three; the default recorded three and four.
    EXPECT_EQ(Replacement::seen.size(), 3u);
    EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), 2u);
}

TEST_F(MessageBoxReplacement, ANullReplacementIsRefusedAndChangesNothing)
{
    platform::RegisterMessageBoxReplacement(&Replacement::Show);
    SetLastError(0);
    EXPECT_EQ(platform::RegisterMessageBoxReplacement(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MessageBoxW(nullptr, L"still replaced", L"", MB_OK), IDRETRY);
    // A second registration hands over the first as the one to fall back to.
    EXPECT_EQ(platform::RegisterMessageBoxReplacement(&Replacement::Show), &Replacement::Show);
}

}
