// Buffered output to a file descriptor; code text is written straight into the buffer.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quillan::cli {

class OutputSink {
public:
    explicit OutputSink(int fd) : fd_(fd) {}

    // Room for `size` characters at the end of the buffer; Commit says how many were written.
    char* Reserve(std::size_t size) {
        if (capacity_ - used_ < size) Grow(size);
        return buffer_.get() + used_;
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
    void FlushIfLarge() {
        if (used_ >= kFlushSize) Flush();
    }
    void Flush();

private:
    // Written out while still in the processor's cache.
    static constexpr std::size_t kFlushSize = 1 << 18;

    void Grow(std::size_t size);

    struct Free {
        void operator()(char* p) const { std::free(p); }
    };

    int fd_;
    // malloc'd and never cleared: a page of it costs something only once it is written, so a
    // short output touches one page of a buffer sized for long ones.
    std::unique_ptr<char, Free> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

} // namespace quillan::cli
