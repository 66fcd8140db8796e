// A tiny program on the console layer for the tests that run a real
// terminal or pipes: draws hostile text, then does what its first argument
// asks.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/console/console.h"
#include "common/console/program.h"
#include "common/errors.h"
#include "common/files/files.h"

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  return fm::RunProgram([&](fm::Console& console) {
    console.SetColor(15, 1);
    fm::CenterText(console, 1, " Console Probe ");
    console.SetColor(10, 0);
    console.MoveCursor(3, 1);
    console.Write(
        "data: X\x1b[2JY\x1b]0;pwned\x07Z\x9b"
        "5n\xfe");
    if (mode == "answer") {
      console.MoveCursor(5, 1);
      console.SetColor(14, 0);
      std::string answer = console.ReadLine("Answer: ");
      if (argc > 2) {
        if (FILE* file = std::fopen(argv[2], "wb")) {
          std::fwrite(answer.data(), 1, answer.size(), file);
          std::fclose(file);
        }
      }
      console.Write("Done.");
    } else if (mode == "key") {
      console.MoveCursor(5, 1);
      console.Write("Waiting");
      char key = console.ReadKey();
      console.MoveCursor(6, 1);
      console.Write(std::string("Key: ") + key);
    } else if (mode == "busy") {
      console.MoveCursor(5, 1);
      console.Write("Waiting");
      console.ReadKey();
      // Written right after the key, then a long pass without writes.
      fm::CenterText(console, 12, " Searching Database.... ");
      std::this_thread::sleep_for(std::chrono::seconds(3));
    } else if (mode == "counter") {
      for (int i = 0; i < 20000; ++i) {
        console.MoveCursor(10, 1);
        fm::ShowNumber(console, i);
      }
    } else if (mode == "bottom") {
      console.MoveCursor(25, 1);
      console.Write("Bottom row");
    } else if (mode == "wait") {
      // BUSY is held by the test; the open waits, then gives up.
      fm::SetLockWaitSeconds(argc > 2 ? std::atof(argv[2]) : 2);
      fm::RecordFile busy("BUSY", 1, fm::Share::kShared);
    } else if (mode == "error") {
      throw fm::FileError("write", "FLEAMART.NEW", ENOSPC);
    }
  });
}
