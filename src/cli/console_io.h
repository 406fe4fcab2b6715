// The standard streams and the arguments of the process: the one place that knows the operating
// system. Text is UTF-8 throughout the tool; on Windows the arguments arrive as UTF-16, and a
// console reads and writes UTF-16, so the conversion happens here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::cli {

inline constexpr int kStdin = 0;
inline constexpr int kStdout = 1;
inline constexpr int kStderr = 2;

// Sets the standard streams up (binary on Windows, so bytes and LF line ends pass unchanged) and
// returns the arguments as UTF-8.
std::vector<std::string> StartConsole(int argc, char** argv);

// Up to `size` bytes of the stream; 0 at its end. Throws std::system_error when reading fails.
std::size_t ReadSome(int fd, char* buffer, std::size_t size);

// A file opened to read in binary, its name in UTF-8; -1, with errno set, when it cannot be.
int OpenToRead(const std::string& path);
void CloseFile(int fd);

// Writes all of `text`; false, with errno set, when it cannot.
bool WriteAll(int fd, std::string_view text);

// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(int fd);

// The stream carries code page 932 bytes rather than UTF-8. A Windows console then passes them
// as they are, for it to show in its own code page; elsewhere nothing changes.
void CarryCodePage932(int fd);

} // namespace quillan::cli
