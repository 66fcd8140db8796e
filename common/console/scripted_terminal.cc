/*
 * Hands out scripted keys in order, turning '\n' into Enter.
 */
#include "common/console/terminal.h"

namespace fm {

char ScriptedTerminal::NextKey(const Screen&) {
  if (next_ >= keys_.size()) throw InputEnded();
  char key = keys_[next_++];
  return key == '\n' ? kEnterKey : key;
}

}  // namespace fm
