// Placeholder entry until the boot floor is written; replaced by the real start-up.
#include <cstdio>
int main() {
  std::puts("pebblo " PEBBLO_VERSION);
  return 0;
}
