/*
 * Instantiates the shared entry templates with the plain kernel, for all rows or one.
 */
#include "code_rows_entry.h"
#include "code_texts_paths.h"

namespace quillan::detail {

void ConvertToCodesPlain(std::string_view bytes, TCodeTexts& into) {
    ConvertAllRows<PlainRows>(bytes, into);
}

CodeRowPiece WriteCodeRowPlain(CodeRow row, std::string_view bytes, char* out) {
    // Each store writes eight bytes, even for a three-character group, so `out` needs room past
    // the text.
    return CodeRowWriterPlain(row)(bytes, out);
}

CodeRowWriter CodeRowWriterPlain(CodeRow row) {
    return PickRowWriter<PlainRowWriters>(row);
}

} // namespace quillan::detail
