#pragma once

#include <memory>

#include "inputs/search_inputs.h"
#include "search/yard.h"
#include "study/run/search_setup.h"
#include "study/run/study_options.h"
#include "wide_model.h"

namespace antpath {

/// The wide model (wide_model.h) as a model file.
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
