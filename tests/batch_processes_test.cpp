// antpath-batch as separate processes: studies started at once into one folder, killed at any
// moment, or writing onto a full file system, never lose or corrupt a record or a summary line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "batch_files.h"
#include "jpeg_decode.h"

extern char** environ;

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// antpath-batch started with these arguments after the program name, its standard error and
/// output written to `errFile` and `outFile`, without XDG_RUNTIME_DIR as on a machine without a
/// desktop login.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& errFile,
            const fs::path& outFile) {
  std::vector<std::string> all = {ANTPATH_BATCH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (!std::string_view(*variable).starts_with("XDG_RUNTIME_DIR="))
      environment.push_back(*variable);
  environment.push_back(nullptr);
  // Whatever the test was started with, as a background job ignoring SIGINT too, the study
  // starts with the stop signals at their defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int error =
      posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // A pid of -1 must never reach kill(), which would signal every process of the user.
  if (error != 0) throw std::system_error(error, std::generic_category(), "posix_spawn " + all[0]);
  return pid;
}

/// The part file in which the study of process `pid` grows `file`.
fs::path PartOf(const fs::path& file, pid_t pid) {
  return file.string() + ".antpath-" + std::to_string(pid) + ".part";
}

/// Makes `folder` a file system of `size` (64 KiB), to be unmounted by the test; false when not
/// permitted.
bool MountSmallTmpfs(const fs::path& folder, const std::string& size = "64k") {
  fs::create_directory(folder);
  return mount("antpath-test", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

/// Whether the process ended by exiting, with its status in `status`, rather than by a signal.
bool Exited(pid_t pid, int& status) {
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WTERMSIG(raw);
  return WIFEXITED(raw);
}

/// The exit status, or 128 + the signal that ended the process.
int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class BatchProcesses : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    std::ofstream(Model(), std::ios::binary) << kTwoBlockModel;
  }
  fs::path Folder() const { return folder.path().toStdString(); }
  fs::path Model() const { return Folder() / "model.txt"; }

  /// antpath-batch started as Spawn starts it; a stream not given goes to a file of the test's
  /// own folder that nothing reads, never to a device of the machine.
  pid_t Start(const std::vector<std::string>& args, fs::path errFile = {},
              fs::path outFile = {}) const {
    if (errFile.empty()) errFile = Folder() / "unread_err.txt";
    if (outFile.empty()) outFile = Folder() / "unread_out.txt";
    return Spawn(args, errFile, outFile);
  }

  /// A study of `runs` seeded runs on `jobs` workers recording in `out`, its CSV in `csv` or
  /// beside the model.
  std::vector<std::string> Study(const fs::path& out, int runs, int seed, fs::path csv = {},
                                 int jobs = 2) const {
    if (csv.empty()) csv = Folder() / ("study" + std::to_string(seed) + ".csv");
    return {Model().string(),
            "--start",
            "1,1",
            "--goal",
            "19,19",
            "--cycles",
            "20",
            "--runs",
            std::to_string(runs),
            "--seed",
            std::to_string(seed),
            "--jobs",
            std::to_string(jobs),
            "--csv",
            csv.string(),
            "--out",
            out.string()};
  }

  QTemporaryDir folder;
};

/// What a records folder holds: every record complete (snapshot decodes, report ends with its
/// last line), every summary line whole; the counts of each.
struct Records {
  int complete = 0;
  int summaryLines = 0;
  int halves = 0;  ///< whole snapshots whose report never came: a kill between the two
  std::vector<std::string> faults;
};

Records Inspect(const fs::path& records) {
  Records found;
  std::map<std::string, int> parts;  // record name: 1 snapshot, 2 report, 3 both
  const std::regex recordName(R"((\d+-\d+-\d+(_\d+)?)\.(jpg|txt))");
  for (const auto& entry : fs::directory_iterator(records)) {
    const std::string file = entry.path().filename().string();
    std::smatch match;
    if (file == "res.txt" || file.starts_with(".")) continue;
    if (!std::regex_match(file, match, recordName)) {
      found.faults.push_back("a stray file " + file);
      continue;
    }
    const bool snapshot = match[3] == "jpg";
    parts[match[1]] |= snapshot ? 1 : 2;
    const std::string bytes = FileText(entry.path());
    if (snapshot && DecodeJpeg(bytes).isNull()) found.faults.push_back(file + " does not decode");
    if (!snapshot && !bytes.ends_with("\r\n")) found.faults.push_back(file + " is cut short");
    if (!snapshot && bytes.find("Reseni: ") == std::string::npos)
      found.faults.push_back(file + " is cut short");
  }
  for (const auto& [name, has] : parts) {
    if (has == 3)
      ++found.complete;
    else if (has == 1)
      ++found.halves;
    else
      found.faults.push_back(name + " has a report without a snapshot");
  }
  const std::string summary = FileText(records / "res.txt");
  const std::regex line(R"((N|[0-9.,]+(E\d+)? -?\d+ \d+ \d+)\r\n)");
  if (!summary.starts_with("Delka_cesty Pocet_kroku Cykly Cas\r\n"))
    found.faults.push_back("res.txt lacks its header");
  std::string rest = summary.substr(std::min(summary.size(), summary.find("\r\n") + 2));
  for (std::smatch match;
       std::regex_search(rest, match, line, std::regex_constants::match_continuous);) {
    ++found.summaryLines;
    rest = match.suffix();
  }
  if (!rest.empty()) found.faults.push_back("res.txt holds a broken line: " + rest.substr(0, 40));
  return found;
}

/// The rows of a CSV that a study was writing: the header first, every row whole.
int WholeRows(const std::string& csv) {
  const std::string header = "beh,seminko,strategie,";
  if (csv.empty()) return 0;  // killed before the header
  if (!csv.starts_with(header) || !csv.ends_with("\r\n")) return -1;
  const std::regex row(R"(\d+,\d+,1,3,2,15,[01],[^\r\n]*\r\n)");
  std::string rest = csv.substr(csv.find("\r\n") + 2);
  int rows = 0;
  for (std::smatch match;
       std::regex_search(rest, match, row, std::regex_constants::match_continuous); ++rows)
    rest = match.suffix();
  return rest.empty() ? rows : -1;
}

TEST_F(BatchProcesses, StudiesStartedAtOnceIntoOneFolderKeepEveryRecord) {
  constexpr int kTrials = 5, kProcesses = 8;
  const fs::path out = Folder() / "out";
  for (int trial = 0; trial < kTrials; ++trial) {
    std::vector<std::pair<pid_t, fs::path>> processes;
    for (int p = 0; p < kProcesses; ++p) {
      const fs::path err = Folder() / ("err" + std::to_string(p) + ".txt");
      processes.emplace_back(Start(Study(out, 1, p + 1), err), err);
    }
    for (const auto& [pid, err] : processes) EXPECT_EQ(Wait(pid), 0) << FileText(err);
  }
  const Records records = Inspect(out / "Reseni");
  EXPECT_EQ(records.complete, kTrials * kProcesses);
  EXPECT_EQ(records.summaryLines, kTrials * kProcesses);
  EXPECT_EQ(records.halves, 0);
  EXPECT_EQ(records.faults, std::vector<std::string>{});
}

TEST_F(BatchProcesses, AKilledStudyLeavesOnlyCompleteRecords) {
  const fs::path out = Folder() / "out";
  std::mt19937 random(20261221);
  int keptRows = 0;
  for (int kill = 0; kill < 20; ++kill) {
    const fs::path csv = Folder() / ("killed" + std::to_string(kill) + ".csv");
    const pid_t pid = Start(Study(out, 400, kill * 1000 + 1, csv));
    // However slow the machine, the study has recorded a run before the kill comes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (WholeRows(FileText(PartOf(csv, pid))) < 1 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution(0, 150)(random)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    EXPECT_FALSE(fs::exists(csv)) << "the CSV takes its name only when the study is complete";
    const std::string part = FileText(PartOf(csv, pid));
    const int rows = WholeRows(part);
    EXPECT_GE(rows, 0) << "kill " << kill << ": the rows of the finished runs stay whole: " << part;
    keptRows += rows;
  }
  EXPECT_GT(keptRows, 0);
  const Records records = Inspect(out / "Reseni");
  EXPECT_GT(records.complete, 0) << "the studies ran long enough to record";
  EXPECT_EQ(records.faults, std::vector<std::string>{});
  EXPECT_LE(records.halves, 2) << "only a kill between the two claims of a record leaves half";
  EXPECT_GE(records.summaryLines, records.complete - 20) << "at most one line lost per kill";
}

// The CSV and the trace a killed study leaves in their part files are summarized up to the last run
// whose row and trace are both whole, and the summary names them in a warning.
TEST_F(BatchProcesses, AKilledStudyIsSummarizedUpToItsLastWholeRun) {
  const fs::path csv = Folder() / "killed.csv", trace = Folder() / "killed trace.csv";
  std::vector<std::string> study = Study(Folder() / "out", 400, 1, csv);
  study.insert(study.end(), {"--trace", trace.string()});
  const pid_t pid = Start(study);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WholeRows(FileText(PartOf(csv, pid))) < 3 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(pid, SIGKILL);
  Wait(pid);
  const int rows = WholeRows(FileText(PartOf(csv, pid)));
  ASSERT_GE(rows, 3);
  const fs::path merged = Folder() / "merged.csv", err = Folder() / "err.txt";
  ASSERT_EQ(Wait(Start({"summary", PartOf(csv, pid).string(), "--trace",
                        PartOf(trace, pid).string(), "--csv", merged.string()},
                       err)),
            0)
      << FileText(err);
  EXPECT_NE(
      FileText(err).find(PartOf(csv, pid).filename().string() + " je výstup přerušené studie"),
      std::string::npos)
      << FileText(err);
  const int summarized = WholeRows(FileText(merged));
  EXPECT_TRUE(summarized == rows || summarized == rows - 1)
      << summarized << " of " << rows << ": only the run whose trace was not written goes";
}

// A file system that fills while a study runs, as when another program writes there: the
// record that no longer fits fails the study, and every record and line before it stays whole.
// Its records fit when the study checks the free space; the study is then held at the header
// of its trace, a FIFO whose pipe the test has filled, while the test leaves only 64 KiB free.
TEST_F(BatchProcesses, AFullFileSystemLeavesWholeRecordsAndLines) {
  const fs::path out = Folder() / "small", trace = Folder() / "trace.fifo";
  if (!MountSmallTmpfs(out, "32m"))
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
  std::ofstream(out / "study.csv", std::ios::binary) << "earlier study\r\n";
  ASSERT_EQ(mkfifo(trace.c_str(), 0600), 0);
  const int reader = open(trace.c_str(), O_RDONLY | O_NONBLOCK);
  const int filler = open(trace.c_str(), O_WRONLY | O_NONBLOCK);
  const std::string page(4096, 't');
  while (write(filler, page.data(), page.size()) > 0) {
  }
  close(filler);
  // One worker: two records written at once could together fill the disk before either is whole.
  std::vector<std::string> args = Study(out, 200, 1, out / "study.csv", 1);
  args.insert(args.end(), {"--trace", trace.string()});
  const pid_t pid = Start(args);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(PartOf(out / "study.csv", pid)) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  struct statvfs room {};
  statvfs(out.c_str(), &room);
  std::ofstream(out / "filler", std::ios::binary)
      << std::string(room.f_bavail * room.f_frsize - 64 * 1024, 'f');
  fcntl(reader, F_SETFL, 0);
  std::thread drain([reader] {
    char bytes[4096];
    while (read(reader, bytes, sizeof bytes) > 0) {
    }
  });
  const int status = Wait(pid);
  drain.join();
  close(reader);
  const Records records = Inspect(out / "Reseni");
  const std::string earlier = FileText(out / "study.csv");
  const int rows = WholeRows(FileText(PartOf(out / "study.csv", pid)));
  umount(out.c_str());
  EXPECT_EQ(status, 1) << "a record that cannot be written fails the study";
  EXPECT_EQ(earlier, "earlier study\r\n");
  EXPECT_GE(rows, 0) << "the rows written so far stay whole";
  EXPECT_GT(records.complete, 0);
  EXPECT_EQ(records.halves, 0);
  EXPECT_EQ(records.faults, std::vector<std::string>{});
  EXPECT_EQ(records.summaryLines, records.complete);
}

// A headless tool prints only its own messages; --verbose lets Qt's own through.
TEST_F(BatchProcesses, QtKeepsQuietUnlessAskedToSpeak) {
  const fs::path out = Folder() / "out", err = Folder() / "err.txt";
  ASSERT_EQ(Wait(Start(Study(out, 1, 1), err)), 0);
  EXPECT_EQ(FileText(err).find("QStandardPaths"), std::string::npos) << FileText(err);
  std::vector<std::string> verbose = Study(out, 1, 2);
  verbose.push_back("--verbose");
  ASSERT_EQ(Wait(Start(verbose, err)), 0);
  if (geteuid() == 0) {
    EXPECT_NE(FileText(err).find("QStandardPaths"), std::string::npos)
        << "root without XDG_RUNTIME_DIR gets Qt's warning when it asks for it";
  }
}

/// The names in a folder that a study leaves only while it runs or when it is killed: hidden
/// temporary files and lock files, in name order.
std::vector<std::string> Helpers(const fs::path& folder) {
  std::vector<std::string> helpers;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".antpath-") || name.ends_with(".antpath-lock")) helpers.push_back(name);
  }
  std::sort(helpers.begin(), helpers.end());
  return helpers;
}

