/*
 * Decides where a study or a summary may write, then carries its rows and pictures there. The
 * constructors only check paths; Take cleans the folders, locks, opens and writes the headers, and
 * has to come before the first row. Finished runs wait by index until their turn, and one pass
 * under the mutex then feeds the CSV, the trace and the plot's trace store. Complete prepares the
 * pictures before any regular output changes, while Discard undoes what Take set up.
 */
#include "study/outputs/study_outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <set>
#include <system_error>
#include <utility>

#include "platform/file_io.h"
#include "platform/text.h"
#include "study/outputs/csv_output.h"
#include "study/pictures/plot.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

using Output = StudyOutputs::Output;

/// The longest name of an output: the part file and the lock file beside it add to the name,
/// and no name in a folder may be longer than NAME_MAX bytes.
constexpr size_t kLongestName = NAME_MAX - 24;

/// A folder absolute and resolved as far as it exists, a link to a folder followed.
fs::path ResolvedFolder(const fs::path& folder) {
  // Errors are ignored because weakly_canonical returns an empty path when it fails, and the
  // absolute path stands in for it then.
  std::error_code ignored;
  const fs::path absolute = fs::absolute(folder, ignored);
  const fs::path resolved = fs::weakly_canonical(absolute, ignored);
  return resolved.empty() ? absolute : resolved;
}

/// The same file by its resolved folder and name or, where both exist, by device and inode (hard
/// links).
bool SameFile(const fs::path& a, const fs::path& b) {
  // Comparing paths settles files that do not exist yet, which stat cannot. Where both exist, stat
  // follows links, so two names of one file are still found equal.
  if (ResolvedPath(a) == ResolvedPath(b)) return true;
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool Inside(const fs::path& file, const fs::path& folder) {
  const fs::path within = ResolvedPath(file).parent_path();
  const fs::path outer = ResolvedFolder(folder);
  // Paths are compared component by component, not as text: /a/rec holds /a/rec/sub/x.csv but not
  // /a/records/x.csv.
  return std::mismatch(outer.begin(), outer.end(), within.begin(), within.end()).first ==
         outer.end();
}

/// A folder that stands, or the --out folder, which the study makes before it takes its outputs.
bool FolderWillStand(const fs::path& folder, const std::optional<fs::path>& out) {
  std::error_code error;
  return folder.empty() || fs::is_directory(folder, error) ||
         (out && ResolvedFolder(folder) == ResolvedFolder(*out));
}

void CheckPlace(const Output& output, const std::optional<fs::path>& out) {
  const std::string option = output.option;
  if (output.file.empty()) Refuse("Výstup volby " + option + " nemá jméno souboru");
  std::error_code error;
  if (fs::is_directory(output.file, error))
    Refuse("Výstup volby " + option + " je složka: " + output.file.string());
  // A stream already exists and gets neither a part file nor a lock file beside it, so its folder
  // and the length of its name do not matter.
  if (output.stream) return;
  const fs::path folder = output.file.parent_path();
  if (!FolderWillStand(folder, out))
    Refuse("Složka výstupu volby " + option + " neexistuje: " + folder.string());
  // The size is in bytes, not characters, as NAME_MAX is: where that is 255, a name of 231 bytes
  // passes and one of 232 is refused.
  if (output.file.filename().string().size() > kLongestName)
    Refuse("Jméno souboru výstupu volby " + option + " je delší než " +
           std::to_string(kLongestName) + " bajtů: " + output.file.string());
}

[[noreturn]] void RefuseHelper(const Output& output, const Output& owner, const fs::path& helper) {
  Refuse("Výstup volby " + std::string(output.option) + " je pomocný soubor výstupu volby " +
         owner.option + ": " + helper.string());
}

/// An output must destroy neither an input, nor the records, nor another output, nor a lock.
void CheckApart(const std::vector<Output>& outputs, const std::vector<StudyOutputs::Input>& inputs,
                const std::optional<fs::path>& records) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Output& output = outputs[i];
    const std::string option = output.option;
    for (const StudyOutputs::Input& input : inputs) {
      if (SameFile(output.file, input.file))
        Refuse("Výstup volby " + option + " je " + input.what + ": " + output.file.string());
      // The lock file would be made beside the output, so an input of that name has to be kept out
      // as well.
      if (!output.stream && SameFile(LockFileOf(output.file), input.file))
        Refuse("Pomocný soubor výstupu volby " + option + " je " + input.what + ": " +
               LockFileOf(output.file).string());
    }
    if (records && SameFile(output.file, *records))
      Refuse("Výstup volby " + option + " je složka záznamů běhů: " + output.file.string());
    if (records && Inside(output.file, *records))
      Refuse("Výstup volby " + option + " leží ve složce záznamů běhů " + records->string() + ": " +
             output.file.string());
    // Starting below i compares each pair once. Two streams may share a target, since both write
    // in place, but a stream and a regular file may not.
    for (size_t j = 0; j < i; ++j)
      if (!(output.stream && outputs[j].stream) && SameFile(output.file, outputs[j].file))
        Refuse("Volby " + std::string(outputs[j].option) + " a " + option +
               " míří na týž soubor: " + output.file.string());
    // This loop covers later outputs too, unlike the one above: the first output may be named as
    // the lock file of the second without the reverse being true.
    for (const Output& other : outputs)
      if (!other.stream && SameFile(output.file, LockFileOf(other.file)))
        RefuseHelper(output, other, LockFileOf(other.file));
  }
}

