// The portable copy's stores, and export and import of all three stores.
#include <gtest/gtest.h>

#include "hotkeys/definitions_file.h"
#include "shared/settings_file.h"
#include "shared/settings_store.h"
#include "shell/main_form.h"
#include "shell/settings_transfer.h"
#include "support/main_window_harness.h"
#include "support/registry_contract.h"

namespace {

using shared::SettingsValue;
using shared::SettingsValues;
using testing_support::FakeFiles;
using ui::ModalResult;

// The fake file system is a map keyed by the full path, so these must match the paths the program
// builds character for character.
constexpr const char* kFolder = "C:\\Program Files\\Dalvoren";
constexpr const char* kSettingsPath = "C:\\Program Files\\Dalvoren\\Dalvoren.settings";
constexpr const char* kTaskPath = "C:\\Program Files\\Dalvoren\\Dalvoren.ini";
constexpr const char* kHotkeysPath = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";

// SettingsFile stands in for the registry beneath SettingsStore, so it has to pass the same
// contract checks as a registry does.
TEST(SettingsFile, KeepsTheContractOfTheRegistry) {
    FakeFiles files;
    shared::SettingsFile file(files, "C:\\p\\Dalvoren.settings", "Software\\DalvorenTests");
    testing_support::CheckRegistryContract(file, "Software\\DalvorenTests");
    // Only its own key: no other key and no sub-key can be made in it.
    platform::RegKey key;
    // Each refusal changes one thing: here the path under the right root, in the next line the
    // root with the right path.
    EXPECT_NE(file.CreateKey(platform::RegistryRoot::CurrentUser, "Software\\Other", key), platform::kErrorSuccess);
    EXPECT_NE(file.OpenKey(platform::RegistryRoot::LocalMachine, "Software\\DalvorenTests", key), platform::kErrorSuccess);
}

TEST(SettingsFile, TextFormIsReadableAndRoundTrips) {
    // The values are out of order on purpose, as the encoder sorts them by name. The explicit
    // lengths 15 and 4 are needed because both strings contain zero bytes, at which a plain
    // literal would end.
    const SettingsValues values = {
        {"SpeedBtn1Hint", platform::kRegSz, "Блокнот"},
        {"Dir1", platform::kRegSz, "C:\\a=b:c"},
        {"Icon1", platform::kRegSz, "-1"},
        {"Odd=Name:x", platform::kRegSz, std::string("two\r\nlines\0nul\\", 15)},
        {"DiskEn", platform::kRegDword, std::string("\x01\x00\x00\x00", 4)},
        {"Empty", platform::kRegSz, ""},
    };
    const std::string text = shared::EncodeSettingsText(values);
    // "=" and ":" are escaped in a name, where they would end it, but stand as they are in a
    // value: Dir1 keeps "a=b:c" and only its backslash is doubled. Line breaks and zero bytes are
    // escaped too, so a value always stays on one line.
    EXPECT_EQ(text,
              "; Dalvoren settings\r\n"
              "Dir1=C:\\\\a=b:c\r\n"
              "DiskEn:4=01000000\r\n"
              "Empty=\r\n"
              "Icon1=-1\r\n"
              "Odd\\=Name\\:x=two\\r\\nlines\\0nul\\\\\r\n"
              "SpeedBtn1Hint=Блокнот\r\n");
    // Decoding gives the values in the sorted order of the text, not that of the list above, so
    // the check encodes them again and compares text and count.
    SettingsValues sorted = shared::DecodeSettingsText(text);
    EXPECT_EQ(shared::EncodeSettingsText(sorted), text);
    EXPECT_EQ(sorted.size(), values.size());
    EXPECT_TRUE(shared::SettingsTextIsWhole(text));

    // A hand-edited file: a byte order mark, LF line ends, a broken line and a name given twice.
    const std::string edited = "\xEF\xBB\xBFTimeDisk=5000\nbroken line\nBad=\\q\nHex:4=0G\ntimedisk=7000\n";
    // Bad lines are dropped one by one and the rest is kept: no "=", an unknown escape, and "G" as
    // a hex digit. Of the two TimeDisk lines the later wins with its own spelling, which also
    // shows that the byte order mark was skipped, as otherwise the first name would not match.
    EXPECT_EQ(shared::DecodeSettingsText(edited), (SettingsValues{{"timedisk", platform::kRegSz, "7000"}}));
    EXPECT_FALSE(shared::SettingsTextIsWhole(edited));
}

TEST(SettingsFile, TheStoreKeepsItsRulesOnIt) {
    FakeFiles files;
    shared::SettingsFile file(files, kSettingsPath, shared::kSettingsKey);
    shared::SettingsStore store(file);
    store.WriteNumber("Icon1", -1);
    store.WriteNumber("c", 30);
    store.WriteText("SpeedBtn1Hint", "Блокнот");
    // The order ignores case: "c" comes before "Icon1", though in byte order it would come last.
    EXPECT_EQ(files.files[kSettingsPath], "; Dalvoren settings\r\nc=30\r\nIcon1=-1\r\nSpeedBtn1Hint=Блокнот\r\n");
    EXPECT_EQ(store.ReadNumber("C"), 30);
    EXPECT_EQ(store.ReadNumber("Icon1"), -1);
    // The lines are added behind the store's back, so the reads below succeed only if the file is
    // read again after the store's own writes.
    files.files[kSettingsPath] += "TimeDisk=0x1F\r\nMinPhys=42 \r\nMemEn:4=01000000\r\n";
    EXPECT_EQ(store.ReadNumber("TimeDisk"), 31);
    // The blank after 42 makes it no number, so the default comes back. A value of another type,
    // as in the next line, raises an error instead.
    EXPECT_EQ(store.ReadNumber("MinPhys", 9), 9);
    EXPECT_THROW(store.ReadNumber("MemEn"), shared::ERegistryException);

    // A write that fails leaves the file as it was and is the store's error.
    const std::string before = files.files[kSettingsPath];
    files.failWrites = true;
    EXPECT_THROW(store.WriteNumber("DiskEn", 1), shared::ERegistryException);
    EXPECT_EQ(files.files[kSettingsPath], before);
    // A file that is there but cannot be read is never written over.
    files.failWrites = false;
    // Writes work again by now, so the error below can come only from the failed read. Taking that
    // for a missing file would replace all the settings with DiskEn alone.
    files.unreadable.insert(kSettingsPath);
    EXPECT_THROW(store.WriteNumber("DiskEn", 1), shared::ERegistryException);
    EXPECT_EQ(files.files[kSettingsPath], before);
}

// The marker is an empty file beside the program. The tests put it there before Start, so that it
// is present when the window comes up.
struct PortableWindow : testing_support::MainWindowHarness {
    void MakePortable() { fake.files.files[std::string(kFolder) + "\\Dalvoren.portable"] = ""; }
};

TEST(PortableCopy, KeepsAllThreeStoresInItsFolderAndNothingInTheProfile) {
    PortableWindow h;
    // The profile folder is available here, so leaving it unused is a result of the marker and not
    // of having nowhere to write.
    h.fake.files.userAppDataFolder = "C:\\Users\\u\\AppData\\Roaming";
    h.MakePortable();
    h.Start();
    EXPECT_TRUE(h.form->Places().portable);
    EXPECT_EQ(h.form->Places().taskFile, kTaskPath);
    EXPECT_EQ(h.form->Places().definitionsFile, kHotkeysPath);
    EXPECT_FALSE(h.fake.registry.KeyExists(h.kSettingsKey));
    EXPECT_TRUE(h.fake.files.folders.empty());  // no %APPDATA%\Dalvoren
    EXPECT_TRUE(h.Texts().empty());

    h.form->Settings()->WriteNumber("DiskEn", 1);
    // The line ends on both sides make this match a whole line, not the tail of a longer name or
    // the start of a longer number.
    EXPECT_NE(h.fake.files.files[kSettingsPath].find("\r\nDiskEn=1\r\n"), std::string::npos);
    // Checked again after a write, since a key could also come into being with the first value
    // stored.
    EXPECT_FALSE(h.fake.registry.KeyExists(h.kSettingsKey));

    // Without the marker the same program keeps the registry key and the profile's task file.
    testing_support::MainWindowHarness installed;
    installed.fake.files.userAppDataFolder = "C:\\Users\\u\\AppData\\Roaming";
    installed.Start();
    EXPECT_FALSE(installed.form->Places().portable);
    EXPECT_EQ(installed.form->Places().taskFile, "C:\\Users\\u\\AppData\\Roaming\\Dalvoren\\Dalvoren.ini");
    EXPECT_TRUE(installed.fake.registry.KeyExists(installed.kSettingsKey));
    EXPECT_FALSE(installed.fake.files.FileExists(kSettingsPath));
}

TEST(PortableCopy, AFolderItCannotWriteIsSaidOnceNamingIt) {
    PortableWindow h;
    h.MakePortable();
    h.fake.files.failWrites = true;
    h.Start();
    // ASSERT and not EXPECT, because the next check indexes the first message.
    ASSERT_EQ(h.Texts().size(), 1u) << h.Texts().back();
    EXPECT_EQ(h.Texts()[0], std::string(shell::kFolderNotWritable) + "\n" + kFolder + "\n\n" +
                                shell::kFolderNotWritableTail);
    // The settings work for the run all the same, and nothing more is said.
    h.form->Settings()->WriteNumber("TimeDisk", 5000);
    // A SettingsStore directly on the file raises an error when a write fails, as tested above.
    // The form's store must instead accept the value and give it back, with no file made.
    EXPECT_EQ(h.form->Settings()->ReadNumber("TimeDisk"), 5000);
    EXPECT_FALSE(h.fake.files.FileExists(kSettingsPath));
    EXPECT_EQ(h.Texts().size(), 1u);
}

// The order matters because the transfer test compares whole contents with ==. The task text holds
// raw Windows-1251 bytes, which are not valid UTF-8, so it survives only if the export carries the
// task file as bytes.
shell::TransferContents SampleContents() {
    // In the file's order, by name.
    return {{{"c", platform::kRegSz, "300"},
             {"MinPhys", platform::kRegSz, "64"},
             {"SpeedBtn1", platform::kRegSz, "C:\\Windows\\notepad.exe"},
             {"SpeedBtn1Hint", platform::kRegSz, "Блокнот"},
             {"TimeDisk", platform::kRegSz, "10000"}},
            "[Task]\r\nCount=1\r\n[Program1]\r\nText=\xcf\xf0\xe8\xe2\xe5\xf2\r\nTime=14:30\r\n",
            hotkeys::EncodeDefinitions({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"}})};
}

TEST(Transfer, TheFileReadsBackWholeAndRefusesAnyDamage) {
    const shell::TransferContents contents = SampleContents();
    const std::string bytes = shell::EncodeTransfer(contents);
    // The damage cases below prove nothing unless the undamaged bytes are accepted, so the test
    // stops here if they are not.
    ASSERT_EQ(shell::DecodeTransfer(bytes), contents);
    EXPECT_TRUE(bytes.starts_with("Dalvoren settings export, version 1\r\nsettings "));

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = bytes;
    // Offset 6 in "Count=1" is the digit. The length stays the same, so only a check of the
    // content can notice the change.
    flipped[bytes.find("Count=1") + 6] = '2';
    // This one is encoded properly as a transfer and is wrong only inside its definitions, so the
    // decoder must also read the parts it unpacks.
    const shell::TransferContents badHotkeys{{}, "", std::string("\x06\x01x\x01\x06", 5)};
    const shell::TransferContents badSettings{{{"A\nB", platform::kRegSz, "1"}}, "", ""};
    const Case cases[] = {
        {"empty", ""},
        {"foreign", "[Task]\r\nCount=1\r\n"},
        {"cut short", bytes.substr(0, bytes.size() - 20)},
        {"a byte changed", flipped},
        {"a byte more", bytes.substr(0, 60) + "x" + bytes.substr(60)},
        {"something after it", bytes + "x"},
        {"definitions that do not read to their end", shell::EncodeTransfer(badHotkeys)},
    };
    for (const Case& c : cases) EXPECT_FALSE(shell::DecodeTransfer(c.bytes)) << c.what;
    // A name with a line break is kept escaped and reads back.
    EXPECT_TRUE(shell::DecodeTransfer(shell::EncodeTransfer(badSettings)));
}

// The user's road: export, all stores gone, import after the question: everything back.
struct TransferWindow : PortableWindow {
    // Both the save and the open dialog return this path, so an import reads what the export
    // before it wrote.
    std::string chosen = "C:\\Backup\\Dalvoren.dvs";
    std::vector<ui::OpenFileRequest> dialogs;
    // Given to Yes/No boxes only; other boxes get Ok.
    ModalResult answer = ModalResult::Yes;
    int reloads = 0;

    void StartWith(bool portable) {
        if (portable) MakePortable();
        // The answers are scripted before Start because starting can already show a box, as it
        // does for a folder that cannot be written. The reload callback is set after it, so
        // reloads counts nothing from the start itself.
        app.ScriptOpenFile([this](const ui::OpenFileRequest& request) {
            dialogs.push_back(request);
            return std::optional(chosen);
        });
        app.ScriptMessageBoxes([this](const ui::MessageBoxRequest& request) {
            return request.buttons == ui::MsgButtons::YesNo ? answer : ModalResult::Ok;
        });
        Start();
        form->SetReloadHotkeys([this] { ++reloads; });
    }
    // Settings go in through the form's store, while tasks and definitions are put straight into
    // the fake files. Taking the paths from Places() lets the same code fill a portable and an
    // installed copy.
    void Fill() {
        const shell::TransferContents contents = SampleContents();
        for (const SettingsValue& value : contents.settings) form->Settings()->WriteText(value.name, value.data);
        fake.files.files[form->Places().taskFile] = contents.tasks;
        fake.files.files[form->Places().definitionsFile] = contents.hotkeys;
    }
    void Click(const char* name) { form->MainMenu1.Find(name)->Click(); }
};

TEST(Transfer, ExportRemovalImportGivesTheSameBytesAndValuesBack) {
    for (const bool portable : {true, false}) {
        SCOPED_TRACE(portable ? "portable" : "installed");
        TransferWindow h;
        h.fake.files.userAppDataFolder = "C:\\Users\\u\\AppData\\Roaming";
        h.StartWith(portable);
        h.Fill();
        // Taken before the export, so it holds the stores without the exported file.
        const std::map<std::string, std::string> before = h.fake.files.files;
        h.Click("Export1");
        ASSERT_EQ(h.dialogs.size(), 1u);
        EXPECT_TRUE(h.dialogs[0].save);
        EXPECT_EQ(h.Texts().back(), std::string(shell::kExportDone) + "\n" + h.chosen);
        ASSERT_TRUE(h.fake.files.FileExists(h.chosen));

        // Every store removed, and one value more that the file does not hold.
        const std::string exported = h.fake.files.files[h.chosen];
        h.fake.files.files.clear();
        h.fake.files.files = {{h.chosen, exported}};
        // Clearing the files took the marker with them, so a portable copy needs it back.
        if (portable) h.MakePortable();
        if (!portable) {
            platform::RegKey key;
            ASSERT_EQ(h.fake.system.registry.OpenKey(platform::RegistryRoot::CurrentUser, shared::kSettingsKey, key), 0);
            // An installed copy has its settings in the registry, which clearing the files does
            // not reach. The values are deleted by name and the key itself stays.
            for (const std::string& name : shared::SettingNames()) h.fake.system.registry.DeleteValue(key, name);
        }
        // 1 differs from the 64 in the export, so this value shows whether an import took place:
        // it must still be 1 after No and 64 after Yes.
        h.form->Settings()->WriteText("MinPhys", "1");

        h.answer = ModalResult::No;
        h.Click("Import1");
        EXPECT_EQ(h.form->Settings()->ReadText("MinPhys"), "1");  // No changes nothing
        // The settings window, made before the import, must not keep the old threshold.
        h.Click("N3");
        ASSERT_NE(h.form->Options(), nullptr);
        EXPECT_EQ(h.form->Options()->trMem.Position(), 1);
        h.Click("N3");
        h.answer = ModalResult::Yes;
        h.Click("Import1");
        // Exactly one, so the import answered with No did not reload the hotkeys.
        EXPECT_EQ(h.reloads, 1);
        EXPECT_TRUE(h.Texts().back().starts_with(std::string(shell::kImportDone) + "\n" + h.chosen));
        h.Click("N3");
        EXPECT_EQ(h.form->Options()->trMem.Position(), 64);
        EXPECT_EQ(h.form->Settings()->ReadText("SpeedBtn1Hint"), "Блокнот");
        EXPECT_EQ(h.form->Settings()->ReadNumber("C"), 300);
        EXPECT_EQ(h.fake.files.files[h.form->Places().taskFile], SampleContents().tasks);
        EXPECT_EQ(h.fake.files.files[h.form->Places().definitionsFile], SampleContents().hotkeys);
        // Only a portable copy has a settings file to compare. It must match byte for byte, which
        // also means that the 1 written for MinPhys is gone.
        if (portable) EXPECT_EQ(h.fake.files.files[kSettingsPath], before.at(kSettingsPath));
    }
}

TEST(Transfer, ADamagedFileOrAFailedImportChangesNothing) {
    TransferWindow h;
    // In a portable copy all three stores are files, so comparing one map covers them all.
    h.StartWith(true);
    h.Fill();
    h.Click("Export1");
    const std::string exported = h.fake.files.files[h.chosen];
    // Settings and tasks now differ from the export; otherwise an import that wrote them and then
    // failed would look as if nothing had changed.
    h.form->Settings()->WriteText("SpeedBtn1Hint", "Другое");
    h.fake.files.files[kTaskPath] = "[Task]\r\nCount=0\r\n";
    const std::map<std::string, std::string> now = h.fake.files.files;

    // Damaged: refused before the question, naming the file.
    h.fake.files.files[h.chosen] = exported.substr(0, exported.size() / 2);
    const std::size_t boxes = h.Texts().size();
    h.Click("Import1");
    // Exactly one box more: the refusal. A question asked first would make it two.
    ASSERT_EQ(h.Texts().size(), boxes + 1);
    EXPECT_EQ(h.Texts().back(), std::string(shell::kImportRefused) + "\n" + h.chosen + "\n\n" + shell::kNothingChanged);
    // The snapshot holds the intact export, so it is put back before the maps are compared.
    h.fake.files.files[h.chosen] = exported;
    EXPECT_EQ(h.fake.files.files, now);

    // The definitions file, written last, cannot be written: the others are put back.
    h.fake.files.failWritesOf.insert(kHotkeysPath);
    // The answer is still Yes, so this import gets past the question and fails while writing.
    h.Click("Import1");
    // The message names the file that could not be written, not the one chosen for import.
    EXPECT_EQ(h.Texts().back(), std::string(shell::kImportFailed) + "\n" + kHotkeysPath + "\n\n" + shell::kNothingChanged);
    // Comparing the whole map also catches a leftover file, not just a store that was not put
    // back.
    EXPECT_EQ(h.fake.files.files, now);
    EXPECT_EQ(h.reloads, 0);
}

}  // namespace
