// The colour roles that the screens share, in one table. A colour pair is
// written foreground on background in the PC text colour numbers: 15 on 1
// is bright white on blue. A role that only one screen has is named
// beside that screen's code.
#ifndef FM_COMMON_CONSOLE_STYLES_H_
#define FM_COMMON_CONSOLE_STYLES_H_

namespace fm {

struct Style {
  int fg;  // 0-15
  int bg;  // 0-7
};

// What most screens start with, and go back to after a bar or a field.
constexpr Style kPlainText{7, 0};
// The centred title on row 1, and the version line under it.
constexpr Style kTitleBar{15, 1};
// A message that stands alone on its row: a search in progress, a warning,
// an error, a question that needs confirmation.
constexpr Style kNoticeBar{15, 4};
// A bar that waits for the sysop's key or answer.
constexpr Style kKeyWaitBar{15, 5};
// The light-grey input rows, and a question asked on such a bar.
constexpr Style kInputBar{0, 7};

// Field display: a label followed directly by its value. Running counters
// are values after their labels too.
constexpr Style kFieldLabel{13, 0};
constexpr Style kFieldValue{15, 0};

// Menus: the items, their numbers, the prompt and the answer typed to it.
constexpr Style kMenuItem{15, 0};
constexpr Style kMenuNumber{14, 0};
constexpr Style kPrompt{13, 0};
constexpr Style kAnswer{15, 0};

// A question that stands on its own row, and the answer typed to it; also
// an answer typed after a question in a bar or a plain label.
constexpr Style kQuestion{14, 0};
constexpr Style kTypedAnswer{14, 0};

// The keys a screen offers, and the answer typed to them.
constexpr Style kCommandRow{10, 0};

// The label of a step or pass while it runs ("Config  File Validation: ",
// "Processing ADS record:").
constexpr Style kProgressLabel{10, 0};

// The label of a running counter of an unattended pass; the counter
// itself stands in plain text.
constexpr Style kPassCounterLabel{14, 0};

// A block of explanation shown before a run.
constexpr Style kExplanation{14, 1};

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_STYLES_H_
