// The end-to-end binary: the tests, or with "--e2e-peer" one more player driven by a test.
#include <gtest/gtest.h>

#include <string>

#include "Players.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--e2e-peer") return e2e::RunPeer(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
