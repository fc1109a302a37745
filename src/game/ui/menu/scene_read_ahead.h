#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"

namespace Drovenix::UI {

/// While the logo shows, reads ahead what the scenes after it show and play
/// first: the pictures their sprites lie on and their sounds, named in the
/// scenes' files and in the templates those use. The menu's first frame then
/// waits for no page, and its build decodes no music.
class SceneReadAhead final : public Component {
public:
    static void Describe(Schema<SceneReadAhead>& schema);

    /// What scene files name, through the templates they use: the pictures
    /// their sprites lie on and the sounds. Names of no sprite are left out,
    /// and a sound that does not exist is not read; their users report them.
    struct Needs {
        std::vector<std::string> files;     ///< the scene's and its templates', in the order read
        std::vector<std::string> pictures;  ///< the pictures' names, each once
        std::vector<std::string> sounds;
    };
    /// Reads the files one a call of `next`, so that no frame parses them all.
    class Reader final {
    public:
        explicit Reader(const std::vector<std::string>& scenes);
        /// Reads the next file; false when all have been read.
        bool Next();
        const Needs& Found() const { return found_; }

    private:
        void Visit(const JsonIn& value);
        std::vector<std::string> queue_;
        std::size_t next_ = 0;
        Needs found_;
    };

private:
    void Start() override;
    Routine Read();

    std::vector<std::string> scenes;
};

}  // namespace Drovenix::UI
