/*
 * Keeps one path under a single key of a per-user INI file; it is stored as absolute and checked
 * again on each read, since the file may have gone meanwhile.
 */
#include "lab/last_setup.h"

#include <QSettings>
#include <QString>

namespace antpath {

namespace {

constexpr const char* kKey = "lastSetup";

QSettings LabSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "antpath", "antpath-lab");
}

}  // namespace

std::optional<std::filesystem::path> LastSetupFile() {
  const QString file = LabSettings().value(kKey).toString();
  if (file.isEmpty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path path = file.toStdString();
  // With the error code, a failed lookup counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

void RememberSetupFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  LabSettings().setValue(kKey, QString::fromStdString((error ? file : absolute).string()));
}

}  // namespace antpath
