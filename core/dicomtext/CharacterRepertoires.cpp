/*
 * Keeps the repertoire rows and answers lookups in both directions. Decoding indexes the tables of
 * DicomTextTables.h directly, while encoding and membership use reverse tables that Tables()
 * builds on the first lookup that needs them. The build has an order to keep: bytes by code point
 * for the rows first, then membership, which is derived from them. Afterwards the tables are only
 * read. The row number is the shared key: it picks the entry of kRows, the single-byte table, the
 * encoding blocks and the bit in a membership set.
 */
#include "core/dicomtext/CharacterRepertoires.h"

#include "core/dicomtext/DicomTextTables.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <memory>
#include <vector>

namespace dcmcs::repertoire {

namespace tables = dicomtext::tables;

// The position in this array is the row number used by the k constants, kPreference,
// tables::kSingleByte and Bit, so moving a row means changing them all. ISO_IR 58, for instance,
// sits at position 2 but reads double-byte table 0.
const std::array<Row, kRowCount> kRows = {{
    {6, "\x1B(B", true, -1, false},   {13, "\x1B)I", true, -1, false},  {58, "\x1B$)A", false, 0, false},
    {87, "\x1B$B", false, 1, true},   {100, "\x1B-A", true, -1, false}, {101, "\x1B-B", true, -1, false},
    {109, "\x1B-C", true, -1, false}, {110, "\x1B-D", true, -1, false}, {126, "\x1B-F", true, -1, false},
    {127, "\x1B-G", true, -1, false}, {138, "\x1B-H", true, -1, false}, {144, "\x1B-L", true, -1, false},
    {148, "\x1B-M", true, -1, false}, {149, "\x1B$)C", false, 2, false}, {159, "\x1B$(D", false, 3, true},
    {166, "\x1B-T", true, -1, false}, {203, "\x1B-b", true, -1, false},
}};

// Holds row numbers, not terms: 0, 4, 5, 11 stand for ISO_IR 6, 100, 101 and 144. Each row appears
// once, the double-byte ones last.
const std::array<int, kRowCount> kPreference = {0, 4, 5, 11, 8, 9, 10, 12, 16, 1, 15, 6, 7, 3, 14, 13, 2};

// Term 100 gives row 4; 192 gives -1, so UTF-8 has to be recognised before its number gets here.
int RowOfTerm(long term)
{
    for (int row = 0; row < kRowCount; ++row)
        if (kRows[static_cast<std::size_t>(row)].term == term)
            return row;
    return -1;
}

ValueClass ClassOfVr(int evr)
{
    switch (static_cast<DcmEVR>(evr)) {
    case EVR_PN:
        return ValueClass::PersonName;
    case EVR_SH:
    case EVR_LO:
    case EVR_UC:
        return ValueClass::MultiValued;
    case EVR_ST:
    case EVR_LT:
    case EVR_UT:
        return ValueClass::Text;
    // Any representation not listed lands here, and the character set then has no effect on its
    // value.
    default:
        return ValueClass::Bytes;
    }
}

std::uint16_t DecodePair(int row, unsigned char first, unsigned char second)
{
    // The row is used as an index as it comes, so callers must rule out -1 first.
    const Row& info = kRows[static_cast<std::size_t>(row)];
    if (info.doubleByte < 0)
        return tables::kUndefined;
    // A repertoire has 94 by 94 cells, from 0x21 to 0x7E in G0 and from 0xA1 to 0xFE in G1. The G1
    // pair 0xB0 0xA1 reads cell 15 * 94 + 0 = 1410.
    const unsigned char base = info.g0 ? 0x21 : 0xA1;
    if (first < base || first > base + 93 || second < base || second > base + 93)
        return tables::kUndefined;
    return tables::kDoubleByte[info.doubleByte][(first - base) * 94 + (second - base)];
}

namespace {

// Two-level tables by high and low byte of the code point, built once from the decoding tables.
struct EncodingTables {
    using Block = std::array<std::uint16_t, 256>;
    using MemberBlock = std::array<std::uint32_t, 256>;
    // A null pointer means that the row holds nothing with that high byte. The blocks belong to
    // the vectors below.
    std::array<std::array<Block*, 256>, kRowCount> rows{};
    std::array<MemberBlock*, 256> membership{};
    std::array<std::uint32_t, 65536> gb18030{};  // bytes packed first byte lowest; 0 = unmapped
    // Each block is its own allocation, so the raw pointers above stay valid while this vector
    // grows.
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<std::unique_ptr<MemberBlock>> memberBlocks;

