/*
 * Checks the packer against rows of known UIDs and their two packed forms. RunSelfTest takes the
 * rows through one pair of character types after another; RunInstantiation crosses each row with
 * both flag sets, and CheckRow packs the UID, compares, unpacks and compares again. The first
 * failure ends the run and comes back as a printable line, which RunSelfTestOrAbort prints before
 * it aborts.
 */
#include "core/dicomtext/UidPackSelfTest.h"

#include "core/dicomtext/UidPack.h"

#include <cstdio>
#include <cstdlib>

namespace UidPack {
namespace {

template <typename Char>
std::basic_string<Char> Widen(const char* text)
{
    std::basic_string<Char> out;
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended: where char is
    // signed, 0xE9 would otherwise become 0xFFE9 in char16_t instead of 0x00E9.
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<Char>(static_cast<unsigned char>(*p)));
    return out;
}

struct FlagSet {
    unsigned flags;
    const char* name;
};
// Indexed in step with forms in RunInstantiation: entry 0 goes with byteForm and entry 1 with
// letterForm, so both orders must change together.
constexpr FlagSet kFlagSets[] = {
    {UIDPACK_B121 | UIDPACK_NONE, "UIDPACK_B121 | UIDPACK_NONE"},
    {UIDPACK_B26 | UIDPACK_NONE, "UIDPACK_B26 | UIDPACK_NONE"},
};

// 0 when the round trip holds, else the failure code: 1 packing failed, 2 packed text differs,
// 3 unpacking failed, 4 unpacked UID differs.
template <typename InChar, typename OutChar>
int CheckRow(const char* uid, const char* expected, unsigned flags)
{
    const std::basic_string<InChar> input = Widen<InChar>(uid);
    std::basic_string<OutChar> packed;
    if (!Pack(input.c_str(), packed, flags))
        return 1;
    if (packed != Widen<OutChar>(expected))
        return 2;
    std::basic_string<OutChar> unpacked;
    // Unpack reads InChar here while packed holds OutChar, so the expected text, just proved equal
    // to packed, is widened again as the input.
    if (!Unpack(Widen<InChar>(expected).c_str(), unpacked, flags))
        return 3;
    if (unpacked != Widen<OutChar>(uid))
        return 4;
    return 0;
}

template <typename InChar, typename OutChar>
std::optional<std::string> RunInstantiation(std::span<const SelfTestVector> vectors, const char* label)
{
    for (const SelfTestVector& row : vectors) {
        const char* forms[] = {row.byteForm, row.letterForm};
        for (std::size_t i = 0; i < 2; ++i) {
            const int code = CheckRow<InChar, OutChar>(row.uid, forms[i], kFlagSets[i].flags);
            if (code != 0) {
                char line[512];
                std::snprintf(line, sizeof line, "fatal error: uid_pack_test%s('%s', '%s', %s) failed [%d]\n", label,
                              row.uid, forms[i], kFlagSets[i].name, code);
                return std::string(line);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RunSelfTest(std::span<const SelfTestVector> vectors)
{
    if (auto failure = RunInstantiation<char, char>(vectors, "<char,std::string>"))
        return failure;
    if (auto failure = RunInstantiation<char, char16_t>(vectors, "<char,std::u16string>"))
        return failure;
    if (auto failure = RunInstantiation<char, char32_t>(vectors, "<char,std::u32string>"))
        return failure;
    if (auto failure = RunInstantiation<char, char>(vectors, "<char,std::string>"))
        return failure;
    return RunInstantiation<wchar_t, wchar_t>(vectors, "<wchar_t,std::wstring>");
}

void RunSelfTestOrAbort(std::span<const SelfTestVector> vectors)
{
    if (const auto failure = RunSelfTest(vectors)) {
        std::fputs(failure->c_str(), stderr);
        std::abort();
    }
}

}  // namespace UidPack
