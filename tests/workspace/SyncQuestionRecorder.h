#pragma once
// Answers the question an edit of synchronised segments asks. While a recorder lives, every
// message box is answered with its answer (IDYES or IDNO) and its text and style are recorded;
// the English pack is the resource module, so that a box asked for by string identifier shows
// the English text. Both are undone when the recorder ends.
#include "platform/base/Types.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "tests/TestProgramPaths.h"

#include <string>
#include <vector>

namespace qvtest {

class SyncQuestionRecorder {
public:
    struct Box {
        std::wstring text;
        UINT style = 0;
    };

    explicit SyncQuestionRecorder(int answer) : answer(answer)
    {
        m_pack =
            LoadLibraryExW(BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        m_previousModule = AfxGetResourceHandle();
        if (m_pack != nullptr)
            AfxSetResourceHandle(m_pack);
        Current() = this;
        (void)platform::RegisterMessageBoxReplacement(&Record);
    }
    ~SyncQuestionRecorder()
    {
        platform::RemoveMessageBoxReplacement();
        Current() = nullptr;
        AfxSetResourceHandle(m_previousModule);
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
    }
    SyncQuestionRecorder(const SyncQuestionRecorder&) = delete;
    SyncQuestionRecorder& operator=(const SyncQuestionRecorder&) = delete;

    // Whether the English pack could be loaded (a test that checks texts asserts it first).
    [[nodiscard]] bool HasEnglishPack() const { return m_pack != nullptr; }

    // The English text of a string resource, as a box asked for by its identifier shows it.
    [[nodiscard]] static std::wstring EnglishText(UINT id) { return LoadStringText(id); }

    // The texts of the boxes shown, in order.
    [[nodiscard]] std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<Box> boxes;
    int answer;

private:
    static SyncQuestionRecorder*& Current()
    {
        static SyncQuestionRecorder* current = nullptr;
        return current;
    }
    static int Record(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
    {
        SyncQuestionRecorder* recorder = Current();
        if (recorder == nullptr)
            return IDCANCEL;
        recorder->boxes.push_back({text != nullptr ? text : L"", style});
        return recorder->answer;
    }

    HMODULE m_pack = nullptr;
    HINSTANCE m_previousModule = nullptr;
};

}
