#pragma once
// What the explorer's tests share: a local store to check that answers as the test says, and
// work run from inside the explorer's modal loop.
#include "browser/explorer/LocalStudiesToCheck.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace explorertest {

// A store that answers each Open with the next of its answers (the last one repeated), each a
// result with its status.
class AnsweringStore final : public LocalStudiesToCheck {
public:
    struct Answer {
        bool opens;
        int status;
    };
    AnsweringStore(std::vector<Answer> answers, std::string holder)
        : m_answers(std::move(answers)), m_holder(std::move(holder))
    {
    }
    bool Open(int* status) override
    {
        const Answer answer = m_answers[std::min(opens, m_answers.size() - 1)];
        ++opens;
        if (!answer.opens && status != nullptr)
            *status = answer.status;
        return answer.opens;
    }
    std::string GetLockHolderText() override { return m_holder; }
    std::size_t opens = 0;

private:
    std::vector<Answer> m_answers;
    std::string m_holder;
};

// Runs `work` once from the next message loop of this thread (a modal loop included), through a
// thread timer due at once.
inline std::function<void()>& PendingWork()
{
    static std::function<void()> work;
    return work;
}
inline void RunFromNextLoop(std::function<void()> work)
{
    PendingWork() = std::move(work);
    ::SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        const std::function<void()> due = std::move(PendingWork());
        PendingWork() = nullptr;
        if (due)
            due();
    });
}

}
