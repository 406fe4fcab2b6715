// Sample inputs shared by the benchmarks: code page 932 bytes made from real-looking text.
#pragma once

#include <cstddef>
#include <string>

namespace quillan::bench {

// CNC program comments and PMC alarm messages: Japanese mixed with ASCII, about `size` bytes.
std::string MixedCp932Text(std::size_t size);

// Japanese text in random order, about `size` bytes: 70 % of the characters kanji and kana, 30 %
// ASCII and half-width katakana. The same bytes on every run.
std::string RealisticCp932Text(std::size_t size);

// Double-byte characters only, cycling through the JIS X 0208 rows, about `size` bytes.
std::string DoubleByteCp932Text(std::size_t size);

} // namespace quillan::bench
