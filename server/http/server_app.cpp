/*
 * Builds the running server in order: the token is loaded, the schema is migrated, optional demo
 * data is filled, and only then is HTTP serving started.
 */
#include "server/http/server_app.h"

#include <cstdio>

#include "db/database.h"
#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "server/http/access_token.h"
#include "server/methods/method_catalogue.h"

namespace vnd::server {

ServerApp::ServerApp(const ServerConfig& config) : token_(loadOrCreateToken(config.dataDir)) {
    {
        const auto connection = db::open(config.databaseUrl);
        migrate(*connection);
        if (config.demo && !fillDemoData(*connection)) {
            std::fprintf(stderr,
                         "vnd-server: o banco tem filiais próprias, não é um banco de "
                         "demonstração; os dados de demonstração não foram incluídos.\n");
        }
    }
    http_ =
        std::make_unique<RdmHttpServer>(remoteMethods(), token_, config.databaseUrl, config.http);
}

}  // namespace vnd::server
