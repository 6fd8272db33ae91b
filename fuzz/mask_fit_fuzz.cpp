// A text loaded into the task editor's time field ("!90:00;1;_"), and into a field of any mask:
// the fitted field keeps the mask's shape, invents no character, and loading what it reads back
// changes nothing. What a position holds is judged by the mask's definition, spelled out here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "property.h"
#include "ui/edit_mask.h"

namespace {

// A mask by its definition: the text before the first ";" gives the positions ("\\x" the literal x,
// "!", ">" and "<" no position, "0 9 # L l A a C c" input positions of that kind, anything else a
// literal); after the second ";" comes the blank character, "_" when none.
struct Definition {
    std::vector<char> kinds;  // per position: the mask character of an input position, 0 for a literal
    char blank = '_';
};

Definition Define(std::string_view mask) {
    Definition d;
    const std::size_t end = mask.find(';');
    const std::string_view body = mask.substr(0, end);
    if (end != std::string_view::npos) {
        const std::size_t second = mask.find(';', end + 1);
        if (second != std::string_view::npos && second + 1 < mask.size()) d.blank = mask[second + 1];
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '!' || c == '>' || c == '<') continue;
        if (c == '\\' && i + 1 < body.size()) {
            ++i;
            d.kinds.push_back(0);
        } else {
            d.kinds.push_back(std::string_view("09#LlAaCc").find(c) == std::string_view::npos ? 0 : c);
        }
    }
    return d;
}

// What an input position of the kind holds. Letters are A-Z, a-z and the bytes of characters
// beyond ASCII (the text's characters are bytes).
bool Holds(char kind, char c) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
    switch (kind) {
        case '0': case '9': return digit;
        case '#': return digit || c == '+' || c == '-';
        case 'L': case 'l': return letter;
        case 'A': case 'a': return letter || digit;
        default: return true;  // C, c: any character
    }
}

void CheckFit(std::string_view maskText, std::string_view text) {
    const ui::EditMask mask(maskText);
    const Definition definition = Define(maskText);
    const std::string shown = mask.Fit(text);
    fuzz::Require(shown.size() == definition.kinds.size(), "the fitted field has the mask's length",
                  fuzz::Escaped(text));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        const char kind = definition.kinds[i];
        if (kind == 0 || c == definition.blank) continue;
        fuzz::Require(Holds(kind, c), "each filled position holds what it accepts",
                      fuzz::Escaped(maskText) + ": " + fuzz::Escaped(shown));
        fuzz::Require(text.find(c) != std::string_view::npos, "no character the text does not hold",
                      fuzz::Escaped(text) + " -> " + fuzz::Escaped(shown));
    }
    const std::string read = mask.TextOf(shown);
    fuzz::Require(mask.TextOf(mask.Fit(read)) == read, "loading the read-back text again changes nothing",
                  fuzz::Escaped(text) + " -> " + fuzz::Escaped(read));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckFit("!90:00;1;_", input);
    const std::string time = ui::FitToMask("!90:00;1;_", input);
    fuzz::Require(time.size() == 5 && time[2] == ':', "the time field reads back as hh:mm with blanks",
                  fuzz::Escaped(input));
    // A mask of the input's own: up to the first newline, then the text.
    const std::size_t newline = input.find('\n');
    if (newline != std::string_view::npos && newline <= 32) CheckFit(input.substr(0, newline), input.substr(newline + 1));
    return 0;
}
