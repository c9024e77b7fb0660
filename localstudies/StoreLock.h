#pragma once
// The store's "-usr" lock file: while an instance holds the store it keeps an exclusive lock on
// the file and the file says who holds it. The file is never removed, only emptied, so that two
// later openers cannot each lock a different file of the same name.
#include <filesystem>
#include <string>

namespace LocalStudies {

class StoreLock {
public:
    enum class Result { Acquired, HeldByOther, Failed };

    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    // Creates the file (0600) when missing, locks it without waiting and writes holderText.
    [[nodiscard]] Result Acquire(const std::filesystem::path& file, const std::string& holderText, std::string& error);
    // Empties the file and drops the lock; nothing when not held.
    void Release() noexcept;
    bool IsHeld() const noexcept { return m_fd >= 0; }

    // The holder text of file; empty when it cannot be read.
    static std::string ReadHolderText(const std::filesystem::path& file);

private:
    int m_fd = -1;
};

}  // namespace LocalStudies
