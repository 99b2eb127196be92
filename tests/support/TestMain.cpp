/*
 * Runs the linked tests with log echo off and exits with their result.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::set_echo(false);
    return RUN_ALL_TESTS();
}
