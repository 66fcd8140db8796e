#include "admin/admin.h"
#include "admin/functions.h"
#include "admin/not_yet.h"

namespace fm {

void CheckDuplicateAds(AdminState& state) { NotYetAvailable(state); }

}  // namespace fm
