#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/task.h"

namespace Platform {

/// Why a sign-in was refused: a code of the service and its words.
class SignInError final : public std::runtime_error {
public:
    SignInError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

/// Why the service refused who was signing in, as it names its reasons.
enum class AuthFailure {
    ClientInvalidUserState,
    ClientNoActiveSession,
    InvalidParameters,
    AccountAlreadyLinked,
    AccountLinkLimitExceeded,
    ClientUnlinkExternalIdNotFound,
    ClientInvalidProfile,
    InvalidSessionToken,
    Other,
};

/// A sign-in the service understood and turned down, for `reason`.
class AuthenticationError final : public std::runtime_error {
public:
    AuthenticationError(AuthFailure reason, const std::string& message) : std::runtime_error(message), reason(reason) {}
    AuthFailure reason;
};

/// The platform's sign-in service: who plays on this device.
class SignInService {
public:
    virtual ~SignInService() = default;
    virtual eng::Task<void> Initialize() = 0;
    virtual bool IsSignedIn() const = 0;
    /// Empty until signed in.
    virtual std::string PlayerId() const = 0;
    /// Fails with `AuthenticationError` or `SignInError`.
    virtual eng::Task<void> SignInAnonymously() = 0;
    /// What the service is, in plain words, for the screen.
    virtual std::string Describe() const = 0;

    /// The program's service; the local one unless another was installed.
    static SignInService& Get();
    static void Install(std::unique_ptr<SignInService> service);
};

/// Sign-in on this device alone: a random id made at the first sign-in and
/// kept in a file of the data folder of its own (`IdFile`) and in the
/// device's key-value store, so the next start is the same player, even
/// after the store was lost or damaged. A test can make the next sign-ins fail.
class LocalSignInService final : public SignInService {
public:
    static constexpr const char* Key = "LocalSignIn.PlayerId";
    static constexpr const char* IdFile = "player-id";

    /// The device's id: the file's, else the store's, else a new one; both
    /// keep it afterwards.
    static std::string KeptId();

    eng::Task<void> Initialize() override;
    bool IsSignedIn() const override { return !playerId_.empty(); }
    std::string PlayerId() const override { return playerId_; }
    eng::Task<void> SignInAnonymously() override;
    std::string Describe() const override { return "Local sign-in: this device's own player id"; }

    /// Refuses every sign-in with this failure until cleared with null.
    void FailWith(std::exception_ptr failure) { failure_ = std::move(failure); }

private:
    std::string playerId_;
    std::exception_ptr failure_;
};

}  // namespace Platform
