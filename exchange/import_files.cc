#include "exchange/import_files.h"

#include "common/console/console.h"
#include "exchange/swap_log.h"

namespace fm {

std::string DatabaseFullText(const std::string& database, const std::string& file_name) {
  return ">  " + database + " Full at" + NumberText(kMaxRecords) + " Records: " + file_name +
         " ... File Kept for a Later Run!";
}

void FinishImport(RecordFile& data, RecordFile& index, const std::string& log_lines,
                  const std::vector<std::string>& taken, const std::exception_ptr& stop) {
  data.Sync();
  index.Sync();
  data.Close();
  index.Close();
  if (!log_lines.empty()) AppendLogLines(log_lines);
  for (const std::string& name : taken) DeleteFile(name);
  if (stop) std::rethrow_exception(stop);
}

}  // namespace fm
