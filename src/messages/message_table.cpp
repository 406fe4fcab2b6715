/*
 * Converts the messages of a table between readable text and the "@...@" form, and copies the
 * other bytes through as they came. A survey reads the whole table first, and its facts (encoding,
 * line ends, layout, repeated keys) steer the converter. Bytes then pass the byte order mark gate
 * and the line splitter, and each line is either returned untouched or has its message part
 * replaced. Lines with a message or a problem are also reported to a sink. Pieces may be fed one
 * after another, but Finish has to follow the last one, because the gate and the splitter can hold
 * bytes back.
 */
#include "quillan/message_table.h"

#include "bom_gate.h"
#include "line_encoding.h"
#include "line_splitter.h"
#include "mnemonic_sections.h"
#include "near_miss.h"
#include "table_layout.h"

#include "quillan/cp932_text.h"
#include "quillan/utf8_columns.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace quillan {

namespace {

using namespace messages;

// Bytes from 0x80 up fail whichever way char is signed: as negative values they are below 0x20, as
// positive ones above 0x7E. Empty text passes, so an empty message takes the ASCII path in ToForm
// and ToText.
bool IsPrintableAscii(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Without the cast a signed char would make every byte from 0x80 up negative, and Japanese text
// would count as control characters.
bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// Whether any byte is a control byte, eight at a time: almost no message holds one.
bool HasControl(std::string_view text) {
    // Multiplying kOnes by a byte value repeats it in all eight bytes; kHighs picks the top bit of
    // each, where the test below leaves its answer.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        // memcpy because the text may start at any address; reading through a cast pointer would
        // break alignment and aliasing rules.
        std::uint64_t x;
        std::memcpy(&x, text.data() + i, 8);
        // A DEL byte becomes zero here, so the search for 0x7F turns into a search for a zero
        // byte.
        const std::uint64_t del = x ^ (0x7F * kOnes);
        // The first half finds bytes below 0x20: for 0x0D the subtraction gives 0xED, and with
        // ~0x0D = 0xF2 the top bit survives; for 0x41 it gives 0x21 and no top bit. The second
        // half finds zero bytes in `del` the same way. A borrow can spoil only bytes above a real
        // hit, so the yes or no for the eight bytes is exact.
        if ((((x - 0x20 * kOnes) & ~x) | ((del - kOnes) & ~del)) & kHighs) return true;
    }
    // The last bytes, at most seven, are too few for a full word.
    for (; i < text.size(); ++i)
        if (IsControl(text[i])) return true;
    return false;
}

// A control byte as people name it: "CR (0D)".
std::string ControlName(char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    std::string name;
    switch (b) {
    case 0x00:
        name = "NUL ";
        break;
    case 0x09:
        name = "TAB ";
        break;
    case 0x0A:
        name = "LF ";
        break;
    case 0x0D:
        name = "CR ";
        break;
    case 0x1A:
        name = "EOF ";
        break;
    case 0x1B:
        name = "ESC ";
        break;
    case 0x7F:
        name = "DEL ";
        break;
    // Other control bytes have no name here and show as hex alone: 0x01 gives "(01)".
    default:
        break;
    }
    name.append("(").append(1, kHex[b >> 4]).append(1, kHex[b & 15]).append(")");
    return name;
}

// The column, from 1, of byte `offset` of code page 932 text.
std::size_t Cp932Column(std::string_view text, std::size_t offset) {
    // Counts characters, not bytes, by walking from the start. For 83 41 0D and offset 2, the lead
    // byte 83 skips two bytes and the CR is in column 2. Half-width katakana (A1 to DF) count as
    // one byte each. `offset` must lie within the text.
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++column) {
        const auto b = static_cast<unsigned char>(text[i]);
        i += (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
    }
    return column;
}

} // namespace

// All that lasts from one piece of input to the next. Anything but code page 932 is treated as
// UTF-8. Lines split at CR only when the survey found CR to be the table's line end; a mixed table
// splits at LF.
struct TableConverter::State {
    State(const TableFacts& facts, const TableOptions& options, LineSink onLine)
        : facts(facts), options(options), onLine(std::move(onLine)),
          utf8(facts.encoding != TableEncoding::Cp932),
          splitter(facts.lineEnds == LineEnds::Cr ? SplitAt::Cr : SplitAt::Lf),
          sections(facts.mnemonic) {}

    // Bytes past the gate; the mark, kept, goes out first.
    void Pass(std::string_view bytes, std::string& out) {
        // The flag keeps the mark from being written again, since Pass runs for every piece of
        // input. It has to go out before the splitter can emit the first line.
        if (gate.FoundBom() && !bomWritten) {
            out.append(kBom);
            bomWritten = true;
        }
        splitter.Take(bytes, [this, &out](std::string_view c, Ending e) { Line(c, e, out); });
    }

