// Code rows back into text: the inverse of the engine, for rows pasted from a program or a
// message table.
#pragma once

#include "quillan/code_texts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

enum class GroupError {
    NotHex,           // a character that is no hex digit
    WrongLength,      // not 2, 4 or 5 digits as the row allows
    LeadByteAlone,    // a two-digit group that opens a double-byte character
    NotACode,         // no character of this row has that code
    NotInCodePage932, // a well-formed code that code page 932 does not assign
};

struct GroupProblem {
    std::size_t offset; // bytes into the row text
    std::size_t length; // bytes of the group
    GroupError error;
    std::size_t decodedBefore = 0; // bytes of the good groups before it, where it stood
};

struct DecodedRow {
    std::string bytes; // code page 932 bytes of the good groups, in order
    std::vector<GroupProblem> problems;

    bool ok() const { return problems.empty(); }
};

// Reads a row of groups separated by blanks, tabs or commas. Hex digits in either case, with an
// optional "0x" before each group. Shift-JIS groups may also run together ("82A041"), since the
// lead bytes tell them apart. Groups are 2 digits for a single byte, 4 for a double-byte
// character, 5 for FANUC codes of lead bytes F0-FC.
DecodedRow DecodeCodeRow(CodeRow row, std::string_view text);

// Why a group is bad, in words for messages.
std::string_view DescribeGroupError(GroupError error);

} // namespace quillan
