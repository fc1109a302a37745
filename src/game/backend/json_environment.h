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

/// What a back-end connection offers its clients: the base address, the
/// header provider and one request object per verb.
template <class AUTH, class GET, class POST, class PATCH, class DELETE>
class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    virtual const std::string& BaseUrl() const = 0;
    virtual const std::shared_ptr<const AUTH>& Auth() const = 0;
    virtual const GET& Get() const = 0;
    virtual const POST& Post() const = 0;
    virtual const PATCH& Patch() const = 0;
    virtual const DELETE& Delete() const = 0;
};

/// The connection the game's back-end clients are handed.
using JsonEnvironmentInterface =
    IEnvironment<Drovenix::Server::BearerToken, Drovenix::Server::JsonGetRequest, Drovenix::Server::JsonPostRequest,
                 Drovenix::Server::JsonPatchRequest, Drovenix::Server::JsonDeleteRequest>;

/// One back-end: its "/api/" base and one request object per verb, all four
/// sharing one bearer token. Built once; nothing changes it afterwards.
class JsonEnvironment final : public JsonEnvironmentInterface {
public:
    JsonEnvironment(const std::string& baseUrl, const std::string& token);
    explicit JsonEnvironment(const ConnectionData& connection)
        : JsonEnvironment(connection.baseUrl, connection.token) {}

    const std::string& BaseUrl() const override { return baseUrl_; }
    const std::shared_ptr<const Drovenix::Server::BearerToken>& Auth() const override { return auth_; }
    const Drovenix::Server::JsonGetRequest& Get() const override { return get_; }
    const Drovenix::Server::JsonPostRequest& Post() const override { return post_; }
    const Drovenix::Server::JsonPatchRequest& Patch() const override { return patch_; }
    const Drovenix::Server::JsonDeleteRequest& Delete() const override { return delete_; }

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
/// connection; the environment is built on first use and then kept. Its
/// own six getters are the environment's: the first read builds it.
class SOVantorelConnector final : public DataAsset, public JsonEnvironmentInterface {
public:
    /// The program's settings: what `Debug` and `Production` stand for.
    static void Configure(ConnectionData development, ConnectionData production);
    static bool Configured();
    /// Whether this is a development build (`Auto` then picks development).
    static bool DebugBuild();

    /// Built from the chosen connection on first use. Throws when no
    /// connection is configured or its address is not absolute; the next
    /// call then tries again.
    JsonEnvironment& Env() const;
    operator JsonEnvironment&() const { return Env(); }

    const std::string& BaseUrl() const override { return Env().BaseUrl(); }
    const std::shared_ptr<const Drovenix::Server::BearerToken>& Auth() const override { return Env().Auth(); }
    const Drovenix::Server::JsonGetRequest& Get() const override { return Env().Get(); }
    const Drovenix::Server::JsonPostRequest& Post() const override { return Env().Post(); }
    const Drovenix::Server::JsonPatchRequest& Patch() const override { return Env().Patch(); }
    const Drovenix::Server::JsonDeleteRequest& Delete() const override { return Env().Delete(); }

    Environments environment = Environments::Auto;

    static void Describe(Schema<SOVantorelConnector>& schema);

private:
    const ConnectionData& Connection() const;
    /// Empty until the first read, which builds it (reads are all on the main loop).
    mutable std::unique_ptr<JsonEnvironment> env;
};

}  // namespace Brackenspire::Vantorel
