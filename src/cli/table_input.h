// One message table to convert: a file, or standard input ("-"), read twice — once for what it
// holds, once to convert it. Input that can be read only once (a pipe, a FIFO, a terminal) is
// kept in a scratch file in between, so memory stays flat whatever its size.
#pragma once

#include "quillan/message_table.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quillan::cli {

class TableInput {
public:
    // "-" is standard input, `stdinFd`. Throws platform::FileError with the reason a file cannot
    // be opened.
    TableInput(std::string_view name, int stdinFd);
    ~TableInput();
    TableInput(const TableInput&) = delete;
    TableInput& operator=(const TableInput&) = delete;

    // The path as given, or "standard input".
    const std::string& Name() const { return name_; }
    bool IsStandardInput() const { return standardInput_; }

    // The first reading. Throws std::system_error or platform::FileError when reading fails.
    TableFacts Survey(const TableOptions& options);
    // The second reading, from the start, a piece at a time.
    void ReadAgain(const std::function<void(std::string_view)>& take);

private:
    std::string name_;
    bool standardInput_;
    int fd_;
    int scratchFd_ = -1; // a copy of input that cannot be read again
    std::unique_ptr<char[]> buffer_;
};

} // namespace quillan::cli
