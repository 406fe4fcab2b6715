/*
 * Holds the buffers through which the script and the C++ side exchange texts: the script sizes
 * one, fills it through the returned pointer, and a later call reads it by reference; an answer
 * stays in place until the next one replaces it.
 */
#include "page_buffers.h"

#include <cstring>
#include <emscripten.h>

namespace quillan::web {

namespace {

std::u16string scriptText;
std::string scriptBytes;
std::string answer;

} // namespace

std::u16string& ScriptText() {
    return scriptText;
}

std::string& ScriptBytes() {
    return scriptBytes;
}

void Answer(std::string utf8) {
    answer = std::move(utf8);
}

void AnswerUtf16(std::u16string_view text) {
    // Two bytes a unit: 3 units make an answer of 6 bytes, lone surrogates included.
    answer.resize(text.size() * 2);
    std::memcpy(answer.data(), text.data(), answer.size());
}

} // namespace quillan::web

using namespace quillan::web;

extern "C" {

// Room for `units` UTF-16 units that the script fills before its next call.
EMSCRIPTEN_KEEPALIVE char16_t* qw_text_buffer(std::size_t units) {
    // Resizing may move the text, so a pointer from an earlier call must not be used again.
    scriptText.resize(units);
    return scriptText.data();
}

EMSCRIPTEN_KEEPALIVE char* qw_byte_buffer(std::size_t bytes) {
    scriptBytes.resize(bytes);
    return scriptBytes.data();
}

EMSCRIPTEN_KEEPALIVE const char* qw_answer_data() {
    return answer.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t qw_answer_size() {
    return answer.size();
}

} // extern "C"
