/* Entry points of the sales-parameters module libvnd08600.so, as the host calls them.
 *
 * Every function runs on the host's user-interface thread, with the host's Qt application
 * running and its host values set. Each returns VND_OK when the screen was opened (and, for the
 * modal screens, closed again), VND_CANCELADO when the operation was cancelled silently, or
 * VND_ERRO when it failed; VndUltimoErro() then gives the error text for the user (UTF-8,
 * Portuguese), valid until the next call into the module. No C++ exception leaves these
 * functions. Texts passed in are UTF-8; a null pointer reads as an empty text. */
#ifndef VND08600_H
#define VND08600_H

#define VND08600_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum { VND_OK = 0, VND_ERRO = 1, VND_CANCELADO = 2 };

/* The main screen "Parâmetros de Vendas", non-modal; one instance, brought forward when it is
 * already open. */
VND08600_EXPORT int IniProc(void);

/* The satellite screens, modal: the call returns when the user closes the screen. */
VND08600_EXPORT int CriaAutoProd(void);
VND08600_EXPORT int CriaCadAutoCons(void);
VND08600_EXPORT int CriaCadAutImp(void);
VND08600_EXPORT int CriaExportImp(void);
VND08600_EXPORT int criaAtuaCaixa(void);
VND08600_EXPORT int CriaRelParametro(void);
VND08600_EXPORT int CriaImpAliqIBPT(const char* branchCode, const char* branchName);

/* The error text of the last call that returned VND_ERRO; "" after a call that did not fail. */
VND08600_EXPORT const char* VndUltimoErro(void);

#ifdef __cplusplus
}
#endif

#endif
