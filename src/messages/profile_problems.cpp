/*
 * Holds message text against the characters a profile allows, and swaps in variants the profile
 * does hold. ProfilePolicy offers both steps to the table converter, which calls Replace first and
 * Check on the result.
 */
#include "quillan/profile_problems.h"

#include "quillan/utf8.h"
#include "quillan/variant_text.h"

#include <algorithm>

namespace quillan {

void HoldAgainstProfile(std::string_view utf8, const Profile& profile,
                        std::vector<MessageProblem>& problems) {
    if (profile.IsDefault()) return;
    std::vector<MessageProblem> outside;
    // Counts characters from 1. Malformed sequences are counted but not judged.
    std::size_t column = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const ScannedChar c = ScanUtf8(utf8, i);
        ++column;
        if (c.wellFormed) {
            const CharSet set = CharSetOf(c.codePoint);
            // One that code page 932 lacks is named as that already.
            if (set != CharSet::Unassigned && !profile.Holds(c.codePoint, set)) {
                outside.push_back({column, std::string(utf8.substr(i, c.length)),
                                   MessageProblemKind::OutsideProfile, false});
            }
        }
        i += c.length;
    }
    // Sorting is needed only when something was added, to fit the new problems among those already
    // listed.
    if (!outside.empty()) {
        problems.insert(problems.end(), outside.begin(), outside.end());
        SortProblemsByColumn(problems);
    }
}

std::string ProfilePolicy::Replace(std::size_t line, std::string_view utf8,
                                   std::vector<std::string>& replaced) const {
    // `lines_` must be sorted in ascending order, or the binary search can miss a line that was
    // asked for.
    const bool asked =
        replace_ || (lines_ && std::binary_search(lines_->begin(), lines_->end(), line));
    if (!asked || !find_) return {};
    VariantText changed = ReplaceVariants(utf8, profile_, find_);
    for (const VariantChoice& choice : changed.replaced)
        replaced.push_back(DescribeSuggestions(choice.from, choice.to));
    // Empty means "nothing changed", not "the text is now empty".
    return changed.replaced.empty() ? std::string() : std::move(changed.text);
}

void ProfilePolicy::Check(std::string_view utf8, std::vector<MessageProblem>& problems) const {
    HoldAgainstProfile(utf8, profile_, problems);
}

} // namespace quillan
