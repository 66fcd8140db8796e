// The functions behind FMADMIN's main menu. Each opens the files it needs,
// closes them all and returns to the menu.
#ifndef FM_ADMIN_FUNCTIONS_H_
#define FM_ADMIN_FUNCTIONS_H_

namespace fm {

struct AdminState;

void MaintainPrepaidFile(AdminState& state);  // choice 1
void Purge(AdminState& state);                // choice 2 and /EVENT
void ReviewPaidAds(AdminState& state);        // choice 3
// RunConfigEditor (choice 4) is in admin/config_editor.h.
void ResetAdExportFlags(AdminState& state);       // choice 5
void ResetMessageExportFlags(AdminState& state);  // choice 6
void CheckDuplicateAds(AdminState& state);        // choice 7
void ReindexDatabases(AdminState& state);         // choice 8

}  // namespace fm

#endif  // FM_ADMIN_FUNCTIONS_H_