bool Decodes(const fs::path& png) {
  return !QImage(QString::fromStdString(png.string()), "PNG").isNull();
}

// A study that names a CSV another study is writing is refused before its first run; the first
// study's CSV ends whole.
TEST_F(BatchProcesses, AnOutputInUseIsRefusedToASecondStudy) {
  const fs::path csv = Folder() / "shared.csv", err = Folder() / "err.txt";
  const pid_t first = Start(Study(Folder() / "out1", 300, 1, csv));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WholeRows(FileText(PartOf(csv, first))) < 1 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const pid_t second = Start(Study(Folder() / "out2", 5, 100, csv), err);
  EXPECT_EQ(Wait(second), 2);
  EXPECT_NE(FileText(err).find("Výstup volby --csv právě zapisuje jiná studie: " + csv.string()),
            std::string::npos)
      << FileText(err);
  EXPECT_FALSE(fs::exists(Folder() / "out2")) << "the refused study recorded nothing";
  EXPECT_FALSE(fs::exists(PartOf(csv, second)));
  EXPECT_EQ(Wait(first), 0);
  EXPECT_EQ(WholeRows(FileText(csv)), 300);
  EXPECT_EQ(Helpers(Folder()), std::vector<std::string>{});
}

// Studies started at once on one CSV, plot and map and one new --out: each runs alone or is
// refused, none fails, and what stays is whole.
TEST_F(BatchProcesses, StudiesSharingOutputsRunOneAtATimeOrAreRefused) {
  constexpr int kTrials = 3, kProcesses = 16;
  const fs::path csv = Folder() / "shared.csv", plot = Folder() / "plot.png",
                 map = Folder() / "map.png";
  std::map<int, int> statuses;
  for (int trial = 0; trial < kTrials; ++trial) {
    fs::remove_all(Folder() / "out");
    std::vector<std::pair<pid_t, fs::path>> processes;
    for (int p = 0; p < kProcesses; ++p) {
      std::vector<std::string> args = Study(Folder() / "out", 3, p + 1, csv);
      args.insert(args.end(), {"--plot", plot.string(), "--pheromone-map", map.string()});
      const fs::path err = Folder() / ("err" + std::to_string(p) + ".txt");
      processes.emplace_back(Start(args, err), err);
    }
    for (const auto& [pid, err] : processes) {
      const int status = Wait(pid);
      ++statuses[status];
      EXPECT_TRUE(status == 0 || status == 2) << "status " << status << ": " << FileText(err);
      if (status == 2) {
        EXPECT_NE(FileText(err).find("právě zapisuje jiná studie"), std::string::npos)
            << FileText(err);
      }
    }
    EXPECT_EQ(WholeRows(FileText(csv)), 3);
    EXPECT_TRUE(Decodes(plot));
    EXPECT_TRUE(Decodes(map));
  }
  EXPECT_EQ(statuses[0] + statuses[2], kTrials * kProcesses) << "no study fails";
  EXPECT_GE(statuses[0], kTrials);
  EXPECT_EQ(Helpers(Folder()), std::vector<std::string>{});
  std::cout << "[ measured ] of " << kTrials * kProcesses << " studies " << statuses[0]
            << " ran and " << statuses[2] << " were refused\n";
}

