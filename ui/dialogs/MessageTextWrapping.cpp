#include "ui/dialogs/MessageTextWrapping.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>

namespace {

bool IsBlank(wchar_t character)
{
    return std::iswspace(static_cast<wint_t>(character)) != 0;
}

class LineWrapper {
public:
    LineWrapper(int limit, const LineWidthMeasure& measure) : m_limit(std::max(limit, 0)), m_measure(measure) {}

    // Whether `line` is wider than the limit. Every character is at least a pixel wide, so a
    // prefix of limit + 1 characters that is already too wide settles it without measuring the
    // rest: a text of any length is wrapped in time proportional to its length.
    bool Exceeds(std::wstring_view line) const
    {
        const std::size_t bound = static_cast<std::size_t>(m_limit) + 1;
        if (line.size() > bound && m_measure(line.substr(0, bound)) > m_limit)
            return true;
        return m_measure(line) > m_limit;
    }

    void Wrap(std::wstring_view line, std::wstring& out)
    {
        m_out = &out;
        m_lineStart = out.size();
        std::size_t at = 0;
        while (at < line.size()) {
            const bool blank = IsBlank(line[at]);
            std::size_t end = at;
            while (end < line.size() && IsBlank(line[end]) == blank)
                ++end;
            if (blank)
                AppendBlanks(line.substr(at, end - at));
            else
                AppendWord(line.substr(at, end - at));
            at = end;
        }
    }

private:
    std::wstring_view CurrentLine() const { return std::wstring_view(*m_out).substr(m_lineStart); }

    void BreakLine()
    {
        m_out->push_back(L'\n');
        m_lineStart = m_out->size();
    }

    void AppendBlanks(std::wstring_view blanks)
    {
        const std::size_t before = m_out->size();
        m_out->append(blanks);
        if (!Exceeds(CurrentLine()))
            return;
        m_out->resize(before);
        // Blanks that alone overflow an empty line would only make an empty line of it.
        if (before != m_lineStart)
            BreakLine();
    }

    void AppendWord(std::wstring_view word)
    {
        while (!word.empty()) {
            const bool startsLine = m_out->size() == m_lineStart;
            const std::size_t before = m_out->size();
            m_out->append(word);
            if (!Exceeds(CurrentLine()))
                return;
            if (!startsLine) {
                m_out->resize(before);
                BreakLine();
                m_out->append(word);
            }
            if (!Exceeds(word))
                return;
            const std::size_t piece = FittingPrefix(word);
            // A single character wider than the limit keeps its line.
            if (piece >= word.size())
                return;
            m_out->resize(m_lineStart + piece);
            BreakLine();
            word.remove_prefix(piece);
        }
    }

    // The length of the longest prefix of `word` not wider than the limit, at least 1: from the
    // proportional estimate, lengthened or shortened a character at a time.
    std::size_t FittingPrefix(std::wstring_view word) const
    {
        const std::size_t bound = std::min(word.size(), static_cast<std::size_t>(m_limit) + 1);
        const int sampleWidth = m_measure(word.substr(0, bound));
        std::size_t length = sampleWidth > 0 ? static_cast<std::size_t>(static_cast<long long>(m_limit) *
                                                                        static_cast<long long>(bound) / sampleWidth)
                                             : bound;
        length = std::clamp<std::size_t>(length, 1, word.size());
        while (length > 1 && m_measure(word.substr(0, length)) > m_limit)
            --length;
        while (length < word.size() && m_measure(word.substr(0, length + 1)) <= m_limit)
            ++length;
        return length;
    }

    int m_limit;
    const LineWidthMeasure& m_measure;
    std::wstring* m_out = nullptr;
    std::size_t m_lineStart = 0;
};

}

std::wstring WrapMessageText(std::wstring_view text, int limit, const LineWidthMeasure& measure)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    LineWrapper wrapper(limit, measure);
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find(L'\n', start);
        const std::wstring_view line =
            text.substr(start, feed == std::wstring_view::npos ? std::wstring_view::npos : feed - start);
        if (wrapper.Exceeds(line))
            wrapper.Wrap(line, out);
        else
            out.append(line);
        if (feed == std::wstring_view::npos)
            break;
        out.push_back(L'\n');
        start = feed + 1;
    }
    return out;
}
