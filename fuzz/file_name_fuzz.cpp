// The file-name field's reading and setting rules: a text that names an existing file reads back
// unchanged; any other reads back as a part of itself; a name set through the field either is
// refused with the exact message or reads back as itself, tabs and blanks included — never as a
// different file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "property.h"
#include "support/fake_files.h"
#include "base/exception.h"
#include "ui/file_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // First line: the field's text; second line: a name to set; the first byte says which exist.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const unsigned existing = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    const std::size_t newline = input.find('\n');
    const std::string text(input.substr(0, newline));
    const std::string name(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));

    testing_support::FakeFiles files;
    if (existing & 1) files.files[text] = "";
    if (existing & 2) files.files[name] = "";
    ui::FileNameEdit field(nullptr, "FilenameEdit1", files);

    field.SetText(text);
    const std::string read = field.FileName();
    if (files.FileExists(text)) {
        fuzz::Require(read == text, "an existing file's name reads back unchanged", fuzz::Escaped(text));
    } else {
        fuzz::Require(text.find(read) != std::string::npos, "a command line reads back as a part of itself",
                      fuzz::Escaped(text) + " -> " + fuzz::Escaped(read));
        const std::size_t first = text.find_first_not_of(" \t");
        if (first != std::string::npos && text[first] == '"')
            fuzz::Require(read.find('"') == std::string::npos, "a quoted first item reads back without its quotes",
                          fuzz::Escaped(text) + " -> " + fuzz::Escaped(read));
    }

    std::string_view inside = name;
    if (inside.size() >= 2 && inside.front() == '"' && inside.back() == '"') inside = inside.substr(1, inside.size() - 2);
    const bool refused = inside.find_first_of("<>\"[]|") != std::string_view::npos;
    try {
        field.SetFileName(name);
        fuzz::Require(!refused, "a name with < > \" [ ] | is refused", fuzz::Escaped(name));
    } catch (const base::Exception& error) {
        // what() is a C string: the message as far as a NUL in the name.
        const std::string expected = "Invalid file name - " + name;
        fuzz::Require(refused && std::string(error.what()) == expected.substr(0, expected.find('\0')),
                      "the refusal is exactly \"Invalid file name - <name>\"", fuzz::Escaped(error.what()));
        fuzz::Require(field.Text() == text, "a refused name leaves the field alone", fuzz::Escaped(name));
        return 0;
    }
    // Any name the field takes reads back as itself (without the quotes it came in), whatever
    // blanks or tabs it holds; unless the field's text happens to name an existing file.
    if (!files.FileExists(field.Text()))
        fuzz::Require(field.FileName() == inside, "a name set through the field reads back as itself",
                      fuzz::Escaped(name) + " -> " + fuzz::Escaped(field.FileName()));
    return 0;
}
