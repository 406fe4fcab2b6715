// Message forms read back: any input is read without harm, with its problems in its own places;
// what reads back writes back to a form that reads back the same; a text without "@" comes back
// from its form unchanged; and a message table converted once is not changed by a second pass.

#include "fuzz_check.h"

#include "quillan/message_table.h"
#include "quillan/pmc_message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using quillan::ControlCodes;
using quillan::MessageForm;
using quillan::MessageText;

bool IsPrintableAscii(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

void CheckProblemPlaces(const std::vector<quillan::MessageProblem>& problems, std::size_t size) {
    for (const quillan::MessageProblem& problem : problems) {
        FUZZ_CHECK(problem.column >= 1 && problem.column <= size);
        FUZZ_CHECK(!problem.piece.empty());
    }
}

// `form` read back gives `bytes`, with the counts of both.
void CheckReadsBackTo(std::string_view form, std::string_view bytes) {
    const MessageText back = quillan::MessageFormToCp932(form);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(back.cp932 == bytes);
    FUZZ_CHECK(back.counts.bytes == bytes.size());
    FUZZ_CHECK(back.counts.formLength == form.size());
}

void CheckForm(std::string_view input) {
    const MessageText raw = quillan::MessageFormToCp932(input, ControlCodes::Raw);
    const MessageText runs = quillan::MessageFormToCp932(input, ControlCodes::AsRuns);
    CheckProblemPlaces(raw.problems, input.size());
    FUZZ_CHECK(raw.ok() == runs.ok());
    FUZZ_CHECK(raw.problems.size() == runs.problems.size());
    if (!raw.ok()) return;
    FUZZ_CHECK(raw.counts.formLength == input.size());
    // Written again, in either of the two texts it gives.
    for (const std::string& text : {raw.cp932, runs.cp932}) {
        const MessageForm form = quillan::Cp932ToMessageForm(text);
        FUZZ_CHECK(form.ok());
        FUZZ_CHECK(IsPrintableAscii(form.form));
        FUZZ_CHECK(form.counts.characters == raw.counts.characters);
        CheckReadsBackTo(form.form, raw.cp932);
    }
}

// The input as a code page 932 text; only "@" gives a run in the text a meaning of its own.
void CheckText(std::string_view input) {
    const MessageForm form = quillan::Cp932ToMessageForm(input);
    CheckProblemPlaces(form.problems, input.size());
    if (!form.ok()) return;
    FUZZ_CHECK(IsPrintableAscii(form.form));
    if (input.find('@') == std::string_view::npos) CheckReadsBackTo(form.form, input);
}

void CheckTable(std::string_view input) {
    for (const bool toText : {false, true}) {
        for (const quillan::TableEncoding encoding :
             {quillan::TableEncoding::Utf8, quillan::TableEncoding::Cp932}) {
            quillan::TableOptions options;
            options.toText = toText;
            options.encoding = encoding;
            const quillan::ConvertedTable once = quillan::ConvertMessageTable(input, options);
            const quillan::ConvertedTable twice = quillan::ConvertMessageTable(once.bytes, options);
            FUZZ_CHECK(twice.bytes == once.bytes);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckForm(input);
    CheckText(input);
    CheckTable(input);
    return 0;
}
