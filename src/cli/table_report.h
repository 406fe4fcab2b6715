// What quillan-codes says of a message table on standard error: each problem of each line as
// the line is converted, how many lines were left, and (with --verbose) what the table is.
#pragma once

#include "message_writer.h"

#include "quillan/message_table.h"
#include "quillan/profile.h"

#include <string>

namespace quillan::cli {

class TableReport {
public:
    // `name` starts each message; empty for standard input alone.
    // Problems are named with the variants that `profile` holds.
    TableReport(MessageWriter& messages, std::string name, LimitBasis limitOn,
                const Profile& profile)
        : messages_(messages), prefix_(name.empty() ? name : name + ": "), limitOn_(limitOn),
          profile_(profile) {}

    void Line(const TableLine& line);
    // Says how many lines were left as they were; true when no line was named.
    bool Finish();

private:
    MessageWriter& messages_;
    std::string prefix_;
    LimitBasis limitOn_;
    const Profile& profile_;
    std::size_t failed_ = 0;
    std::size_t named_ = 0;
};

// "code page 932 (from its lines: 2 read only as UTF-8), CR LF line ends, layout tool, FANUC
// mnemonic sections (only %@4 converted)"
std::string DescribeFacts(const TableFacts& facts);

} // namespace quillan::cli
