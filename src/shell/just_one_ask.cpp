#include "just_one_ask.h"

namespace shell {

std::string SecondCopyQuestion(const std::string& fileName) {
    return "Приложение " + fileName + " уже запущено. Вы действительно " + "хотите запустить еще один экземпляр";
}

TJustOneAsk::TJustOneAsk(ui::Application& app, platform::Mutexes& mutexes, platform::Module& module)
    : app_(app), mutexes_(mutexes), module_(module) {}

void TJustOneAsk::Check() {
    const std::string fileName = platform::ExtractFileName(module_.ProgramFileName());
    platform::MutexResult result = mutexes_.Create(fileName);
    mutex_ = std::move(result.handle);
    // A failed creation counts as a running copy: better to ask than to run unnoticed twice.
    ownsLock_ = mutex_ && !result.alreadyExisted;
    if (ownsLock_) return;
    if (app_.Confirm(SecondCopyQuestion(fileName)) != ui::ModalResult::No) return;
    refused_ = true;
    app_.Terminate();
}

void TJustOneAsk::HandOver() {
    if (!refused_) return;
    mutexes_.PostToOtherCopy(kMainWindowClass, platform::ExtractFileName(module_.ProgramFileName()),
                             MsgShowRunningCopy);
}

}  // namespace shell
