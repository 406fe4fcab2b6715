// The first reading of a table: what it holds, before a byte of it is converted.
#include "bom_gate.h"
#include "line_encoding.h"
#include "line_splitter.h"
#include "mnemonic_sections.h"
#include "near_miss.h"
#include "table_layout.h"

#include "quillan/message_table.h"

#include <cstdlib>
#include <new>
#include <unordered_map>

namespace quillan {

namespace {

using namespace messages;

} // namespace

struct TableSurvey::State {
    explicit State(const TableOptions& options) : options(options) {}

    void Segment(std::string_view line, Ending ending) {
        switch (ending) {
        case Ending::Lf:
            ++facts.lfCount;
            break;
        case Ending::CrLf:
            ++facts.crLfCount;
            break;
        case Ending::Cr:
            ++facts.crCount;
            break;
        case Ending::None:
            break;
        }
        switch (HowLineReads(line)) {
        case LineReads::OnlyUtf8:
        case LineReads::LikelyUtf8:
            ++facts.utf8Lines;
            break;
        case LineReads::OnlyCp932:
            ++facts.cp932Lines;
            break;
        case LineReads::Either:
            ++eitherLines;
            break;
        case LineReads::Ascii:
        case LineReads::Neither:
            break;
        }
        if (!sections.Next(line)) return;
        if (const auto field = ConversionToolField(line)) {
            toolLines = true;
            Key('N', field->number, field->path);
            Key('A', field->address, field->path);
        } else if (!toolLines && !nearMissLines &&
                   line.find_first_of(",\x81\xE3\xEF") != std::string_view::npos) {
            // Only to tell the layout: the line's encoding matters little for a guess.
            nearMissLines =
                NearMissOf(IsUtf8Text(line) ? std::string(line) : Cp932ToUtf8(line).text)
                    .has_value();
        }
        tabs = tabs || line.find('\t') != std::string_view::npos;
    }

    void DecideEncoding() {
        if (options.encoding != TableEncoding::Auto) {
            facts.encoding = options.encoding;
            facts.basis = EncodingBasis::Stated;
        } else if (facts.bom) {
            facts.encoding = TableEncoding::Utf8;
            facts.basis = EncodingBasis::Bom;
        } else if (facts.utf8Lines == facts.cp932Lines) {
            facts.encoding = options.fallbackEncoding;
            facts.basis = facts.utf8Lines > 0 || eitherLines > 0 ? EncodingBasis::Undecided
                                                                 : EncodingBasis::AllAscii;
        } else {
            facts.encoding =
                facts.utf8Lines > facts.cp932Lines ? TableEncoding::Utf8 : TableEncoding::Cp932;
            facts.basis = EncodingBasis::Lines;
        }
        if (facts.encoding == TableEncoding::Auto) facts.encoding = TableEncoding::Utf8;
    }

    void DecideLineEnds() {
        const bool lf = facts.lfCount > 0, crLf = facts.crLfCount > 0;
        if (lf && crLf) {
            facts.lineEnds = LineEnds::Mixed;
        } else if (lf) {
            facts.lineEnds = LineEnds::Lf;
        } else if (crLf) {
            facts.lineEnds = LineEnds::CrLf;
        } else {
            facts.lineEnds = facts.crCount > 0 ? LineEnds::Cr : LineEnds::None;
        }
    }

    // A key seen before may be a repeat: the conversion compares those as text. The keys of a
    // small table are kept as they are; past that a bit for each of 2^25 slots a kind keeps a
    // million lines' keys in 8 MiB. Keys that differ only in their number lie side by side
    // there, so a table's runs of numbers and addresses touch the bits in order (as the cache
    // likes) and seldom meet by chance.
    void Key(char kind, std::string_view key, std::string_view path) {
        const std::uint64_t hash = KeyHash(kind, key, path);
        const std::uint64_t slot =
            (KeySlot(kind, key, path) & (kSeenSlots - 1)) | (kind == 'N' ? 0 : kSeenSlots);
        if (!seen) {
            if (!fewKeys.emplace(hash, slot).second) facts.repeatedKeys.insert(hash);
            if (fewKeys.size() <= kFewKeys) return;
            seen.reset(static_cast<std::uint64_t*>(std::calloc(kSeenWords, sizeof(std::uint64_t))));
            if (!seen) throw std::bad_alloc();
            for (const auto& [_, fewSlot] : fewKeys)
                Mark(fewSlot);
            fewKeys = {};
            return;
        }
        if (Mark(slot)) facts.repeatedKeys.insert(hash);
    }

