#include "output_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace quillan::cli {

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
}

char* OutputSink::Reserve(std::size_t size) {
    if (buffer_.size() - used_ < size) buffer_.resize(std::max(used_ + size, 2 * buffer_.size()));
    return buffer_.data() + used_;
}

void OutputSink::Write(std::string_view text) {
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    Commit(text.size());
}

void OutputSink::FlushIfLarge() {
    if (used_ >= kFlushSize) Flush();
}

void OutputSink::Flush() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t put = ::write(fd_, buffer_.data() + done, used_ - done);
        if (put >= 0) {
            done += static_cast<std::size_t>(put);
        } else if (errno != EINTR) {
            used_ = 0;
            throw std::system_error(errno, std::generic_category(), "write error");
        }
    }
    used_ = 0;
}

} // namespace quillan::cli
