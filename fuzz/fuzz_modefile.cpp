// The first field of the mode file, rezim.dat, as any bytes on disk give it.
// The file is the user's to edit, so nothing it holds may crash the start-up.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ModeFile.h"

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The field read straight off the bytes: the file is Latin-1, one character a byte.
std::optional<std::string> expectedField(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size() && blank(bytes[i])) ++i;
    if (i == bytes.size()) return std::nullopt;
    if (bytes[i] == '"') {
        const size_t close = bytes.find('"', i + 1);
        return std::string(bytes.substr(
            i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    }
    const size_t end = bytes.find_first_of(std::string_view(",\r\n", 3), i);
    return std::string(
        bytes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
}

void fail(const char* what) {
    std::fprintf(stderr, "firstField: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> field = velinor::settings::firstField(bytes);
    const std::optional<std::string> expected =
        expectedField(std::string_view(reinterpret_cast<const char*>(data), size));

    if (field.has_value() != expected.has_value())
        fail(field ? "a field from blanks only" : "no field although there is text");
    if (!field) return 0;
    if (*field != QString::fromLatin1(expected->data(), qsizetype(expected->size())))
        fail("the field differs from the bytes it stands on");
    if (field->size() > qsizetype(size)) fail("the field is longer than the file");

    qsizetype i = 0;
    while (blank(char(data[i]))) ++i;
    if (data[i] == '"') {
        if (field->contains(u'"')) fail("a quoted field holds a double quote");
    } else {
        if (field->contains(u',') || field->contains(u'\r') || field->contains(u'\n'))
            fail("an unquoted field runs past a comma or the line's end");
        if (field->isEmpty() != (data[i] == ','))
            fail("an unquoted field is empty without a comma");
    }

    // What the program makes of it must not crash either.
    (void)velinor::settings::modeFromText(*field);
    return 0;
}
