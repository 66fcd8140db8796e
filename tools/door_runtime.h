// The system calls the door's emulators make on Linux for a DOS program's
// opens, reads, writes and record locks, so that the door stand-in meets
// our programs as the door does (see the README, "Running beside the
// door"). Deny-none opens only: the door opens its files shared.
#ifndef FM_TOOLS_DOOR_RUNTIME_H_
#define FM_TOOLS_DOOR_RUNTIME_H_

#include <cstdint>
#include <optional>
#include <string>

namespace fm {

enum class DoorRuntime { kDosemu2, kDosboxX, kStaging };

std::optional<DoorRuntime> DoorRuntimeNamed(const std::string& name);

// One DOS file handle as the emulator keeps it on the host. The results
// are what the DOS program sees: false for a sharing violation (open), an
// access denied (read, write) or a lock violation (lock).
class DoorHandle {
 public:
  explicit DoorHandle(DoorRuntime runtime) : runtime_(runtime) {}
  ~DoorHandle();
  DoorHandle(const DoorHandle&) = delete;
  DoorHandle& operator=(const DoorHandle&) = delete;

  bool Open(const std::string& name);  // read-write, deny-none
  int64_t Length();
  bool Read(int64_t offset, uint8_t* data, int64_t size);
  bool Write(int64_t offset, const uint8_t* data, int64_t size);
  bool Lock(int64_t offset, int64_t size);
  void Unlock(int64_t offset, int64_t size);
  void Close();

 private:
  // dosemu2 takes a blocking flock of the file around each of these.
  void Enter();
  void Leave();
  // dosemu2's probe: another process holds a lock over the region that
  // conflicts with `type`.
  bool OthersHold(short type, int64_t offset, int64_t size);
  bool SetLock(short type, int64_t offset, int64_t size);

  DoorRuntime runtime_;
  int fd_ = -1;
};

}  // namespace fm

#endif  // FM_TOOLS_DOOR_RUNTIME_H_
