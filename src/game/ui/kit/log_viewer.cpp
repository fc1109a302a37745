/*
 * Collects log messages as single lines and joins them into a text widget while the panel is open.
 * Awake makes the first viewer the shared instance and subscribes it; from then on each message
 * except Debug ones passes through Heard, which formats it, to Add, which stores, trims and
 * redraws. Messages from other threads are posted to the main loop before they reach Add, so the
 * lines are kept without a lock.
 */
#include "game/ui/kit/log_viewer.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/scene/templates.h"
#include "game/common/shown.h"

namespace Drovenix::Tools {

namespace {
const bool registered = RegisterClasses<LogViewer>();

std::string_view Mark(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Error:
            return "E";
        case eng::LogLevel::Warning:
            return "W";
        case eng::LogLevel::Info:
            return "I";
        case eng::LogLevel::Debug:
            break;
    }
    return "D";
}
}  // namespace

void LogViewer::Describe(Schema<LogViewer>& schema) {
    schema.Field("panel", &LogViewer::panel)
        .Field("tab", &LogViewer::tab)
        .Field("text", &LogViewer::text)
        .Field("maxLines", &LogViewer::maxLines)
        .Method("Toggle", &LogViewer::Toggle);
}

LogViewer& LogViewer::Create(std::string_view prefab) {
    if (LogViewer* live = instance.Get()) return *live;
    SceneObject& made = Instantiate(Templates::Get(prefab));
    made.SetName("LogViewer");
    LogViewer* viewer = made.Get<LogViewer>();
    if (!viewer) throw std::logic_error(fmt::format("{} holds no log viewer", prefab));
    return *viewer;
}

void LogViewer::Awake() {
    // A duplicate leaves before it subscribes, and OnDestroy compares the instance so that its end
    // does not clear the live viewer's.
    if (instance && instance.Get() != this) {
        Destroy(Object());
        return;
    }
    instance = this;
    // Set before subscribing, because Heard compares against it; Awake must therefore run on the
    // main thread.
    mainThread = std::this_thread::get_id();
    Runtime::MarkPersistent(Object());
    hearing = eng::Log::OnMessage.Subscribe(this, &LogViewer::Heard);
    SetShown(panel, false);
}

void LogViewer::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void LogViewer::Heard(eng::LogLevel level, std::string_view message) {
    if (level == eng::LogLevel::Debug) return;
    // One line a message.
    std::string plain(message);
    std::replace(plain.begin(), plain.end(), '\n', ' ');
    std::string line = fmt::format("{} {}", Mark(level), plain);
    // A line written off the main loop joins the others there.
    if (std::this_thread::get_id() != mainThread) {
        // Captures a Ref and not the bare pointer: the viewer may be gone by the time the posted
        // call runs.
        Runtime::Post([self = Ref<LogViewer>(this), line = std::move(line)]() mutable {
            if (LogViewer* viewer = self.Get()) viewer->Add(std::move(line));
        });
        return;
    }
    Add(std::move(line));
}

void LogViewer::Add(std::string line) {
    // Trimmed after adding, and a limit of 0 or less still keeps the newest line.
    lines.push_back(std::move(line));
    while (static_cast<int>(lines.size()) > std::max(1, maxLines)) lines.pop_front();
    if (IsOpen()) Show();
}

bool LogViewer::IsOpen() const {
    const SceneObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

void LogViewer::Toggle() {
    const bool opening = !IsOpen();
    // Add skips the redraw while the panel is closed, so the text is rebuilt before it appears.
    if (opening) Show();
    SetShown(panel, opening);
    SetShown(tab, !opening);
}

void LogViewer::Show() {
    eng::Text* out = text.Get();
    if (!out) return;
    std::string all;
    for (const std::string& line : lines) {
        if (!all.empty()) all += '\n';
        all += line;
    }
    out->SetText(all);
}

}  // namespace Drovenix::Tools
