// screen_colours: reads a screen captured with its colour sequences
// (tmux capture-pane -e) on standard input and prints the colours of the
// cells of one row span as PC colour pairs, "15 on 1", so that the
// end-to-end scripts can check colours whatever SGR form the terminal
// chose.
//
//   screen_colours ROW COLUMN LENGTH < capture
//
// Rows and columns count from 1, rows from the first line of the input.
// Neighbouring cells of the same colours are joined: "15 on 1" when the
// whole span has one pair, otherwise "15 on 1 x3, 7 on 0 x5". A cell the
// capture left out (trailing blanks) shows as "none"; a terminal default
// colour as "d".
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ANSI colour numbers 0-7 to the PC numbers (blue is 1 on the PC, 4 in ANSI).
constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kDefault = -1;

struct Pen {
  int fg = kDefault, bg = kDefault;
  bool bold = false, reverse = false;
};

std::string ColourName(int colour) {
  if (colour == kDefault) return "d";
  if (colour < 16) return std::to_string(kPcColor[colour & 7] + (colour & 8));
  return "x" + std::to_string(colour);  // outside the 16 colours
}

std::string PairName(const Pen& pen) {
  int fg = pen.fg, bg = pen.bg;
  if (pen.bold && fg >= 0 && fg < 8) fg += 8;
  if (pen.reverse) std::swap(fg, bg);
  return ColourName(fg) + " on " + ColourName(bg);
}

void ApplySgr(const std::vector<int>& codes, Pen& pen) {
  if (codes.empty()) {
    pen = Pen{};
    return;
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    int code = codes[i];
    if (code == 0)
      pen = Pen{};
    else if (code == 1)
      pen.bold = true;
    else if (code == 22)
      pen.bold = false;
    else if (code == 7)
      pen.reverse = true;
    else if (code == 27)
      pen.reverse = false;
    else if (code >= 30 && code <= 37)
      pen.fg = code - 30;
    else if (code == 39)
      pen.fg = kDefault;
    else if (code >= 40 && code <= 47)
      pen.bg = code - 40;
    else if (code == 49)
      pen.bg = kDefault;
    else if (code >= 90 && code <= 97)
      pen.fg = code - 90 + 8;
    else if (code >= 100 && code <= 107)
      pen.bg = code - 100 + 8;
    else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? pen.fg : pen.bg) = codes[i + 2];
      i += 2;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screen_colours ROW COLUMN LENGTH < capture\n");
    return 2;
  }
  const int want_row = std::atoi(argv[1]), first = std::atoi(argv[2]);
  const int last = first + std::atoi(argv[3]) - 1;
  std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());

  std::vector<std::string> cells(static_cast<size_t>(last - first + 1), "none");
  Pen pen;
  int row = 1, column = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(input[i]);
    if (c == '\n') {
      ++row;
      column = 0;
    } else if (c == 0x1B && i + 1 < input.size() && input[i + 1] == '[') {
      std::vector<int> codes;
      std::string number;
      size_t j = i + 2;
      for (; j < input.size(); ++j) {
        char d = input[j];
        if (d >= '0' && d <= '9') {
          number += d;
        } else if (d == ';' || d == ':') {
          codes.push_back(number.empty() ? 0 : std::stoi(number));
          number.clear();
        } else {
          break;
        }
      }
      if (!number.empty() || !codes.empty())
        codes.push_back(number.empty() ? 0 : std::stoi(number));
      if (j < input.size() && input[j] == 'm') ApplySgr(codes, pen);
      i = j;
    } else if ((c & 0xC0) != 0x80) {  // a character, not a UTF-8 continuation byte
      ++column;
      if (row == want_row && column >= first && column <= last)
        cells[static_cast<size_t>(column - first)] = PairName(pen);
    }
  }

  std::string out;
  for (size_t k = 0; k < cells.size();) {
    size_t run = k;
    while (run < cells.size() && cells[run] == cells[k]) ++run;
    if (!out.empty()) out += ", ";
    out += cells[k];
    if (k != 0 || run != cells.size()) out += " x" + std::to_string(run - k);
    k = run;
  }
  std::cout << out << "\n";
  return 0;
}
