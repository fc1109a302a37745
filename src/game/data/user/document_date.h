#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace Brackenspire::Data::User {

/// Dates as saved profiles hold them: ISO 8601 with the fraction of a
/// second cut to its significant digits ("2027-03-14T09:30:00Z",
/// "0001-01-01T00:00:00"). Any ISO text reads back.
struct DocumentDate {
    static void Read(const eng::JsonIn& in, eng::DateTime& v, eng::LoadContext& context) {
        eng::Codec<eng::DateTime>::Read(in, v, context);
    }
    static void Write(eng::JsonOut out, const eng::DateTime& v) {
        std::string text = v.ToIsoString();
        if (auto dot = text.find('.'); dot != std::string::npos) {
            std::size_t end = text.find_first_not_of("0123456789", dot + 1);
            std::string fraction = text.substr(dot + 1, end - dot - 1);
            while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
            text = text.substr(0, dot) + (fraction.empty() ? "" : "." + fraction) +
                   (end == std::string::npos ? "" : text.substr(end));
        }
        out.String(text);
    }
    static void Copy(const eng::DateTime& from, eng::DateTime& to, const eng::CopyContext&) { to = from; }
};

}  // namespace Brackenspire::Data::User
