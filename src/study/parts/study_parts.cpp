/*
 * Joins the parts of a study by reading each CSV into one list of runs keyed by colony, strategy
 * and seed, and refusing rows that disagree with the first row read. Join fixes the order:
 * ReadPart for every CSV fills the entries, the key index and each part's order of groups,
 * AttachTraces then matches traces to those entries, and Joined sorts, renumbers and moves the
 * runs out. Because the results are moved out at the end, a Joining object serves a single Join
 * call. Faults end the join with an AppError, while gaps that a killed part explains become
 * warnings.
 */
#include "study/parts/study_parts.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "platform/app_error.h"
#include "study/parts/csv_input.h"
#include "study/parts/missing_runs.h"

namespace antpath {

namespace {

/// The columns whose value every row of a study shares: the settings first, then what follows
/// from them.
const char* const kSharedColumns[] = {"otisk_modelu", "start_x",        "start_y",     "cil_x",
                                      "cil_y",        "robot",          "viditelnost", "odparovani",
                                      "limit_cyklu",  "limit_dosazeni", "limit_ms",    "alfa",
                                      "beta",         "mravenci",       "optimum"};
/// The columns that every part of a study split by --part shares, in the rows of such parts.
const char* const kSplitColumns[] = {"casti", "seminko_studie", "behu_studie"};
/// The settings' columns run from this one to the colony's keys, or to the part's or the first
/// change's columns.
constexpr const char* kFirstSetting = "otisk_modelu";
constexpr const char* kColonyKeys = "klice_kolonie";
constexpr const char* kFirstPartColumn = "cast";
constexpr const char* kFirstChangeColumn = "zmena1_cyklus";

/// A colony (empty without colonies) and a strategy: the runs of one row of the table.
using Group = std::pair<std::string, uint8_t>;
/// A run of a group by its seed.
using RunKey = std::tuple<std::string, uint8_t, uint64_t>;

// A colony "A" with strategy 3 gives "kolonie A, strategie 3", an empty colony just "strategie 3".
// MissingRuns receives the same names through Held.
std::string GroupName(const Group& group) {
  const std::string strategy = "strategie " + std::to_string(group.second);
  return group.first.empty() ? strategy : "kolonie " + group.first + ", " + strategy;
}

std::string RunName(const RunKey& run) {
  return "běh semínka " + std::to_string(std::get<2>(run)) + " (" +
         GroupName({std::get<0>(run), std::get<1>(run)}) + ")";
}

// Only the file's name decides, so the output of a study that still runs counts as killed too.
// This is what permits a missing header, fewer groups or an incomplete trace.
bool Killed(const PartText& part) {
  return part.file.ends_with(".part");
}

/// A run of a part and where it comes from.
struct Entry {
  RunResult result;
  // The index of the file in `csvs` and the row's line in it, kept so that later faults can still
  // name the origin.
  size_t part, line;
  // A copy of its own, since Joined moves `result` away and Held reads the seed from the key
  // afterwards.
  RunKey key;
};

std::string Where(const PartText& part, size_t line) {
  return "Soubor " + part.file + ", řádek " + std::to_string(line);
}

// A name that is absent gives columns.size(). Callers use that value as "no such column" and as an
// end bound, so it must not index a row's fields.
size_t ColumnIndex(const std::vector<std::string>& columns, std::string_view name) {
  return static_cast<size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}

// Collects the state of one join. It refers to the caller's parts without copying them, so they
// must outlive it.
class Joining {
 public:
  Joining(const std::vector<PartText>& csvs, const std::vector<PartText>& traces)
      : csvs(csvs), traces(traces) {}

  // The check for no entries must come before Joined, which dereferences `reference`; at least one
  // row has set it by then.
  JoinedStudy Join() {
    for (size_t p = 0; p < csvs.size(); ++p) ReadPart(p);
    if (entries.empty()) throw AppError("Soubory studie neobsahují žádný běh");
    if (!traces.empty()) AttachTraces();
    return Joined();
  }

 private:
  // Adds its warning at each call, so a file is to be passed here once. The view it returns points
  // into the part's own text.
  std::string_view Readable(const PartText& part) {
    if (!Killed(part)) return part.text;
    warnings.push_back("Varování: " + part.file + " je výstup " +
                       (part.running ? "studie, která ještě běží" : "přerušené studie") +
                       ": čtu ho po poslední celý řádek.");
    return WholeLines(part.text);
  }

