#include "quillan/code_texts.h"

#include "code_texts_paths.h"

namespace quillan {

namespace {

// Decided once: the processor does not change under the program.
bool UseSimd() {
    static const bool simd = detail::SimdAvailable();
    return simd;
}

} // namespace

void ConvertToCodes(std::string_view bytes, TCodeTexts& into) {
    if (UseSimd()) {
        detail::ConvertToCodesSimd(bytes, into);
    } else {
        detail::ConvertToCodesPlain(bytes, into);
    }
}

TCodeTexts ConvertToCodes(std::string_view bytes) {
    TCodeTexts texts;
    ConvertToCodes(bytes, texts);
    return texts;
}

CodeRowPiece WriteCodeRow(CodeRow row, std::string_view bytes, char* out) {
    return UseSimd() ? detail::WriteCodeRowSimd(row, bytes, out)
                     : detail::WriteCodeRowPlain(row, bytes, out);
}

CodeRowWriter CodeRowWriterFor(CodeRow row) {
    return UseSimd() ? detail::CodeRowWriterSimd(row) : detail::CodeRowWriterPlain(row);
}

} // namespace quillan
