/*
 * Hands a print job to the printer. Print checks only that the device path exists: if it does, the
 * bytes are appended to it; otherwise they go through an in-memory file that becomes the standard
 * input of a spooler started without a shell. Any failure throws a FatalError whose text starts
 * with the operation, such as "print with lp", and this includes a spooler exit other than 0.
 */
#include "common/printer/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"

// Passed to posix_spawnp so the spooler runs with this process's environment.
extern char** environ;

namespace fm {

namespace {

// Closes a descriptor when the scope ends.
struct Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

// Gives, for example, "print to LPDIR: Is a directory".
[[noreturn]] void Fail(const std::string& operation, int error_number) {
  throw FatalError(operation + ": " + std::strerror(error_number));
}

// write may take fewer bytes than asked, so the loop resends the rest; a write interrupted by a
// signal (EINTR) is retried and any other error throws.
void WriteAll(int fd, std::string_view bytes, const std::string& operation) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(operation, errno);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// An unnamed file in memory, for the spooler's standard input and error.
int MemoryFile(const char* name, const std::string& operation) {
  int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) Fail(operation, errno);
  return fd;
}

// The first line the spooler wrote on its standard error, printable
// characters only.
std::string FirstLineOf(int fd) {
  std::string line;
  char buffer[256];
  // Reads from offset 0, wherever the spooler's writes left the shared offset, and looks at most
  // at 256 bytes; a failed read gives an empty line.
  ssize_t got = pread(fd, buffer, sizeof buffer, 0);
  for (ssize_t i = 0; i < got && buffer[i] != '\n'; ++i)
    if (buffer[i] >= ' ' && buffer[i] != 0x7F) line += buffer[i];
  return line;
}

}  // namespace

SystemPrinter::SystemPrinter() : SystemPrinter("/dev/lp0", {"lp", "-s"}) {}

SystemPrinter::SystemPrinter(std::string device, std::vector<std::string> spooler_command)
    : device_(std::move(device)), spooler_command_(std::move(spooler_command)) {}

void SystemPrinter::Print(std::string_view bytes) {
  struct stat status;
  // Any existing path counts, a directory too; its open then fails and is reported under the
  // device's name.
  if (stat(device_.c_str(), &status) == 0)
    PrintToDevice(bytes);
  else
    PrintThroughSpooler(bytes);
}

void SystemPrinter::PrintToDevice(std::string_view bytes) {
  const std::string operation = "print to " + device_;
  Descriptor device(open(device_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
  if (device.fd < 0) Fail(operation, errno);
  WriteAll(device.fd, bytes, operation);
  // The descriptor is taken from the guard first, so a failed close is reported and the destructor
  // does not close it again.
  const int fd = device.fd;
  device.fd = -1;
  if (close(fd) != 0) Fail(operation, errno);
}

void SystemPrinter::PrintThroughSpooler(std::string_view bytes) {
  const std::string operation = "print with " + spooler_command_.front();
  Descriptor job(MemoryFile("print job", operation));
  WriteAll(job.fd, bytes, operation);
  // The spooler shares this file offset, which WriteAll left at the end; without the rewind it
  // would read nothing.
  if (lseek(job.fd, 0, SEEK_SET) != 0) Fail(operation, errno);
  Descriptor errors(MemoryFile("print errors", operation));

  // The spooler's messages must not reach the screen: its standard output
  // goes nowhere and its standard error is kept for the report.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy dup2 makes has no close-on-exec, so the spooler keeps it even though the memory file
  // was made with MFD_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, job.fd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors.fd, STDERR_FILENO);
  std::vector<char*> arguments;
  for (std::string& argument : spooler_command_) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number rather than setting errno, for example ENOENT for a
  // program not found on the PATH.
  if (spawned != 0) Fail(operation, spawned);

  int status = 0;
  // Only an interruption by a signal is retried.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) Fail(operation, errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::string report = operation + ": ";
  if (WIFEXITED(status))
    report += "exit status " + std::to_string(WEXITSTATUS(status));
  else
    report += "stopped by signal " + std::to_string(WTERMSIG(status));
  const std::string said = FirstLineOf(errors.fd);
  if (!said.empty()) report += " (" + said + ")";
  throw FatalError(report);
}

}  // namespace fm
