#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// The device's local key-value store (`device.sqlite` in the data folder):
/// strings, integers and floats by key. Writes become durable together at
/// `Flush` or at the end of a frame that changed something; until then
/// they are already visible to reads. A write that the disk refuses is
/// logged as an error and the key keeps its old value. A value read as
/// another type than it was written gives the default.
class KeyValueStore final {
public:
    /// Creates the file and its folder when missing. Null, after one error
    /// in the log, when the folder cannot be written or the file is no store.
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

    /// Makes every write so far durable; false (and an error in the log) when
    /// the disk refused them, in which case they are undone.
    bool Flush();
    /// Called by the frame loop after the frame's last step: flushes when
    /// the frame changed something.
    void EndOfFrame();
    /// Whether writes are waiting for the next flush.
    bool Pending() const;
    const std::string& Path() const { return path_; }

private:
    struct Impl;
    KeyValueStore(std::string path, std::unique_ptr<Impl> impl);

    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