    void Set(int row, std::uint32_t cp, std::uint16_t value)
    {
        Block*& block = rows[static_cast<std::size_t>(row)][cp >> 8];
        if (!block) {
            // make_unique zero-fills the block, and zero is what marks a code point as not held.
            blocks.push_back(std::make_unique<Block>());
            block = blocks.back().get();
        }
        // The first byte or pair that decodes to a code point is the one written.
        if ((*block)[cp & 0xFF] == 0)
            (*block)[cp & 0xFF] = value;
    }

    void AddMember(int row, std::uint32_t cp)
    {
        MemberBlock*& block = membership[cp >> 8];
        if (!block) {
            memberBlocks.push_back(std::make_unique<MemberBlock>());
            block = memberBlocks.back().get();
        }
        (*block)[cp & 0xFF] |= Bit(row);
    }

    EncodingTables()
    {
        for (int row = 0; row < kRowCount; ++row) {
            const Row& info = kRows[static_cast<std::size_t>(row)];
            if (row == kAscii) {
                for (std::uint32_t cp = 0; cp < 0x80; ++cp)
                    Set(row, cp, static_cast<std::uint16_t>(cp));
            } else if (info.singleByte) {
                for (int b = 0; b < 256; ++b) {
                    const std::uint16_t cp = tables::kSingleByte[row][b];
                    if (cp != tables::kUndefined)
                        Set(row, cp, static_cast<std::uint16_t>(b));
                }
            } else {
                // A pair is packed with its first byte in the low half: 0x30 0x21 becomes 0x2130.
                // The second byte is at least 0x21, so a pair is never below 0x100 and cannot be
                // taken for a single byte.
                const unsigned char base = info.g0 ? 0x21 : 0xA1;
                for (int first = 0; first < 94; ++first)
                    for (int second = 0; second < 94; ++second) {
                        const std::uint16_t cp = tables::kDoubleByte[info.doubleByte][first * 94 + second];
                        if (cp != tables::kUndefined)
                            Set(row, cp, static_cast<std::uint16_t>((base + first) | ((base + second) << 8)));
                    }
                // The control characters U+0080 to U+009F are entered as single bytes after the
                // pairs, so a pair for the same code point would win.
                for (std::uint32_t cp = 0x80; cp < 0xA0; ++cp)
                    Set(row, cp, static_cast<std::uint16_t>(cp));
                if (row == kGb2312 || row == kKsX1001)
                    for (std::uint32_t cp = 0; cp < 0x80; ++cp)
                        Set(row, cp, static_cast<std::uint16_t>(cp));
            }
        }
        // Membership is read back from the finished encoding blocks, so this must follow the loop
        // above. U+0000 is tested by position because its encoded value is 0, which otherwise
        // means not held.
        for (int row = 0; row < kRowCount; ++row)
            for (std::uint32_t high = 0; high < 256; ++high)
                if (const Block* block = rows[static_cast<std::size_t>(row)][high])
                    for (std::uint32_t low = 0; low < 256; ++low)
                        if ((*block)[low] != 0 || (high == 0 && low == 0)) {
                            const std::uint32_t cp = high << 8 | low;
                            // KS X 1001 carries ASCII only beside its pairs; it is never chosen for it.
                            if (row == kKsX1001 && cp >= 0x01 && cp <= 0x7F)
                                continue;
                            AddMember(row, cp);
                        }
        // Bytes kept from an unknown character set come back as U+E000-U+E07F; ISO 8859-1 is
        // the repertoire that stands for them.
        for (std::uint32_t cp = 0xE000; cp < 0xE080; ++cp) {
            // AddMember makes sure the block exists; the assignment then drops any other row that
            // holds the code point.
            AddMember(kLatin1, cp);
            (*membership[cp >> 8])[cp & 0xFF] = Bit(kLatin1);
        }

        // Two-byte codes are entered before four-byte ones, so the shorter code wins when both
        // exist. The top byte stores the length, which keeps four-byte index 0 distinct from an
        // unmapped entry.
        for (int lead = 0; lead < 126; ++lead)
            for (int trail = 0; trail < 191; ++trail) {
                const std::uint16_t cp = tables::kGb18030TwoByte[lead * 191 + trail];
                if (cp != tables::kUndefined && gb18030[cp] == 0)
                    gb18030[cp] = static_cast<std::uint32_t>((0x81 + lead) | ((0x40 + trail) << 8)) | (2u << 24);
            }
        for (std::uint32_t index = 0; index < tables::kGb18030FourByteCount; ++index) {
            const std::uint16_t cp = tables::kGb18030FourByte[index];
            if (cp != tables::kUndefined && gb18030[cp] == 0)
                gb18030[cp] = index | (4u << 24);
        }
    }
};

const EncodingTables& Tables()
{
    // A function-local static is built once even when several threads arrive together.
    static const EncodingTables instance;
    return instance;
}

}  // namespace

std::uint16_t Encode(int row, std::uint32_t cp)
{
    // Keeps cp >> 8 within the 256 block pointers.
    if (cp > 0xFFFF)
        return 0;
    const auto* block = Tables().rows[static_cast<std::size_t>(row)][cp >> 8];
    return block ? (*block)[cp & 0xFF] : 0;
}

std::uint32_t Membership(std::uint32_t cp)
{
    if (cp > 0xFFFF)
        return 0xFF000000u;
    const auto* block = Tables().membership[cp >> 8];
    const std::uint32_t set = block ? (*block)[cp & 0xFF] : 0;
    if (set == 0)
        return 0xFF000000u;
    // Clearing the lowest set bit leaves zero when one row alone holds the code point. For row 4
    // the set is 0x10 and the result 0x05000010.
    if ((set & (set - 1)) == 0)
        return set | static_cast<std::uint32_t>(__builtin_ctz(set) + 1) << 24;
    return set;
}

Gb18030Code EncodeGb18030(std::uint32_t cp)
{
    Gb18030Code code{{0, 0, 0, 0}, 0};
    if (cp < 0x80) {
        code.bytes[0] = static_cast<unsigned char>(cp);
        code.count = 1;
        return code;
    }
    // Code points above U+FFFF are reported as unmapped, with count 0.
    if (cp > 0xFFFF)
        return code;
    const std::uint32_t entry = Tables().gb18030[cp];
    if ((entry >> 24) == 2) {
        code.bytes[0] = static_cast<unsigned char>(entry & 0xFF);
        code.bytes[1] = static_cast<unsigned char>((entry >> 8) & 0xFF);
        code.count = 2;
    } else if ((entry >> 24) == 4) {
        // Undoes the mixed-radix index of a four-byte code, whose digits have 10, 126 and 10
        // values after the first byte. Index 13861 gives 1, 1, 0, 1 and so the bytes 0x82 0x31
        // 0x81 0x31.
        const std::uint32_t index = entry & 0xFFFFFF;
        code.bytes[0] = static_cast<unsigned char>(0x81 + index / 12600);
        code.bytes[1] = static_cast<unsigned char>(0x30 + (index / 1260) % 10);
        code.bytes[2] = static_cast<unsigned char>(0x81 + (index / 10) % 126);
        code.bytes[3] = static_cast<unsigned char>(0x30 + index % 10);
        code.count = 4;
    }
    return code;
}

}  // namespace dcmcs::repertoire
