/*
 * Walks the live screen canvases and works out what can be read on them and where a touch would
 * land. VisitScreen carries a Walk down each tree, Judge turns an object's Walk and rectangle into
 * a verdict, and the text, button and touch queries filter on it. Touch queries go on to ask the
 * event system what lies under the chosen point, and throw CommandFailed with the reason when the
 * touch would go elsewhere. Popup queries skip the walk and read the popup list.
 */
#include "screen.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "commands.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/text.h"

namespace playtest {

namespace {

// The bounds that decide OffScreen and that cut a widget's rectangle before its touch point is
// taken.
constexpr eng::Rect Picture{0, 0, 1080, 1920};

/// Why an element is not seen, for the messages of `tap`.
enum class Unseen { No, Inactive, Transparent, OffScreen, Clipped };

// What an object inherits from those above it. It is passed by value, so what one branch changes
// never reaches its siblings. The clip rectangle means something only while clipped is true.
struct Walk {
    bool active = true;
    float alpha = 1;
    bool clipped = false;
    eng::Rect clip;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one starting
// at x 1080 is outside a picture that ends at 1080.
bool Overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Walk Enter(const eng::SceneObject& object, Walk walk) {
    // Opacities multiply on the way down: a group of 0.5 inside another of 0.5 gives 0.25. One
    // that ignores its parents starts afresh at its own 0.5, so it can show even beneath a group
    // of 0.
    if (const auto* group = object.Get<eng::CanvasGroup>(); group && group->IsActiveAndEnabled())
        walk.alpha = group->ignoreParentGroups ? group->alpha : walk.alpha * group->alpha;
    return walk;
}

Walk Clip(const eng::SceneObject& object, Walk walk) {
    if (const auto* mask = object.Get<eng::RectMask>(); mask && mask->IsActiveAndEnabled()) {
        eng::Rect own = eng::RectOf(const_cast<eng::SceneObject&>(object)).WorldRect();
        // Nested masks can only narrow the view; the first one met has nothing to intersect with
        // and sets the area alone.
        walk.clip = walk.clipped ? walk.clip.Intersect(own) : own;
        walk.clipped = true;
    }
    return walk;
}

/// Visits every object of the live screen canvases in drawing order, with
/// the opacity and clipping that the groups and masks above give it.
void VisitScreen(const std::function<void(eng::SceneObject&, const Walk&)>& visit) {
    std::function<void(eng::SceneObject&, Walk)> descend = [&](eng::SceneObject& object, Walk walk) {
        // Inactive objects are still visited, marked as such, so that a touch query can report
        // them as hidden and not as missing.
        walk.active = walk.active && object.ActiveSelf();
        if (walk.active) walk = Enter(object, walk);
        visit(object, walk);
        // This comes after the visit because a mask clips its descendants and not its own object,
        // whereas a group's opacity applies to its own object too.
        walk = Clip(object, walk);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) descend(object.Child(i), walk);
    };
    for (eng::Canvas* canvas : eng::Canvas::Live())
        if (canvas->space == eng::CanvasSpace::Screen) descend(canvas->Object(), {});
}

// The first failing test names the reason, so an object both transparent and off screen counts as
// Transparent.
Unseen Judge(eng::SceneObject& object, const Walk& walk) {
    if (!walk.active) return Unseen::Inactive;
    if (walk.alpha <= 0) return Unseen::Transparent;
    eng::Rect rect = eng::RectOf(object).WorldRect();
    if (!Overlaps(rect, Picture)) return Unseen::OffScreen;
    if (walk.clipped && !Overlaps(rect, walk.clip)) return Unseen::Clipped;
    return Unseen::No;
}

template <class T>
bool Shows(const eng::SceneObject& object) {
    const T* component = object.Get<T>();
    return component && component->IsActiveAndEnabled();
}

/// Whether `other` is the object, one of its parents or one of its children.
bool SameWidget(const eng::SceneObject& object, const eng::SceneObject* other) {
    // The touch may land on a part of the named object, as on the label inside a button, or on a
    // parent, as when the label is named and its button takes the touch. Siblings do not count.
    for (const eng::SceneObject* at = other; at; at = at->Parent())
        if (at == &object) return true;
    for (const eng::SceneObject* at = &object; at; at = at->Parent())
        if (at == other) return true;
    return false;
}

/// The point a touch on the object goes to, or the reason it cannot.
eng::Vec2 TouchPoint(eng::SceneObject& object, const Walk& walk, const std::string& called) {
    switch (Judge(object, walk)) {
        case Unseen::Inactive:
            throw CommandFailed(fmt::format("{} is hidden", called));
        case Unseen::Transparent:
            throw CommandFailed(fmt::format("{} is hidden (transparent)", called));
        case Unseen::OffScreen:
            throw CommandFailed(fmt::format("{} is off screen", called));
        case Unseen::Clipped:
            throw CommandFailed(fmt::format("{} is clipped out of view", called));
        case Unseen::No:
            break;
    }
    eng::Rect rect = eng::RectOf(object).WorldRect();
    // Cutting comes before the centre is taken, so the touch goes to the middle of the visible
    // part: a button from x 980 to 1180 is cut to 980 to 1080 and touched at 1030.
    if (walk.clipped) rect = rect.Intersect(walk.clip);
    rect = rect.Intersect(Picture);
    eng::Vec2 centre = rect.Center();
    auto under = eng::EventSystem::ObjectsAt(centre);
    if (under.empty()) throw CommandFailed(fmt::format("{} takes no touch", called));
    if (!SameWidget(object, under.front()))
        throw CommandFailed(fmt::format("{} is covered by {}", called, Screen::PathOf(*under.front())));
    return centre;
}

bool PathEndsWith(const eng::SceneObject& object, std::string_view name) {
    std::string path = Screen::PathOf(object);
    if (path == name) return true;
    // The match must begin at a path step: "Close" fits "Canvas/Shop/Close" but not
    // "Canvas/PreClose". The strict size test keeps the index of the preceding character from
    // going below zero.
    return path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/';
}

/// The object that a script names, visible ones first; throws when there is none.
eng::Vec2 TouchPointWhere(const std::function<bool(eng::SceneObject&)>& matches, const std::string& called) {
    struct Candidate {
        eng::SceneObject* object;
        Walk walk;
    };
    std::vector<Candidate> found;
    VisitScreen([&](eng::SceneObject& object, const Walk& walk) {
        if (matches(object)) found.push_back({&object, walk});
    });
    if (found.empty()) throw CommandFailed(fmt::format("{} is not on screen", called));
    // The topmost one that a touch reaches wins. When none does, the reason
    // given is that of the topmost visible one, or else of the topmost one.
    const Candidate* blame = nullptr;
    // Objects drawn later lie on top, so the search runs from the back of the list.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (Judge(*it->object, it->walk) != Unseen::No) continue;
        try {
            return TouchPoint(*it->object, it->walk, called);
        } catch (const CommandFailed&) {
            if (!blame) blame = &*it;
        }
    }
    if (!blame) blame = &found.back();
    // By now this call is made for its exception: a hidden candidate fails in Judge, and a visible
    // one repeats the failure caught above.
    return TouchPoint(*blame->object, blame->walk, called);
}

}  // namespace

