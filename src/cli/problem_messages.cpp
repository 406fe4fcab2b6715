#include "problem_messages.h"

#include "codes_tool.h"
#include "shown_char.h"

#include <cstdio>

namespace quillan::cli {

namespace {

void AppendHex(std::string& text, unsigned value, int digits) {
    char hex[16];
    const int length = std::snprintf(hex, sizeof hex, "%0*X", digits, value);
    text.append(hex, static_cast<std::size_t>(length));
}

} // namespace

std::size_t ProblemMessages::ColumnAt(std::size_t offset) {
    if (offset < countedTo_) countedTo_ = counted_ = 0; // out of order: count from the start
    counted_ += Utf8CharCount(text_.substr(countedTo_), offset - countedTo_);
    countedTo_ = offset;
    return counted_ + 1;
}

void ProblemMessages::Describe(const TextProblem& problem, std::string& messages) {
    messages.append(kProgram).append(": ").append(where_).append(", column ");
    messages.append(std::to_string(ColumnAt(problem.offset))).append(": ");
    const std::string_view piece = text_.substr(problem.offset, problem.length);
    if (problem.kind == TextProblemKind::Unmappable) {
        messages.append("U+");
        AppendHex(messages, problem.codePoint, 4);
        if (ShowsAsItself(problem.codePoint)) messages.append(" \"").append(piece).append("\"");
        messages.append(" is not in code page 932\n");
    } else {
        messages.append(piece.size() == 1 ? "invalid UTF-8 byte" : "invalid UTF-8 sequence");
        for (const char byte : piece) {
            messages.push_back(' ');
            AppendHex(messages, static_cast<unsigned char>(byte), 2);
        }
        messages.push_back('\n');
    }
}

} // namespace quillan::cli
