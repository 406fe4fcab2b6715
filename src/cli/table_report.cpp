/*
 * Turns the outcome of converted table lines into messages, and describes in one phrase what a
 * table is. Line is called for each line and keeps two counts; Finish comes last, writes the total
 * of failed lines, flushes the messages and returns the verdict. A line that only had characters
 * replaced is reported but not counted, so it leaves the verdict true.
 */
#include "table_report.h"

#include "codes_tool.h"
#include "problem_messages.h"

namespace quillan::cli {

void TableReport::Line(const TableLine& line) {
    if (line.problems.empty() && line.replaced.empty()) return;
    const std::string where = prefix_ + "line " + std::to_string(line.number);
    // A line left as it was replaced nothing.
    if (!line.replaced.empty() && line.outcome != LineOutcome::Failed) {
        std::string& text = messages_.Buffer();
        text.append(kProgram).append(": ").append(where).append(": replaced ");
        for (std::size_t i = 0; i < line.replaced.size(); ++i)
            text.append(i > 0 ? ", " : "").append(line.replaced[i]);
        text.push_back('\n');
    }
    if (line.problems.empty()) return;
    // Lines are counted here, not problems: a line with three problems adds 1. A failed line adds
    // to both counts.
    ++named_;
    if (line.outcome == LineOutcome::Failed) ++failed_;
    for (const MessageProblem& problem : line.problems) {
        AppendMessageProblem(messages_.Buffer(), where, problem, line.counts, limitOn_, &profile_);
        messages_.FlushIfLarge();
    }
}

bool TableReport::Finish() {
    if (failed_ > 0) {
        std::string& text = messages_.Buffer();
        text.append(kProgram).append(": ").append(prefix_).append(std::to_string(failed_));
        text.append(failed_ == 1 ? " line left as it was\n" : " lines left as they were\n");
    }
    messages_.Flush();
    return named_ == 0;
}

namespace {

std::string Lines(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// Undecided leaves the switch and shares the last return with a value outside the enumeration.
std::string_view BasisText(EncodingBasis basis) {
    switch (basis) {
    case EncodingBasis::Stated:
        return "as given";
    case EncodingBasis::Bom:
        return "its byte-order mark";
    case EncodingBasis::Lines:
        return "from its lines";
    case EncodingBasis::AllAscii:
        return "all ASCII";
    case EncodingBasis::Undecided:
        break;
    }
    return "could not be told";
}

} // namespace

std::string DescribeFacts(const TableFacts& facts) {
    std::string text(EncodingName(facts.encoding));
    text.append(" (").append(BasisText(facts.basis));
    // With 2 lines of UTF-8, 1 of code page 932 and the basis Lines, the brackets read `(from its
    // lines: 2 lines read as UTF-8, 1 line only as code page 932)`. Without such lines the basis
    // stands alone.
    if (facts.utf8Lines > 0 || facts.cp932Lines > 0) {
        text.append(": ").append(Lines(facts.utf8Lines)).append(" read as UTF-8, ");
        text.append(Lines(facts.cp932Lines)).append(" only as code page 932");
    }
    text.append("), ");
    if (facts.lineEnds == LineEnds::None) {
        text.append("no line end");
    } else {
        text.append(LineEndsName(facts.lineEnds)).append(" line ends");
    }
    // When CR is itself the line end, the counted CRs are not strays within lines and go
    // unmentioned.
    if (facts.crCount > 0 && facts.lineEnds != LineEnds::Cr)
        text.append(" (").append(std::to_string(facts.crCount)).append(" CR within lines)");
    text.append(", layout ").append(LayoutName(facts.layout));
    if (facts.mnemonic) text.append(", FANUC mnemonic sections (only %@4 converted)");
    return text;
}

} // namespace quillan::cli
