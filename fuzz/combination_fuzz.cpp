// Combination texts against the documented key list and text rules (key_list_oracle.h): every
// key's name, index and code; parsing and composing any text; and a combination built from the
// editor's choices surviving the text whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hotkeys/hotkey_definition.h"
#include "key_list_oracle.h"
#include "property.h"

using namespace hotkeys;

namespace {

// The program's key list is the documented one: names, order and codes.
void CheckKeyList() {
    const auto& keys = fuzz::DocumentedKeys();
    fuzz::Require(keys.size() == kKeyListSize, "95 keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int index = static_cast<int>(i);
        fuzz::Require(KeyNameOf(index) == keys[i].name, "each index names its documented key", keys[i].name);
        fuzz::Require(KeyIndexOf(keys[i].name) == index, "each documented key has its index", keys[i].name);
        fuzz::Require(KeyCodeOf(keys[i].name) == keys[i].code, "each documented key has its code", keys[i].name);
    }
    fuzz::Require(KeyNameOf(-1).empty() && KeyNameOf(95).empty() && KeyIndexOf("") == -1,
                  "no name outside the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool keyListChecked = (CheckKeyList(), true);
    (void)keyListChecked;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Any text, as a hand-made definition or a damaged file may hold it.
    const fuzz::DocumentedCombination expected = fuzz::ReadCombination(text);
    const Combination parsed = ParseCombination(text);
    fuzz::Require(parsed.ctrl == expected.ctrl && parsed.alt == expected.alt && parsed.shift == expected.shift &&
                      parsed.win == expected.win,
                  "a modifier is on when its name occurs", fuzz::Escaped(text));
    fuzz::Require(parsed.key == expected.key, "the key is what the leading modifiers leave",
                  fuzz::Escaped(text) + " -> " + fuzz::Escaped(parsed.key));
    fuzz::Require(KeyIndexOf(text) == fuzz::DocumentedKeyIndex(text), "a name's index is its place in the list",
                  fuzz::Escaped(text));
    const int known = fuzz::DocumentedKeyIndex(text);
    fuzz::Require(KeyCodeOf(text) == (known < 0 ? 0u : fuzz::DocumentedKeys()[static_cast<std::size_t>(known)].code),
                  "a name not in the list stands for code 0", fuzz::Escaped(text));
    fuzz::Require(ComposeCombination(parsed) ==
                      fuzz::WriteCombination(parsed.ctrl, parsed.alt, parsed.shift, parsed.win, parsed.key),
                  "the text is composed by the rule", fuzz::Escaped(text));

    // The first bytes as the editor's choices: four modifier boxes and a key from its list.
    if (size >= 2) {
        const bool ctrl = data[0] & 1, alt = data[0] & 2, shift = data[0] & 4, win = data[0] & 8;
        const auto& keys = fuzz::DocumentedKeys();
        const std::string key = keys[data[1] % keys.size()].name;
        const std::string composed = ComposeCombination(ctrl, alt, shift, win, key);
        fuzz::Require(composed == fuzz::WriteCombination(ctrl, alt, shift, win, key), "the editor's choices compose",
                      composed);
        const Combination back = ParseCombination(composed);
        fuzz::Require(back.ctrl == ctrl && back.alt == alt && back.shift == shift && back.win == win && back.key == key,
                      "the editor's choices survive the text", composed);
    }
    return 0;
}
