#pragma once

#include "engine/core/date_time.h"
#include "engine/core/schema.h"

namespace Drovenix {

/// Codecs for dates whose unset value (the minimum date) is written as an
/// empty text or as null, and read back from either: the shop records'
/// purchase dates use the empty form (`schema.FieldAs<MinDateTimeEmptyConverter>`).
template <bool WriteNull>
struct MinDateTimeConverter {
    static void Read(const eng::JsonIn& in, eng::DateTime& v, eng::LoadContext& context) {
        if (in.IsNull() || (in.IsString() && in.String().empty())) {
            v = eng::DateTime::MinValue();
            return;
        }
        eng::Codec<eng::DateTime>::Read(in, v, context);
    }
    static void Write(eng::JsonOut out, const eng::DateTime& v) {
        if (v.Ticks() != eng::DateTime::MinValue().Ticks())
            eng::Codec<eng::DateTime>::Write(out, v);
        else if (WriteNull)
            out.Null();
        else
            out.String("");
    }
    static void Copy(const eng::DateTime& from, eng::DateTime& to, const eng::CopyContext&) { to = from; }
};

using MinDateTimeEmptyConverter = MinDateTimeConverter<false>;
using MinDateTimeNullConverter = MinDateTimeConverter<true>;

}  // namespace Drovenix
