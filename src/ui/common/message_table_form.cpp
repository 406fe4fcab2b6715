/*
 * Turns a table of messages into rows for a list and bytes to save, and words the problems found
 * on the way. The model keeps the source bytes and converts all of them anew on a load, a profile
 * change or a row's variant replacement; a new limit only re-judges the table already converted.
 * Both ways end in Filter, which rebuilds the row-to-line index and drops the cached row, so rows
 * and cell views from before are stale. The free functions keep the limit in the settings and
 * convert a single input, using the same problem texts.
 */
#include "quillan/ui/message_table_form.h"

#include "quillan/cp932_text.h"
#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/profile_problems.h"
#include "quillan/settings.h"
#include "quillan/ui/texts.h"
#include "quillan/utf8.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <algorithm>
#include <limits>

namespace quillan::ui {

namespace {

// With no default case, a compiler can warn when a kind is added without its text; a value that
// matches no case reads as malformed text. MessageProblemText words OverLimit itself before it
// gets here.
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
    case MessageProblemKind::OutsideProfile:
        return text::kProblemOutsideProfile;
    }
    return text::kProblemMalformed;
}

// " (压 → 壓)": for a character that code page 932 or the profile lacks, its variants that the
// profile holds.
std::string Suggestions(const MessageProblem& problem, const Profile& profile) {
    if (problem.kind != MessageProblemKind::NotInCodePage932 &&
        problem.kind != MessageProblemKind::OutsideProfile)
        return {};
    if (problem.piece.empty()) return {};
    const ScannedChar c = ScanUtf8(problem.piece, 0);
    // Suggestions are for one character, so the piece must be exactly that: 压 is 3 bytes and scans
    // as 3, while 压a is 4 bytes and gets none.
    if (!c.wellFormed || c.length != problem.piece.size()) return {};
    const std::string suggestions =
        DescribeSuggestions(c.codePoint, SuggestFor(c.codePoint, profile));
    return suggestions.empty() ? suggestions : " (" + suggestions + ")";
}

// Each problem after `joined`.
std::string Problems(const std::vector<MessageProblem>& problems, const MessageCounts& counts,
                     LimitBasis basis, const Profile& profile, std::string_view separator,
                     std::string joined = {}) {
    // A text passed in as `joined` counts as the first part: "R" with problems A and B and " / "
    // gives "R / A / B", and an empty one adds no leading separator.
    for (const MessageProblem& problem : problems) {
        if (!joined.empty()) joined += separator;
        joined += MessageProblemText(problem, counts, basis);
        joined += Suggestions(problem, profile);
    }
    return joined;
}

// What was replaced first, then each problem.
std::string Problems(const TableLine& line, LimitBasis basis, const Profile& profile,
                     std::string_view separator) {
    std::string replaced;
    if (!line.replaced.empty()) {
        replaced = text::kVariantsReplaced;
        for (std::size_t i = 0; i < line.replaced.size(); ++i) {
            if (i > 0) replaced += text::kListSeparator;
            replaced += line.replaced[i];
        }
    }
    return Problems(line.problems, line.counts, basis, profile, separator, std::move(replaced));
}

// The cell as a list shows it: whole when short, else cut at a character's start with "…".
std::string_view Shown(std::string_view cell, std::string& cut) {
    if (cell.size() <= kLongestShownCell) return cell;
    // The size check above keeps cell[end] in range. Bytes of the form 10xxxxxx continue a UTF-8
    // character: if the limit were 10 and a 3-byte character began at byte 8, `end` would step
    // from 10 to 8. The result points into `cell` or `cut`, so it lasts only as long as they stay
    // unchanged.
    std::size_t end = kLongestShownCell;
    while (end > 0 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80)
        --end;
    cut.assign(cell.substr(0, end));
    cut += "…";
    return cut;
}

} // namespace

