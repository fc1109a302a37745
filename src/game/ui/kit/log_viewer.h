#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/ui/widgets/text.h"
#include "game/common/engine.h"

namespace Drovenix::Tools {

/// The log on the screen, for whoever tests the game: a small tab at the
/// screen's edge opens the last lines the game wrote, the newest at the
/// bottom, in place of the tab, until they are closed again. One lives from its making until the
/// process ends, across every scene; a second one removes itself.
class LogViewer final : public Component {
public:
    /// Whether one has been made.
    static bool Created() { return instance.Get() != nullptr; }
    /// Makes the viewer from its template, unless one exists; the one there is.
    static LogViewer& Create(std::string_view prefab);

    /// Opens or closes the lines.
    void Toggle();
    bool IsOpen() const;
    /// The lines kept, oldest first.
    const std::deque<std::string>& Lines() const { return lines; }

    static void Describe(Schema<LogViewer>& schema);

private:
    void Awake() override;
    void OnDestroy() override;
    void Heard(eng::LogLevel level, std::string_view message);
    void Add(std::string line);
    void Show();

    Ref<SceneObject> panel, tab;
    Ref<eng::Text> text;
    int maxLines = 28;

    std::deque<std::string> lines;
    std::thread::id mainThread;
    Subscription hearing;
    // Outlives every run: the log on the screen lives until the process ends.
    static inline Ref<LogViewer> instance;
};

}  // namespace Drovenix::Tools
