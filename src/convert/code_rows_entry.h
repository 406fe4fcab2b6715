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

// What one row's writer returns once Rows::Write has run with all three outputs at `out`: only
// the row's own pointer has moved.
template <bool kShiftJis, bool kJis>
CodeRowPiece RowPiece(const RowOutputs& outputs, const char* out, std::size_t consumed) {
    const char* end = kShiftJis ? outputs.shiftJis : kJis ? outputs.jis : outputs.fanuc;
    return {static_cast<std::size_t>(end - out), consumed};
}

// The writer of `row` among a class's static Row<kShiftJis, kJis, kFanuc>(bytes, out).
template <class Writers> CodeRowWriter PickRowWriter(CodeRow row) {
    switch (row) {
    case CodeRow::ShiftJis:
        return &Writers::template Row<true, false, false>;
    case CodeRow::Jis:
        return &Writers::template Row<false, true, false>;
    case CodeRow::Fanuc:
        break;
    }
    return &Writers::template Row<false, false, true>;
}

struct PlainRowWriters {
    template <bool kShiftJis, bool kJis, bool kFanuc>
    static CodeRowPiece Row(std::string_view bytes, char* out) {
        RowOutputs outputs{out, out, out};
        const std::size_t consumed = PlainRows::Write<kShiftJis, kJis, kFanuc>(bytes, outputs);
        return RowPiece<kShiftJis, kJis>(outputs, out, consumed);
    }
};

} // namespace quillan::detail
