#pragma once

#include <unistd.h>

#include <QDate>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/free_space.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "platform/random.h"

namespace antpath {

/// A seam a test installs for as long as the guard lives; the destructor puts back the default
/// (or, for the locale and the program folder, what was there before), so a failed assertion
/// never leaves a seam installed. The calling thread's clock has its guard in platform/clock.h,
/// ScopedClock, which puts back the clock before it.
template <class Value, void (*Install)(Value)>
class ScopedSeam {
 public:
  explicit ScopedSeam(Value value) { Install(std::move(value)); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;
  ~ScopedSeam() { Install(Value{}); }
};

/// The calling thread's date.
using ScopedToday = ScopedSeam<std::function<QDate()>, SetToday>;
/// The calling thread's random source.
using ScopedRandomSource = ScopedSeam<RandomSource, SetRandomSource>;
/// The calling thread's modal boxes.
using ScopedDialogs = ScopedSeam<DialogHandler, SetDialogHandler>;
/// The process's watcher of flushes and renames.
using ScopedFileEvents = ScopedSeam<FileEvents, SetFileEvents>;
/// The process's answer to how much room a file system has left.
using ScopedFreeSpace = ScopedSeam<FreeSpaceQuery, SetFreeSpaceQuery>;

/// The number notation of the process, the earlier one again afterwards.
class ScopedLocale {
 public:
  explicit ScopedLocale(const NumberLocale& locale) : saved(UserLocale()) { SetUserLocale(locale); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  ~ScopedLocale() { SetUserLocale(saved); }

 private:
  NumberLocale saved;
};

/// The working folder of the process, the earlier one again afterwards.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::filesystem::path& folder)
      : saved(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
  ~ScopedCurrentFolder() { std::filesystem::current_path(saved); }

 private:
  std::filesystem::path saved;
};

/// The program folder of the process, the earlier one again afterwards.
class ScopedProgramFolder {
 public:
  explicit ScopedProgramFolder(const std::filesystem::path& folder) : saved(ProgramFolder()) {
    SetProgramFolder(folder);
  }
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;
  ~ScopedProgramFolder() { SetProgramFolder(saved); }

 private:
  std::filesystem::path saved;
};

/// Root reads and opens every file whatever its mode: while this lives, a process of root acts as
/// the user and group nobody (its effective ones), with root's privileges set aside; any other
/// process stays as it is.
class ScopedNobodyForRoot {
 public:
  static constexpr uid_t kNobody = 65534;

  ScopedNobodyForRoot() : asRoot(geteuid() == 0) {
    if (asRoot) dropped = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
  }
  ScopedNobodyForRoot(const ScopedNobodyForRoot&) = delete;
  ScopedNobodyForRoot& operator=(const ScopedNobodyForRoot&) = delete;
  ~ScopedNobodyForRoot() {
    if (asRoot && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
  }

  /// Whether a file's mode now holds for this process.
  bool Holds() const { return !asRoot || dropped; }

 private:
  bool asRoot;
  bool dropped = false;
};

}  // namespace antpath
