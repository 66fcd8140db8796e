#include "admin/admin.h"
#include "admin/functions.h"
#include "admin/not_yet.h"

namespace fm {

void ResetAdExportFlags(AdminState& state) { NotYetAvailable(state); }

void ResetMessageExportFlags(AdminState& state) { NotYetAvailable(state); }

}  // namespace fm
