#include <cstdio>

int main() {
  std::puts("antpath: the window is not built yet.");
  return 0;
}