void Add(std::vector<Output>& outputs, const char* option, const std::optional<fs::path>& file) {
  // An empty path still enters the list, without being asked whether it is a stream, so that
  // CheckPlace can refuse it by its option.
  if (file) outputs.push_back({option, *file, !file->empty() && IsStream(*file)});
}

std::vector<Output> OutputsOf(const StudyOptions& options) {
  std::vector<Output> outputs;
  const auto add = [&outputs](const char* option, const std::optional<fs::path>& file) {
    Add(outputs, option, file);
  };
  add("--csv", options.csv);
  add("--trace", options.trace);
  add("--plot", options.plot);
  // Several entries can carry this option. Find would return only the first of them, so Take walks
  // the whole list to open the maps.
  for (const fs::path& map : MapFiles(options)) add("--pheromone-map", map);
  add("--animation", options.animation);
  return outputs;
}

/// The output of the option; none when it is not given.
const Output* Find(const std::vector<Output>& outputs, std::string_view option) {
  const auto found = std::find_if(outputs.begin(), outputs.end(), [option](const Output& output) {
    return output.option == option;
  });
  // The pointer leads into `outputs` and holds only as long as that vector is not changed.
  return found == outputs.end() ? nullptr : &*found;
}

/// Runs `open`, refusing the output when it fails.
template <class Open>
void OpenOrRefuse(const Output& output, const Open& open) {
  try {
    open();
  } catch (const AppError& error) {
    // The new refusal adds the option to the text of the caught error. Exceptions other than
    // AppError pass through unchanged.
    Refuse("Výstup volby " + std::string(output.option) + " nelze zapsat: " + error.what());
  }
}

/// Every folder the study writes into, where killed studies may have left helper files.
std::set<fs::path> FoldersOf(const std::vector<Output>& outputs,
                             const std::optional<fs::path>& records) {
  // A set, so that a folder shared by several outputs is cleaned once. The folders of streams are
  // left out.
  std::set<fs::path> folders;
  if (records) folders.insert(*records);
  for (const Output& output : outputs)
    if (!output.stream) folders.insert(ResolvedPath(output.file).parent_path());
  return folders;
}

/// The outputs of a summary: the merged CSV and the plot.
std::vector<Output> SummaryOutputs(const std::optional<fs::path>& csv,
                                   const std::optional<fs::path>& plot) {
  std::vector<Output> outputs;
  Add(outputs, "--csv", csv);
  Add(outputs, "--plot", plot);
  return outputs;
}

