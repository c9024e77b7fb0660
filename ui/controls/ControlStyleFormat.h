#pragma once
// The byte layout of control-style programs, as the build-time assembler writes them and the
// skinned renderer reads them: the resources' signatures and header, the opcodes and the ranges
// of encoded coordinate and colour words. Both sides take them from here so that they cannot
// drift apart; docs/control-style-format.md describes the text form.
#include <cstddef>
#include <cstdint>

namespace skinned {

// A style: the signature, then seven header words (state count, width, height, left, top, right
// and bottom margin), then its program. A sub-program: its signature, then its program.
inline constexpr char kStyleSignature[] = "CTLSTYLE";
inline constexpr std::size_t kStyleSignatureSize = sizeof kStyleSignature - 1;
inline constexpr std::size_t kStyleHeaderSize = kStyleSignatureSize + 7 * 2;
inline constexpr char kSubProgramSignature[] = "CTLSUB";
inline constexpr std::size_t kSubProgramSignatureSize = sizeof kSubProgramSignature - 1;

enum Opcode : std::uint16_t {
    kEnd = 0,
    kReserved = 1,
    kSetColor = 2,
    kMixColor = 3,
    kClearStops = 4,
    kStop = 5,
    kMakePalette = 6,
    kRemapPalette = 7,
    kShade = 8,
    kBlend = 9,
    kToStrip = 10,
    kNewBitmaps = 11,
    kName = 12,
    kSetVariable = 13,
    kCall = 14,
    kOpcodeCount = 15,
};

// Coordinate words: the width itself is kWidthWord, the height kHeightWord, each with an offset
// from -1022 to +1; variable i is kVariableWords + kVariableStride * i + kVariableZero, with an
// offset from -256 to +255.
inline constexpr std::uint16_t kWidthWord = 0xFFFE;
inline constexpr std::uint16_t kHeightWord = 0xFBFE;
inline constexpr std::uint16_t kVariableWords = 0x1000;
inline constexpr int kVariableStride = 512;
inline constexpr int kVariableZero = 256;

// Colour words: table keys lie below kWhiteColors; white of alpha a is kWhiteColors + a, opaque
// grey of level g is kGreyColors + g.
inline constexpr std::uint16_t kWhiteColors = 0xFE00;
inline constexpr std::uint16_t kGreyColors = 0xFF00;

}
