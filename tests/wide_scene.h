#pragma once

#include <memory>

#include "inputs/search_inputs.h"
#include "search/yard.h"
#include "study/run/search_setup.h"
#include "study/run/study_options.h"

namespace antpath {

/// 60 x 20 with three obstacles between start (2, 10) and goal (58, 10): a wide area of a few
/// routes, for the pictures of watched runs. Its model file holds the same.
inline std::unique_ptr<tYard> WideModel() {
  auto model = std::make_unique<tYard>(60, 20);
  model->AddBlock(28, 4, 32, 16);
  model->AddBlock(12, 0, 14, 8);
  model->AddBlock(44, 12, 46, 20);
  return model;
}

constexpr const char* kWideModelFile =
    "[Info]\r\nrozmer [x]=60\r\nrozmer [y]=20\r\n[Prekazky]\r\nPocet=3\r\n"
    "[0]\r\nX_1:=28\r\nY_1:=4\r\nX_2:=32\r\nY_2:=16\r\n"
    "[1]\r\nX_1:=12\r\nY_1:=0\r\nX_2:=14\r\nY_2:=8\r\n"
    "[2]\r\nX_1:=44\r\nY_1:=12\r\nX_2:=46\r\nY_2:=20\r\n";

/// A study's options on the wide model: 6 ants, 30 cycles from (2, 10) to (58, 10), robot size
/// 1, the other settings the window's.
inline StudyOptions WideStudy() {
  StudyOptions options;
  options.startX = "2";
  options.startY = options.goalY = "10";
  options.goalX = "58";
  options.ants = "6";
  options.cycles = "30";
  return options;
}

/// The inputs of strategy 1 of WideStudy().
inline SearchInputs WideInputs() {
  return InputsFor(WideStudy(), "1");
}

}  // namespace antpath
