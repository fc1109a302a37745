// What every test of a program that links the engine starts from, however
// many tests ran before it in the same process.

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

class EachTest final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::Log::ForgetErrors(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTest);
    return true;
}();

}  // namespace
