#include "about_form.h"

#include <array>
#include <cstddef>

namespace shell {

namespace {

// The two labels' texts live in the program only scrambled, each under its own key byte;
// they are unscrambled when the window is built.
template <std::size_t N>
struct Scrambled {
    std::array<char, N> bytes{};
    unsigned char key = 0;
};

// Evaluated while compiling, so the constants below hold only the result. N counts the literal's
// terminator, which is scrambled too: under key 0x5A the final zero becomes 0x5A.
template <std::size_t N>
consteval Scrambled<N> Scramble(const char (&text)[N], unsigned char key) {
    Scrambled<N> result;
    result.key = key;
    for (std::size_t i = 0; i < N; ++i) result.bytes[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ key);
    return result;
}

template <std::size_t N>
std::string Unscramble(const Scrambled<N>& scrambled) {
    std::string text;
    // XOR with the same key a second time gives the original byte back. The loop stops one short
    // of N to leave out the terminator: for a two-letter text N is 3 and indexes 0 and 1 are
    // taken. The length has to come from N, since a text byte equal to the key is stored as zero
    // and would end a search for a terminator early.
    for (std::size_t i = 0; i + 1 < N; ++i)
        text += static_cast<char>(static_cast<unsigned char>(scrambled.bytes[i]) ^ scrambled.key);
    return text;
}

constexpr auto kCrypt1 = Scramble("Запуск программ, диски, память,", 0x5A);
constexpr auto kCrypt2 = Scramble("задачи по расписанию и горячие клавиши", 0xC3);

constexpr const char* kMail1 = "author@dalvoren.example";
constexpr const char* kMail2 = "support@dalvoren.example";

ui::Font LinkFont() {
    ui::Font font;
    font.underline = true;
    font.color = ui::colors::Blue;
    return font;
}

}  // namespace

TfmAbout::TfmAbout(ui::Application& app, ui::Form* owner, AboutContext context)
    : ui::Form(app, "TfmAbout", owner),
      ArtLabel1(this, "ArtLabel1"),
      Image1(this, "Image1"),
      CryptLabel1(this, "CryptLabel1"),
      CryptLabel2(this, "CryptLabel2"),
      Label1(this, "Label1"),
      URLLabel1(this, "URLLabel1"),
      URLLabel2(this, "URLLabel2"),
      CorelButton1(this, "CorelButton1"),
      shell_(context.shell) {
    SetCaption("О программе от 09.11.98");
    SetBorderStyle(ui::BorderStyle::ToolWindow);
    SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 300, 196});

    ArtLabel1.SetCaption("Dalvoren");
    ArtLabel1.SetFont({.name = "Arial", .size = 26, .bold = true, .color = ui::colors::Blue});
    ArtLabel1.SetShadow(ui::colors::Gray, 3);
    ArtLabel1.SetBounds({64, 10, 226, 48});

    Image1.SetBounds({16, 16, 32, 32});
    Image1.SetPicture(app.ProgramIcon());

    CryptLabel1.SetCaption(Unscramble(kCrypt1));
    CryptLabel1.SetAlignment(ui::Alignment::Center);
    CryptLabel1.SetBounds({8, 68, 284, 16});
    CryptLabel2.SetCaption(Unscramble(kCrypt2));
    CryptLabel2.SetAlignment(ui::Alignment::Center);
    CryptLabel2.SetBounds({8, 86, 284, 16});

    Label1.SetCaption("mail to :");
    Label1.SetBounds({16, 116, 60, 16});
    for (ui::Label* link : {&URLLabel1, &URLLabel2}) {
        link->SetFont(LinkFont());
        link->SetCursor(ui::Cursor::HandPoint);
        link->SetLink(true);
        link->OnClick = [this, link] { URLLabelClick(*link); };
    }
    URLLabel1.SetCaption(kMail1);
    URLLabel1.SetBounds({80, 116, 200, 16});
    URLLabel2.SetCaption(kMail2);
    URLLabel2.SetBounds({80, 134, 200, 16});

    CorelButton1.SetCaption("OK");
    CorelButton1.SetDefault(true);
    CorelButton1.SetBounds({112, 160, 76, 26});
    CorelButton1.OnClick = [this] { CorelButton1Click(); };
    // The window opens on OK, as before the mail links became tab stops; Tab goes on to them.
    SetTabOrder({&CorelButton1, &URLLabel1, &URLLabel2});

    // Only the button closes the window: Alt+F4 and the like are refused.
    OnCloseQuery = [this](bool& canClose) { canClose = closingByButton_; };
}

// The visible caption doubles as the address, so changing the caption changes where the mail goes.
void TfmAbout::URLLabelClick(const ui::Label& link) { shell_.Open("mailto:" + link.Caption()); }

// The flag must be up before Close, because the close query reads it, and down again afterwards:
// the main window keeps this form and shows it again, and the next showing must refuse other ways
// of closing too.
void TfmAbout::CorelButton1Click() {
    closingByButton_ = true;
    Close();
    closingByButton_ = false;
}

}  // namespace shell
