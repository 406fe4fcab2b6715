/*
 * Builds the lines that name problems in the input, appending each to a buffer the caller owns and
 * writes out. Each public function writes one whole line, ending in a newline: the program name,
 * where the problem is, what was found and why it is a problem. The helpers above them supply the
 * shared parts, so that positions, characters and suggested variants look alike in every message.
 * Variants are suggested only against a profile; where the profile is a pointer, null leaves them
 * out.
 */
#include "problem_messages.h"

#include "codes_tool.h"
#include "each_character.h"
#include "shown_char.h"

#include "quillan/utf8.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <cstdio>

namespace quillan::cli {

namespace {

// Pads with zeros to at least `digits` and never cuts: with 4 digits, 0x41 gives 0041 and 0x20BB7
// gives 20BB7. A 32-bit value needs at most 8 digits, well within the buffer at the widths used
// here.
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
    // The caller must pass the same character in both forms, since they are not compared.
    messages.append("U+");
    AppendHex(messages, codePoint, 4);
    if (ShowsAsItself(codePoint)) messages.append(" \"").append(utf8).append("\"");
}

// " (压 → 壓)": the variants of the character that the profile holds, if any.
void AppendSuggestions(std::string& messages, char32_t codePoint, const Profile& profile) {
    const std::string suggestions = DescribeSuggestions(codePoint, SuggestFor(codePoint, profile));
    if (!suggestions.empty()) messages.append(" (").append(suggestions).append(")");
}

} // namespace

// For an unmappable character `piece` is its UTF-8 text; for any other kind it is the bytes that
// could not be read, listed in hex, such as "invalid UTF-8 sequence E3 81".
void AppendTextProblem(std::string& messages, std::string_view where, std::size_t column,
                       const TextProblem& problem, std::string_view piece, const Profile* profile) {
    AppendStart(messages, where, column);
    if (problem.kind == TextProblemKind::Unmappable) {
        AppendCharacter(messages, problem.codePoint, piece);
        messages.append(" is not in code page 932");
        if (profile) AppendSuggestions(messages, problem.codePoint, *profile);
        messages.push_back('\n');
        return;
    }
    messages.append(piece.size() == 1 ? "invalid UTF-8 byte" : "invalid UTF-8 sequence");
    for (const char byte : piece) {
        messages.push_back(' ');
        // Through unsigned char, because a signed char of E3 would widen to FFFFFFE3.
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
    // A code without a code point is named by its Shift-JIS code alone.
    if (HasCodePoint(info)) {
        AppendCharacter(messages, info.codePoint, info.text);
        messages.push_back(' ');
    }
    messages.append(info.sjis).append(" is outside JIS X 0208 (");
    messages.append(CharSetName(info.set)).append(")\n");
}

// The code point is printed without the test AppendOutsideJis makes, so `info` must be a character
// that has one.
void AppendOutsideProfile(std::string& messages, std::string_view where, std::size_t column,
                          const CharInfo& info, const Profile& profile) {
    AppendStart(messages, where, column);
    AppendCharacter(messages, info.codePoint, info.text);
    messages.push_back(' ');
    messages.append(info.sjis).append(" is outside the profile ").append(profile.Name());
    AppendSuggestions(messages, info.codePoint, profile);
    messages.push_back('\n');
}

// `counts` and `limitOn` must be those the limit was checked with, since the length is worked out
// again from them. The meaning of problem.other depends on the kind: the limit for OverLimit, a
// line number for a repeated number or address.
void AppendMessageProblem(std::string& messages, std::string_view where,
                          const MessageProblem& problem, const MessageCounts& counts,
                          LimitBasis limitOn, const Profile* profile) {
    if (problem.kind == MessageProblemKind::OverLimit) {
        // Indexed by the value of LimitBasis, so the texts must stay in the order of its values.
        // With Form, a length of 130 and a limit of 128, the line ends "form is 130 bytes long,
        // over the limit of 128".
        static constexpr std::string_view kLengths[] = {
            " bytes long", " bytes long (in code page 932)", " characters long"};
        messages.append(kProgram).append(": ").append(where).append(": the message ");
        messages.append(limitOn == LimitBasis::Form ? "form is " : "is ");
        messages.append(std::to_string(LengthFor(counts, limitOn)));
        messages.append(kLengths[static_cast<int>(limitOn)]).append(", over the limit of ");
        messages.append(std::to_string(problem.other)).push_back('\n');
        return;
    }
    // Column 0 means the problem has no single position, and the column is left out.
    if (problem.column > 0) {
        AppendStart(messages, where, problem.column);
    } else {
        messages.append(kProgram).append(": ").append(where).append(": ");
    }
    // With a column the piece is quoted even when empty; without one, an empty piece would only
    // add bare quotes.
    if (problem.column > 0 || !problem.piece.empty()) {
        AppendQuoted(messages, problem.piece);
        messages.append(" ");
    }
    messages.append(DescribeMessageProblem(problem.kind));
    if (problem.kind == MessageProblemKind::RepeatedNumber ||
        problem.kind == MessageProblemKind::RepeatedAddress)
        messages.append(" (line ").append(std::to_string(problem.other)).append(")");
    if (profile && (problem.kind == MessageProblemKind::NotInCodePage932 ||
                    problem.kind == MessageProblemKind::OutsideProfile)) {
        const ScannedChar c = ScanUtf8(problem.piece, 0);
        // Variants belong to a single character, so the piece must be exactly one well-formed
        // character; a longer one gets no suggestion.
        if (!problem.piece.empty() && c.wellFormed && c.length == problem.piece.size())
            AppendSuggestions(messages, c.codePoint, *profile);
    }
    messages.push_back('\n');
}

} // namespace quillan::cli
