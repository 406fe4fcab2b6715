/*
 * Builds the code page 932 inputs for the benchmarks, each function growing a string until it
 * holds at least the requested number of bytes. Characters are appended whole, so a result can run
 * past that size but does not end inside a double-byte character. No state is kept between calls,
 * and a size of zero gives an empty string.
 */
#include "sample_text.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

#include <random>
#include <stdexcept>

namespace quillan::bench {

std::string MixedCp932Text(std::size_t size) {
    static const char* const kLines[] = {
        "O1234 (ＮＣプログラム 主軸回転数 S1200 工具交換 T0101 M06)",
        "G00 X100.0 Z5.0 (早送り位置決め)",
        "2001 油圧ユニット異常 圧力低下 点検してください",
        "A1.5 ｸｰﾗﾝﾄ液面低下 補充要",
        "#100=#101+1 (ワーク数カウント 日本語メッセージ)",
        "(段取り替え完了 次工程へ) M30",
    };
    std::string text;
    // Tested only between passes over all six lines, so the overshoot can be nearly a whole pass.
    while (text.size() < size) {
        for (const char* line : kLines) {
            const Cp932Bytes bytes = Utf8ToCp932(line);
            if (!bytes.ok()) throw std::logic_error("sample line is not code page 932");
            text += bytes.bytes;
            text += ' ';
        }
    }
    return text;
}

std::string RealisticCp932Text(std::size_t size) {
    std::mt19937 random(932); // its sequence is fixed by the standard
    const auto pick = [&](unsigned low, unsigned high) {
        // Plain modulo, because the algorithm of std::uniform_int_distribution differs between
        // standard libraries and would change the bytes.
        return static_cast<char>(low + random() % (high - low + 1));
    };
    std::string text;
    text.reserve(size + 1);
    while (text.size() < size) {
        const unsigned kind = random() % 100;
        if (kind < 40) { // kanji of JIS levels 1 and 2
            text += random() % 4 != 0 ? pick(0x89, 0x9F) : pick(0xE0, 0xEA);
            const char trail = pick(0x40, 0xFB);
            // 0x7F is no trail byte; mapping it to 0xFC, just above the drawn range, keeps all 188
            // trail bytes about equally likely.
            text += trail == '\x7F' ? '\xFC' : trail;
        } else if (kind < 60) { // hiragana
            text += '\x82';
            text += pick(0x9F, 0xF1);
        } else if (kind < 70) { // katakana
            text += '\x83';
            const char cell = pick(0x40, 0x96);
            text += cell == '\x7F' ? '\x80' : cell;
        } else if (kind < 92) {
            text += pick(0x20, 0x7E);
        } else { // half-width katakana
            text += pick(0xA1, 0xDF);
        }
    }
    return text;
}

std::string DoubleByteCp932Text(std::size_t size) {
    std::string text;
    // An odd size is overshot by one byte, as pairs go in whole.
    text.reserve(size + 2);
    while (text.size() < size) {
        for (unsigned lead = 0x81; lead <= 0xEF && text.size() < size; ++lead) {
            if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
            for (unsigned trail = 0x40; trail <= 0xFC && text.size() < size; ++trail) {
                if (trail == 0x7F) continue;
                text.push_back(static_cast<char>(lead));
                text.push_back(static_cast<char>(trail));
            }
        }
    }
    return text;
}

} // namespace quillan::bench
