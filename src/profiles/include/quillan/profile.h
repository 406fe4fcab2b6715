// What the check holds text against: the characters that the target control shows. The default,
// jis0208, is what a FANUC control shows of code page 932 (single bytes and JIS X 0208); iso840
// is the tape set of program comments on older controls; a character list is a user's own, such
// as the kanji code table of their control typed in once.
#pragma once

#include "quillan/char_info.h"
#include "quillan/code_tips.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

class Profile {
public:
    enum class Kind { Jis0208, Iso840, CharacterList };

    Profile() = default; // jis0208
    static Profile Iso840();
    // The characters of a character list file's bytes: UTF-8 (a BOM allowed), or code page 932
    // where they are not UTF-8. Blanks, tabs and line breaks only separate the characters, and
    // a blank (U+0020, U+3000) is always held. Throws Error when the bytes are neither, or hold
    // no character.
    static Profile FromCharacterList(std::string_view bytes, std::string name);

    Kind kind() const { return kind_; }
    bool IsDefault() const { return kind_ == Kind::Jis0208; }
    // "jis0208", "iso840", or the list's name (its path as given).
    const std::string& Name() const { return name_; }

    // Whether the control shows the character; `set` is where code page 932 has it.
    bool Holds(char32_t codePoint, CharSet set) const;
    // The same for any character: one that code page 932 lacks is never held.
    bool Holds(char32_t codePoint) const;
    // The same for a described character; bytes that stand for no character are held only
    // where JIS X 0208 is the measure (as the set of a lone lead byte tells).
    bool Holds(const CharInfo& info) const;

    // The characters a list holds, in order; empty for the built-in profiles.
    const std::vector<char32_t>& Characters() const { return list_; }

private:
    Kind kind_ = Kind::Jis0208;
    std::string name_ = "jis0208";
    std::vector<char32_t> list_; // sorted, no repeats
};

// The characters of a code page 932 text that `profile` does not hold, each once, in the order
// they first come, `limit` at most. Under jis0208 exactly FindFanucUnshownChars.
FanucUnshownChars FindUnheldChars(std::string_view cp932, const Profile& profile,
                                  std::size_t limit = 50);

// The code page 932 set of one character; Unassigned when code page 932 lacks it.
CharSet CharSetOf(char32_t codePoint);

// The built-in profile of that name ("jis0208", "iso840"); nullopt for any other name, which is
// a character list file's.
std::optional<Profile> BuiltInProfile(std::string_view name);

} // namespace quillan
