#pragma once
// Kinds, buttons and results of message dialogs. The results keep the host's classic modal
// result values, which screens compare against (6 = yes).

namespace vnd::fw {

// Each kind titles its box by itself ("Erro", "Aviso", ...); About is the program's "Sobre"
// box, Custom a message of no particular kind.
enum class DialogType { Warning, Error, Information, Confirmation, About, Custom };

// Buttons offered by a message dialog; combine with |.
enum MessageButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MessageButtons = unsigned;

// The button a message dialog was closed with.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// The result that pressing one button gives.
ModalResult resultOf(MessageButton button);

}  // namespace vnd::fw
