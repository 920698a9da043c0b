#include "content/DataFile.h"

#include "dressing/ThemeFiles.h"

namespace content {

std::optional<theme_json::Json> parseDataText(std::string_view text, const std::string& fileName,
                                              theme_json::FaultList& faults) {
  return theme_json::parseDocument(text, fileName, faults);
}

std::optional<theme_json::Json> readDataFile(const std::filesystem::path& file, const std::string& fileName,
                                             theme_json::FaultList& faults) {
  std::string why;
  std::optional<std::string> text = theme_files::readFileCapped(file, why);
  if (!text) {
    faults.add(fileName, "", why);
    return std::nullopt;
  }
  return parseDataText(*text, fileName, faults);
}

void checkVersion(theme_json::ObjectReader& root, int version) {
  const theme_json::Json* v = root.get("version");
  const std::string want = "\"version\": " + std::to_string(version);
  if (!v) {
    root.where().fault(root.path(), "version is missing; the file starts with " + want);
    return;
  }
  std::int32_t n = 0;
  if (theme_json::readInt32(*v, root.where(), root.pathOf("version"), n) && n != version)
    root.fault("version", "is " + std::to_string(n) + "; this game reads version " + std::to_string(version));
}

std::string faultText(const std::vector<DataFault>& faults) {
  std::string out;
  for (const DataFault& f : faults) {
    if (!out.empty()) out += '\n';
    out += f.message();
  }
  return out;
}

}  // namespace content
