// The application: command line, window and frame loop.
#include <cstdio>

int main() {
    std::puts("chessapp");
    return 0;
}
