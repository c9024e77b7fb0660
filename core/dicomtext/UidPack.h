#pragma once
// Shorter forms of DICOM UIDs: a byte form for database keys and a letter form for file and
// folder names. Texts that are not UIDs pack too, in a raw variant of each form.
#include <string>

// Flags of UidPack::Pack and UidPack::Unpack, combined by OR.
inline constexpr unsigned UIDPACK_NONE = 1;  // plain text allowed (short or badly compressible texts)
inline constexpr unsigned UIDPACK_B121 = 2;  // byte form: bytes 0x01-0x7F but TAB, LF, CR, BEL, ' and backslash
inline constexpr unsigned UIDPACK_B26 = 4;   // letter form: capital letters; wins over UIDPACK_B121 when packing

namespace UidPack {

// Packs text into out. False only for a null text or, for wide input, a code unit above 0xFF;
// every other text packs (in the raw variant when it is not made of digits and "."). Each code
// unit of out holds one byte value. Instantiated for input char and wchar_t into strings of
// char, char16_t, char32_t and wchar_t.
template <typename InChar, typename OutChar>
[[nodiscard]] bool Pack(const InChar* text, std::basic_string<OutChar>& out, unsigned flags);

// Turns a packed (or, with UIDPACK_NONE, plain) text back into the UID. False for a text that is
// no valid form under flags; out may then hold part of a result.
template <typename InChar, typename OutChar>
[[nodiscard]] bool Unpack(const InChar* text, std::basic_string<OutChar>& out, unsigned flags);

}  // namespace UidPack
