// Holds back the first bytes of a file until it is known whether they begin with a UTF-8
// byte-order mark, which may come cut between two pieces.
#pragma once

#include <string>
#include <string_view>

namespace quillan::messages {

inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

class BomGate {
public:
    // The bytes to go on with, valid until the next call: none while the first bytes could still
    // be a mark; then the held bytes, without the mark where `strip` says; then each piece.
    std::string_view Take(std::string_view bytes, bool strip) {
        if (open_) {
            if (!held_.empty()) held_ = std::string();
            return bytes;
        }
        held_.append(bytes);
        if (held_.size() < kBom.size() && kBom.starts_with(held_)) return {};
        return Open(strip);
    }
    // What is still held at the end of a file shorter than a mark.
    std::string_view Finish(bool strip) { return open_ ? std::string_view() : Open(strip); }
    bool FoundBom() const { return bom_; }

private:
    std::string_view Open(bool strip) {
        open_ = true;
        std::string_view bytes = held_;
        bom_ = strip && bytes.starts_with(kBom);
        if (bom_) bytes.remove_prefix(kBom.size());
        return bytes;
    }

    std::string held_;
    bool open_ = false;
    bool bom_ = false;
};

} // namespace quillan::messages
