#include "problem_messages.h"

#include "codes_tool.h"
#include "each_character.h"
#include "shown_char.h"

#include <cstdio>

namespace quillan::cli {

namespace {

void AppendHex(std::string& text, unsigned value, int digits) {
    char hex[16];
    const int length = std::snprintf(hex, sizeof hex, "%0*X", digits, value);
    text.append(hex, static_cast<std::size_t>(length));
}

void AppendStart(std::string& messages, std::string_view where, std::size_t column) {
    messages.append(kProgram).append(": ").append(where).append(", column ");
    messages.append(std::to_string(column)).append(": ");
}

// U+XXXX, and the character itself in quotes when it shows as itself.
void AppendCharacter(std::string& messages, char32_t codePoint, std::string_view utf8) {
    messages.append("U+");
    AppendHex(messages, codePoint, 4);
    if (ShowsAsItself(codePoint)) messages.append(" \"").append(utf8).append("\"");
}

} // namespace

void AppendTextProblem(std::string& messages, std::string_view where, std::size_t column,
                       const TextProblem& problem, std::string_view piece) {
    AppendStart(messages, where, column);
    if (problem.kind == TextProblemKind::Unmappable) {
        AppendCharacter(messages, problem.codePoint, piece);
        messages.append(" is not in code page 932\n");
        return;
    }
    messages.append(piece.size() == 1 ? "invalid UTF-8 byte" : "invalid UTF-8 sequence");
    for (const char byte : piece) {
        messages.push_back(' ');
        AppendHex(messages, static_cast<unsigned char>(byte), 2);
    }
    messages.push_back('\n');
}

void AppendBadGroup(std::string& messages, std::string_view where, std::size_t column,
                    std::string_view group, GroupError error) {
    AppendStart(messages, where, column);
    AppendQuoted(messages, group);
    messages.append(": ").append(DescribeGroupError(error)).push_back('\n');
}

void AppendOutsideJis(std::string& messages, std::string_view where, std::size_t column,
                      const CharInfo& info) {
    AppendStart(messages, where, column);
    if (HasCodePoint(info)) {
        AppendCharacter(messages, info.codePoint, info.text);
        messages.push_back(' ');
    }
    messages.append(info.sjis).append(" is outside JIS X 0208 (");
    messages.append(CharSetName(info.set)).append(")\n");
}

void AppendMessageProblem(std::string& messages, std::string_view where,
                          const MessageProblem& problem, const MessageCounts& counts,
                          std::size_t maxBytes) {
    if (problem.kind == MessageProblemKind::OverLimit) {
        messages.append(kProgram).append(": ").append(where).append(": the message form is ");
        messages.append(std::to_string(counts.formLength))
            .append(" bytes long, over the limit of ");
        messages.append(std::to_string(maxBytes)).push_back('\n');
        return;
    }
    AppendStart(messages, where, problem.column);
    AppendQuoted(messages, problem.piece);
    messages.append(" ").append(DescribeMessageProblem(problem.kind)).push_back('\n');
}

} // namespace quillan::cli
