#include "line_reader.h"

#include "console_io.h"

#include <algorithm>
#include <cstring>

namespace quillan::cli {

namespace {
constexpr std::size_t kReadSize = 1 << 20;
}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const char* data = buffer_.data();
        const void* found = std::memchr(data + scanned_, '\n', end_ - scanned_);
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
            const char* rest = buffer_.data() + begin_;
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
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < kReadSize)
        buffer_.resize(std::max(end_ + kReadSize, 2 * buffer_.size()));
    const std::size_t got = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
    end_ += got;
    atEnd_ = got == 0;
    return !atEnd_;
}

} // namespace quillan::cli
