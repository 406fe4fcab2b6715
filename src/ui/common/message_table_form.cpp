#include "quillan/ui/message_table_form.h"

#include "quillan/cp932_text.h"
#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/ui/texts.h"

#include <limits>

namespace quillan::ui {

namespace {

std::string_view ReasonText(MessageProblemKind kind) {
    switch (kind) {
    case MessageProblemKind::NotInCodePage932:
        return text::kProblemNotInCodePage932;
    case MessageProblemKind::MalformedText:
        return text::kProblemMalformed;
    case MessageProblemKind::NoJisCode:
        return text::kProblemNoJisCode;
    case MessageProblemKind::AtSign:
        return text::kProblemAtSign;
    case MessageProblemKind::SwitchCode:
        return text::kProblemSwitchCode;
    case MessageProblemKind::OutsideJisX0208:
        return text::kProblemOutsideJisX0208;
    case MessageProblemKind::NotAscii:
        return text::kProblemNotAscii;
    case MessageProblemKind::UnclosedRun:
        return text::kProblemUnclosedRun;
    case MessageProblemKind::EmptyRun:
        return text::kProblemEmptyRun;
    case MessageProblemKind::BadHexDigit:
        return text::kProblemBadHexDigit;
    case MessageProblemKind::OddDigits:
        return text::kProblemOddDigits;
    case MessageProblemKind::TwoByteNotClosed:
        return text::kProblemTwoByteNotClosed;
    case MessageProblemKind::StraySwitchBack:
        return text::kProblemStraySwitchBack;
    case MessageProblemKind::NotJisX0208Code:
        return text::kProblemNotJisX0208Code;
    case MessageProblemKind::LeadByteCode:
        return text::kProblemLeadByteCode;
    case MessageProblemKind::AtSignCode:
        return text::kProblemAtSignCode;
    case MessageProblemKind::OverLimit:
        return text::kProblemOverLimit;
    case MessageProblemKind::ControlCharacter:
        return text::kProblemControlCharacter;
    case MessageProblemKind::DoubledCr:
        return text::kProblemDoubledCr;
    case MessageProblemKind::WrongEncoding:
        return text::kProblemWrongEncoding;
    case MessageProblemKind::FieldBlanks:
        return text::kProblemFieldBlanks;
    case MessageProblemKind::FullWidthField:
        return text::kProblemFullWidthField;
    case MessageProblemKind::MissingField:
        return text::kProblemMissingField;
    case MessageProblemKind::RepeatedNumber:
        return text::kProblemRepeatedNumber;
    case MessageProblemKind::RepeatedAddress:
        return text::kProblemRepeatedAddress;
    }
    return text::kProblemMalformed;
}

std::string Problems(const std::vector<MessageProblem>& problems, const MessageCounts& counts,
                     std::string_view separator) {
    std::string joined;
    for (const MessageProblem& problem : problems) {
        if (!joined.empty()) joined += separator;
        joined += MessageProblemText(problem, counts);
    }
    return joined;
}

} // namespace

std::string MessageProblemText(const MessageProblem& problem, const MessageCounts& counts) {
    if (problem.kind == MessageProblemKind::OverLimit) {
        std::string line(text::kProblemOverLimit);
        line += " (";
        line += std::to_string(counts.formLength);
        line += text::kOverLimitBytes;
        line += std::to_string(problem.other);
        return line += ")";
    }
    std::string line;
    if (problem.column > 0) {
        line = std::to_string(problem.column);
        line += text::kProblemColumn;
    } else if (!problem.piece.empty()) {
        line = "「";
    }
    if (problem.column > 0 || !problem.piece.empty()) {
        line += problem.piece;
        line += text::kProblemReason;
    }
    line += ReasonText(problem.kind);
    if (problem.kind == MessageProblemKind::RepeatedNumber ||
        problem.kind == MessageProblemKind::RepeatedAddress) {
        line += text::kProblemEarlierLine;
        line += std::to_string(problem.other);
        line += ")";
    }
    return line;
}

void MessageTableModel::Load(std::string bytes) {
    source_ = std::move(bytes);
    loaded_ = true;
    Convert();
}

void MessageTableModel::SetLimit(std::optional<std::size_t> maxBytes) {
    limit_ = maxBytes;
    HoldTableAgainstLimit(table_, limit_);
    cachedRow_ = SIZE_MAX;
}

std::optional<std::size_t> MessageTableModel::TakeKeptLimit() {
    std::optional<std::size_t> kept;
    try {
        kept = ReadMessageLimit();
    } catch (const Error&) {
    }
    SetLimit(kept);
    return kept;
}

std::string MessageTableModel::ChangeLimit(std::optional<std::size_t> maxBytes) {
    SetLimit(maxBytes);
    try {
        WriteMessageLimit(maxBytes);
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

void MessageTableModel::Convert() {
    TableOptions options;
    options.maxBytes = limit_;
    table_ = ConvertMessageTable(source_, options);
    cachedRow_ = SIZE_MAX;
}

const MessageTableRow& MessageTableModel::Row(std::size_t row) const {
    if (row == cachedRow_) return cached_;
    cachedRow_ = row;
    cached_ = {};
    if (row >= table_.lines.size()) return cached_;
    const TableLine& line = table_.lines[row];
    cached_.cells = {std::to_string(line.number),
                     line.messageNumber,
                     line.text,
                     line.form,
                     line.form.empty() ? std::string() : std::to_string(line.counts.formLength),
                     Problems(line.problems, line.counts, " / ")};
    cached_.flagged = line.flagged();
    return cached_;
}

std::string_view MessageTableModel::Cell(std::size_t row, std::size_t column) const {
    return column < kMessageTableColumns ? std::string_view(Row(row).cells[column]) : "";
}

bool MessageTableModel::Red(std::size_t row) const {
    return row < RowCount() && Row(row).flagged;
}

std::string MessageTableModel::Summary() const {
    if (!loaded_) return std::string(text::kMessageTableEmpty);
    std::string summary = std::to_string(table_.lines.size());
    summary += text::kMessageCount;
    if (table_.failed > 0) {
        summary += text::kFailedCount;
        summary += std::to_string(table_.failed);
    }
    if (table_.flagged > table_.failed) {
        summary += text::kFlaggedCount;
        summary += std::to_string(table_.flagged - table_.failed);
    }
    return summary + FactsText(table_.facts);
}

std::string FactsText(const TableFacts& facts) {
    std::string text(text::kFactsOpen);
    text += facts.encoding == TableEncoding::Cp932 ? text::kEncodingCp932 : text::kEncodingUtf8;
    if (facts.basis == EncodingBasis::Undecided) text += text::kEncodingUndecided;
    if (facts.lineEnds != LineEnds::None) {
        text += text::kFactsSeparator;
        text +=
            facts.lineEnds == LineEnds::Mixed ? text::kLineEndsMixed : LineEndsName(facts.lineEnds);
    }
    text += text::kFactsSeparator;
    switch (facts.layout) {
    case TableLayout::ConversionTool:
        text += text::kLayoutTool;
        break;
    case TableLayout::Tabs:
        text += text::kLayoutTabs;
        break;
    case TableLayout::Plain:
    case TableLayout::Auto:
        text += text::kLayoutPlain;
        break;
    }
    if (facts.mnemonic) {
        text += text::kFactsSeparator;
        text += text::kMnemonicSections;
    }
    return text += text::kFactsClose;
}

std::string MessageTableModel::ConvertedText() const {
    if (table_.encoding != TableEncoding::Cp932) return table_.bytes;
    return Cp932ToUtf8(table_.bytes).text;
}

std::string MessageTableModel::Open(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = platform::ReadRegularFile(path, kLargestTable);
    } catch (const platform::FileError&) {
    }
    if (!bytes) return CannotReadMessage(path);
    Load(std::move(*bytes));
    return {};
}

std::string MessageTableModel::CannotReadMessage(const std::string& name) {
    return name + " " + std::string(text::kCannotRead);
}

std::string MessageTableModel::SaveAs(const std::string& path) const {
    if (platform::ReplaceFile(path, table_.bytes)) return {};
    return path + " " + std::string(text::kCannotWrite);
}

std::string_view MessageTableModel::Header(std::size_t column) {
    return column < std::size(text::kMessageTableHeaders) ? text::kMessageTableHeaders[column] : "";
}

std::optional<std::size_t> ReadMessageLimit() {
    const std::int32_t limit =
        IniFile(CurrentSettingsPath()).ReadInteger(kSettingsSection, kMessageLimitKey, 0);
    return limit > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(limit)) : std::nullopt;
}

void WriteMessageLimit(std::optional<std::size_t> maxBytes) {
    constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
    IniFile ini(CurrentSettingsPath());
    ini.WriteInteger(kSettingsSection, kMessageLimitKey,
                     static_cast<std::int32_t>(maxBytes ? std::min(*maxBytes, kLargest) : 0));
}

InputMessageForm MessageFormOfInput(std::u16string_view input, std::optional<std::size_t> limit) {
    MessageForm converted = Cp932ToMessageForm(Utf16ToCp932(input).bytes);
    HoldAgainstLimit(converted.counts, limit, converted.problems);
    InputMessageForm result{converted.ok(), converted.ok() ? converted.form : std::string(), {}};
    if (!converted.problems.empty()) {
        result.message = Problems(converted.problems, converted.counts, "\n");
        if (!converted.ok()) result.message.insert(0, std::string(text::kMessageFormFailed) + "\n");
    }
    return result;
}

} // namespace quillan::ui
