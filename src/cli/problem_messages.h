// The messages that name what is wrong in one input text, each a line of its own:
// "quillan-codes: line 3, column 5: ...". `where` names the text: "line 3", "argument 2".
#pragma once

#include "quillan/char_info.h"
#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"
#include "quillan/pmc_message.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::cli {

// `U+1F600 "😀" is not in code page 932`, or `invalid UTF-8 byte FF`; `piece` is the problem's
// part of the text.
void AppendTextProblem(std::string& messages, std::string_view where, std::size_t column,
                       const TextProblem& problem, std::string_view piece);

// `"8540": not in code page 932`
void AppendBadGroup(std::string& messages, std::string_view where, std::size_t column,
                    std::string_view group, GroupError error);

// `U+2460 "①" 8740 is outside JIS X 0208 (nec-row13)`
void AppendOutsideJis(std::string& messages, std::string_view where, std::size_t column,
                      const CharInfo& info);

// `"①" is outside JIS X 0208 ...`, or for OverLimit `the message form is 14 bytes long, over
// the limit of 13`.
void AppendMessageProblem(std::string& messages, std::string_view where,
                          const MessageProblem& problem, const MessageCounts& counts,
                          LimitBasis limitOn = LimitBasis::Form);

} // namespace quillan::cli
