#include "program.h"

#include "hotkeys/hotkey_edit_form.h"
#include "main_form.h"

namespace shell {

int RunProgram(ui::Application& app, platform::System& system, const StartMark& mark) {
    const auto reached = [&mark](std::string_view milestone) {
        if (mark) mark(milestone);
    };
    app.SetTitle(kApplicationTitle);
    TForm1 form1(app, system);
    app.SetMainForm(&form1);
    reached("main window made");
    form1.Create();
    reached("creation steps done");

    // What the hotkeys could not do is told beside the tray icon, which the main window shows.
    hotkeys::TfrmHotkeyEdit frmHotkeyEdit(app, {system, [&form1] { form1.ShowMainWindow(); },
                                                [&form1](const std::string& title, const std::string& text) {
                                                    form1.TrayIcon.Notify(title, text, ui::NotifyKind::Warning);
                                                }});
    // Its creation event loads and registers the hotkeys before its hidden window is made.
    frmHotkeyEdit.CreateWindowHandle();
    form1.SetHotkeyEditor(&frmHotkeyEdit);
    form1.SetReloadHotkeys([&frmHotkeyEdit] {
        frmHotkeyEdit.LoadRows();
        frmHotkeyEdit.RegisterDefinitions();
    });
    reached("hotkey editor made");

    // The controls get their windows here, as the first show would before anything else: the
    // start's milestones then tell the two apart.
    if (ui::PeerFactory* peers = app.Peers()) form1.CreatePeers(*peers);
    reached("main window's controls made");
    form1.Show();
    reached("main window shown");
    app.Run();
    if (form1.JustOneAsk1.Refused()) {
        form1.Hide();
        form1.JustOneAsk1.HandOver();
    }
    return 0;
}

}  // namespace shell
