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

    hotkeys::TfrmHotkeyEdit frmHotkeyEdit(app, {system, [&form1] { form1.ShowMainWindow(); }});
    // Its creation event loads and registers the hotkeys before its hidden window is made.
    frmHotkeyEdit.CreateWindowHandle();
    form1.SetHotkeyEditor(&frmHotkeyEdit);
    form1.SetReloadHotkeys([&frmHotkeyEdit] {
        frmHotkeyEdit.LoadRows();
        frmHotkeyEdit.RegisterDefinitions();
    });
    reached("hotkey editor made");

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
