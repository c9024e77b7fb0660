#pragma once
// The command-line options that describe a version block, shared by the build-time tools that
// write one (the version-block generator and the resource compiler), so that a program and its
// packs are described by the same values:
//   --file-type app|dll
//   --file-version a.b.c.d          --product-version a.b.c.d
//   --file-flags <number>           VS_FF_* bits (0x prefix for hexadecimal)
//   --translation llll:cccc         a (language, code page) pair, hexadecimal; repeatable
//   --string llll:cccc:Key=Value    a text of that translation's table (UTF-8); repeatable
//   --build-date                    adds "BuildDate" (today, YYYY-MM-DD) to every table
// Bad values throw std::runtime_error with a message naming them.
#include "platform/resources/VersionBlock.h"

#include <string>

namespace qvtools {

class VersionBlockOptions {
public:
    VersionBlockOptions();

    // True when `option` takes no value and was taken.
    bool TakeFlag(const std::string& option);
    // True when `option` is one of the options above and its value was taken.
    bool Take(const std::string& option, const std::string& value);
    // The block described, the build date added when asked for. The process's character type
    // must be UTF-8 (C.UTF-8).
    platform::VersionBlockContents Contents() const;

private:
    platform::VersionBlockContents m_contents;
    bool m_buildDate = false;
};

}
