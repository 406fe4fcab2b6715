// The page's script and the C++ side share texts through the module's memory, not through
// converted strings: a text of a million characters crosses once, and lone surrogates survive.
#pragma once

#include <string>
#include <string_view>

namespace quillan::web {

// What the script last wrote with qw_text_buffer (UTF-16) or qw_byte_buffer (bytes).
std::u16string& ScriptText();
std::string& ScriptBytes();

// The answer the script reads next with qw_answer_data and qw_answer_size: UTF-8 (JSON or
// text), or UTF-16 as its bytes.
void Answer(std::string utf8);
void AnswerUtf16(std::u16string_view text);

} // namespace quillan::web
