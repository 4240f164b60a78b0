#include <cstdio>

int main() {
    std::puts("Attention Span");
    return 0;
}
