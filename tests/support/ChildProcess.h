#pragma once
// Tests that need a second process (one killed with SIGKILL right after a write, say) run their
// own test program again with only themselves selected and a variable telling them their part.
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// Runs this test program again with only the running test selected and `variable=value` added;
// the child's pid, or -1.
inline pid_t SpawnThisTest(const std::string& variable, const std::string& value) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string binary = HIVESTACK_TEST_BINARY;
    std::string assignment = variable + "=" + value;
    std::vector<char*> arguments{binary.data(), filter.data(), nullptr};
    std::vector<char*> environment{assignment.data()};
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(nullptr);
    pid_t child = 0;
    const int error =
        posix_spawn(&child, binary.c_str(), nullptr, nullptr, arguments.data(), environment.data());
    return error == 0 ? child : -1;
}

}  // namespace testing_support
