/*
 * Turns the text description of a picture into metafile bytes, one line at a time.
 * WriteDescribedMetafile cuts the text into lines, SplitWords cuts a line into words, and
 * WriteRecord picks the EmfWriter call that the first word names. The small converters between
 * them check each value and throw a LineFault on a bad one, so a faulty line stops the run before
 * its record is appended. The bounds must be known before the writer is made, and the writer must
 * exist before the first record; its Finish comes last.
 */
#include "tools/emfwrite/EmfDescription.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "tools/emfwrite/EmfWriter.h"

#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace emfwrite {
namespace {

using Words = std::vector<std::string>;

// Thrown by the converters, which don't know where they are in the text; WriteDescribedMetafile
// catches it and puts the line number in front.
struct LineFault {
    std::string text;
};

// The comment is cut off before the split, so a '#' inside a word ends the line there too.
// Splitting on white space also drops the carriage return of a CRLF line. A blank or comment-only
// line gives no words, which the caller has to skip.
Words SplitWords(std::string_view line)
{
    if (const auto comment = line.find('#'); comment != std::string_view::npos)
        line = line.substr(0, comment);
    Words words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Takes the whole word or nothing: "12x" stops before the end, "+5" does not parse, and a number
// too big for 64 bits sets `fault`. The limits are 64-bit so that one function can serve both
// signed and unsigned 32-bit ranges, and the callers' narrowing casts lose nothing.
long long Number(const std::string& word, long long low, long long high)
{
    long long value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    if (fault != std::errc() || stop != end || value < low || value > high)
        throw LineFault{"'" + word + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high)};
    return value;
}

LONG Coordinate(const std::string& word)
{
    return static_cast<LONG>(Number(word, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// The points of the poly records are stored in 16 bits, so 40000 is refused here instead of
// wrapping to a negative coordinate.
SHORT ShortCoordinate(const std::string& word)
{
    return static_cast<SHORT>(Number(word, std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max()));
}

// RRGGBB as written; the record holds it as 0x00BBGGRR.
COLORREF Colour(const std::string& word)
{
    // "FF8000" gives 0xFF8000, which splits into red 0xFF, green 0x80 and blue 0x00 and is stored
    // as 0x000080FF. The length test is needed because the parser alone would also take "F80".
    unsigned value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value, 16);
    if (word.size() != 6 || fault != std::errc() || stop != end)
        throw LineFault{"'" + word + "' is not a colour RRGGBB"};
    return RGB(static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value));
}

DWORD Slot(const std::string& word)
{
    // Slot 0 names the metafile itself, and the header counts slots in 16 bits.
    return static_cast<DWORD>(Number(word, 1, 0xFFFE));
}

template <class Value>
Value Choice(const std::string& word, const std::map<std::string, Value>& choices)
{
    const auto found = choices.find(word);
    if (found == choices.end())
        throw LineFault{"unknown word '" + word + "'"};
    return found->second;
}

// `count` includes the record's own word, hence the 1 taken off in the message: 5 here reads as
// "takes 4 values".
void ExpectCount(const Words& words, std::size_t count)
{
    if (words.size() != count)
        throw LineFault{"'" + words[0] + "' takes " + std::to_string(count - 1) + " values"};
}

RECTL Rect(const Words& words)
{
    // The count is checked before any word is indexed. The braces evaluate left to right, so the
    // first bad coordinate is the one reported.
    ExpectCount(words, 5);
    return {Coordinate(words[1]), Coordinate(words[2]), Coordinate(words[3]), Coordinate(words[4])};
}

// Reads words `from` up to but not including `to` as x, y pairs. An empty range is a fault as well
// as an odd one, so a poly record or a part of a polypolygon has at least one point.
std::vector<POINTS> Points(const Words& words, std::size_t from, std::size_t to)
{
    if ((to - from) % 2 != 0 || to == from)
        throw LineFault{"'" + words[0] + "' takes pairs of coordinates"};
    std::vector<POINTS> points;
    for (std::size_t i = from; i < to; i += 2)
        points.push_back({ShortCoordinate(words[i]), ShortCoordinate(words[i + 1])});
    return points;
}

// Appends one record for one line. `words` must not be empty, since the first one is read
// unchecked. Verbs that differ only in their record type share a table and a branch; the others
// have a branch of their own that checks the word count before indexing.
void WriteRecord(EmfWriter& writer, const Words& words)
{
    static const std::map<std::string, DWORD> kPolys = {{"polyline", EMR_POLYLINE16},
                                                        {"polygon", EMR_POLYGON16},
                                                        {"polybezier", EMR_POLYBEZIER16},
                                                        {"polybezierto", EMR_POLYBEZIERTO16},
                                                        {"polylineto", EMR_POLYLINETO16}};
    static const std::map<std::string, DWORD> kBare = {
        {"beginpath", EMR_BEGINPATH}, {"endpath", EMR_ENDPATH}, {"closefigure", EMR_CLOSEFIGURE}, {"save", EMR_SAVEDC}};
    static const std::map<std::string, DWORD> kPaints = {
        {"fillpath", EMR_FILLPATH}, {"strokepath", EMR_STROKEPATH}, {"strokeandfillpath", EMR_STROKEANDFILLPATH}};
    static const std::map<std::string, UINT> kPenStyles = {
        {"solid", PS_SOLID}, {"dash", PS_DASH}, {"dot", PS_DOT}, {"dashdot", PS_DASHDOT}, {"null", PS_NULL}};
    static const std::map<std::string, UINT> kBrushStyles = {{"solid", BS_SOLID}, {"null", BS_NULL}};
    static const std::map<std::string, int> kStock = {{"null-pen", NULL_PEN},
                                                      {"black-pen", BLACK_PEN},
                                                      {"null-brush", NULL_BRUSH},
                                                      {"white-brush", WHITE_BRUSH},
                                                      {"black-brush", BLACK_BRUSH}};
    static const std::map<std::string, int> kFillModes = {{"alternate", ALTERNATE}, {"winding", WINDING}};

    const std::string& verb = words[0];
    if (const auto poly = kPolys.find(verb); poly != kPolys.end()) {
        writer.Poly16(poly->second, Points(words, 1, words.size()));
    } else if (const auto bare = kBare.find(verb); bare != kBare.end()) {
        ExpectCount(words, 1);
        writer.Bare(bare->second);
    } else if (const auto paint = kPaints.find(verb); paint != kPaints.end()) {
        ExpectCount(words, 1);
        writer.PaintPath(paint->second);
    } else if (verb == "pen") {
        ExpectCount(words, 5);
        writer.CreatePen(Slot(words[1]), Choice(words[2], kPenStyles), static_cast<LONG>(Number(words[3], 0, 32767)),
                         Colour(words[4]));
    } else if (verb == "brush") {
        ExpectCount(words, 4);
        writer.CreateBrush(Slot(words[1]), Choice(words[2], kBrushStyles), Colour(words[3]));
    } else if (verb == "select") {
        ExpectCount(words, 2);
        // Stock names are tried first; any other word has to be a slot number, so a misspelt stock
        // name is reported as a bad number.
        if (kStock.count(words[1]) != 0)
            writer.SelectStockObject(kStock.at(words[1]));
        else
            writer.SelectObject(Slot(words[1]));
    } else if (verb == "delete") {
        ExpectCount(words, 2);
        writer.DeleteObject(Slot(words[1]));
    } else if (verb == "fillmode") {
        ExpectCount(words, 2);
        writer.SetPolyFillMode(Choice(words[1], kFillModes));
    } else if (verb == "restore") {
        if (words.size() > 2)
            throw LineFault{"'restore' takes at most one value"};
        writer.RestoreDC(words.size() == 2 ? static_cast<LONG>(Number(words[1], -0xFFFF, -1)) : -1);
    } else if (verb == "moveto" || verb == "lineto") {
        ExpectCount(words, 3);
        if (verb == "moveto")
            writer.MoveTo(Coordinate(words[1]), Coordinate(words[2]));
        else
            writer.LineTo(Coordinate(words[1]), Coordinate(words[2]));
    } else if (verb == "rectangle" || verb == "ellipse") {
        writer.Box(verb == "rectangle" ? EMR_RECTANGLE : EMR_ELLIPSE, Rect(words));
    } else if (verb == "polypolygon") {
        std::vector<std::vector<POINTS>> polygons;
        std::size_t from = 1;
        // Runs one step past the last word so that the end of the line closes the last polygon
        // just as a bar does; the size is tested first to keep that step from reading a word. In
        // "polypolygon 0 0 4 0 4 4 | 1 1 2 1 2 2" the bar is word 7, so the calls cover words 1 to
        // 6 and 8 to 13. The bar must stand between blanks to be a word.
        for (std::size_t i = 1; i <= words.size(); ++i) {
            if (i == words.size() || words[i] == "|") {
                polygons.push_back(Points(words, from, i));
                from = i + 1;
            }
        }
        writer.PolyPolygon16(polygons);
    } else if (verb == "record") {
        if (words.size() < 2)
            throw LineFault{"'record' takes a type"};
        std::vector<DWORD> values;
        // The range joins the signed and unsigned 32-bit ones, so -1 and 4294967295 both store
        // 0xFFFFFFFF.
        for (std::size_t i = 2; i < words.size(); ++i)
            values.push_back(static_cast<DWORD>(Number(words[i], std::numeric_limits<LONG>::min(), 0xFFFFFFFFll)));
        writer.Record(static_cast<DWORD>(Number(words[1], 1, 0xFFFFFFFFll)), values);
    } else {
        throw LineFault{"unknown record '" + verb + "'"};
    }
}

}

// `metafile` is assigned only on success and `error` only on failure; the other one keeps what the
// caller had in it.
bool WriteDescribedMetafile(std::string_view description, std::vector<BYTE>& metafile, std::string& error)
{
    std::optional<EmfWriter> writer;
    // Held back until the next line with words, because that line may be the frame, which
    // EmfWriter takes only in its constructor.
    std::optional<RECTL> bounds;
    int lineNumber = 0;
    std::size_t start = 0;
    try {
        // A missing final newline makes `find` return npos, which the minimum turns into the
        // text's end. For "a\nb" the ends are 1 and 3, and `start` becomes 2 and then 4, past the
        // size of 3. An empty text still makes one pass, over an empty line.
        while (start <= description.size()) {
            const std::size_t end = std::min(description.find('\n', start), description.size());
            const std::string_view line = description.substr(start, end - start);
            start = end + 1;
            // Counted before blank lines are skipped, so the number matches what an editor shows.
            ++lineNumber;
            const Words words = SplitWords(line);
            if (words.empty())
                continue;
            if (!bounds) {
                if (words[0] != "bounds")
                    throw LineFault{"the description starts with 'bounds'"};
                bounds = Rect(words);
                continue;
            }
            // A frame is accepted only as the first line after the bounds. Any other line creates
            // the writer with a derived frame and then goes on to be written as a record itself; a
            // later frame reaches WriteRecord and is an unknown record.
            if (!writer) {
                if (words[0] == "frame") {
                    writer.emplace(*bounds, Rect(words));
                    continue;
                }
                writer.emplace(*bounds);
            }
            WriteRecord(*writer, words);
        }
    } catch (const LineFault& fault) {
        error = "line " + std::to_string(lineNumber) + ": " + fault.text;
        return false;
    }
    if (!bounds) {
        error = "the description has no 'bounds'";
        return false;
    }
    // With bounds and no records, the result is still a complete metafile of header and end
    // record.
    if (!writer)
        writer.emplace(*bounds);
    metafile = writer->Finish();
    return true;
}

}