// A picture does not fit on the disk at the end of the study: the study fails, and the earlier CSV
// and picture stay as they were, the new rows in the part file. The map is prepared whole, the
// animation piece by piece as it is encoded, its temporary file removed half written.
TEST_F(BatchProcesses, AStudyThatFailsAtTheEndReplacesNoEarlierOutput) {
  struct Case {
    const char* name;
    const char* option;
    const char* file;
  };
  // The map of the two obstacles takes about 10 KiB, the animation of 20 cycles more.
  const Case cases[] = {
      {"the map", "--pheromone-map", "map.png"},
      {"the animation", "--animation", "run.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path small = Folder() / ("small-" + std::string(c.file)), picture = small / c.file;
    if (!MountSmallTmpfs(small))
      GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here (needs root): " << std::strerror(errno);
    std::ofstream(small / "study.csv", std::ios::binary) << "earlier study\r\n";
    std::ofstream(picture, std::ios::binary) << "earlier picture";
    // Room for the part file and 8 KiB more.
    struct statvfs room {};
    statvfs(small.c_str(), &room);
    const size_t free = room.f_bavail * room.f_frsize;
    std::ofstream(small / "filler", std::ios::binary) << std::string(free - 3 * 4096, 'f');
    std::vector<std::string> args = Study(Folder() / "out", 3, 1, small / "study.csv");
    args.insert(args.end(), {c.option, picture.string()});
    const fs::path err = Folder() / "err.txt";
    const pid_t pid = Start(args, err);
    const int status = Wait(pid);
    const std::string csv = FileText(small / "study.csv"), earlier = FileText(picture);
    const int rows = WholeRows(FileText(PartOf(small / "study.csv", pid)));
    const std::vector<std::string> helpers = Helpers(small);
    umount(small.c_str());
    EXPECT_EQ(status, 1);
    EXPECT_NE(FileText(err).find(std::string(c.file) + " (No space left on device)"),
              std::string::npos)
        << FileText(err);
    EXPECT_NE(FileText(err).find("Řádky hotových běhů zůstaly v souboru " +
                                 PartOf(small / "study.csv", pid).string()),
              std::string::npos)
        << FileText(err);
    EXPECT_EQ(csv, "earlier study\r\n");
    EXPECT_EQ(earlier, "earlier picture");
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(helpers, std::vector<std::string>{});
  }
}

// The standard output named as the CSV, here by a link of the test's own, gets the rows in place
// and the table after them; the link stays a link.
TEST_F(BatchProcesses, TheStandardOutputAsCsvGetsTheRowsInPlace) {
  const fs::path link = Folder() / "stdout", out = Folder() / "out.txt";
  fs::create_symlink("/proc/self/fd/1", link);
  ASSERT_EQ(Wait(Start(Study(Folder() / "out", 3, 1, link), {}, out)), 0);
  const std::string printed = FileText(out);
  EXPECT_EQ(WholeRows(printed.substr(0, printed.find("Optimum"))), 3) << printed;
  EXPECT_NE(printed.find("Strategie"), std::string::npos) << printed;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Helpers(Folder()), std::vector<std::string>{});
}

