// Messages about the input, to standard error in pieces: a line with millions of problems needs
// neither millions of writes nor all its messages in memory at once.
#pragma once

#include "output_sink.h"

#include <string>

namespace quillan::cli {

class MessageWriter {
public:
    MessageWriter(OutputSink& output, int errFd) : output_(output), errFd_(errFd) {}

    // The text to append messages to. The output so far goes out first, so that output and
    // messages read in order on a terminal.
    std::string& Buffer();
    // Writes the messages out once they are many; Flush writes them always. Errors are not
    // reported: there is nowhere left to report them to.
    void FlushIfLarge();
    void Flush() {
        if (!buffer_.empty()) WriteOut();
    }

private:
    void WriteOut();

    OutputSink& output_;
    int errFd_;
    std::string buffer_;
};

} // namespace quillan::cli
