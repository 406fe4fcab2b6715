/*
 * Turns character sets into the names the windows show and builds the FANUC box's tooltip from
 * them. The tooltip starts with a heading chosen by profile, adds a line for each listed
 * character, and closes with a mark when the list was cut short. Both the table window and the
 * tooltip take their set names from CharSetLabel, so they agree.
 */
#include "quillan/ui/char_sets.h"

#include "quillan/ui/profile_choice.h"
#include "quillan/ui/texts.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

namespace quillan::ui {

std::string_view CharSetLabel(CharSet set) {
    switch (set) {
    case CharSet::Ascii:
        return text::kSetAscii;
    case CharSet::JisX0201Katakana:
        return text::kSetHalfWidthKatakana;
    case CharSet::OtherSingleByte:
        return text::kSetOtherSingleByte;
    case CharSet::JisX0208NonKanji:
        return text::kSetJisNonKanji;
    case CharSet::JisX0208Level1:
        return text::kSetJisLevel1;
    case CharSet::JisX0208Level2:
        return text::kSetJisLevel2;
    case CharSet::NecRow13:
        return text::kSetNecRow13;
    case CharSet::NecIbmExtension:
        return text::kSetNecIbm;
    case CharSet::IbmExtension:
        return text::kSetIbm;
    case CharSet::UserDefined:
        return text::kSetUserDefined;
    case CharSet::Unassigned:
        return text::kSetUnassigned;
    }
    // The switch has no default, so a compiler can warn of a set without a label; a value outside
    // the enumeration ends here.
    return text::kSetUnassigned;
}

std::string FanucMarkTip(const FanucUnshownChars& unshown, const Profile& profile) {
    if (unshown.empty()) return {};
    std::string tip = profile.IsDefault()
                          ? std::string(text::kFanucUnshownHeading)
                          : std::string(text::kProfileUnheldBefore) + ProfileLabel(profile) +
                                std::string(text::kProfileUnheldAfter);
    for (const CharInfo& info : unshown.chars) {
        tip += '\n';
        tip += info.text + " " + FormatCodePoint(info.codePoint) + " " + info.sjis + " (" +
               std::string(CharSetLabel(info.set)) + ")";
        // Variants are looked up by code point, so a character without one gets no suggestions,
        // and the default profile asks for none.
        if (!profile.IsDefault() && HasCodePoint(info)) {
            const std::string suggestions =
                DescribeSuggestions(info.codePoint, SuggestFor(info.codePoint, profile));
            if (!suggestions.empty()) tip += "  " + suggestions;
        }
    }
    if (unshown.more) {
        tip += '\n';
        tip += text::kMore;
    }
    return tip;
}

} // namespace quillan::ui
