#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/schema.h"

namespace Brackenspire::Data::User {

struct NullMember {};

/// Whether a period's reset date has come: the trusted clock is ready and
/// the date's day is today or earlier.
bool ResetDateReached(eng::DateTime resetDate);

/// The "OnAdWatched" member that a record's listeners stand for in the
/// document: always written as null, never read.
template <class T>
void DescribeAdListener(eng::Schema<T>& schema) {
    schema.ReadOnly("OnAdWatched", [](const T&) { return NullMember{}; });
}

}  // namespace Brackenspire::Data::User

namespace eng {
template <>
struct Codec<Brackenspire::Data::User::NullMember> {
    static void Read(const JsonIn&, Brackenspire::Data::User::NullMember&, LoadContext&) {}
    static void Write(JsonOut out, Brackenspire::Data::User::NullMember) { out.Null(); }
    static void Copy(Brackenspire::Data::User::NullMember, Brackenspire::Data::User::NullMember&, const CopyContext&) {}
};
}  // namespace eng