bool EndsInIgnoringCase(std::string_view text, std::string_view end) {
  // The size check comes first because the iterator arithmetic would otherwise start before the
  // text. The comparison takes unsigned char, since tolower is undefined for negative values other
  // than EOF.
  return text.size() >= end.size() &&
         std::equal(
             end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
             [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

/// A picture's file ends in its format's extension, in any case. A stream has no name to tell
/// its format by.
void CheckFormat(const char* option, const std::optional<fs::path>& file,
                 std::string_view extension) {
  if (file && !EndsInIgnoringCase(file->filename().string(), extension) && !IsStream(*file))
    Refuse("Výstup volby " + std::string(option) + " musí mít příponu " + std::string(extension) +
           " podle formátu obrázku, ne '" + file->string() + "'");
}

}  // namespace

std::vector<fs::path> MapFiles(const StudyOptions& options) {
  if (!options.pheromoneMap) return {};
  // A study without colonies counts as one colony here, so the loop below still runs once for it.
  const size_t colonies = std::max<size_t>(options.colonies.size(), 1);
  // Two colonies and three strategies give six files, the strategies varying fastest. Take opens
  // the maps in this order, and Complete draws map g with drawMap(g), so the order must match that
  // of the groups of runs.
  if (colonies * options.strategies.size() == 1) return {*options.pheromoneMap};
  const fs::path& file = *options.pheromoneMap;
  std::vector<fs::path> files;
  for (size_t c = 0; c < colonies; ++c)
    for (const std::string& strategy : options.strategies) {
      const std::string colony = options.colonies.empty() ? "" : "-" + options.colonies[c].name;
      fs::path named = file;
      // The strategy's text is trimmed so that blanks around it do not get into the file name.
      named.replace_filename(file.stem().string() + colony + "-" +
                             std::string(TrimBlanksAndControls(strategy)) +
                             file.extension().string());
      files.push_back(std::move(named));
    }
  return files;
}

void CheckCommandOutput(const char* option, const fs::path& file,
                        const std::vector<fs::path>& inputs) {
  std::vector<StudyOutputs::Input> read;
  for (const fs::path& input : inputs) read.push_back({input, "vstupní soubor"});
  std::vector<Output> outputs;
  // `file` becomes an optional that holds a value, so exactly one entry is added and front() below
  // has something to return.
  Add(outputs, option, file);
  CheckPlace(outputs.front(), std::nullopt);
  CheckApart(outputs, read, std::nullopt);
}

StudyOutputs::StudyOutputs(const StudyOptions& options, std::optional<fs::path> records)
    : outputs(OutputsOf(options)), records(std::move(records)), part(options.part.has_value()) {
  // Places are checked first, so an output without a name is refused before its path is compared
  // with others or its extension is looked at.
  for (const Output& output : outputs) CheckPlace(output, options.out);
  // The member is passed, not the parameter of the same name, which has been moved from by now.
  CheckApart(outputs, {{options.modelFile, "soubor modelu"}}, this->records);
  CheckFormat("--plot", options.plot, ".png");
  CheckFormat("--pheromone-map", options.pheromoneMap, ".png");
  CheckFormat("--animation", options.animation, ".gif");
}

StudyOutputs::StudyOutputs(const std::optional<fs::path>& csv, const std::optional<fs::path>& plot,
                           const std::vector<fs::path>& inputs)
    : outputs(SummaryOutputs(csv, plot)), plotFromTraces(false) {
  std::vector<Input> read;
  for (const fs::path& input : inputs) read.push_back({input, "vstupní soubor"});
  for (const Output& output : outputs) CheckPlace(output, std::nullopt);
  CheckApart(outputs, read, std::nullopt);
  CheckFormat("--plot", plot, ".png");
}

void StudyOutputs::Take(bool colonies, size_t changes) {
  this->colonies = colonies;
  this->changes = changes;
  // Cleaning comes before this study takes a lock or creates a file in these folders.
  for (const fs::path& folder : FoldersOf(outputs, records)) {
    RemoveStaleTemporaries(folder);
    RemoveStaleLocks(folder);
  }
  try {
    // All regular outputs are locked before the first part file is created, so an output held by
    // another study stops this one before it has written anything.
    for (const Output& output : outputs) {
      if (output.stream) continue;
      bool held = false;
      OpenOrRefuse(output, [&] {
        std::optional<OutputLock> lock = OutputLock::Take(output.file);
        held = lock.has_value();
        if (lock) locks.push_back(std::move(*lock));
      });
      // This refusal stands outside OpenOrRefuse, which would catch its AppError and wrap it in
      // the message about an output that cannot be written. That is why `held` is carried out of
      // the lambda.
      if (!held)
        Refuse("Výstup volby " + std::string(output.option) +
               " právě zapisuje jiná studie: " + output.file.string());
    }
    // An option that was not given leaves its optional empty, and later steps test just that to
    // skip the output.
    const auto open = [this](const char* option, auto& target, const auto&... header) {
      if (const Output* output = Find(outputs, option))
        OpenOrRefuse(*output, [&] { target.emplace(output->file, header...); });
    };
    open("--csv", csv, ResultsHeader(colonies, part, changes));
    open("--trace", trace, TraceHeader(colonies));
    open("--plot", plot);
    for (const Output& output : outputs)
      if (std::string_view(output.option) == "--pheromone-map")
        OpenOrRefuse(output, [&] { maps.push_back(std::make_unique<PictureOutput>(output.file)); });
    // The plot's traces wait in the plot's folder, in the temporary folder for a stream.
    if (const Output* output = Find(outputs, "--plot"); output && plotFromTraces)
      OpenOrRefuse(*output, [&] {
        traces = std::make_unique<TraceStore>(output->stream ? fs::temp_directory_path()
                                                             : output->file.parent_path());
      });
    open("--animation", animation);
    // This has to wait until the part files exist, because the number in a part file's name
    // depends on which names were taken.
    RefuseSharedPartFiles();
    // Only now, when nothing refuses the study any more, does a stream get its header.
    if (csv) OpenOrRefuse(*Find(outputs, "--csv"), [this] { csv->Begin(); });
    if (trace) OpenOrRefuse(*Find(outputs, "--trace"), [this] { trace->Begin(); });
  } catch (const AppError&) {
    // Whatever had been opened so far is removed and the locks are given up before the refusal
    // goes on. A header that a stream has already received stays there.
    Discard();
    throw;
  }
}

/// No output may be named as the part file of another, which it would replace.
void StudyOutputs::RefuseSharedPartFiles() const {
  for (const auto& [rows, option] : {std::pair{&csv, "--csv"}, std::pair{&trace, "--trace"}}) {
    // An output that was not asked for and one that is a stream have no part file to protect.
    if (!*rows || !(*rows)->Part()) continue;
    for (const Output& output : outputs)
      if (SameFile(output.file, *(*rows)->Part()))
        RefuseHelper(output, *Find(outputs, option), *(*rows)->Part());
  }
}

/// Writes the rows of `results`, the runs from nextRow on, each output's in one write.
void StudyOutputs::WriteRows(std::span<const RunResult> results, std::optional<double> optimum,
                             const StudySettings& settings) {
  // The text of all the runs is gathered first, so each output gets one append however many runs
  // are passed.
  std::string resultRows, traceRows;
  for (const RunResult& result : results) {
    resultRows += ResultsRow(result, optimum, settings.Fields(result.colony));
    if (trace) traceRows += TraceRows(result);
  }
  if (csv) {
    csv->Append(resultRows);
  } else if (out) {
    // nextRow is still 0 only while the first rows are being written, since the callers raise it
    // after this method returns. Standard output thus gets its header with the first rows and not
    // when the study begins.
    if (nextRow == 0) out(ResultsHeader(colonies, part, changes));
    out(resultRows);
  }
  if (trace) trace->Append(traceRows);
  // The group is tracked after the appends, so one that throws leaves the group as it was.
  for (size_t i = 0; i < results.size(); ++i) {
    const RunResult& result = results[i];
    const bool newGroup = result.colony != lastColony || result.strategy != lastStrategy;
    // The first row of all differs from the initial empty colony and strategy 0 without starting a
    // second group, hence the test for a row above 0. Strategies 1, 1, 3 of one colony give the
    // groups 0, 0, 1. Runs of one group must come together, since a group that returned later
    // would get a new number.
    groupOfRow += newGroup && nextRow + i > 0 ? 1 : 0;
    lastColony = result.colony;
    lastStrategy = result.strategy;
    if (traces) traces->Add(groupOfRow, result.bestAfterCycle);
  }
}

void StudyOutputs::RunFinished(size_t index, RunResult result, std::optional<double> optimum,
                               const StudySettings& settings) {
  // Writing happens under the lock as well, so rows of runs that finish in different threads
  // cannot mix or overtake each other.
  const std::lock_guard<std::mutex> lock(rows);
  finished.emplace(index, std::move(result));
  // If the runs finish in the order 2, 0, 1, then run 2 waits, run 0 is written at once, and run 1
  // brings out itself and run 2. The map is sorted by index, so looking at its first entry is
  // enough.
  for (; !finished.empty() && finished.begin()->first == nextRow; ++nextRow) {
    WriteRows({&finished.begin()->second, 1}, optimum, settings);
    finished.erase(finished.begin());
  }
}

void StudyOutputs::AllRunsFinished(std::span<const RunResult> results,
                                   std::optional<double> optimum, const StudySettings& settings) {
  const std::lock_guard<std::mutex> lock(rows);
  // The results go past `finished`, and nextRow moves on only after the write, so the header rule
  // in WriteRows still holds.
  WriteRows(results, optimum, settings);
  nextRow += results.size();
}

void StudyOutputs::WriteWaitingRows(std::optional<double> optimum,
                                    const StudySettings& settings) noexcept {
  const std::lock_guard<std::mutex> lock(rows);
  // Gaps are passed over: with run 3 unfinished and runs 4 and 6 waiting, 4 and then 6 are
  // written. From here on nextRow counts the rows handled and no longer names a run.
  for (; !finished.empty(); ++nextRow) {
    try {
      WriteRows({&finished.begin()->second, 1}, optimum, settings);
    } catch (...) {
      // The failure that ends the study has been reported; this row stays out.
    }
    // Erasing outside the try block lets the loop end even when each write fails.
    finished.erase(finished.begin());
  }
}

void StudyOutputs::Complete(const std::function<QImage()>& drawPlot,
                            const std::function<QImage(size_t)>& drawMap,
                            const std::function<void(const ByteSink&)>& encodeAnimation) {
  // Drawing, encoding and flushing come before any rename, so a failure in them leaves the regular
  // outputs under their old content. The draw functions are called only for pictures that were
  // asked for.
  if (plot) plot->Prepare(PngBytes(drawPlot(), plot->File()));
  for (size_t group = 0; group < maps.size(); ++group)
    maps[group]->Prepare(PngBytes(drawMap(group), maps[group]->File()));
  if (animation) animation->PrepareWritten(encodeAnimation);
  // The rows reach the disk before Complete renames their part files, so that the final name does
  // not stand for rows not yet flushed.
  if (csv) csv->Sync();
  if (trace) trace->Sync();
  std::vector<const PictureOutput*> pictures;
  for (const std::optional<PictureOutput>* picture : {&plot, &animation})
    if (*picture) pictures.push_back(&**picture);
  for (const std::unique_ptr<PictureOutput>& map : maps) pictures.push_back(map.get());
  // A stream may still refuse its picture; a rename in a folder that stands does not fail.
  for (const PictureOutput* picture : pictures)
    if (picture->IsStream()) picture->Commit();
  // For a CSV or trace that is a stream this does nothing, as its rows are already in place.
  if (csv) csv->Complete();
  if (trace) trace->Complete();
  for (const PictureOutput* picture : pictures)
    if (!picture->IsStream()) picture->Commit();
}

// Works on any subset of opened outputs, as Take calls it after a failure halfway. The part files
// need an explicit Discard, since resetting a RowOutput does not remove them. The locks go last,
// so that no other study can take an output while this one is still clearing up beside it.
void StudyOutputs::Discard() {
  if (csv) csv->Discard();
  if (trace) trace->Discard();
  csv.reset();
  trace.reset();
  plot.reset();
  maps.clear();
  animation.reset();
  traces.reset();
  locks.clear();
}

std::vector<fs::path> StudyOutputs::PartFiles() const {
  std::vector<fs::path> parts;
  // Streams are skipped, so the list is empty when the CSV and the trace both go to streams or
  // were not asked for.
  for (const std::optional<RowOutput>* rowOutput : {&csv, &trace})
    if (*rowOutput && (*rowOutput)->Part()) parts.push_back(*(*rowOutput)->Part());
  return parts;
}

}  // namespace antpath
