/*
 * Decides whether the server may listen without TLS: TLS or a loopback host always passes, any
 * other host needs --plain-http and then gets a warning on standard error.
 */
#include "server/plain_http_policy.h"

#include <cstdio>
#include <stdexcept>

namespace vnd::server {

void checkPlainHttp(const ListenAddress& address, bool tls, bool plainHttp) {
    if (tls || isLoopback(address.host)) return;
    if (!plainHttp) {
        throw std::runtime_error(
            "escutar em " + address.host +
            " sem TLS deixaria o token de acesso trafegar às claras na rede. Informe o "
            "certificado e a chave com --tls-cert e --tls-key (tls-cert e tls-key no arquivo de "
            "opções), ou, se um balanceador na rede privada já cuida do TLS, dê --plain-http. "
            "Veja /usr/share/doc/vnd-server/operations.md.");
    }
    // Reached only beyond loopback, without TLS and with --plain-http; the start goes on after the
    // warning.
    std::fprintf(stderr,
                 "vnd-server: atenção: --plain-http: as chamadas (e o token de acesso) trafegam "
                 "sem criptografia em %s.\n",
                 address.host.c_str());
}

}  // namespace vnd::server
