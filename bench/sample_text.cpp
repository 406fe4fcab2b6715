#include "sample_text.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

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

std::string DoubleByteCp932Text(std::size_t size) {
    std::string text;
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
