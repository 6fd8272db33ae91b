// The definitions file as bytes from outside, against a reference reader written from the
// file's layout (definitions_oracle.h): the editor's rows and registration's records are the
// ones its reading completes; the file cut at every length gives the rows before the cut and
// nothing else; bytes after the end of the list change nothing; rows written back read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "definitions_oracle.h"
#include "hotkeys/definitions_file.h"
#include "property.h"

using namespace hotkeys;

namespace {

std::array<std::string, 5> TextsOf(const HotkeyDefinition& row) {
    return {row.description, row.action, row.parameter, row.combination, row.active};
}

// The program's readers against the reference on one file.
void CheckAgainstReference(std::string_view bytes) {
    const fuzz::ReferenceFile expected = fuzz::ReferenceReader(bytes).Read();
    const std::vector<HotkeyDefinition> rows = DecodeDefinitions(bytes);
    fuzz::Require(rows.size() == expected.editor.size(), "the editor reads the records the reference completes",
                  std::to_string(rows.size()) + " against " + std::to_string(expected.editor.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        fuzz::Require(TextsOf(rows[i]) == fuzz::RowTexts(expected.editor[i]), "each row's five texts are the record's",
                      rows[i].description);

    const std::vector<DefinitionRecord> records = DecodeDefinitionRecords(bytes);
    fuzz::Require(records.size() == expected.registration.size(),
                  "registration reads the records the reference completes");
    for (std::size_t i = 0; i < records.size(); ++i) {
        const fuzz::ReferenceRecord& r = expected.registration[i];
        const fuzz::DocumentedCombination c = fuzz::ReadCombination(r.Combination());
        fuzz::Require(records[i].action == r.action && records[i].parameter == r.parameter &&
                          records[i].active == r.active,
                      "registration's action, parameter and flag are the record's");
        // What modifiers without a key read as is the program's choice; the key is none.
        fuzz::Require(records[i].combination.key == c.key, "registration's key is the record's", r.Combination());
        if (r.key >= 0)
            fuzz::Require(records[i].combination.ctrl == c.ctrl && records[i].combination.alt == c.alt &&
                              records[i].combination.shift == c.shift && records[i].combination.win == c.win,
                          "registration's modifiers are the record's", r.Combination());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckAgainstReference(bytes);
    const std::vector<HotkeyDefinition> rows = DecodeDefinitions(bytes);

    // Rows written back read back unchanged, and writing is canonical.
    const std::string written = EncodeDefinitions(rows);
    fuzz::Require(DecodeDefinitions(written) == rows, "rows written back read back unchanged");
    fuzz::Require(EncodeDefinitions(DecodeDefinitions(written)) == written, "writing what was read changes nothing");
    fuzz::Require(DecodeDefinitionRecords(written).size() == rows.size(), "registration reads every written row");

    // The written file cut at every length: the rows before the cut, in order, never more, and
    // all of them once only the end of the list is missing.
    // (Every length for a small file; for a large one a spread of them and the last few.)
    std::size_t previous = 0;
    const std::size_t step = written.size() / 128 + 1;
    for (std::size_t length = 0; length <= written.size();
         length += length + 4 >= written.size() ? 1 : step) {
        const std::vector<HotkeyDefinition> cut = DecodeDefinitions(written.substr(0, length));
        fuzz::Require(cut.size() >= previous && cut.size() <= rows.size() &&
                          std::equal(cut.begin(), cut.end(), rows.begin()),
                      "a cut file gives the rows before the cut", std::to_string(length));
        previous = cut.size();
        if (length + 1 >= written.size())
            fuzz::Require(cut.size() == rows.size(), "a file missing only its end keeps every row");
        fuzz::Require(DecodeDefinitionRecords(written.substr(0, length)).size() == cut.size(),
                      "registration reads the same rows of a cut file");
    }
    // Nothing follows the end of the list; whatever does is not read.
    const std::string trailed = written + std::string(bytes);
    fuzz::Require(DecodeDefinitions(trailed) == rows, "bytes after the end of the list change nothing");
    fuzz::Require(DecodeDefinitionRecords(trailed).size() == rows.size(), "registration stops at the end too");
    return 0;
}
