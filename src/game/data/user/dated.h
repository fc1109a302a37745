#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/date_time.h"
#include "engine/core/json_io.h"
#include "engine/core/schema.h"

namespace Brackenspire::Data::User {

/// A stored date moved back by whole days (the test tool's "days ago"),
/// unless that would fall before the first instant. The maximum date,
/// which means "not yet", moves as well.
inline eng::DateTime MovedBack(eng::DateTime date, int days) {
    return date >= eng::DateTime::MinValue().AddDays(days) ? date.AddDays(-days) : date;
}

/// Whole calendar days from one date to another.
inline int DaysBetween(eng::DateTime from, eng::DateTime to) {
    return static_cast<int>((to.Date() - from.Date()).Ticks() / eng::TimeSpan::TicksPerDay);
}

/// A fixed-length array of a saved profile. Reading starts from a fresh,
/// all-default array and copies the stored entries up to the shorter
/// length, so an old or tampered document can never make it longer or
/// shorter than the rules index.
template <class T, std::size_t N>
struct FreshArray {
    static void Read(const eng::JsonIn& in, std::array<T, N>& v, eng::LoadContext& context) {
        if (!in.IsArray()) in.Fail("expected an array");
        std::array<T, N> fresh{};
        std::size_t count = std::min(N, in.Size());
        for (std::size_t i = 0; i < count; ++i) eng::Codec<T>::Read(in[i], fresh[i], context);
        v = fresh;
    }
    static void Write(eng::JsonOut out, const std::array<T, N>& v) { eng::Codec<std::array<T, N>>::Write(out, v); }
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const eng::CopyContext&) { to = from; }
};

}  // namespace Brackenspire::Data::User
