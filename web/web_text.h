// Text for the pages and the feed. Whatever an ad holds arrives as plain
// characters: nothing in it can become markup, a script or a link.
#ifndef FM_WEB_WEB_TEXT_H_
#define FM_WEB_WEB_TEXT_H_

#include <string>
#include <string_view>

namespace fm {

// Code page 437 bytes of a board file as UTF-8 for HTML and XML alike:
// control bytes (0-31, 127) become blanks, and < > & " ' are written as
// character references.
std::string WebText(std::string_view cp437);
// The same, added to the end of `out`.
void AppendWebText(std::string& out, std::string_view cp437);

// The same for text that is already UTF-8 (the command line): control
// characters become blanks, bytes that are no UTF-8 become U+FFFD.
std::string WebTextFromUtf8(std::string_view utf8);

// The field without its trailing blanks.
std::string_view TrimBlanks(std::string_view field);

}  // namespace fm

#endif  // FM_WEB_WEB_TEXT_H_
