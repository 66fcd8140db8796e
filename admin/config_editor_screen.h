// The editing screen of the configuration editor: one row per setting,
// the input row 23 and the help row 24.
#ifndef FM_ADMIN_CONFIG_EDITOR_SCREEN_H_
#define FM_ADMIN_CONFIG_EDITOR_SCREEN_H_

#include <string>

#include "common/config/config.h"
#include "common/console/console.h"

namespace fm {

// The setting of line n that the sysop may change, or nullptr for the
// reserved lines and numbers outside 1 to 22.
const ConfigField* EditableField(int line);

// Numbers and labels of every setting, the file name on row 25, then the
// values.
void DrawEditingScreen(Console& console, const Config& config, const std::string& file_name);
// Every value anew in its 50-cell area; lines 5 and 6 only while line 1
// names GTUSER.BBS.
void RedrawValues(Console& console, const Config& config);
// The value of the line black on cyan while it is being changed.
void HighlightValue(Console& console, const Config& config, int line);
// Asks for a new value of the field until one fits its maximum length;
// an empty answer is returned as it is.
std::string ReadEntry(Console& console, const ConfigField& field, const Config& config);

}  // namespace fm

#endif  // FM_ADMIN_CONFIG_EDITOR_SCREEN_H_
