#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace eng {

/// The device's local key-value store (`device.sqlite` in the data folder):
/// strings, integers and floats by key. Writes are visible to reads at once
/// and become durable together at `Flush` or at the end of a frame that
/// changed something. A flush that the disk refuses (a full disk) is logged
/// and keeps every write in memory: reads still see them, and the next
/// flush, or the end of a frame a little later, tries them again, so nothing
/// is lost while the game runs. A value read as another type than it was
/// written gives the default.
class KeyValueStore final {
public:
    /// Raised on the first refused flush of a run of them, with the disk's reason.
    Event<const std::string&> OnWriteFailed;
    /// Raised when a flush goes through after refused ones.
    Event<> OnWriteRecovered;

    /// Creates the file and its folder when missing. A file that is no store
    /// or a damaged one is set aside beside it (see `SetAside`) and a fresh
    /// store takes its place. Null, after one error in the log, when the
    /// folder or the file cannot be written.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Makes every write so far durable; false (and an error in the log the
    /// first time) when the disk refused them, which are then kept for the next try.
    bool Flush();
    /// Called by the frame loop after the frame's last step: flushes when
    /// the frame changed something, and retries refused writes every
    /// `RetrySeconds` of `now`, the loop's own clock (steps, not the wall, so
    /// that a run driven faster than real time retries at the same moments).
    void EndOfFrame(double now);
    /// Whether writes are waiting for a flush.
    bool Pending() const;
    /// Whether the last flush was refused.
    bool Failing() const;
    const std::string& Path() const { return path_; }
    /// Where the damaged file found at `Open` was put; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }

    static constexpr double RetrySeconds = 2;

    /// Moves a damaged store file and its journal files out of the way, to
    /// FILE.damaged-STAMP; the path it went to, or empty when it could not move.
    static std::filesystem::path SetAside(const std::filesystem::path& file);

private:
    struct Impl;
    KeyValueStore(std::string path, std::unique_ptr<Impl> impl);

    std::string path_;
    std::filesystem::path setAside_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
