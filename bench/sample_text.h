// Sample inputs shared by the benchmarks: code page 932 bytes made from real-looking text.
#pragma once

#include <string>

namespace quillan::bench {

// CNC program comments and PMC alarm messages: Japanese mixed with ASCII, about `size` bytes.
std::string MixedCp932Text(std::size_t size);

// Double-byte characters only, cycling through the JIS X 0208 rows, about `size` bytes.
std::string DoubleByteCp932Text(std::size_t size);

} // namespace quillan::bench
