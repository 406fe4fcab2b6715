/*
 * Decodes a code row and shapes the result for the window. DecodeForWindow reads the row as the
 * chosen kind, puts a mark where each bad group stood, makes control characters visible, looks for
 * another kind that reads the row cleanly, and words each problem. The remaining functions supply
 * the names, captions and joined lines that go with it.
 */
#include "quillan/ui/decode_form.h"

#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"
#include "quillan/ui/texts.h"

namespace quillan::ui {

namespace {

std::string_view GroupErrorText(GroupError error) {
    switch (error) {
    case GroupError::NotHex:
        return text::kNotHex;
    case GroupError::WrongLength:
        return text::kWrongLength;
    case GroupError::LeadByteAlone:
        return text::kLeadByteAlone;
    case GroupError::NotACode:
        return text::kNotACode;
    case GroupError::NotInCodePage932:
        return text::kNotInCodePage932;
    }
    return text::kNotACode;
}

// 〓, the mark for a character that cannot be shown, in code page 932.
constexpr char kGetaMark[] = "\x81\xAC";

// Control characters as the symbols for them (U+2400-U+2421).
void ShowControls(std::u16string& text) {
    for (char16_t& c : text) {
        // Tab, 0x09, becomes U+2409. Delete lies outside that run and has its own symbol.
        if (c < 0x20) c = static_cast<char16_t>(0x2400 + c);
        if (c == 0x7F) c = 0x2421;
    }
}

} // namespace

CodeRow DecodeKindForFlg(std::int32_t flg) {
    // Any value but 2 and 3 starts on SJIS.
    return flg == 2 ? CodeRow::Jis : flg == 3 ? CodeRow::Fanuc : CodeRow::ShiftJis;
}

std::string_view DecodeKindName(CodeRow kind) {
    return kind == CodeRow::Jis     ? text::kDecodeKinds[1]
           : kind == CodeRow::Fanuc ? text::kDecodeKinds[2]
                                    : text::kDecodeKinds[0];
}

std::string CleanAsMessage(CodeRow kind) {
    return std::string(DecodeKindName(kind)) + std::string(text::kCleanAs);
}

std::string CleanAsButton(CodeRow kind) {
    return std::string(DecodeKindName(kind)) + std::string(text::kReadAs);
}

DecodeShown DecodeForWindow(CodeRow kind, std::string_view row) {
    const DecodedRow decoded = DecodeCodeRow(kind, row);
    DecodeShown shown;
    std::string bytes;
    std::size_t copied = 0;
    for (const GroupProblem& problem : decoded.problems) {
        // decodedBefore is how many good bytes precede the problem, so it must not decrease from
        // one problem to the next. With bytes AB and a problem at 1, the loop gives A〓 and the
        // append after it adds B. Two problems at the same place give two marks.
        bytes.append(decoded.bytes, copied, problem.decodedBefore - copied);
        bytes += kGetaMark;
        copied = problem.decodedBefore;
    }
    bytes.append(decoded.bytes, copied);
    // The marks went in as code page 932 bytes, so one conversion covers them and the decoded
    // text.
    shown.text = Cp932ToUtf16(bytes).text;
    ShowControls(shown.text);
    if (!decoded.ok()) {
        for (const CodeRow other : kDecodeKinds) {
            if (other == kind) continue;
            const DecodedRow again = DecodeCodeRow(other, row);
            // A row that decodes to nothing has no problems either, but is not worth offering. The
            // first clean kind in button order wins.
            if (again.ok() && !again.bytes.empty()) {
                shown.cleanAs = other;
                break;
            }
        }
    }
    for (const GroupProblem& problem : decoded.problems) {
        // Columns count characters from 1, as the row box shows them.
        std::string line = std::to_string(Utf8CharCount(row, problem.offset) + 1);
        line += text::kProblemColumn;
        line += row.substr(problem.offset, problem.length);
        line += text::kProblemReason;
        line += GroupErrorText(problem.error);
        shown.problems.push_back(std::move(line));
    }
    return shown;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) joined += lineBreak;
        joined += line;
    }
    return joined;
}

} // namespace quillan::ui
