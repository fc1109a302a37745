/*
 * Keeps one program-wide pair of connections and turns the one picked by a connector's
 * `environment` into request objects on first use. Configure has to run before a connector is
 * read. A built environment is kept, so a later Configure or change of `environment` does not
 * reach a connector that has already built its own.
 */
#include "game/backend/json_environment.h"

#include <stdexcept>

namespace Brackenspire::Vantorel {

namespace {

const bool registered = RegisterClasses<SOVantorelConnector>();

struct Settings {
    bool configured = false;
    ConnectionData development;
    ConnectionData production;
};

Settings& ProgramSettings() {
    // Outlives every run: the launch configures the back-end's addresses once.
    static Settings settings;
    return settings;
}

}  // namespace

// Members are initialised in the order the class declares them, so the address and token exist
// before the four request objects copy them. The trailing slash matters: Resolve replaces what
// follows the base's last slash, so without it "api" would be lost.
JsonEnvironment::JsonEnvironment(const std::string& baseUrl, const std::string& token)
    : baseUrl_(baseUrl + "/api/"),
      auth_(std::make_shared<const Drovenix::Server::BearerToken>(token)),
      get_(baseUrl_, auth_),
      post_(baseUrl_, auth_),
      patch_(baseUrl_, auth_),
      delete_(baseUrl_, auth_) {}

void SOVantorelConnector::Configure(ConnectionData development, ConnectionData production) {
    Settings& settings = ProgramSettings();
    settings.development = std::move(development);
    settings.production = std::move(production);
    settings.configured = true;
}

bool SOVantorelConnector::Configured() { return ProgramSettings().configured; }

bool SOVantorelConnector::DebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

const ConnectionData& SOVantorelConnector::Connection() const {
    const Settings& settings = ProgramSettings();
    if (!settings.configured) throw std::logic_error("no back-end connection is configured");
    switch (environment) {
        case Environments::Production:
            return settings.production;
        case Environments::Debug:
            return settings.development;
        case Environments::Auto:
            break;
    }
    // Auto ends up here, where the kind of build decides.
    return DebugBuild() ? settings.development : settings.production;
}

JsonEnvironment& SOVantorelConnector::Env() const {
    if (!env) env = std::make_unique<JsonEnvironment>(Connection());
    return *env;
}

void SOVantorelConnector::Describe(Schema<SOVantorelConnector>& schema) {
    schema.Field("environment", &SOVantorelConnector::environment);
}

}  // namespace Brackenspire::Vantorel