    // Sets the slot's bit; whether it was set.
    bool Mark(std::uint64_t slot) {
        std::uint64_t& word = seen.get()[slot >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
        const bool was = (word & bit) != 0;
        word |= bit;
        return was;
    }

    static constexpr std::size_t kFewKeys = 1 << 12;
    static constexpr std::uint64_t kSeenSlots = std::uint64_t{1} << 25; // a kind
    static constexpr std::size_t kSeenWords = 2 * kSeenSlots / 64;
    struct Free {
        void operator()(std::uint64_t* p) const { std::free(p); }
    };

    const TableOptions options; // a copy: callers may pass a temporary
    TableFacts facts;
    LineSplitter splitter{SplitAt::Any};
    SectionTracker sections;
    bool StripsBom() const { return options.encoding != TableEncoding::Cp932; }

    BomGate gate;
    std::size_t eitherLines = 0;
    bool toolLines = false, nearMissLines = false, tabs = false;
    // calloc'd: the system hands out zeroed pages as they are first touched.
    std::unique_ptr<std::uint64_t, Free> seen;
    std::unordered_map<std::uint64_t, std::uint64_t> fewKeys; // hash to slot
};

TableSurvey::TableSurvey(const TableOptions& options) : state_(std::make_unique<State>(options)) {}

TableSurvey::~TableSurvey() = default;

void TableSurvey::Take(std::string_view bytes) {
    State& s = *state_;
    s.splitter.Take(s.gate.Take(bytes, s.StripsBom()),
                    [&s](std::string_view line, Ending ending) { s.Segment(line, ending); });
}

TableFacts TableSurvey::Finish() {
    State& s = *state_;
    const auto segment = [&s](std::string_view line, Ending e) { s.Segment(line, e); };
    s.splitter.Take(s.gate.Finish(s.StripsBom()), segment);
    s.splitter.Finish(segment);
    s.facts.bom = s.gate.FoundBom();
    s.DecideEncoding();
    s.DecideLineEnds();
    s.facts.mnemonic = s.sections.SeenSections();
    if (s.options.layout != TableLayout::Auto) {
        s.facts.layout = s.options.layout;
    } else if (s.toolLines || s.nearMissLines) {
        s.facts.layout = TableLayout::ConversionTool;
    } else {
        s.facts.layout = s.tabs ? TableLayout::Tabs : TableLayout::Plain;
    }
    if (s.facts.layout != TableLayout::ConversionTool) s.facts.repeatedKeys.clear();
    s.seen.reset();
    return std::move(s.facts);
}

bool TableFacts::JoinsWith(const TableFacts& other) const {
    if (encoding != other.encoding) return false;
    const auto fixed = [](LineEnds ends) { return ends != LineEnds::None; };
    return !fixed(lineEnds) || !fixed(other.lineEnds) || lineEnds == other.lineEnds;
}

std::string_view EncodingName(TableEncoding encoding) {
    return encoding == TableEncoding::Cp932 ? "code page 932" : "UTF-8";
}

std::string_view LineEndsName(LineEnds ends) {
    switch (ends) {
    case LineEnds::Lf:
        return "LF";
    case LineEnds::CrLf:
        return "CR LF";
    case LineEnds::Cr:
        return "CR";
    case LineEnds::Mixed:
        return "LF and CR LF";
    case LineEnds::None:
        break;
    }
    return "none";
}

std::string_view LayoutName(TableLayout layout) {
    switch (layout) {
    case TableLayout::ConversionTool:
        return "tool";
    case TableLayout::Tabs:
        return "tsv";
    case TableLayout::Plain:
    case TableLayout::Auto:
        break;
    }
    return "plain";
}

} // namespace quillan