std::string MessageProblemText(const MessageProblem& problem, const MessageCounts& counts,
                               LimitBasis basis) {
    // `other` holds the limit here, but the earlier line's number for the two repeated kinds
    // below. The length is measured on the same basis as the limit, and a limit in characters has
    // its own wording.
    if (problem.kind == MessageProblemKind::OverLimit) {
        const bool chars = basis == LimitBasis::Chars;
        std::string line(chars ? text::kProblemOverCharLimit : text::kProblemOverLimit);
        line += " (";
        line += std::to_string(LengthFor(counts, basis));
        line += chars ? text::kOverLimitChars : text::kOverLimitBytes;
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

// Forgets what belonged to the table before: line numbers chosen for variant replacement would hit
// other messages in the new source. The path is cleared too, so a caller sets it after loading,
// and LoadPasted likewise sets its mark afterwards.
void MessageTableModel::Load(std::string bytes) {
    source_ = std::move(bytes);
    replacedLines_.clear();
    sourcePath_.clear();
    loaded_ = true;
    pasted_ = false;
    Convert();
}

void MessageTableModel::LoadPasted(std::string text) {
    Load(std::move(text));
    pasted_ = true;
}

PastedSaveForm SystemSaveForm() {
#ifdef _WIN32
    return PastedSaveForm::Cp932CrLf;
#else
    return PastedSaveForm::Utf8Lf;
#endif
}

void MessageTableModel::SetLimit(const MessageLimit& limit) {
    limit_ = limit;
    HoldTableAgainstLimit(table_, limit_.maxLength, limit_.basis);
    Filter();
}

void MessageTableModel::SetProblemsOnly(bool only) {
    problemsOnly_ = only;
    Filter();
}

void MessageTableModel::Filter() {
    // SIZE_MAX marks the cache as empty, since the same row number may now mean another line or
    // other contents.
    cachedRow_ = SIZE_MAX;
    shownLines_.clear();
    if (!problemsOnly_) return;
    for (std::size_t line = 0; line < table_.lines.size(); ++line) {
        if (table_.lines[line].flagged()) shownLines_.push_back(line);
    }
}

std::size_t MessageTableModel::RowCount() const {
    return problemsOnly_ ? shownLines_.size() : table_.lines.size();
}

// With the filter off a row is its line's index, unchecked; with it on, a row past the end gives
// the line count. An index not below the line count thus means no such row, which callers have to
// rule out before they use one.
std::size_t MessageTableModel::LineOf(std::size_t row) const {
    if (!problemsOnly_) return row;
    return row < shownLines_.size() ? shownLines_[row] : table_.lines.size();
}

std::size_t MessageTableModel::LineNumber(std::size_t row) const {
    const std::size_t line = LineOf(row);
    return line < table_.lines.size() ? table_.lines[line].number : 0;
}

// Starts after the given row and wraps, so that row itself comes last: with 5 rows and row 3 the
// order is 4, 0, 1, 2, 3. No row, or one out of range, starts at 0, and an empty table never
// reaches the modulo.
std::optional<std::size_t> MessageTableModel::NextProblemRow(std::optional<std::size_t> row) const {
    const std::size_t count = RowCount();
    const std::size_t start = row && *row < count ? *row + 1 : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t candidate = (start + step) % count;
        if (table_.lines[LineOf(candidate)].flagged()) return candidate;
    }
    return std::nullopt;
}

// Rows replaced one by one are kept across a profile change as long as variants stay off, and are
// then converted under the new profile. Before a load the settings are only stored.
void MessageTableModel::SetProfile(const Profile& profile, bool variants) {
    if (variants_ && !variants) replacedLines_.clear(); // the table as it was
    profile_ = profile;
    variants_ = variants;
    if (loaded_) Convert();
}

bool MessageTableModel::ReplaceVariantsInRow(std::size_t row) {
    const std::size_t index = LineOf(row);
    if (variants_ || index >= table_.lines.size()) return false;
    const TableLine& line = table_.lines[index];
    if (!line.replaced.empty() || line.text.empty() ||
        ReplaceVariants(line.text, profile_, &SuggestFor).replaced.empty())
        return false;
    // Copied because Convert assigns a new table_, after which `line` must not be read. `index` is
    // reused rather than `row`: with only problem rows shown, Convert may move or hide the row,
    // while the same source is counted on to give the same lines.
    const std::size_t number = line.number;
    const auto at = replacedLines_.insert(
        std::upper_bound(replacedLines_.begin(), replacedLines_.end(), number), number);
    Convert();
    if (!table_.lines[index].replaced.empty()) return true;
    // A line already in the form is read, not written: nothing went in, nothing changed.
    replacedLines_.erase(at);
    return false;
}

void MessageTableModel::Convert() {
    TableOptions options;
    options.maxBytes = limit_.maxLength;
    options.limitOn = limit_.basis;
    // Only when asked: under jis0208 without variants a message costs no more than its form.
    const ProfilePolicy policy(profile_, &SuggestFor, variants_, &replacedLines_);
    if (variants_ || !replacedLines_.empty() || !profile_.IsDefault()) options.policy = &policy;
    table_ = ConvertMessageTable(source_, options);
    Filter();
}

// Builds one row at a time, so asking for the cells of the same row in turn formats it once. The
// reference, and the views that Cell and WholeCell return from it, are overwritten when another
// row is asked for. A row out of range gives empty cells, and the form's length stays blank when
// there is no form.
const MessageTableRow& MessageTableModel::Row(std::size_t row) const {
    if (row == cachedRow_) return cached_;
    cachedRow_ = row;
    cached_ = {};
    cut_ = {};
    const std::size_t index = LineOf(row);
    if (index >= table_.lines.size()) return cached_;
    const TableLine& line = table_.lines[index];
    cached_.cells = {std::to_string(line.number),
                     line.messageNumber,
                     line.text,
                     line.form,
                     line.form.empty() ? std::string() : std::to_string(line.counts.formLength),
                     Problems(line, limit_.basis, profile_, " / ")};
    cached_.flagged = line.flagged();
    return cached_;
}

std::string_view MessageTableModel::WholeCell(std::size_t row, std::size_t column) const {
    return column < kMessageTableColumns ? std::string_view(Row(row).cells[column]) : "";
}

std::string_view MessageTableModel::Cell(std::size_t row, std::size_t column) const {
    if (column >= kMessageTableColumns) return "";
    return Shown(Row(row).cells[column], cut_[column]);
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
    // Failed lines are counted among the flagged ones, so only the rest is shown here: 5 flagged
    // with 2 failed reads as 2 failed and 3 flagged.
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
    // A file error and an empty result end alike. Load runs only after a good read, so a failure
    // leaves the current table in place, and the path is set after it because Load clears it.
    if (!bytes) return CannotReadMessage(path);
    Load(std::move(*bytes));
    sourcePath_ = path;
    return {};
}

std::string MessageTableModel::CannotReadMessage(const std::string& name) {
    return name + " " + std::string(text::kCannotRead);
}

namespace {

// Every line end of `text` as `lineEnd`: a paste brings CR LF or LF, as its system writes.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops only a CR that stands before an LF, so with CR LF as the line end "a\r\nb\n"
        // becomes "a\r\nb\r\n" without a doubled CR. A CR on its own is kept as text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n')
            out += lineEnd;
        else
            out += text[i];
    }
    return out;
}

} // namespace

