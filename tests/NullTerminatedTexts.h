#pragma once
// The argument and environment vectors execve takes, over texts the caller keeps alive until the
// call: each text's characters, then a null.
#include <string>
#include <vector>

namespace qvtest {

inline std::vector<char*> NullTerminatedTexts(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}
