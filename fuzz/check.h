// What a fuzz target asserts: a failed property stops the run with a
// message, and libFuzzer keeps the input that caused it.
#ifndef FM_FUZZ_CHECK_H_
#define FM_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

namespace fm {

inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace fm

#endif  // FM_FUZZ_CHECK_H_
