// A text loaded into the task editor's time field ("!90:00;1;_"), and into a field of any mask:
// the fitted field keeps the mask's shape, invents no character, and loading what it reads back
// changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "property.h"
#include "ui/edit_mask.h"

namespace {

void CheckFit(std::string_view maskText, std::string_view text) {
    const ui::EditMask mask(maskText);
    const std::string shown = mask.Fit(text);
    fuzz::Require(static_cast<int>(shown.size()) == mask.Length(), "the fitted field has the mask's length",
                  fuzz::Escaped(text));
    for (int i = 0; i < mask.Length(); ++i) {
        const char c = shown[static_cast<std::size_t>(i)];
        if (mask.IsLiteral(i)) continue;
        if (c == mask.BlankChar()) continue;
        fuzz::Require(mask.Accepts(i, c), "each filled position holds what it accepts", fuzz::Escaped(shown));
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