std::optional<std::string> MessageTableModel::SavedBytes(PastedSaveForm pasted,
                                                         std::string& failure) const {
    // An opened table is saved byte for byte as converted; `pasted` matters only for a paste.
    if (!pasted_) return table_.bytes;
    if (pasted == PastedSaveForm::Utf8Lf) return WithLineEnds(table_.bytes, "\n");
    const std::string text = WithLineEnds(table_.bytes, "\r\n");
    Cp932Bytes bytes = Utf8ToCp932(text);
    if (!bytes.ok()) { // "3 行目の「😀」は…": the first character that cannot be written
        const TextProblem& first = bytes.problems.front();
        // The offset counts bytes of the text with its new line ends, and each LF before it is one
        // line passed: in "a\r\nb\r\n😀" the offset is 6, two LFs precede it, and the line is 3.
        const std::string_view before = std::string_view(text).substr(0, first.offset);
        failure = std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
        failure += text::kCannotSaveCp932Line;
        failure += text.substr(first.offset, first.length);
        failure += text::kCannotSaveCp932;
        return std::nullopt;
    }
    return std::move(bytes.bytes);
}

std::string MessageTableModel::SaveAs(const std::string& path, PastedSaveForm pasted) const {
    std::string failure;
    const std::optional<std::string> bytes = SavedBytes(pasted, failure);
    if (!bytes) return failure;
    if (platform::ReplaceFile(path, *bytes)) return {};
    return path + " " + std::string(text::kCannotWrite);
}

