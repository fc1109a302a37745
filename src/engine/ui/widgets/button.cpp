/*
 * Carries a click from the pointer to the bound calls. OnPointerClick checks that the button may
 * act, then Press raises OnClick and invokes each ButtonCall, which finds its method by name in a
 * component's schema. Press is also exposed as a method, and calling it directly skips those
 * checks.
 */
#include "engine/ui/widgets/button.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/event_system.h"

namespace eng {

static const bool registered = RegisterClasses<Button>();

void Codec<CallArgument>::Read(const JsonIn& in, CallArgument& v, LoadContext&) {
    // Null is kept apart from text so that Write can restore it; numbers and flags are written
    // back as text.
    v.given = !in.IsNull();
    if (in.IsString())
        v.text = std::string(in.String());
    else if (in.IsBool())
        v.text = in.Bool() ? "true" : "false";
    else if (in.IsNumber())
        v.text = in.Dump();
    else if (!in.IsNull())
        in.Fail("a call's constant is text, a number or a flag");
}

void Codec<CallArgument>::Write(JsonOut out, const CallArgument& v) {
    if (v.given)
        out.String(v.text);
    else
        out.Null();
}

void ButtonCall::Describe(Schema<ButtonCall>& schema) {
    schema.Field("target", &ButtonCall::target)
        .Field("component", &ButtonCall::component)
        .Field("method", &ButtonCall::method)
        .Field("arg", &ButtonCall::arg);
}

void ButtonCall::Invoke(SceneObject& self) const {
    // A reference with an id but no object means the target was destroyed, which is an error. One
    // without an id means the button's own object.
    SceneObject* object = target ? target.Get() : (target.Id() ? nullptr : &self);
    if (!object) {
        LogError("{}: the target of \"{}\" is gone", self.Path(), method);
        return;
    }
    for (const auto& component : object->Components()) {
        if (component->IsDestroying()) continue;
        // With no component named, the first one that has the method answers.
        if (!this->component.empty() && component->Class().Name() != this->component) continue;
        const SchemaBase* schema = component->Class().Schema();
        const SchemaBase::Callable* callable = schema ? schema->FindMethod(method) : nullptr;
        if (!callable) continue;
        // Only invalid_argument is caught and logged; other exceptions pass through. Either way no
        // further component is tried.
        try {
            callable->call(component.get(), arg.text);
        } catch (const std::invalid_argument& error) {
            LogError("{}: {} on {}: {}", self.Path(), method, object->Path(), error.what());
        }
        return;
    }
    LogError("{}: nothing on {} answers \"{}\"", self.Path(), object->Path(), method);
}

void Button::Describe(Schema<Button>& schema) {
    schema.Base<Selectable>().Field("onClick", &Button::calls).Method("Press", &Button::Press);
}

void Button::OnPointerClick(const PointerData&) {
    // The throttle is asked only when the button is interactable.
    if (!IsInteractable() || !PressThrottle::TryAccept()) return;
    Press();
}

void Button::Press() {
    OnClick();
    // A handler may rewrite the list; this press runs the calls it began with.
    std::vector<ButtonCall> bound = calls;
    for (const ButtonCall& call : bound) call.Invoke(Object());
}

}  // namespace eng
