// tap, drag, type and back: the player's hands.

#include "commands.h"
#include "engine/input/input.h"
#include "playthrough.h"
#include "screen.h"

namespace playtest {

namespace {

/// Script coordinates run from the top-left; the picture's from the bottom-left.
eng::Vec2 FromTopLeft(double x, double y) { return {static_cast<float>(x), static_cast<float>(1920 - y)}; }

void Tap(Playthrough& game, const Line& line) {
    game.RequireRunning();
    if (line.args.size() == 2) {
        game.Touch(FromTopLeft(NumberArg(line, 0, "X"), NumberArg(line, 1, "Y")));
    } else if (line.args[0].quoted) {
        game.Touch(Screen::TouchPointOfText(line.args[0].text));
    } else {
        game.Touch(Screen::TouchPointOfName(line.args[0].text));
    }
}

void Drag(Playthrough& game, const Line& line) {
    eng::Vec2 from = FromTopLeft(NumberArg(line, 0, "X1"), NumberArg(line, 1, "Y1"));
    eng::Vec2 to = FromTopLeft(NumberArg(line, 2, "X2"), NumberArg(line, 3, "Y2"));
    double seconds = NumberArg(line, 4, "SECONDS");
    if (seconds < 0) throw CommandFailed("SECONDS cannot be negative");
    game.Drag(from, to, seconds);
}

void Type(Playthrough& game, const Line& line) {
    game.RequireRunning();
    eng::Input::QueueText(TextArg(line, 0));
    game.Step();
}

void Back(Playthrough& game, const Line&) {
    game.RequireRunning();
    eng::Input::QueueKey(eng::Key::Back);
    game.Step();
}

// For a panel that a random draw may or may not bring (an offer that a rolled
// piece unlocks): taps NAME once the words show, a second later, so that a
// popup still springing in takes the touch; nothing when they never show.
void Answer(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& text = TextArg(line, 0);
    const double seconds = NumberArg(line, 2, "SECONDS");
    if (seconds < 0) throw CommandFailed("SECONDS cannot be negative");
    bool shown = Screen::TextShown(text);
    for (int step = 0; !shown && step < static_cast<int>(seconds * 60); ++step) {
        game.Step();
        shown = Screen::TextShown(text);
    }
    if (!shown) return;
    for (int step = 0; step < 60; ++step) game.Step();
    game.Touch(Screen::TouchPointOfName(TextArg(line, 1)));
}

const bool registered = Commands::Add({"tap", "tap NAME | tap \"text\" | tap X Y", 1, 2, &Tap}) &&
                        Commands::Add({"answer", "answer \"text\" NAME SECONDS", 3, 3, &Answer}) &&
                        Commands::Add({"drag", "drag X1 Y1 X2 Y2 SECONDS", 5, 5, &Drag}) &&
                        Commands::Add({"type", "type \"text\"", 1, 1, &Type}) &&
                        Commands::Add({"back", "back", 0, 0, &Back});

}  // namespace

}  // namespace playtest