// "-" names the standard output: as the CSV, just as without --csv, the table then on standard
// error; as the trace beside a CSV file, the table on standard error too. No file is named "-".
TEST_F(BatchProcesses, AHyphenSendsTheRowsToTheStandardOutput) {
  const fs::path out = Folder() / "out.txt", err = Folder() / "err.txt";
  ASSERT_EQ(Wait(Start(Study(Folder() / "out", 3, 1, "-"), err, out)), 0) << FileText(err);
  EXPECT_EQ(WholeRows(FileText(out)), 3) << FileText(out);
  EXPECT_NE(FileText(err).find("Strategie"), std::string::npos) << FileText(err);

  std::vector<std::string> args = Study(Folder() / "out", 3, 1, Folder() / "r.csv");
  args.insert(args.end(), {"--trace", "-"});
  ASSERT_EQ(Wait(Start(args, err, out)), 0) << FileText(err);
  const std::string trace = FileText(out);
  EXPECT_TRUE(trace.starts_with("beh,seminko,strategie,cyklus,delka\r\n")) << trace;
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1 + 3 * 20) << "a row per cycle";
  EXPECT_NE(FileText(err).find("Strategie"), std::string::npos) << FileText(err);
  EXPECT_EQ(WholeRows(FileText(Folder() / "r.csv")), 3);
  EXPECT_FALSE(fs::exists("-"));
  EXPECT_FALSE(fs::exists(Folder() / "-"));
}

