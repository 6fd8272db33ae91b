// Combination texts: parsing, composing and parsing again gives the same combination, and a
// combination built from the editor's choices survives composing and parsing whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hotkeys/hotkey_definition.h"
#include "property.h"

using namespace hotkeys;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Combination parsed = ParseCombination(text);
    const std::string composed = ComposeCombination(parsed);
    fuzz::Require(ParseCombination(composed) == parsed, "parse, compose, parse gives the same", fuzz::Escaped(text));
    fuzz::Require(ComposeCombination(ParseCombination(composed)) == composed, "a composed text is a fixed point",
                  fuzz::Escaped(composed));

    // The first byte as the editor's choices: four modifier boxes and a key from its list.
    if (size >= 2) {
        Combination chosen;
        chosen.ctrl = data[0] & 1;
        chosen.alt = data[0] & 2;
        chosen.shift = data[0] & 4;
        chosen.win = data[0] & 8;
        const int index = data[1] % (static_cast<int>(kKeyListSize) + 1) - 1;  // -1: no key yet
        chosen.key = KeyNameOf(index);
        fuzz::Require(KeyIndexOf(chosen.key) == index, "key names and indexes map both ways");
        const Combination back = ParseCombination(ComposeCombination(chosen));
        fuzz::Require(back == chosen, "the editor's choices survive the text", ComposeCombination(chosen));
        fuzz::Require(KeyCodeOf(back.key) == (index < 0 ? 0 : kKeyList[static_cast<std::size_t>(index)].code),
                      "the key's code follows its name");
    }
    return 0;
}
