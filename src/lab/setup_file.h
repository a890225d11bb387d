#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "search/visibility.h"
#include "study/run/colony_option.h"

namespace antpath {

/// A stop criterion's box and the limit beside it, which stays while the box is off.
struct SetupCriterion {
  bool on = false;
  int limit = 1;  ///< 1..65535

  bool operator==(const SetupCriterion&) const = default;
};

/// Everything of the lab's set-up that a lesson prepares: the scene, the task, the colonies
/// and the study. Reals are texts with a decimal point, whole numbers within the lab's ranges.
struct LabSetup {
  std::filesystem::path model;  ///< absolute; empty while no model is open
  std::string startX = "0", startY = "0";
  std::string goalX, goalY;  ///< both empty: the model's far corner
  std::string robot = "1";
  Visibility visibility = Visibility::kRectangle;
  int ants = 15;
  std::string alpha = "3", beta = "2", evaporation = "1";
  std::vector<int> strategies = {1};  ///< each of 1..5 once, in ascending order
  SetupCriterion cycles = {true, 100}, goalHits = {false, 1000}, timeMs = {false, 5000};
  int runs = 20;  ///< 1..1 000 000
  bool seedOn = true;
  std::string seed = "1";  ///< a whole number 0..2^64-1, or empty
  int jobs = 1;            ///< 1..1024
  std::vector<StudyColony> colonies;

  bool operator==(const LabSetup&) const = default;
};

/// The set-up file: key=value lines, Windows-1250 with CR LF; the model's path relative to the
/// set-up file's folder, so that a folder holding both can be moved to another machine.
/// Raises AppError "Nastavení nelze uložit: ..." when a value is not one the file holds.
std::string SetupFileBytes(const LabSetup& setup, const std::filesystem::path& setupFile);
void WriteSetupFile(const LabSetup& setup, const std::filesystem::path& setupFile);

/// Reads a set-up file strictly: every key once (colony any number of times), each value as
/// SetupFileBytes writes it, the model an existing file. Raises AppError naming the file, the
/// line and its text otherwise.
LabSetup ParseSetupFile(std::string_view cp1250Bytes, const std::filesystem::path& setupFile);
LabSetup ReadSetupFile(const std::filesystem::path& setupFile);

}  // namespace antpath
