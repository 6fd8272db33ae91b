/*
 * Turns hotkey rows into one tagged byte stream and back. The stream is a header text, a list
 * start, the records and a list end; a record carries no length or field names, so the writer and
 * both decoders must agree on field order and on which actions have a parameter. Both decoders go
 * through ReadRecords, where a ReadError from any depth ends the reading and earlier records stay.
 * DecodeRows turns indexes into the editor's texts and rejects unknown ones, while
 * DecodeDefinitionRecords keeps action and parameter numbers unchecked.
 */
#include "definitions_file.h"

#include "shared/text_codec.h"

namespace hotkeys {

namespace {

// These bytes are the file format itself: changing a value makes existing files unreadable. A
// boolean is its tag alone, with no payload, and kNull serves as the list's end mark.
enum Tag : std::uint8_t {
    kNull = 0x00,
    kList = 0x01,
    kInt8 = 0x02,
    kInt16 = 0x03,
    kInt32 = 0x04,
    kString = 0x06,
    kFalse = 0x08,
    kTrue = 0x09,
    kLString = 0x0C,
};

// Ends a reading; never leaves this file.
struct ReadError {};

class ValueWriter {
public:
    void WriteListBegin() { Byte(kList); }
    void WriteListEnd() { Byte(kNull); }
    void WriteBoolean(bool value) { Byte(value ? kTrue : kFalse); }

    // Picks the narrowest form that holds the value: -1 becomes 02 FF, while 200 is past the
    // one-byte range and becomes 03 C8 00.
    void WriteInteger(std::int32_t value) {
        if (value >= -128 && value <= 127) {
            Byte(kInt8);
            Little(static_cast<std::uint32_t>(value), 1);
        } else if (value >= -32768 && value <= 32767) {
            Byte(kInt16);
            Little(static_cast<std::uint32_t>(value), 2);
        } else {
            Byte(kInt32);
            Little(static_cast<std::uint32_t>(value), 4);
        }
    }

    // UTF-8 in, Windows-1251 out.
    void WriteString(std::string_view text) {
        // Converted before measuring, since the stored length counts Windows-1251 bytes: "Да" is
        // four bytes in UTF-8 but has length 2 on disk.
        const std::string bytes = shared::Utf8ToCp1251(text);
        if (bytes.size() <= 255) {
            Byte(kString);
            Byte(static_cast<std::uint8_t>(bytes.size()));
        } else {
            Byte(kLString);
            Little(static_cast<std::uint32_t>(bytes.size()), 4);
        }
        out_ += bytes;
    }

    // Moves the buffer out, so this is the last call on a writer.
    std::string Take() { return std::move(out_); }

private:
    void Byte(std::uint8_t value) { out_ += static_cast<char>(value); }
    // Low byte first, whatever the machine's own order: 0x0102 in two bytes gives 02 01.
    void Little(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::string out_;
};

// Holds a view, so the bytes must outlive the reader. position_ never passes the end, because
// every step forward is checked first.
class ValueReader {
public:
    explicit ValueReader(std::string_view bytes) : bytes_(bytes) {}

    void ReadListBegin() { Expect(kList); }
    void ReadListEnd() { Expect(kNull); }
    // The end of the list is looked at, not consumed.
    bool EndOfList() { return Peek() == kNull; }

    // Only 0x09 is true; any other byte is false and is consumed alone.
    bool ReadBoolean() { return Next() == kTrue; }

    std::int32_t ReadInteger() {
        switch (Next()) {
            // The narrowing cast restores the sign: the byte FF reads as -1, where the bare value
            // would be 255.
            case kInt8: return static_cast<std::int8_t>(Little(1));
            case kInt16: return static_cast<std::int16_t>(Little(2));
            case kInt32: return static_cast<std::int32_t>(Little(4));
            default: throw ReadError{};
        }
    }