std::string_view MessageTableModel::Header(std::size_t column) {
    return column < std::size(text::kMessageTableHeaders) ? text::kMessageTableHeaders[column] : "";
}

MessageLimit ReadMessageLimit(const IniFile& ini) {
    const std::int32_t length = ini.ReadInteger(kSettingsSection, kMessageLimitKey, 0);
    const std::int32_t basis = ini.ReadInteger(kSettingsSection, kMessageLimitOnKey, 0);
    MessageLimit limit;
    // Zero and a negative number both mean no limit.
    if (length > 0) limit.maxLength = static_cast<std::size_t>(length);
    // A basis this program does not know counts as the form, the default.
    if (basis == 1) limit.basis = LimitBasis::Bytes;
    if (basis == 2) limit.basis = LimitBasis::Chars;
    return limit;
}

void WriteMessageLimit(IniFile& ini, const MessageLimit& limit) {
    // The setting is a 32-bit signed integer: 3000000000 is stored as 2147483647, and no limit as
    // 0. The basis goes in as the enum's number, so its values must agree with the 1 and 2 that
    // ReadMessageLimit accepts.
    constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
    const auto length =
        static_cast<std::int32_t>(limit.maxLength ? std::min(*limit.maxLength, kLargest) : 0);
    const auto basis = static_cast<std::int32_t>(limit.basis);
    // The basis only once it is not the default, so a file of an older version stays as it was.
    bool basisKept = true; // a file that cannot be read fails the write, which says so
    try {
        basisKept = ini.ReadInteger(kSettingsSection, kMessageLimitOnKey, 0) != 0;
    } catch (const SettingsFileError&) {
    }
    // A basis other than zero in the file has to be overwritten even by the default, or the old
    // one would be read back; length and basis then go in one call.
    if (limit.basis == LimitBasis::Form && !basisKept) {
        ini.WriteInteger(kSettingsSection, kMessageLimitKey, length);
        return;
    }
    ini.WriteIntegers(kSettingsSection, {{kMessageLimitKey, length}, {kMessageLimitOnKey, basis}});
}

InputMessageForm MessageFormOfInput(std::u16string_view input, const MessageLimit& limit,
                                    const Profile& profile) {
    const std::string cp932 = Utf16ToCp932(input).bytes;
    MessageForm converted = Cp932ToMessageForm(cp932);
    if (!profile.IsDefault())
        HoldAgainstProfile(Cp932ToUtf8(cp932).text, profile, converted.problems);
    HoldAgainstLimit(converted.counts, limit.maxLength, converted.problems, limit.basis);
    // ok() is asked after both checks have had their chance to add problems, since the form is
    // handed out only if it holds. Problems can exist beside a usable form; the message then lists
    // them without the failure heading.
    InputMessageForm result{converted.ok(), converted.ok() ? converted.form : std::string(), {}};
    if (!converted.problems.empty()) {
        result.message = Problems(converted.problems, converted.counts, limit.basis, profile, "\n");
        if (!converted.ok()) result.message.insert(0, std::string(text::kMessageFormFailed) + "\n");
    }
    return result;
}

} // namespace quillan::ui
