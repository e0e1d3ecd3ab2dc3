// Parameterised tests whose cases carry a `name`: the generator that makes it the test's
// name. (Beside each case type, a PrintTo that prints the name shows the case readably where
// a failure or the test list prints it, instead of as the bytes of an object.)
#pragma once
#include <gtest/gtest.h>

#include <string>

// The name generator: INSTANTIATE_TEST_SUITE_P(Prefix, Suite, values, case_name{}).
struct case_name {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.name;
    }
};
