// The module's C entry points (module/vnd08600.h): each runs its creator behind the export
// boundary, which turns every error into a status and a text for the host.

#include "module/export_call.h"
#include "module/screen_creators.h"
#include "module/vnd08600.h"

namespace {

QString textOf(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

}  // namespace

extern "C" {

int IniProc(void) {
    return vnd::module::runExport([] { vnd::module::IniProc(); });
}
int CriaAutoProd(void) {
    return vnd::module::runExport([] { vnd::module::CriaAutoProd(); });
}
int CriaCadAutoCons(void) {
    return vnd::module::runExport([] { vnd::module::CriaCadAutoCons(); });
}
int CriaCadAutImp(void) {
    return vnd::module::runExport([] { vnd::module::CriaCadAutImp(); });
}
int CriaExportImp(void) {
    return vnd::module::runExport([] { vnd::module::CriaExportImp(); });
}
int criaAtuaCaixa(void) {
    return vnd::module::runExport([] { vnd::module::criaAtuaCaixa(); });
}
int CriaRelParametro(void) {
    return vnd::module::runExport([] { vnd::module::CriaRelParametro(); });
}
int CriaImpAliqIBPT(const char* branchCode, const char* branchName) {
    return vnd::module::runExport(
        [&] { vnd::module::CriaImpAliqIBPT(textOf(branchCode), textOf(branchName)); });
}
const char* VndUltimoErro(void) { return vnd::module::lastError(); }

}  // extern "C"
