#pragma once
// The viewer's side of the start-up state word: the start-up library makes the word, the viewer
// writes its progress into it (1 while it initialises, -1 once its main frame exists).
#include <cstdint>
#include <string>

// Opens the existing word of `name` for reading and writing; null when there is none.
[[nodiscard]] std::int32_t* OpenStartupStateWord(const std::wstring& name);
// The word of the running program file, or null.
[[nodiscard]] std::int32_t* OpenStartupStateWord();
// The process's view of its word, opened on first use; null without the start-up library.
std::int32_t* StartupStateView();

// One store; nothing when `view` is null.
void WriteStartupState(std::int32_t* view, std::int32_t value);
// Into the process's view.
void WriteStartupState(std::int32_t value);
