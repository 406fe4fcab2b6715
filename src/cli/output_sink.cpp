#include "output_sink.h"

#include "console_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace quillan::cli {

namespace {
// Written out while still in the processor's cache; room for one more code row piece of 64 KiB
// of input means the buffer is made once and never moved.
constexpr std::size_t kFlushSize = 1 << 18;
constexpr std::size_t kFirstSize = kFlushSize + (3 << 16) + 256;
} // namespace

void OutputSink::Grow(std::size_t size) {
    buffer_.resize(std::max({used_ + size, 2 * buffer_.size(), kFirstSize}));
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