  void ReadPart(size_t p) {
    const PartText& part = csvs[p];
    // Added before any return, so that orders[p] belongs to csvs[p] even for a killed file without
    // a header. StudyOrder indexes both with the same p.
    std::vector<Group>& order = orders.emplace_back();
    const std::string_view text = Readable(part);
    if (text.empty() && Killed(part)) return;  // killed before its header
    ReadResults read = ReadResultsCsv(text, part.file);
    // The first part with a header sets the columns for all the others. This must precede
    // CheckShared, which uses the indices that UseColumns finds.
    if (columns.empty()) UseColumns(read.columns, p);
    if (read.columns != columns)
      throw AppError("Soubor " + part.file + " má jiné sloupce než " + csvs[columnsPart].file);
    for (ReadRun& run : read.runs) {
      CheckShared(p, run);
      const RunResult& r = run.result;
      // The seed is part of the key that tells runs apart across files, so a run without one
      // cannot be checked for duplicates or put in order.
      if (!r.seed)
        throw AppError(Where(part, run.line) +
                       ": běh bez semínka (hodiny) nelze přiřadit, spojit lze jen části se --seed");
      const Group group{r.colony, r.strategy};
      // Groups are kept in the order of their first row, which StudyOrder later compares between
      // parts.
      if (std::find(order.begin(), order.end(), group) == order.end()) order.push_back(group);
      const RunKey key{r.colony, r.strategy, *r.seed};
      // entries.size() is the index the run gets from the push_back below. Nothing but a throw
      // lies between the two, so the index stays right.
      const auto [earlier, added] = entryOf.emplace(key, entries.size());
      if (!added) {
        const Entry& first = entries[earlier->second];
        throw AppError(Where(part, run.line) + ": " + RunName(key) + " je už v souboru " +
                       csvs[first.part].file + ", řádek " + std::to_string(first.line));
      }
      // The result is moved here, so `r` must not be read below this line; `key` already holds its
      // own copies.
      entries.push_back({std::move(run.result), p, run.line, key});
      // Each row may overwrite this, as the split columns are among the shared ones and only the
      // part's own index can differ. MissingRuns leaves that index aside.
      if (run.part) split = run.part;
    }
  }

  void UseColumns(const std::vector<std::string>& names, size_t p) {
    columns = names;
    columnsPart = p;
    // The shared columns are taken as present, since ReadResultsCsv refuses other headers. The
    // split columns below exist only in parts made by --part and are looked up first.
    for (const char* column : kSharedColumns) shared.push_back(ColumnIndex(columns, column));
    for (const char* column : kSplitColumns)
      if (ColumnIndex(columns, column) < columns.size())
        shared.push_back(ColumnIndex(columns, column));
    keysColumn = ColumnIndex(columns, kColonyKeys);
    // Absent columns count as columns.size(), so the smallest index is the end in every layout.
    // With 24 columns, the keys at 20, the part at 21 and no changes, this is min(20, 21, 24) =
    // 20.
    settingsEnd = std::min({keysColumn, ColumnIndex(columns, kFirstPartColumn),
                            ColumnIndex(columns, kFirstChangeColumn)});
  }

  /// Every row shares the values of the study's first row, and a colony's keys are the same in
  /// every row of that colony.
  void CheckShared(size_t p, const ReadRun& run) {
    // The first row read becomes the reference and then passes the comparison with itself. Fields
    // are compared as text, which works because a study writes each value in one text only.
    if (!reference) reference = Reference{run.fields, run.optimum, p};
    for (const size_t c : shared)
      if (run.fields[c] != reference->fields[c])
        throw AppError(Where(csvs[p], run.line) + " nepatří ke studii souboru " +
                       csvs[reference->part].file + ": " + columns[c] + " je '" + run.fields[c] +
                       "', tam '" + reference->fields[c] + "'");
    if (keysColumn == columns.size()) return;
    // emplace keeps the keys of the colony's first row, with the part they came from for the
    // message. Later rows leave them unchanged and are only compared.
    const auto [first, added] =
        colonyKeys.emplace(run.result.colony, std::pair(run.fields[keysColumn], p));
    if (!added && first->second.first != run.fields[keysColumn])
      throw AppError(Where(csvs[p], run.line) + ": kolonie " + run.result.colony + " má klíče '" +
                     run.fields[keysColumn] + "', v souboru " + csvs[first->second.second].file +
                     " '" + first->second.first + "'");
  }

