#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/selectable.h"

namespace eng {

/// The constant passed with a described call, kept as text ("Settings", "3", "true").
struct CallArgument {
    std::string text;
    bool given = false;
};

template <>
struct Codec<CallArgument> {
    static void Read(const JsonIn& in, CallArgument& v, LoadContext&);
    static void Write(JsonOut out, const CallArgument& v);
    static void Copy(const CallArgument& from, CallArgument& to, const CopyContext&) { to = from; }
};

/// One call bound in a layout file: a method that a component of the target
/// object describes, with an optional constant. Without a target the call goes
/// to the button's own object; `component` picks the class when several have
/// a method of that name.
struct ButtonCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    CallArgument arg;

    static void Describe(Schema<ButtonCall>& schema);
    /// Logs an error when nothing answers.
    void Invoke(SceneObject& self) const;
};

/// A press: when released over it, code hears `OnClick` and then the calls
/// bound in the layout run in order. Presses pass the shared throttle.
class Button final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Schema<Button>& schema);

    Event<> OnClick;
    std::vector<ButtonCall> calls;

    void OnPointerClick(const PointerData& data) override;
    /// What a click does, without the throttle (keyboard and tests).
    void Press();
};

}  // namespace eng
