// Buffered output to a file descriptor; code text is written straight into the buffer.
#pragma once

#include <string>
#include <string_view>

namespace quillan::cli {

class OutputSink {
public:
    explicit OutputSink(int fd) : fd_(fd) {}

    // Room for `size` characters at the end of the buffer; Commit says how many were written.
    char* Reserve(std::size_t size);
    void Commit(std::size_t written) { used_ += written; }

    void Write(std::string_view text);
    // Writes out the buffer once it is large; Flush writes it out always. Both throw
    // std::system_error when the output cannot be written.
    void FlushIfLarge();
    void Flush();

private:
    int fd_;
    std::string buffer_;
    std::size_t used_ = 0;
};

} // namespace quillan::cli
