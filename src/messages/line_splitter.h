// Cuts a file given in pieces of any size into lines and their ends. A line that spans pieces is
// gathered; every other line is handed on where it lies, without a copy.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace quillan::messages {

enum class Ending { None, Lf, CrLf, Cr };

inline std::string_view EndingBytes(Ending ending) {
    switch (ending) {
    case Ending::Lf:
        return "\n";
    case Ending::CrLf:
        return "\r\n";
    case Ending::Cr:
        return "\r";
    case Ending::None:
        break;
    }
    return {};
}

enum class SplitAt {
    Lf,  // LF ends a line, with the CR before it; any other CR is part of the line
    Cr,  // CR ends a line (a file without LF)
    Any, // LF, CR LF or CR alone
};

class LineSplitter {
public:
    explicit LineSplitter(SplitAt at) : at_(at) {}

    // `line(content, ending)` for each line the piece completes.
    template <typename OnLine> void Take(std::string_view piece, OnLine&& line) {
        std::size_t start = 0;
        if (!pending_.empty() && pending_.back() == '\r' && at_ == SplitAt::Any) {
            // A CR that ended the last piece: only now is it known whether an LF follows.
            pending_.pop_back();
            if (piece.empty()) {
                pending_.push_back('\r');
                return;
            }
            const bool lf = piece[0] == '\n';
            Emit(line, pending_, lf ? Ending::CrLf : Ending::Cr);
            start = lf ? 1 : 0;
        }
        while (start < piece.size()) {
            const std::size_t end = FindEnd(piece, start);
            if (end == std::string_view::npos) {
                pending_.append(piece.substr(start));
                return;
            }
            std::string_view content = piece.substr(start, end - start);
            Ending ending;
            std::size_t next = end + 1;
            if (piece[end] == '\n') {
                ending = Ending::Lf;
                if (!content.empty() && content.back() == '\r') {
                    content.remove_suffix(1);
                    ending = Ending::CrLf;
                } else if (content.empty() && !pending_.empty() && pending_.back() == '\r') {
                    pending_.pop_back();
                    ending = Ending::CrLf;
                }
            } else if (at_ == SplitAt::Any) {
                if (end + 1 == piece.size()) { // wait for the next piece to see if an LF follows
                    pending_.append(piece.substr(start));
                    return;
                }
                ending = piece[end + 1] == '\n' ? Ending::CrLf : Ending::Cr;
                if (ending == Ending::CrLf) ++next;
            } else {
                ending = Ending::Cr;
            }
            if (pending_.empty()) {
                line(content, ending);
            } else {
                pending_.append(content);
                Emit(line, pending_, ending);
            }
            start = next;
        }
    }

    // The last line, when the file does not end with a line end.
    template <typename OnLine> void Finish(OnLine&& line) {
        if (pending_.empty()) return;
        // A CR that ends the file ends its last line, whatever ends the others.
        if (pending_.back() == '\r') {
            pending_.pop_back();
            Emit(line, pending_, Ending::Cr);
            return;
        }
        Emit(line, pending_, Ending::None);
    }

private:
    template <typename OnLine>
    static void Emit(OnLine& line, std::string& gathered, Ending ending) {
        line(std::string_view(gathered), ending);
        gathered.clear();
    }

    std::size_t FindEnd(std::string_view piece, std::size_t from) const {
        const char* data = piece.data();
        const std::size_t size = piece.size();
        const auto find = [&](char c, std::size_t to) -> std::size_t {
            const void* found = std::memchr(data + from, c, to - from);
            return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data)
                         : std::string_view::npos;
        };
        if (at_ != SplitAt::Any) return find(at_ == SplitAt::Lf ? '\n' : '\r', size);
        // Lines end at LF far more often than at CR: the LF first, then a CR before it.
        const std::size_t lf = find('\n', size);
        const std::size_t cr = find('\r', lf == std::string_view::npos ? size : lf);
        return cr == std::string_view::npos ? lf : cr;
    }

    SplitAt at_;
    std::string pending_; // the start of a line that the next piece goes on with
};

} // namespace quillan::messages
