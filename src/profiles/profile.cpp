/*
 * Decides whether a target control shows a character, by one of three measures: the character's
 * code page 932 set, a fixed tape set, or a user's sorted list. The code-point and CharInfo forms
 * of Holds both end in the form that takes a code point and a set, where the measure is chosen.
 * FindUnheldChars applies that test to a whole text.
 */
#include "quillan/profile.h"

#include "quillan/cp932_text.h"
#include "quillan/error.h"
#include "quillan/utf8.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quillan {

namespace {

// The ISO 840 tape set: upper-case letters, digits, the blank and its punctuation. Lower-case
// letters, kana, "$", "¥" and "!" are not in it.
bool InIso840(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ') return true;
    return std::u32string_view(U"%()+,-./:#*=").find(c) != std::u32string_view::npos;
}

bool IsSeparator(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\u3000' || c == U'\f' ||
           c == U'\v';
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

} // namespace

Profile Profile::Iso840() {
    Profile profile;
    profile.kind_ = Kind::Iso840;
    profile.name_ = "iso840";
    return profile;
}

Profile Profile::FromCharacterList(std::string_view bytes, std::string name) {
    std::string utf8;
    // The byte order mark goes first; left in, it would be listed as the character U+FEFF.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // UTF-8 is tried first, so bytes that are valid in both encodings are read as UTF-8.
    if (IsUtf8Text(bytes)) {
        utf8 = bytes;
    } else if (IsCp932Text(bytes)) {
        utf8 = Cp932ToUtf8(bytes).text;
    } else {
        throw Error(name + ": a character list must be UTF-8 or code page 932 text");
    }
    Profile profile;
    profile.kind_ = Kind::CharacterList;
    profile.name_ = std::move(name);
    // Marked, then read out in order: sorted and each once without a sort's code, which the
    // browser page would carry twice.
    std::vector<bool> listed(0x110000);
    bool any = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const ScannedChar c = ScanUtf8(utf8, i);
        i += c.length;
        if (!c.wellFormed || IsSeparator(c.codePoint)) continue;
        // A well-formed character is at most U+10FFFF, the last index of the 0x110000 marks. A
        // repeated character just sets its mark again.
        listed[c.codePoint] = true;
        any = true;
    }
    // An empty file, or one of separators alone, ends here. The name was moved into the profile
    // above, so the message reads it from there.
    if (!any) throw Error(profile.name_ + ": the character list holds no character");
    for (char32_t c = 0; c < listed.size(); ++c) {
        if (listed[c]) profile.list_.push_back(c);
    }
    return profile;
}

bool Profile::Holds(char32_t codePoint, CharSet set) const {
    switch (kind_) {
    case Kind::Jis0208:
        return FanucCanShow(set);
    case Kind::Iso840:
        return InIso840(codePoint);
    case Kind::CharacterList:
        // Blanks are tested apart because FromCharacterList drops them as separators. The binary
        // search relies on the ascending order in which that function fills the list.
        return IsBlank(codePoint) || std::binary_search(list_.begin(), list_.end(), codePoint);
    }
    return false;
}

bool Profile::Holds(char32_t codePoint) const {
    const CharSet set = CharSetOf(codePoint);
    return set != CharSet::Unassigned && Holds(codePoint, set);
}

bool Profile::Holds(const CharInfo& info) const {
    // jis0208 looks at the set alone, so 0 can stand in for the code point, even for a lone lead
    // byte. Under iso840 a 0 is outside the tape set, so bytes without a character are not held.
    if (IsDefault() || !HasCodePoint(info)) return Holds(0, info.set);
    return Holds(info.codePoint, info.set);
}

FanucUnshownChars FindUnheldChars(std::string_view cp932, const Profile& profile,
                                  std::size_t limit) {
    if (profile.IsDefault()) return FindFanucUnshownChars(cp932, limit);
    return FindUnshownChars(
        cp932, limit,
        [](const CharInfo& info, const void* held) {
            // The callback captures nothing; the profile reaches it as the untyped pointer passed
            // last.
            return static_cast<const Profile*>(held)->Holds(info);
        },
        &profile);
}

CharSet CharSetOf(char32_t codePoint) {
    const std::optional<std::uint16_t> code = Cp932CodeOf(codePoint);
    if (!code) return CharSet::Unassigned;
    // The high byte comes first. A code such as 0x889F is classified as the two bytes 88 9F; 0x41
    // gives 00 41, and only the second byte is passed on.
    const char bytes[2] = {static_cast<char>(*code >> 8), static_cast<char>(*code & 0xFF)};
    return ClassifyCharacter(*code > 0xFF ? std::string_view(bytes, 2)
                                          : std::string_view(bytes + 1, 1));
}

std::optional<Profile> BuiltInProfile(std::string_view name) {
    if (name == "jis0208") return Profile();
    if (name == "iso840") return Profile::Iso840();
    return std::nullopt;
}

} // namespace quillan