// SIGINT and SIGTERM end a study cleanly at any moment: it exits with 128 + the signal, every
// run it recorded has its row in the part file, and no helper file stays behind.
TEST_F(BatchProcesses, AStopSignalEndsTheStudyCleanly) {
  const fs::path out = Folder() / "out";
  std::mt19937 random(20261221);
  std::chrono::duration<double, std::milli> slowest{0};
  for (int stop = 0; stop < 10; ++stop) {
    const int signal = stop % 2 == 0 ? SIGINT : SIGTERM;
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    const fs::path csv = Folder() / ("stopped" + std::to_string(stop) + ".csv");
    const fs::path err = Folder() / ("err" + std::to_string(stop) + ".txt");
    fs::remove_all(out);
    std::vector<std::string> args = Study(out, 400, stop * 1000 + 1, csv, 3);
    args.insert(args.end(), {"--trace", (Folder() / "trace.csv").string(), "--plot",
                             (Folder() / "plot.png").string(), "--pheromone-map",
                             (Folder() / "map.png").string()});
    const pid_t pid = Start(args, err);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (WholeRows(FileText(PartOf(csv, pid))) < 1 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution(0, 150)(random)));
    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, signal);
    int status = 0;
    EXPECT_TRUE(Exited(pid, status)) << "ended by the signal itself";
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - sent));
    EXPECT_EQ(status, 128 + signal);
    const std::string message = FileText(err);
    EXPECT_NE(message.find(std::string("Studie přerušena signálem ") +
                           (signal == SIGINT ? "SIGINT" : "SIGTERM")),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Řádky hotových běhů zůstaly v souboru " + PartOf(csv, pid).string()),
              std::string::npos)
        << message;
    EXPECT_FALSE(fs::exists(csv));
    const Records records = Inspect(out / "Reseni");
    EXPECT_EQ(records.faults, std::vector<std::string>{});
    EXPECT_EQ(records.halves, 0);
    EXPECT_EQ(WholeRows(FileText(PartOf(csv, pid))), records.complete)
        << "a row for every recorded run";
    EXPECT_EQ(records.summaryLines, records.complete);
    EXPECT_EQ(Helpers(out / "Reseni"), std::vector<std::string>{});
    EXPECT_EQ(Helpers(Folder()), std::vector<std::string>{});
  }
  std::cout << "[ measured ] the slowest stop took " << slowest.count() << " ms\n";
}

