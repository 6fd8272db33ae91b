#pragma once
// The About window: the program name in raised lettering, the logo, two labels kept
// scrambled in the program, two mail links and OK, the only way to close it.
#include <string>

#include "platform/shell.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace shell {

// What the window needs of the system: the shell opens the mail links.
struct AboutContext {
    platform::Shell& shell;
};

class TfmAbout : public ui::Form {
public:
    TfmAbout(ui::Application& app, ui::Form* owner, AboutContext context);

    ui::Label ArtLabel1;
    ui::Image Image1;
    ui::Label CryptLabel1;
    ui::Label CryptLabel2;
    ui::Label Label1;
    ui::Label URLLabel1;
    ui::Label URLLabel2;
    ui::Button CorelButton1;

private:
    void URLLabelClick(const ui::Label& link);
    void CorelButton1Click();

    platform::Shell& shell_;
    bool closingByButton_ = false;
};

}  // namespace shell
