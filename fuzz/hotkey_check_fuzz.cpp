// The hotkey editor's check of a combination, driven through its controls over any rows, any
// combinations other programs hold and any answers in the conflict window. The oracle is the
// documented rule and the system's hotkey table as it stood before each click: another row
// that is on with the same text asks in the conflict window, naming that row; otherwise the
// system's trial decides, refusing exactly what is held already. A refused combination puts
// the controls back to the row's stored one, and no trial is ever left registered.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "key_list_oracle.h"
#include "property.h"
#include "support/fake_system.h"
#include "support/scripted_desktop.h"

namespace {

using hotkeys::HotkeyDefinition;
using ui::ModalResult;

const std::string kPath = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";
// A few keys, so that rows, other programs and the user's picks meet often.
constexpr int kKeyPool[] = {28, 29, 65, 69, 9};  // A, B, Num +, F1, Home
const char* const kConflictText = "Если вы продолжите работу. Кобинация клавиш '%s' не будет работать.";

std::string KeyName(FuzzedDataProvider& in) {
    return fuzz::DocumentedKeys()[static_cast<std::size_t>(in.PickValueInArray(kKeyPool))].name;
}

// The system's flags and code of a combination text ("" gives no key).
std::pair<unsigned, unsigned> SystemKeyOf(const std::string& text) {
    const fuzz::DocumentedCombination c = fuzz::ReadCombination(text);
    const int index = fuzz::DocumentedKeyIndex(c.key);
    return {fuzz::SystemFlags(c.ctrl, c.alt, c.shift, c.win),
            index < 0 ? 0u : fuzz::DocumentedKeys()[static_cast<std::size_t>(index)].code};
}

using Table = std::vector<std::tuple<unsigned, unsigned, const void*, int>>;
Table TableOf(const testing_support::FakeHotkeys& hotkeys) {
    Table table;
    for (const auto& [key, owner] : hotkeys.owners) table.emplace_back(key.first, key.second, owner.window, owner.id);
    return table;
}
Table HeldElsewhere(const Table& table) {
    Table elsewhere;
    for (const auto& entry : table)
        if (!std::get<2>(entry)) elsewhere.push_back(entry);
    return elsewhere;
}

struct Run {
    testing_support::FakeSystem fake;
    testing_support::ScriptedApplication app;
    std::unique_ptr<hotkeys::TfrmHotkeyEdit> editor;
    ModalResult answer = ModalResult::Cancel;
    std::vector<std::pair<std::string, std::string>> conflicts;  // lblEntry, lblDescription

