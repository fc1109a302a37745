/*
 * Keeps one list of sound events and lets an owner subscribe to, or leave, the whole list at once.
 * `Listen` covers the events listed at that moment, so an event added later is not heard until the
 * next call.
 */
#include "game/items/item_sounds.h"

#include <vector>

namespace Drovenix::Items {

namespace {

struct Listed {
    std::function<void(const void* owner, const ItemSounds::Play& play)> listen;
    std::function<void(const void* owner)> stop;
};

// Built on the first call, so `Add` can run from another file's static initialiser whatever the
// order in which files are initialised.
std::vector<Listed>& Events() {
    // Outlives every run: filled as the program loads, from every item's file.
    static std::vector<Listed> events;
    return events;
}

}  // namespace

bool ItemSounds::Add(eng::Event<>& event, std::string effect) {
    // The event is held by reference and must outlive the list; the effect name and `play` are
    // copied into the handler.
    Events().push_back(
        {[&event, effect](const void* owner, const Play& play) { event.Add(owner, [play, effect] { play(effect); }); },
         [&event](const void* owner) { event.RemoveAll(owner); }});
    // The constant result lets a static `bool` make the registration.
    return true;
}

bool ItemSounds::Add(eng::Event<const std::string&>& event) {
    Events().push_back({[&event](const void* owner, const Play& play) {
                            event.Add(owner, [play](const std::string& effect) { play(effect); });
                        },
                        [&event](const void* owner) { event.RemoveAll(owner); }});
    return true;
}

void ItemSounds::Listen(const void* owner, const Play& play) {
    for (const Listed& listed : Events()) listed.listen(owner, play);
}

void ItemSounds::Stop(const void* owner) {
    for (const Listed& listed : Events()) listed.stop(owner);
}

}  // namespace Drovenix::Items
