/*
 * Decides whether two patient IDs match by comparing trimmed views of them. The slash rule
 * rebuilds the second ID in two spellings and looks for the first among them. The rule is
 * one-sided: the first ID is never rewritten, so swapping the arguments can change the answer.
 */
#include "studies/ComparePatientIDs.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}

bool ComparePatientIDs(const std::string& first, const std::string& second, bool slashRule)
{
    const std::string_view one = TrimSpaces(first);
    const std::string_view two = TrimSpaces(second);
    // Eleven characters need the slash, so at most ten digits pass: "123456/7890" matches a first
    // ID of "1234567890" or "123456/7890".
    if (slashRule && two.size() >= 9 && two.size() <= 11 && (two.size() != 11 || two[6] == '/')) {
        const std::string_view head = two.substr(0, 6);
        std::string_view tail = two.substr(6);
        if (!tail.empty() && tail.front() == '/')
            tail.remove_prefix(1);
        // AllDigits is true for an empty text, hence the separate test of the tail.
        if (AllDigits(head) && !tail.empty() && AllDigits(tail)) {
            const std::string withSlash = std::string(head) + "/" + std::string(tail);
            const std::string withoutSlash = std::string(head) + std::string(tail);
            return one == withSlash || one == withoutSlash;
        }
    }
    return one == two;
}
