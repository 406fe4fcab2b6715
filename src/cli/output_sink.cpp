#include "output_sink.h"

#include "console_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace quillan::cli {

void OutputSink::Grow(std::size_t size) {
    // Room for one more code row piece of 64 KiB of input past the flush size: the buffer is
    // made once and never moved.
    constexpr std::size_t kFirstSize = kFlushSize + (3 << 16) + 256;
    const std::size_t grown = std::max({used_ + size, 2 * capacity_, kFirstSize});
    char* moved = static_cast<char*>(std::realloc(buffer_.get(), grown));
    if (!moved) throw std::bad_alloc();
    buffer_.release();
    buffer_.reset(moved);
    capacity_ = grown;
}

void OutputSink::Flush() {
    const bool written = WriteAll(fd_, std::string_view(buffer_.get(), used_));
    used_ = 0;
    if (!written) throw std::system_error(errno, std::generic_category(), "write error");
}

} // namespace quillan::cli