    // Windows-1251 in, UTF-8 out.
    std::string ReadString() {
        std::uint32_t length = 0;
        switch (Next()) {
            case kString: length = Next(); break;
            case kLString: length = Little(4); break;
            default: throw ReadError{};
        }
        // Compared with what remains rather than by adding to position_, so a huge length from a
        // damaged file cannot wrap round and pass.
        if (length > bytes_.size() - position_) throw ReadError{};
        const std::string_view text = bytes_.substr(position_, length);
        position_ += length;
        return shared::Cp1251ToUtf8(text);
    }

private:
    // Next, Little and Expect all read through here, so a stream that breaks off in mid-value ends
    // as a ReadError.
    std::uint8_t Peek() const {
        if (position_ >= bytes_.size()) throw ReadError{};
        return static_cast<std::uint8_t>(bytes_[position_]);
    }
    std::uint8_t Next() {
        const std::uint8_t value = Peek();
        ++position_;
        return value;
    }
    std::uint32_t Little(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(Next()) << (8 * i);
        return value;
    }
    void Expect(std::uint8_t tag) {
        if (Next() != tag) throw ReadError{};
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// The four flags and the key index. A record without a key reads as the empty combination,
// whatever flags it carries.
Combination ReadCombination(ValueReader& reader) {
    Combination combination;
    combination.ctrl = reader.ReadBoolean();
    combination.alt = reader.ReadBoolean();
    combination.shift = reader.ReadBoolean();
    combination.win = reader.ReadBoolean();
    const std::int32_t keyIndex = reader.ReadInteger();
    // With 95 keys the valid indexes are 0 to 94, and -1 stands for no key.
    if (keyIndex < -1 || keyIndex >= static_cast<std::int32_t>(kKeyListSize)) throw ReadError{};
    // Returns only after flags and index are consumed, so the next read starts at the record's
    // active flag.
    if (keyIndex == -1) return {};
    combination.key = KeyNameOf(keyIndex);
    return combination;
}

// Header, list start, then one record after another until the list's end; a reading error
// keeps what was complete before it. True when the list's end was read.
template <typename Record>
bool ReadRecords(std::string_view bytes, Record readRecord) {
    // readRecord must store its record as its last step; that is what keeps a half-read one out of
    // the result.
    ValueReader reader(bytes);
    try {
        reader.ReadString();  // the header is not compared with anything
        reader.ReadListBegin();
        while (!reader.EndOfList()) readRecord(reader);
        reader.ReadListEnd();
        // Bytes after the list's end are not looked at and do not make the result false.
        return true;
    } catch (const ReadError&) {
        return false;
    }
}

}  // namespace

std::string DefinitionsFileName(std::string_view programFileName) {
    // Searching for separators along with the dot keeps a folder's dot from being taken for the
    // extension: "C:\my.dir\app" stops at the last backslash and becomes "C:\my.dir\app.hkd".
    const std::size_t dot = programFileName.find_last_of(".\\/:");
    if (dot != std::string_view::npos && programFileName[dot] == '.')
        return std::string(programFileName.substr(0, dot)) + ".hkd";
    return std::string(programFileName) + ".hkd";
}

std::string EncodeDefinitions(const std::vector<HotkeyDefinition>& rows) {
    ValueWriter writer;
    writer.WriteString(kDefinitionsHeader);
    writer.WriteListBegin();
    for (const HotkeyDefinition& row : rows) {
        writer.WriteString(row.description);
        const int action = ActionIndexOf(row.action);
        writer.WriteInteger(action);
        // Actions 0 and 1 store a text, 2 an index, the others nothing; the decoders branch the
        // same way, or every later field would be misread.
        if (action == 0 || action == 1) writer.WriteString(row.parameter);
        if (action == 2) writer.WriteInteger(ParamIndexOf(row.parameter));
        const Combination combination = ParseCombination(row.combination);
        writer.WriteBoolean(combination.ctrl);
        writer.WriteBoolean(combination.alt);
        writer.WriteBoolean(combination.shift);
        writer.WriteBoolean(combination.win);
        writer.WriteInteger(KeyIndexOf(combination.key));
        // Any text other than kOn is saved as off.
        writer.WriteBoolean(row.active == kOn);
    }
    writer.WriteListEnd();
    return writer.Take();
}

// The editor's reading; true when it reached the list's end.
static bool DecodeRows(std::string_view bytes, std::vector<HotkeyDefinition>& rows);

std::vector<HotkeyDefinition> DecodeDefinitions(std::string_view bytes) {
    std::vector<HotkeyDefinition> rows;
    DecodeRows(bytes, rows);
    return rows;
}

bool DefinitionsAreWhole(std::string_view bytes) {
    std::vector<HotkeyDefinition> rows;
    return DecodeRows(bytes, rows);
}

static bool DecodeRows(std::string_view bytes, std::vector<HotkeyDefinition>& rows) {
    return ReadRecords(bytes, [&](ValueReader& reader) {
        HotkeyDefinition row;
        row.description = reader.ReadString();
        const std::int32_t action = reader.ReadInteger();
        // Checked before it indexes kActionNames; a bad number ends the whole reading, not just
        // this row.
        if (action < 0 || action >= static_cast<std::int32_t>(kActionNames.size())) throw ReadError{};
        row.action = kActionNames[static_cast<std::size_t>(action)];
        if (action == 0 || action == 1) {
            row.parameter = reader.ReadString();
        } else if (action == 2) {
            const std::int32_t param = reader.ReadInteger();
            if (param < 0 || param >= static_cast<std::int32_t>(kParamNames.size())) throw ReadError{};
            row.parameter = kParamNames[static_cast<std::size_t>(param)];
        }
        // The text is rebuilt from the flags and key, so a record without a key gets the text of
        // an empty combination.
        row.combination = ComposeCombination(ReadCombination(reader));
        row.active = reader.ReadBoolean() ? kOn : kOff;
        rows.push_back(std::move(row));  // only complete rows reach the list
    });
}

std::vector<DefinitionRecord> DecodeDefinitionRecords(std::string_view bytes) {
    std::vector<DefinitionRecord> records;
    ReadRecords(bytes, [&](ValueReader& reader) {
        DefinitionRecord record;
        record.description = reader.ReadString();
        // An action of 7, say, is kept here without a parameter, whereas DecodeRows stops at it,
        // so the two can return different numbers of records.
        record.action = reader.ReadInteger();
        if (record.action == 0 || record.action == 1) record.parameter = reader.ReadString();
        if (record.action == 2) record.parameter = std::to_string(reader.ReadInteger());
        record.combination = ReadCombination(reader);
        record.active = reader.ReadBoolean();
        records.push_back(std::move(record));
    });
    return records;
}

bool SaveDefinitions(platform::Files& files, const std::string& path, const std::vector<HotkeyDefinition>& rows) {
    return files.ReplaceWhole(path, EncodeDefinitions(rows));
}

std::optional<std::vector<HotkeyDefinition>> LoadDefinitions(platform::Files& files, const std::string& path) {
    const std::optional<std::string> bytes = files.ReadWhole(path);
    // Kept apart from an empty list: the editor leaves its rows alone on nullopt but replaces them
    // with an empty result.
    if (!bytes) return std::nullopt;
    return DecodeDefinitions(*bytes);
}

}  // namespace hotkeys
