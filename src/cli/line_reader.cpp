#include "line_reader.h"

#include "console_io.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quillan::cli {

namespace {
// Small enough that the data read is still in the processor's cache when it is converted.
constexpr std::size_t kReadSize = 1 << 18;
} // namespace

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const char* data = buffer_.get();
        const void* found =
            end_ > scanned_ ? std::memchr(data + scanned_, '\n', end_ - scanned_) : nullptr;
        if (found) {
            const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            std::size_t lineEnd = lf;
            if (lineEnd > begin_ && data[lineEnd - 1] == '\r') --lineEnd;
            line = std::string_view(data + begin_, lineEnd - begin_);
            begin_ = scanned_ = lf + 1;
            return true;
        }
        scanned_ = end_;
        if (atEnd_ || !Fill()) {
            if (begin_ == end_) return false;
            // Only now is a final CR known to end the input rather than to precede an LF. Fill
            // may have moved the buffer: `data` is stale here.
            const char* rest = buffer_.get() + begin_;
            std::size_t length = end_ - begin_;
            if (rest[length - 1] == '\r') --length;
            line = std::string_view(rest, length);
            begin_ = scanned_ = end_;
            return true;
        }
    }
}

bool LineReader::Fill() {
    // Move the unfinished line to the front, then make room for one more read.
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - end_ < kReadSize) Grow(end_ + kReadSize);
    const std::size_t got = ReadSome(fd_, buffer_.get() + end_, capacity_ - end_);
    end_ += got;
    atEnd_ = got == 0;
    return !atEnd_;
}

void LineReader::Grow(std::size_t atLeast) {
    // An eighth more each time: a long line costs little more memory than its own size, and the
    // number of steps still grows only with the logarithm of its length.
    const std::size_t size = std::max(atLeast, capacity_ + capacity_ / 8);
    char* grown = static_cast<char*>(std::realloc(buffer_.get(), size));
    if (!grown) throw std::bad_alloc();
    buffer_.release();
    buffer_.reset(grown);
    capacity_ = size;
}

} // namespace quillan::cli
