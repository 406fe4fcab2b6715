// The engine's two paths, for the tests and benchmarks that compare them. Callers outside the
// engine use quillan/code_texts.h, which picks the fastest path the processor runs unless
// QUILLAN_ENGINE says otherwise (quillan/engine_path.h).
#pragma once

#include "quillan/code_texts.h"

#include <string_view>

namespace quillan::detail {

// One byte or pair at a time: the reference, and what every machine runs.
CodeRowPiece WriteCodeRowPlain(CodeRow row, std::string_view bytes, char* out);
CodeRowWriter CodeRowWriterPlain(CodeRow row);
void ConvertToCodesPlain(std::string_view bytes, TCodeTexts& into);

// Whether this processor runs the vector path (x86-64 with SSSE3 and SSE4.1).
bool SimdAvailable();

// Sixteen bytes at a time; the same results as the plain path. Call only when SimdAvailable():
// where the path is not built at all they fall back to the plain one.
CodeRowPiece WriteCodeRowSimd(CodeRow row, std::string_view bytes, char* out);
CodeRowWriter CodeRowWriterSimd(CodeRow row);
void ConvertToCodesSimd(std::string_view bytes, TCodeTexts& into);

} // namespace quillan::detail