    // Counts every line, section headers and comments too, so the number matches what an editor
    // shows. The ending is written back as it was read, which keeps a table with mixed line ends
    // mixed.
    void Line(std::string_view content, Ending ending, std::string& out) {
        ++number;
        out.append(Convert(content, ending)).append(EndingBytes(ending));
    }

    // What the line becomes: the same bytes unless its message is converted.
    std::string_view Convert(std::string_view content, Ending ending) {
        // Must see every line, in order: the tracker learns from the headers which section it is
        // in. The view Convert returns points into `content` or `converted`, so it has to be used
        // before the next line is converted.
        if (!sections.Next(content)) return content;
        const bool wrongEncoding =
            InOtherEncoding(content, utf8, facts.basis == EncodingBasis::Stated);
        const std::optional<MessageField> field = FindMessage(content, facts.layout);
        if (!field) {
            if (wrongEncoding) {
                LineProblem(content, WrongEncodingProblem());
            } else if (facts.layout == TableLayout::ConversionTool &&
                       content.find_first_of(",\x81\xE3\xEF") != std::string_view::npos) {
                if (const auto kind = NearMissOf(Utf8Of(content)))
                    LineProblem(content, {0, {}, *kind, true});
            }
            return content;
        }
        const std::string_view text = content.substr(field->start);
        if (wrongEncoding) {
            TableLine result;
            result.number = number;
            result.messageNumber = std::string(field->number);
            if (options.keepText) result.text = LenientUtf8Of(text);
            result.problems.push_back(WrongEncodingProblem());
            // Failed lines still go through Repeats, so that a later line with the same key can
            // point back to this one.
            Repeats(*field, result.problems);
            result.outcome = LineOutcome::Failed;
            Hand(std::move(result));
            return content;
        }
        TableLine result;
        result.number = number;
        result.messageNumber = std::string(field->number);
        // Comes before the conversion, so a message with a control character is never rewritten:
        // the line goes out with its own bytes.
        if (FindControls(text, ending, result.problems)) {
            result.outcome = LineOutcome::Failed;
            if (options.keepText) result.text = Utf8Of(text);
            Repeats(*field, result.problems);
            Hand(std::move(result));
            return content;
        }
        converted = options.toText ? ToText(text, result) : ToForm(text, result);
        // The limit can add a problem but leaves the outcome alone: a message that is too long is
        // still converted.
        if (result.outcome != LineOutcome::Failed)
            HoldAgainstLimit(result.counts, options.maxBytes, result.problems, options.limitOn);
        Repeats(*field, result.problems);
        // Read before Hand, which moves the result away. Lines that failed or were already done
        // return their own bytes, and the empty string in `converted` is ignored.
        const bool changed = result.outcome == LineOutcome::Converted;
        Hand(std::move(result));
        if (!changed) return content;
        // Puts back the fields before the message, such as "%MA7,2006,1,", exactly as they stood.
        converted.insert(0, content.substr(0, field->start));
        return converted;
    }

    // Names the encoding the line does read as, which is the opposite of the table's. Column 0
    // marks a problem of the whole line.
    MessageProblem WrongEncodingProblem() const {
        return {0, std::string(utf8 ? "code page 932" : "UTF-8"), MessageProblemKind::WrongEncoding,
                true};
    }

    // A line that holds no message, named for a problem.
    void LineProblem(std::string_view text, MessageProblem problem) {
        TableLine result;
        result.number = number;
        if (options.keepText) result.text = LenientUtf8Of(text);
        result.problems.push_back(std::move(problem));
        result.outcome = LineOutcome::Failed;
        Hand(std::move(result));
    }

    void Hand(TableLine&& line) {
        if (onLine) onLine(std::move(line));
    }

