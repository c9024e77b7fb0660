#pragma once
// Texts the program keeps as plain bytes in the thread's ANSI code page: stored type, kind and
// value names, UIDs, slab texts and unit codes. They are plain ASCII as the program writes them;
// bytes beyond it, which another writer may have put there, are read in the code page.
#include <string>
#include <string_view>

namespace measurements {

// The bytes as wide text: ASCII unit by unit, anything else through the ANSI code page.
std::wstring WidenAnsiText(std::string_view bytes);

}
