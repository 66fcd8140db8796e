// The printer: the first parallel port, or the system's print spooler on
// a machine without one.
#ifndef FM_COMMON_PRINTER_PRINTER_H_
#define FM_COMMON_PRINTER_PRINTER_H_

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints one job. Throws FatalError naming the failing operation when
  // the job cannot be handed over.
  virtual void Print(std::string_view bytes) = 0;
};

// Writes to the device when it exists, otherwise gives the same bytes to
// the spooler command on its standard input. The command is started
// directly with its fixed arguments (no shell) and must exit with 0.
class SystemPrinter : public Printer {
 public:
  SystemPrinter();  // /dev/lp0, else "lp -s" to the default destination
  SystemPrinter(std::string device, std::vector<std::string> spooler_command);
  void Print(std::string_view bytes) override;

 private:
  void PrintToDevice(std::string_view bytes);
  void PrintThroughSpooler(std::string_view bytes);
  std::string device_;
  std::vector<std::string> spooler_command_;
};

// Keeps every job; for tests.
class RecordingPrinter : public Printer {
 public:
  void Print(std::string_view bytes) override { jobs.emplace_back(bytes); }
  std::vector<std::string> jobs;
};

}  // namespace fm

#endif  // FM_COMMON_PRINTER_PRINTER_H_
