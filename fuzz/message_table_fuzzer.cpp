// Whole message tables, however messy (mixed encodings, control bytes, CR alone, near-miss lines):
// every form written reads back to its line's text, every other line keeps its bytes, a second
// pass changes nothing, and a table given in two pieces converts as the whole does.

#include "fuzz_check.h"

#include "quillan/cp932_text.h"
#include "quillan/message_table.h"
#include "quillan/pmc_message.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The lines of a file with their ends, cut as the conversion cuts them.
std::vector<std::string_view> Lines(std::string_view file, bool atCr, bool bom) {
    if (bom && file.starts_with(kBom)) file.remove_prefix(kBom.size());
    std::vector<std::string_view> lines;
    while (!file.empty()) {
        const std::size_t end = file.find(atCr ? '\r' : '\n');
        const std::size_t size = end == std::string_view::npos ? file.size() : end + 1;
        lines.push_back(file.substr(0, size));
        file.remove_prefix(size);
    }
    return lines;
}

quillan::ConvertedTable InTwoPieces(std::string_view input, std::size_t cut,
                                    const quillan::TableOptions& options) {
    quillan::ConvertedTable table;
    quillan::TableSurvey survey(options);
    survey.Take(input.substr(0, cut));
    survey.Take(input.substr(cut));
    table.facts = survey.Finish();
    quillan::TableConverter converter(table.facts, options, [&table](quillan::TableLine&& line) {
        table.lines.push_back(std::move(line));
    });
    converter.Take(input.substr(0, cut), table.bytes);
    converter.Take(input.substr(cut), table.bytes);
    converter.Finish(table.bytes);
    return table;
}

void CheckTable(std::string_view input, std::size_t cut, quillan::TableEncoding encoding) {
    quillan::TableOptions options;
    options.encoding = encoding;
    const quillan::ConvertedTable table = quillan::ConvertMessageTable(input, options);
    const quillan::ConvertedTable pieces = InTwoPieces(input, cut, options);
    FUZZ_CHECK(pieces.bytes == table.bytes);
    FUZZ_CHECK(pieces.lines.size() == table.lines.size());

    const bool atCr = table.facts.lineEnds == quillan::LineEnds::Cr;
    const bool utf8 = table.facts.encoding == quillan::TableEncoding::Utf8;
    const std::vector<std::string_view> in = Lines(input, atCr, table.facts.bom);
    const std::vector<std::string_view> out = Lines(table.bytes, atCr, table.facts.bom);
    FUZZ_CHECK(in.size() == out.size());
    std::vector<bool> converted(in.size(), false);
    for (const quillan::TableLine& line : table.lines) {
        FUZZ_CHECK(line.number >= 1 && line.number <= in.size());
        if (line.outcome != quillan::LineOutcome::Converted) continue;
        converted[line.number - 1] = true;
        const std::string_view before = in[line.number - 1], after = out[line.number - 1];
        // The line's end and what stands before the text are kept; the text became the form.
        const std::size_t endSize = before.ends_with("\r\n")                           ? 2
                                    : before.ends_with('\n') || before.ends_with('\r') ? 1
                                                                                       : 0;
        FUZZ_CHECK(after.ends_with(before.substr(before.size() - endSize)));
        const std::string_view form = after.substr(0, after.size() - endSize);
        FUZZ_CHECK(form.ends_with(line.form));
        const std::string_view prefix = form.substr(0, form.size() - line.form.size());
        FUZZ_CHECK(before.starts_with(prefix));
        const std::string_view text =
            before.substr(prefix.size(), before.size() - endSize - prefix.size());
        const quillan::MessageText back =
            quillan::MessageFormToCp932(line.form, quillan::ControlCodes::AsRuns);
        FUZZ_CHECK(back.ok());
        // A run standing in a text stands for its codes: only a text without "@" reads back
        // byte for byte.
        if (text.find('@') == std::string_view::npos)
            FUZZ_CHECK(back.cp932 == (utf8 ? quillan::Utf8ToCp932(text).bytes : std::string(text)));
    }
    for (std::size_t i = 0; i < in.size(); ++i)
        if (!converted[i]) FUZZ_CHECK(in[i] == out[i]);

    // Once converted, a second pass changes nothing. (Where the lines decide the encoding, the
    // second pass may decide otherwise once the first has turned the deciding lines into forms.)
    if (encoding != quillan::TableEncoding::Auto)
        FUZZ_CHECK(quillan::ConvertMessageTable(table.bytes, options).bytes == table.bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    for (const quillan::TableEncoding encoding :
         {quillan::TableEncoding::Auto, quillan::TableEncoding::Utf8,
          quillan::TableEncoding::Cp932})
        CheckTable(input, cut, encoding);
    return 0;
}
