#pragma once

class QImage;
class tYard;

namespace antpath {

struct ColonyOutcome;
struct ColonySettings;

/// What the record of a finished run shows.
struct RunRecord {
  const tYard& yard;  ///< with its graph built
  const ColonySettings& settings;
  float evaporation;  ///< reported, not applied by the search
  const ColonyOutcome& outcome;
  const QImage& snapshot;  ///< the picture of the run as the window shows it
};

/// Records the finished run in ProgramFolder()/Reseni: the snapshot <stamp>.jpg, the report
/// <stamp>.txt, named by the time of day (a second record in the same second gets <stamp>_2 and
/// so on), and one line of res.txt. Runs of several threads may record at once. A file that
/// cannot be written raises AppError.
void WriteRunRecord(const RunRecord& record);

}  // namespace antpath
