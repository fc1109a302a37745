#pragma once

#include <functional>
#include <string>

#include "game/backend/json_environment.h"

namespace Brackenspire::Vantorel {

/// Base of the data objects fetched from one path of the back-end at
/// start-up. A required object holds the start-up until it has arrived; the
/// others arrive when they arrive.
class SOVantorelData : public DataAsset {
public:
    bool Required() const { return required; }
    virtual std::string EndPoint() const = 0;
    /// GETs `EndPoint` and takes the answer over; fails with the request's
    /// failure and then keeps the data it had. Needs `Setup` first.
    virtual eng::Task<void> Download(std::function<void(float)> onProgress) = 0;
    /// Kept for the downloads that follow; a subclass may do more here.
    virtual void Setup(JsonEnvironment& environment) { env = &environment; }

    static void Describe(Schema<SOVantorelData>& schema);

protected:
    bool required = true;
    JsonEnvironment* env = nullptr;
};

/// A data object whose answer is one T. The configured value stands until
/// an answer has been read whole.
template <class T>
class SOVantorelDataOf : public SOVantorelData {
public:
    Event<const T&> OnDownload;

    const T& Data() const { return data; }

    eng::Task<void> Download(std::function<void(float)> onProgress) override {
        if (!env) throw std::logic_error("a data object was downloaded before its set-up");
        Ref<SOVantorelDataOf> self(this);
        auto answer = co_await env->Get().Send(EndPoint(), std::move(onProgress));
        if (self) self->Accept(answer->Root());
    }

    /// Takes an answer over: read into a fresh T first, so that an answer
    /// that cannot be read leaves the data as it was and tells nobody.
    void Accept(const JsonIn& answer) {
        T fresh = data;
        LoadContext context;
        Codec<T>::Read(answer, fresh, context);
        context.RunDeferred();
        data = std::move(fresh);
        OnDownload(data);
    }

    static void Describe(Schema<SOVantorelDataOf>& schema) {
        schema.template Base<SOVantorelData>().Field("data", &SOVantorelDataOf::data);
    }

protected:
    T data{};
};

}  // namespace Brackenspire::Vantorel
