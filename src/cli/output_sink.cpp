#include "output_sink.h"

#include "console_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace quillan::cli {

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
}

void OutputSink::Grow(std::size_t size) {
    buffer_.resize(std::max(used_ + size, 2 * buffer_.size()));
}

void OutputSink::FlushIfLarge() {
    if (used_ >= kFlushSize) Flush();
}

void OutputSink::Flush() {
    const bool written = WriteAll(fd_, std::string_view(buffer_.data(), used_));
    used_ = 0;
    if (!written) throw std::system_error(errno, std::generic_category(), "write error");
}

} // namespace quillan::cli
