#pragma once
// Message boxes answered by a test: while a recorder lives, every box of the process is not
// shown but recorded (text and style) and answered with its answer. One recorder at a time.
#include "platform/base/Types.h"
#include "platform/window/MessageBox.h"

#include <string>
#include <vector>

namespace qvtest {

class MessageBoxRecorder {
public:
    struct Box {
        std::wstring text;
        UINT style = 0;
    };

    explicit MessageBoxRecorder(int answer = IDOK) : answer(answer)
    {
        Current() = this;
        platform::RegisterMessageBoxReplacement(&Record);
    }
    ~MessageBoxRecorder()
    {
        platform::RemoveMessageBoxReplacement();
        Current() = nullptr;
    }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The texts of the boxes shown, in order.
    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<Box> boxes;
    int answer;

private:
    static MessageBoxRecorder*& Current()
    {
        static MessageBoxRecorder* current = nullptr;
        return current;
    }
    static int Record(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
    {
        MessageBoxRecorder* recorder = Current();
        if (recorder == nullptr)
            return IDCANCEL;
        recorder->boxes.push_back({text != nullptr ? text : L"", style});
        return recorder->answer;
    }
};

}
