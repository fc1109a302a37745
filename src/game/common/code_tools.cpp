/*
 * Formats debug lines and converts colours to and from hexadecimal text. The coloured Log overload
 * swaps hard-to-read colours first, then uses RGBToHex to build the tag around the message.
 */
#include "game/common/code_tools.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Drovenix {

namespace {

eng::Color Readable(eng::Color color) {
    if (color == eng::Color::Cyan()) return eng::Color::Magenta();
    if (color == eng::Color::Yellow()) return eng::Color::Red();
    if (color == eng::Color::Green()) return eng::Color::Blue();
    return color;
}

// Negative channels return early and large ones are cut to 1, so the result stays within 0 to 255
// and fits the two digits RGBToHex prints. For example, 0.5 gives 127.5, rounds to 128 and prints
// as 80.
int ChannelByte(float channel) {
    if (channel < 0) return 0;
    return eng::RoundToInt(std::min(channel, 1.0f) * 255.0f);
}

}  // namespace

void CodeTools::Log(std::string_view message) { eng::LogInfo(message); }

void CodeTools::Log(std::string_view message, const eng::Referent*) { eng::LogInfo(message); }

void CodeTools::Log(std::string_view message, eng::Color color) {
    eng::LogInfo("<color=#{}>{}</color>", RGBToHex(Readable(color)), message);
}

void CodeTools::LogError(std::string_view message) { eng::LogError(message); }

std::string CodeTools::RGBToHex(eng::Color color, bool includeAlpha) {
    std::string hex =
        fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
    if (includeAlpha) hex += fmt::format("{:02X}", ChannelByte(color.a));
    return hex;
}

eng::Color CodeTools::HexToColor(std::string_view hex) {
    eng::Color color;
    // The length is passed along because a string_view need not end in a null character.
    if (eng::ParseHtmlColor(hex.data(), hex.size(), color)) return color;
    return eng::Color::Clear();
}

}  // namespace Drovenix
