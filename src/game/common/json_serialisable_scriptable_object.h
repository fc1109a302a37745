#pragma once

#include <string>
#include <string_view>

#include "game/common/engine.h"

namespace Drovenix {

/// Base of the data assets that write their public state to one JSON text
/// and read such a text back into the instance that already exists: the
/// player profile, the resume snapshot and the assets that the back-end's
/// documents override.
///
/// Reading fills the asset in place: members absent from the text keep their
/// values, a list replaces the list held, a nested object is merged member
/// by member, unknown members are skipped. A text that is malformed or holds
/// a value of the wrong type leaves the asset as it was.
class JsonSerialisableScriptableObject : public DataAsset {
public:
    struct Settings {
        /// Leave out the members that the class inherits.
        bool ownMembersOnly = false;
        bool indented = true;
        /// Fail on members that the class lacks.
        bool strict = false;
    };

    std::string ToJson() const;
    void FromJson(std::string_view json);
    void FromJson(const JsonIn& object);

    virtual Settings SerializeSettings() const = 0;
    virtual Settings DeserializeSettings() const = 0;
};

/// The form of the base for a concrete class T: its text holds only the
/// members that T itself declares.
template <class T>
class JsonSerialisableScriptableObjectOf : public JsonSerialisableScriptableObject {
public:
    Settings SerializeSettings() const override { return {.ownMembersOnly = true, .indented = true}; }
    Settings DeserializeSettings() const override { return {}; }

    void ToFile(const std::string& filename) const { WriteFile(ClassOf<T>().Name(), filename); }
    void FromFile(const std::string& filename) { ReadFile(ClassOf<T>().Name(), filename); }

private:
    void WriteFile(std::string_view className, const std::string& filename) const;
    void ReadFile(std::string_view className, const std::string& filename);
};

namespace detail {
void WriteJsonFile(const JsonSerialisableScriptableObject& asset, std::string_view className,
                   const std::string& filename);
void ReadJsonFile(JsonSerialisableScriptableObject& asset, std::string_view className, const std::string& filename);
}  // namespace detail

template <class T>
void JsonSerialisableScriptableObjectOf<T>::WriteFile(std::string_view className, const std::string& filename) const {
    detail::WriteJsonFile(*this, className, filename);
}

template <class T>
void JsonSerialisableScriptableObjectOf<T>::ReadFile(std::string_view className, const std::string& filename) {
    detail::ReadJsonFile(*this, className, filename);
}

}  // namespace Drovenix
