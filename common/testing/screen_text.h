// Reading the virtual screen in tests.
#ifndef FM_COMMON_TESTING_SCREEN_TEXT_H_
#define FM_COMMON_TESTING_SCREEN_TEXT_H_

#include <string>

#include "common/console/screen.h"

namespace fm {

// Columns [column, column + length) of a row as code page 437 bytes.
std::string TextAt(const Screen& screen, int row, int column, int length);
// The whole row with trailing blanks removed.
std::string RowText(const Screen& screen, int row);
// The whole screen, rows joined by "\n", trailing blanks removed; handy in
// failure messages.
std::string ScreenDump(const Screen& screen);
// True when every cell of [column, column + length) of the row has the
// colour pair.
bool HasColors(const Screen& screen, int row, int column, int length, int fg, int bg);

}  // namespace fm

#endif  // FM_COMMON_TESTING_SCREEN_TEXT_H_