    std::string Shown() const {
        return fuzz::WriteCombination(editor->chkCtrl.Checked(), editor->chkAlt.Checked(), editor->chkShift.Checked(),
                                      editor->chkWin.Checked(), editor->cboHotkey.Text());
    }
    // The controls show the row's stored combination (nothing picked for one without a key).
    bool ShowsStored(const std::string& stored) const {
        const fuzz::DocumentedCombination c = fuzz::ReadCombination(stored);
        return editor->chkCtrl.Checked() == c.ctrl && editor->chkAlt.Checked() == c.alt &&
               editor->chkShift.Checked() == c.shift && editor->chkWin.Checked() == c.win &&
               (c.key.empty() ? editor->cboHotkey.ItemIndex() < 0 : editor->cboHotkey.Text() == c.key);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Run r;

    std::vector<HotkeyDefinition> rows;
    const int count = in.ConsumeIntegralInRange(1, 5);
    for (int i = 0; i < count; ++i) {
        HotkeyDefinition row;
        row.description = "d" + std::to_string(i);  // the list's order is the file's
        const int kind = in.ConsumeIntegralInRange(0, 3);
        row.action = std::string(hotkeys::kActionNames[kind <= 1 ? 0 : kind + 1]);  // 0, 3 or 4
        row.parameter = kind == 0 ? "x.exe" : "";
        const std::uint8_t mods = in.ConsumeIntegral<std::uint8_t>();
        row.combination = in.ConsumeBool() ? fuzz::WriteCombination(mods & 1, mods & 2, mods & 4, mods & 8, KeyName(in))
                                           : std::string();
        row.active = in.ConsumeBool() ? "Да" : "Нет";
        rows.push_back(row);
    }
    for (int held = in.ConsumeIntegralInRange(0, 3); held > 0; --held) {
        const std::uint8_t mods = in.ConsumeIntegral<std::uint8_t>();
        const unsigned code = fuzz::DocumentedKeys()[static_cast<std::size_t>(in.PickValueInArray(kKeyPool))].code;
        r.fake.hotkeys.TakeElsewhere(fuzz::SystemFlags(mods & 1, mods & 2, mods & 4, mods & 8), code);
    }
    r.fake.files.files[kPath] = hotkeys::EncodeDefinitions(rows);

    r.app.ScriptModal([&r](ui::Form& form) {
        auto& conflict = dynamic_cast<hotkeys::TfrmHotkeyError&>(form);
        r.conflicts.emplace_back(conflict.lblEntry.Caption(), conflict.lblDescription.Caption());
        if (r.answer == ModalResult::Ok) conflict.btnOk.Click();
        else if (r.answer == ModalResult::Cancel) conflict.btnCancel.Click();
        else conflict.Close();
    });
    r.app.ScriptMessageBoxes([](const ui::MessageBoxRequest&) { return ModalResult::Ok; });
    r.editor = std::make_unique<hotkeys::TfrmHotkeyEdit>(r.app, hotkeys::HotkeyEditContext{r.fake.system, [] {}});
    r.editor->Create();
    r.editor->Show();
    fuzz::Require(r.editor->Rows() == rows, "the rows are the file's");

    for (int step = 0; step < 12 && in.remaining_bytes() > 0; ++step) {
        auto& e = *r.editor;
        const int action = in.ConsumeIntegralInRange(0, 7);
        r.answer = in.PickValueInArray({ModalResult::Ok, ModalResult::Cancel, ModalResult::None});
        if (action == 0) {
            const int line = in.ConsumeIntegralInRange(0, e.lvHotkeys.Count() - 1);
            e.lvHotkeys.ClickAt(line);
            fuzz::Require(r.ShowsStored(e.Rows()[static_cast<std::size_t>(e.CurrentRow())].combination),
                          "a clicked row's combination is shown");
            continue;
        }
        if (action == 6) {
            e.chkActive.Click();
            continue;
        }
        if (action == 7) {
            e.btnApply.Click();
            // Every hotkey the program holds is the combination of a row that is on.
            for (const auto& [flags, code, window, id] : TableOf(r.fake.hotkeys)) {
                if (!window) continue;
                bool found = false;
                for (const HotkeyDefinition& row : e.Rows())
                    found = found || (row.active == "Да" && SystemKeyOf(row.combination) == std::pair(flags, code));
                fuzz::Require(found, "the program holds only the combinations of rows that are on");
            }
            continue;
        }

        // A click on a modifier box or a key pick: the text the user makes from the controls.
        const int current = e.CurrentRow();
        const std::vector<HotkeyDefinition> before = e.Rows();
        const HotkeyDefinition& stored = before[static_cast<std::size_t>(current)];
        const Table tableBefore = TableOf(r.fake.hotkeys);
        const bool modifiedBefore = e.Modified();
        const std::size_t conflictsBefore = r.conflicts.size();
        const std::size_t boxesBefore = r.app.MessageBoxLog().size();
        bool ctrl = e.chkCtrl.Checked(), alt = e.chkAlt.Checked(), shift = e.chkShift.Checked(), win = e.chkWin.Checked();
        const bool hadKey = e.cboHotkey.ItemIndex() >= 0;
        std::string key = hadKey ? e.cboHotkey.Text() : std::string();
        bool same = false;  // picking the key already picked is no click
        switch (action) {
            case 1: ctrl = !ctrl; e.chkCtrl.Click(); break;
            case 2: alt = !alt; e.chkAlt.Click(); break;
            case 3: shift = !shift; e.chkShift.Click(); break;
            case 4: win = !win; e.chkWin.Click(); break;
            default: {
                const std::string picked = KeyName(in);
                same = hadKey && picked == key;
                key = picked;
                e.cboHotkey.PickItem(e.cboHotkey.IndexOf(picked));
            }
        }
        const std::size_t asked = r.conflicts.size() - conflictsBefore;
        const std::size_t boxes = r.app.MessageBoxLog().size() - boxesBefore;
        if (same || key.empty()) {
            // Nothing new, or no key chosen yet (the boxes wait for one): nothing is checked or stored.
            fuzz::Require(asked == 0 && boxes == 0 && e.Rows() == before && TableOf(r.fake.hotkeys) == tableBefore,
                          "without a new combination nothing is checked");
            continue;
        }
        const std::string text = fuzz::WriteCombination(ctrl, alt, shift, win, key);

        // The first other row that is on with this text asks; otherwise the system's table decides.
        int other = -1;
        for (std::size_t i = 0; i < before.size() && other < 0; ++i)
            if (static_cast<int>(i) != current && before[i].active == "Да" && before[i].combination == text)
                other = static_cast<int>(i);
        bool accepted;
        if (other >= 0) {
            fuzz::Require(asked == 1 && boxes == 0, "another row that is on: one conflict window, no message", text);
            fuzz::Require(r.conflicts.back().first == before[static_cast<std::size_t>(other)].description,
                          "the conflict window names the first other row that is on", r.conflicts.back().first);
            std::string withOther(kConflictText), withCurrent(kConflictText);
            withOther.replace(withOther.find("%s"), 2, before[static_cast<std::size_t>(other)].description);
            withCurrent.replace(withCurrent.find("%s"), 2, stored.description);
            fuzz::Require(r.conflicts.back().second == withOther || r.conflicts.back().second == withCurrent,
                          "the conflict text names one of the two rows", r.conflicts.back().second);
            accepted = r.answer == ModalResult::Ok;
        } else {
            const auto systemKey = SystemKeyOf(text);
            bool held = false;
            for (const auto& [flags, code, window, id] : tableBefore) held = held || std::pair(flags, code) == systemKey;
            fuzz::Require(asked == 0, "no conflict window without another row that is on", text);
            fuzz::Require(boxes == (held ? 1u : 0u), "the trial refuses exactly what the system holds", text);
            if (held) {
                const ui::MessageBoxRequest& box = r.app.MessageBoxLog().back();
                fuzz::Require(box.text == hotkeys::kInUseElsewhere && box.caption == hotkeys::kInUseCaption,
                              "the refusal says the combination is used elsewhere", box.text);
            }
            accepted = !held;
        }
        if (accepted) {
            fuzz::Require(e.Rows()[static_cast<std::size_t>(current)].combination == text && e.Modified(),
                          "an accepted combination is stored as a change", text);
            fuzz::Require(r.ShowsStored(text), "the controls show the stored combination", text);
            const Table expected = modifiedBefore ? tableBefore : HeldElsewhere(tableBefore);
            fuzz::Require(TableOf(r.fake.hotkeys) == expected,
                          "no trial is left registered; the first change drops the program's hotkeys");
        } else {
            fuzz::Require(e.Rows() == before && e.Modified() == modifiedBefore, "a refused combination changes nothing");
            fuzz::Require(r.ShowsStored(stored.combination), "a refused combination puts the controls back",
                          r.Shown() + " against " + stored.combination);
            fuzz::Require(TableOf(r.fake.hotkeys) == tableBefore, "no trial is left registered");
        }
    }
    r.editor.reset();
    fuzz::Require(r.fake.hotkeys.windowsAlive == 0, "closing gives back the hotkey window");
    fuzz::Require(HeldElsewhere(TableOf(r.fake.hotkeys)) == TableOf(r.fake.hotkeys), "closing gives back every hotkey");
    return 0;
}
