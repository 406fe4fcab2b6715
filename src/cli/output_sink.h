// Buffered output to a file descriptor; code text is written straight into the buffer.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace quillan::cli {

class OutputSink {
public:
    explicit OutputSink(int fd) : fd_(fd) {}

    // Room for `size` characters at the end of the buffer; Commit says how many were written.
    char* Reserve(std::size_t size) {
        if (buffer_.size() - used_ < size) Grow(size);
        return buffer_.data() + used_;
    }
    void Commit(std::size_t written) { used_ += written; }

    // Line ends and labels come once a line: short texts are copied here, without a call.
    void Write(std::string_view text) {
        char* out = Reserve(text.size());
        if (text.size() <= 8) {
            for (const char c : text)
                *out++ = c;
        } else {
            std::memcpy(out, text.data(), text.size());
        }
        Commit(text.size());
    }
    // Writes out the buffer once it is large; Flush writes it out always. Both throw
    // std::system_error when the output cannot be written.
    void FlushIfLarge();
    void Flush();

private:
    void Grow(std::size_t size);

    int fd_;
    std::string buffer_;
    std::size_t used_ = 0;
};

} // namespace quillan::cli