    // Control characters in a message are named, never written as codes: a CR or LF written
    // into a form breaks the line on the control, and NUL or ESC were never meant as text.
    bool FindControls(std::string_view text, Ending ending,
                      std::vector<MessageProblem>& problems) const {
        // Most lines stop here, before the column counter is built.
        if (!HasControl(text)) return false;
        bool found = false;
        Utf8Columns utf8Columns(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!IsControl(text[i])) continue;
            // A control byte is never the second byte of a pair: a byte scan finds them all.
            found = true;
            // True only for a CR that is the last byte of the text while the line itself ends in
            // CR LF, that is, CR CR LF in the file.
            const bool doubledCr =
                text[i] == '\r' && i + 1 == text.size() && ending == Ending::CrLf;
            const std::size_t column = utf8 ? utf8Columns.At(i) : Cp932Column(text, i);
            problems.push_back(
                {column, ControlName(text[i]),
                 doubledCr ? MessageProblemKind::DoubledCr : MessageProblemKind::ControlCharacter,
                 true});
        }
        return found;
    }

    // A number or address (with its path) that an earlier line holds is named, not refused: the
    // table is still written, and the user finds both lines.
    void Repeats(const MessageField& field, std::vector<MessageProblem>& problems) {
        // The survey gathers repeated keys for the conversion tool layout only; other layouts have
        // no numbers or addresses to compare.
        if (facts.repeatedKeys.empty() || facts.layout != TableLayout::ConversionTool) return;
        const struct {
            char kind;
            std::string_view key;
            MessageProblemKind problem;
        } keys[] = {{'N', field.number, MessageProblemKind::RepeatedNumber},
                    {'A', field.address, MessageProblemKind::RepeatedAddress}};
        for (const auto& key : keys) {
            // The survey's hashes only narrow the search: two different keys can share one. Lines
            // that get past this are compared as text below. As the survey has read the whole
            // table, the first line of a repeated key gets past it too.
            if (!facts.repeatedKeys.contains(KeyHash(key.kind, key.key, field.path))) continue;
            // Number 2006 on path 1 becomes "N2006,1". The kind letter keeps numbers and addresses
            // apart in the one map.
            std::string text(1, key.kind);
            text.append(key.key).append(",").append(field.path);
            // try_emplace leaves an existing entry alone, so a third and fourth repeat also point
            // to the first line, not to the one just before.
            const auto [first, added] = firstLines.try_emplace(std::move(text), number);
            if (!added)
                problems.push_back({0, LenientUtf8Of(key.key), key.problem, false, first->second});
        }
    }

    std::string Utf8Of(std::string_view text) const {
        return utf8 ? std::string(text) : Cp932ToUtf8(text).text;
    }

    // For showing a line whose encoding is not the file's: as it reads.
    std::string LenientUtf8Of(std::string_view text) const {
        // UTF-8 is tried first, whatever the table's encoding; what does not read as UTF-8 is
        // taken as code page 932.
        if (IsUtf8Text(text)) return std::string(text);
        return Cp932ToUtf8(text).text;
    }

    // Returns the new bytes, or an empty string when there is nothing to write; the caller goes by
    // the outcome, not by the string.
    std::string ToForm(std::string_view text, TableLine& result) const {
        if (IsPrintableAscii(text)) {
            // A form already, unless it is a malformed one: nothing else is printable ASCII
            // with "@" in it.
            MessageText back = MessageFormToCp932(text, ControlCodes::AsRuns);
            const bool ok = back.ok();
            result.outcome = ok ? LineOutcome::AlreadyDone : LineOutcome::Failed;
            result.counts = back.counts;
            if (ok) result.counts.formLength = text.size();
            if (options.keepText) {
                result.text = Cp932ToUtf8(back.cp932).text;
                if (ok) result.form = std::string(text);
            }
            result.problems = std::move(back.problems);
            return {};
        }
        // Declared outside the block because `text` may become a view of it and is read until the
        // end of the method.
        std::string replaced;
        if (options.policy) {
            replaced = Replace(text, result);
            if (!result.replaced.empty()) text = replaced;
        }
        MessageForm form = utf8 ? Utf8ToMessageForm(text) : Cp932ToMessageForm(text);
        // Runs after the replacement, so the policy judges the text that is really written. It
        // expects UTF-8, hence the conversion for a code page 932 table.
        if (options.policy)
            options.policy->Check(utf8 ? std::string(text) : Cp932ToUtf8(text).text, form.problems);
        // Asked before the problems move: a row that cannot be written shows no form at all.
        const bool ok = form.ok();
        result.outcome = ok ? LineOutcome::Converted : LineOutcome::Failed;
        result.counts = form.counts;
        if (!ok) result.counts.formLength = 0;
        result.problems = std::move(form.problems);
        if (options.keepText) {
            result.text = Utf8Of(text);
            // A copy, because the return below moves the form out.
            if (ok) result.form = form.form;
        }
        return ok ? std::move(form.form) : std::string();
    }

    // The policy's text in the table's encoding; what it changed goes into the line.
    std::string Replace(std::string_view text, TableLine& result) const {
        // `result.replaced` tells whether anything changed; the returned string is empty when
        // nothing did. The policy works in UTF-8, so code page 932 text goes there and back.
        if (utf8) return options.policy->Replace(result.number, text, result.replaced);
        const UnicodeText<char> read = Cp932ToUtf8(text);
        if (!read.ok()) return {}; // bytes that stand for nothing: named as they are
        const std::string changed =
            options.policy->Replace(result.number, read.text, result.replaced);
        return result.replaced.empty() ? std::string() : Utf8ToCp932(changed).bytes;
    }

    std::string ToText(std::string_view text, TableLine& result) const {
        // The source text for now: it is what a failed form shows, and a successful conversion
        // overwrites it below.
        if (options.keepText) result.text = Utf8Of(text);
        if (!IsPrintableAscii(text)) {
            // Text already: no form holds anything else.
            result.outcome = LineOutcome::AlreadyDone;
            // The form is made only for its counts and for display. The line keeps its bytes, yet
            // its length can still be held against the limit.
            MessageForm form = utf8 ? Utf8ToMessageForm(text) : Cp932ToMessageForm(text);
            const bool ok = form.ok();
            result.counts = form.counts;
            if (!ok) result.counts.formLength = 0;
            if (ok && options.keepText) result.form = std::move(form.form);
            return {};
        }
        MessageText back = MessageFormToCp932(text, ControlCodes::AsRuns);
        const bool ok = back.ok();
        result.outcome = ok ? LineOutcome::Converted : LineOutcome::Failed;
        result.counts = back.counts;
        // The source is itself the form, so its own size is the form's length.
        result.counts.formLength = text.size();
        result.problems = std::move(back.problems);
        if (options.keepText) result.form = std::string(text);
        if (!ok) return {};
        // Every byte read back is code page 932 text.
        std::string utf8Text = Cp932ToUtf8(back.cp932).text;
        // Copied before the return statement moves the string out.
        if (options.keepText) result.text = utf8Text;
        return utf8 ? std::move(utf8Text) : std::move(back.cp932);
    }

    const TableFacts facts;
    const TableOptions options; // a copy: callers may pass a temporary
    LineSink onLine;
    bool utf8;
    LineSplitter splitter;
    SectionTracker sections;
    // The line last begun, counted from 1; 0 before the first.
    std::size_t number = 0;
    BomGate gate;
    bool bomWritten = false;
    std::string converted;                                   // the last line's new bytes
    // Maps a key such as "N2006,1" to the line that held it first.
    std::unordered_map<std::string, std::size_t> firstLines; // of repeated keys only
};

