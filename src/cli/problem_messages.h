// The messages that name what is wrong in one input text, each a line of its own:
// "quillan-codes: line 3, column 5: ...". `where` names the text: "line 3", "argument 2".
#pragma once

#include "quillan/char_info.h"
#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"
#include "quillan/pmc_message.h"
#include "quillan/profile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::cli {

// `U+1F600 "😀" is not in code page 932`, or `invalid UTF-8 byte FF`; `piece` is the problem's
// part of the text.
// With `profile`, a character code page 932 lacks is followed by its variants that the profile
// holds: `... is not in code page 932 (压 → 壓)`.
void AppendTextProblem(std::string& messages, std::string_view where, std::size_t column,
                       const TextProblem& problem, std::string_view piece,
                       const Profile* profile = nullptr);

// `"8540": not in code page 932`
void AppendBadGroup(std::string& messages, std::string_view where, std::size_t column,
                    std::string_view group, GroupError error);

// `U+2460 "①" 8740 is outside JIS X 0208 (nec-row13)`
void AppendOutsideJis(std::string& messages, std::string_view where, std::size_t column,
                      const CharInfo& info);

// `U+0061 "a" 61 is outside the profile iso840`, and the variants the profile holds.
void AppendOutsideProfile(std::string& messages, std::string_view where, std::size_t column,
                          const CharInfo& info, const Profile& profile);

// `"①" is outside JIS X 0208 ...`, or for OverLimit `the message form is 14 bytes long, over
// the limit of 13`.
// With `profile`, a character outside code page 932 or the profile is followed by its variants
// that the profile holds.
void AppendMessageProblem(std::string& messages, std::string_view where,
                          const MessageProblem& problem, const MessageCounts& counts,
                          LimitBasis limitOn = LimitBasis::Form, const Profile* profile = nullptr);

} // namespace quillan::cli
