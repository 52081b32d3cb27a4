/*
 * Keeps the process-wide DialogService in a function-local shared pointer and sends the message
 * shortcuts through it. setDialogs has to run before any shortcut is used, because dialogs()
 * throws std::logic_error while the slot is empty.
 */
#include "framework/core/dialogs.h"

#include <stdexcept>

namespace vnd::fw {

namespace {

std::shared_ptr<DialogService>& current() {
    static std::shared_ptr<DialogService> service;
    return service;
}

}  // namespace

DialogService& dialogs() {
    if (!current()) throw std::logic_error("Nenhum serviço de diálogos foi instalado.");
    return *current();
}

std::shared_ptr<DialogService> setDialogs(std::shared_ptr<DialogService> service) {
    // The swap puts the new service in place and leaves the old one in the parameter, so returning
    // the parameter hands back the previous service (null on the first install).
    std::swap(current(), service);
    return service;
}

void ShowError(const QString& text) { dialogs().message(text, DialogType::Error, mbOK, 0); }

void ShowWarning(const QString& text) { dialogs().message(text, DialogType::Warning, mbOK, 0); }

void ShowInformation(const QString& text) {
    dialogs().message(text, DialogType::Information, mbOK, 0);
}

void ShowAbout(const QString& text) { dialogs().message(text, DialogType::About, mbOK, 0); }

bool AskYesNo(const QString& text) {
    // Only mrYes counts as yes; any other result the service returns gives false.
    return dialogs().message(text, DialogType::Confirmation, mbYes | mbNo, 0) == mrYes;
}

}  // namespace vnd::fw
