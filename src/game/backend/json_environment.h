#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/backend/request.h"
#include "game/common/engine.h"

namespace Brackenspire::Vantorel {

/// Where a back-end is and the bearer token it wants.
struct ConnectionData {
    std::string baseUrl;  ///< without "/api/" and without a trailing "/"
    std::string token;
};

/// One back-end: its "/api/" base and one request object per verb, all four
/// sharing one bearer token. Built once; nothing changes it afterwards.
class JsonEnvironment final {
public:
    JsonEnvironment(const std::string& baseUrl, const std::string& token);
    explicit JsonEnvironment(const ConnectionData& connection)
        : JsonEnvironment(connection.baseUrl, connection.token) {}

    const std::string& BaseUrl() const { return baseUrl_; }
    const std::shared_ptr<const Drovenix::Server::BearerToken>& Auth() const { return auth_; }
    const Drovenix::Server::JsonGetRequest& Get() const { return get_; }
    const Drovenix::Server::JsonPostRequest& Post() const { return post_; }
    const Drovenix::Server::JsonPatchRequest& Patch() const { return patch_; }
    const Drovenix::Server::JsonDeleteRequest& Delete() const { return delete_; }

private:
    std::string baseUrl_;
    std::shared_ptr<const Drovenix::Server::BearerToken> auth_;
    Drovenix::Server::JsonGetRequest get_;
    Drovenix::Server::JsonPostRequest post_;
    Drovenix::Server::JsonPatchRequest patch_;
    Drovenix::Server::JsonDeleteRequest delete_;
};

BRACKEN_ENUM(Environments, int, Auto, Debug, Production);

/// The back-end connection the game talks to. Addresses and tokens are
/// settings of the program (the built-in back-end's, or `--server` with its
/// token from the environment), never content, and the token is never
/// written to the log. `environment` picks the development or production
/// connection; the environment is built on first use and then kept.
class SOVantorelConnector final : public DataAsset {
public:
    /// The program's settings: what `Debug` and `Production` stand for.
    static void Configure(ConnectionData development, ConnectionData production);
    static bool Configured();
    /// Whether this is a development build (`Auto` then picks development).
    static bool DebugBuild();

    /// Built from the chosen connection on first use. Throws when no
    /// connection is configured or its address is not absolute; the next
    /// call then tries again.
    JsonEnvironment& Env();
    operator JsonEnvironment&() { return Env(); }

    Environments environment = Environments::Auto;

    static void Describe(Schema<SOVantorelConnector>& schema);

private:
    const ConnectionData& Connection() const;
    std::unique_ptr<JsonEnvironment> env;
};

}  // namespace Brackenspire::Vantorel
