#include "quillan/code_texts.h"

#include "quillan/engine_path.h"

#include "code_texts_paths.h"

namespace quillan {

namespace {

// Kept here as well, so that each call costs one load rather than a call into engine_path.cpp.
bool UseSimd() {
    static const bool simd = ActiveEnginePath() == EnginePath::Vector;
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