TableConverter::TableConverter(const TableFacts& facts, const TableOptions& options,
                               LineSink onLine)
    : state_(std::make_unique<State>(facts, options, std::move(onLine))) {}

// Defined here because the unique_ptr needs the complete State to destroy it.
TableConverter::~TableConverter() = default;

// Appends to `out` and never clears it. The gate runs before Pass does, so Pass already knows
// whether this piece completed a byte order mark.
void TableConverter::Take(std::string_view bytes, std::string& out) {
    state_->Pass(state_->gate.Take(bytes, state_->facts.bom), out);
}

// The order matters: bytes the gate still holds go through the splitter first, and only then is
// the splitter asked for a last line without an ending.
void TableConverter::Finish(std::string& out) {
    State& s = *state_;
    s.Pass(s.gate.Finish(s.facts.bom), out);
    s.splitter.Finish([&s, &out](std::string_view c, Ending e) { s.Line(c, e, out); });
}

// Reads the file twice, so it has to be in memory as a whole. The extra line in the reserve is for
// a last line with no ending; the byte reserve is a guess, and the string grows past it if need
// be.
ConvertedTable ConvertMessageTable(std::string_view file, const TableOptions& options) {
    ConvertedTable table;
    TableSurvey survey(options);
    survey.Take(file);
    table.facts = survey.Finish();
    table.layout = table.facts.layout;
    table.encoding = table.facts.encoding;
    table.bytes.reserve(file.size() + file.size() / 2);
    table.lines.reserve(table.facts.lfCount + table.facts.crLfCount + table.facts.crCount + 1);
    TableConverter converter(table.facts, options, [&table](TableLine&& line) {
        // Both counts are taken before the line is moved into the table. They are independent: one
        // line may raise both.
        if (line.outcome == LineOutcome::Failed) ++table.failed;
        if (line.flagged()) ++table.flagged;
        table.lines.push_back(std::move(line));
    });
    converter.Take(file, table.bytes);
    converter.Finish(table.bytes);
    return table;
}

// Applies another limit to a converted table without converting it again. Earlier limit problems
// are removed first so they do not pile up, and the flagged count starts again from zero. `failed`
// stays as it is, since a limit never changes an outcome.
void HoldTableAgainstLimit(ConvertedTable& table, std::optional<std::size_t> maxBytes,
                           LimitBasis basis) {
    table.flagged = 0;
    for (TableLine& line : table.lines) {
        std::erase_if(line.problems, [](const MessageProblem& problem) {
            return problem.kind == MessageProblemKind::OverLimit;
        });
        if (line.outcome != LineOutcome::Failed)
            HoldAgainstLimit(line.counts, maxBytes, line.problems, basis);
        if (line.flagged()) ++table.flagged;
    }
}

} // namespace quillan
