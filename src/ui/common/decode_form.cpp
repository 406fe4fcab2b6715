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

} // namespace

DecodeShown DecodeForWindow(CodeRow kind, std::string_view row) {
    const DecodedRow decoded = DecodeCodeRow(kind, row);
    DecodeShown shown;
    shown.text = Cp932ToUtf16(decoded.bytes).text;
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
