#include "program.h"

#include "hotkeys/hotkey_edit_form.h"
#include "main_form.h"

namespace shell {

int RunProgram(ui::Application& app, platform::System& system) {
    app.SetTitle(kApplicationTitle);
    TForm1 form1(app, system);
    app.SetMainForm(&form1);
    form1.FormCreate();

    hotkeys::TfrmHotkeyEdit frmHotkeyEdit(app, system, [&form1] { form1.ShowMainWindow(); });
    frmHotkeyEdit.CreateWindowHandle();
    form1.SetHotkeyEditor(&frmHotkeyEdit);

    form1.Show();
    app.Run();
    return 0;
}

}  // namespace shell