std::string Screen::PlainText(std::string_view text, bool rich) {
    if (!rich) return std::string(text);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            std::size_t reopen = text.find('<', i + 1);
            // A '<' opens a tag only if a '>' follows before the next '<'. Thus "a < b <i>c</i>"
            // reads "a < b c": the first '<' stays as text and both tags go.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen)) {
                i = close;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

std::string Screen::PathOf(const eng::SceneObject& object) {
    std::string path = object.Name();
    for (const eng::SceneObject* at = object.Parent(); at; at = at->Parent()) path = at->Name() + "/" + path;
    return path;
}

std::vector<std::string> Screen::Texts() {
    std::vector<std::string> texts;
    VisitScreen([&](eng::SceneObject& object, const Walk& walk) {
        if (!Shows<eng::Text>(object) || Judge(object, walk) != Unseen::No) return;
        const eng::Text& text = *object.Get<eng::Text>();
        std::string plain = PlainText(text.text, text.richText);
        // A text that is empty once its tags are out is left off the list.
        if (!plain.empty()) texts.push_back(std::move(plain));
    });
    return texts;
}

std::vector<std::string> Screen::Buttons() {
    std::vector<std::string> buttons;
    VisitScreen([&](eng::SceneObject& object, const Walk& walk) {
        if (Shows<eng::Button>(object) && Judge(object, walk) == Unseen::No) buttons.push_back(object.Name());
    });
    return buttons;
}

std::vector<std::string> Screen::Popups() {
    std::vector<std::string> names;
    for (eng::Popup* popup : eng::Popups::Open()) names.push_back(popup->Object().Name());
    return names;
}

bool Screen::PopupShown(std::string_view name) {
    // A popup that is still animating does not end the search, as another open one of the same
    // name may qualify.
    for (eng::Popup* popup : eng::Popups::Open())
        if (popup->Object().Name() == name && popup->IsShown() && !popup->Animating()) return true;
    return false;
}

bool Screen::TextShown(std::string_view wanted) {
    auto texts = Texts();
    // The wanted words must lie within a single text; they are not matched across two neighbouring
    // ones.
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
}

eng::Vec2 Screen::TouchPointOfName(std::string_view name) {
    return TouchPointWhere([&](eng::SceneObject& object) { return PathEndsWith(object, name); },
                           fmt::format("'{}'", name));
}

eng::Vec2 Screen::TouchPointOfText(std::string_view wanted) {
    auto reads = [](eng::SceneObject& object) {
        const eng::Text* text = object.Get<eng::Text>();
        return text && text->IsActiveAndEnabled() ? PlainText(text->text, text->richText) : std::string();
    };
    std::string called = fmt::format("the text \"{}\"", wanted);
    bool exact = false;
    VisitScreen([&](eng::SceneObject& object, const Walk&) { exact = exact || reads(object) == wanted; });
    // An exact reading takes precedence over a partial one: with "Play again" and "Play" both
    // present, asking for "Play" considers only the second.
    if (exact) return TouchPointWhere([&](eng::SceneObject& object) { return reads(object) == wanted; }, called);
    return TouchPointWhere(
        [&](eng::SceneObject& object) {
            std::string text = reads(object);
            // Objects without an enabled text read as empty and are kept out here.
            return !text.empty() && text.find(wanted) != std::string::npos;
        },
        called);
}

}  // namespace playtest
