// The engine's entry points over a row kernel: a class `Rows` with a static member
// template <bool kShiftJis, bool kJis, bool kFanuc> std::size_t Write(std::string_view,
// RowOutputs&) that writes the selected rows and returns the bytes consumed, as WritePlainRows
// does.
#pragma once

#include "code_rows_plain.h"

namespace quillan::detail {

template <class Rows> void ConvertAllRows(std::string_view bytes, TCodeTexts& into) {
    const std::size_t capacity = CodeRowCapacity(bytes.size());
    into.ShiftJis.resize(capacity);
    into.Jis.resize(capacity);
    into.Fanuc.resize(capacity);
    RowOutputs out{into.ShiftJis.data(), into.Jis.data(), into.Fanuc.data()};
    Rows::template Write<true, true, true>(bytes, out);
    into.ShiftJis.resize(static_cast<std::size_t>(out.shiftJis - into.ShiftJis.data()));
    into.Jis.resize(static_cast<std::size_t>(out.jis - into.Jis.data()));
    into.Fanuc.resize(static_cast<std::size_t>(out.fanuc - into.Fanuc.data()));
}

template <class Rows> CodeRowPiece WriteOneRow(CodeRow row, std::string_view bytes, char* out) {
    RowOutputs outputs{out, out, out};
    std::size_t consumed = 0;
    switch (row) {
    case CodeRow::ShiftJis:
        consumed = Rows::template Write<true, false, false>(bytes, outputs);
        return {static_cast<std::size_t>(outputs.shiftJis - out), consumed};
    case CodeRow::Jis:
        consumed = Rows::template Write<false, true, false>(bytes, outputs);
        return {static_cast<std::size_t>(outputs.jis - out), consumed};
    case CodeRow::Fanuc:
        consumed = Rows::template Write<false, false, true>(bytes, outputs);
        return {static_cast<std::size_t>(outputs.fanuc - out), consumed};
    }
    return {0, 0};
}

} // namespace quillan::detail
