// Placeholder entry until the content tools are written.
#include <cstdio>
int main() {
  std::puts("pebblo-tool " PEBBLO_VERSION);
  return 0;
}
