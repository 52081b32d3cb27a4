#include "server/http/server_app.h"

#include "db/database.h"
#include "server/dictionary/migrations.h"
#include "server/http/access_token.h"
#include "server/methods/method_catalogue.h"

namespace vnd::server {

ServerApp::ServerApp(const ServerConfig& config) : token_(loadOrCreateToken(config.dataDir)) {
    migrate(*db::open(config.databaseUrl));
    http_ =
        std::make_unique<RdmHttpServer>(remoteMethods(), token_, config.databaseUrl, config.http);
}

}  // namespace vnd::server