/// Whether a thread of process `pid` sleeps writing into a pipe that is full.
bool WritingToAFullPipe(pid_t pid) {
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
    if (FileText(task.path() / "wchan").find("pipe_write") != std::string::npos) return true;
  return false;
}

/// Whether signal `signal` waits to be delivered to process `pid`.
bool SignalPending(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("ShdPnd:"))
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
  return false;
}

/// Waits until `done` holds, for at most 20 seconds; whether it held.
template <typename Done>
bool WaitFor(Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The first SIGINT only asks a study to stop, and one stuck writing its CSV into a pipe that
// nobody reads cannot: the second one ends it at once, as the signal's default does.
TEST_F(BatchProcesses, ASecondSigintEndsAStudyStuckWritingIntoAFullPipe) {
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK), 0);
  const std::string fill(4096, 'x');
  while (write(pipeEnds[1], fill.data(), fill.size()) > 0) {
  }
  ASSERT_EQ(fcntl(pipeEnds[1], F_SETFL, 0), 0);
  const fs::path link = Folder() / "stdout";
  fs::create_symlink("/proc/self/fd/1", link);
  const pid_t pid = Start(Study(Folder() / "out", 400, 1, link), {},
                          "/proc/self/fd/" + std::to_string(pipeEnds[1]));
  close(pipeEnds[1]);
  ASSERT_GT(pid, 0);
  const bool stuck = WaitFor([pid] { return WritingToAFullPipe(pid); });
  if (stuck) {
    ::kill(pid, SIGINT);
    EXPECT_TRUE(WaitFor([pid] { return !SignalPending(pid, SIGINT); }));
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "still stuck after the first SIGINT";
    ::kill(pid, SIGINT);
  }
  int status = 0;
  const bool ended = stuck && WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(pipeEnds[0]);
  EXPECT_TRUE(stuck) << "the study never wrote into the full pipe";
  EXPECT_TRUE(ended) << "the second SIGINT did not end the study";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
}