  /// The study's colonies and strategies: those of the part that holds the most of them. Every
  /// part holds them in that order, a killed one perhaps only the first of them.
  std::vector<Group> StudyOrder() const {
    // Some order is there, because Join has refused a study without entries.
    const auto longest =
        std::max_element(orders.begin(), orders.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const auto names = [](const std::vector<Group>& order) {
      std::string text;
      for (const Group& group : order) text += (text.empty() ? "" : "; ") + GroupName(group);
      return text;
    };
    for (size_t p = 0; p < orders.size(); ++p) {
      const std::vector<Group>& order = orders[p];
      // The longest order has at least as many groups as this one, so the comparison stays within
      // it. An empty order, from a killed file without rows, is a prefix too.
      const bool prefix = std::equal(order.begin(), order.end(), longest->begin());
      // If the longest is A1, A2, B1, a part with A1, A2 passes only when killed, and one that
      // starts with A2 is refused in either case.
      if (!prefix || (!Killed(csvs[p]) && order.size() != longest->size()))
        throw AppError("Soubor " + csvs[p].file + " má jiné kolonie a strategie (" + names(order) +
                       ") než " + csvs[static_cast<size_t>(longest - orders.begin())].file + " (" +
                       names(*longest) + ")");
    }
    return *longest;
  }

  void AttachTraces() {
    // The second value is the trace file's index in `traces`, needed below to tell whether that
    // file was killed.
    std::map<RunKey, std::pair<ReadTrace, size_t>> traced;
    for (size_t t = 0; t < traces.size(); ++t) {
      const PartText& part = traces[t];
      const std::string_view text = Readable(part);
      if (text.empty() && Killed(part)) continue;  // killed before its header
      for (ReadTrace& trace : ReadTraceCsv(text, part.file)) {
        if (!trace.seed)
          throw AppError(Where(part, trace.line) + ": stopa běhu bez semínka (hodiny)");
        const RunKey key{trace.colony, trace.strategy, *trace.seed};
        if (!entryOf.count(key))
          throw AppError(Where(part, trace.line) + ": " + RunName(key) + " není v žádném CSV");
        // `trace.line` is still valid in the message after the move, since moving a number merely
        // copies it.
        if (!traced.emplace(key, std::pair(std::move(trace), t)).second)
          throw AppError(Where(part, trace.line) + ": " + RunName(key) + " má stopu vícekrát");
      }
    }
    for (Entry& entry : entries) {
      const auto found = traced.find(entry.key);
      // A trace is whole when it has one value for each cycle the CSV reports: 480 values for a
      // run of 500 cycles are not enough.
      const bool whole =
          found != traced.end() && found->second.first.bestAfterCycle.size() == entry.result.cycles;
      if (whole) {
        entry.result.bestAfterCycle = std::move(found->second.first.bestAfterCycle);
        continue;
      }
      // Either file being killed explains the gap, the CSV that holds the run or the trace file
      // that holds its beginning. Otherwise the gap is a fault.
      const bool killed = Killed(csvs[entry.part]) ||
                          (found != traced.end() && Killed(traces[found->second.second]));
      if (!killed)
        throw AppError(Where(csvs[entry.part], entry.line) + ": " + RunName(entry.key) +
                       " nemá ve stopách celou stopu");
      warnings.push_back("Varování: " + RunName(entry.key) + " ze souboru " +
                         csvs[entry.part].file + " nemá celou stopu, souhrn ho vynechává.");
      // The entry itself stays in place, as entryOf holds indices into `entries`. Joined skips it,
      // so in a split study its seed is reported among the missing ones.
      left.push_back(entry.key);
    }
  }

  JoinedStudy Joined() {
    const std::vector<Group> order = StudyOrder();
    std::vector<std::vector<Entry*>> byGroup(order.size());
    for (Entry& entry : entries) {
      if (std::find(left.begin(), left.end(), entry.key) != left.end()) continue;
      const Group group{std::get<0>(entry.key), std::get<1>(entry.key)};
      // The group is found for every entry: ReadPart recorded it in its part's order, and
      // StudyOrder has made sure that each such order is a prefix of this one.
      byGroup[static_cast<size_t>(std::find(order.begin(), order.end(), group) - order.begin())]
          .push_back(&entry);
    }
    std::vector<RunResult> results;
    for (std::vector<Entry*>& group : byGroup) {
      // Colony and strategy are equal within a group, so this sorts by seed, whatever the order of
      // the files.
      std::sort(group.begin(), group.end(),
                [](const Entry* a, const Entry* b) { return a->key < b->key; });
      uint32_t run = 0;
      for (Entry* entry : group) {
        results.push_back(std::move(entry->result));
        // Numbers count the runs present, not the distance from the first seed: seeds 5, 7 and 8
        // become runs 1, 2 and 3.
        results.back().run = ++run;
      }
    }
    // The planned total, not the runs held: 3 groups of 100 runs give 300 even when some are
    // missing.
    const size_t studyRuns = split ? order.size() * split->runs : 0;
    // Runs after the results were moved out, which works because Held reads only the entries'
    // keys.
    std::string missing = split ? MissingRuns(*split, Held(order, byGroup)) : "";
    return {.results = std::move(results),
            .optimum = reference->optimum,
            .colonies = Colonies(order),
            .settings = Settings(order),
            .warnings = std::move(warnings),
            .studyRuns = studyRuns,
            .missing = std::move(missing)};
  }

  /// The seeds each colony and strategy of the study holds.
  static std::vector<HeldSeeds> Held(const std::vector<Group>& order,
                                     const std::vector<std::vector<Entry*>>& byGroup) {
    std::vector<HeldSeeds> held;
    for (size_t g = 0; g < order.size(); ++g) {
      held.push_back({GroupName(order[g]), {}});
      for (const Entry* entry : byGroup[g]) held.back().seeds.push_back(std::get<2>(entry->key));
    }
    return held;
  }

  std::vector<StudyColony> Colonies(const std::vector<Group>& order) const {
    std::vector<StudyColony> colonies;
    for (const Group& group : order) {
      if (group.first.empty() ||
          std::any_of(colonies.begin(), colonies.end(),
                      [&](const StudyColony& c) { return c.name == group.first; }))
        continue;
      // CheckShared stored these keys with the colony's first row; at() relies on that.
      std::string keys = colonyKeys.at(group.first).first;
      // The CSV separates the keys by spaces, ParseColony is given them with commas: keys "k1 k2"
      // of colony A become "A:k1,k2".
      std::replace(keys.begin(), keys.end(), ' ', ',');
      colonies.push_back(ParseColony(group.first + ":" + keys));
    }
    return colonies;
  }

  // Builds one comma-separated text of settings per colony, with the colony's keys last. Without
  // colonies the only entry has an empty name and the shared settings alone. Several strategies of
  // a colony just write the same text again.
  StudySettings Settings(const std::vector<Group>& order) const {
    const size_t first = ColumnIndex(columns, kFirstSetting);
    std::string common;
    for (size_t c = first; c < settingsEnd; ++c)
      common += (c == first ? "" : ",") + reference->fields[c];
    std::map<std::string, std::string> fields;
    for (const Group& group : order)
      fields[group.first] =
          group.first.empty() ? common : common + "," + colonyKeys.at(group.first).first;
    return StudySettings(std::move(fields));
  }

  /// The study's first row: the values every row shares.
  struct Reference {
    std::vector<std::string> fields;
    std::optional<double> optimum;
    // Index in `csvs` of the part that holds the row, for messages.
    size_t part;
  };

  const std::vector<PartText>& csvs;
  const std::vector<PartText>& traces;
  std::vector<std::string> columns;
  size_t columnsPart = 0;      ///< the first part with a header
  std::vector<size_t> shared;  ///< the indices of kSharedColumns and kSplitColumns
  size_t keysColumn = 0;       ///< of the colonies' keys; columns.size() without colonies
  size_t settingsEnd = 0;      ///< the column after the settings every colony shares
  std::optional<Reference> reference;
  std::map<std::string, std::pair<std::string, size_t>> colonyKeys;  ///< keys, part, by colony
  std::vector<Entry> entries;
  // Index in `entries` by key. It stays valid because entries are only appended, never removed or
  // reordered.
  std::map<RunKey, size_t> entryOf;
  std::vector<std::vector<Group>> orders;  ///< of every part
  std::vector<RunKey> left;                ///< runs of killed parts without their whole trace
  std::vector<std::string> warnings;
  std::optional<PartOfStudy> split;  ///< the whole study of parts split by --part
};

}  // namespace

JoinedStudy JoinParts(const std::vector<PartText>& csvs, const std::vector<PartText>& traces) {
  return Joining(csvs, traces).Join();
}

}  // namespace antpath
