// The definitions file as bytes from outside: both readers, the lists the editor's texts come
// from, and writing the rows back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hotkeys/definitions_file.h"
#include "property.h"

using namespace hotkeys;

namespace {

// The record the editor's reading stopped at while registration read on: only an action index
// outside the list, or a parameter index outside it for action 2, may do that.
bool EditorMustReject(const DefinitionRecord& record) {
    if (record.action < 0 || record.action >= static_cast<int>(kActionNames.size())) return true;
    if (record.action != 2) return false;
    const int param = std::stoi(record.parameter);
    return param < 0 || param >= static_cast<int>(kParamNames.size());
}

void CheckRowTexts(const HotkeyDefinition& row) {
    const int action = ActionIndexOf(row.action);
    fuzz::Require(action >= 0, "every action text comes from the action list", row.action);
    if (action == 2) fuzz::Require(ParamIndexOf(row.parameter) >= 0, "action 2's parameter comes from its list");
    if (action >= 3) fuzz::Require(row.parameter.empty(), "actions 3 and 4 have no parameter");
    fuzz::Require(row.active == kOn || row.active == kOff, "the active text is Да or Нет", row.active);
    const Combination combination = ParseCombination(row.combination);
    if (combination.key.empty())
        fuzz::Require(row.combination.empty(), "a combination without a key is the empty text", row.combination);
    else
        fuzz::Require(KeyIndexOf(combination.key) >= 0, "the key comes from the key list", row.combination);
    fuzz::Require(ComposeCombination(combination) == row.combination, "the combination text is composed",
                  row.combination);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<HotkeyDefinition> rows = DecodeDefinitions(bytes);
    const std::vector<DefinitionRecord> records = DecodeDefinitionRecords(bytes);

    // Both readers agree up to the first record the editor must reject.
    fuzz::Require(records.size() >= rows.size(), "registration reads at least the editor's rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HotkeyDefinition& row = rows[i];
        const DefinitionRecord& record = records[i];
        CheckRowTexts(row);
        fuzz::Require(ActionIndexOf(row.action) == record.action, "both readers see the same action");
        if (record.action <= 1) fuzz::Require(row.parameter == record.parameter, "both readers see the same text");
        if (record.action == 2)
            fuzz::Require(std::to_string(ParamIndexOf(row.parameter)) == record.parameter,
                          "both readers see the same parameter index");
        fuzz::Require(ParseCombination(row.combination) == record.combination, "both readers see the same keys");
        fuzz::Require((row.active == kOn) == record.active, "both readers see the same active flag");
    }
    if (records.size() > rows.size())
        fuzz::Require(EditorMustReject(records[rows.size()]), "the editor stops only at a record it must reject");

    // Rows written back read back unchanged, and writing is canonical.
    const std::string written = EncodeDefinitions(rows);
    fuzz::Require(DecodeDefinitions(written) == rows, "rows written back read back unchanged");
    fuzz::Require(EncodeDefinitions(DecodeDefinitions(written)) == written, "writing what was read changes nothing");
    fuzz::Require(DecodeDefinitionRecords(written).size() == rows.size(), "registration reads every written row");
    return 0;
}