// What killed processes leave, hidden temporary files of processes that have ended and lock
// files no process holds, goes when the next study writes into the folder; what a living process
// holds stays, and so does a folder of a lock file's name, which refuses no study.
TEST_F(BatchProcesses, TheNextStudyRemovesWhatKilledStudiesLeft) {
  const fs::path out = Folder() / "out", records = out / "Reseni";
  fs::create_directories(records);
  const pid_t ended = Start({"--help"});
  Wait(ended);
  const std::string endedTemporary = ".antpath-" + std::to_string(ended) + "-3";
  const std::string livingTemporary = ".antpath-" + std::to_string(getpid()) + "-1";
  for (const fs::path& folder : {records, Folder()}) {
    std::ofstream(folder / endedTemporary) << "left";
    std::ofstream(folder / livingTemporary) << "in use";
  }
  std::ofstream(Folder() / ".left.csv.antpath-lock");
  fs::create_directory(Folder() / ".folder.csv.antpath-lock");
  ASSERT_EQ(Wait(Start(Study(out, 1, 1))), 0);
  const std::vector<std::string> living = {livingTemporary};
  EXPECT_EQ(Helpers(records), living);
  const std::vector<std::string> kept = {livingTemporary, ".folder.csv.antpath-lock"};
  EXPECT_EQ(Helpers(Folder()), kept);

  // A summary sweeps the folder of its outputs as a study does.
  std::ofstream(Folder() / endedTemporary) << "left";
  std::ofstream(Folder() / ".left.csv.antpath-lock");
  ASSERT_EQ(Wait(Start({"summary", (Folder() / "study1.csv").string(), "--csv",
                        (Folder() / "merged.csv").string()})),
            0);
  EXPECT_EQ(Helpers(Folder()), kept);
}

// SIGINT and SIGTERM stop a summary as they stop a study: it exits with 128 + the signal and
// leaves no output, part file or lock behind. The signal comes while the summary waits for the
// reader of its plot, a FIFO, with its merged CSV in its part file.
TEST_F(BatchProcesses, AStopSignalEndsTheSummaryCleanly) {
  const fs::path csv = Folder() / "part.csv", trace = Folder() / "part trace.csv";
  std::vector<std::string> study = Study(Folder() / "out", 3, 1, csv);
  study.insert(study.end(), {"--trace", trace.string()});
  ASSERT_EQ(Wait(Start(study)), 0);
  const fs::path merged = Folder() / "merged.csv", plot = Folder() / "plot.fifo";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    const fs::path err = Folder() / "err.txt";
    ASSERT_EQ(mkfifo(plot.c_str(), 0600), 0) << std::strerror(errno);
    const pid_t pid = Start({"summary", csv.string(), "--trace", trace.string(), "--csv",
                             merged.string(), "--plot", plot.string()},
                            err);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(PartOf(merged, pid)) && !fs::exists(merged) &&
           std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, signal);
    // A reader that reads nothing lets the summary go on from the plot.
    const int reader = open(plot.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int status = 0;
    EXPECT_TRUE(Exited(pid, status)) << "ended by the signal itself";
    close(reader);
    EXPECT_EQ(status, 128 + signal);
    EXPECT_NE(FileText(err).find(std::string("Souhrn přerušen signálem ") +
                                 (signal == SIGINT ? "SIGINT" : "SIGTERM")),
              std::string::npos)
        << FileText(err);
    EXPECT_FALSE(fs::exists(merged));
    EXPECT_FALSE(fs::exists(PartOf(merged, pid)));
    EXPECT_EQ(Helpers(Folder()), std::vector<std::string>{});
    fs::remove(plot);
  }
}

}  // namespace

}  // namespace antpath
