// Code rows back into bytes: any text is read without harm, with its problems inside the text;
// what is decoded encodes to rows that decode to it again; and the rows of any code page 932
// text decode to that text, written in any of the forms the reader accepts.

#include "fuzz_check.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using quillan::CodeRow;
using quillan::DecodedRow;

constexpr CodeRow kRows[] = {CodeRow::ShiftJis, CodeRow::Jis, CodeRow::Fanuc};

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// Problems are pieces of groups, in order, apart from each other.
void CheckProblemPlaces(const DecodedRow& decoded, std::string_view text) {
    std::size_t end = 0;
    for (const quillan::GroupProblem& problem : decoded.problems) {
        FUZZ_CHECK(problem.length >= 1);
        FUZZ_CHECK(problem.offset >= end);
        FUZZ_CHECK(problem.offset + problem.length <= text.size());
        for (const char c : text.substr(problem.offset, problem.length))
            FUZZ_CHECK(!IsSeparator(c));
        end = problem.offset + problem.length;
    }
}

// Rows of `bytes`, each decoding back to them.
void CheckRowsDecodeTo(std::string_view bytes) {
    const quillan::TCodeTexts texts = quillan::ConvertToCodes(bytes);
    for (const CodeRow row : kRows) {
        const DecodedRow decoded = quillan::DecodeCodeRow(row, quillan::RowText(texts, row));
        FUZZ_CHECK(decoded.ok());
        FUZZ_CHECK(decoded.bytes == bytes);
    }
}

// The same row in the other forms the reader takes: lower case; "0x" before each group with
// commas and line breaks between; Shift-JIS groups run together.
void CheckOtherForms(std::string_view bytes) {
    const quillan::TCodeTexts texts = quillan::ConvertToCodes(bytes);
    for (const CodeRow row : kRows) {
        std::string lower, prefixed = "0x";
        for (const char c : quillan::RowText(texts, row)) {
            lower += c >= 'A' && c <= 'F' ? static_cast<char>(c + 32) : c;
            prefixed += c == ' ' ? std::string(",\r\n\t0X") : std::string(1, c);
        }
        prefixed.resize(prefixed.size() - 2); // the "0X" after the last group
        for (const std::string& form : {lower, prefixed}) {
            const DecodedRow decoded = quillan::DecodeCodeRow(row, form);
            FUZZ_CHECK(decoded.ok());
            FUZZ_CHECK(decoded.bytes == bytes);
        }
    }
    std::string together;
    for (const char c : texts.ShiftJis)
        if (c != ' ') together += c;
    if (together.size() > 4) { // four digits alone are one double-byte group
        const DecodedRow decoded = quillan::DecodeCodeRow(CodeRow::ShiftJis, together);
        FUZZ_CHECK(decoded.ok());
        FUZZ_CHECK(decoded.bytes == bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input as a row of each kind.
    for (const CodeRow row : kRows) {
        const DecodedRow decoded = quillan::DecodeCodeRow(row, input);
        CheckProblemPlaces(decoded, input);
        FUZZ_CHECK(quillan::Cp932ToUtf8(decoded.bytes).ok());
        CheckRowsDecodeTo(decoded.bytes);
    }

    // The input as code page 932 bytes.
    if (quillan::Cp932ToUtf8(input).ok()) {
        CheckRowsDecodeTo(input);
        CheckOtherForms(input);
    }
    return 0;
}
