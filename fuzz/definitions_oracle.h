#pragma once
// A reference reader of the definitions file, written from its layout and reading rules apart
// from the program's codec: the tagged values, the header, the list marks, the records as the
// editor reads them and as registration reads them, and the errors that end the reading.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cp1251_oracle.h"
#include "key_list_oracle.h"

namespace fuzz {

struct ReferenceRecord {
    std::string description;
    std::int64_t action = 0;
    std::string parameter;  // UTF-8 text for actions 0 and 1; the index in decimal for action 2
    bool ctrl = false, alt = false, shift = false, win = false;
    std::int64_t key = -1;
    bool active = false;
    // The combination text: the modifiers and the key's name, empty without a key.
    std::string Combination() const {
        if (key < 0) return {};
        return WriteCombination(ctrl, alt, shift, win, DocumentedKeys()[static_cast<std::size_t>(key)].name);
    }
};

inline constexpr std::string_view kActionTexts[] = {"Запустить программу", "Послать сообщение", "Выйти из Windows",
                                                    "Показать", "Открать/Закрать CD-ROM"};
inline constexpr std::string_view kParamTexts[] = {"Shutdown", "Log off", "Reboot"};

// The editor's row of a record its reading completed: description, action, parameter,
// combination, active.
inline std::array<std::string, 5> RowTexts(const ReferenceRecord& r) {
    std::string parameter = r.action <= 1 ? r.parameter
                            : r.action == 2 ? std::string(kParamTexts[std::stoi(r.parameter)])
                                            : std::string();
    return {r.description, std::string(kActionTexts[r.action]), parameter, r.Combination(), r.active ? "Да" : "Нет"};
}

struct ReferenceFile {
    std::vector<ReferenceRecord> editor;        // the records the editor's reading completes
    std::vector<ReferenceRecord> registration;  // the records registration's reading completes
    bool editorStoppedAtRecord = false;          // the editor's reading ended inside a record
};

class ReferenceReader {
public:
    explicit ReferenceReader(std::string_view bytes) : bytes_(bytes) {}

    // forEditor: an action outside 0..4, or action 2's parameter index outside 0..2, is an error.
    ReferenceFile Read() {
        ReferenceFile file;
        file.editor = Records(true, file.editorStoppedAtRecord);
        bool ignored = false;
        pos_ = 0;
        file.registration = Records(false, ignored);
        return file;
    }

private:
    std::vector<ReferenceRecord> Records(bool forEditor, bool& stoppedInRecord) {
        std::vector<ReferenceRecord> records;
        const auto stop = [&] {
            stoppedInRecord = true;
            return records;
        };
        if (!String() || !Mark(0x01)) return records;
        for (;;) {
            if (pos_ >= bytes_.size()) return records;  // the file ends early
            if (bytes_[pos_] == 0x00) return records;    // end of list
            ReferenceRecord r;
            const auto description = String();
            const auto action = Integer();
            if (!description || !action) return stop();
            r.description = FromCp1251(*description);
            r.action = *action;
            if (forEditor && (r.action < 0 || r.action > 4)) return stop();
            if (r.action == 0 || r.action == 1) {
                const auto text = String();
                if (!text) return stop();
                r.parameter = FromCp1251(*text);
            } else if (r.action == 2) {
                const auto index = Integer();
                if (!index || (forEditor && (*index < 0 || *index > 2))) return stop();
                r.parameter = std::to_string(*index);
            }
            bool* flags[] = {&r.ctrl, &r.alt, &r.shift, &r.win};
            for (bool* flag : flags) {
                const auto f = Flag();
                if (!f) return stop();
                *flag = *f;
            }
            const auto key = Integer();
            if (!key || *key < -1 || *key > 94) return stop();
            r.key = *key;
            const auto active = Flag();
            if (!active) return stop();
            r.active = *active;
            records.push_back(r);
        }
    }

    std::optional<std::uint8_t> Byte() {
        if (pos_ >= bytes_.size()) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::optional<std::int64_t> LittleEndian(int count, bool isSigned) {
        if (bytes_.size() - pos_ < static_cast<std::size_t>(count)) return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < count; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(bytes_[pos_ + i])} << (8 * i);
        pos_ += static_cast<std::size_t>(count);
        if (isSigned && (v >> (8 * count - 1)) & 1) return static_cast<std::int64_t>(v) - (std::int64_t{1} << (8 * count));
        return static_cast<std::int64_t>(v);
    }
    std::optional<std::int64_t> Integer() {
        const auto tag = Byte();
        if (tag == 0x02) return LittleEndian(1, true);
        if (tag == 0x03) return LittleEndian(2, true);
        if (tag == 0x04) return LittleEndian(4, true);
        return std::nullopt;
    }
    std::optional<std::string_view> String() {
        const auto tag = Byte();
        std::optional<std::int64_t> length;
        if (tag == 0x06) length = LittleEndian(1, false);
        else if (tag == 0x0C) length = LittleEndian(4, true);
        if (!length || *length < 0 || static_cast<std::uint64_t>(*length) > bytes_.size() - pos_) return std::nullopt;
        const std::string_view text = bytes_.substr(pos_, static_cast<std::size_t>(*length));
        pos_ += static_cast<std::size_t>(*length);
        return text;
    }
    // Any byte: true only for 0x09.
    std::optional<bool> Flag() {
        const auto b = Byte();
        if (!b) return std::nullopt;
        return *b == 0x09;
    }
    bool Mark(std::uint8_t tag) { return Byte() == tag; }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz
