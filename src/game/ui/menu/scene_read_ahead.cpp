/*
 * Walks the JSON of the listed scenes, and of the templates they name, and asks for the pictures
 * and sounds found there before they are needed. Start runs Read as a routine; Read owns a Reader,
 * calls Next once a frame and passes on what has been added to Needs since the last call. The
 * Reader's queue grows while it is being read, so templates inside templates are followed too.
 */
#include "game/ui/menu/scene_read_ahead.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/json_io.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<SceneReadAhead>();

bool Has(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void SceneReadAhead::Describe(Schema<SceneReadAhead>& schema) { schema.Field("scenes", &SceneReadAhead::scenes); }

SceneReadAhead::Reader::Reader(const std::vector<std::string>& scenes) {
    for (const std::string& scene : scenes) queue_.push_back("scenes/" + scene);
}

bool SceneReadAhead::Reader::Next() {
    if (next_ >= queue_.size()) return false;
    // Copied, not referenced: Visit can append to the queue, and a reallocation would leave a
    // reference dangling.
    const std::string path = queue_[next_++];
    try {
        const JsonDocument document = Content::ReadJson(path);
        found_.files.push_back(path);
        Visit(document.Root());
    } catch (const std::exception& failure) {
        // Only a guess at what comes: the scene's own load reports its faults.
        LogDebug(fmt::format("Read ahead: {} skipped: {}", path, failure.what()));
    }
    // A file that failed also counts as a turn, so those after it are still read.
    return true;
}

// Goes down through members and elements and looks at string values, not at member names. A sprite
// name is tried first, then a sound path, then a template path.
void SceneReadAhead::Reader::Visit(const JsonIn& value) {
    if (value.IsObject()) {
        value.ForEachMember([this](std::string_view, const JsonIn& member) { Visit(member); });
    } else if (value.IsArray()) {
        for (std::size_t i = 0; i < value.Size(); ++i) Visit(value[i]);
    } else if (value.IsString()) {
        const std::string_view text = value.String();
        if (text.empty()) return;
        if (const SpriteFrame* frame = Atlases::Find(text)) {
            if (frame->texture && !Has(found_.pictures, frame->texture->Name()))
                found_.pictures.push_back(frame->texture->Name());
        } else if (text.starts_with("audio/")) {
            if (!Has(found_.sounds, text)) found_.sounds.emplace_back(text);
        } else if ((text.starts_with("ui/") || text.starts_with("templates/")) && !Has(queue_, text) &&
                   Content::Exists(text)) {
            // Entries already read stay in the queue, so two templates that name each other are
            // queued once each and the walk ends.
            queue_.emplace_back(text);
        }
    }
}

void SceneReadAhead::Start() { StartRoutine(Read()); }

Routine SceneReadAhead::Read() {
    Reader reader(scenes);
    std::size_t pictures = 0;
    std::size_t sounds = 0;
    // One file a frame; each picture and sound found is asked for at once,
    // read on pool threads and sent to the card over the frames that follow.
    while (reader.Next()) {
        const Needs& found = reader.Found();
        // The counters outlive the loop's turns: if the first file yields 3 pictures and the
        // second 2 more, the second turn asks for indexes 3 and 4.
        for (; pictures < found.pictures.size(); ++pictures) Texture::Want(Texture::FromFile(found.pictures[pictures]));
        for (; sounds < found.sounds.size(); ++sounds) AudioClips::ReadAhead(found.sounds[sounds]);
        co_await NextFrame{};
    }
    const Needs& found = reader.Found();
    LogDebug(fmt::format("Read ahead: {} files, {} pictures, {} sounds", found.files.size(), found.pictures.size(),
                         found.sounds.size()));
}

}  // namespace Drovenix::UI
